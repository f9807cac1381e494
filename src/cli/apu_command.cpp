#include <algorithm>
#include <filesystem>
#include <string>

#include "cli/cli.h"
#include "cli/cli_user_interface.h"
#include "cli/program_loader.h"
#include "cli/run_folder.h"
#include "reports/analysis_page.h"
#include "reports/print_job.h"
#include "reports/report_images.h"
#include "store/money.h"
#include "store/tables.h"
#include "store/text.h"

namespace baltu::cli {

const store::Record* namedPartida(const store::GuideTables& tables, const std::string& code,
                                  const std::string& guideName, bool byPartidaCode, std::ostream& err) {
  const std::string held = store::cp(code);
  const std::string_view wanted = store::trim(held);
  const std::size_t field = byPartidaCode ? store::field::kCode : store::field::kCovenin;
  for (const store::Record& row : tables.partidas)
    if (store::trim(row.field(field)) == wanted) return &row;
  err << "La partida " << code << " no está en " << guideName << ".\n";
  return nullptr;
}

int apuCommand(const Invocation& invocation, std::ostream& out, std::ostream& err) {
  std::vector<std::string> args = invocation.arguments;
  std::erase(args, std::string("--dump"));  // the dump is written unless a PDF file is asked for
  std::filesystem::path pdfFile;
  const auto pdf = std::find(args.begin(), args.end(), std::string("--pdf"));
  if (pdf != args.end()) {
    if (pdf + 1 == args.end()) args.clear();  // no file named: the usage below
    else {
      pdfFile = *(pdf + 1);
      args.erase(pdf, pdf + 2);
    }
  }
  if (args.size() < 3) {
    err << "Uso: baltu-cli [/I] apu GUIA CODIGO... [--dump | --pdf ARCHIVO]\n";
    return kUsage;
  }
  if (!pdfFile.empty() && !invocation.writePdf) {
    err << "Este baltu-cli no puede escribir archivos PDF.\n";
    return kFailure;
  }
  CliUserInterface ui(err);
  const auto program = loadProgram(invocation, ui);
  if (!program) return kFailure;
  const auto guide = loadedGuide(*program, args[1], err);
  if (!guide) return kFailure;
  const pricing::PricingSession& pricing = *program->pricing;
  const pricing::GuideContext& guideContext = pricing.guide(*guide);
  const bool byPartidaCode = program->switches.sortByCode;
  std::vector<const store::Record*> partidas;
  for (std::size_t i = 2; i < args.size(); ++i) {
    const store::Record* partida = namedPartida(guideContext.tables, args[i], args[1], byPartidaCode, err);
    if (partida == nullptr) return kFailure;
    partidas.push_back(partida);
  }
  if (!invocation.measure) {
    err << "Este baltu-cli no puede medir el texto de los reportes.\n";
    return kFailure;
  }

  const RunFolder folder;
  const reports::ReportImagesInFolder images(folder.path());
  const std::unique_ptr<reports::TextMeasure> measure = invocation.measure();
  const store::MoneyOverflowWatch watch;
  const pricing::PricingContext context = pricing.context(ui);
  const reports::AnalysisReport report{context,
                                       guideContext,
                                       program->editionName,
                                       pricing.edition().cestaticket,
                                       pricing.edition().bono,
                                       byPartidaCode,
                                       folder.path()};
  reports::PrintJob job(*measure, ui);
  reports::printAnalyses(job, report, partidas, reports::Destination::Screen);
  if (watch.overflowed())
    ui.showMessage(store::Message{"Baltu", store::moneyOverflowMessage(store::dataFileName(*guide)),
                                  store::MessageIcon::Exclamation});
  if (pdfFile.empty()) {
    out << store::toUtf8(reports::dumpPageDocument(job.document()));
    return kOk;
  }
  if (!invocation.writePdf(job.document(), pdfFile)) {
    err << "No se pudo guardar el archivo " << pdfFile.string() << "\n";
    return kFailure;
  }
  return kOk;
}

}  // namespace baltu::cli
