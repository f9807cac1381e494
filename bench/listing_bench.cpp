// The partida listing of guide 1 of a full-scale sample edition (about 5,000
// partidas): the printed listing laid out as a page document with the
// program's own text measure, and the CSV file saved from the window (save
// dialog answered, progress window, file written). Runs in baltu_gui_bench.
#include <benchmark/benchmark.h>

#include <numeric>

#include "bench_edition.h"
#include "browser/partida_listing_page.h"
#include "gui/browser/listing_file_export.h"
#include "platform/document_dialogs.h"
#include "platform/qt_user_interface.h"
#include "platform/report_text_measure.h"
#include "pricing/price_passes.h"
#include "reports/report_images.h"
#include "store/folders.h"

namespace {

using namespace baltu;

struct Guide1Listing {
  startup::Program& program = bench::startedEdition();
  const pricing::PricingContext context;
  const pricing::GuideContext& guide;
  browser::ListingContext listing;
  std::vector<std::size_t> rows;

  Guide1Listing() : context(program.pricing->context(silent())), guide(program.pricing->guide(store::Guide::Guia1)) {
    listing.guide = store::Guide::Guia1;
    listing.editionName = program.editionName;
    listing.refreshRecalculatedPrice = [this](store::Record& row) { pricing::recalculatePartida(context, guide, row); };
    rows.resize(guide.tables.partidas.size());
    std::iota(rows.begin(), rows.end(), std::size_t{0});
  }
  static store::UserInterface& silent() {
    static store::SilentUserInterface ui;
    return ui;
  }
};

void printedListingGuide1(benchmark::State& state) {
  Guide1Listing g;
  const reports::ReportImagesInFolder images(store::temporaryFolder());
  const platform::PrinterTextMeasure measure;
  int pages = 0;
  for (auto _ : state) {
    reports::PrintJob job(measure, Guide1Listing::silent());
    browser::printPartidaListing(job, g.guide.tables.partidas, g.rows, g.listing, reports::Destination::Screen,
                                 store::temporaryFolder());
    pages = job.document().pageCount();
  }
  state.counters["rows"] = static_cast<double>(g.rows.size());
  state.counters["pages"] = pages;
}
BENCHMARK(printedListingGuide1)->Unit(benchmark::kMillisecond)->Iterations(3);

void csvFileFromTheWindowGuide1(benchmark::State& state) {
  Guide1Listing g;
  g.listing.options.output = browser::ListingOutput::CsvFile;
  const std::filesystem::path file = bench::editionFolder() / "listado-bench.csv";
  const platform::ScopedSaveFileAnswerer answerer(
      [&](const QString&, const std::filesystem::path&) -> std::optional<std::filesystem::path> { return file; });
  platform::QtUserInterface ui;
  for (auto _ : state) {
    if (!browser::ui::exportListingFile(g.guide.tables.partidas, g.rows, g.listing, bench::editionFolder(), ui,
                                        nullptr))
      state.SkipWithError("the listing was not saved");
  }
  state.counters["rows"] = static_cast<double>(g.rows.size());
}
BENCHMARK(csvFileFromTheWindowGuide1)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
