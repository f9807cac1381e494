#include "pricing/price_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mkedition/edition_writer.h"
#include "pricing_fixture.h"
#include "store/guide_file.h"
#include "support/scripted_ui.h"

namespace baltu::pricing {
namespace {

using store::Record;
using test::equipmentUse;
using test::materialUse;

std::vector<std::size_t> rowsOf(const ComponentIndex& index, std::string_view code) {
  const auto rows = index.rowsOf(code);
  return {rows.begin(), rows.end()};
}

// What the scan over the table gives: the first row whose key equals the code.
std::optional<std::size_t> scanFirst(const store::Table& table, std::string_view key, bool trimmedCode) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    const std::string_view rowKey =
        trimmedCode ? store::trim(table[i].field(store::field::kCode)) : leftEight(table[i]);
    if (rowKey == key) return i;
  }
  return std::nullopt;
}

TEST(CodeIndex, FindsWhatTheScanFinds) {
  store::Table table;
  // Enough rows to make the table grow several times; repeated codes keep their first row.
  for (int i = 0; i < 3000; ++i)
    table.push_back(test::material(std::to_string(i % 2500), "Insumo " + std::to_string(i), "kg", "1,00"));
  table.push_back(Record::fromFields({"  CODIGO-LARGO-9044", "Codigo de mas de 8", "m3", "1,00"}));
  table.push_back(Record("12"));  // a row shorter than 8 characters: its key is the whole row
  table.push_back(Record(""));

  const CodeIndex byLeftEight = CodeIndex::byLeftEight(table);
  const CodeIndex byTrimmed = CodeIndex::byTrimmedCode(table);
  const std::vector<std::string> keys = {"       0", "    2499", "    2500", "     777", "777",
                                         "12",       "12      ", "",         "CODIGO-L", "CODIGO-LARGO-9044",
                                         "  CODIGO", "2499",     "0"};
  for (const std::string& key : keys) {
    EXPECT_EQ(byLeftEight.find(key), scanFirst(table, key, false)) << '"' << key << '"';
    EXPECT_EQ(byTrimmed.find(key), scanFirst(table, key, true)) << '"' << key << '"';
  }
  EXPECT_EQ(byLeftEight.find("       7"), std::optional<std::size_t>(7));  // not 2507
  EXPECT_EQ(CodeIndex().find("       7"), std::nullopt);
}

// A list out of order (here, one that two guides were joined into) still gives
// each partida's rows in list order; rows shorter than 8 characters are keys too.
TEST(ComponentIndex, RowsOfAPartidaInListOrder) {
  const store::ComponentTable list = {
      materialUse("PAR-0002", "101", "1,0000"), materialUse("PAR-0001", "102", "2,0000"),
      materialUse("PAR-0002", "103", "3,0000"), Record("PAR"),
      materialUse("PAR-0001", "104", "4,0000"), materialUse("PAR-0003", "101", "5,0000")};
  const ComponentIndex index(list);
  EXPECT_EQ(rowsOf(index, "PAR-0001"), (std::vector<std::size_t>{1, 4}));
  EXPECT_EQ(rowsOf(index, "PAR-0002"), (std::vector<std::size_t>{0, 2}));
  EXPECT_EQ(rowsOf(index, "PAR-0003"), (std::vector<std::size_t>{5}));
  EXPECT_EQ(rowsOf(index, "PAR"), (std::vector<std::size_t>{3}));
  EXPECT_TRUE(rowsOf(index, "PAR-0004").empty());
  EXPECT_TRUE(rowsOf(index, "PAR-00010").empty());
  EXPECT_TRUE(rowsOf(ComponentIndex(), "PAR-0001").empty());
}

TEST(ComponentIndex, EntriesHoldTheRowsNumbersAndCodes) {
  const store::ComponentTable list = {equipmentUse("PAR-0001", "40", "1,50", "0,50000"),
                                      Record::fromFields({"PAR-0001", "  LARGO-123456 ", "2,00", "1,00000"}),
                                      equipmentUse("PAR-0002", "5", "3,00", "0,25000")};
  const ComponentIndex withExtra(list, ComponentIndex::Extra::Read);
  const auto entries = withExtra.entriesOf("PAR-0001");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].row, 0u);
  EXPECT_EQ(entries[0].quantity, 1.5);
  EXPECT_EQ(entries[0].extra, 0.5);
  EXPECT_EQ(withExtra.insumoCode(entries[0]), "40");
  EXPECT_EQ(withExtra.insumoCode(entries[1]), "LARGO-123456");
  EXPECT_EQ(withExtra.entriesOf("PAR-0002")[0].extra, 0.25);
  EXPECT_TRUE(withExtra.entriesOf("PAR-0003").empty());

  const ComponentIndex withoutExtra(list);
  EXPECT_EQ(withoutExtra.entriesOf("PAR-0001")[0].quantity, 1.5);
  EXPECT_EQ(withoutExtra.entriesOf("PAR-0001")[0].extra, 0.0);
}

// A guide's component lists are indexed from their records before their rows
// are built (pricing at start-up reads no rows): the index must be the one the
// rows give, out-of-order sections, long codes and numbers of every shape included.
TEST(ComponentIndex, FromRecordsEqualsFromRows) {
  // material: partida, code, quantity, desperdicio; equipment: ..., depreciation; labour: partida, code, workers
  const std::array<mkedition::RawSection, 4> sections = {{
      {{"PAR-0002", "DOS", "C2", "UND", "1", "1", "C", "EDIF"},
       {"PAR-0001", "UNO", "C1", "UND", "1", "1", "C", "EDIF"}},
      {{"PAR-0002", "12", "0.0125", "5"},
       {"PAR-0001", "LARGO-123456", "2", "0"},
       {"PAR-0002", " 3 ", "1.23456789", "3"},
       {"PAR-0001", "7", "-0.00001", "x"},
       {"PAR-0001", "8", "12345678901234.5", "1"},
       {"PAR-0003", "9", "abc", ""}},
      {{"PAR-0001", "5", "1.005", "0.000125"}, {"PAR-0001", "6", "2", "0.5"}, {"PAR-0002", "5", "-3.5", "1e-3"}},
      {{"PAR-0002", "30", "0.5"}, {"PAR-0001", "1", "2"}, {"PAR-0001", "2", ""}},
  }};
  test::ScriptedUi ui;
  auto loaded = store::loadGuideBytes(
      mkedition::guideFileBytes(sections), "GUIA1.DAT", store::Guide::Guia1, {},
      [](const store::PartidaBeingRead&) { return std::optional<store::PartidaFcas>(store::PartidaFcas{}); }, ui);
  ASSERT_TRUE(loaded.ok()) << loaded.failure().message;
  const store::GuideTables& unbuilt = loaded.value();
  const store::GuideTables built = unbuilt;  // copies of unbuilt lists; their rows are built below
  for (const store::ComponentTable* list : {&built.materials, &built.equipment, &built.labour}) list->rows();

  const GuideIndex fromRecords(unbuilt);
  const GuideIndex fromRows(built);
  for (const char* partida : {"PAR-0001", "PAR-0002", "PAR-0003", "PAR-0004"}) {
    const std::pair<const ComponentIndex*, const ComponentIndex*> pairs[] = {
        {&fromRecords.materials, &fromRows.materials},
        {&fromRecords.equipment, &fromRows.equipment},
        {&fromRecords.labour, &fromRows.labour}};
    for (const auto& [records, rows] : pairs) {
      const auto a = records->entriesOf(partida);
      const auto b = rows->entriesOf(partida);
      ASSERT_EQ(a.size(), b.size()) << partida;
      for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].row, b[i].row) << partida << " " << i;
        EXPECT_EQ(a[i].quantity, b[i].quantity) << partida << " " << i;
        EXPECT_EQ(a[i].extra, b[i].extra) << partida << " " << i;
        EXPECT_EQ(records->insumoCode(a[i]), rows->insumoCode(b[i])) << partida << " " << i;
      }
    }
  }
  EXPECT_FALSE(unbuilt.materials.built());  // indexing read the records, not the rows
  const auto materials = fromRecords.materials.entriesOf("PAR-0001");
  ASSERT_EQ(materials.size(), 3u);
  EXPECT_EQ(fromRecords.materials.insumoCode(materials[0]), "LARGO-123456");
  ASSERT_EQ(fromRecords.equipment.entriesOf("PAR-0001").size(), 2u);
  EXPECT_EQ(fromRecords.equipment.entriesOf("PAR-0001")[0].extra, 0.00013);
}

}  // namespace
}  // namespace baltu::pricing
