// A table as an Excel workbook of one sheet: the bold heading row, then the
// rows, the numbers as numbers shown as "#,##0.00", each column as wide as what
// it shows (a long text wraps).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "reports/data_table.h"

namespace baltu::budget {

// `sheetName` is Windows-1252. False with `error` (Windows-1252, the number and
// the reason) when the file could not be written.
bool writeTableWorkbook(const std::filesystem::path& path, const reports::DataTable& table, std::string_view sheetName,
                        std::string& error);

}  // namespace baltu::budget
