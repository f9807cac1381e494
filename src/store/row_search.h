// The search step every list window shares: the rows whose upper-cased field
// holds the upper-cased text move to the top in their order, and the rest are
// ordered by the bytes found, in each row string, at the place and over the
// length the searched field has in the second row of the list.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "store/record.h"

namespace baltu::store {

// Bytes of the row string the rows that do not match are ordered by.
struct SortStretch {
  std::size_t start = 0;
  std::size_t length = 0;
};

// Searches the first `count` rows for `wanted` (already upper-cased) in field
// `key`. Returns the number of matches; with none, nothing moves. A `fixed`
// stretch replaces the one taken from the second row.
std::size_t moveMatchesToTop(std::vector<store::Record>& rows, std::size_t count, std::size_t key,
                             std::string_view wanted, std::optional<SortStretch> fixed = std::nullopt);

}  // namespace baltu::store
