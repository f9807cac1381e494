// The administrative values window: the edition's or the user's values for
// each factor, the user's own figures, the FCAS source; saving recalculates.
#pragma once

#include <QString>

#include <functional>
#include <optional>

#include "pricing/pricing_session.h"
#include "store/guide_id.h"
#include "store/user_interface.h"

class QWidget;

namespace baltu::pricing::ui {

// What a values window edits: the program's values (saved to the settings
// files, then everything recalculated) or another set of the same form, such
// as a budget's own values.
struct ValuesDialogTarget {
  QString caption;
  QString heading;
  AdminValues start;  // what the "Usuario" boxes and the options show first
  // Runs once the user confirmed: `chosen` is `start` with the choice applied.
  std::function<void(const AdminValues& chosen)> commit;
};

// Shows a values window modally; true when the user confirmed its values.
bool runValuesDialog(pricing::PricingSession& session, store::UserInterface& ui, const ValuesDialogTarget& target,
                     QWidget* parent);

// Shows the window modally; true when the values were saved.
bool runAdminValuesDialog(pricing::PricingSession& session, store::UserInterface& ui,
                          std::optional<store::Guide> openGuide, QWidget* parent);

}  // namespace baltu::pricing::ui
