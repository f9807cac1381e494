#include "platform/column_fit.h"

#include <QFontMetricsF>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace baltu::platform {

namespace {

// The text's width to the pixel above: a cell elides a text a fraction of a pixel too wide.
int textWidth(const QFontMetricsF& metrics, const QString& text) {
  return static_cast<int>(std::ceil(metrics.horizontalAdvance(text)));
}

}  // namespace

int cellTextWidth(const QTableView& view, const QString& text) {
  // The style keeps this margin between a cell's text and each of its sides.
  const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
  return textWidth(QFontMetricsF(view.font()), text) + 2 * margin + (view.showGrid() ? 1 : 0);
}

int neededColumnWidth(const QTableView& view, int column) {
  const QAbstractItemModel* model = view.model();
  int width = view.horizontalHeader()->sectionSizeHint(column);
  if (model == nullptr) return width;
  const QFontMetricsF metrics(view.font());
  // The widest text first, measured once: the font's advances, then the margins.
  int widestText = 0;
  for (int row = 0; row < model->rowCount(); ++row)
    widestText = std::max(widestText, textWidth(metrics, model->index(row, column).data().toString()));
  return std::max(width, cellTextWidth(view, QString()) + widestText);
}

std::vector<int> neededColumnWidths(const QTableView& view) {
  std::vector<int> widths;
  const int columns = view.model() != nullptr ? view.model()->columnCount() : 0;
  for (int column = 0; column < columns; ++column) widths.push_back(neededColumnWidth(view, column));
  return widths;
}

std::vector<int> shareWidths(const std::vector<int>& wanted, const std::vector<int>& needed, int room) {
  const std::size_t count = wanted.size();
  auto need = [&](std::size_t c) { return c < needed.size() ? needed[c] : 0; };
  const long long total = std::accumulate(wanted.begin(), wanted.end(), 0LL);
  std::vector<int> widths(count);
  for (std::size_t c = 0; c < count; ++c) {
    const int scaled = total > 0 ? static_cast<int>(static_cast<long long>(wanted[c]) * room / total) : 0;
    widths[c] = std::max(scaled, need(c));
  }
  long long excess = std::accumulate(widths.begin(), widths.end(), 0LL) - room;
  if (excess <= 0) return widths;
  long long surplus = 0;
  for (std::size_t c = 0; c < count; ++c) surplus += widths[c] - need(c);
  if (surplus <= excess) {
    for (std::size_t c = 0; c < count; ++c) widths[c] = need(c);
    return widths;
  }
  // Each column gives its share of the excess, rounded down; the pixels left
  // over come one at a time from the columns that still have some to give.
  const long long toTake = excess;
  for (std::size_t c = 0; c < count; ++c) {
    const long long cut = (widths[c] - need(c)) * toTake / surplus;
    widths[c] -= static_cast<int>(cut);
    excess -= cut;
  }
  for (std::size_t c = 0; excess > 0; c = (c + 1) % count) {
    if (widths[c] > need(c)) {
      --widths[c];
      --excess;
    }
  }
  return widths;
}

std::vector<int> restWidths(const std::vector<int>& needed, int rest, int restMinimum, int room) {
  std::vector<int> widths = needed;
  if (rest < 0 || static_cast<std::size_t>(rest) >= widths.size()) return widths;
  const int others = std::accumulate(widths.begin(), widths.end(), 0) - widths[static_cast<std::size_t>(rest)];
  widths[static_cast<std::size_t>(rest)] = std::max(restMinimum, room - others);
  return widths;
}

std::vector<int> wholeColumnsInSight(const QTableView& view, const std::vector<int>& needed, int rest,
                                     int restMinimum) {
  std::vector<int> widths = needed;
  if (rest < 0 || static_cast<std::size_t>(rest) >= widths.size()) return widths;
  const QHeaderView& header = *view.horizontalHeader();
  const int room = view.viewport()->width();
  int others = 0;  // the columns in sight but `rest`
  int used = 0;    // the same, with `rest` at its minimum once passed
  for (int visual = 0; visual < header.count(); ++visual) {
    const int column = header.logicalIndex(visual);
    if (column < 0 || static_cast<std::size_t>(column) >= widths.size() || header.isSectionHidden(column)) continue;
    const int width = column == rest ? restMinimum : widths[static_cast<std::size_t>(column)];
    const bool restPassed = header.visualIndex(rest) < visual;
    if (restPassed && used + width > room) break;
    used += width;
    if (column != rest) others += width;
  }
  widths[static_cast<std::size_t>(rest)] = std::max(restMinimum, room - others);
  return widths;
}

void setColumnWidths(QTableView& view, const std::vector<int>& widths) {
  for (std::size_t c = 0; c < widths.size(); ++c) view.setColumnWidth(static_cast<int>(c), widths[c]);
}

}  // namespace baltu::platform
