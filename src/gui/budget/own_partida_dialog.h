// The own-partida dialog: a partida that is not in the guides, added to the
// budget or edited, with its checks against the guide list.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "budget/budget_session.h"
#include "store/user_interface.h"

class QWidget;

namespace baltu::budget::ui {

enum class OwnPartidaMode { Add, Edit };

// Marks partidas of the guide list by their trimmed codes.
using MarkInList = std::function<void(const std::vector<std::string>& codes)>;

// `number`: the line's number (edit) or the number the new line will get
// (add); `start`: the fields the dialog opens with. The partida as typed when
// the user pressed "&Añadir" / "&Ok" and it passed the checks; nothing on cancel.
std::optional<OwnPartida> askOwnPartida(OwnPartidaMode mode, const std::string& number, const OwnPartida& start,
                                        const BudgetSession& session, store::UserInterface& ui,
                                        const MarkInList& markInList, QWidget* parent);

// The messages of the dialog's checks (Windows-1252).
store::Message emptyFieldMessage(OwnPartidaCheck check, bool codeTitledCodigo);
store::Message existsInGuideQuestion(OwnPartidaMode mode);

}  // namespace baltu::budget::ui
