// The "Ventana de Búsquedas" frame: the search box with "&Buscar", the
// one-step options, "&Nueva Búsqueda", "&Filtrar Búsqueda", "Reinici&ar
// Listado" and the choice of what to search by. It holds no list: the window
// answers its signals with the core list's search, filter and reset.
#pragma once

#include <QGroupBox>

#include <vector>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace baltu::store::ui {

// One way of searching, as a radio button of "Opciones de búsqueda".
struct SearchChoice {
  int id;
  const char* caption;  // UTF-8, "&" marks its key
  const char* objectName;
};

// What differs between the windows that hold the frame.
struct SearchFrameParts {
  const char* title = "Ventana de Búsquedas";  // UTF-8
  const char* filterCaption = "&Filtrar Búsqueda";
  const char* optionsTitle = "Opciones de búsqueda";
  bool oneStepBoxes = true;  // "Buscar -> Seleccionar -> Nueva búsqueda" and "No borrar texto a buscar"
  bool resetButton = true;   // "Reinici&ar Listado"
  const char* resetCaption = "Reinici&ar Listado";
};

class SearchFrame : public QGroupBox {
  Q_OBJECT

 public:
  explicit SearchFrame(const std::vector<SearchChoice>& choices, QWidget* parent = nullptr,
                       const SearchFrameParts& parts = {});

  QString searchText() const;
  void clearSearchText();
  void focusSearchBox();

  int choice() const;  // the id of the chosen way, -1 when none
  void setChoice(int id);
  // Both false in a frame without the one-step boxes.
  bool oneStep() const;
  bool keepText() const;
  // Sets both boxes without reporting it ("No borrar..." counts only with one step).
  void setOneStep(bool oneStep, bool keepText);
  void setFilterEnabled(bool enabled);

  // A widget under the options (the distributor's banner), centred.
  void addBelow(QWidget* widget);

 signals:
  void searchRequested(const QString& text);
  void newSearchRequested();
  void filterRequested();
  void resetRequested();
  void choiceMade(int id);
  void oneStepToggled(bool ticked);
  void keepTextToggled(bool ticked);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QVBoxLayout* layout_;
  QLineEdit* searchBox_;
  QPushButton* searchButton_;
  QPushButton* filterButton_;
  QCheckBox* oneStepBox_;
  QCheckBox* keepTextBox_;
  QButtonGroup* choices_;
  bool oneStepBoxes_;
};

}  // namespace baltu::store::ui
