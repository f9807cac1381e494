// The comparison workbooks read back by LibreOffice hold the very cells of the
// comparison CSV files: the same headings and texts, and every amount and
// percentage a number (shown with the spreadsheet's own separators) of the
// CSV's value.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "budget/pre_file.h"
#include "budget/table_workbook.h"
#include "cli/cli.h"
#include "mkedition/sample_edition.h"
#include "recalculated_book.h"
#include "sample_budget.h"
#include "store/text.h"
#include "support/expected_file.h"
#include "support/temp_folder.h"

namespace baltu::test {
namespace {

namespace fs = std::filesystem;

// What a spreadsheet in English shows for a CSV cell: an amount in display
// form ("-1.234,50") as a number with two decimals ("-1,234.50"), any other
// text as it is.
std::string shownInEnglish(const std::string& csvCell) {
  static const std::regex amount("-?[0-9]{1,3}(\\.[0-9]{3})*,[0-9]{2}");
  if (!std::regex_match(csvCell, amount)) return csvCell;
  std::string shown = csvCell;
  for (char& c : shown) c = c == '.' ? ',' : c == ',' ? '.' : c;
  return shown;
}

class ComparisonWorkbookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (sofficeProgram().empty())
      GTEST_SKIP() << "LibreOffice (soffice) is not installed: no spreadsheet to read the workbook";
    ::setenv("BALTU_COMMON_DOCUMENTS", (work / "docs").c_str(), 1);
  }

  int run(const fs::path& edition, std::vector<std::string> args) {
    out.str("");
    err.str("");
    args.insert(args.begin(), {"-C", edition.string()});
    return cli::runCli(args, out, err, {}, {}, cli::ProcessEnd::Later, {}, budget::writeTableWorkbook);
  }

  // The command's CSV file and workbook, named `name`.
  void writeBoth(const fs::path& edition, const std::vector<std::string>& args, const std::string& name) {
    std::vector<std::string> csv = args;
    csv.insert(csv.end(), {"--csv", (work / (name + ".csv")).string()});
    ASSERT_EQ(run(edition, csv), cli::kOk) << err.str();
    std::vector<std::string> book = args;
    book.insert(book.end(), {"--xlsx", (work / (name + ".xlsx")).string()});
    ASSERT_EQ(run(edition, book), cli::kOk) << err.str();
  }

  // Every row and cell of the CSV file `name` in the sheet read back.
  void expectSameCells(const RecalculatedBook& book, const char* sheet, const std::string& name,
                       std::size_t leastRows) {
    ASSERT_TRUE(book.contains(sheet)) << name;
    const SheetRows& shown = book.at(sheet);
    const SheetRows csv = parseCsv(store::toUtf8(readFile(work / (name + ".csv"))), ';');
    ASSERT_GE(csv.size(), leastRows) << name;
    ASSERT_EQ(shown.size(), csv.size()) << name;
    for (std::size_t r = 0; r < csv.size(); ++r)
      for (std::size_t c = 0; c < csv[r].size(); ++c) {
        const std::string inBook = c < shown[r].size() ? shown[r][c] : std::string();
        EXPECT_EQ(inBook, shownInEnglish(csv[r][c])) << name << " row " << r << " column " << c;
      }
  }

  TempFolder work;
  std::ostringstream out;
  std::ostringstream err;
};

TEST_F(ComparisonWorkbookTest, CellsAreTheCsvFilesCells) {
  // The full sample edition against the month before it, Guía 1.
  const fs::path newer = BALTU_SAMPLE_EDITION;
  const fs::path older = work / "noviembre";
  mkedition::SampleEditionOptions options;
  options.scale = mkedition::SampleScale::Full;
  options.editionName = "NOVIEMBRE 2018";
  options.guides = {store::Guide::Guia1};
  ASSERT_TRUE(mkedition::writeSampleEdition(older, options).ok());

  writeBoth(newer, {"compare", older.string(), newer.string(), "--guide", "GUIA1"}, "partidas");
  writeBoth(newer, {"compare", older.string(), newer.string(), "--insumos"}, "insumos");
  ASSERT_EQ(run(newer, {"listing", "GUIA1"}), cli::kOk) << err.str();
  work.write("muestra.pre", budget::preFileBytes(sampleBudget(out.str())));
  writeBoth(newer, {"budget", (work / "muestra.pre").string(), "--compare-with", older.string()}, "presupuesto");

  std::string error;
  const std::vector<RecalculatedBook> books =
      recalculate({work / "partidas.xlsx", work / "insumos.xlsx", work / "presupuesto.xlsx"}, work.path(), error);
  ASSERT_EQ(books.size(), 3u) << error;
  expectSameCells(books[0], "Comparación", "partidas", 1000);
  expectSameCells(books[1], "Insumos", "insumos", 1000);
  expectSameCells(books[2], "Presupuesto", "presupuesto", 60);
}

}  // namespace
}  // namespace baltu::test
