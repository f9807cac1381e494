#include "store/tables.h"

#include <algorithm>
#include <cstdint>

namespace baltu::store {

namespace {

// Eight bytes of a key from `from` as a word whose integer order is their byte order.
std::uint64_t wordAt(std::string_view key, std::size_t from) {
  std::uint64_t word = 0;
  for (std::size_t i = from; i < from + sizeof word; ++i)
    word = (word << 8) | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
  return word;
}

}  // namespace

std::vector<std::size_t> stableOrder(const std::vector<std::string_view>& keys) {
  // Lists usually come in order already: each key is compared once.
  if (std::is_sorted(keys.begin(), keys.end())) return {};
  // The first 16 bytes decide most comparisons without reaching the texts
  // (descriptions often share their first words).
  struct Place {
    std::uint64_t first;
    std::uint64_t second;
    std::size_t at;
  };
  std::vector<Place> places;
  places.reserve(keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) places.push_back(Place{wordAt(keys[i], 0), wordAt(keys[i], 8), i});
  std::stable_sort(places.begin(), places.end(), [&](const Place& a, const Place& b) {
    if (a.first != b.first) return a.first < b.first;
    if (a.second != b.second) return a.second < b.second;
    return keys[a.at] < keys[b.at];
  });
  std::vector<std::size_t> order;
  order.reserve(places.size());
  for (const Place& place : places) order.push_back(place.at);
  return order;
}

void sortTable(Table& table, std::size_t fieldNumber) {
  std::vector<std::string_view> keys;
  keys.reserve(table.size());
  for (const Record& row : table) keys.push_back(row.field(fieldNumber));
  const std::vector<std::size_t> order = stableOrder(keys);
  if (order.empty()) return;
  // Each row moves once.
  Table sorted;
  sorted.reserve(table.size());
  for (std::size_t position : order) sorted.push_back(std::move(table[position]));
  table = std::move(sorted);
}

}  // namespace baltu::store
