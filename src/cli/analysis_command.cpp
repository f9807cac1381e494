/*
 * Implements baltu-cli analysis, which prints one partida's unit price analysis as text.
 * analysisCommand loads the program and the named guide, then finds the partida with namedPartida.
 * It analyses the partida and builds its price from the analysis totals, the working values and
 * the partida's own FCAS percent. It prints the header fields, the materials, equipment and labour
 * sections through printSection, and the price build-up. For a guide that store::is9000Guide
 * marks, the output stops at the direct cost.
 */
#include <iomanip>

#include "cli/cli.h"
#include "cli/cli_user_interface.h"
#include "cli/command.h"
#include "cli/program_loader.h"
#include "pricing/analysis.h"
#include "pricing/price_passes.h"
#include "store/guide_id.h"
#include "store/money.h"
#include "store/number_text.h"
#include "store/text.h"

namespace baltu::cli {
namespace {

// Fields are trimmed before conversion, so padded fixed-width values print without their blanks.
std::string utf8(std::string_view text) { return store::toUtf8(store::trim(text)); }

// Prints the section title with its line count, then one line per analysis line. The code is
// right-aligned in 8 characters, followed by description, unit, quantity, cost and total.
void printSection(std::ostream& out, const char* title, const std::vector<store::Record>& lines) {
  out << "\n" << title << " (" << lines.size() << ")\n";
  for (const store::Record& line : lines) {
    out << "  " << std::setw(8) << utf8(line.field(pricing::line::kCode)) << "  "
        << utf8(line.field(pricing::line::kDescription)) << " | " << utf8(line.field(pricing::line::kUnit))
        << " | cantidad " << utf8(line.field(pricing::line::kQuantity)) << " | costo "
        << utf8(line.field(pricing::line::kCost)) << " | total " << utf8(line.field(pricing::line::kTotal)) << "\n";
  }
}

std::string money(store::Cents amount) { return store::toUtf8(store::moneyDisplay(amount)); }

constexpr std::string_view kAnalysisUsage = "Uso: baltu-cli analysis GUIA CODIGO\n";

int analysisCommand(const Invocation& invocation, std::ostream& out, std::ostream& err) {
  const auto& args = invocation.arguments;
  // args[1] is the guide and args[2] the partida code. Any other count prints the usage and
  // returns kUsage.
  if (args.size() != 3) {
    err << kAnalysisUsage;
    return kUsage;
  }
  CliUserInterface ui(err);
  const auto loaded = loadCommandProgram(invocation, ui, err, GuideNames::Loaded, args[1]);
  if (!loaded) return kFailure;
  const auto& [program, guide] = *loaded;

  const pricing::PricingSession& pricing = *program->pricing;
  const pricing::GuideContext& guideContext = pricing.guide(*guide);
  // With /I (sortByCode) the code is matched against the partida code field, otherwise against the
  // COVENIN code.
  const store::Record* partida = namedPartida(guideContext.tables, args[2], args[1], program->switches.sortByCode, err);
  if (partida == nullptr) return kFailure;

  // The watch exists before any pricing step, and reportMoneyOverflow checks it once the analysis
  // and price are built.
  const store::MoneyOverflowWatch watch;
  const pricing::PricingContext context = pricing.context(ui);
  const pricing::PartidaAnalysis analysis = pricing::analysePartida(context, guideContext, *partida);
  const pricing::WorkingValues values = pricing.admin().working();
  const double fcas = pricing::fcasPercentFor(*partida, values);
  const pricing::PriceBuildUp price = pricing::buildUpPrice(analysis.counts(), analysis.totals, values, fcas);
  // For this guide no unit price is computed, and the printout ends after the direct cost.
  const bool partidasAsInsumos = store::is9000Guide(*guide);
  const std::string unitPrice = partidasAsInsumos
                                    ? std::string()
                                    : pricing::unitPriceFromTotals(analysis.counts(), analysis.totals, values, fcas);
  reportMoneyOverflow(watch, *guide, ui);

  out << "Partida: " << utf8(partida->field(store::field::kCode))
      << "  COVENIN: " << utf8(partida->field(store::field::kCovenin)) << "\n";
  out << "Descripción: " << utf8(partida->field(store::field::kDescription)) << "\n";
  out << "Unidad: " << utf8(partida->field(store::field::kPartidaUnit))
      << "  Rendimiento: " << utf8(partida->field(store::field::kRendimiento))
      << "  F.C.A.S.1: " << utf8(partida->field(store::field::kFcas1))
      << "  F.C.A.S.2: " << utf8(partida->field(store::field::kFcas2)) << "\n";
  printSection(out, "MATERIALES", analysis.materials);
  out << "  Total materiales por unidad: " << money(price.totals.materialsUnit) << "\n";
  printSection(out, "EQUIPOS", analysis.equipment);
  out << "  Total equipos por día: " << money(price.totals.equipmentTotal)
      << "  por unidad: " << money(price.totals.equipmentUnit) << "\n";
  printSection(out, "MANO DE OBRA", analysis.labour);
  out << "  Total mano de obra por día: " << money(price.totals.labourTotal)
      << "  trabajadores: " << analysis.totals.workers << "\n";
  // The F.C.A.S. percent is shown with no decimals. fcasAmount is divided by 100 before display,
  // while the other amounts go to money() unchanged.
  out << "  F.C.A.S. " << store::toUtf8(store::displayNumber(fcas, store::Mask::Percent, 0))
      << " %: " << store::toUtf8(store::moneyDisplay(price.fcasAmount / 100))
      << "  Cestaticket: " << money(price.cestaticketAmount) << "  Bono: " << money(price.bonoAmount) << "\n";
  out << "  Total mano de obra por unidad: " << money(price.totals.labourUnit) << "\n";
  out << "\nCosto directo por unidad: " << money(price.directCost) << "\n";
  // Administration, profit, IVA and unit price are only printed for guides not marked by
  // is9000Guide.
  if (partidasAsInsumos) return kOk;
  out << "Administración " << store::toUtf8(store::displayNumber(values.administracion, store::Mask::Money, 0))
      << " %: " << money(price.administracion) << "\n";
  out << "Subtotal: " << money(price.subtotal1) << "\n";
  out << "Utilidad " << store::toUtf8(store::displayNumber(values.utilidad, store::Mask::Money, 0))
      << " %: " << money(price.utilidad) << "\n";
  out << "Subtotal: " << money(price.subtotal2) << "\n";
  out << "I.V.A. " << store::toUtf8(store::displayNumber(values.iva, store::Mask::Money, 0))
      << " %: " << money(price.iva) << "\n";
  out << "Precio unitario: " << utf8(unitPrice) << "\n";
  return kOk;
}

}  // namespace

const Command kAnalysisCommand{
    "analysis", kAnalysisUsage,
    "  analysis GUIA CODIGO                  análisis de precio unitario de una partida (código\n"
    "                                        COVENIN; código de partida con /I)\n",
    analysisCommand};

}  // namespace baltu::cli
