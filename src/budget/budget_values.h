// The two sets of administrative values a budget can be priced with: the
// program's and the budget's own, and how one is turned into the other.
#pragma once

#include <array>
#include <string>

#include "budget/budget_document.h"
#include "pricing/admin_values.h"

namespace baltu::budget {

// The values in force of `values` with their texts and modes, as a budget keeps them.
BudgetValues budgetValuesOf(const pricing::AdminValues& values);
// `program` with the budget's values in force: each concept's mode and, in the
// slot that mode reads, the budget's value; the FCAS source likewise. Values of
// a 3.0 budget (not known) leave `program` as it is.
pricing::AdminValues withBudgetValues(const pricing::AdminValues& program, const BudgetValues& values);

// What the budget's values dialog ("Cambiar Valores Administrativos -
// PRESUPUESTO") writes on "&Aceptar": each value from the program's default
// (P) or from its "Usuario" box (U), and the FCAS source of the two options.
// Nothing of `program` changes; its values are only the defaults.
BudgetValues budgetValuesFromChoice(const pricing::AdminValues& program, const pricing::AdminChoice& choice);

// One value of a "Valores Administrativos" frame of the budget window.
struct ValueFrameText {
  std::string value;     // Windows-1252: "12,00", "por partida", "en FCAS1", "?  "
  bool showUnit = true;  // "%" or "Bs" beside it
};
// The six values of a frame (administración, utilidad, I.V.A., FCAS,
// cestaticket, bono): FCAS "por partida" when the FCAS of each partida is used;
// cestaticket and bono "en FCAS1" without "Bs" when besides the FCAS,
// cestaticket and bono modes are all Predeterminado; every value "?  " for a
// 3.0 budget.
std::array<ValueFrameText, 6> valueFrameTexts(const BudgetValues& values);

}  // namespace baltu::budget
