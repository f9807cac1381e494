// What the commands that lay out pages share: a folder of the run's own for
// the report images, the "--dump" / "--pdf ARCHIVO" choice, and writing the
// finished document as its text dump or as a PDF file.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "cli/cli.h"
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

// Takes "--dump" and "--pdf ARCHIVO" out of the arguments; the PDF file, or
// empty for the dump. False when "--pdf" names no file.
bool takePageOutput(std::vector<std::string>& args, std::filesystem::path& pdfFile);

// The document as its text dump on `out`, or written to `pdfFile`.
int writePages(const Invocation& invocation, const reports::PageDocument& document,
               const std::filesystem::path& pdfFile, std::ostream& out, std::ostream& err);

}  // namespace baltu::cli
