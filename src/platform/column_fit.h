// List columns that show their text whole: the width a column needs for its
// header and every cell, and two ways of sharing a list's width so that no
// column goes below its need.
#pragma once

#include <vector>

class QString;
class QTableView;

namespace baltu::platform {

// The width a cell of `view` needs to show `text` without an ellipsis: the
// text, the item margins either side and the grid line.
int cellTextWidth(const QTableView& view, const QString& text);

// The width column `column` of `view` needs for its header and the display
// text of every row (every row, not only those in sight).
int neededColumnWidth(const QTableView& view, int column);
std::vector<int> neededColumnWidths(const QTableView& view);

// `wanted` scaled to share `room`, no column below its `needed` width: what a
// column lacks is taken from the columns above their need, in proportion to
// what they have above it. When the needs alone pass the room, every column
// gets its need and the list scrolls. A column without a need reads as 0.
std::vector<int> shareWidths(const std::vector<int>& wanted, const std::vector<int>& needed, int room);

// Every column at its `needed` width but `rest`, which takes what the others
// leave of `room`, and no less than `restMinimum` (its own need is not used:
// a long text column scrolls rather than push the numbers out of sight).
std::vector<int> restWidths(const std::vector<int>& needed, int rest, int restMinimum, int room);

// Every column at its `needed` width but `rest`, which takes what the columns
// in sight leave of the list's viewport, so that the last one in sight ends at
// the list's edge and no figure is cut there. The columns in sight are the
// first ones in the header's order that fit beside `rest` at `restMinimum`;
// the others are reached by scrolling. Hidden columns take no room.
std::vector<int> wholeColumnsInSight(const QTableView& view, const std::vector<int>& needed, int rest, int restMinimum);

void setColumnWidths(QTableView& view, const std::vector<int>& widths);

}  // namespace baltu::platform
