#include "gui/browser/partida_table_view.h"

#include <QHeaderView>
#include <QPalette>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

#include "gui/browser/partida_list_model.h"
#include "platform/screen.h"

namespace baltu::browser::ui {
namespace {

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
  const int rowHeight = fontMetrics().height() + 4;
  verticalHeader()->setDefaultSectionSize(rowHeight);
  setMinimumHeight(rowHeight * 14);
  QHeaderView* header = horizontalHeader();
  header->setSectionsMovable(true);
  header->setSectionsClickable(true);
  header->setHighlightSections(false);
  header->setMinimumSectionSize(0);
  header->setStretchLastSection(false);
  for (int column = 0; column <= kLastColumn; ++column)
    header->resizeSection(column, listColumn(column, list.guide()).width);
  // The partidas-as-insumos lists show their codes always.
  const bool asInsumos = store::isPartidasAsInsumosGuide(list.guide());
  if (!withCodes && !asInsumos) {
    header->resizeSection(static_cast<int>(store::field::kCode), 0);
    header->hideSection(static_cast<int>(store::field::kCode));
  }
  if (!asInsumos && wholeScreenAtLeast(this, 1280, 1024))
    header->resizeSection(static_cast<int>(store::field::kDescription), withCodes ? 469 : 420);

  // Without the focus the selected rows take the button face, as the list shows them.
  QPalette colours = palette();
  colours.setColor(QPalette::Inactive, QPalette::Highlight, colours.color(QPalette::Active, QPalette::Button));
  colours.setColor(QPalette::Inactive, QPalette::HighlightedText,
                   colours.color(QPalette::Active, QPalette::ButtonText));
  setPalette(colours);

  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &PartidaTableView::priceShownRows);
}

void PartidaTableView::rowsRearranged() {
  model_->rowsRearranged();
  priceShownRows();
}

void PartidaTableView::rowsChanged() {
  priceShownRows();
  model_->rowsChanged();
}

void PartidaTableView::setShadingHidden(bool hidden) { model_->setShadingHidden(hidden); }

void PartidaTableView::priceShownRows() {
  const int rows = model_->rowCount();
  if (rows == 0 || !session_.hasGuide(list_.guide())) return;
  const int first = std::max(rowAt(0), 0);
  const int rowHeight = std::max(verticalHeader()->defaultSectionSize(), 1);
  const int last = std::min(rows - 1, first + viewport()->height() / rowHeight + 1);
  store::DeferredMessages deferred;
  const pricing::PricingContext context = session_.context(deferred);
  const pricing::GuideContext& guide = session_.guide(list_.guide());
  for (int row = first; row <= last; ++row) list_.priceRow(static_cast<std::size_t>(row), context, guide);
  if (deferred.messages.empty()) return;
  // Shown once the view has drawn, never in the middle of it.
  QTimer::singleShot(0, this, [this, messages = std::move(deferred.messages)] {
    for (const store::Message& message : messages) ui_.showMessage(message);
  });
}

void PartidaTableView::showEvent(QShowEvent* event) {
  priceShownRows();
  QTableView::showEvent(event);
}

void PartidaTableView::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  priceShownRows();
}

}  // namespace baltu::browser::ui
