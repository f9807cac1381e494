#include "reports/data_table.h"

#include "reports/listing_lines.h"
#include "store/number_text.h"

namespace baltu::reports {
namespace {

std::string csvText(std::string_view text) {
  if (text.find_first_of(";\"") == std::string_view::npos) return std::string(text);
  return '"' + doubledQuotes(text) + '"';
}

template <class Items, class Text>
std::string joined(const Items& items, Text text) {
  std::string line;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) line += ';';
    line += text(items[i]);
  }
  return line;
}

}  // namespace

TableCell TableCell::numberCell(std::string display) {
  if (display.empty()) return {};
  const double value = store::parseDisplayNumber(display);
  return {std::move(display), true, value};
}

std::vector<std::string> csvHeadings(std::string_view headingRow) {
  std::vector<std::string> headings;
  for (std::size_t start = 0;;) {
    const std::size_t end = headingRow.find(';', start);
    headings.emplace_back(headingRow.substr(start, end - start));
    if (end == std::string_view::npos) return headings;
    start = end + 1;
  }
}

void writeTableCsv(std::ostream& out, const DataTable& table) {
  writeFileLine(out, joined(table.headings, [](const std::string& heading) { return heading; }));
  for (const std::vector<TableCell>& row : table.rows)
    writeFileLine(out,
                  joined(row, [](const TableCell& cell) { return cell.isNumber ? cell.text : csvText(cell.text); }));
}

}  // namespace baltu::reports
