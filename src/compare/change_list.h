// The partida comparison as a list on screen: sorted by any column, narrowed
// by guide and threshold, searched by description or COVENIN code.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "compare/edition_comparison.h"

namespace baltu::compare {

enum class ChangeColumn {
  Guide,
  Covenin,
  Description,
  Unit,
  OlderPrice,
  NewerPrice,
  Difference,
  Percent,
  Materials,
  Equipment,
  Labour,
  Analysis
};
inline constexpr std::size_t kChangeColumnCount = 12;

// Stable sort by the column; rows without the amount (a partida of one edition)
// go last either way.
void sortChanges(std::vector<PartidaChange>& changes, ChangeColumn column, bool descending);

enum class SearchBy { Description, Covenin };

// The rows that pass the filter and whose field holds `text` (upper-cased
// Windows-1252; empty: every row), in list order.
std::vector<std::size_t> visibleRows(const std::vector<PartidaChange>& changes, const ChangeFilter& filter,
                                     std::string_view text, SearchBy by);

}  // namespace baltu::compare
