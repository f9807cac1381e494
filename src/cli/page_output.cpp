#include "cli/page_output.h"

#include <stdlib.h>

#include <algorithm>

#include "store/folders.h"
#include "store/text.h"

namespace baltu::cli {

RunFolder::RunFolder() {
  std::string pattern = (store::temporaryFolder() / "baltu-cli-XXXXXX").string();
  if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

RunFolder::~RunFolder() {
  std::error_code error;
  if (!path_.empty()) std::filesystem::remove_all(path_, error);
}

bool takePageOutput(std::vector<std::string>& args, std::filesystem::path& pdfFile) {
  std::erase(args, std::string("--dump"));  // the dump is written unless a PDF file is asked for
  const auto pdf = std::find(args.begin(), args.end(), std::string("--pdf"));
  if (pdf == args.end()) return true;
  if (pdf + 1 == args.end()) return false;
  pdfFile = *(pdf + 1);
  args.erase(pdf, pdf + 2);
  return true;
}

int writePages(const Invocation& invocation, const reports::PageDocument& document,
               const std::filesystem::path& pdfFile, std::ostream& out, std::ostream& err) {
  if (pdfFile.empty()) {
    out << store::toUtf8(reports::dumpPageDocument(document));
    return kOk;
  }
  if (!invocation.writePdf(document, pdfFile)) {
    err << "No se pudo guardar el archivo " << pdfFile.string() << "\n";
    return kFailure;
  }
  return kOk;
}

}  // namespace baltu::cli
