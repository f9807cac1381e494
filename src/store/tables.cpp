#include "store/tables.h"

#include <algorithm>
#include <cstdint>

namespace baltu::store {

namespace {

// A key's first 8 bytes as a word whose integer order is their byte order.
std::uint64_t headOf(std::string_view key) {
  std::uint64_t head = 0;
  for (std::size_t i = 0; i < sizeof head; ++i)
    head = (head << 8) | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
  return head;
}

}  // namespace

std::vector<std::size_t> stableOrder(const std::vector<std::string_view>& keys) {
  // Lists usually come in order already: each key is compared once.
  if (std::is_sorted(keys.begin(), keys.end())) return {};
  // The heads decide most comparisons without reaching the texts.
  struct Place {
    std::uint64_t head;
    std::size_t at;
  };
  std::vector<Place> places;
  places.reserve(keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) places.push_back(Place{headOf(keys[i]), i});
  std::stable_sort(places.begin(), places.end(), [&](const Place& a, const Place& b) {
    return a.head != b.head ? a.head < b.head : keys[a.at] < keys[b.at];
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
