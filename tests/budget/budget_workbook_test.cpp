#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "budget/budget_workbook.h"
#include "store/text.h"
#include "support/temp_folder.h"

namespace baltu::budget {
namespace {

// One member of the workbook, read back through unzip.
std::string member(const std::filesystem::path& book, const char* name) {
  const std::string command = "unzip -p '" + book.string() + "' " + name;
  std::string text;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    ::pclose(pipe);
  }
  return text;
}

BudgetLine line(const char* number, const char* quantity, const char* price, const char* total) {
  BudgetLine l;
  l.number = number;
  l.code = "E.311.110.000";
  l.description = store::cp("Concreto de 3\" & más");
  l.unit = "m3";
  l.quantity = quantity;
  l.unitPrice = price;
  l.total = total;
  return l;
}

TEST(BudgetWorkbook, LinesAreNumbersAndTotalsAreLiveFormulas) {
  test::TempFolder folder;
  BudgetDocument d;
  d.obra = "Obra";
  d.fecha = "13/12/2026";
  d.edition = "SEPTIEMBRE 2011";
  d.lines = {line("1", "1.000,50", "12,25", "12.256,13"), line("2", "2,00", "0,50", "1,00")};
  ResourceLists lists;
  lists.labour = {LabourRow{"30", "ALBANIL", "dia", 6, 100, 60000}};
  const auto path = folder.path() / "p.xlsx";
  std::string error;
  ASSERT_TRUE(writeBudgetWorkbook(path, WorkbookContent{d, CsvHeader{"P", false}, 12, &lists}, error)) << error;
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "p.xlsx.tmp"));

  const std::string sheet = member(path, "xl/worksheets/sheet1.xml");
  // Quantity and price as numbers with the bolívar format, the total as a formula with its value.
  EXPECT_NE(sheet.find("<c r=\"E12\" s=\"5\"><v>1000.5</v></c><c r=\"F12\" s=\"5\"><v>12.25</v></c>"
                       "<c r=\"G12\" s=\"5\"><f>ROUND(E12*F12,2)</f><v>12256.13</v></c>"),
            std::string::npos)
      << sheet;
  EXPECT_NE(sheet.find("<f>SUM(G12:G13)</f><v>12257.13</v>"), std::string::npos);
  EXPECT_NE(sheet.find("<c r=\"F16\" s=\"5\"><v>12</v></c><c r=\"G16\" s=\"6\"><f>ROUND(G15*F16/100,2)</f>"
                       "<v>1470.86</v>"),
            std::string::npos);
  EXPECT_NE(sheet.find("<f>G15+G16</f><v>13727.99</v>"), std::string::npos);
  const std::string styles = member(path, "xl/styles.xml");
  EXPECT_NE(styles.find("formatCode=\"#,##0.00\""), std::string::npos);
  const std::string workbook = member(path, "xl/workbook.xml");
  EXPECT_NE(workbook.find("<sheet name=\"Presupuesto\""), std::string::npos);
  EXPECT_NE(workbook.find("<sheet name=\"Mano de Obra\""), std::string::npos);
  EXPECT_EQ(workbook.find("<sheet name=\"Materiales\""), std::string::npos);  // no materials gathered
  EXPECT_NE(workbook.find("Presupuesto!$11:$11"), std::string::npos);         // headings repeated on every page
  // Texts in UTF-8, escaped.
  EXPECT_NE(member(path, "xl/sharedStrings.xml").find("Concreto de 3\" &amp; más"), std::string::npos);
}

TEST(BudgetWorkbook, AFolderThatIsNotThereIsAnError) {
  BudgetDocument d;
  std::string error;
  EXPECT_FALSE(writeBudgetWorkbook("/no/such/folder/p.xlsx", WorkbookContent{d, {}, 0, nullptr}, error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace baltu::budget
