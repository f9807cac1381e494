// What the page commands share: a folder of this run's own for the report
// images, and the finished document written as its text dump or a PDF file;
// and a table written as a workbook.
#pragma once

#include <filesystem>
#include <ostream>

#include "cli/cli.h"
#include "reports/data_table.h"
#include "reports/page_document.h"

namespace baltu::cli {

// A folder of this run's own in the temporary folder, holding the report
// images while the command runs: a desktop program running beside it keeps its
// own copies. Empty when it could not be made (the report then stops at its
// image check).
class RunFolder {
 public:
  RunFolder();
  ~RunFolder();
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Takes "--dump" and "--pdf ARCHIVO" out of `args`. False when "--pdf" names
// no file.
bool takePageOutputOptions(std::vector<std::string>& args, bool& dump, std::filesystem::path& pdfFile);

// False, with the message, when this baltu-cli cannot lay out pages or cannot
// write the PDF file asked for.
bool canWritePages(const Invocation& invocation, const std::filesystem::path& pdfFile, std::ostream& err);

// The document as its text dump (UTF-8) on `out`, or as the PDF file when one is named.
int writePageOutput(const Invocation& invocation, const reports::PageDocument& document,
                    const std::filesystem::path& pdfFile, std::ostream& out, std::ostream& err);

// False, with the message, when this baltu-cli cannot write workbooks.
bool canWriteWorkbooks(const Invocation& invocation, std::ostream& err);

// The table as a workbook of one sheet named `sheetName` (Windows-1252); a
// file that cannot be written ends in the save message and kFailure.
int writeWorkbookOutput(const Invocation& invocation, const reports::DataTable& table, std::string_view sheetName,
                        const std::filesystem::path& file, std::ostream& err);

}  // namespace baltu::cli
