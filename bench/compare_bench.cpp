// Two full-scale sample editions compared: NOVIEMBRE 2018 and the month after
// it, as `baltu-cli compare` does (both read without writing, every partida of
// every cost guide priced five times). Each run also checks that the split of
// every partida's change adds up to the change. Run: build-release/bench/baltu_bench
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "compare/edition_comparison.h"
#include "mkedition/sample_edition.h"
#include "startup/startup.h"

namespace {

using namespace baltu;

std::filesystem::path monthFolder(bool nextMonth) {
  const auto path =
      std::filesystem::temp_directory_path() / (nextMonth ? "baltu-bench-compare-new" : "baltu-bench-compare-old");
  if (!std::filesystem::exists(path / "GUIA7.DAT")) {
    mkedition::SampleEditionOptions options;
    options.scale = mkedition::SampleScale::Full;
    options.editionName = "NOVIEMBRE 2018";
    options.nextMonth = nextMonth;
    if (!mkedition::writeSampleEdition(path, options).ok()) std::abort();
  }
  return path;
}

std::unique_ptr<startup::Program> loadReadOnly(const std::filesystem::path& folder) {
  startup::StartupOptions options;
  options.startFolder = folder;
  options.commonDocumentsFolder = folder.parent_path() / "baltu-bench-compare-documents";
  options.readOnly = true;
  store::SilentUserInterface ui;
  return startup::runStartup(options, ui);
}

void compareTwoFullEditions(benchmark::State& state) {
  const auto olderFolder = monthFolder(false);
  const auto newerFolder = monthFolder(true);
  std::size_t partidas = 0;
  for (auto _ : state) {
    const auto older = loadReadOnly(olderFolder);
    const auto newer = loadReadOnly(newerFolder);
    if (!older || !newer) {
      state.SkipWithError("start-up");
      return;
    }
    const auto changes = compare::comparePartidas(*older, *newer);
    const auto insumos = compare::compareInsumos(older->insumos, newer->insumos);
    for (const compare::PartidaChange& change : changes)
      if (change.split.total() != change.difference()) {
        state.SkipWithError("a split does not add up to its change");
        return;
      }
    partidas = changes.size();
    benchmark::DoNotOptimize(insumos.size());
  }
  state.counters["partidas"] = static_cast<double>(partidas);
}
BENCHMARK(compareTwoFullEditions)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
