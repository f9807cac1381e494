#include "cli/cli.h"

#include <cerrno>

#include "startup/edition_folder.h"
#include "store/system_error.h"
#include "store/text.h"
#include "store/version.h"

namespace baltu::cli {
namespace {

constexpr const char* kUsageText =
    "Uso: baltu-cli [-C CARPETA] [/I] [/M] [/P] ORDEN\n"
    "\n"
    "Órdenes:\n"
    "  info                                  edición, región, archivo de insumos, cantidad de registros\n"
    "                                        de cada archivo de datos y origen de los precios base\n"
    "  listing GUIA [--text] [--out ARCHIVO]  listado de todas las partidas de GUIA (GUIA1 ... GUIA7,\n"
    "                                        9000ED, 9000RM), CSV o texto, con los campos guardados\n"
    "  listing GUIA --dump | --pdf ARCHIVO   el listado impreso de todas las partidas de GUIA con los\n"
    "                                        campos guardados, como texto de la página o como PDF\n"
    "  analysis GUIA CODIGO                  análisis de precio unitario de una partida (código\n"
    "                                        COVENIN; código de partida con /I)\n"
    "  apu GUIA CODIGO... [--dump | --pdf ARCHIVO]\n"
    "                                        páginas del análisis de precios unitarios de esas\n"
    "                                        partidas, como texto de la página (una línea por\n"
    "                                        operación de dibujo) o como archivo PDF\n"
    "  budget ARCHIVO.pre [--recalculate] [--values program|budget] [--save SALIDA.pre]\n"
    "         [--presenter NOMBRE]\n"
    "                                        abre el presupuesto como \"Abrir\" (con la guía del\n"
    "                                        archivo), lo recalcula (--recalculate), elige los\n"
    "                                        valores administrativos en uso, lo guarda en el formato\n"
    "                                        actual y muestra sus partidas y totales; --presenter\n"
    "                                        guarda el nombre de quien presenta los presupuestos\n"
    "  budget ARCHIVO.pre [--csv SALIDA.CSV [--resources]] [--xlsx SALIDA.xlsx]\n"
    "         [--pdf SALIDA.pdf | --dump] [--apu] [--fcas mayor|ponderado]\n"
    "                                        el archivo compatible con Excel (con --resources también\n"
    "                                        los de materiales, equipos y mano de obra), el libro de\n"
    "                                        Excel, o el presupuesto impreso (con --apu, también los\n"
    "                                        análisis y los listados de recursos)\n"
    "  insumos (materials|equipment|labour)... [--view all|simple|compound]\n"
    "          [--paper carta|extra-oficio] [--dump | --pdf ARCHIVO]\n"
    "                                        listado impreso de los insumos de esas clases (todos,\n"
    "                                        simples o compuestos), como texto de la página o PDF\n"
    "  where-used (material|equipment|labour) CODIGO (--guide GUIA | --all) [--text]\n"
    "       [--out ARCHIVO | --dump | --pdf ARCHIVO]\n"
    "                                        partidas que usan el insumo en GUIA (GUIA1 ... GUIA7,\n"
    "                                        9000ED, 9000RM, 9000 para ambas) o en todas las guías:\n"
    "                                        archivo CSV o texto, o el reporte impreso; nada\n"
    "                                        encontrado: estado de salida 3\n"
    "  usage-export (GUIA|none) [--out CARPETA]\n"
    "                                        los doce archivos CSV de insumos usados y no usados en\n"
    "                                        GUIA (none: ninguna guía abierta), en CARPETA o en\n"
    "                                        \"EXPORTAR INSUMOS\" de la edición; sólo con /I y /M\n"
    "  --help                                esta ayuda\n"
    "  --version                             versión del programa\n";

// Runs the command named by the first argument.
int dispatch(const Invocation& invocation, std::ostream& out, std::ostream& err) {
  const std::string& command = invocation.arguments.front();
  if (command == "info") return infoCommand(invocation, out, err);
  if (command == "listing") return listingCommand(invocation, out, err);
  if (command == "analysis") return analysisCommand(invocation, out, err);
  if (command == "apu") return apuCommand(invocation, out, err);
  if (command == "budget") return budgetCommand(invocation, out, err);
  if (command == "insumos") return insumosCommand(invocation, out, err);
  if (command == "where-used") return whereUsedCommand(invocation, out, err);
  if (command == "usage-export") return usageExportCommand(invocation, out, err);
  if (command == "--help" || command == "-h" || command == "ayuda") {
    out << kUsageText;
    return kOk;
  }
  if (command == "--version") {
    out << "baltu-cli " << store::kProgramVersion << "\n";
    return kOk;
  }
  err << "Orden desconocida: " << command << "\n\n" << kUsageText;
  return kUsage;
}

}  // namespace

int finishOutput(int code, std::ostream& out, std::ostream& err) {
  out.flush();
  if (out) return code;
  // The failing write or flush left its reason in errno.
  const int error = errno;
  err << "No se pudo escribir la salida de baltu-cli";
  if (error != 0) err << " (error " << store::toUtf8(store::errorNumberText(error)) << ")";
  err << "; el resultado no está completo.\n";
  return kFailure;
}

bool parseInvocation(const std::vector<std::string>& args, Invocation& invocation, std::string& error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "-C") {
      if (i + 1 >= args.size()) {
        error = "Falta la carpeta después de -C.";
        return false;
      }
      invocation.folder = args[++i];
    } else if (startup::isSwitchWord(arg)) {  // other words that begin with "/" are paths
      invocation.switchWords.push_back(arg);
    } else {
      invocation.arguments.push_back(arg);
    }
  }
  return true;
}

int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const MeasureFactory& measure,
           const PdfWriter& writePdf, ProcessEnd processEnd, const WorkbookWriter& writeWorkbook) {
  Invocation invocation;
  invocation.measure = measure;
  invocation.writePdf = writePdf;
  invocation.writeWorkbook = writeWorkbook;
  invocation.processEnd = processEnd;
  std::string error;
  if (!parseInvocation(args, invocation, error)) {
    err << error << "\n\n" << kUsageText;
    return kUsage;
  }
  if (invocation.arguments.empty()) {
    err << kUsageText;
    return kUsage;
  }
  return finishOutput(dispatch(invocation, out, err), out, err);
}

}  // namespace baltu::cli
