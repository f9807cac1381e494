// The "Leer todas las guías" window: which cost guides make up GUIA 0.
#pragma once

#include <array>
#include <optional>

#include "pricing/pricing_session.h"
#include "store/user_interface.h"

class QWidget;

namespace baltu::store::ui {

// Shows the window modally over the stored selection (`available`: GUIA1..GUIA7
// files present); every change of the selection is saved. The guides chosen
// when the user pressed "&Abrir" with at least one ticked; nothing on Cancel.
std::optional<std::array<bool, 7>> runGuideSelectionDialog(pricing::PricingSession& session,
                                                           const std::array<bool, 7>& available, UserInterface& ui,
                                                           QWidget* parent);

}  // namespace baltu::store::ui
