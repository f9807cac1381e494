#include "budget/budget_totals.h"

#include <gtest/gtest.h>

#include "store/record.h"

namespace baltu::budget {
namespace {

BudgetLine pricedLine(std::string unitPrice, std::string quantity) {
  BudgetLine line;
  line.unitPrice = std::move(unitPrice);
  line.quantity = std::move(quantity);
  line.total = lineTotalText(line.unitPrice, line.quantity);
  return line;
}

BudgetLine fcasLine(const char* first, const char* second) {
  BudgetLine line;
  line.link = store::Record::fromFields({"1", "d", "c", "u", "1", "0", "0", first, second, "U", "1", "1,00"});
  return line;
}

TEST(BudgetTotals, IvaTwelvePercentExample) {
  EXPECT_EQ(linePriceText(112.00, 12), "100,00");
  BudgetDocument document;
  document.lines = {pricedLine(linePriceText(112.00, 12), "1,00"), pricedLine(linePriceText(112.00, 12), "1,00")};
  computeTotals(document, 12, "12,00");
  EXPECT_EQ(document.subtotalText, "200,00");
  EXPECT_EQ(document.ivaText, "24,00");
  EXPECT_EQ(document.totalText, "224,00");
  EXPECT_EQ(document.ivaLabel, "I.V.A. (12,00 %) Bs.:");
}

TEST(BudgetTotals, LinePricesAndTotals) {
  const struct {
    double price, iva;
    const char* unitPrice;
  } prices[] = {{112.00, 0, "112,00"}, {1234.56, 0, "1.234,56"}, {100.00, 16, "86,21"}, {0.01, 12, "0,01"}};
  for (const auto& c : prices) EXPECT_EQ(linePriceText(c.price, c.iva), c.unitPrice) << c.price;
  EXPECT_EQ(lineTotalText("1.200,50", "2,50"), "3.001,25");
  EXPECT_EQ(lineTotalText("0,33", "0,50"), "0,16");  // 0,165 to even

  BudgetDocument document;
  document.lines = {pricedLine("10,10", "3,00"), pricedLine("0,05", "1,00")};
  computeTotals(document, 0, "0,00");
  EXPECT_EQ(document.subtotal, 3035);
  EXPECT_EQ(document.ivaAmount, 0);
  EXPECT_EQ(document.totalText, "30,35");

  // Totals too large for hundredths are noted, never wrapped.
  const store::MoneyOverflowWatch watch;
  document.lines.assign(3, pricedLine("80.000.000.000.000.000,00", "1,00"));
  computeTotals(document, 12, "12,00");
  EXPECT_TRUE(watch.overflowed());
  EXPECT_GE(document.subtotal, 0);
}

TEST(BudgetTotals, FcasRulesOfTheLabourListing) {
  BudgetDocument document;
  document.lines = {fcasLine("  150,00", "  150,00"), fcasLine("  150,00", "  150,00"),
                    fcasLine("  200,00", "  200,00")};
  EXPECT_DOUBLE_EQ(weightedFcas(document).first, 166.67);
  EXPECT_DOUBLE_EQ(weightedFcas(document).second, 166.67);
  EXPECT_DOUBLE_EQ(highestFcas(document).first, 200.00);

  // A line whose second value matches makes no entry of its own, so its first
  // value (200) is not counted; a line without a partida counts 0.
  document.lines = {fcasLine("100,00", "50,00"), fcasLine("200,00", "50,00"), BudgetLine{}};
  const FcasPair weighted = weightedFcas(document);
  EXPECT_DOUBLE_EQ(weighted.first, 50.00);   // (100 + 0) / 2
  EXPECT_DOUBLE_EQ(weighted.second, 33.33);  // (50 x 2 + 0) / 3
  EXPECT_DOUBLE_EQ(highestFcas(document).second, 50.00);
  EXPECT_EQ(weightedFcas(BudgetDocument{}).first, 0);
}

}  // namespace
}  // namespace baltu::budget
