// A workbook file written whole: libxlsxwriter builds it in memory, and the
// file itself is written as every file is (store::writeFileAtomically), so a
// disk that refuses it gets the program's own message and none of the
// library's.
#pragma once

#include <xlsxwriter.h>

#include <filesystem>
#include <functional>
#include <string>

namespace baltu::budget {

// Writes the workbook `fill` puts its sheets in. False with `error`
// (Windows-1252, the number and the reason) when it could not be written.
bool writeWorkbookFile(const std::filesystem::path& path, const std::function<void(lxw_workbook*)>& fill,
                       std::string& error);

}  // namespace baltu::budget
