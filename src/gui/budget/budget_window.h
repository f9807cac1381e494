// The budget window: the open budget's lines, header fields, totals and the
// two value sets, with every command that edits, files, recalculates and
// shows it. The window is thin: each command is one call on the session,
// then the controls are shown again from the document.
#pragma once

#include <QDialog>

#include <filesystem>
#include <functional>

#include "budget/budget_session.h"
#include "gui/budget/own_partida_dialog.h"
#include "platform/qt_user_interface.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace baltu::budget::ui {

class BudgetLineModel;
class BudgetValuesFrame;

// What the window needs besides the session.
struct BudgetWindowSources {
  std::filesystem::path userDocuments;          // "Presupuestos" is made under it
  std::filesystem::path settingsFolder;         // the presenter name is kept there
  std::filesystem::path reportImages;           // the analysis report's images
  bool sortByCode = false;                      // the /I switch (report columns)
  MarkInList markInList;                        // marks partidas in the open list
  std::filesystem::path commonDocumentsFolder;  // another edition is read with the settings in it
};

class BudgetWindow : public QDialog {
  Q_OBJECT

 public:
  BudgetWindow(BudgetSession& session, const BudgetWindowSources& sources, platform::QtUserInterface& ui,
               QWidget* parent = nullptr);
  ~BudgetWindow() override;

  QTableView* view() const { return view_; }

  // Every control again from the document.
  void showDocument();

 protected:
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  QWidget* buildHeader();
  QWidget* buildCommandRows();
  QWidget* buildRightColumn();
  QWidget* buildBottomRow();
  QWidget* buildPrintFrame();

  // Lines.
  std::optional<std::size_t> firstSelected() const;
  int selectedCount() const;
  void selectLine(std::size_t index);
  void changeQuantity();
  void deleteLine();
  void moveLine(int direction);
  void percentageEdited(const QString& text);
  void showAnalysis();
  void addOwnPartida();
  void editOwnPartida();
  void markInList();
  void undo();
  void redo();
  void doubleClicked(const QModelIndex& index);
  void selectionChanged();
  void edited(std::optional<std::size_t> select);

  // Values and recalculation.
  void recalculate();
  void chooseValueSet(ValueSet set);
  void changeProgramValues();
  void changeBudgetValues();
  void showValueSet();

  // Files.
  bool save(SaveCommand command);
  void openFile(FileCommand command);
  void openBudgetFolder();
  bool askToSaveChanges();
  std::filesystem::path rememberedFolder() const;
  std::filesystem::path startFolder();
  void rememberFolder(const std::filesystem::path& folder);
  void saveSetting(std::size_t offset, bool value);
  void presenterEdited();

  // "Im&primir": the output, analyses and FCAS rule chosen in the window.
  void print();

  BudgetSession& session_;
  BudgetWindowSources sources_;
  platform::QtUserInterface& ui_;
  BudgetLineModel* model_ = nullptr;
  QTableView* view_ = nullptr;

  QLineEdit* obra_ = nullptr;
  QLineEdit* contrato_ = nullptr;
  QLineEdit* fecha_ = nullptr;
  QLabel* lineCount_ = nullptr;
  QPlainTextEdit* description_ = nullptr;
  QLineEdit* percent_ = nullptr;
  QLineEdit* presenter_ = nullptr;
  QLabel* subtotal_ = nullptr;
  QLabel* ivaLabel_ = nullptr;
  QLabel* iva_ = nullptr;
  QLabel* total_ = nullptr;
  QCheckBox* lockScroll_ = nullptr;
  QPushButton* editButton_ = nullptr;
  QPushButton* undoButton_ = nullptr;
  QPushButton* redoButton_ = nullptr;
  std::vector<QPushButton*> needLines_;
  BudgetValuesFrame* programFrame_ = nullptr;
  BudgetValuesFrame* budgetFrame_ = nullptr;
  QRadioButton* useProgram_ = nullptr;
  QRadioButton* useBudget_ = nullptr;
  QButtonGroup* outputs_ = nullptr;
  QCheckBox* analyses_ = nullptr;
  QButtonGroup* fcasRules_ = nullptr;
};

// Opens the window over a budget made from the marked rows of a partida list
// ("L" or "M"). With no row marked the notice comes first (unless the user
// turned it off) and the window opens, empty, only when it is left with
// "C&ontinuar".
void runBudgetWindow(const BudgetEnvironment& environment, const BudgetWindowSources& sources,
                     const std::vector<const store::Record*>& listRows, const std::vector<std::string>& markOrder,
                     LineOrder order, platform::QtUserInterface& ui, QWidget* parent);

}  // namespace baltu::budget::ui
