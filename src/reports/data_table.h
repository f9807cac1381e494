// A table of headings and rows, as the comparison files hold it: each cell a
// text or a number in display form. The CSV file writes the cells as they
// show; a workbook writes the numbers as numbers.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace baltu::reports {

struct TableCell {
  std::string text;  // Windows-1252; a number's display form ("1.234,50"); empty for none
  bool isNumber = false;
  double value = 0;  // a number's value, as its display form reads

  static TableCell textCell(std::string text) { return {std::move(text), false, 0}; }
  // A number by its display form; an empty text is an empty cell.
  static TableCell numberCell(std::string display);
};

struct DataTable {
  std::vector<std::string> headings;  // Windows-1252
  std::vector<std::vector<TableCell>> rows;
};

// The headings split at each ";" of a CSV heading row.
std::vector<std::string> csvHeadings(std::string_view headingRow);

// ";"-separated, Windows-1252, CR LF: the heading row, then one row per row;
// a text holding the separator or a double quote is quoted.
void writeTableCsv(std::ostream& out, const DataTable& table);

}  // namespace baltu::reports
