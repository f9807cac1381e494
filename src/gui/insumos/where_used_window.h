// "Insumos en Partidas": the partidas that use an insumo, in the guide on
// screen (simple view) or in every guide (multiple view), with their marks,
// the previews of their analyses, the saved files and the printed report.
// Every insumo detail window opens it through showWhereUsed.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "insumos/selected_insumo.h"
#include "platform/qt_user_interface.h"
#include "pricing/pricing_session.h"
#include "store/guide_id.h"

class QWidget;

namespace baltu::insumos::ui {

// What the views work with besides the insumo.
struct WhereUsedSources {
  pricing::PricingSession& session;
  platform::QtUserInterface& ui;
  std::string editionName;             // Windows-1252
  std::filesystem::path reportImages;  // where the report images were written
  bool withCodes = false;              // the /I switch
};

// The list on screen, for the simple view: a guide's partida list, or the
// partidas-as-insumos browser when the guide is 9000ED, 9000RM or both.
struct WhereUsedListOnScreen {
  store::Guide guide = store::Guide::Guia1;  // the guide searched
  // Marks the partidas with these trimmed codes in that list and shows its new
  // marked count; empty when there is no list to mark in.
  std::function<void(const std::vector<std::string>& codes)> mark;

  bool partidasAsInsumos() const { return store::isPartidasAsInsumosGuide(guide); }
};

// Searches and opens the simple view over `list`, or the multiple view without
// it; when nothing is found the nothing-found message shows instead.
void showWhereUsed(const WhereUsedSources& sources, SelectedInsumo insumo,
                   const std::optional<WhereUsedListOnScreen>& list, QWidget* parent);

}  // namespace baltu::insumos::ui
