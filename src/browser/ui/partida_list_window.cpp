/*
 * Runs a modal dialog that lists one guide's partidas and keeps three things in step: the
 * PartidaList that holds rows, selection, marks and filter state; the table view and its model;
 * and the labels, description and detail panel that show one selected row. Each action calls into
 * list_ first, then tells model_ whether rows were rearranged or only changed, then copies the
 * list's selection back into the view and refreshes the counters. Almost every action ends in
 * disableFilter, and search is the only method here that can enable the filter button again.
 * Search options and shading live in the session settings and are saved on each change.
 */
#include "browser/ui/partida_list_window.h"

#include <QCheckBox>
#include <QEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QTimer>

#include "browser/admin_panel.h"
#include "browser/list_settings.h"
#include "browser/list_title.h"
#include "browser/ui/detail_panel.h"
#include "browser/ui/partida_list_model.h"
#include "platform/progress_window.h"
#include "platform/screen.h"
#include "platform/text_conversion.h"
#include "pricing/ui/admin_values_dialog.h"
#include "pricing/ui/recalculation_progress.h"
#include "pricing/ui/winch_dialog.h"
#include "reports/ui/banner_widget.h"
#include "store/text.h"

namespace baltu::browser::ui {

PartidaListWindow::PartidaListWindow(startup::Program& program, BrowsingState& browsing, platform::QtUserInterface& ui,
                                     store::Guide guide, QWidget* parent)
    : QDialog(parent),
      program_(program),
      session_(*program.pricing),
      browsing_(browsing),
      ui_(ui),
      guide_(guide),
      list_(guide, program.guides[static_cast<std::size_t>(guide)]->partidas, program.switches.sortByCode) {
  setObjectName(QStringLiteral("partidaListWindow"));
  setWindowTitle(platform::fromCp1252(listWindowTitle(guide, session_.settings(), program.available)));
  setWindowIcon(platform::programIcon());
  setWindowFlag(Qt::WindowMaximizeButtonHint);
  setSizeGripEnabled(true);

  // The window's columns and frames are measured for the dialog font.
  setFont(platform::programFont("MS Sans Serif", 8));
  // Read before the controls exist; it only chooses the dialog-unit size applied at the end.
  const bool large = platform::largeLayout(this);
  // The later steps write into widgets that buildControls creates, so it must run first.
  buildControls();
  setUpView();
  loadOptions();
  writeAdminPanel();
  paintEquipmentSquare();
  showCounters();

  // Row 0 selected and focused, at the top.
  if (list_.rowCount() > 0) {
    // Row 0 is selected in the list itself; showListSelection then copies that into the view, and
    // showRow fills the panel.
    list_.setSelected(0, true);
    showListSelection();
    showRow(0);
  }
  // The filter button starts disabled; only a search can enable it.
  disableFilter();
  // The dialog's size, grown to what the controls need but never past the screen.
  QSize size = platform::DialogUnits(font()).size(large ? 670 : 526, large ? 415 : 320).expandedTo(minimumSizeHint());
  if (const QScreen* screen = platform::screenOf(this)) size = size.boundedTo(screen->availableGeometry().size());
  resize(size);
  view_->setFocus();
}

PartidaListWindow::~PartidaListWindow() = default;

// The stored options supply the search kind and the rest, while the two checkboxes' current ticks
// override what is stored.
SearchOptions PartidaListWindow::searchOptions() const {
  SearchOptions options = storedSearchOptions(session_.settings());
  options.oneStep = oneStepBox_->isChecked();
  options.keepText = keepTextBox_->isChecked();
  return options;
}

// --- Search, filter and marks ---

void PartidaListWindow::search() {
  const SearchOptions options = searchOptions();
  // While this is set, viewSelectionChanged does not refresh the panel. Each outcome below sets or
  // blanks the panel itself.
  searching_ = true;
  const SearchOutcome outcome = list_.search(platform::toCp1252(searchBox_->text()), options);
  switch (outcome.status) {
    case SearchStatus::EmptyText:
      showListSelection();
      break;
    case SearchStatus::NoMatch:
      // No match: the panel is blanked, the message names the search kind and text, and the focus
      // goes back to the box for another try.
      blankSelectedRow();
      ui_.showMessage(noMatchMessage(options.kind, guide_, outcome.searchText));
      searchBox_->setFocus();
      break;
    case SearchStatus::Found:
      // The model is told first because showListSelection maps list rows to model indexes.
      model_->rowsRearranged();
      showListSelection();
      // Only a result of 0 fills the panel with the top row; any other result leaves it blank.
      if (outcome.result == 0)
        showRow(0);
      else
        blankSelectedRow();
      scrollToTop();
      view_->setFocus();
      if (outcome.markedByOneStep) showMarkedCount();
      if (outcome.newSearchPressed) applyNewSearch(outcome.clearSearchText);
      break;
  }
  searching_ = false;
  // The filter button is enabled only if the list says a filter can run now.
  filterButton_->setEnabled(list_.filterEnabled());
}

// The list resets its search state and reports whether the search box should be cleared.
void PartidaListWindow::newSearch() { applyNewSearch(list_.newSearch(searchOptions())); }

void PartidaListWindow::applyNewSearch(bool clearText) {
  if (clearText) searchBox_->clear();
  searchBox_->setFocus();
  showListSelection();
  disableFilter();
}

void PartidaListWindow::filterRows() {
  // On failure the rows stay as they were and only a message shows. In both cases the filter is
  // disabled afterwards, so filtering again needs a new search.
  if (list_.filter()) {
    model_->rowsRearranged();
    showListSelection();
    showCounters();
    scrollToTop();
  } else {
    ui_.showMessage(filterFailedMessage());
  }
  disableFilter();
  searchBox_->setFocus();
}

void PartidaListWindow::resetRows() {
  // The list rebuilds its rows using the browsing state. The view, counters and panel are then
  // refreshed in the same order that search uses.
  list_.reset(browsing_);
  model_->rowsRearranged();
  showListSelection();
  showCounters();
  scrollToTop();
  showSelectedRow();
  disableFilter();
  view_->setFocus();
}

void PartidaListWindow::markAll() {
  list_.markAll();
  // Only the marks change, not the row order, so rowsChanged is enough here.
  model_->rowsChanged();
  showMarkedCount();
  view_->setFocus();
  disableFilter();
}

void PartidaListWindow::unmarkAll() {
  list_.unmarkAll();
  model_->rowsChanged();
  showMarkedCount();
  view_->setFocus();
  disableFilter();
}

void PartidaListWindow::toggleSelectedMarks() {
  list_.toggleSelectedMarks();
  model_->rowsChanged();
  showMarkedCount();
  const std::size_t first = list_.firstSelected();
  if (first < list_.rowCount())
    view_->selectionModel()->setCurrentIndex(model_->index(static_cast<int>(first), 0), QItemSelectionModel::NoUpdate);
  view_->setFocus();
  disableFilter();
}

void PartidaListWindow::markClicked(const QModelIndex& index) {
  if (!index.isValid()) return;
  const auto row = static_cast<std::size_t>(index.row());
  if (index.column() == kMarkColumn) {
    list_.toggleMark(row);
    // Only this row's cells, from column 0 to kLastColumn, are redrawn.
    emit model_->dataChanged(model_->index(index.row(), 0), model_->index(index.row(), kLastColumn));
    showMarkedCount();
    disableFilter();
  } else if (list_.isSelected(row)) {
    // The row a search has just selected shows in the panel at its first click.
    showRow(row);
  }
}

void PartidaListWindow::sortByHeader(int column) {
  // When the list does not re-sort, nothing else happens, not even disableFilter.
  if (!list_.sortByColumn(column, browsing_)) return;
  model_->rowsRearranged();
  showListSelection();
  showSelectedRow();
  disableFilter();
}

void PartidaListWindow::chooseSearchKind() {
  SearchOptions options = searchOptions();
  // The three buttons are read in order and a later ticked one wins. byCode_ is checked for null;
  // the other two are used without a check.
  if (byCode_ != nullptr && byCode_->isChecked()) options.kind = SearchKind::Code;
  if (byDescription_->isChecked()) options.kind = SearchKind::Description;
  if (byCovenin_->isChecked()) options.kind = SearchKind::Covenin;
  storeSearchOptions(session_.settings(), options);
  saveSettings();
  disableFilter();
  searchBox_->setFocus();
}

void PartidaListWindow::oneStepToggled(bool ticked) {
  // Keeping the text is only offered while one-step search is ticked.
  keepTextBox_->setEnabled(ticked);
  storeSearchOptions(session_.settings(), searchOptions());
  saveSettings();
  disableFilter();
}

void PartidaListWindow::keepTextToggled(bool) {
  storeSearchOptions(session_.settings(), searchOptions());
  saveSettings();
  disableFilter();
}

void PartidaListWindow::hideShadingToggled(bool ticked) {
  setShadingHidden(session_.settings(), ticked);
  model_->setShadingHidden(ticked);
  saveSettings();
  disableFilter();
}

// --- Values ---

void PartidaListWindow::changeValues() {
  // progress lives until valuesDialogClosed has returned.
  pricing::ui::RecalculationProgress progress(ui_, this);
  valuesDialogClosed(pricing::ui::runAdminValuesDialog(session_, ui_, guide_, this));
}

void PartidaListWindow::excludeEquipment() {
  pricing::ui::RecalculationProgress progress(ui_, this);
  valuesDialogClosed(pricing::ui::runWinchDialog(session_, ui_, guide_, this));
}

// saved is what the values dialog returned. The panel and the square are repainted even when
// nothing was saved.
void PartidaListWindow::valuesDialogClosed(bool saved) {
  if (saved) pricesChanged();
  writeAdminPanel();
  paintEquipmentSquare();
  disableFilter();
}

void PartidaListWindow::pricesChanged() {
  // The rows drawn from now on are priced with the new values.
  list_.invalidateRecalculatedPrices();
  model_->rowsChanged();
  showSelectedRow();
}

void PartidaListWindow::writeAdminPanel() {
  const auto lines = adminPanelLines(session_.admin());
  // Each line is written into the labels at the same index; the loop does not check that
  // adminValues_ and adminMarkers_ are that long.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    adminValues_[i]->setText(platform::fromCp1252(lines[i].value));
    adminMarkers_[i]->setText(platform::fromCp1252(lines[i].marker));
    adminMarkers_[i]->setEnabled(lines[i].markerEnabled);
  }
}

void PartidaListWindow::paintEquipmentSquare() {
  const bool excluded = session_.settings().winchExcluded();
  // Red when equipment is excluded, green otherwise. The "excluded" property records the same
  // state on the widget.
  equipmentSquare_->setStyleSheet(excluded ? QStringLiteral("background: rgb(255, 0, 0);")
                                           : QStringLiteral("background: rgb(0, 128, 0);"));
  equipmentSquare_->setProperty("excluded", excluded);
}

// --- Keeping everything in step ---

void PartidaListWindow::viewSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
  // showListSelection sets this flag while it selects, so its own selection changes do not flow
  // back into list_.
  if (syncingSelection_) return;
  // Deselected rows are cleared before selected ones are set, so a row that appears in both ends
  // up selected.
  for (const QItemSelectionRange& range : deselected)
    for (int row = range.top(); row <= range.bottom(); ++row) list_.setSelected(static_cast<std::size_t>(row), false);
  for (const QItemSelectionRange& range : selected)
    for (int row = range.top(); row <= range.bottom(); ++row) list_.setSelected(static_cast<std::size_t>(row), true);
  selectedCount_->setText(QString::number(list_.selectedCount()));
  disableFilter();
  // The panel follows the user's selection, except while a search is running.
  if (!searching_) showSelectedRow();
}

void PartidaListWindow::showListSelection() {
  syncingSelection_ = true;
  QItemSelection selection;
  const std::size_t rows = list_.rowCount();
  // Consecutive selected rows become one range across every column. Example: rows 2, 3, 4 and 7
  // give the ranges 2 to 4 and 7 to 7.
  for (std::size_t row = 0; row < rows;) {
    if (!list_.isSelected(row)) {
      ++row;
      continue;
    }
    std::size_t end = row;
    while (end + 1 < rows && list_.isSelected(end + 1)) ++end;
    selection.select(model_->index(static_cast<int>(row), 0), model_->index(static_cast<int>(end), kLastColumn));
    row = end + 1;
  }
  QItemSelectionModel* selectionModel = view_->selectionModel();
  // ClearAndSelect replaces the view's whole selection with the list's.
  selectionModel->select(selection, QItemSelectionModel::ClearAndSelect);
  const std::size_t first = list_.firstSelected();
  // A firstSelected value at or past the row count means nothing is selected, and the caret stays
  // where it is.
  if (first < rows)
    selectionModel->setCurrentIndex(model_->index(static_cast<int>(first), 0), QItemSelectionModel::NoUpdate);
  syncingSelection_ = false;
  selectedCount_->setText(QString::number(list_.selectedCount()));
}

void PartidaListWindow::showCounters() {
  counterLabel_->setText(platform::fromCp1252(counterLabel(list_.mode())));
  totalCount_->setText(QString::number(list_.rowCount()));
  selectedCount_->setText(QString::number(list_.selectedCount()));
  showMarkedCount();
}

void PartidaListWindow::showMarkedCount() { markedCount_->setText(QString::number(list_.markedCount())); }

void PartidaListWindow::showSelectedRow() {
  // The row the list's caret is on when it is selected, else the first selected.
  const QModelIndex current = view_->selectionModel()->currentIndex();
  std::size_t row = list_.firstSelected();
  if (current.isValid() && list_.isSelected(static_cast<std::size_t>(current.row())))
    row = static_cast<std::size_t>(current.row());
  if (row < list_.rowCount()) showRow(row);
}

void PartidaListWindow::showRow(std::size_t row) {
  // Out-of-range rows are ignored, so callers may pass firstSelected even when nothing is
  // selected.
  if (row >= list_.rowCount()) return;
  namespace f = store::field;
  const store::Record& record = list_.row(row);
  // Each field is trimmed and converted from Windows-1252 before it is shown.
  auto show = [](QLabel* label, std::string_view value) { label->setText(platform::fromCp1252(store::trim(value))); };
  show(coveninValue_, record.field(f::kCovenin));
  show(unitValue_, record.field(f::kPartidaUnit));
  show(rendimientoValue_, record.field(f::kRendimiento));
  show(basePriceValue_, record.field(f::kBasePrice));
  show(fcasValue_, record.field(f::kFcas1));
  description_->setPlainText(platform::fromCp1252(store::trim(record.field(f::kDescription))));
  selectedCount_->setText(QString::number(list_.selectedCount()));
  // The detail panel is found by the record's code field.
  detail_->showPartida(record.field(f::kCode));
}

void PartidaListWindow::blankSelectedRow() {
  for (QLabel* label : {coveninValue_, unitValue_, rendimientoValue_, basePriceValue_, fcasValue_})
    label->setText(QStringLiteral(" "));
  description_->setPlainText(QStringLiteral(" "));
  detail_->blank();
}

void PartidaListWindow::scrollToTop() {
  if (list_.rowCount() > 0) view_->scrollTo(model_->index(0, 0), QAbstractItemView::PositionAtTop);
}

void PartidaListWindow::disableFilter() {
  // Clears the list's filter readiness and greys out the button together, so the two cannot
  // disagree.
  list_.disableFilter();
  filterButton_->setEnabled(false);
}

void PartidaListWindow::saveSettings() {
  const pricing::SettingsSaveResult saved = session_.saveSettings();
  // A failed save only shows an error; the in-memory settings keep the change.
  if (!saved.ok) ui_.showMessage(store::Message{"Baltu", saved.message, store::MessageIcon::Error});
}

// --- Events ---

void PartidaListWindow::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // Values changed in other windows show when this one is active again.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
    writeAdminPanel();
    paintEquipmentSquare();
  }
}

void PartidaListWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The banner runs only while the window is shown; hideEvent stops it before the base handling.
  banner_->start();
}

void PartidaListWindow::hideEvent(QHideEvent* event) {
  banner_->stop();
  QDialog::hideEvent(event);
}

bool PartidaListWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == searchBox_ && event->type() == QEvent::FocusIn) {
    // Gaining the focus selects the whole text, however it came.
    QTimer::singleShot(0, searchBox_, &QLineEdit::selectAll);
  } else if (watched == view_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Only unmodified or keypad keys are caught; Space and A with Shift or Ctrl go on to the view.
    // Both keys are consumed, even when the analysis button is disabled.
    if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
      if (key->key() == Qt::Key_Space) {
        toggleSelectedMarks();
        return true;
      }
      if (key->key() == Qt::Key_A) {
        if (analysisButton_->isEnabled()) analysisButton_->click();
        return true;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

void runPartidaListWindow(startup::Program& program, BrowsingState& browsing, platform::QtUserInterface& ui,
                          store::Guide guide, QWidget* parent) {
  // Set before the window is built, so the new window already sees this guide as the current one.
  browsing.currentGuide = guide;
  PartidaListWindow window(program, browsing, ui, guide, parent);
  QWidget* previous = ui.parentWidget();
  // Messages shown while the window runs use it as their parent; the previous parent is restored
  // once exec returns.
  ui.setParentWidget(&window);
  window.exec();
  ui.setParentWidget(previous);
}

}  // namespace baltu::browser::ui
