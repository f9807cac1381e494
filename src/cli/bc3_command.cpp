// baltu-cli bc3: a whole guide as a BC3 price base.
#include <ctime>

#include "cli/cli.h"
#include "cli/cli_user_interface.h"
#include "cli/command.h"
#include "cli/program_loader.h"
#include "exchange/bc3_document.h"
#include "exchange/guide_bc3.h"

namespace baltu::cli {
namespace {

// The guide name is required, and --out is optional.
constexpr std::string_view kBc3Usage = "Uso: baltu-cli bc3 GUIA [--out ARCHIVO.bc3]\n";

// Formats the local date as eight digits, day, month and four-digit year. The 16-byte buffer
// leaves room for the terminator.
std::string todayBc3Date() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%d%m%Y", &local);
  return text;
}

int bc3Command(const Invocation& invocation, std::ostream& out, std::ostream& err) {
  const std::vector<std::string>& args = invocation.arguments;
  std::string guideName;
  std::string outFile;
  // --out takes the next argument, and the first non-option argument is the guide. A second guide
  // name, any other option, or an --out with nothing after it prints the usage.
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--out" && i + 1 < args.size()) {
      outFile = args[++i];
    } else if (guideName.empty() && !args[i].starts_with("--")) {
      guideName = args[i];
    } else {
      err << "Argumento inesperado: " << args[i] << "\n" << kBc3Usage;
      return kUsage;
    }
  }
  if (guideName.empty()) {
    err << kBc3Usage;
    return kUsage;
  }
  CliUserInterface ui(err);
  const auto loaded = loadCommandProgram(invocation, ui, err, GuideNames::Loaded, guideName);
  if (!loaded) return kFailure;
  const auto& [program, guide] = *loaded;
  const pricing::PricingContext context = program->pricing->context(ui);
  // A run that produces nothing returns kFailure. This function writes no message of its own for
  // it.
  const std::optional<exchange::GuideBc3> written =
      exchange::guideBc3(context, program->pricing->guide(*guide), program->editionName, todayBc3Date(), ui);
  if (!written) return kFailure;
  // outFile stays empty when --out was not given, and writeOutput receives `out` as well.
  return writeOutput(exchange::bc3Bytes(written->document), outFile, out, err);
}

}  // namespace

const Command kBc3Command{"bc3", kBc3Usage,
                          "  bc3 GUIA [--out ARCHIVO.bc3]           todas las partidas de GUIA con sus análisis y sus\n"
                          "                                        insumos como base de precios BC3 (FIEBDC-3)\n",
                          bc3Command};

}  // namespace baltu::cli
