// What every window over a PartidaList shares: the main list, the selected
// partida's frame, the search frame with the banner, the marks and counters,
// the detail panel, the analyses on screen and in print, and the where-used
// view of a detail line. The guide list and the partidas-as-insumos list lay
// these frames out each in its own way and add their own buttons.
#pragma once

#include <QDialog>

#include <array>
#include <filesystem>
#include <functional>

#include "browser/analysis_print.h"
#include "browser/detail_lines.h"
#include "browser/partida_list.h"
#include "budget/budget_session.h"
#include "gui/browser/analysis_print_dialog.h"
#include "gui/insumos/where_used_window.h"
#include "platform/qt_user_interface.h"
#include "pricing/pricing_session.h"
#include "reports/print_job.h"
#include "store/guide_id.h"

class QBoxLayout;
class QCheckBox;
class QItemSelection;
class QLabel;
class QPushButton;
class QTableView;

namespace baltu::reports::ui {
class BannerWidget;
}

namespace baltu::store::ui {
class SearchFrame;
struct SearchChoice;
struct SearchFrameParts;
}  // namespace baltu::store::ui

namespace baltu::browser::ui {

class DetailPanel;
class PartidaTableView;
class SelectedPartidaFrame;
using store::ui::SearchChoice;
using store::ui::SearchFrame;
using store::ui::SearchFrameParts;

// A budget asked for from a guide list ("L" or "M"): what the budget window
// opens over, and how it marks partidas back in the list.
struct BudgetOpening {
  budget::BudgetEnvironment environment;
  std::vector<const store::Record*> listRows;
  std::vector<std::string> markOrder;
  budget::LineOrder order = budget::LineOrder::List;
  std::function<void(const std::vector<std::string>& codes)> markInList;
  platform::QtUserInterface* ui = nullptr;
  QWidget* parent = nullptr;
};

// What a list window works on besides the user interface.
struct ListWindowSources {
  pricing::PricingSession& session;
  const store::Table& partidas;         // the guide's rows, copied when the window opens
  std::array<bool, 7> available{};      // GUIA1..GUIA7 files present (the title of GUIA 0)
  bool withCodes = false;               // the /I switch
  std::filesystem::path programFolder;  // where the banner is looked for first
  std::filesystem::path editionFolder;
  std::string editionName;             // Windows-1252, as the reports print it
  std::filesystem::path reportImages;  // the folder the report images were written to
  // "        &I": opens the insumo window over the list that asks (its guide is
  // the where-used searches' and its marks take the partidas found), or shows
  // the one open; empty leaves the button disabled.
  std::function<void(const insumos::ui::WhereUsedListOnScreen& list)> openInsumos;
  int region = 0;  // region of the insumo file in use (budgets)
  // "L" and "M": runs the budget window (the program's, so that the list
  // windows need not know it); empty leaves both buttons disabled.
  std::function<void(const BudgetOpening& opening)> openBudget;
};

class PartidaBrowserWindow : public QDialog {
  Q_OBJECT

 public:
  ~PartidaBrowserWindow() override;

  const PartidaList& list() const { return list_; }
  QTableView* view() const;

 protected:
  PartidaBrowserWindow(const ListWindowSources& sources, BrowsingState& browsing, platform::QtUserInterface& ui,
                       store::Guide guide, QWidget* parent);

  // Frames and rows for the derived window's layout; each is wired here.
  SearchFrame* makeSearchFrame(const std::vector<SearchChoice>& choices, const SearchFrameParts& parts,
                               const ListWindowSources& sources);
  QWidget* buildMarkingRow();
  // The main list, the counter row and the detail panel, one under the other.
  void addLists(QBoxLayout* column, const ListWindowSources& sources);
  QWidget* buildAnalysisButton();
  QPushButton* makePrintButton();
  // A picture button with its label beside it, as in the right column.
  static QWidget* pictureButton(QPushButton* button, const char* picture, const char* labelText);

  // After the controls are built: options, counters, row 0 selected, the
  // size in dialog units (grown to the controls, bounded by the screen).
  void finishOpening(QSize smallUnits, QSize largeUnits);

  // "Imprimir &Listado" of the print dialog; empty (the default) leaves it out.
  virtual ListingRunner listingRunner() { return {}; }

  // This list as the where-used views see it: its guide, and marking in it.
  insumos::ui::WhereUsedListOnScreen listOnScreen();
  // "        &I": the insumo window over this list; disabled without an opener.
  QPushButton* makeInsumosButton(const ListWindowSources& sources);

  void showMarkedCount();
  void showSelectedRow();
  void disableFilter();
  void saveSettings();

  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

  pricing::PricingSession& session_;
  const std::string editionName_;
  const std::filesystem::path reportImages_;
  const std::filesystem::path dataFolder_;  // where saved listings start
  const bool withCodes_;
  BrowsingState& browsing_;
  platform::QtUserInterface& ui_;
  const store::Guide guide_;
  PartidaList list_;

  SelectedPartidaFrame* selectedFrame_ = nullptr;
  SearchFrame* searchFrame_ = nullptr;
  PartidaTableView* view_ = nullptr;
  DetailPanel* detail_ = nullptr;

 private:
  QWidget* buildCounterRow();
  void connectView();
  void loadOptions();

  // Search, filter and marks.
  void search(const QString& text);
  void newSearch();
  void applyNewSearch(bool clearText);
  void filterRows();
  void resetRows();
  void markAll();
  void unmarkAll();
  void toggleSelectedMarks();
  void markClicked(const QModelIndex& index);
  void sortByHeader(int column);
  void chooseSearchKind(int kind);
  void storeSearchOptionsNow();
  void hideShadingToggled(bool ticked);
  SearchOptions searchOptions() const;

  // The unit-price analyses: the selected rows straight to the preview, or
  // the print dialog's choice.
  void viewSelectedAnalyses();
  void openPrintDialog();
  void printAnalyses(PrintSelection selection, reports::Destination destination, bool fromDialog);
  // The where-used view of an insumo of the detail lists, over this guide.
  void openWhereUsed(InsumoKind kind, const store::Record& line, QWidget* owner);

  // Keeping the view, the counters and the panel in step with the list.
  void viewSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
  void showListSelection();
  void showCounters();
  void showRow(std::size_t row);
  void blankSelectedRow();
  void scrollToTop();

  bool searching_ = false;
  bool syncingSelection_ = false;
  reports::ui::BannerWidget* banner_ = nullptr;
  QLabel* markedCount_ = nullptr;
  QLabel* counterLabel_ = nullptr;
  QCheckBox* hideShading_ = nullptr;
  QLabel* selectedCount_ = nullptr;
  QLabel* totalCount_ = nullptr;
  QPushButton* analysisButton_ = nullptr;
};

// Runs a list window modally, the program's messages shown over it.
void runModally(QDialog& window, platform::QtUserInterface& ui);

}  // namespace baltu::browser::ui
