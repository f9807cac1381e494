/*
 * Compares one budget priced on two editions. compareBudgetOn reopens the budget's current
 * contents in a new session on the other edition and selects the same value set. It then passes
 * both documents to compareBudgets, which pairs lines by position and turns display prices into
 * cents. The resulting BudgetComparison feeds budgetComparisonTable for CSV and the workbook, and
 * writeBudgetComparisonText for the fixed-width listing. OtherEditionInterface stands between the
 * new session and the user.
 */
#include "compare/budget_comparison.h"

#include <algorithm>

#include "compare/comparison_files.h"
#include "compare/edition_comparison.h"
#include "store/number_text.h"
#include "store/text.h"

namespace baltu::compare {
namespace {

using store::Cents;

// The display text is parsed as a number and then rounded by round2Cents.
Cents amountOf(std::string_view display) { return store::round2Cents(store::parseDisplayNumber(display)); }

// The budget's messages go on to the user; the question whether to
// recalculate a budget of another edition is answered No, as the comparison
// recalculates it with the value set the budget is shown with.
class OtherEditionInterface : public store::UserInterface {
 public:
  explicit OtherEditionInterface(store::UserInterface& ui) : ui_(ui) {}
  // Every Yes/No question gets No without reaching the user. Messages with any other buttons are
  // passed on unchanged.
  store::Answer showMessage(const store::Message& message) override {
    if (message.buttons == store::MessageButtons::YesNo) return store::Answer::No;
    return ui_.showMessage(message);
  }
  void showProgress(const std::string& text) override { ui_.showProgress(text); }
  void showPercent(int percent) override { ui_.showPercent(percent); }
  void processEvents() override { ui_.processEvents(); }
  bool stopRequested() override { return ui_.stopRequested(); }

 private:
  store::UserInterface& ui_;
};

}  // namespace

std::optional<BudgetComparison> compareBudgetOn(const budget::BudgetSession& opened, startup::Program& other,
                                                store::UserInterface& ui) {
  OtherEditionInterface answering(ui);
  const budget::BudgetEnvironment& environment = opened.environment();
  // Guide zero is built from the budget's merged guides on the other program first, so the
  // hasGuide check below can find it.
  if (environment.guide == store::Guide::Guia0) startup::buildGuideZero(other, environment.mergedGuides, answering);
  if (!other.pricing->hasGuide(environment.guide)) {
    store::Message message;
    message.text = store::cp("La guía del presupuesto no está en la edición ") + other.editionName + ".";
    message.icon = store::MessageIcon::Exclamation;
    ui.showMessage(message);
    return std::nullopt;
  }
  // A fresh session on the other edition's pricing, with the same guide and merged guides but the
  // other edition's name and region.
  budget::BudgetSession session(budget::BudgetEnvironment{
      *other.pricing, environment.guide, environment.mergedGuides, other.editionName, other.region, {}});
  // Opens what the opened session holds now, under the same file name. Any refusal ends with
  // nothing.
  if (!session.openFile(opened.document().file, opened.fileContents(), budget::FileCommand::Open, answering).opened)
    return std::nullopt;
  session.selectValueSet(opened.document().valuesInUse, answering);
  // Amounts that are too large end with nothing, and no message is given here.
  if (session.document().amountsTooLarge) return std::nullopt;
  return compareBudgets(opened.document(), environment.editionName, session.document(), other.editionName);
}

BudgetComparison compareBudgets(const budget::BudgetDocument& older, std::string_view olderEdition,
                                const budget::BudgetDocument& newer, std::string_view newerEdition) {
  BudgetComparison comparison;
  comparison.olderEdition = std::string(store::trim(olderEdition));
  comparison.newerEdition = std::string(store::trim(newerEdition));
  // Lines are paired by index. Lines past the shorter document's end are dropped. Number, code,
  // description, unit and quantity come from the older side.
  const std::size_t count = std::min(older.lines.size(), newer.lines.size());
  for (std::size_t k = 0; k < count; ++k) {
    const budget::BudgetLine& before = older.lines[k];
    const budget::BudgetLine& after = newer.lines[k];
    BudgetLineChange line;
    line.number = before.number;
    line.code = std::string(store::trim(before.code));
    line.description = std::string(store::trim(before.description));
    line.unit = std::string(store::trim(before.unit));
    line.quantity = std::string(store::trim(before.quantity));
    line.olderUnitPrice = amountOf(before.unitPrice);
    line.newerUnitPrice = amountOf(after.unitPrice);
    line.olderTotal = amountOf(before.total);
    line.newerTotal = amountOf(after.total);
    // The order decides: an own partida wins, then a not-found older line is Missing, then a
    // not-found newer line is Gone. For example, a line found in neither edition is Missing, not
    // Gone.
    line.state = before.isOwn()      ? LineState::Own
                 : before.notFound() ? LineState::Missing
                 : after.notFound()  ? LineState::Gone
                                     : LineState::Priced;
    comparison.lines.push_back(std::move(line));
  }
  comparison.olderSubtotal = older.subtotal;
  comparison.newerSubtotal = newer.subtotal;
  comparison.olderTotal = older.total;
  comparison.newerTotal = newer.total;
  return comparison;
}

std::string lineStateText(LineState state) {
  switch (state) {
    case LineState::Priced: return {};
    case LineState::Own: return "PARTIDA PROPIA";
    case LineState::Gone: return store::cp("NO ESTÁ EN LA EDICIÓN NUEVA");
    case LineState::Missing: return store::cp("NO ESTÁ EN NINGUNA EDICIÓN");
  }
  // Reached only for a value outside the enumerators.
  return {};
}

reports::DataTable budgetComparisonTable(const BudgetComparison& c) {
  using reports::TableCell;
  reports::DataTable table{reports::csvHeadings(kBudgetComparisonCsvHeading), {}};
  for (const BudgetLineChange& l : c.lines)
    table.rows.push_back(
        {TableCell::textCell(l.number), TableCell::textCell(l.code), TableCell::textCell(l.description),
         TableCell::textCell(l.unit), TableCell::numberCell(l.quantity),
         TableCell::numberCell(amountText(l.olderUnitPrice)), TableCell::numberCell(amountText(l.newerUnitPrice)),
         TableCell::numberCell(amountText(l.newerUnitPrice - l.olderUnitPrice)),
         TableCell::numberCell(percentText(changePercent(l.olderUnitPrice, l.newerUnitPrice))),
         TableCell::numberCell(amountText(l.olderTotal)), TableCell::numberCell(amountText(l.newerTotal)),
         TableCell::textCell(lineStateText(l.state))});
  // Fills only columns 2, 8, 9 and 10 of the heading: DESCRIPCION, DIFERENCIA %, TOTAL ANTERIOR
  // and TOTAL NUEVO. Every other cell stays default. Reordering the heading means moving these
  // indices too.
  const auto totalRow = [&](std::string label, Cents older, Cents newer) {
    std::vector<TableCell> row(table.headings.size());
    row[2] = TableCell::textCell(std::move(label));
    row[8] = TableCell::numberCell(percentText(changePercent(older, newer)));
    row[9] = TableCell::numberCell(amountText(older));
    row[10] = TableCell::numberCell(amountText(newer));
    table.rows.push_back(std::move(row));
  };
  totalRow(store::cp("TOTAL SIN I.V.A."), c.olderSubtotal, c.newerSubtotal);
  totalRow("TOTAL PRESUPUESTO", c.olderTotal, c.newerTotal);
  return table;
}

void writeBudgetComparisonCsv(std::ostream& out, const BudgetComparison& c) {
  reports::writeTableCsv(out, budgetComparisonTable(c));
}

void writeBudgetComparisonText(std::ostream& out, const BudgetComparison& c) {
  out << store::cp("Presupuesto en dos ediciones: ") << c.olderEdition << " -> " << c.newerEdition << "\n\n";
  out << "No.   CODIGO          CANTIDAD   P.U.ANTERIOR     P.U.NUEVO        %  TOTAL ANTERIOR   TOTAL NUEVO\n";
  for (const BudgetLineChange& l : c.lines) {
    // Number in 4 columns, two spaces, then the code cut to 14. Padding to 22 makes the quantity
    // start at the same place. For example, a 5-character code gives 11 characters, plus 11
    // spaces.
    std::string line = store::rightAlign(l.number, 4) + "  " + l.code.substr(0, 14);
    line.resize(22, ' ');
    line += store::rightAlign(l.quantity, 10) + store::rightAlign(amountText(l.olderUnitPrice), 15) +
            store::rightAlign(amountText(l.newerUnitPrice), 14) +
            store::rightAlign(percentText(changePercent(l.olderUnitPrice, l.newerUnitPrice)), 9) +
            store::rightAlign(amountText(l.olderTotal), 16) + store::rightAlign(amountText(l.newerTotal), 14);
    if (l.state != LineState::Priced) line += "  " + lineStateText(l.state);
    out << line << "\n";
  }
  // 70 equals 22 + 10 + 15 + 14 + 9, so the totals line up under the line totals. Unlike the line
  // rows, the percent is printed after the two totals.
  const auto totalLine = [&](std::string_view label, Cents older, Cents newer) {
    out << store::rightAlign(label, 70) << store::rightAlign(amountText(older), 16)
        << store::rightAlign(amountText(newer), 14) << "  " << percentText(changePercent(older, newer)) << " %\n";
  };
  out << "\n";
  totalLine(store::cp("Total sin I.V.A. Bs.:"), c.olderSubtotal, c.newerSubtotal);
  totalLine("Total Presupuesto Bs.:", c.olderTotal, c.newerTotal);
}

}  // namespace baltu::compare
