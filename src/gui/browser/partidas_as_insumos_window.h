// The partidas-as-insumos window: the partidas of 9000ED, 9000RM or both,
// which other partidas use as materials, in the partida list's frames with
// fewer tools: no administrative values, no budgets, searches by code or
// description only and no one-step search.
#pragma once

#include <optional>

#include "gui/browser/partida_browser_window.h"

namespace baltu::browser::ui {

class PartidasAsInsumosWindow : public PartidaBrowserWindow {
  Q_OBJECT

 public:
  // `guide` is 9000ED, 9000RM or the merged 9000 guide, loaded and priced;
  // `sources.partidas` is ignored: the guide's own rows are copied.
  PartidasAsInsumosWindow(const ListWindowSources& sources, BrowsingState& browsing, platform::QtUserInterface& ui,
                          store::Guide guide, QWidget* parent = nullptr);

 private:
  void buildControls(const ListWindowSources& sources);
  QWidget* buildRightColumn(const ListWindowSources& sources);
};

// The partidas-as-insumos list of a guide's sector: both for GUIA 0, 9000RM for
// guide 2, 9000ED for the others; nothing when that list is not loaded.
std::optional<store::Guide> asInsumosGuideOf(store::Guide guide, const pricing::PricingSession& session);

// From the main menu: modal, without a minimise box. The guide becomes the
// current partidas-as-insumos list.
void runPartidasAsInsumosWindow(const ListWindowSources& sources, BrowsingState& browsing,
                                platform::QtUserInterface& ui, store::Guide guide, QWidget* parent);

// From a partida list: modeless beside `owner`, with a minimise box, deleted
// when closed. The guide becomes the current partidas-as-insumos list.
PartidasAsInsumosWindow* openPartidasAsInsumosBeside(const ListWindowSources& sources, BrowsingState& browsing,
                                                     platform::QtUserInterface& ui, store::Guide guide, QWidget* owner);

}  // namespace baltu::browser::ui
