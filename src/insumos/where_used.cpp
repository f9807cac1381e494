/*
 * Finds the partidas that use an insumo and counts uses per insumo. searchWhereUsed scans a
 * guide's component table for the kind, keeps the lines naming the insumo, and maps each line's
 * partida code to a copy of the partida record through an index built on first need.
 * collectWhereUsed, searchOneGuide and searchAllGuides store those copies in a SelectedInsumo,
 * either from the current guide context or from the guides of kWhereUsedGuides. UsageCounts counts
 * the component lines per insumo, counting a line only when its partida is in the guide.
 */
#include "insumos/where_used.h"

#include <unordered_set>

#include "store/text.h"

namespace baltu::insumos {
namespace {

using store::field::kCode;
using store::field::kComponentInsumo;
using store::field::kComponentPartida;

// Trimmed partida code to the first row holding it.
std::unordered_map<std::string_view, const store::Record*> partidaIndex(const store::Table& partidas) {
  // Keys are views into the table's records, so the index is valid only while `partidas` is
  // unchanged; try_emplace keeps the first row of a repeated code.
  std::unordered_map<std::string_view, const store::Record*> index;
  index.reserve(partidas.size());
  for (const store::Record& row : partidas) index.try_emplace(store::trim(row.field(kCode)), &row);
  return index;
}

// The nine lists of the all-guides search and their sum; a guide not loaded is searched as empty.
void searchAllGuides(SelectedInsumo& selected, const pricing::GuideSlots& guides, pricing::InsumoKind kind,
                     std::string_view insumoCode) {
  // The total sums every guide: 2 partidas in GUIA1 and 3 in 9000ED give 5.
  selected.totalCount = 0;
  for (std::size_t i = 0; i < kWhereUsedGuideCount; ++i) {
    const auto& slot = guides[static_cast<std::size_t>(kWhereUsedGuides[i])];
    selected.resultsByGuide[i] = slot ? searchWhereUsed(*slot, kind, insumoCode) : std::vector<store::Record>{};
    selected.totalCount += selected.resultsByGuide[i].size();
  }
}

}  // namespace

const store::Table& componentsOf(const store::GuideTables& guide, pricing::InsumoKind kind) {
  switch (kind) {
    case pricing::InsumoKind::Equipment: return guide.equipment;
    case pricing::InsumoKind::Labour: return guide.labour;
    case pricing::InsumoKind::Material: break;
  }
  return guide.materials;
}

std::vector<store::Record> searchWhereUsed(const store::GuideTables& guide, pricing::InsumoKind kind,
                                           std::string_view insumoCode) {
  const std::string_view code = store::trim(insumoCode);
  std::vector<store::Record> found;
  // The index is built at the first matching line only, so an unused insumo costs no index.
  std::optional<std::unordered_map<std::string_view, const store::Record*>> index;
  for (const store::Record& line : componentsOf(guide, kind)) {
    if (store::trim(line.field(kComponentInsumo)) != code) continue;
    if (!index) index = partidaIndex(guide.partidas);
    // A line whose partida code is not in the partidas table is skipped; a partida with two lines
    // naming the insumo is pushed twice.
    const auto partida = index->find(store::trim(line.field(kComponentPartida)));
    if (partida != index->end()) found.push_back(*partida->second);
  }
  return found;
}

// Null when no guide is current or its slot holds no tables.
const store::GuideTables* guideContext(const pricing::GuideSlots& guides, std::optional<store::Guide> current) {
  if (!current) return nullptr;
  const auto& slot = guides[static_cast<std::size_t>(*current)];
  return slot ? &*slot : nullptr;
}

std::vector<store::Record> collectWhereUsed(const store::GuideTables* context, pricing::InsumoKind kind,
                                            std::string_view insumoCode) {
  if (!context) return {};
  return searchWhereUsed(*context, kind, insumoCode);
}

std::array<bool, kWhereUsedGuideCount> installedWhereUsedGuides(const pricing::GuideSlots& guides) {
  std::array<bool, kWhereUsedGuideCount> installed{};
  for (std::size_t i = 0; i < kWhereUsedGuideCount; ++i)
    installed[i] = guides[static_cast<std::size_t>(kWhereUsedGuides[i])].has_value();
  return installed;
}

// Only `results` is set; resultsByGuide keeps what it held.
void searchOneGuide(SelectedInsumo& selected, const store::GuideTables& guide) {
  selected.results = searchWhereUsed(guide, selected.kind, selected.code);
  selected.totalCount = selected.results.size();
}

void searchAllGuides(SelectedInsumo& selected, const pricing::GuideSlots& guides) {
  searchAllGuides(selected, guides, selected.kind, selected.code);
}

void collectWhereUsed(SelectedInsumo& selected, const pricing::GuideSlots& guides, std::optional<store::Guide> current,
                      WhereUsedMode mode, pricing::InsumoKind kind, std::string_view insumoCode) {
  // Everything is cleared first so lists from the other mode do not linger: AllGuides fills only
  // resultsByGuide, the other mode only `results`.
  selected.results.clear();
  for (auto& list : selected.resultsByGuide) list.clear();
  selected.totalCount = 0;
  if (mode == WhereUsedMode::AllGuides) {
    searchAllGuides(selected, guides, kind, insumoCode);
    return;
  }
  selected.results = collectWhereUsed(guideContext(guides, current), kind, insumoCode);
  selected.totalCount = selected.results.size();
}

std::vector<std::string> markedResultCodes(const std::vector<store::Record>& results) {
  std::vector<std::string> codes;
  for (const store::Record& result : results)
    if (store::trim(result.field(store::field::kMark)) == "1") codes.emplace_back(store::trim(result.field(kCode)));
  return codes;
}

UsageCounts::UsageCounts(const store::GuideTables& guide, pricing::InsumoKind kind) {
  std::unordered_set<std::string_view> partidaCodes;
  partidaCodes.reserve(guide.partidas.size());
  for (const store::Record& row : guide.partidas) partidaCodes.insert(store::trim(row.field(kCode)));
  for (const store::Record& line : componentsOf(guide, kind)) {
    // Lines of partidas missing from the guide are not counted; two lines of one partida naming an
    // insumo count 2.
    if (!partidaCodes.contains(store::trim(line.field(kComponentPartida)))) continue;
    ++counts_[std::string(store::trim(line.field(kComponentInsumo)))];
  }
}

int UsageCounts::count(std::string_view insumoCode) const {
  // The lookup trims as the stored keys were trimmed; an unknown code gives 0.
  const auto found = counts_.find(std::string(store::trim(insumoCode)));
  return found == counts_.end() ? 0 : found->second;
}

}  // namespace baltu::insumos
