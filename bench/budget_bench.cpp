// A budget of 2,000 lines of guide 1 on a full-scale sample edition: opening
// its file, recalculating it and saving it, apart and in one go.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "bench_edition.h"
#include "budget/budget_files.h"
#include "budget/budget_session.h"
#include "startup/startup.h"
#include "store/text.h"

namespace {

using namespace baltu;

constexpr std::size_t kLines = 2000;

budget::BudgetEnvironment environment() {
  startup::Program& program = bench::startedEdition();
  return budget::BudgetEnvironment{*program.pricing,    store::Guide::Guia1, {},
                                   program.editionName, program.region,      [] { return std::string("13/12/2026"); }};
}

// The budget file, written once: guide 1's partidas marked in turn until 2,000 lines.
const std::filesystem::path& budgetFile() {
  static const std::filesystem::path path = [] {
    const store::Table& partidas = bench::startedEdition().guide(store::Guide::Guia1)->partidas;
    std::vector<store::Record> rows(partidas.begin(), partidas.end());
    std::vector<const store::Record*> pointers;
    std::vector<std::string> order;
    for (store::Record& row : rows) {
      row.setField(store::field::kMark, "1");
      pointers.push_back(&row);
    }
    for (std::size_t i = 0; i < kLines; ++i)
      order.emplace_back(store::trim(rows[i % rows.size()].field(store::field::kCovenin)));
    store::SilentUserInterface ui;
    budget::BudgetSession session(environment());
    session.createFromMarks(pointers, order, budget::LineOrder::Marking, ui);
    const auto file = bench::editionFolder() / "presupuesto-2000.pre";
    if (session.document().lines.size() != kLines || !session.saveFile(file, budget::SaveCommand::SaveAs, ui))
      std::abort();
    return file;
  }();
  return path;
}

// "&Abrir" of the budget file.
budget::OpenOutcome openedFile(budget::BudgetSession& session, store::UserInterface& ui) {
  std::optional<budget::PreFile> file = budget::readBudgetFile(budgetFile(), budget::FileCommand::Open, ui);
  if (!file) std::abort();
  return session.openFile(budgetFile(), std::move(*file), budget::FileCommand::Open, ui);
}

void openBudget(benchmark::State& state) {
  budgetFile();
  store::SilentUserInterface ui;
  for (auto _ : state) {
    budget::BudgetSession session(environment());
    benchmark::DoNotOptimize(openedFile(session, ui).opened);
  }
  state.counters["lines"] = kLines;
}
BENCHMARK(openBudget)->Unit(benchmark::kMillisecond);

void recalculateBudget(benchmark::State& state) {
  store::SilentUserInterface ui;
  budget::BudgetSession session(environment());
  openedFile(session, ui);
  for (auto _ : state) benchmark::DoNotOptimize(session.recalculate(ui).linesPriced);
}
BENCHMARK(recalculateBudget)->Unit(benchmark::kMillisecond);

void saveBudget(benchmark::State& state) {
  store::SilentUserInterface ui;
  budget::BudgetSession session(environment());
  openedFile(session, ui);
  const auto out = bench::editionFolder() / "presupuesto-copia.pre";
  for (auto _ : state) benchmark::DoNotOptimize(session.saveFile(out, budget::SaveCommand::Save, ui));
}
BENCHMARK(saveBudget)->Unit(benchmark::kMillisecond);

// What the issue times: open, recalculate and save, together.
void openRecalculateSave(benchmark::State& state) {
  budgetFile();
  store::SilentUserInterface ui;
  const auto out = bench::editionFolder() / "presupuesto-copia.pre";
  for (auto _ : state) {
    budget::BudgetSession session(environment());
    openedFile(session, ui);
    session.recalculate(ui);
    benchmark::DoNotOptimize(session.saveFile(out, budget::SaveCommand::Save, ui));
  }
}
BENCHMARK(openRecalculateSave)->Unit(benchmark::kMillisecond);

}  // namespace
