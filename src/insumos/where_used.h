// The where-used search: which partidas of a guide use an insumo directly.
// A component line matches when its insumo code (trimmed) equals the insumo's;
// its partida is the first row of the same guide whose trimmed code equals the
// line's. Compound insumos are not opened.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "insumos/selected_insumo.h"
#include "pricing/pricing_session.h"
#include "pricing/working_values.h"
#include "store/guide_id.h"
#include "store/tables.h"

namespace baltu::insumos {

// The component list of a guide searched for an insumo of the kind.
const store::Table& componentsOf(const store::GuideTables& guide, pricing::InsumoKind kind);

// Copies of the partida rows found, in component-list order; a partida using the
// insumo on two lines is listed twice, a line whose partida is missing is skipped.
std::vector<store::Record> searchWhereUsed(const store::GuideTables& guide, pricing::InsumoKind kind,
                                           std::string_view insumoCode);

// The guide searched in guide-context mode: the current guide when it is loaded;
// none before any guide list was opened.
const store::GuideTables* guideContext(const pricing::GuideSlots& guides, std::optional<store::Guide> current);

// The guide-context search; empty without a guide.
std::vector<store::Record> collectWhereUsed(const store::GuideTables* context, pricing::InsumoKind kind,
                                            std::string_view insumoCode);

// The guides of the all-guides search, in its order; kWhereUsedGuides[i] holds
// SelectedInsumo::resultsByGuide[i].
inline constexpr std::array<store::Guide, kWhereUsedGuideCount> kWhereUsedGuides = {
    store::Guide::Guia1, store::Guide::Guia2, store::Guide::Guia3,  store::Guide::Guia4, store::Guide::Guia5,
    store::Guide::Guia6, store::Guide::Guia7, store::Guide::Ed9000, store::Guide::Rm9000};

// Which of the nine guides are loaded (a missing one is searched as empty).
std::array<bool, kWhereUsedGuideCount> installedWhereUsedGuides(const pricing::GuideSlots& guides);

// The single-guide search: fills `selected.results` and the total.
void searchOneGuide(SelectedInsumo& selected, const store::GuideTables& guide);
// The all-guides search: fills the nine lists of `selected.resultsByGuide` and
// their sum as the total.
void searchAllGuides(SelectedInsumo& selected, const pricing::GuideSlots& guides);

// The trimmed partida codes of the results whose mark flag (F11) is "1", in order.
std::vector<std::string> markedResultCodes(const std::vector<store::Record>& results);

// How the detail windows search: the guide in context only (insumo window
// opened from a partida list), or every installed cost guide and both
// partidas-as-insumos guides (opened from the main menu).
enum class WhereUsedMode { GuideContext, AllGuides };

// Clears the selection's results, then fills them: the guide-context search
// into `results`, the all-guides search into `resultsByGuide` (GUIA1..GUIA7
// that are loaded, 9000ED, 9000RM); `totalCount` is the number of partidas found.
void collectWhereUsed(SelectedInsumo& selected, const pricing::GuideSlots& guides, std::optional<store::Guide> current,
                      WhereUsedMode mode, pricing::InsumoKind kind, std::string_view insumoCode);

// The where-used count of every insumo of one kind at once, for the export: the
// count of a code equals the size of searchWhereUsed for it, at one pass over
// the component list instead of one per insumo.
class UsageCounts {
 public:
  UsageCounts() = default;  // no guide: every count is 0
  UsageCounts(const store::GuideTables& guide, pricing::InsumoKind kind);

  int count(std::string_view insumoCode) const;

 private:
  std::unordered_map<std::string, int> counts_;  // by trimmed code
};

}  // namespace baltu::insumos
