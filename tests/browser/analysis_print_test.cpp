/*
 * Tests which print choices the analysis list offers and which rows each choice prints. Each test
 * builds a five-row partida table and wraps it in a `PartidaList`. It then changes the selection,
 * the marks or the filter before calling `printChoices` and `rowsToPrint`.
 */
#include "browser/analysis_print.h"

#include <gtest/gtest.h>

#include "store/text.h"

namespace baltu::browser {
namespace {

namespace f = store::field;

// The rows differ only in code, description and covenin. Their codes are right-aligned to 8 like
// table codes, and their mark field is "0" so no row starts marked.
store::Table fiveRows() {
  store::Table table;
  for (int i = 1; i <= 5; ++i)
    table.push_back(store::Record::fromFields({store::rightAlign(std::to_string(i), 8), "PARTIDA " + std::to_string(i),
                                               "C-" + std::to_string(i), "m2", "1,00", "10,00", "0,00", "387,38",
                                               "301,50", "U", "0"}));
  return table;
}

// The covenin identifies each printed row, so order and membership can be compared as plain
// strings.
std::vector<std::string> coveninsOf(const std::vector<const store::Record*>& rows) {
  std::vector<std::string> out;
  for (const store::Record* row : rows) out.emplace_back(row->field(f::kCovenin));
  return out;
}

// The preselected choice follows the most specific set that is present. With nothing selected or
// marked it is All. Two selected rows make it Selected. One mark then makes it Marked, even though
// rows are still selected.
TEST(AnalysisPrint, ChoicesFollowTheSelectionAndTheMarks) {
  const store::Table rows = fiveRows();
  PartidaList list(store::Guide::Guia1, rows, false);
  list.clearSelection();
  PrintChoices choices = printChoices(list);
  EXPECT_FALSE(choices.selectedEnabled);
  EXPECT_FALSE(choices.markedEnabled);
  EXPECT_EQ(choices.all, 5u);
  EXPECT_EQ(choices.preselected, PrintSelection::All);

  // Rows are selected out of order (3, then 1), so the printed C-2, C-4 below shows list order and
  // not selection order.
  list.setSelected(3, true);
  list.setSelected(1, true);
  choices = printChoices(list);
  EXPECT_EQ(choices.selected, 2u);
  EXPECT_EQ(choices.preselected, PrintSelection::Selected);

  list.toggleMark(4);
  choices = printChoices(list);
  EXPECT_EQ(choices.marked, 1u);
  EXPECT_TRUE(choices.markedEnabled);
  EXPECT_EQ(choices.preselected, PrintSelection::Marked);

  // Each selection prints its rows in list order.
  EXPECT_EQ(coveninsOf(rowsToPrint(list, PrintSelection::Selected)), (std::vector<std::string>{"C-2", "C-4"}));
  // The mark toggled on index 4 is the fifth row, whose covenin is C-5.
  EXPECT_EQ(coveninsOf(rowsToPrint(list, PrintSelection::Marked)), (std::vector<std::string>{"C-5"}));
  EXPECT_EQ(rowsToPrint(list, PrintSelection::All).size(), 5u);
}

// The mark on the first row (C-1) survives the search and filter. Once the filter leaves only C-3,
// that mark is neither counted nor printed, and All prints only the filtered row.
TEST(AnalysisPrint, MarksOutsideAFilterAreNeitherCountedNorPrinted) {
  const store::Table rows = fiveRows();
  PartidaList list(store::Guide::Guia1, rows, false);
  list.toggleMark(0);
  ASSERT_EQ(list.search("C-3", SearchOptions{SearchKind::Covenin}).status, SearchStatus::Found);
  ASSERT_TRUE(list.filter());
  ASSERT_EQ(list.rowCount(), 1u);
  const PrintChoices choices = printChoices(list);
  EXPECT_EQ(choices.marked, 0u);
  EXPECT_FALSE(choices.markedEnabled);
  EXPECT_TRUE(rowsToPrint(list, PrintSelection::Marked).empty());
  EXPECT_EQ(coveninsOf(rowsToPrint(list, PrintSelection::All)), (std::vector<std::string>{"C-3"}));
}

}  // namespace
}  // namespace baltu::browser
