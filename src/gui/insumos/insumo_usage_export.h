// The "EXPORTAR INSUMOS USADOS EN PARTIDAS" command: asks first, writes the
// twelve CSV files into "EXPORTAR INSUMOS" of the edition folder and offers to
// show that folder.
#pragma once

#include <filesystem>
#include <optional>

#include "pricing/pricing_session.h"
#include "store/guide_id.h"
#include "store/user_interface.h"

class QWidget;

namespace baltu::insumos::ui {

// Usage is counted over `currentGuide`: the guide (or GUIA 0) whose partida
// list was opened last in this run; none before any list was opened, and then
// every insumo is written as unused.
void runInsumoUsageExport(const std::filesystem::path& editionFolder, const store::InsumoTables& insumos,
                          const pricing::GuideSlots& guides, std::optional<store::Guide> currentGuide,
                          store::UserInterface& ui, QWidget* parent);

}  // namespace baltu::insumos::ui
