#include "cli/render_module.h"

#include <dlfcn.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <vector>

#include "store/text.h"

namespace baltu::cli {
namespace {

struct Entries {
  MakeMeasureEntry makeMeasure = nullptr;
  WritePdfEntry writePdf = nullptr;
  WriteWorkbookEntry writeWorkbook = nullptr;
  WriteTableWorkbookEntry writeTableWorkbook = nullptr;
  std::string failure;  // why the module could not be used
};

// Beside the executable (the build folder), then in the library folder of the
// installation the executable belongs to.
std::vector<std::filesystem::path> modulePlaces() {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
  if (error) return {BALTU_CLI_RENDER_MODULE};
  return {folder / BALTU_CLI_RENDER_MODULE, folder / BALTU_CLI_RENDER_MODULE_FOLDER / BALTU_CLI_RENDER_MODULE};
}

Entries loadEntries() {
  Entries entries;
  void* module = nullptr;
  for (const std::filesystem::path& place : modulePlaces()) {
    if (!std::filesystem::exists(place)) continue;
    // Kept loaded until the process ends: the measures it makes live in it.
    module = ::dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
      entries.failure = ::dlerror();
      return entries;
    }
    break;
  }
  if (module == nullptr) {
    entries.failure = std::string("no se encuentra ") + BALTU_CLI_RENDER_MODULE;
    return entries;
  }
  entries.makeMeasure = reinterpret_cast<MakeMeasureEntry>(::dlsym(module, kMakeMeasureEntry));
  entries.writePdf = reinterpret_cast<WritePdfEntry>(::dlsym(module, kWritePdfEntry));
  entries.writeWorkbook = reinterpret_cast<WriteWorkbookEntry>(::dlsym(module, kWriteWorkbookEntry));
  entries.writeTableWorkbook = reinterpret_cast<WriteTableWorkbookEntry>(::dlsym(module, kWriteTableWorkbookEntry));
  if (entries.makeMeasure == nullptr || entries.writePdf == nullptr || entries.writeWorkbook == nullptr ||
      entries.writeTableWorkbook == nullptr)
    entries.failure = std::string(BALTU_CLI_RENDER_MODULE) + " no es el módulo de reportes de esta versión";
  return entries;
}

const Entries& entries(std::ostream& err) {
  static const Entries loaded = loadEntries();
  if (!loaded.failure.empty()) err << "No se pudo cargar el módulo de reportes: " << loaded.failure << "\n";
  return loaded;
}

}  // namespace

std::unique_ptr<reports::TextMeasure> loadedReportMeasure(std::ostream& err) {
  const Entries& loaded = entries(err);
  if (!loaded.failure.empty()) return nullptr;
  return std::unique_ptr<reports::TextMeasure>(loaded.makeMeasure());
}

store::WriteResult loadedPdfWriter(const reports::PageDocument& document, const std::filesystem::path& file,
                                   std::ostream& err) {
  const Entries& loaded = entries(err);
  if (!loaded.failure.empty()) return {false, ENOENT, store::cp("No se pudo cargar el módulo de reportes.")};
  return loaded.writePdf(document, file);
}

bool loadedWorkbookWriter(const std::filesystem::path& file, const budget::WorkbookContent& content, std::string& error,
                          std::ostream& err) {
  const Entries& loaded = entries(err);
  return loaded.failure.empty() && loaded.writeWorkbook(file, content, error);
}

bool loadedTableWorkbookWriter(const std::filesystem::path& file, const reports::DataTable& table,
                               std::string_view sheetName, std::string& error, std::ostream& err) {
  const Entries& loaded = entries(err);
  return loaded.failure.empty() && loaded.writeTableWorkbook(file, table, sheetName, error);
}

}  // namespace baltu::cli
