// A table: an array of record strings, and its ordering.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "store/record.h"

namespace baltu::store {

using Table = std::vector<Record>;

// Stable ascending byte-order sort on one field.
void sortTable(Table& table, std::size_t fieldNumber);

// The positions of `keys` in stable ascending byte order; empty when they are
// in order already.
std::vector<std::size_t> stableOrder(const std::vector<std::string_view>& keys);

}  // namespace baltu::store
