// The page renderer of baltu-cli (Qt Gui) and its workbook writer live in a
// module of their own, "baltu-cli-render.so", loaded by the first command that
// lays out pages or writes a workbook: the other commands start without
// loading Qt and the workbook's libraries, which takes longer than reading an
// edition's smaller files.
#pragma once

#include <filesystem>
#include <memory>
#include <ostream>

#include "budget/budget_workbook.h"
#include "reports/data_table.h"
#include "reports/page_document.h"
#include "reports/text_measure.h"
#include "store/atomic_file.h"

namespace baltu::cli {

// What the module exports, by these C names.
inline constexpr const char* kMakeMeasureEntry = "baltuRenderMakeMeasure";
inline constexpr const char* kWritePdfEntry = "baltuRenderWritePdf";
inline constexpr const char* kWriteWorkbookEntry = "baltuRenderWriteWorkbook";
inline constexpr const char* kWriteTableWorkbookEntry = "baltuRenderWriteTableWorkbook";
using MakeMeasureEntry = reports::TextMeasure* (*)();
using WritePdfEntry = store::WriteResult (*)(const reports::PageDocument&, const std::filesystem::path&);
using WriteWorkbookEntry = bool (*)(const std::filesystem::path&, const budget::WorkbookContent&, std::string&);
using WriteTableWorkbookEntry = bool (*)(const std::filesystem::path&, const reports::DataTable&, std::string_view,
                                         std::string&);

// The module's text measure; nothing, with the reason on `err`, when the module
// cannot be loaded.
std::unique_ptr<reports::TextMeasure> loadedReportMeasure(std::ostream& err);
// Writes the PDF through the module; why not on failure, with the reason on
// `err` when it is the module that is missing.
store::WriteResult loadedPdfWriter(const reports::PageDocument& document, const std::filesystem::path& file,
                                   std::ostream& err);
// Writes the workbook through the module (budget::writeBudgetWorkbook); false
// with `error` set when it could not, or with the reason on `err` when it is
// the module that is missing.
bool loadedWorkbookWriter(const std::filesystem::path& file, const budget::WorkbookContent& content, std::string& error,
                          std::ostream& err);
// Writes the table as a workbook through the module (budget::writeTableWorkbook);
// as loadedWorkbookWriter.
bool loadedTableWorkbookWriter(const std::filesystem::path& file, const reports::DataTable& table,
                               std::string_view sheetName, std::string& error, std::ostream& err);

}  // namespace baltu::cli
