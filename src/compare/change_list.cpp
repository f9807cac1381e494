/*
 * Sorting and filtering for the on-screen list of partida changes. sortChanges reorders the vector
 * in place by one column. visibleRows returns the indices that pass a filter and a text search,
 * leaving the vector as it is.
 */
#include "compare/change_list.h"

#include <algorithm>

#include "store/text.h"

namespace baltu::compare {
namespace {

// Columns that need both editions (the difference and the split parts) are empty for a partida
// found in only one. Columns with no number give nothing.
std::optional<double> numberOf(const PartidaChange& c, ChangeColumn column) {
  const auto inBoth = [&](store::Cents amount) {
    return c.inBoth() ? std::optional<double>(static_cast<double>(amount)) : std::nullopt;
  };
  const auto price = [](std::optional<store::Cents> amount) {
    return amount ? std::optional<double>(static_cast<double>(*amount)) : std::nullopt;
  };
  switch (column) {
    case ChangeColumn::OlderPrice: return price(c.olderPrice);
    case ChangeColumn::NewerPrice: return price(c.newerPrice);
    case ChangeColumn::Difference: return inBoth(c.difference());
    case ChangeColumn::Percent: return changePercent(c.olderPrice, c.newerPrice);
    case ChangeColumn::Materials: return inBoth(c.split.materials);
    case ChangeColumn::Equipment: return inBoth(c.split.equipment);
    case ChangeColumn::Labour: return inBoth(c.split.labour);
    case ChangeColumn::Analysis: return inBoth(c.split.analysis);
    default: return std::nullopt;
  }
}

// The Guide column and the numeric columns fall to the description here, but sortChanges never
// asks for them.
const std::string& textOf(const PartidaChange& c, ChangeColumn column) {
  switch (column) {
    case ChangeColumn::Covenin: return c.covenin;
    case ChangeColumn::Unit: return c.unit;
    default: return c.description;
  }
}

}  // namespace

void sortChanges(std::vector<PartidaChange>& changes, ChangeColumn column, bool descending) {
  // Relies on the enum order: every enumerator from OlderPrice onward is numeric.
  const bool numeric = column >= ChangeColumn::OlderPrice;
  std::stable_sort(changes.begin(), changes.end(), [&](const PartidaChange& a, const PartidaChange& b) {
    if (column == ChangeColumn::Guide) return descending ? b.guide < a.guide : a.guide < b.guide;
    if (!numeric) return descending ? textOf(b, column) < textOf(a, column) : textOf(a, column) < textOf(b, column);
    const std::optional<double> x = numberOf(a, column), y = numberOf(b, column);
    // A row with a value comes before one without, whatever the direction. Two empty rows compare
    // equal, so the stable sort keeps their order.
    if (!x || !y) return x.has_value() && !y.has_value();
    return descending ? *y < *x : *x < *y;
  });
}

std::vector<std::size_t> visibleRows(const std::vector<PartidaChange>& changes, const ChangeFilter& filter,
                                     std::string_view text, SearchBy by) {
  std::vector<std::size_t> rows;
  for (std::size_t k = 0; k < changes.size(); ++k) {
    if (!passes(changes[k], filter)) continue;
    const std::string& field = by == SearchBy::Covenin ? changes[k].covenin : changes[k].description;
    // `text` is searched as a substring of the upper-cased field and is not upper-cased here, so
    // the caller must pass it that way.
    if (!text.empty() && store::toUpperCp(field).find(text) == std::string::npos) continue;
    rows.push_back(k);
  }
  return rows;
}

}  // namespace baltu::compare
