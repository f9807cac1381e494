#include "compare/price_chain.h"

#include <array>

#include "pricing/price_index.h"

namespace baltu::compare {
namespace {

using store::Cents;

// `into` with each row replaced by the row of `from` that has its code; rows
// whose code `from` lacks stay as they are, and rows only `from` has are not
// added (no older analysis names them).
void takeRowsOf(const store::Table& from, store::Table& into) {
  const pricing::CodeIndex byCode = pricing::CodeIndex::byLeftEight(from);
  for (store::Record& row : into)
    if (const auto found = byCode.find(pricing::leftEight(row))) row = from[*found];
}

Cents priceWith(const pricing::PricingContext& context, const pricing::GuideContext& guide,
                const store::Record& partida) {
  const pricing::AnalysisSummary summary = pricing::analysePartidaTotals(context, guide, partida);
  return pricing::unitPriceCents(summary.counts, summary.totals, context.user,
                                 pricing::fcasPercentFor(partida, context.user));
}

}  // namespace

// Steps 2 to 4 of the chain: the older insumo tables with the newer edition's
// rows taken in one kind after another.
struct PriceChain::Steps {
  struct Step {
    store::InsumoTables insumos;
    pricing::InsumoIndex index;
  };
  std::array<Step, 3> steps;
  store::SilentUserInterface quiet;  // steps 2..4 repeat the messages of step 1
};

PriceChain::PriceChain(const startup::Program& older, const startup::Program& newer)
    : older_(older), newer_(newer), steps_(std::make_unique<Steps>()) {
  store::InsumoTables tables;
  tables.editionName = older.insumos.editionName;
  tables.materials = older.insumos.materials;
  tables.equipment = older.insumos.equipment;
  tables.labour = older.insumos.labour;
  takeRowsOf(newer.insumos.materials, tables.materials);
  steps_->steps[0].insumos = tables;
  takeRowsOf(newer.insumos.equipment, tables.equipment);
  steps_->steps[1].insumos = tables;
  takeRowsOf(newer.insumos.labour, tables.labour);
  steps_->steps[2].insumos = std::move(tables);
  for (Steps::Step& step : steps_->steps) step.index = pricing::InsumoIndex(step.insumos);
}

PriceChain::~PriceChain() = default;

std::vector<ChainedPrice> PriceChain::price(store::Guide guide, const std::vector<RowPair>& rows) const {
  store::UserInterface& quiet = steps_->quiet;
  const pricing::PricingContext olderContext = older_.pricing->context(quiet);
  const pricing::PricingContext newerContext = newer_.pricing->context(quiet);
  const pricing::GuideContext& olderGuide = older_.pricing->guide(guide);
  const pricing::GuideContext& newerGuide = newer_.pricing->guide(guide);
  // The labour step brings the newer edition's allowances, which its working values carry.
  auto stepContext = [&](std::size_t k, const pricing::PricingContext& values) {
    Steps::Step& step = steps_->steps[k];
    return pricing::PricingContext{step.insumos, step.index, values.user, values.predetermined,
                                   values.rules, quiet,      nullptr,     nullptr};
  };
  const std::array<pricing::PricingContext, 3> middle = {stepContext(0, olderContext), stepContext(1, olderContext),
                                                         stepContext(2, newerContext)};

  std::vector<ChainedPrice> prices;
  prices.reserve(rows.size());
  for (const RowPair& pair : rows) {
    const store::Record& olderPartida = olderGuide.tables.partidas[pair.olderRow];
    const store::Record& newerPartida = newerGuide.tables.partidas[pair.newerRow];
    std::array<Cents, 5> step{};
    step[0] = priceWith(olderContext, olderGuide, olderPartida);
    for (std::size_t k = 0; k < middle.size(); ++k) step[k + 1] = priceWith(middle[k], olderGuide, olderPartida);
    step[4] = priceWith(newerContext, newerGuide, newerPartida);
    ChainedPrice price;
    price.older = step[0];
    price.newer = step[4];
    price.split = {step[1] - step[0], step[2] - step[1], step[3] - step[2], step[4] - step[3]};
    prices.push_back(price);
  }
  return prices;
}

Cents unitPriceIn(const startup::Program& program, store::Guide guide, const store::Record& partida,
                  store::UserInterface& ui) {
  return priceWith(program.pricing->context(ui), program.pricing->guide(guide), partida);
}

}  // namespace baltu::compare
