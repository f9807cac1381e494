// baltu-cli budget --compare-with: the open budget priced on another edition.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>

#include "budget/budget_session.h"
#include "cli/cli.h"
#include "store/user_interface.h"

namespace baltu::cli {

// Where the comparison goes: a CSV file, a workbook, a PDF file, the page dump, else the text on stdout.
struct BudgetComparisonOutput {
  std::optional<std::filesystem::path> csv;
  std::optional<std::filesystem::path> xlsx;
  std::optional<std::filesystem::path> pdf;
  bool dump = false;
};

// The budget `opened` holds priced on the edition in `otherFolder` (read
// without writing anything) with the value set in use, written beside its
// prices here.
int compareBudgetWith(const Invocation& invocation, const budget::BudgetSession& opened,
                      const std::filesystem::path& otherFolder, const BudgetComparisonOutput& output, std::ostream& out,
                      std::ostream& err);

}  // namespace baltu::cli
