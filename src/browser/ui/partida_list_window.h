// The partida list window of one guide (or of GUIA 0): the partidas in a large
// list, the selected one's data and analysis lines, the administrative values
// in force, the search tools and the marks. A new window is built at each
// opening; marks and search results last while it is open. The window wires
// its frames together; each frame does its own part.
#pragma once

#include <QDialog>

#include <array>
#include <filesystem>
#include <functional>

#include "browser/analysis_print.h"
#include "browser/partida_list.h"
#include "pricing/working_values.h"
#include "platform/qt_user_interface.h"
#include "pricing/pricing_session.h"
#include "reports/print_job.h"
#include "store/guide_id.h"

class QCheckBox;
class QItemSelection;
class QLabel;
class QPushButton;
class QTableView;

namespace baltu::pricing::ui {
class AdminPanelFrame;
}
namespace baltu::reports::ui {
class BannerWidget;
}

namespace baltu::browser::ui {

class DetailPanel;
class PartidaTableView;
class SearchFrame;
class SelectedPartidaFrame;

// What a list window works on besides the user interface.
struct ListWindowSources {
  pricing::PricingSession& session;
  const store::Table& partidas;          // the guide's rows, copied when the window opens
  std::array<bool, 7> available{};       // GUIA1..GUIA7 files present (the title of GUIA 0)
  bool withCodes = false;                // the /I switch
  std::filesystem::path programFolder;   // where the banner is looked for first
  std::filesystem::path editionFolder;
  std::string editionName;               // Windows-1252, as the reports print it
  std::filesystem::path reportImages;    // the folder the report images were written to
  // "        &I": opens the insumo window, or shows the one open; empty leaves the button disabled.
  std::function<void()> openInsumos;
  int region = 0;                        // region of the insumo file in use (budgets)
  std::filesystem::path userDocuments;   // budgets are kept under it
};

class PartidaListWindow : public QDialog {
  Q_OBJECT

 public:
  // The guide must be loaded and priced (GUIA 0 built by the guide selection).
  PartidaListWindow(const ListWindowSources& sources, BrowsingState& browsing, platform::QtUserInterface& ui,
                    store::Guide guide, QWidget* parent = nullptr);
  ~PartidaListWindow() override;

  const PartidaList& list() const { return list_; }
  QTableView* view() const;

 protected:
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void buildControls(const ListWindowSources& sources);
  QWidget* buildMarkingRow();
  QWidget* buildCounterRow();
  QWidget* buildRightColumn(const ListWindowSources& sources);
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
  void pricesChanged();

  // The unit-price analyses: the selected rows straight to the preview, or
  // the print dialog's choice.
  void viewSelectedAnalyses();
  void openPrintDialog();
  // The where-used view of an insumo of the detail lists, over this guide.
  void openWhereUsed(pricing::InsumoKind kind, const store::Record& line, QWidget* owner);
  void printAnalyses(PrintSelection selection, reports::Destination destination, bool fromDialog);

  // "L" and "M": a budget of the marked partidas in the budget window.
  void openBudget(bool markingOrder);
  void markBudgetPartidas(const std::vector<std::string>& codes);

  // Keeping the view, the counters and the panel in step with the list.
  void viewSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
  void showListSelection();
  void showCounters();
  void showMarkedCount();
  void showSelectedRow();
  void showRow(std::size_t row);
  void blankSelectedRow();
  void scrollToTop();
  void disableFilter();
  void saveSettings();
  SearchOptions searchOptions() const;

  pricing::PricingSession& session_;
  const std::string editionName_;
  const std::filesystem::path reportImages_;
  const std::filesystem::path dataFolder_;  // where saved listings start
  const bool withCodes_;
  const std::array<bool, 7> available_;
  const int region_;
  const std::filesystem::path userDocuments_;
  BrowsingState& browsing_;
  platform::QtUserInterface& ui_;
  const store::Guide guide_;
  PartidaList list_;
  bool searching_ = false;
  bool syncingSelection_ = false;

  SelectedPartidaFrame* selectedFrame_ = nullptr;
  pricing::ui::AdminPanelFrame* adminFrame_ = nullptr;
  SearchFrame* searchFrame_ = nullptr;
  reports::ui::BannerWidget* banner_ = nullptr;
  PartidaTableView* view_ = nullptr;
  DetailPanel* detail_ = nullptr;

  QLabel* markedCount_ = nullptr;
  QLabel* counterLabel_ = nullptr;
  QCheckBox* hideShading_ = nullptr;
  QLabel* selectedCount_ = nullptr;
  QLabel* totalCount_ = nullptr;
  QPushButton* analysisButton_ = nullptr;
  QPushButton* printButton_ = nullptr;
};

// Opens the list of a guide modally; the guide becomes the current guide.
void runPartidaListWindow(const ListWindowSources& sources, BrowsingState& browsing, platform::QtUserInterface& ui,
                          store::Guide guide, QWidget* parent);

}  // namespace baltu::browser::ui
