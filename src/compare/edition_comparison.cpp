/*
 * Builds the lists of partida and insumo changes between two editions and narrows them for
 * display. comparePartidas goes through the cost guides and matches each guide's partidas by
 * trimmed code. Partidas in both editions are priced together through a single PriceChain, which
 * yields both prices and the split. A partida in only one edition is priced alone with
 * unitPriceIn. compareInsumos matches the material, equipment and labour tables by an index on the
 * left eight characters of the code. Both lists are then stable-sorted into rises, new and gone.
 * The filtered functions keep the entries that pass a ChangeFilter, in their existing order.
 */
#include "compare/edition_comparison.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "pricing/price_index.h"
#include "store/number_text.h"
#include "store/text.h"

namespace baltu::compare {
namespace {

using store::Cents;
namespace f = store::field;

// Rises first (the largest first), then the rows of one edition only.
int groupOf(bool inBoth, bool hasOlder) { return inBoth ? 0 : hasOlder ? 2 : 1; }

// Copies the trimmed view into its own string, so the result outlives the record field.
std::string trimmed(std::string_view text) { return std::string(store::trim(text)); }

// Fills only the texts; the caller sets the prices, and the split stays zero.
PartidaChange partidaTexts(store::Guide guide, const store::Record& row) {
  PartidaChange change;
  change.guide = guide;
  change.code = trimmed(row.field(f::kCode));
  change.covenin = trimmed(row.field(f::kCovenin));
  change.description = trimmed(row.field(f::kDescription));
  change.unit = trimmed(row.field(f::kPartidaUnit));
  return change;
}

// Partida rows by trimmed code, first row of each code.
std::map<std::string, std::size_t> rowsByCode(const store::Table& partidas) {
  std::map<std::string, std::size_t> rows;
  // emplace does not overwrite an existing key, so a repeated code keeps its first row.
  for (std::size_t i = 0; i < partidas.size(); ++i) rows.emplace(trimmed(partidas[i].field(f::kCode)), i);
  return rows;
}

// Appends to `out` the removed, then the new, then the paired partidas; comparePartidas sorts the
// final order afterwards.
void compareGuide(const PriceChain& chain, const startup::Program& older, const startup::Program& newer,
                  store::Guide guide, std::vector<PartidaChange>& out) {
  const store::GuideTables* olderTables = older.guide(guide);
  const store::GuideTables* newerTables = newer.guide(guide);
  // Pricing messages are discarded here; the comparison prices every partida in bulk.
  store::SilentUserInterface quiet;
  if (olderTables == nullptr || newerTables == nullptr) {
    // A guide one edition lacks: all its partidas are new, or gone.
    const startup::Program& holder = olderTables != nullptr ? older : newer;
    // holder.guide is not null because comparePartidas skips guides that neither edition loads.
    for (const store::Record& row : holder.guide(guide)->partidas) {
      PartidaChange change = partidaTexts(guide, row);
      (olderTables != nullptr ? change.olderPrice : change.newerPrice) = unitPriceIn(holder, guide, row, quiet);
      out.push_back(std::move(change));
    }
    return;
  }
  // std::map keeps the codes sorted, so both loops and the pairs run in code order.
  const std::map<std::string, std::size_t> newerRows = rowsByCode(newerTables->partidas);
  const std::map<std::string, std::size_t> olderRows = rowsByCode(olderTables->partidas);
  std::vector<PriceChain::RowPair> pairs;
  for (const auto& [code, olderRow] : olderRows) {
    const auto found = newerRows.find(code);
    if (found != newerRows.end()) {
      pairs.push_back({olderRow, found->second});
      continue;
    }
    PartidaChange gone = partidaTexts(guide, olderTables->partidas[olderRow]);
    gone.olderPrice = unitPriceIn(older, guide, olderTables->partidas[olderRow], quiet);
    out.push_back(std::move(gone));
  }
  for (const auto& [code, newerRow] : newerRows) {
    if (olderRows.contains(code)) continue;
    PartidaChange added = partidaTexts(guide, newerTables->partidas[newerRow]);
    added.newerPrice = unitPriceIn(newer, guide, newerTables->partidas[newerRow], quiet);
    out.push_back(std::move(added));
  }
  // prices[k] belongs to pairs[k], so the two vectors are read by the same index.
  const std::vector<ChainedPrice> prices = chain.price(guide, pairs);
  for (std::size_t k = 0; k < pairs.size(); ++k) {
    // The texts come from the newer edition's row.
    PartidaChange change = partidaTexts(guide, newerTables->partidas[pairs[k].newerRow]);
    change.olderPrice = prices[k].older;
    change.newerPrice = prices[k].newer;
    change.split = prices[k].split;
    out.push_back(std::move(change));
  }
}

// Labour is compared by wage, the other kinds by cost. The final return is reached only for a
// value outside the three enumerators.
std::size_t costField(pricing::InsumoKind kind) {
  switch (kind) {
    case pricing::InsumoKind::Material: return f::kMaterialCost;
    case pricing::InsumoKind::Equipment: return f::kEquipmentCost;
    case pricing::InsumoKind::Labour: return f::kLabourWage;
  }
  return f::kMaterialCost;
}

void compareKind(pricing::InsumoKind kind, const store::Table& older, const store::Table& newer,
                 std::vector<InsumoChange>& out) {
  const std::size_t field = costField(kind);
  auto costOf = [field](const store::Record& row) {
    // The display number is parsed and rounded to cents, so "1.234,50" becomes 123450 cents.
    return store::round2Cents(store::parseDisplayNumber(row.field(field)));
  };
  auto textsOf = [kind](const store::Record& row) {
    InsumoChange change;
    change.kind = kind;
    change.code = trimmed(row.field(f::kCode));
    change.description = trimmed(row.field(f::kDescription));
    change.unit = trimmed(row.field(f::kUnit));
    return change;
  };
  const pricing::CodeIndex newerByCode = pricing::CodeIndex::byLeftEight(newer);
  const pricing::CodeIndex olderByCode = pricing::CodeIndex::byLeftEight(older);
  for (std::size_t i = 0; i < older.size(); ++i) {
    if (olderByCode.find(pricing::leftEight(older[i])) != i) continue;  // a repeated code: its first row counts
    const auto found = newerByCode.find(pricing::leftEight(older[i]));
    // The texts come from the newer row when the code is still there, otherwise from the older
    // one.
    InsumoChange change = textsOf(found ? newer[*found] : older[i]);
    change.olderCost = costOf(older[i]);
    if (found) change.newerCost = costOf(newer[*found]);
    out.push_back(std::move(change));
  }
  for (std::size_t i = 0; i < newer.size(); ++i) {
    // Skips repeated newer codes and codes the older loop already handled, so each code appears
    // once.
    if (newerByCode.find(pricing::leftEight(newer[i])) != i || olderByCode.find(pricing::leftEight(newer[i]))) continue;
    InsumoChange change = textsOf(newer[i]);
    change.newerCost = costOf(newer[i]);
    out.push_back(std::move(change));
  }
}

// A threshold of zero or less disables the test. A missing percent is never "smaller", so new and
// removed rows survive any threshold.
bool smallerThan(std::optional<double> percent, double threshold) {
  return threshold > 0 && percent && std::fabs(*percent) < threshold;
}

}  // namespace

// Example: older 10000, newer 10525 gives 525 * 100 / 10000 = 5.25. An older amount of zero gives
// none instead of dividing by zero.
std::optional<double> changePercent(std::optional<Cents> older, std::optional<Cents> newer) {
  if (!older || !newer || *older == 0) return std::nullopt;
  return static_cast<double>(*newer - *older) * 100.0 / static_cast<double>(*older);
}

std::vector<PartidaChange> comparePartidas(const startup::Program& older, const startup::Program& newer,
                                           std::optional<store::Guide> guide) {
  // One chain serves every guide; it builds its mixed insumo tables once, when it is constructed.
  const PriceChain chain(older, newer);
  std::vector<PartidaChange> changes;
  for (store::Guide g : store::kCostGuides) {
    if (guide && *guide != g) continue;
    if (older.guide(g) == nullptr && newer.guide(g) == nullptr) continue;
    compareGuide(chain, older, newer, g, changes);
  }
  // Negating the difference puts the largest rise first. Rows in only one edition have a
  // difference of 0, so within their group they fall back to guide and code order.
  std::stable_sort(changes.begin(), changes.end(), [](const PartidaChange& a, const PartidaChange& b) {
    return std::make_tuple(groupOf(a.inBoth(), a.olderPrice.has_value()), -a.difference(), a.guide, a.code) <
           std::make_tuple(groupOf(b.inBoth(), b.olderPrice.has_value()), -b.difference(), b.guide, b.code);
  });
  return changes;
}

std::vector<InsumoChange> compareInsumos(const store::InsumoTables& older, const store::InsumoTables& newer) {
  std::vector<InsumoChange> changes;
  // The kinds are appended in material, equipment and labour order; the sort then breaks ties by
  // kind and code.
  compareKind(pricing::InsumoKind::Material, older.materials, newer.materials, changes);
  compareKind(pricing::InsumoKind::Equipment, older.equipment, newer.equipment, changes);
  compareKind(pricing::InsumoKind::Labour, older.labour, newer.labour, changes);
  std::stable_sort(changes.begin(), changes.end(), [](const InsumoChange& a, const InsumoChange& b) {
    return std::make_tuple(groupOf(a.inBoth(), a.olderCost.has_value()), -a.difference(), a.kind, a.code) <
           std::make_tuple(groupOf(b.inBoth(), b.olderCost.has_value()), -b.difference(), b.kind, b.code);
  });
  return changes;
}

bool passes(const PartidaChange& change, const ChangeFilter& filter) {
  // The guide test runs first, then the size test described at smallerThan.
  if (filter.guide && *filter.guide != change.guide) return false;
  return !smallerThan(changePercent(change.olderPrice, change.newerPrice), filter.thresholdPercent);
}

bool passes(const InsumoChange& change, const ChangeFilter& filter) {
  if (filter.kind && *filter.kind != change.kind) return false;
  return !smallerThan(changePercent(change.olderCost, change.newerCost), filter.thresholdPercent);
}

std::vector<PartidaChange> filtered(std::vector<PartidaChange> changes, const ChangeFilter& filter) {
  // Takes the vector by value and erases in place; erase_if keeps the order of the rest.
  std::erase_if(changes, [&](const PartidaChange& change) { return !passes(change, filter); });
  return changes;
}

std::vector<InsumoChange> filtered(std::vector<InsumoChange> changes, const ChangeFilter& filter) {
  std::erase_if(changes, [&](const InsumoChange& change) { return !passes(change, filter); });
  return changes;
}

}  // namespace baltu::compare
