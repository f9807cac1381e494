// The unit-price analysis report on guide 1 of a full-scale sample edition,
// measured with the printer-resolution measurer the program uses: the page
// document of one analysis, of "Todas" (every partida of the guide), the
// preview opened on the latter, and a 100-page PDF file.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <filesystem>
#include <memory>
#include <vector>

#include "bench_edition.h"
#include "platform/pdf_file.h"
#include "platform/preview_window.h"
#include "platform/report_text_measure.h"
#include "reports/analysis_page.h"
#include "reports/report_images.h"
#include "startup/startup.h"

namespace {

using namespace baltu;

const std::filesystem::path& imageFolder() {
  static const std::filesystem::path folder = [] {
    auto path = std::filesystem::temp_directory_path() / "baltu-bench-images";
    std::filesystem::create_directories(path);
    if (!reports::writeReportImages(path)) std::abort();
    return path;
  }();
  return folder;
}

// The report over the first `count` partidas of guide 1 (all when count is 0).
struct AnalysisDocument {
  store::SilentUserInterface ui;
  platform::PrinterTextMeasure measure;
  reports::PrintJob job{measure, ui};

  explicit AnalysisDocument(std::size_t count) {
    const pricing::PricingSession& session = *bench::startedEdition().pricing;
    const pricing::GuideContext& guide = session.guide(store::Guide::Guia1);
    const pricing::PricingContext context = session.context(ui);
    const reports::AnalysisReport report{context,
                                         guide,
                                         bench::startedEdition().editionName,
                                         session.edition().cestaticket,
                                         session.edition().bono,
                                         false,
                                         imageFolder()};
    std::vector<const store::Record*> partidas;
    for (const store::Record& row : guide.tables.partidas) {
      if (count != 0 && partidas.size() == count) break;
      partidas.push_back(&row);
    }
    reports::printAnalyses(job, report, partidas, reports::Destination::Screen);
  }
};

void oneAnalysis(benchmark::State& state) {
  bench::startedEdition();
  for (auto _ : state) {
    AnalysisDocument document(1);
    benchmark::DoNotOptimize(document.job.document().operations().size());
  }
}
BENCHMARK(oneAnalysis)->Unit(benchmark::kMillisecond);

void everyAnalysisOfGuide1(benchmark::State& state) {
  bench::startedEdition();
  for (auto _ : state) {
    AnalysisDocument document(0);
    state.counters["pages"] = document.job.document().pageCount();
  }
}
BENCHMARK(everyAnalysisOfGuide1)->Unit(benchmark::kMillisecond)->Iterations(3);

// From the finished document to the preview showing its first page.
void previewOfGuide1(benchmark::State& state) {
  AnalysisDocument document(0);
  for (auto _ : state) {
    platform::PreviewWindow preview(document.job.document(), document.ui);
    preview.show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(preview.grab());
  }
}
BENCHMARK(previewOfGuide1)->Unit(benchmark::kMillisecond)->Iterations(5);

void pdfOf100Pages(benchmark::State& state) {
  AnalysisDocument document(100);
  const auto file = std::filesystem::temp_directory_path() / "baltu-bench-100.pdf";
  for (auto _ : state) {
    if (!platform::writePdf(document.job.document(), file)) state.SkipWithError("PDF not written");
  }
  std::filesystem::remove(file);
}
BENCHMARK(pdfOf100Pages)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
