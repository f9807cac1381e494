#include <filesystem>
#include <system_error>

#include "cli/cli.h"
#include "cli/cli_user_interface.h"
#include "cli/command.h"
#include "cli/program_loader.h"
#include "insumos/insumo_usage_export.h"
#include "startup/startup.h"
#include "store/atomic_file.h"
#include "store/system_error.h"
#include "store/text.h"

namespace baltu::cli {

namespace {

constexpr std::string_view kUsageExportUsage = "Uso: baltu-cli /I /M usage-export (GUIA|none) [--out CARPETA]\n";

int usageExportCommand(const Invocation& invocation, std::ostream& /*out*/, std::ostream& err) {
  const auto& args = invocation.arguments;
  std::string guideName;
  std::filesystem::path outFolder;
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--out" && i + 1 < args.size()) {
      outFolder = args[++i];
    } else if (guideName.empty()) {
      guideName = args[i];
    } else {
      guideName.clear();
      break;
    }
  }
  if (guideName.empty()) {
    err << kUsageExportUsage;
    return kUsage;
  }

  // The program offers this export only when started with both switches.
  const startup::Switches switches = startup::parseSwitches(invocation.switchWords);
  if (!switches.sortByCode || !switches.extraMenus) {
    err << "La exportación de los insumos usados en las partidas sólo está disponible con los modificadores /I y /M.\n"
        << kUsageExportUsage;
    return kUsage;
  }

  CliUserInterface ui(err);
  // "none": no guide list opened yet.
  const auto loaded =
      loadCommandProgram(invocation, ui, err, guideName == "none" ? GuideNames::None : GuideNames::Searched, guideName);
  if (!loaded) return kFailure;
  const auto& [program, guide] = *loaded;
  const store::GuideTables* context = guide ? program->guide(*guide) : nullptr;

  if (outFolder.empty()) outFolder = program->editionFolder / insumos::kUsageExportFolder;
  std::error_code error;
  std::filesystem::create_directories(outFolder, error);
  const insumos::UsageExportWrite outcome =
      insumos::writeInsumoUsageExport(outFolder, insumos::buildInsumoUsageExport(program->insumos, context));
  if (outcome.failed.empty()) return kOk;
  for (const auto& [name, written] : outcome.failed)
    err << "Baltu: Ha ocurrido un error al intentar guardar el archivo. ("
        << store::toUtf8(store::pathText(outFolder / name)) << ", error "
        << store::toUtf8(store::writeFailureText(written)) << ")\n";
  err << store::toUtf8(insumos::usageExportLeftText(outcome)) << "\n";
  return kFailure;
}

}  // namespace

const Command kUsageExportCommand{
    "usage-export", kUsageExportUsage,
    "  usage-export (GUIA|none) [--out CARPETA]\n"
    "                                        los doce archivos CSV de insumos usados y no usados en\n"
    "                                        GUIA (none: ninguna guía abierta), en CARPETA o en\n"
    "                                        \"EXPORTAR INSUMOS\" de la edición; sólo con /I y /M\n",
    usageExportCommand};

}  // namespace baltu::cli
