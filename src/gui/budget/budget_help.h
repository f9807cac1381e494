// The help page of the budget window and its dialogs (resources/help/index.txt).
#pragma once

namespace baltu::budget::ui {

inline constexpr int kBudgetHelpContext = 10130;
inline constexpr int kOwnPartidaHelpContext = 10131;

}  // namespace baltu::budget::ui
