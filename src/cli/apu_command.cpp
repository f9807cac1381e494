/*
 * Provides namedPartida, the partida lookup the analysis and apu commands share, and baltu-cli
 * apu, which renders the unit price analysis pages of one or more partidas. apuCommand takes the
 * page output options and checks the output can be written. It loads the guide and resolves every
 * code first, stopping at the first unknown one. It then builds the pages in a PrintJob for the
 * screen destination and hands the document to writePageOutput.
 */
#include <filesystem>
#include <string>

#include "cli/cli.h"
#include "cli/cli_user_interface.h"
#include "cli/command.h"
#include "cli/program_loader.h"
#include "cli/report_output.h"
#include "reports/analysis_page.h"
#include "reports/print_job.h"
#include "reports/report_images.h"
#include "store/money.h"
#include "store/tables.h"
#include "store/text.h"

namespace baltu::cli {

const store::Record* namedPartida(const store::GuideTables& tables, const std::string& code,
                                  const std::string& guideName, bool byPartidaCode, std::ostream& err) {
  // The typed code goes through store::cp and is trimmed, and each row's field is trimmed too, so
  // padding on either side does not prevent a match. The first matching row wins.
  const std::string held = store::cp(code);
  const std::string_view wanted = store::trim(held);
  const std::size_t field = byPartidaCode ? store::field::kCode : store::field::kCovenin;
  for (const store::Record& row : tables.partidas)
    if (store::trim(row.field(field)) == wanted) return &row;
  // The message repeats the code and guide name as typed. The caller turns the null result into
  // kFailure.
  err << "La partida " << code << " no está en " << guideName << ".\n";
  return nullptr;
}

namespace {

constexpr std::string_view kApuUsage = "Uso: baltu-cli [/I] apu GUIA CODIGO... [--dump | --pdf ARCHIVO]\n";

int apuCommand(const Invocation& invocation, std::ostream& out, std::ostream& err) {
  std::vector<std::string> args = invocation.arguments;
  bool dump = false;  // the dump is written unless a PDF file is asked for
  std::filesystem::path pdfFile;
  // After the page options are taken out of args, at least one code must remain after the guide.
  if (!takePageOutputOptions(args, dump, pdfFile) || args.size() < 3) {
    err << kApuUsage;
    return kUsage;
  }
  if (!canWritePages(invocation, pdfFile, err)) return kFailure;
  CliUserInterface ui(err);
  const auto loaded = loadCommandProgram(invocation, ui, err, GuideNames::Loaded, args[1]);
  if (!loaded) return kFailure;
  const auto& [program, guide] = *loaded;
  const pricing::PricingSession& pricing = *program->pricing;
  const pricing::GuideContext& guideContext = pricing.guide(*guide);
  const bool byPartidaCode = program->switches.sortByCode;
  std::vector<const store::Record*> partidas;
  // Every code is resolved before any page is built, so one unknown code ends the command with no
  // output.
  for (std::size_t i = 2; i < args.size(); ++i) {
    const store::Record* partida = namedPartida(guideContext.tables, args[i], args[1], byPartidaCode, err);
    if (partida == nullptr) return kFailure;
    partidas.push_back(partida);
  }

  // The run folder and its report images stay in scope until the command returns, while the report
  // refers to folder.path().
  const RunFolder folder;
  const reports::ReportImagesInFolder images(folder.path());
  const std::unique_ptr<reports::TextMeasure> measure = invocation.measure();
  // A missing measurer ends with kFailure without another message here.
  if (!measure) return kFailure;  // the maker said why
  const store::MoneyOverflowWatch watch;
  const pricing::PricingContext context = pricing.context(ui);
  const reports::AnalysisReport report{
      context,       guideContext, program->editionName, pricing.edition().cestaticket, pricing.edition().bono,
      byPartidaCode, folder.path()};
  reports::PrintJob job(*measure, ui);
  reports::printAnalyses(job, report, partidas, reports::Destination::Screen);
  // Overflow is reported after all pages are built, so one report covers every partida.
  reportMoneyOverflow(watch, *guide, ui);
  return writePageOutput(invocation, job.document(), pdfFile, out, err);
}

}  // namespace

const Command kApuCommand{"apu", kApuUsage,
                          "  apu GUIA CODIGO... [--dump | --pdf ARCHIVO]\n"
                          "                                        páginas del análisis de precios unitarios de esas\n"
                          "                                        partidas, como texto de la página (una línea por\n"
                          "                                        operación de dibujo) o como archivo PDF\n",
                          apuCommand};

}  // namespace baltu::cli
