// Where budgets are kept: the folder "Presupuestos" in the user's documents folder.
#pragma once

#include <filesystem>
#include <optional>

#include "store/user_interface.h"

namespace baltu::budget {

std::filesystem::path budgetFolder(const std::filesystem::path& userDocuments);

// Creates the budget folder when it is missing. When that fails, the message
// to show (the program then goes on); `remembered` is the folder last used in
// a budget file dialog.
std::optional<store::Message> ensureBudgetFolder(const std::filesystem::path& userDocuments,
                                                 const std::filesystem::path& remembered);

// The folder a budget file dialog starts in: the remembered one, or the budget
// folder while it is blank.
std::filesystem::path dialogStartFolder(const std::filesystem::path& userDocuments,
                                        const std::filesystem::path& remembered);

}  // namespace baltu::budget
