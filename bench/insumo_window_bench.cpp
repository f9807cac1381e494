// The insumo list window on the materials of a full-scale sample edition:
// opening it (layout file, list, columns) with its first paint.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTableView>

#include "bench_edition.h"
#include "gui/insumos/insumo_list_window.h"
#include "platform/qt_user_interface.h"
#include "startup/startup.h"

namespace {

using namespace baltu;

void openInsumoWindow(benchmark::State& state) {
  startup::Program& program = bench::startedEdition();
  platform::QtUserInterface ui;
  insumos::SelectedInsumo selected;
  const insumos::ui::InsumoWindowSources sources{program.insumos,
                                                 program.settings,
                                                 *program.pricing,
                                                 program.guides,
                                                 program.commonDataFolder,
                                                 program.editionName,
                                                 {},
                                                 false};
  for (auto _ : state) {
    insumos::ui::InsumoListWindow window(sources, selected, ui, std::nullopt);
    window.show();
    QApplication::processEvents();
    window.view()->viewport()->grab();
  }
  state.counters["rows"] = static_cast<double>(program.insumos.materials.size());
}
BENCHMARK(openInsumoWindow)->Unit(benchmark::kMillisecond);

}  // namespace
