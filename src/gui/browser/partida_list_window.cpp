/*
 * Builds the partida list window of one guide on top of PartidaBrowserWindow. The constructor
 * names, titles and builds the window, then hands it to finishOpening with two sizes. The list,
 * the table view and the session are not declared in this class; this file wires them to the
 * listing run, the budget window, the partidas-as-insumos window and the administrative values
 * frame. Price changes and budget marks both go to the list first and to the view second, so the
 * view redraws from the list's new state.
 */
#include "gui/browser/partida_list_window.h"

#include <QEvent>

#include "browser/list_title.h"
#include "gui/browser/partida_listing_run.h"
#include "gui/browser/partida_table_view.h"
#include "gui/browser/partidas_as_insumos_window.h"
#include "gui/pricing/admin_panel_frame.h"
#include "platform/text_conversion.h"

namespace baltu::browser::ui {

PartidaListWindow::PartidaListWindow(const ListWindowSources& sources, BrowsingState& browsing,
                                     platform::QtUserInterface& ui, store::Guide guide, QWidget* parent)
    : PartidaBrowserWindow(sources, browsing, ui, guide, parent),
      available_(sources.available),
      region_(sources.region),
      sources_(sources) {
  setObjectName(QStringLiteral("partidaListWindow"));
  setWindowTitle(platform::fromCp1252(listWindowTitle(guide, session_.settings(), sources.available)));
  setWindowFlag(Qt::WindowMaximizeButtonHint);
  buildControls(sources);
  finishOpening(QSize(526, 320), QSize(670, 415));
}

PartidaListWindow::~PartidaListWindow() = default;

// The runner captures this window, so it may run only while the window lives. Each run gathers the
// list, guide and folders afresh, so a listing sees the marks and row order at the moment of
// printing, not those from when the runner was made.
ListingRunner PartidaListWindow::listingRunner() {
  return [this](const AnalysisPrintRequest& choice) {
    const PartidaListingSources listing{session_, list_, guide_, withCodes_, editionName_, reportImages_, dataFolder_};
    return runPartidaListing(listing, choice.selection, choice.destination, ui_, this);
  };
}

void PartidaListWindow::pricesChanged() {
  // The rows shown from now on are priced with the new values.
  list_.invalidateRecalculatedPrices();
  // The list drops its old recalculated prices before the view is told. rowsChanged prices the
  // rows in sight from the list, so in the other order the old figures would be shown again.
  view_->rowsChanged();
  showSelectedRow();
}

void PartidaListWindow::openAsInsumos() {
  // The QPointer becomes null once the window opened beside this one is deleted on close. A second
  // press therefore brings the open window forward, and only a closed one leads to a new window.
  if (asInsumosWindow_) {
    asInsumosWindow_->showNormal();
    asInsumosWindow_->raise();
    asInsumosWindow_->activateWindow();
    return;
  }
  const std::optional<store::Guide> target = asInsumosGuideOf(guide_, session_);
  // When the sector's partidas-as-insumos guide is not loaded, the press does nothing.
  if (!target) return;
  asInsumosWindow_ = openPartidasAsInsumosBeside(sources_, browsing_, ui_, *target, this);
}

// --- Budgets ---

void PartidaListWindow::openBudget(bool markingOrder) {
  // Without a budget opener in the sources, "L" and "M" do nothing.
  if (!sources_.openBudget) return;
  BudgetOpening opening{budget::BudgetEnvironment{session_, guide_, {}, editionName_, region_, {}},
                        {},
                        list_.markOrder(),
                        markingOrder ? budget::LineOrder::Marking : budget::LineOrder::List,
                        [this](const std::vector<std::string>& codes) { markBudgetPartidas(codes); },
                        &ui_,
                        this};
  // Only GUIA 0 merges guides: a cost guide takes part when it is available and selected for GUIA
  // 0 in the settings. For any other guide the merged guides stay as the opening built them.
  if (guide_ == store::Guide::Guia0)
    for (std::size_t i = 0; i < store::kCostGuides.size(); ++i)
      opening.environment.mergedGuides[i] =
          available_[i] && session_.settings().guideZeroSelected(store::kCostGuides[i]);
  opening.listRows.reserve(list_.fullRowCount());
  // The budget gets a pointer to each row up to the list's full row count, not just to the rows a
  // search leaves in sight.
  for (std::size_t i = 0; i < list_.fullRowCount(); ++i) opening.listRows.push_back(&list_.row(i));
  sources_.openBudget(opening);
  view_->setFocus();
}

void PartidaListWindow::markBudgetPartidas(const std::vector<std::string>& codes) {
  // The budget window calls back with its partidas' codes. The list marks them by COVENIN code,
  // then the view redraws and the marked count is shown again.
  list_.markByCovenin(codes);
  view_->rowsChanged();
  showMarkedCount();
}

// --- Events ---

void PartidaListWindow::changeEvent(QEvent* event) {
  // The base class handles the event first.
  PartidaBrowserWindow::changeEvent(event);
  // Values changed in other windows show when this one is active again.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) adminFrame_->refresh();
}

void runPartidaListWindow(const ListWindowSources& sources, BrowsingState& browsing, platform::QtUserInterface& ui,
                          store::Guide guide, QWidget* parent) {
  // The guide becomes current before the window is built, and nothing here resets it after the
  // window closes.
  browsing.currentGuide = guide;
  PartidaListWindow window(sources, browsing, ui, guide, parent);
  // runModally returns only when the window closes, and the window lives on this stack until then.
  runModally(window, ui);
}

}  // namespace baltu::browser::ui
