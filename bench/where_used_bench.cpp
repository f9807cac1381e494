// The where-used search over every guide of a full-scale sample edition, for
// the most used material (cement, code 1), the longest answer there is.
#include <benchmark/benchmark.h>

#include "bench_edition.h"
#include "insumos/selected_insumo.h"
#include "insumos/where_used.h"

namespace {

using namespace baltu;

void whereUsedAllGuides(benchmark::State& state) {
  const startup::Program& program = bench::startedEdition();
  insumos::SelectedInsumo insumo = *insumos::findInsumoByCode(program.insumos, pricing::InsumoKind::Material, "1");
  for (auto _ : state) {
    insumos::searchAllGuides(insumo, program.guides);
    benchmark::DoNotOptimize(insumo.totalCount);
  }
  state.counters["found"] = static_cast<double>(insumo.totalCount);
}
BENCHMARK(whereUsedAllGuides)->Unit(benchmark::kMillisecond);

}  // namespace
