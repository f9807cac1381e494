// "Comparar ediciones": the running edition beside another edition's folder
// (read without writing anything): every partida with both prices, the change
// and its split by cause, sorted by any column, searched and narrowed; one
// partida's two analyses side by side; print, preview and the CSV file.
#pragma once

#include <QWidget>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "compare/change_list.h"
#include "compare/edition_comparison.h"
#include "startup/startup.h"
#include "store/user_interface.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace baltu::store::ui {
class SearchFrame;
}

namespace baltu::compare::ui {

class ComparisonModel;

class CompareWindow : public QWidget {
  Q_OBJECT

 public:
  // `current` is the running edition, the newer of the two; `offeredFolder` the
  // folder first offered for the other (empty: none).
  CompareWindow(const startup::Program& current, store::UserInterface& ui, const std::filesystem::path& offeredFolder,
                QWidget* parent = nullptr);
  ~CompareWindow() override;

  // Reads the edition of the folder typed and compares; false (told) when it cannot be read.
  bool compareNow();
  const std::vector<PartidaChange>& changes() const { return changes_; }
  const ComparisonModel& model() const { return *model_; }

 private:
  void chooseFolder();
  void refresh();
  void sortBy(int column);
  void showAnalysis();
  void printDocument(bool toPrinter);
  void saveCsv();
  void saveWorkbook();
  std::vector<PartidaChange> shownChanges() const;

  const startup::Program& current_;
  store::UserInterface& ui_;
  std::unique_ptr<startup::Program> other_;
  std::vector<PartidaChange> changes_;
  std::string searchText_;  // upper-cased Windows-1252
  int sortColumn_ = -1;
  bool sortDescending_ = true;

  QLineEdit* folderEdit_ = nullptr;
  QComboBox* guideBox_ = nullptr;
  QDoubleSpinBox* thresholdBox_ = nullptr;
  store::ui::SearchFrame* searchFrame_ = nullptr;
  QTableView* view_ = nullptr;
  ComparisonModel* model_ = nullptr;
  QLabel* summary_ = nullptr;
  std::vector<QPushButton*> needComparison_;  // enabled once a comparison is shown
};

}  // namespace baltu::compare::ui
