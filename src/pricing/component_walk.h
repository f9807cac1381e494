// The one walk over a partida's components that the analysis and the detail
// lists share: each component row of one kind in list order, its code through
// the substitution rule (materials) or past the winch exclusion (equipment and
// labour), and its insumo looked up by the code as the insumo tables hold it.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "pricing/pricing_context.h"

namespace baltu::pricing {

// Blanks removed from both ends; here where every component trims short codes.
inline std::string_view trimmedCode(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// A code as the tables hold it: trimmed and right-aligned to 8 (a longer code is
// kept whole). Held inline, so looking a code up allocates nothing.
class HeldCode {
 public:
  HeldCode() { buffer_.fill(' '); }
  explicit HeldCode(std::string_view code) {
    code = trimmedCode(code);
    if (code.size() >= kWidth) {
      long_ = code;
      return;
    }
    buffer_.fill(' ');
    code.copy(buffer_.data() + (kWidth - code.size()), code.size());
  }
  std::string_view view() const { return long_.empty() ? std::string_view(buffer_.data(), kWidth) : long_; }

  // Byte order; two codes of 8 compare as words.
  friend bool operator<(const HeldCode& a, const HeldCode& b) {
    if (a.long_.empty() && b.long_.empty()) return a.word() < b.word();
    return a.view() < b.view();
  }

 private:
  static constexpr std::size_t kWidth = 8;
  // The 8 bytes big-endian, so that integer order is byte order.
  std::uint64_t word() const {
    std::uint64_t w = 0;
    std::memcpy(&w, buffer_.data(), sizeof w);
    if constexpr (std::endian::native == std::endian::little) w = __builtin_bswap64(w);
    return w;
  }

  std::array<char, kWidth> buffer_;
  std::string_view long_;
};

// What a walk reads: one guide's component lists with their index, and the
// insumo tables with theirs, under the code rules in force.
struct ComponentSources {
  const store::GuideTables& components;
  const GuideIndex& componentIndex;
  const store::InsumoTables& insumos;
  const InsumoIndex& insumoIndex;
  const CodeRules& rules;
};

inline ComponentSources componentSources(const PricingContext& context, const GuideContext& guide) {
  return ComponentSources{guide.tables, guide.index, context.insumos, context.insumoIndex, context.rules};
}

// One component whose insumo was found.
struct ComponentUse {
  const store::Record& insumo;        // its row in the insumo table
  std::size_t insumoRow;              // the row's number
  const store::ComponentTable& list;  // the component list
  const ComponentEntry& entry;        // quantity and coefficient, read once
  double cost;                        // the insumo's cost or daily wage, read once

  // The component row (the list's rows are built on first use).
  const store::Record& use() const { return list[entry.row]; }
};

// What to do when a component's insumo is not in its table.
enum class AtMissingInsumo { EndSection, Skip };

// Walks the components of kind `kind` of the partida whose code (F1) is
// `partidaCode`. `onUse(const ComponentUse&)` is called for each found insumo;
// `onMissing(std::string_view heldCode)` for each code not found, and then the
// walk ends or goes on as `atMissing` says.
template <class OnUse, class OnMissing>
void walkComponents(const ComponentSources& s, InsumoKind kind, std::string_view partidaCode, AtMissingInsumo atMissing,
                    OnUse&& onUse, OnMissing&& onMissing) {
  const store::ComponentTable* components = &s.components.materials;
  const ComponentIndex* index = &s.componentIndex.materials;
  const store::Table* insumos = &s.insumos.materials;
  const CodeIndex* insumoIndex = &s.insumoIndex.materials;
  const CostCache* costs = &s.insumoIndex.materialCosts;
  if (kind == InsumoKind::Equipment) {
    components = &s.components.equipment;
    index = &s.componentIndex.equipment;
    insumos = &s.insumos.equipment;
    insumoIndex = &s.insumoIndex.equipment;
    costs = &s.insumoIndex.equipmentCosts;
  } else if (kind == InsumoKind::Labour) {
    components = &s.components.labour;
    index = &s.componentIndex.labour;
    insumos = &s.insumos.labour;
    insumoIndex = &s.insumoIndex.labour;
    costs = &s.insumoIndex.labourWages;
  }
  const bool substituting =
      kind == InsumoKind::Material && s.rules.substitutionEnabled != decltype(s.rules.substitutionEnabled){};
  for (const ComponentEntry& entry : index->entriesOf(partidaCode)) {
    if (entry.row >= components->size()) break;
    std::string_view code = index->insumoCode(entry);
    if (kind == InsumoKind::Material) {
      if (substituting) code = substituteMaterial(s.rules, code);
    } else if (isWinchExcluded(s.rules, kind, code)) {
      continue;
    }
    const HeldCode held(code);
    const std::optional<std::size_t> row = insumoIndex->find(held.view());
    if (!row || *row >= insumos->size()) {
      onMissing(held.view());
      if (atMissing == AtMissingInsumo::EndSection) break;
      continue;
    }
    const store::Record& insumo = (*insumos)[*row];
    onUse(ComponentUse{insumo, *row, *components, entry, costs->costOf(*row, insumo)});
  }
}

}  // namespace baltu::pricing
