/*
 * Implements the insumos command, which lays out the printed listing of the chosen insumo kinds
 * and writes the pages as a dump or a PDF file. Arguments are consumed in stages: first the page
 * options, then --view and --paper, which leaves only kind words. Every problem clears
 * `understood`, so one usage message covers them all. After the writer check and loading, the
 * listing is laid out in a PrintJob and written through writePageOutput.
 */
#include <algorithm>
#include <filesystem>
#include <string>

#include "cli/cli.h"
#include "cli/cli_user_interface.h"
#include "cli/command.h"
#include "cli/program_loader.h"
#include "cli/report_output.h"
#include "insumos/insumo_listing.h"
#include "reports/report_images.h"

namespace baltu::cli {
namespace {

constexpr std::string_view kInsumosUsage =
    "Uso: baltu-cli [/I] insumos (materials|equipment|labour)... [--view all|simple|compound]\n"
    "                    [--paper carta|extra-oficio] [--dump | --pdf ARCHIVO]\n";

// Takes "NAME VALUE" out of the arguments; false when NAME has no value.
bool takeOption(std::vector<std::string>& args, const std::string& name, std::string& value) {
  const auto found = std::find(args.begin(), args.end(), name);
  // An absent option keeps the caller's default and counts as read.
  if (found == args.end()) return true;
  if (found + 1 == args.end()) return false;
  value = *(found + 1);
  // Name and value are removed, so the words left over are the kinds. Only the first occurrence is
  // taken; a repeated option stays behind and then fails as an unknown kind.
  args.erase(found, found + 2);
  return true;
}

int insumosCommand(const Invocation& invocation, std::ostream& out, std::ostream& err) {
  // Skips the word "insumos".
  std::vector<std::string> args(invocation.arguments.begin() + 1, invocation.arguments.end());
  bool dump = false;  // the dump is written unless a PDF file is asked for
  std::filesystem::path pdfFile;
  std::string view = "all";
  std::string paper = "carta";
  insumos::InsumoListingRequest request;
  // The && stops at the first failure, so later options stay in `args` and fail as kinds.
  // !args.empty() requires at least one kind word.
  bool understood = takePageOutputOptions(args, dump, pdfFile) && takeOption(args, "--view", view) &&
                    takeOption(args, "--paper", paper) && !args.empty();
  // A repeated kind word just sets the same flag again.
  for (const std::string& kind : args) {
    if (kind == "materials")
      request.kinds[0] = true;
    else if (kind == "equipment")
      request.kinds[1] = true;
    else if (kind == "labour")
      request.kinds[2] = true;
    else
      understood = false;
  }
  if (view == "all")
    request.variant = insumos::ListingVariant::All;
  else if (view == "simple")
    request.variant = insumos::ListingVariant::Simple;
  else if (view == "compound")
    request.variant = insumos::ListingVariant::Compound;
  else
    understood = false;
  if (paper == "carta")
    request.paper = reports::Paper::Carta;
  else if (paper == "extra-oficio")
    request.paper = reports::Paper::ExtraOficio;
  else
    understood = false;
  if (!understood) {
    err << kInsumosUsage;
    return kUsage;
  }
  // An empty pdfFile means the dump is wanted.
  if (!canWritePages(invocation, pdfFile, err)) return kFailure;
  CliUserInterface ui(err);
  const auto loaded = loadCommandProgram(invocation, ui, err);
  if (!loaded) return kFailure;
  const LoadedProgram& program = loaded->program;

  const RunFolder folder;
  const reports::ReportImagesInFolder images(folder.path());
  const std::unique_ptr<reports::TextMeasure> measure = invocation.measure();
  if (!measure) return kFailure;  // the maker said why
  const insumos::InsumoListingSource source{
      program->insumos, program->editionName,          program->switches.sortByCode,
      folder.path(),    pricing::InsumoKind::Material, {}};
  reports::PrintJob job(*measure, ui);
  // Any result other than kEndScreen counts as a failure to prepare the listing.
  if (insumos::printInsumoListing(job, source, request) != reports::kEndScreen) {
    err << "No se pudo preparar el listado de insumos.\n";
    return kFailure;
  }
  return writePageOutput(invocation, job.document(), pdfFile, out, err);
}

}  // namespace

const Command kInsumosCommand{
    "insumos", kInsumosUsage,
    "  insumos (materials|equipment|labour)... [--view all|simple|compound]\n"
    "          [--paper carta|extra-oficio] [--dump | --pdf ARCHIVO]\n"
    "                                        listado impreso de los insumos de esas clases (todos,\n"
    "                                        simples o compuestos), como texto de la página o PDF\n",
    insumosCommand};

}  // namespace baltu::cli
