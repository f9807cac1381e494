// The open budget as a BC3 file (a budget, type 2): the root, one chapter with
// every line as a partida with its measured quantity and one measurement each;
// a guide line decomposed as its unit-price analysis, an own partida and a line
// not in the guide as priced concepts with the line's price.
#pragma once

#include <filesystem>

#include "budget/budget_session.h"
#include "exchange/bc3_document.h"
#include "store/atomic_file.h"
#include "store/user_interface.h"

namespace baltu::exchange {

inline constexpr std::string_view kBudgetRoot = "PRESUPUESTO##";
inline constexpr std::string_view kBudgetChapter = "C01#";

struct BudgetBc3 {
  Bc3Document document;
  // Guide lines priced otherwise than their analysis gives (an older price,
  // a typed percentage): written with their price, without decomposition.
  int undecomposed = 0;
  int roundingLines = 0;
};

// With the value set in use, as the window shows the budget.
BudgetBc3 budgetBc3(budget::BudgetSession& session, store::UserInterface& ui);

// Writes it whole to `path` (atomically); the caller tells a failure.
store::WriteResult writeBudgetBc3(const std::filesystem::path& path, budget::BudgetSession& session,
                                  store::UserInterface& ui);

}  // namespace baltu::exchange
