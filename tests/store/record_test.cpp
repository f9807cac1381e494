#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/record.h"

namespace baltu::store {
namespace {

TEST(RecordTest, SplitJoinAndFieldOfAgree) {
  const std::string joined =
      "a\xCF\xCF\xCF"
      "\xCF\xCF\xCF"
      "c";
  EXPECT_EQ(splitRecord(joined), (std::vector<std::string>{"a", "", "c"}));
  EXPECT_EQ(joinRecord({"a", "", "c"}), joined);
  EXPECT_EQ(joinRecord({"solo"}), "solo");  // never a trailing separator
  EXPECT_EQ(fieldOf(joined, 1), "a");
  EXPECT_EQ(fieldOf(joined, 2), "");
  EXPECT_EQ(fieldOf(joined, 3), "c");
  EXPECT_EQ(fieldOf(joined, 4), "");  // missing fields read as empty
}

TEST(RecordTest, FieldsAndReplacementKeepTheJoinedText) {
  Record record = Record::fromFields({"E1011005", "CONCRETO", "0,00", "0"});
  EXPECT_EQ(record.fieldCount(), 4u);
  EXPECT_EQ(record.field(3), "0,00");
  EXPECT_EQ(record.field(9), "");

  record.setField(3, "   1.234,50");
  record.setField(1, "X");
  EXPECT_EQ(record.text(), joinRecord({"X", "CONCRETO", "   1.234,50", "0"}));
  EXPECT_EQ(record.field(4), "0");

  record.setField(6, "1");  // grows with empty fields
  EXPECT_EQ(record.text(), joinRecord({"X", "CONCRETO", "   1.234,50", "0", "", "1"}));
  EXPECT_EQ(Record(record.text()).field(6), "1");
}

// Field starts are held in two bytes up to 64 KiB of text and in four beyond:
// records crossing that size either way keep every field.
TEST(RecordTest, LongRecordsKeepTheirFields) {
  const std::string longField(70000, 'L');
  struct Case {
    std::vector<std::string> fields;
    std::size_t replaced;
    std::string value;
  };
  const Case cases[] = {
      {{"E1011005", longField, "0,00"}, 3, "   1.234,50"},  // long, stays long
      {{"E1011005", longField, "0,00"}, 2, "CORTO"},        // long, becomes short
      {{"E1011005", "CORTO", "0,00"}, 2, longField},        // short, becomes long
      {{std::string(65530, 'x'), "a"}, 2, "abcd"},          // 65534 bytes, then 65537
  };
  for (const Case& c : cases) {
    Record record = Record::fromFields(c.fields);
    for (std::size_t k = 0; k < c.fields.size(); ++k) EXPECT_EQ(record.field(k + 1), c.fields[k]);
    std::vector<std::string> expected = c.fields;
    expected[c.replaced - 1] = c.value;
    record.setField(c.replaced, c.value);
    EXPECT_EQ(record.text(), joinRecord(expected));
    for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_EQ(record.field(k + 1), expected[k]) << k;
    EXPECT_EQ(Record(record.text()).field(expected.size()), expected.back());
  }
}

TEST(RecordTest, CopiesAreIndependentAndMovesLeaveEmptyRecords) {
  Record original = Record::fromFields({"E1011005", "CONCRETO", "0,00"});
  Record copy = original;
  copy.setField(3, "   1.234,50");  // not the same width: laid out again
  copy.setField(1, "E1011006");     // the same width: in place
  EXPECT_EQ(original.text(), joinRecord({"E1011005", "CONCRETO", "0,00"}));
  EXPECT_EQ(copy.text(), joinRecord({"E1011006", "CONCRETO", "   1.234,50"}));

  Record moved = std::move(copy);
  EXPECT_EQ(moved.field(3), "   1.234,50");
  EXPECT_EQ(copy.fieldCount(), 0u);  // NOLINT(bugprone-use-after-move): a moved-from record is empty
  EXPECT_EQ(copy.text(), "");
  copy = original;
  EXPECT_EQ(copy.text(), original.text());

  Record empty;
  EXPECT_EQ(empty.field(1), "");
  empty.setField(2, "b");  // an empty record counts as one empty field
  EXPECT_EQ(empty.text(), joinRecord({"", "b"}));
  EXPECT_EQ(Record("").fieldCount(), 1u);
}

// A builder may be used while another is building (a field made by code that
// builds records of its own): each gets its own record.
TEST(RecordTest, BuildersInsideBuildersKeepTheirRecords) {
  RecordBuilder outer(3);
  outer.add("A");
  const Record inner = RecordBuilder(2).add("X").addNumber("1234.5", Mask::Money, 12).finish();
  outer.add(inner.field(2)).add("C");
  EXPECT_EQ(inner.text(), joinRecord({"X", "    1.234,50"}));
  EXPECT_EQ(outer.finish().text(), joinRecord({"A", "    1.234,50", "C"}));
  EXPECT_EQ(RecordBuilder().add("D").finish().text(), "D");
}

// Records carved from a pool outlive it and each other in any order: moved,
// copied, rewritten, or long enough to need a chunk of their own. The sanitizer
// build reports any block read after its chunk is freed, and any chunk kept.
TEST(RecordTest, PooledRecordsOutliveTheirPoolAndEachOther) {
  std::vector<Record> kept;
  Record copy;
  {
    RecordPool pool;
    std::vector<Record> rows;
    for (int i = 0; i < 20000; ++i)  // several chunks
      rows.push_back(RecordBuilder(3)
                         .add("E" + std::to_string(1000000 + i))
                         .addRightAligned(std::to_string(i % 97), 8)
                         .addNumber("1.5", Mask::Money, 7)
                         .finish(pool));
    rows.push_back(RecordBuilder().add(std::string(300000, 'x')).add("fin").finish(pool));
    rows.push_back(RecordBuilder().finish(pool));
    EXPECT_EQ(rows[7].text(), joinRecord({"E1000007", "       7", "   1,50"}));
    copy = rows[12];
    rows[12].setField(3, "   2,50");  // in place
    rows[13].setField(2, "9");        // laid out again
    kept.push_back(std::move(rows[19999]));
    kept.push_back(std::move(rows[20000]));
    kept.push_back(std::move(rows[20001]));
    kept.push_back(rows[0]);
    EXPECT_EQ(rows[12].field(3), "   2,50");
    EXPECT_EQ(rows[13].text(), joinRecord({"E1000013", "9", "   1,50"}));
    rows.erase(rows.begin() + 1, rows.begin() + 15000);
  }
  EXPECT_EQ(copy.text(), joinRecord({"E1000012", "      12", "   1,50"}));
  EXPECT_EQ(kept[0].text(), joinRecord({"E1019999", "      17", "   1,50"}));
  EXPECT_EQ(kept[1].field(1).size(), 300000u);
  EXPECT_EQ(kept[1].field(2), "fin");
  EXPECT_EQ(kept[2].text(), "");
  EXPECT_EQ(kept[3].field(1), "E1000000");
  kept.erase(kept.begin());
  EXPECT_EQ(kept[0].field(2), "fin");
}

}  // namespace
}  // namespace baltu::store
