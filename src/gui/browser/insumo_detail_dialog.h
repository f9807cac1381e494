// The detail window of one insumo as a partida uses it, opened from a line of
// the detail lists.
#pragma once

#include <functional>

#include "browser/detail_lines.h"
#include "store/record.h"

class QWidget;

namespace baltu::browser::ui {

// "&Listar partidas en las que se utiliza este insumo": opens the where-used
// view of the line's insumo, owned by the detail window.
using WhereUsedOpener = std::function<void(InsumoKind kind, const store::Record& line, QWidget* owner)>;

// Shows the window modally; nothing happens for a line whose first shown text
// is empty. Without an opener the listing button is disabled.
void runInsumoDetailDialog(InsumoKind kind, const store::Record& line, bool withCodes, const WhereUsedOpener& listUses,
                           QWidget* parent);

}  // namespace baltu::browser::ui
