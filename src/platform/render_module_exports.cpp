// The exports of "baltu-cli-render.so": the program's page renderer behind the
// C names baltu-cli looks up (see render_module.h).
#include <filesystem>

#include "budget/budget_workbook.h"
#include "budget/table_workbook.h"
#include "platform/offscreen_measure.h"
#include "platform/pdf_file.h"

extern "C" {

__attribute__((visibility("default"))) baltu::reports::TextMeasure* baltuRenderMakeMeasure() {
  return baltu::platform::makeOffscreenReportMeasure().release();
}

__attribute__((visibility("default"))) baltu::store::WriteResult baltuRenderWritePdf(
    const baltu::reports::PageDocument& document, const std::filesystem::path& file) {
  return baltu::platform::writePdf(document, file);
}

__attribute__((visibility("default"))) bool baltuRenderWriteWorkbook(const std::filesystem::path& file,
                                                                     const baltu::budget::WorkbookContent& content,
                                                                     std::string& error) {
  return baltu::budget::writeBudgetWorkbook(file, content, error);
}

__attribute__((visibility("default"))) bool baltuRenderWriteTableWorkbook(const std::filesystem::path& file,
                                                                          const baltu::reports::DataTable& table,
                                                                          std::string_view sheetName,
                                                                          std::string& error) {
  return baltu::budget::writeTableWorkbook(file, table, sheetName, error);
}
}
