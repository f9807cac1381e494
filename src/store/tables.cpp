#include "store/tables.h"

#include <algorithm>
#include <utility>

namespace baltu::store {

void sortTable(Table& table, std::size_t fieldNumber) {
  const auto byField = [fieldNumber](const Record& a, const Record& b) {
    return a.field(fieldNumber) < b.field(fieldNumber);
  };
  // Component lists usually come in partida order already.
  if (std::is_sorted(table.begin(), table.end(), byField)) return;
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
