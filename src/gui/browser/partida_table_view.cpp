/*
 * A table view over a PartidaList that owns its model and manages the column widths. The
 * constructor measures each column from its heading and its longest texts, and later pricing can
 * only widen those needs. priceShownRows computes the rows in sight before they are drawn; it runs
 * on show, resize and scroll, and after each change of the rows. It also grows the columns for new
 * figures and holds pricing messages until after the draw. fitColumns turns the needed widths into
 * the widths shown, passing along the description's two-thirds minimum.
 */
#include "gui/browser/partida_table_view.h"

#include <QHeaderView>
#include <QPalette>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

#include "gui/browser/partida_list_model.h"
#include "platform/column_fit.h"
#include "platform/screen.h"
#include "store/text.h"

namespace baltu::browser::ui {
namespace {

// False when the widget has no screen, so the wider description is then not used.
bool wholeScreenAtLeast(const QWidget* widget, int width, int height) {
  const QScreen* screen = platform::screenOf(widget);
  return screen != nullptr && screen->geometry().width() >= width && screen->geometry().height() >= height;
}

}  // namespace

PartidaTableView::PartidaTableView(PartidaList& list, pricing::PricingSession& session, platform::QtUserInterface& ui,
                                   bool withCodes, QWidget* parent)
    : QTableView(parent), list_(list), session_(session), ui_(ui), model_(new PartidaListModel(list, this)) {
  setObjectName(QStringLiteral("partidaList"));
  setModel(model_);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setShowGrid(true);
  setWordWrap(false);
  setTextElideMode(Qt::ElideRight);
  setCornerButtonEnabled(false);
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Rows are four pixels taller than the font and fixed in height, so priceShownRows can count the
  // rows in sight from a single height.
  const int rowHeight = fontMetrics().height() + 4;
  verticalHeader()->setDefaultSectionSize(rowHeight);
  // At least fourteen rows are always in sight.
  setMinimumHeight(rowHeight * 14);
  QHeaderView* header = horizontalHeader();
  header->setSectionsMovable(true);
  header->setSectionsClickable(true);
  header->setHighlightSections(false);
  header->setMinimumSectionSize(0);
  header->setStretchLastSection(false);
  // The partidas-as-insumos lists show their codes always.
  const bool asInsumos = store::isPartidasAsInsumosGuide(list.guide());
  if (!withCodes && !asInsumos) header->hideSection(static_cast<int>(store::field::kCode));
  int description = listColumn(static_cast<int>(store::field::kDescription), list.guide()).width;
  // On a screen of at least 1280×1024 the description starts at 469 pixels with codes and 420
  // without. The partidas-as-insumos lists keep the width that listColumn gives.
  if (!asInsumos && wholeScreenAtLeast(this, 1280, 1024)) description = withCodes ? 469 : 420;
  // The description keeps two thirds of its width before a figure joins it in sight.
  descriptionMinimum_ = description * 2 / 3;
  measureColumns();
  // All measured widths are set first; the description's chosen width then replaces its measured
  // one.
  platform::setColumnWidths(*this, needed_);
  header->resizeSection(static_cast<int>(store::field::kDescription), description);

  // Without the focus the selected rows take the button face, as the list shows them.
  QPalette colours = palette();
  colours.setColor(QPalette::Inactive, QPalette::Highlight, colours.color(QPalette::Active, QPalette::Button));
  colours.setColor(QPalette::Inactive, QPalette::HighlightedText,
                   colours.color(QPalette::Active, QPalette::ButtonText));
  setPalette(colours);

  // Scrolling prices the rows that come into sight; the row count does not change.
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &PartidaTableView::priceShownRows);
}

void PartidaTableView::rowsRearranged() {
  // The model is reset first, so rowAt and rowCount describe the new rows before pricing.
  model_->rowsRearranged();
  priceShownRows();
}

void PartidaTableView::rowsChanged() {
  // Pricing comes first here, so the redraw that the model's change triggers shows the new
  // figures.
  priceShownRows();
  model_->rowsChanged();
}

void PartidaTableView::setShadingHidden(bool hidden) { model_->setShadingHidden(hidden); }

void PartidaTableView::priceShownRows() {
  const int rows = model_->rowCount();
  // There is nothing to price with no rows, or when the session has not loaded the list's guide.
  if (rows == 0 || !session_.hasGuide(list_.guide())) return;
  // rowAt returns -1 when no row lies at the top edge; the clamp then starts at row 0.
  const int first = std::max(rowAt(0), 0);
  const int rowHeight = std::max(verticalHeader()->defaultSectionSize(), 1);
  // Example: with first row 100, a 300-pixel viewport and 20-pixel rows, last = min(rows-1, 116);
  // the extra row covers one cut by the bottom edge.
  const int last = std::min(rows - 1, first + viewport()->height() / rowHeight + 1);
  // Messages are collected instead of shown, because this runs while the view is about to draw.
  store::DeferredMessages deferred;
  const pricing::PricingContext context = session_.context(deferred);
  const pricing::GuideContext& guide = session_.guide(list_.guide());
  for (int row = first; row <= last; ++row) list_.priceRow(static_cast<std::size_t>(row), context, guide);
  growColumnsFor(first, last);
  if (deferred.messages.empty()) return;
  // Shown once the view has drawn, never in the middle of it.
  QTimer::singleShot(0, this, [this, messages = std::move(deferred.messages)] {
    for (const store::Message& message : messages) ui_.showMessage(message);
  });
}

void PartidaTableView::measureColumns() {
  const QHeaderView& header = *horizontalHeader();
  // Every entry starts at the mark column's width; the mark column keeps it, and the others are
  // overwritten below.
  needed_.assign(kLastColumn + 1, listColumn(kMarkColumn, list_.guide()).width);
  for (int column = kMarkColumn + 1; column <= kLastColumn; ++column)
    needed_[static_cast<std::size_t>(column)] =
        std::max(listColumn(column, list_.guide()).width, header.sectionSizeHint(column));
  // The widest text of a column is among its longest ones: only those are measured.
  const store::Table& rows = list_.workingCopy();
  for (int column = kMarkColumn + 1; column <= kLastColumn; ++column) {
    const auto field = static_cast<std::size_t>(column);
    std::size_t longest = 0;
    for (const store::Record& row : rows) longest = std::max(longest, store::trim(row.field(field)).size());
    int& need = needed_[field];
    for (const store::Record& row : rows) {
      const std::string_view text = store::trim(row.field(field));
      // Only texts within one character of the longest are measured. Example: if the longest is 30
      // characters, texts of 29 and 30 are measured and a text of 28 is not.
      if (text.size() + 1 >= longest)
        need = std::max(need, platform::cellTextWidth(*this, PartidaListModel::displayText(text)));
    }
  }
}

void PartidaTableView::growColumnsFor(int firstRow, int lastRow) {
  bool grown = false;
  for (int row = firstRow; row <= lastRow; ++row)
    for (int column = kMarkColumn + 1; column <= kLastColumn; ++column) {
      const int width = platform::cellTextWidth(*this, model_->index(row, column).data().toString());
      int& need = needed_[static_cast<std::size_t>(column)];
      // The description never grows from its text; its width comes from the constructor and
      // fitColumns.
      if (width > need && column != static_cast<int>(store::field::kDescription)) {
        need = width;
        grown = true;
      }
    }
  // The columns are refitted only when one widened, so scrolling past narrower figures leaves the
  // widths alone.
  if (grown) fitColumns();
}

void PartidaTableView::fitColumns() {
  platform::setColumnWidths(
      *this,
      platform::wholeColumnsInSight(*this, needed_, static_cast<int>(store::field::kDescription), descriptionMinimum_));
}

void PartidaTableView::showEvent(QShowEvent* event) {
  // Pricing and fitting come before the base showEvent, so the first paint finds the rows priced.
  priceShownRows();
  fitColumns();
  QTableView::showEvent(event);
}

void PartidaTableView::resizeEvent(QResizeEvent* event) {
  // The base resize runs first, so the rows in sight are counted with the new viewport height.
  QTableView::resizeEvent(event);
  priceShownRows();
  fitColumns();
}

}  // namespace baltu::browser::ui
