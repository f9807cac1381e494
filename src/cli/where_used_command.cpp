/*
 * Implements the where-used command line: it reads the arguments, loads the program, finds the
 * insumo by kind and code, and searches one guide or every guide for the partidas that use it. The
 * search calls receive the insumo before its totalCount is checked. An empty result prints an
 * explanation on err and ends with kNothingFound. Otherwise a WhereUsedContext is filled with the
 * view, guide, edition name, sort order, stored options and a price-refresh callback. That context
 * goes to the insumos writers for CSV or text, or to printReport for the page dump or PDF.
 */
#include <sstream>

#include "cli/cli.h"
#include "cli/cli_user_interface.h"
#include "cli/command.h"
#include "cli/program_loader.h"
#include "cli/report_output.h"
#include "insumos/selected_insumo.h"
#include "insumos/where_used.h"
#include "insumos/where_used_files.h"
#include "insumos/where_used_options.h"
#include "insumos/where_used_report.h"
#include "pricing/analysis.h"
#include "reports/print_job.h"
#include "reports/report_images.h"
#include "store/atomic_file.h"
#include "store/system_error.h"
#include "store/text.h"

namespace baltu::cli {
namespace {

// Printed on err whenever readArguments rejects the words, and also handed to the Command entry at
// the end of the file.
constexpr std::string_view kWhereUsedUsage =
    "Uso: baltu-cli [/I] where-used (material|equipment|labour) CODIGO (--guide GUIA | --all) [--text] "
    "[--out ARCHIVO | --dump | --pdf ARCHIVO]\n";

// Any other word gives nothing, including a different case such as "Material", and readArguments
// treats that as a usage error.
std::optional<pricing::InsumoKind> kindNamed(const std::string& name) {
  if (name == "material") return pricing::InsumoKind::Material;
  if (name == "equipment") return pricing::InsumoKind::Equipment;
  if (name == "labour") return pricing::InsumoKind::Labour;
  return std::nullopt;
}

// Drops every carriage return and keeps everything else, so "a\r\nb" becomes "a\nb".
std::string withNewLines(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != '\r') out += c;
  return out;
}

// Raw values as typed: kind and code are the two positional words, and guide stays empty unless
// --guide was given.
struct WhereUsedArguments {
  std::string kind, code, guide, outFile, pdfFile;
  bool all = false, text = false, dump = false;
};

// Skips args[0], and options may come in any order. A repeated value option keeps its last value.
// --out, --dump and --pdf are not checked against one another here.
bool readArguments(const std::vector<std::string>& args, WhereUsedArguments& a, std::ostream& err) {
  std::vector<std::string> words;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Guards the ++i below: a value option in the last position is kept as a plain word instead,
    // which then breaks the two-word count.
    const bool hasValue = i + 1 < args.size();
    if (arg == "--all")
      a.all = true;
    else if (arg == "--text")
      a.text = true;
    else if (arg == "--dump")
      a.dump = true;
    else if (arg == "--guide" && hasValue)
      a.guide = args[++i];
    else if (arg == "--out" && hasValue)
      a.outFile = args[++i];
    else if (arg == "--pdf" && hasValue)
      a.pdfFile = args[++i];
    else
      words.push_back(arg);
  }
  // a.all == !a.guide.empty() is true when both --all and --guide are given, or when neither is.
  // For example, "--all --guide GUIA1" gives true == true and fails. A kind word that kindNamed
  // does not know also fails.
  if (words.size() != 2 || a.all == !a.guide.empty() || !kindNamed(words[0])) {
    err << kWhereUsedUsage;
    return false;
  }
  a.kind = words[0];
  a.code = words[1];
  return true;
}

// The printed report: its page dump on `out`, or a PDF file. The report goes
// to the screen, as the preview shows it.
int printReport(const Invocation& invocation, const insumos::SelectedInsumo& insumo, insumos::WhereUsedContext context,
                const std::string& pdfFile, std::ostream& out, std::ostream& err) {
  // Forced on so the pages follow the screen preview whatever the stored options say. The context
  // is a copy, so the caller's value is untouched.
  context.options.toScreen = true;
  // Holds the report images for printWhereUsedReport, and lives until writePageOutput has
  // finished.
  const RunFolder folder;
  const reports::ReportImagesInFolder images(folder.path());
  const std::unique_ptr<reports::TextMeasure> measure = invocation.measure();
  if (!measure) return kFailure;  // the maker said why
  CliUserInterface ui(err);
  reports::PrintJob job(*measure, ui);
  insumos::printWhereUsedReport(job, insumo, context, folder.path());
  // The status of writePageOutput becomes the command's status.
  return writePageOutput(invocation, job.document(), pdfFile, out, err);
}

int whereUsedCommand(const Invocation& invocation, std::ostream& out, std::ostream& err) {
  WhereUsedArguments a;
  if (!readArguments(invocation.arguments, a, err)) return kUsage;
  // Only --dump or --pdf selects the printed report. The page target is checked before the program
  // is loaded, so a bad target fails early.
  const bool printed = a.dump || !a.pdfFile.empty();
  if (printed && !canWritePages(invocation, a.pdfFile, err)) return kFailure;

  CliUserInterface ui(err);
  const auto loaded = loadCommandProgram(invocation, ui, err);
  if (!loaded) return kFailure;
  const LoadedProgram& program = loaded->program;
  // Cannot be empty: readArguments already rejected any kind word that kindNamed does not know.
  const pricing::InsumoKind kind = *kindNamed(a.kind);
  std::optional<insumos::SelectedInsumo> insumo = insumos::findInsumoByCode(program->insumos, kind, store::cp(a.code));
  if (!insumo) {
    err << "El insumo " << a.code << " no está en la tabla de " << a.kind << ".\n";
    return kFailure;
  }

  insumos::WhereUsedContext context;
  // --all lists the installed guides in the Multiple view. A single guide is resolved by
  // searchedGuide, which reports its own failure on err.
  if (a.all) {
    context.view = insumos::WhereUsedView::Multiple;
    context.installed = insumos::installedWhereUsedGuides(program->guides);
    insumos::searchAllGuides(*insumo, program->guides);
  } else {
    const auto guide = searchedGuide(*program, a.guide, err);
    if (!guide) return kFailure;
    context.guide = *guide;
    insumos::searchOneGuide(*insumo, *program->guide(*guide));
  }
  const bool sortByCode = program->switches.sortByCode;
  // No partida uses the insumo: the reason goes to err, and the status is the exit code 3 that the
  // help text announces.
  if (insumo->totalCount == 0) {
    err << store::toUtf8(withNewLines(insumos::whereUsedNothingFoundText(*insumo, context.view, sortByCode))) << "\n";
    return kNothingFound;
  }

  pricing::PricingSession& pricing = *program->pricing;
  // Computed once and captured by reference, along with pricing, in the callback below. Both stay
  // alive until the output is written inside this function.
  const pricing::PricingContext pricingContext = pricing.context(ui);
  context.editionName = program->editionName;
  context.sortByCode = sortByCode;
  // As the window offers it: a 9000 guide searched alone is the browser's list on screen.
  context.partidaCodeOffered = insumos::whereUsedPartidaCodeOffered(sortByCode, context.view, context.guide);
  context.options = insumos::readWhereUsedOptions(program->settings.block1);
  // Recalculates a partida only when the pricing session holds its guide; otherwise the record is
  // left as it is.
  context.refreshRecalculatedPrice = [&](store::Guide guide, store::Record& partida) {
    if (pricing.hasGuide(guide)) pricing::recalculatePartida(pricingContext, pricing.guide(guide), partida);
  };

  // The printed report returns here. The CSV or text listing is built in memory first, so
  // writeOutput sends it whole to outFile or to out.
  if (printed) return printReport(invocation, *insumo, context, a.pdfFile, out, err);
  std::ostringstream bytes;
  if (a.text)
    insumos::writeWhereUsedText(bytes, *insumo, context);
  else
    insumos::writeWhereUsedCsv(bytes, *insumo, context);
  return writeOutput(bytes.str(), a.outFile, out, err);
}

}  // namespace

// Registry entry: name, usage line, help text and handler.
const Command kWhereUsedCommand{
    "where-used", kWhereUsedUsage,
    "  where-used (material|equipment|labour) CODIGO (--guide GUIA | --all) [--text]\n"
    "       [--out ARCHIVO | --dump | --pdf ARCHIVO]\n"
    "                                        partidas que usan el insumo en GUIA (GUIA1 ... GUIA7,\n"
    "                                        9000ED, 9000RM, 9000 para ambas) o en todas las guías:\n"
    "                                        archivo CSV o texto, o el reporte impreso; nada\n"
    "                                        encontrado: estado de salida 3\n",
    whereUsedCommand};

}  // namespace baltu::cli
