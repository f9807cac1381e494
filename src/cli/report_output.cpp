#include "cli/report_output.h"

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

bool takePageOutputOptions(std::vector<std::string>& args, bool& dump, std::filesystem::path& pdfFile) {
  dump = std::erase(args, std::string("--dump")) > 0;
  const auto pdf = std::find(args.begin(), args.end(), std::string("--pdf"));
  if (pdf == args.end()) return true;
  if (pdf + 1 == args.end()) return false;
  pdfFile = *(pdf + 1);
  args.erase(pdf, pdf + 2);
  return true;
}

bool canWritePages(const Invocation& invocation, const std::filesystem::path& pdfFile, std::ostream& err) {
  if (!pdfFile.empty() && !invocation.writePdf) {
    err << "Este baltu-cli no puede escribir archivos PDF.\n";
    return false;
  }
  if (!invocation.measure) {
    err << "Este baltu-cli no puede medir el texto de los reportes.\n";
    return false;
  }
  return true;
}

int writePageOutput(const Invocation& invocation, const reports::PageDocument& document,
                    const std::filesystem::path& pdfFile, std::ostream& out, std::ostream& err) {
  if (pdfFile.empty()) {
    out << store::toUtf8(reports::dumpPageDocument(document));
    return kOk;
  }
  const store::WriteResult written = invocation.writePdf(document, pdfFile);
  if (!written.ok) {
    err << "No se pudo guardar el archivo " << pdfFile.string() << " (error "
        << store::toUtf8(store::writeFailureText(written)) << ")\n";
    return kFailure;
  }
  return kOk;
}

bool canWriteWorkbooks(const Invocation& invocation, std::ostream& err) {
  if (invocation.writeTableWorkbook) return true;
  err << "Este baltu-cli no puede escribir libros de Excel.\n";
  return false;
}

int writeWorkbookOutput(const Invocation& invocation, const reports::DataTable& table, std::string_view sheetName,
                        const std::filesystem::path& file, std::ostream& err) {
  std::string error;
  if (invocation.writeTableWorkbook(file, table, sheetName, error)) return kOk;
  // An empty reason: the module could not be loaded, and said so.
  if (!error.empty()) reportSaveFailure(err, file.string(), error);
  return kFailure;
}

}  // namespace baltu::cli
