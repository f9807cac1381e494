/*
 * Writes a reports::DataTable as a one-sheet Excel workbook. writeTableWorkbook passes
 * writeWorkbookFile a callback that runs fillSheet on the new workbook. fillSheet first sizes
 * every column from columnWidths, capping each at kWidestColumn and giving capped columns a
 * wrapping, top-aligned text format. It then writes the bold heading row as row 0 and the data
 * rows from row 1 on. Number cells are written as numbers with the "#,##0.00" format, and empty
 * text cells are left blank.
 */
#include "budget/table_workbook.h"

#include <algorithm>
#include <vector>

#include "budget/workbook_file.h"
#include "store/text.h"

namespace baltu::budget {
namespace {

// A text column wider than this many characters wraps its text instead.
enum : int { kWidestColumn = 50 };

// Characters each column needs to show its heading and every cell (a
// Windows-1252 character is a byte), with a little room.
std::vector<double> columnWidths(const reports::DataTable& table) {
  // The vector grows on demand, so the column count is the longest of the heading row and any data
  // row. Ragged rows only widen the columns they reach.
  std::vector<double> widths;
  const auto widen = [&](std::size_t column, std::size_t characters) {
    if (widths.size() <= column) widths.resize(column + 1, 0);
    // Each column keeps the largest length plus 2. For example, a heading "Total" (5) under a
    // 12-character cell gives 14.
    widths[column] = std::max(widths[column], static_cast<double>(characters) + 2);
  };
  for (std::size_t c = 0; c < table.headings.size(); ++c) widen(c, table.headings[c].size());
  for (const std::vector<reports::TableCell>& row : table.rows)
    for (std::size_t c = 0; c < row.size(); ++c) widen(c, row[c].text.size());
  return widths;
}

void fillSheet(lxw_workbook* book, const reports::DataTable& table, std::string_view sheetName) {
  lxw_worksheet* sheet = workbook_add_worksheet(book, store::toUtf8(sheetName).c_str());
  lxw_format* heading = workbook_add_format(book);
  format_set_bold(heading);
  lxw_format* number = workbook_add_format(book);
  format_set_num_format(number, "#,##0.00");
  lxw_format* wrapped = workbook_add_format(book);
  format_set_text_wrap(wrapped);
  format_set_align(wrapped, LXW_ALIGN_VERTICAL_TOP);

  const std::vector<double> widths = columnWidths(table);
  // A column within the cap keeps a null format, so its text cells use the sheet's default. Only
  // capped columns get the wrapping format.
  std::vector<lxw_format*> textFormats(widths.size(), nullptr);
  for (std::size_t c = 0; c < widths.size(); ++c) {
    const auto column = static_cast<lxw_col_t>(c);
    const auto widest = static_cast<double>(kWidestColumn);
    // For example, a column measured at 72 is set to 50 and its text wraps. One measured at 30
    // stays 30 with no format.
    if (widths[c] > widest) textFormats[c] = wrapped;
    worksheet_set_column(sheet, column, column, std::min(widths[c], widest), textFormats[c]);
  }
  for (std::size_t c = 0; c < table.headings.size(); ++c)
    worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(c), store::toUtf8(table.headings[c]).c_str(), heading);
  // The heading row stays visible when scrolling and repeats on every printed page. The print is
  // landscape and fits one page wide, with as many pages tall as needed (0 leaves the height
  // free).
  worksheet_freeze_panes(sheet, 1, 0);
  worksheet_repeat_rows(sheet, 0, 0);
  worksheet_set_landscape(sheet);
  worksheet_fit_to_pages(sheet, 1, 0);

  lxw_row_t row = 1;
  for (const std::vector<reports::TableCell>& cells : table.rows) {
    for (std::size_t c = 0; c < cells.size(); ++c) {
      const reports::TableCell& cell = cells[c];
      const auto column = static_cast<lxw_col_t>(c);
      // A number cell writes only its value and ignores its text. A text cell takes its column's
      // wrapping format when the column was capped.
      if (cell.isNumber)
        worksheet_write_number(sheet, row, column, cell.value, number);
      else if (!cell.text.empty())
        worksheet_write_string(sheet, row, column, store::toUtf8(cell.text).c_str(), textFormats[c]);
    }
    ++row;
  }
}

}  // namespace

bool writeTableWorkbook(const std::filesystem::path& path, const reports::DataTable& table, std::string_view sheetName,
                        std::string& error) {
  return writeWorkbookFile(
      path, [&](lxw_workbook* book) { fillSheet(book, table, sheetName); }, error);
}

}  // namespace baltu::budget
