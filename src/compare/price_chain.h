// Why a partida's unit price moved from one edition to the next: its price
// worked out along a chain of editions that differ one cause at a time, so
// that the parts of the change add up to the change to the cent.
#pragma once

#include <optional>
#include <vector>

#include "pricing/analysis.h"
#include "startup/startup.h"
#include "store/guide_id.h"
#include "store/money.h"

namespace baltu::compare {

// The change of a unit price by cause; the parts add up to the change.
struct PriceSplit {
  store::Cents materials = 0;  // the materials' costs (9000 partidas used as materials included)
  store::Cents equipment = 0;  // the equipment costs (and depreciation)
  store::Cents labour = 0;     // the labour wages and the edition's allowances
  store::Cents analysis = 0;   // the analysis itself: quantities, rendimiento, the guide's F.C.A.S., lines added or
                               // removed, insumos new or gone
  store::Cents total() const { return materials + equipment + labour + analysis; }
};

// A partida's unit price in both editions, with the split of its change.
struct ChainedPrice {
  store::Cents older = 0;
  store::Cents newer = 0;
  PriceSplit split;
};

// Prices partidas along the chain
//   1. the older analysis with the older edition's insumos and allowances (the older price);
//   2. the same with the newer edition's material costs;
//   3. then also the newer equipment costs;
//   4. then also the newer labour wages and the newer edition's allowances;
//   5. the newer analysis with everything of the newer edition (the newer price).
// Each part of the split is the difference between two neighbouring steps, so
// the parts telescope to the newer price less the older one. An insumo the newer
// edition no longer has keeps its older cost until step 5, where it goes with
// the analysis. Both editions are priced with the administrative values each
// program was loaded with (the same settings files), so only the edition differs.
class PriceChain {
 public:
  PriceChain(const startup::Program& older, const startup::Program& newer);
  PriceChain(const PriceChain&) = delete;
  PriceChain& operator=(const PriceChain&) = delete;
  ~PriceChain();

  // Every partida of `guide` present in both editions, by its row in each
  // partida table; the guide must be loaded in both programs.
  struct RowPair {
    std::size_t olderRow = 0;
    std::size_t newerRow = 0;
  };
  std::vector<ChainedPrice> price(store::Guide guide, const std::vector<RowPair>& rows) const;

 private:
  struct Steps;
  const startup::Program& older_;
  const startup::Program& newer_;
  std::unique_ptr<Steps> steps_;
};

// The unit price a partida of `guide` has in `program`, as the recalculated price shows it.
store::Cents unitPriceIn(const startup::Program& program, store::Guide guide, const store::Record& partida,
                         store::UserInterface& ui);

}  // namespace baltu::compare
