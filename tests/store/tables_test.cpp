#include <gtest/gtest.h>

#include "store/tables.h"

namespace baltu::store {
namespace {

// The rows' first fields, in table order.
std::vector<std::string> firstFields(const Table& table) {
  std::vector<std::string> out;
  for (const Record& row : table) out.emplace_back(row.field(1));
  return out;
}

// Rows sort by the bytes of one field (a missing field is empty); rows with
// equal keys keep the order they had.
TEST(SortTableTest, SortsStablyByTheFieldsBytes) {
  struct Case {
    std::vector<std::vector<std::string>> rows;  // first field names the row
    std::size_t field;
    std::vector<std::string> order;
  };
  const Case cases[] = {
      {{{"1", "PINTURA"}, {"2", "ACERO"}, {"3", "PINTURA"}, {"4", "ACERO"}}, 2, {"2", "4", "1", "3"}},
      {{{"1", "b"},
        {"2", "B"},
        {"3",
         "\xC1"
         "GUA"},
        {"4", "a"}},
       2,
       {"2", "4", "1", "3"}},  // byte order
      {{{"1", "X"}, {"2"}, {"3", ""}, {"4", "A"}}, 2, {"2", "3", "4", "1"}},
      {{{"1", "A"}, {"2", "B"}, {"3", "C"}}, 2, {"1", "2", "3"}},  // already in order
  };
  for (const Case& c : cases) {
    Table table;
    for (const auto& fields : c.rows) table.push_back(Record::fromFields(fields));
    sortTable(table, c.field);
    EXPECT_EQ(firstFields(table), c.order);
    EXPECT_EQ(table.back().fieldCount(), c.rows[std::stoul(c.order.back()) - 1].size());  // whole rows moved
  }
}

}  // namespace
}  // namespace baltu::store
