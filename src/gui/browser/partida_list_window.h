// The partida list window of one guide (or of GUIA 0): the partidas in a large
// list, the selected one's data and analysis lines, the administrative values
// in force, the search tools and the marks. A new window is built at each
// opening; marks and search results last while it is open. The window wires
// its frames together; each frame does its own part.
#pragma once

#include <QPointer>

#include "gui/browser/partida_browser_window.h"
#include "gui/browser/partidas_as_insumos_window.h"

namespace baltu::pricing::ui {
class AdminPanelFrame;
}

namespace baltu::browser::ui {

class PartidaListWindow : public PartidaBrowserWindow {
  Q_OBJECT

 public:
  // The guide must be loaded and priced (GUIA 0 built by the guide selection).
  PartidaListWindow(const ListWindowSources& sources, BrowsingState& browsing, platform::QtUserInterface& ui,
                    store::Guide guide, QWidget* parent = nullptr);
  ~PartidaListWindow() override;

  // The partidas-as-insumos window opened by "       &S", while it is open.
  PartidasAsInsumosWindow* asInsumosWindow() const { return asInsumosWindow_; }

 protected:
  void changeEvent(QEvent* event) override;
  ListingRunner listingRunner() override;

 private:
  void buildControls(const ListWindowSources& sources);
  QWidget* buildRightColumn(const ListWindowSources& sources);
  void pricesChanged();

  // "       &S": the partidas-as-insumos list of the guide's sector beside this
  // one, or the one already open.
  void openAsInsumos();

  // "L" and "M": a budget of the marked partidas in the budget window.
  void openBudget(bool markingOrder);
  void markBudgetPartidas(const std::vector<std::string>& codes);

  const std::array<bool, 7> available_;
  const int region_;
  const ListWindowSources sources_;  // what the partidas-as-insumos window is opened with
  pricing::ui::AdminPanelFrame* adminFrame_ = nullptr;
  QPointer<PartidasAsInsumosWindow> asInsumosWindow_;
};

// Opens the list of a guide modally; the guide becomes the current guide.
void runPartidaListWindow(const ListWindowSources& sources, BrowsingState& browsing, platform::QtUserInterface& ui,
                          store::Guide guide, QWidget* parent);

}  // namespace baltu::browser::ui
