// The options dialog of the where-used views: the insumo and partida fields to
// save or print, the file type and where the report goes.
#pragma once

#include <optional>

#include "insumos/where_used_files.h"
#include "insumos/where_used_options.h"

class QWidget;

namespace baltu::insumos::ui {

enum class WhereUsedMode { Save, Print };

struct WhereUsedOptionsOffer {
  WhereUsedMode mode = WhereUsedMode::Save;
  insumos::WhereUsedView view = insumos::WhereUsedView::Simple;
  bool insumoCode = false;   // "Código del Insumo" shown (/I)
  bool partidaCode = false;  // "Código de la Partida" shown (/I or the partidas-as-insumos list)
  bool guideSix = false;     // "Código" instead of "Código COVENIN"
};

// The options as the user left them on "Continuar"; nothing on "Cancelar".
std::optional<insumos::WhereUsedOptions> runWhereUsedOptionsDialog(const WhereUsedOptionsOffer& offer,
                                                                   const insumos::WhereUsedOptions& kept,
                                                                   QWidget* parent);

}  // namespace baltu::insumos::ui
