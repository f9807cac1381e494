// baltu-cli budget --compare-with: the open budget priced on another edition.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>

#include "budget/budget_session.h"
#include "cli/cli.h"
#include "store/user_interface.h"

namespace baltu::cli {

// Opens the budget file `in` again on the edition in `otherFolder` (read
// without writing anything), recalculates it there with the value set in use
// in `opened`, and writes both side by side: the CSV file when `csv` is named,
// else the text on `out`.
int compareBudgetWith(const Invocation& invocation, const budget::BudgetSession& opened,
                      const std::string& openedEdition, const std::filesystem::path& in,
                      const std::filesystem::path& otherFolder, const std::optional<std::filesystem::path>& csv,
                      std::ostream& out, std::ostream& err);

}  // namespace baltu::cli
