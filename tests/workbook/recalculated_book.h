// A budget workbook recalculated by a spreadsheet: the stored results of its
// formulas are taken out of the book, LibreOffice (headless, with a profile of
// its own) computes every formula again, and each sheet is read back as the
// values it shows.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace baltu::test {

using SheetRows = std::vector<std::vector<std::string>>;    // UTF-8 cells as shown
using RecalculatedBook = std::map<std::string, SheetRows>;  // by sheet name

// The LibreOffice program on the PATH; empty when it is not installed.
std::filesystem::path sofficeProgram();

// Removes the stored result of every formula cell of `book` in place; returns
// how many were removed.
int forgetFormulaResults(const std::filesystem::path& book, const std::filesystem::path& work);

// Recalculates `books` in one LibreOffice run working under `work`. Empty with
// the reason in `error` when LibreOffice failed or took too long.
std::vector<RecalculatedBook> recalculate(const std::vector<std::filesystem::path>& books,
                                          const std::filesystem::path& work, std::string& error);

// Rows of cells split at `separator`, quotes doubled inside quoted cells.
SheetRows parseCsv(const std::string& text, char separator = ',');

// An amount shown with two decimals, in cents, whatever the separators:
// "-1,234.50", "1.234,50" and "1234.50" give -123450, 123450, 123450.
long long shownCents(const std::string& text);

// The last non-empty cell of the first row with a cell that reads `label`;
// empty when no row has it.
std::string amountInRowOf(const SheetRows& rows, const std::string& label);

}  // namespace baltu::test
