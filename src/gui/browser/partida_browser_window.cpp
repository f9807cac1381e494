/*
 * Carries out the behaviour shared by the partida list windows. Each button, click or key hands
 * its work to the PartidaList in list_, and then the view, the counters, the selected-partida
 * frame and the detail panel are brought back in step with it. Selection lives in the list:
 * showListSelection copies it to the view, with syncingSelection_ set so that viewSelectionChanged
 * does not echo it back, and viewSelectionChanged copies the user's own changes into the list. In
 * the code here, only search sets the filter button from list_.filterEnabled(); every other action
 * turns it off. Analyses are built into a print job and presented either on screen or for the
 * printer.
 */
#include "gui/browser/partida_browser_window.h"

#include <QCheckBox>
#include <QEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "browser/list_settings.h"
#include "gui/browser/analysis_print_dialog.h"
#include "gui/browser/detail_panel.h"
#include "gui/browser/partida_list_model.h"
#include "gui/browser/partida_table_view.h"
#include "gui/browser/selected_partida_frame.h"
#include "gui/insumos/where_used_window.h"
#include "gui/reports/banner_widget.h"
#include "gui/store/search_frame.h"
#include "platform/preview_window.h"
#include "platform/progress_window.h"
#include "platform/report_text_measure.h"
#include "platform/screen.h"
#include "platform/text_conversion.h"
#include "reports/analysis_page.h"
#include "store/text.h"

namespace baltu::browser::ui {
namespace {

// The caption of the progress window while pages are built for the printer.
QString analysisProgressCaption(PrintSelection selection, bool fromDialog, store::Guide guide) {
  // fromDialog picks the "Imprimir" wording over "Visualizar", and the suffix names the rows; for
  // example, Marked from the dialog gives "Imprimir Análisis de Precios - Marcadas".
  QString caption =
      QString::fromUtf8(fromDialog ? "Imprimir Análisis de Precios - " : "Visualizar Análisis de Precios - ");
  switch (selection) {
    case PrintSelection::Selected: return caption + QStringLiteral("Seleccionadas");
    case PrintSelection::Marked: return caption + QStringLiteral("Marcadas");
    // All leaves the switch, so its suffix depends on the guide below.
    case PrintSelection::All: break;
  }
  if (store::isPartidasAsInsumosGuide(guide)) return caption + QStringLiteral("Toda la Partidas como Insumos");
  return caption + QString::fromUtf8("Toda la Guía");
}

}  // namespace

// list_ is built here from the guide's partidas. The view, the frames and the labels stay null
// until the derived window builds its controls and calls finishOpening.
PartidaBrowserWindow::PartidaBrowserWindow(const ListWindowSources& sources, BrowsingState& browsing,
                                           platform::QtUserInterface& ui, store::Guide guide, QWidget* parent)
    : QDialog(parent),
      session_(sources.session),
      editionName_(sources.editionName),
      reportImages_(sources.reportImages),
      dataFolder_(sources.editionFolder),
      withCodes_(sources.withCodes),
      browsing_(browsing),
      ui_(ui),
      guide_(guide),
      list_(guide, sources.partidas, sources.withCodes) {
  setWindowIcon(platform::programIcon());
  setSizeGripEnabled(true);
  // The window's columns and frames are measured for the dialog font.
  setFont(platform::programFont("MS Sans Serif", 8));
}

PartidaBrowserWindow::~PartidaBrowserWindow() = default;

QTableView* PartidaBrowserWindow::view() const { return view_; }

// Must run after the derived window has created view_, searchFrame_, the frames and the count
// labels, because every step below dereferences them.
void PartidaBrowserWindow::finishOpening(QSize smallUnits, QSize largeUnits) {
  connectView();
  loadOptions();
  showCounters();

  // Row 0 selected and focused, at the top.
  if (list_.rowCount() > 0) {
    // The selection is set in the list first; showListSelection then pushes it to the view, and
    // showRow fills the panel.
    list_.setSelected(0, true);
    showListSelection();
    showRow(0);
  }
  disableFilter();
  // The dialog's size, grown to what the controls need but never past the screen.
  const QSize units = platform::largeLayout(this) ? largeUnits : smallUnits;
  // Dialog units are converted with the font set in the constructor, so that font decides the
  // pixel size before it is grown to minimumSizeHint.
  QSize size = platform::DialogUnits(font()).size(units.width(), units.height()).expandedTo(minimumSizeHint());
  // With no screen found, the size is left unbounded.
  if (const QScreen* screen = platform::screenOf(this)) size = size.boundedTo(screen->availableGeometry().size());
  resize(size);
  view_->setFocus();
}

// Starts from the options kept in the settings and overrides only the two ticks read live from the
// search frame, so ticks not yet stored still apply to this search.
SearchOptions PartidaBrowserWindow::searchOptions() const {
  SearchOptions options = storedSearchOptions(session_.settings());
  options.oneStep = searchFrame_->oneStep();
  options.keepText = searchFrame_->keepText();
  return options;
}

// --- Search, filter and marks ---

void PartidaBrowserWindow::search(const QString& text) {
  const SearchOptions options = searchOptions();
  // While searching_ is set, viewSelectionChanged does not refill the panel; the switch below
  // decides what the panel shows instead.
  searching_ = true;
  // The list searches Windows-1252 text, so the box's text is converted first.
  const SearchOutcome outcome = list_.search(platform::toCp1252(text), options);
  switch (outcome.status) {
    case SearchStatus::EmptyText: showListSelection(); break;
    case SearchStatus::NoMatch:
      blankSelectedRow();
      ui_.showMessage(noMatchMessage(options.kind, guide_, outcome.searchText));
      searchFrame_->focusSearchBox();
      break;
    case SearchStatus::Found:
      // rowsRearranged resets the model, which drops the view's selection, so showListSelection
      // has to follow.
      view_->rowsRearranged();
      showListSelection();
      // Only a result of 0 fills the panel with row 0; any other result blanks it, and markClicked
      // fills it on the row's first click.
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
  // This runs after every outcome, so the list alone decides whether the filter may follow this
  // search.
  searchFrame_->setFilterEnabled(list_.filterEnabled());
}

// The list's newSearch reports whether the search box should be cleared.
void PartidaBrowserWindow::newSearch() { applyNewSearch(list_.newSearch(searchOptions())); }

void PartidaBrowserWindow::applyNewSearch(bool clearText) {
  if (clearText) searchFrame_->clearSearchText();
  searchFrame_->focusSearchBox();
  showListSelection();
  disableFilter();
}

void PartidaBrowserWindow::filterRows() {
  // When filter() returns false the rows stay as they were and only a message is shown; either way
  // the filter is turned off again below.
  if (list_.filter()) {
    view_->rowsRearranged();
    showListSelection();
    showCounters();
    scrollToTop();
  } else {
    ui_.showMessage(filterFailedMessage());
  }
  disableFilter();
  searchFrame_->focusSearchBox();
}

void PartidaBrowserWindow::resetRows() {
  // The list is reset against the shared browsing_ state; then the whole view, the counters and
  // the panel are redrawn from it.
  list_.reset(browsing_);
  view_->rowsRearranged();
  showListSelection();
  showCounters();
  scrollToTop();
  showSelectedRow();
  disableFilter();
  view_->setFocus();
}

void PartidaBrowserWindow::markAll() {
  list_.markAll();
  // Marks change only cell contents, so rowsChanged repaints without a model reset and the view
  // keeps its selection and scroll position.
  view_->rowsChanged();
  showMarkedCount();
  view_->setFocus();
  disableFilter();
}

void PartidaBrowserWindow::unmarkAll() {
  list_.unmarkAll();
  view_->rowsChanged();
  showMarkedCount();
  view_->setFocus();
  disableFilter();
}

void PartidaBrowserWindow::toggleSelectedMarks() {
  list_.toggleSelectedMarks();
  view_->rowsChanged();
  showMarkedCount();
  // Moves the caret to the first selected row without touching the selection (NoUpdate); a value
  // at or past rowCount is skipped.
  const std::size_t first = list_.firstSelected();
  if (first < list_.rowCount())
    view_->selectionModel()->setCurrentIndex(view_->model()->index(static_cast<int>(first), 0),
                                             QItemSelectionModel::NoUpdate);
  view_->setFocus();
  disableFilter();
}

void PartidaBrowserWindow::markClicked(const QModelIndex& index) {
  if (!index.isValid()) return;
  const auto row = static_cast<std::size_t>(index.row());
  // Only the mark column toggles, and only that row's cells, from column 0 to kLastColumn, are
  // repainted.
  if (index.column() == kMarkColumn) {
    list_.toggleMark(row);
    QAbstractItemModel* model = view_->model();
    emit model->dataChanged(model->index(index.row(), 0), model->index(index.row(), kLastColumn));
    showMarkedCount();
    disableFilter();
  } else if (list_.isSelected(row)) {
    // The row a search has just selected shows in the panel at its first click.
    showRow(row);
  }
}

void PartidaBrowserWindow::sortByHeader(int column) {
  // When sortByColumn returns false, nothing is redrawn and the filter state is left as it is.
  if (!list_.sortByColumn(column, browsing_)) return;
  view_->rowsRearranged();
  showListSelection();
  showSelectedRow();
  disableFilter();
}

void PartidaBrowserWindow::chooseSearchKind(int kind) {
  // Only the kind changes: the one-step options stay as the guide lists keep them.
  SearchOptions options = storedSearchOptions(session_.settings());
  // The int is the value that searchChoices stored from a SearchKind, so this cast restores it.
  options.kind = static_cast<SearchKind>(kind);
  storeSearchOptions(session_.settings(), options);
  // saveSettings shows an error message if writing fails; the stored kind stays changed in memory
  // either way.
  saveSettings();
  disableFilter();
  searchFrame_->focusSearchBox();
}

void PartidaBrowserWindow::storeSearchOptionsNow() {
  storeSearchOptions(session_.settings(), searchOptions());
  saveSettings();
  disableFilter();
}

void PartidaBrowserWindow::hideShadingToggled(bool ticked) {
  // Kept in the settings first, then applied to the view, which repaints every row.
  setShadingHidden(session_.settings(), ticked);
  view_->setShadingHidden(ticked);
  saveSettings();
  disableFilter();
}

// --- Unit-price analyses ---

void PartidaBrowserWindow::viewSelectedAnalyses() {
  // With nothing selected, a message is shown instead of an empty preview.
  if (list_.selectedCount() == 0) {
    ui_.showMessage(nothingSelectedMessage());
    return;
  }
  printAnalyses(PrintSelection::Selected, reports::Destination::Screen, false);
}

void PartidaBrowserWindow::openPrintDialog() {
  const std::optional<AnalysisPrintRequest> request =
      runAnalysisPrintDialog(printChoices(list_), listingRunner(), this);
  // With no request returned, nothing is printed.
  if (request) printAnalyses(request->selection, request->destination, true);
}

void PartidaBrowserWindow::printAnalyses(PrintSelection selection, reports::Destination destination, bool fromDialog) {
  // rowsToPrint picks the selected, marked or all rows; an empty pick returns before any job or
  // progress window is made.
  const std::vector<const store::Record*> rows = rowsToPrint(list_, selection);
  if (rows.empty()) return;
  const platform::PrinterTextMeasure measure;
  // The measure and the job live until presentDocument below has shown the pages.
  reports::PrintJob job(measure, ui_);
  const pricing::PricingContext context = session_.context(ui_);
  const reports::AnalysisReport report{
      context,    session_.guide(guide_), editionName_, session_.edition().cestaticket, session_.edition().bono,
      withCodes_, reportImages_};
  {
    // To the printer, the pages are built behind a progress window with Cancel.
    std::optional<platform::ProgressScope> progress;
    if (destination == reports::Destination::Printer)
      progress.emplace(ui_, analysisProgressCaption(selection, fromDialog, guide_),
                       QString::fromUtf8("Construyendo Página "), this);
    // The progress window, if any, is destroyed when this block closes, so it is gone before the
    // document is presented.
    reports::printAnalyses(job, report, rows, destination);
  }
  platform::presentDocument(job.document(), ui_, this);
}

void PartidaBrowserWindow::openWhereUsed(InsumoKind kind, const store::Record& line, QWidget* owner) {
  // If the line's insumo is not in the session's insumo table, an information message is shown and
  // no view opens.
  const std::optional<insumos::SelectedInsumo> insumo = findLineInsumo(session_.insumos(), kind, line);
  if (!insumo) {
    ui_.showMessage(store::Message{"Baltu - Insumos en Partidas",
                                   store::cp("El insumo de esta línea no está en la tabla de insumos."),
                                   store::MessageIcon::Information});
    return;
  }
  const insumos::ui::WhereUsedSources sources{session_, ui_, editionName_, reportImages_, withCodes_};
  // listOnScreen gives the where-used view this window's guide and a callback that marks partidas
  // back in this list.
  insumos::ui::showWhereUsed(sources, *insumo, listOnScreen(), owner);
}

insumos::ui::WhereUsedListOnScreen PartidaBrowserWindow::listOnScreen() {
  insumos::ui::WhereUsedListOnScreen onScreen;
  onScreen.guide = guide_;
  // The lambda captures this, so it must only be called while this window exists; it marks the
  // given codes, then repaints and recounts.
  onScreen.mark = [this](const std::vector<std::string>& codes) {
    list_.markByPartidaCode(codes);
    view_->rowsChanged();
    showMarkedCount();
    disableFilter();
  };
  return onScreen;
}

// --- Keeping everything in step ---

void PartidaBrowserWindow::viewSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
  // Returns when the change came from showListSelection, so the list is not rewritten from its own
  // copy.
  if (syncingSelection_) return;
  // Deselected ranges are applied before selected ones, so a row that appears in both ends up
  // selected.
  for (const QItemSelectionRange& range : deselected)
    for (int row = range.top(); row <= range.bottom(); ++row) list_.setSelected(static_cast<std::size_t>(row), false);
  for (const QItemSelectionRange& range : selected)
    for (int row = range.top(); row <= range.bottom(); ++row) list_.setSelected(static_cast<std::size_t>(row), true);
  selectedCount_->setText(QString::number(list_.selectedCount()));
  disableFilter();
  // During a search, the panel is left to the search outcome.
  if (!searching_) showSelectedRow();
}

void PartidaBrowserWindow::showListSelection() {
  syncingSelection_ = true;
  QAbstractItemModel* model = view_->model();
  QItemSelection selection;
  const std::size_t rows = list_.rowCount();
  // Each run of selected rows becomes one range; for example, with rows 2, 3, 4 and 7 selected,
  // the loop builds 2–4 (row then jumps to 5) and 7–7, each from column 0 to kLastColumn.
  for (std::size_t row = 0; row < rows;) {
    if (!list_.isSelected(row)) {
      ++row;
      continue;
    }
    std::size_t end = row;
    while (end + 1 < rows && list_.isSelected(end + 1)) ++end;
    selection.select(model->index(static_cast<int>(row), 0), model->index(static_cast<int>(end), kLastColumn));
    row = end + 1;
  }
  QItemSelectionModel* selectionModel = view_->selectionModel();
  // ClearAndSelect replaces the view's whole selection, so rows deselected in the list lose their
  // highlight.
  selectionModel->select(selection, QItemSelectionModel::ClearAndSelect);
  const std::size_t first = list_.firstSelected();
  if (first < rows)
    selectionModel->setCurrentIndex(model->index(static_cast<int>(first), 0), QItemSelectionModel::NoUpdate);
  syncingSelection_ = false;
  selectedCount_->setText(QString::number(list_.selectedCount()));
}

void PartidaBrowserWindow::showCounters() {
  // The counter caption depends on the list's mode and is stored in Windows-1252.
  counterLabel_->setText(platform::fromCp1252(counterLabel(list_.mode())));
  totalCount_->setText(QString::number(list_.rowCount()));
  selectedCount_->setText(QString::number(list_.selectedCount()));
  showMarkedCount();
}

void PartidaBrowserWindow::showMarkedCount() { markedCount_->setText(QString::number(list_.markedCount())); }

void PartidaBrowserWindow::showSelectedRow() {
  // The row the list's caret is on when it is selected, else the first selected.
  const QModelIndex current = view_->selectionModel()->currentIndex();
  std::size_t row = list_.firstSelected();
  if (current.isValid() && list_.isSelected(static_cast<std::size_t>(current.row())))
    row = static_cast<std::size_t>(current.row());
  // If firstSelected is at or past rowCount and the caret row is not selected, the panel keeps
  // what it showed.
  if (row < list_.rowCount()) showRow(row);
}

void PartidaBrowserWindow::showRow(std::size_t row) {
  // Rows out of range are ignored, so callers may pass firstSelected unchecked.
  if (row >= list_.rowCount()) return;
  const store::Record& record = list_.row(row);
  selectedFrame_->showPartida(record);
  selectedCount_->setText(QString::number(list_.selectedCount()));
  // The detail panel is looked up by the row's code field.
  detail_->showPartida(record.field(store::field::kCode));
}

void PartidaBrowserWindow::blankSelectedRow() {
  selectedFrame_->blank();
  detail_->blank();
}

void PartidaBrowserWindow::scrollToTop() {
  if (list_.rowCount() > 0) view_->scrollTo(view_->model()->index(0, 0), QAbstractItemView::PositionAtTop);
}

void PartidaBrowserWindow::disableFilter() {
  // The list and the button are turned off together.
  list_.disableFilter();
  searchFrame_->setFilterEnabled(false);
}

void PartidaBrowserWindow::saveSettings() {
  const pricing::SettingsSaveResult saved = session_.saveSettings();
  if (!saved.ok) ui_.showMessage(store::Message{"Baltu", saved.message, store::MessageIcon::Error});
}

// --- Events ---

void PartidaBrowserWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The banner runs only while the window is shown: it starts after the base showEvent and stops
  // before the base hideEvent.
  banner_->start();
}

void PartidaBrowserWindow::hideEvent(QHideEvent* event) {
  banner_->stop();
  QDialog::hideEvent(event);
}

bool PartidaBrowserWindow::eventFilter(QObject* watched, QEvent* event) {
  // Space toggles the marks of the selected rows, and A clicks the analysis button if it is
  // enabled. Both keys are consumed even when the button is disabled, so the view never receives
  // them unmodified.
  if (watched == view_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // A key from the numeric keypad counts the same as one with no modifier.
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

// While exec runs, the program's messages are parented to this window; the previous parent is
// restored once it closes.
void runModally(QDialog& window, platform::QtUserInterface& ui) {
  QWidget* previous = ui.parentWidget();
  ui.setParentWidget(&window);
  window.exec();
  ui.setParentWidget(previous);
}

}  // namespace baltu::browser::ui
