// "Cambiar Cantidad": the line's data, the quantity box and the total it gives
// as the user types.
#pragma once

#include <optional>
#include <string>

#include "budget/budget_document.h"

class QWidget;

namespace baltu::budget::ui {

// The quantity typed (Windows-1252) when the user accepted; nothing on cancel.
std::optional<std::string> askQuantity(const BudgetLine& line, bool codeTitledCodigo, QWidget* parent);

}  // namespace baltu::budget::ui
