// The insumo list on a full-scale sample edition: opening the materials list,
// a description search with many matches (the rest sorted by description), and
// the compound view.
#include <benchmark/benchmark.h>

#include "bench_edition.h"
#include "insumos/insumo_list.h"
#include "startup/startup.h"

namespace {

using namespace baltu;

const store::InsumoTables& tables() { return bench::startedEdition().insumos; }

void openMaterials(benchmark::State& state) {
  tables();  // start-up outside the timing
  for (auto _ : state) {
    insumos::InsumoList list(tables());
    benchmark::DoNotOptimize(list.rowCount());
  }
  state.counters["rows"] = static_cast<double>(tables().materials.size());
}
BENCHMARK(openMaterials)->Unit(benchmark::kMillisecond);

void searchMaterials(benchmark::State& state) {
  std::size_t matches = 0;
  for (auto _ : state) {
    state.PauseTiming();
    insumos::InsumoList list(tables());
    state.ResumeTiming();
    matches = list.search("de", insumos::InsumoSearchKind::Description).matches;
    benchmark::DoNotOptimize(matches);
  }
  state.counters["matches"] = static_cast<double>(matches);
}
BENCHMARK(searchMaterials)->Unit(benchmark::kMillisecond);

// A search matching few rows: nearly the whole list is sorted by the field.
void searchSortsTheRest(benchmark::State& state) {
  std::size_t matches = 0;
  for (auto _ : state) {
    state.PauseTiming();
    insumos::InsumoList list(tables());
    state.ResumeTiming();
    matches = list.search("CODO", insumos::InsumoSearchKind::Description).matches;
    benchmark::DoNotOptimize(matches);
  }
  state.counters["matches"] = static_cast<double>(matches);
}
BENCHMARK(searchSortsTheRest)->Unit(benchmark::kMillisecond);

void showCompoundView(benchmark::State& state) {
  insumos::InsumoList list(tables());
  for (auto _ : state) {
    list.show(insumos::InsumoKind::Material, insumos::InsumoView::Compound);
    benchmark::DoNotOptimize(list.rowCount());
  }
}
BENCHMARK(showCompoundView)->Unit(benchmark::kMillisecond);

}  // namespace
