#include <numeric>
#include <sstream>

#include "browser/listing_options.h"
#include "browser/partida_listing.h"
#include "browser/partida_listing_page.h"
#include "cli/cli.h"
#include "cli/cli_user_interface.h"
#include "cli/command.h"
#include "cli/program_loader.h"
#include "cli/report_output.h"
#include "reports/report_images.h"
#include "store/atomic_file.h"
#include "store/guide_id.h"
#include "store/money.h"
#include "store/system_error.h"
#include "store/text.h"

namespace baltu::cli {

int writeOutput(const std::string& bytes, const std::string& outFile, std::ostream& out, std::ostream& err) {
  if (outFile.empty()) {
    out << bytes;
    return kOk;
  }
  const store::WriteResult written = store::writeFileAtomically(outFile, bytes);
  if (!written.ok) {
    reportSaveFailure(err, outFile, store::writeFailureText(written));
    return kFailure;
  }
  return kOk;
}

void reportSaveFailure(std::ostream& err, const std::string& outFile, std::string_view failureText) {
  err << "Baltu: Ha ocurrido un error al intentar guardar el archivo. (" << outFile << ", error "
      << store::toUtf8(failureText) << ")\n";
}

namespace {

constexpr std::string_view kListingUsage =
    "Uso: baltu-cli listing GUIA [--text] [--out ARCHIVO]\n"
    "     baltu-cli listing GUIA --dump | --pdf ARCHIVO\n";

int listingCommand(const Invocation& invocation, std::ostream& out, std::ostream& err) {
  std::vector<std::string> args = invocation.arguments;
  bool dump = false;
  std::filesystem::path pdfFile;
  const bool pageOptionsRead = takePageOutputOptions(args, dump, pdfFile);
  const bool printed = dump || !pdfFile.empty();
  std::string guideName;
  std::string outFile;
  bool text = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--text") {
      text = true;
    } else if (args[i] == "--out" && i + 1 < args.size()) {
      outFile = args[++i];
    } else if (guideName.empty()) {
      guideName = args[i];
    } else {
      err << "Argumento de más: " << args[i] << "\n";
      return kUsage;
    }
  }
  if (guideName.empty() || !pageOptionsRead || (printed && (text || !outFile.empty()))) {
    err << kListingUsage;
    return kUsage;
  }
  if (printed && !canWritePages(invocation, pdfFile, err)) return kFailure;

  CliUserInterface ui(err);
  const auto loaded = loadCommandProgram(invocation, ui, err, GuideNames::Loaded, guideName);
  if (!loaded) return kFailure;
  const auto& [program, guide] = *loaded;

  pricing::PricingSession& pricing = *program->pricing;
  const pricing::PricingContext context = pricing.context(ui);
  const pricing::GuideContext& guideContext = pricing.guide(*guide);
  browser::ListingContext listing;
  listing.guide = *guide;
  listing.editionName = program->editionName;
  listing.sortByCode = program->switches.sortByCode;
  listing.options = browser::readListingOptions(program->settings.block1);
  listing.refreshRecalculatedPrice = [&](store::Record& partida) {
    pricing::recalculatePartida(context, guideContext, partida);
  };

  const store::Table& partidas = guideContext.tables.partidas;
  std::vector<std::size_t> rows(partidas.size());
  std::iota(rows.begin(), rows.end(), std::size_t{0});
  const store::MoneyOverflowWatch watch;
  if (printed) {
    const RunFolder folder;
    const reports::ReportImagesInFolder images(folder.path());
    const std::unique_ptr<reports::TextMeasure> measure = invocation.measure();
    if (!measure) return kFailure;  // the maker said why
    reports::PrintJob job(*measure, ui);
    browser::printPartidaListing(job, partidas, rows, listing, reports::Destination::Screen, folder.path());
    reportMoneyOverflow(watch, *guide, ui);
    return writePageOutput(invocation, job.document(), pdfFile, out, err);
  }
  std::ostringstream bytes;
  if (text)
    browser::writePartidaListingText(bytes, partidas, rows, listing);
  else
    browser::writePartidaListingCsv(bytes, partidas, rows, listing);
  reportMoneyOverflow(watch, *guide, ui);

  return writeOutput(bytes.str(), outFile, out, err);
}

}  // namespace

const Command kListingCommand{
    "listing", kListingUsage,
    "  listing GUIA [--text] [--out ARCHIVO]  listado de todas las partidas de GUIA (GUIA1 ... GUIA7,\n"
    "                                        9000ED, 9000RM), CSV o texto, con los campos guardados\n"
    "  listing GUIA --dump | --pdf ARCHIVO   el listado impreso de todas las partidas de GUIA con los\n"
    "                                        campos guardados, como texto de la página o como PDF\n",
    listingCommand};

}  // namespace baltu::cli
