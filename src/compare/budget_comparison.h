// A budget priced on two editions: each line's unit price and total in both,
// the budget's totals in both, and the lines whose partida the other edition
// does not have.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "budget/budget_document.h"
#include "budget/budget_session.h"
#include "reports/data_table.h"
#include "startup/startup.h"
#include "store/money.h"
#include "store/user_interface.h"

namespace baltu::compare {

enum class LineState {
  Priced,   // priced on both editions
  Own,      // the user's own partida: its price is the budget's own
  Gone,     // the partida is in the guide of the budget's edition and not in the other's
  Missing,  // the partida was not in the guide list on either edition
};

struct BudgetLineChange {
  std::string number;
  std::string code;
  std::string description;
  std::string unit;
  std::string quantity;  // display form, as the budget keeps it
  store::Cents olderUnitPrice = 0;
  store::Cents newerUnitPrice = 0;
  store::Cents olderTotal = 0;
  store::Cents newerTotal = 0;
  LineState state = LineState::Priced;
};

struct BudgetComparison {
  std::string olderEdition;
  std::string newerEdition;
  std::vector<BudgetLineChange> lines;
  store::Cents olderSubtotal = 0;  // without I.V.A.
  store::Cents newerSubtotal = 0;
  store::Cents olderTotal = 0;  // with I.V.A.
  store::Cents newerTotal = 0;
};

// `older` and `newer` are the same budget file opened on each edition, `newer`
// recalculated there: their lines are the file's, in its order.
BudgetComparison compareBudgets(const budget::BudgetDocument& older, std::string_view olderEdition,
                                const budget::BudgetDocument& newer, std::string_view newerEdition);

// The budget `opened` holds, as it would be saved now, opened on the `other`
// edition (the question about another edition answered No) and recalculated
// there with the value set in use, then compared; nothing when the other
// edition lacks the budget's guide or refuses the budget (told through `ui`).
std::optional<BudgetComparison> compareBudgetOn(const budget::BudgetSession& opened, startup::Program& other,
                                                store::UserInterface& ui);

// What the state column says: empty for a priced line.
std::string lineStateText(LineState state);

inline constexpr std::string_view kBudgetComparisonCsvHeading =
    "No.;CODIGO;DESCRIPCION;UNIDAD;CANTIDAD;P.U. ANTERIOR;P.U. NUEVO;DIFERENCIA;DIFERENCIA %;TOTAL ANTERIOR;"
    "TOTAL NUEVO;OBSERVACION";

// The heading, one row per line, then the rows of the totals without and with
// I.V.A.: what the CSV file and the workbook hold.
reports::DataTable budgetComparisonTable(const BudgetComparison& comparison);
void writeBudgetComparisonCsv(std::ostream& out, const BudgetComparison& comparison);
void writeBudgetComparisonText(std::ostream& out, const BudgetComparison& comparison);

}  // namespace baltu::compare
