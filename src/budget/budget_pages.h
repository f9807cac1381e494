// The pages of budget lines: header, rows, page footers with the carried
// totals and the closing block of the last page.
#pragma once

#include "budget/budget_document.h"
#include "reports/print_job.h"
#include "store/user_interface.h"

namespace baltu::budget {

struct BudgetPageContext {
  const BudgetDocument& document;
  std::string ivaPercentText;  // the I.V.A. % text of the values in use
  int markGraphic = 0;         // the organisation's small mark beside guide lines
};

// Draws the lines from the current page on, then the closing block. With more
// than 10 lines to the printer, each line shows "Preparando Partida n de m"
// and its percentage and tests the user's stop. False when stopped.
bool drawBudgetPages(reports::PrintJob& job, const BudgetPageContext& context, store::UserInterface& ui);

}  // namespace baltu::budget
