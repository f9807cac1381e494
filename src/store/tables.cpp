#include "store/tables.h"

#include <algorithm>
#include <utility>

namespace baltu::store {

namespace {

// Whether the rows are in order of the field already; each key is read once.
bool inOrder(const Table& table, std::size_t fieldNumber) {
  if (table.empty()) return true;
  std::string_view previous = table.front().field(fieldNumber);
  for (std::size_t i = 1; i < table.size(); ++i) {
    const std::string_view key = table[i].field(fieldNumber);
    if (key < previous) return false;
    previous = key;
  }
  return true;
}

}  // namespace

void sortTable(Table& table, std::size_t fieldNumber) {
  // Component lists usually come in partida order already.
  if (inOrder(table, fieldNumber)) return;
  // The keys are taken once and sorted with the rows' places (equal keys keep
  // their order, as a stable sort of the rows would); then each row moves once.
  std::vector<std::pair<std::string_view, std::size_t>> keys;
  keys.reserve(table.size());
  for (std::size_t i = 0; i < table.size(); ++i) keys.emplace_back(table[i].field(fieldNumber), i);
  std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  Table sorted;
  sorted.reserve(table.size());
  for (const auto& key : keys) sorted.push_back(std::move(table[key.second]));
  table = std::move(sorted);
}

}  // namespace baltu::store
