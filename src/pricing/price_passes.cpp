/*
 * Runs the pricing passes over whole guides. Each partida is analysed into totals, the totals
 * become a price text, and the text is written into the partida's F6 or F7. The 9000 passes also
 * copy each direct cost into the cost field of the matching simple material. They then make the
 * insumo index's cost cache forget that row, so later partidas in the same pass read the new cost.
 * Progress and event servicing go through the context's user interface, and of these passes only
 * recalculateAll checks for a stop request.
 */
#include "pricing/price_passes.h"

#include <cmath>
#include <optional>

#include "store/text.h"

namespace baltu::pricing {
namespace {

namespace f = store::field;

bool pricesAsDirectCost(store::Guide guide) { return store::isPartidasAsInsumosGuide(guide); }

// Both forms come from the same counts and totals, so partidaPriceText and the passes give the
// same text for the same analysis and values.
std::string priceText(store::Guide guide, const AnalysisSummary& analysis, const WorkingValues& values,
                      double fcasPercent) {
  if (pricesAsDirectCost(guide)) return directCostFromTotals(analysis.counts, analysis.totals, values, fcasPercent);
  return unitPriceFromTotals(analysis.counts, analysis.totals, values, fcasPercent);
}

// The order of a 9000 pass: the first "EDF-9044"/"REM-9044" in table order, then every partida.
std::vector<std::size_t> order9000(const store::Table& partidas) {
  // One more than the table: the first 9044 partida appears at the front and again at its own
  // place in the full walk, so it is priced twice.
  std::vector<std::size_t> order;
  order.reserve(partidas.size() + 1);
  for (std::size_t i = 0; i < partidas.size(); ++i) {
    const std::string_view code = store::trim(partidas[i].field(f::kCode));
    // Only the first match is taken, and trimming lets padded codes match; with neither code
    // present the order is plain table order.
    if (code == "EDF-9044" || code == "REM-9044") {
      order.push_back(i);
      break;
    }
  }
  for (std::size_t i = 0; i < partidas.size(); ++i) order.push_back(i);
  return order;
}

void run9000Pass(const PricingContext& context, const GuideContext& guide, const WorkingValues& values,
                 std::size_t priceField, bool serviceEvents) {
  store::Table& partidas = guide.tables.partidas;
  store::Table& materials = context.insumos.materials;
  // Each cost reaches its material before the next partida is analysed, so a partida using an
  // earlier 9000 partida as a material sees the new cost.
  for (std::size_t i : order9000(partidas)) {
    store::Record& partida = partidas[i];
    const AnalysisSummary analysis = analysePartidaTotals(context, guide, partida);
    // The direct cost is used whatever the guide id, since this same text also becomes a
    // material's cost.
    const std::string text =
        directCostFromTotals(analysis.counts, analysis.totals, values, fcasPercentFor(partida, values));
    partida.setField(priceField, text);
    const std::optional<std::size_t> material =
        context.insumoIndex.materialsByTrimmedCode.find(store::trim(partida.field(f::kCode)));
    // A row number past the end of the materials table is skipped. The forget must follow the
    // write, because the cache keeps the number it read from the old text.
    if (material && *material < materials.size()) {
      materials[*material].setField(f::kMaterialCost, text);
      context.insumoIndex.materialCosts.forget(*material);
    }
    // Start-up passes false here; only recalculateAll passes true.
    if (serviceEvents) context.ui.processEvents();
  }
}

}  // namespace

// Copies every value and overrides only the three modes, so a user who chose the table FCAS or
// separate allowances still gets base prices in the base form.
WorkingValues basePassValues(const WorkingValues& predetermined) {
  WorkingValues values = predetermined;
  values.fcasSource = FcasSource::EachPartida;
  values.cestaticketMode = ValueMode::Predetermined;
  values.bonoMode = ValueMode::Predetermined;
  return values;
}

std::string partidaPriceText(store::Guide guide, const PartidaAnalysis& analysis, const WorkingValues& values,
                             double fcasPercent) {
  return priceText(guide, AnalysisSummary{analysis.counts(), analysis.totals}, values, fcasPercent);
}

std::vector<std::string> computeBasePrices(const PricingContext& context, const GuideContext& guide) {
  const WorkingValues values = basePassValues(context.predetermined);
  store::Table& partidas = guide.tables.partidas;
  const std::string count = std::to_string(partidas.size());
  const std::string progress =
      store::cp(" Calculando Precio Unitario Base Partidas Guía ") + std::to_string(store::guideId(guide.id).number);
  std::vector<std::string> prices;
  prices.reserve(partidas.size());
  for (std::size_t i = 0; i < partidas.size(); ++i) {
    // Progress is shown and events serviced at i = 0, 100, 200, and so on, with a 1-based
    // position: i = 100 shows "101 de N".
    if (i % 100 == 0) {
      context.ui.showProgress(progress + " ... (" + std::to_string(i + 1) + " de " + count + ")");
      context.ui.processEvents();
    }
    store::Record& partida = partidas[i];
    const AnalysisSummary analysis = analysePartidaTotals(context, guide, partida);
    std::string text = priceText(guide.id, analysis, values, fcasPercentFor(partida, values));
    // Written into the row and also returned, so the caller gets the same texts in table order.
    partida.setField(f::kBasePrice, text);
    prices.push_back(std::move(text));
  }
  return prices;
}

void price9000Guide(const PricingContext& context, const GuideContext& guide, PricePass pass) {
  const std::string name(store::guideId(guide.id).baseName);
  // Either pass shows its message and services events once before it starts, then runs without
  // servicing events.
  if (pass == PricePass::Base) {
    context.ui.showProgress(" Calculando el Precio Unitario Base para las Partidas " + name + " ...");
    context.ui.processEvents();
    run9000Pass(context, guide, basePassValues(context.predetermined), f::kBasePrice, false);
  } else {
    context.ui.showProgress(" Calculando el Precio Unitario Recalculado para las Partidas " + name + " ...");
    context.ui.processEvents();
    run9000Pass(context, guide, context.user, f::kRecalculatedPrice, false);
  }
}

std::string recalculatePartida(const PricingContext& context, const GuideContext& guide, store::Record& partida) {
  const AnalysisSummary analysis = analysePartidaTotals(context, guide, partida);
  std::string text = priceText(guide.id, analysis, context.user, fcasPercentFor(partida, context.user));
  partida.setField(f::kRecalculatedPrice, text);
  return text;
}

RecalculationResult recalculateAll(const PricingContext& context, const GuideContext* openGuide) {
  store::UserInterface& ui = context.ui;
  // The 9000 guides go first so the materials they feed carry the user's costs before the open
  // guide is priced; a guide that is not loaded has a null context and is skipped.
  if (context.ed9000 != nullptr) {
    ui.showProgress("Recalculando Partidas 9000 Edificaciones");
    run9000Pass(context, *context.ed9000, context.user, f::kRecalculatedPrice, true);
  }
  if (context.rm9000 != nullptr) {
    ui.showProgress("Recalculando Partidas 9000 Remodelaciones");
    run9000Pass(context, *context.rm9000, context.user, f::kRecalculatedPrice, true);
  }
  RecalculationResult result;
  // With no open guide nothing else is priced and `priced` stays 0.
  if (openGuide == nullptr) return result;
  store::Table& partidas = openGuide->tables.partidas;
  const std::size_t count = partidas.size();
  const std::string countText = std::to_string(count);
  std::string label;
  for (std::size_t i = 0; i < count; ++i) {
    label.assign(kRecalculationLabel).append(std::to_string(i + 1)).append(" de").append(countText);
    ui.showProgress(label);
    recalculatePartida(context, *openGuide, partidas[i]);
    ++result.priced;
    // The percentage after each partida: with 3 partidas it shows 33, 67, 100.
    ui.showPercent(percentOf(static_cast<double>(i + 1) / static_cast<double>(count)));
    ui.processEvents();
    // There is no stop check after the last partida, so `stopped` is set only when partidas remain
    // unpriced; `priced` then counts those done, including the current one.
    if (i + 1 < count && ui.stopRequested()) {
      result.stopped = true;
      break;
    }
  }
  return result;
}

int percentOf(double ratio) {
  // nearbyint rounds to the nearest integer under the default rounding mode, with ties to even:
  // 0.125 gives 12.5, which becomes 12.
  const double percent = std::nearbyint(ratio * 100.0);
  // NaN, infinities and magnitudes over 1e9 give 0, which keeps the cast to int in range.
  if (!std::isfinite(percent) || std::fabs(percent) > 1e9) return 0;
  return static_cast<int>(percent);
}

}  // namespace baltu::pricing
