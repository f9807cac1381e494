/*
 * Implements the compare command, which loads two editions read-only and reports how partida unit
 * prices or insumo costs changed between them. readArguments turns the command line into
 * CompareArguments and rejects invalid combinations with the usage text. compareCommand checks the
 * output writers before loading the older and then the newer edition, validates an optional guide,
 * and filters the changes by kind and minimum percentage. It writes the result as pages, a
 * workbook, CSV or UTF-8 text. Only the partida comparison can be laid out as pages.
 */
#include <algorithm>
#include <sstream>

#include "cli/cli.h"
#include "cli/cli_user_interface.h"
#include "cli/command.h"
#include "cli/program_loader.h"
#include "cli/report_output.h"
#include "compare/comparison_files.h"
#include "compare/comparison_pages.h"
#include "compare/edition_comparison.h"
#include "store/number_text.h"
#include "store/text.h"

namespace baltu::cli {
namespace {

constexpr std::string_view kCompareUsage =
    "Uso: baltu-cli compare CARPETA_ANTERIOR CARPETA_NUEVA [--guide GUIA | --insumos [--kind "
    "material|equipment|labour]]\n"
    "                       [--min PORCENTAJE] [--csv ARCHIVO | --xlsx ARCHIVO | --pdf ARCHIVO | --dump]\n";

// These are the names the usage text shows; any other name gives nothing, which the caller treats
// as a usage error.
std::optional<pricing::InsumoKind> kindNamed(const std::string& name) {
  if (name == "material") return pricing::InsumoKind::Material;
  if (name == "equipment") return pricing::InsumoKind::Equipment;
  if (name == "labour") return pricing::InsumoKind::Labour;
  return std::nullopt;
}

// A percentage typed as "5", "2.5" or "2,5"; nothing for anything else or a negative one.
std::optional<double> percentNamed(std::string text) {
  // A decimal comma becomes a point, so "2,5" is read as 2.5.
  std::replace(text.begin(), text.end(), ',', '.');
  // A leading minus is refused, so a negative threshold counts as a usage error.
  if (!store::isRawNumber(text) || text.starts_with("-")) return std::nullopt;
  return store::parseRawNumber(text);
}

// An empty file name or guide means that option was not given.
struct CompareArguments {
  std::string olderFolder, newerFolder, guide, csvFile, kind;
  compare::ChangeFilter filter;
  std::filesystem::path pdfFile, xlsxFile;
  bool insumos = false, dump = false;
};

bool readArguments(std::vector<std::string> args, CompareArguments& a, std::ostream& err) {
  // The page options are taken from this function's own copy of the arguments before the loop,
  // which leaves the caller's list untouched.
  const bool pageOptionsRead = takePageOutputOptions(args, a.dump, a.pdfFile);
  std::vector<std::string> folders;
  bool unknownOption = false;
  // Starts at 1 to skip the word "compare".
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A value option given as the last word has no value; it falls through to the "--" branch and
    // counts as unknown.
    const bool hasValue = i + 1 < args.size();
    if (arg == "--insumos")
      a.insumos = true;
    else if (arg == "--guide" && hasValue)
      a.guide = args[++i];
    else if (arg == "--kind" && hasValue)
      unknownOption = unknownOption || !(a.filter.kind = kindNamed(args[++i]));
    else if (arg == "--min" && hasValue) {
      const std::optional<double> percent = percentNamed(args[++i]);
      unknownOption = unknownOption || !percent;
      // The value_or(0) only matters for a line that is rejected below.
      a.filter.thresholdPercent = percent.value_or(0);
    } else if (arg == "--csv" && hasValue)
      a.csvFile = args[++i];
    else if (arg == "--xlsx" && hasValue)
      a.xlsxFile = args[++i];
    else if (arg.starts_with("--"))
      unknownOption = true;
    else
      folders.push_back(arg);
  }
  // Each given output adds 1, so "--csv a --dump" makes 2 and is rejected. The check below also
  // refuses --guide with --insumos, --kind without --insumos, and pages for insumos.
  const int outputs = !a.csvFile.empty() + !a.xlsxFile.empty() + a.dump + !a.pdfFile.empty();
  // The printed comparison is the partidas'.
  if (!pageOptionsRead || unknownOption || folders.size() != 2 || (a.insumos && !a.guide.empty()) ||
      (!a.insumos && a.filter.kind) || outputs > 1 || (a.insumos && (a.dump || !a.pdfFile.empty()))) {
    err << kCompareUsage;
    return false;
  }
  a.olderFolder = folders[0];
  a.newerFolder = folders[1];
  return true;
}

int compareCommand(const Invocation& invocation, std::ostream& out, std::ostream& err) {
  CompareArguments a;
  // The usage text was already written by readArguments.
  if (!readArguments(invocation.arguments, a, err)) return kUsage;
  const bool printed = a.dump || !a.pdfFile.empty();
  // Checked before either edition is loaded, so a missing writer fails without the cost of
  // loading.
  if (printed && !canWritePages(invocation, a.pdfFile, err)) return kFailure;
  if (!a.xlsxFile.empty() && !canWriteWorkbooks(invocation, err)) return kFailure;
  CliUserInterface ui(err);
  // When the older edition fails to load, the newer one is never loaded.
  const LoadedProgram older = loadProgramReadOnly(invocation, a.olderFolder, ui);
  if (!older) return kFailure;
  const LoadedProgram newer = loadProgramReadOnly(invocation, a.newerFolder, ui);
  if (!newer) return kFailure;
  std::optional<store::Guide> guide;
  if (!a.guide.empty()) {
    // A base name that is not a guide, and a guide that is not a cost guide, are both refused.
    guide = store::guideFromBaseName(a.guide);
    if (!guide || !store::isCostGuide(*guide)) {
      err << "Guía desconocida: " << a.guide << " (GUIA1 ... GUIA7)\n";
      return kFailure;
    }
    // It is enough for one of the two editions to have the guide.
    if (older->guide(*guide) == nullptr && newer->guide(*guide) == nullptr) {
      err << "La guía " << a.guide << " no está en ninguna de las dos ediciones.\n";
      return kFailure;
    }
  }

  std::ostringstream bytes;
  if (a.insumos) {
    // filtered applies both the --kind and the --min choices to the insumo changes.
    const auto changes = compare::filtered(compare::compareInsumos(older->insumos, newer->insumos), a.filter);
    // The workbook is written straight away; the byte buffer stays unused.
    if (!a.xlsxFile.empty())
      return writeWorkbookOutput(invocation, compare::insumoComparisonTable(changes), "Insumos", a.xlsxFile, err);
    if (a.csvFile.empty())
      compare::writeInsumoComparisonText(bytes, older->editionName, newer->editionName, changes);
    else
      compare::writeInsumoComparisonCsv(bytes, changes);
  } else {
    // Without --guide, an empty optional is passed to comparePartidas.
    const auto changes = compare::filtered(compare::comparePartidas(*older, *newer, guide), a.filter);
    if (printed) {
      const std::unique_ptr<reports::TextMeasure> measure = invocation.measure();
      if (!measure) return kFailure;  // the maker said why
      reports::PrintJob job(*measure, ui);
      compare::printPartidaComparison(job, reports::Destination::Screen, older->editionName, newer->editionName,
                                      changes);
      return writePageOutput(invocation, job.document(), a.pdfFile, out, err);
    }
    if (!a.xlsxFile.empty())
      return writeWorkbookOutput(invocation, compare::partidaComparisonTable(changes), store::cp("Comparación"),
                                 a.xlsxFile, err);
    if (a.csvFile.empty())
      compare::writePartidaComparisonText(bytes, older->editionName, newer->editionName, changes);
    else
      compare::writePartidaComparisonCsv(bytes, changes);
  }
  // The CSV file keeps the data files' bytes; the text is read on a terminal.
  if (!a.csvFile.empty()) return writeOutput(bytes.str(), a.csvFile, out, err);
  return writeOutput(store::toUtf8(bytes.str()), {}, out, err);
}

}  // namespace

// Word, usage text and help lines of the compare command, with the function that runs it.
const Command kCompareCommand{
    "compare", kCompareUsage,
    "  compare CARPETA_ANTERIOR CARPETA_NUEVA [--guide GUIA | --insumos [--kind CLASE]]\n"
    "          [--min PORCENTAJE] [--csv ARCHIVO | --xlsx ARCHIVO | --pdf ARCHIVO | --dump]\n"
    "                                        dos ediciones lado a lado, sin escribir nada en sus\n"
    "                                        carpetas: el precio unitario de cada partida en ambas\n"
    "                                        con los valores administrativos vigentes y su\n"
    "                                        diferencia por causa (materiales, equipos, mano de obra,\n"
    "                                        análisis), como texto, archivo CSV, libro de Excel o\n"
    "                                        páginas impresas; con --insumos, el costo de cada insumo\n"
    "                                        (texto, CSV o libro de Excel) de todas las clases o de\n"
    "                                        una (material, equipment, labour);\n"
    "                                        --min deja fuera los cambios menores que PORCENTAJE\n",
    compareCommand};

}  // namespace baltu::cli
