// Two editions side by side: every insumo's cost and every cost-guide
// partida's unit price in each, and what moved them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "compare/price_chain.h"
#include "pricing/working_values.h"
#include "startup/startup.h"
#include "store/guide_id.h"
#include "store/money.h"

namespace baltu::compare {

// A partida of a cost guide in the older edition, the newer or both. Texts
// (Windows-1252, trimmed) are the newer edition's when it has the partida.
struct PartidaChange {
  store::Guide guide = store::Guide::Guia1;
  std::string code;
  std::string covenin;
  std::string description;
  std::string unit;
  std::optional<store::Cents> olderPrice;  // none: new in the newer edition
  std::optional<store::Cents> newerPrice;  // none: gone from it
  PriceSplit split;                        // zero unless the partida is in both

  bool inBoth() const { return olderPrice && newerPrice; }
  store::Cents difference() const { return inBoth() ? *newerPrice - *olderPrice : 0; }
};

// An insumo of the simple tables (materials, equipment, labour) in either edition.
struct InsumoChange {
  pricing::InsumoKind kind = pricing::InsumoKind::Material;
  std::string code;
  std::string description;
  std::string unit;
  std::optional<store::Cents> olderCost;
  std::optional<store::Cents> newerCost;

  bool inBoth() const { return olderCost && newerCost; }
  store::Cents difference() const { return inBoth() ? *newerCost - *olderCost : 0; }
};

// The change as a percentage of the older amount; none when there is no older
// amount to measure it by.
std::optional<double> changePercent(std::optional<store::Cents> older, std::optional<store::Cents> newer);

// Every partida of the cost guides loaded in either edition (only `guide` when
// given), both priced with the administrative values in force: the largest rise
// first, then the partidas only one edition has (new ones, then gone ones), each
// group by guide and code.
std::vector<PartidaChange> comparePartidas(const startup::Program& older, const startup::Program& newer,
                                           std::optional<store::Guide> guide = std::nullopt);

// Every simple insumo of either edition: the largest rise first, then the new
// ones and the gone ones, each group by kind and code.
std::vector<InsumoChange> compareInsumos(const store::InsumoTables& older, const store::InsumoTables& newer);

// What a list of changes is narrowed to on screen and in the files.
struct ChangeFilter {
  std::optional<store::Guide> guide;
  std::optional<pricing::InsumoKind> kind;
  double thresholdPercent = 0;  // rows whose change is smaller in size are left out (0: none)
};
bool passes(const PartidaChange& change, const ChangeFilter& filter);
bool passes(const InsumoChange& change, const ChangeFilter& filter);
// The changes that pass, in their order.
std::vector<PartidaChange> filtered(std::vector<PartidaChange> changes, const ChangeFilter& filter);
std::vector<InsumoChange> filtered(std::vector<InsumoChange> changes, const ChangeFilter& filter);

}  // namespace baltu::compare
