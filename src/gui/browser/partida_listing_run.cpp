/*
 * Runs a partida listing from the print dialog's choice. The options dialog opens with the options
 * stored in the settings and with the chosen destination. The accepted options are written back
 * and saved. The selected rows then either go to a text or CSV export, or are built into a print
 * job that is shown in the preview or sent to the printer. Prices are refreshed during the listing
 * through a callback that recalculates a partida with the session's context and guide.
 */
#include "gui/browser/partida_listing_run.h"

#include <optional>

#include "browser/partida_listing_page.h"
#include "gui/browser/listing_file_export.h"
#include "gui/browser/listing_options_dialog.h"
#include "platform/preview_window.h"
#include "platform/progress_window.h"
#include "platform/report_text_measure.h"
#include "pricing/price_passes.h"

namespace baltu::browser::ui {

bool runPartidaListing(const PartidaListingSources& sources, PrintSelection selection, reports::Destination destination,
                       platform::QtUserInterface& ui, QWidget* parent) {
  pricing::PricingSession& session = sources.session;
  const browser::ListingOutput opening =
      destination == reports::Destination::Printer ? browser::ListingOutput::Printer : browser::ListingOutput::Screen;
  const std::optional<browser::ListingOptions> options = browser::ui::runListingOptionsDialog(
      browser::readListingOptions(session.settings().block1), opening, sources.guide, sources.withCodes, parent);
  // A cancelled dialog leaves the stored options untouched, and nothing runs.
  if (!options) return false;
  browser::writeListingOptions(*options, session.settings().block1);
  // A failed settings save is reported but does not stop the listing; the options just chosen are
  // still used.
  if (const pricing::SettingsSaveResult saved = session.saveSettings(); !saved.ok)
    ui.showMessage(store::Message{"Baltu", saved.message, store::MessageIcon::Error});

  const pricing::PricingContext context = session.context(ui);
  const pricing::GuideContext& guide = session.guide(sources.guide);
  browser::ListingContext listing;
  listing.guide = sources.guide;
  listing.editionName = sources.editionName;
  listing.sortByCode = sources.withCodes;
  listing.options = *options;
  // The lambda holds context and guide by reference, so the listing may call it only during this
  // function.
  listing.refreshRecalculatedPrice = [&](store::Record& partida) {
    pricing::recalculatePartida(context, guide, partida);
  };
  const store::Table& rows = sources.list.workingCopy();
  // The dialog's selection decides which rows are listed; they are passed as indexes into the
  // working copy.
  const std::vector<std::size_t> listed = rowIndexesToPrint(sources.list, selection);

  switch (options->output) {
    case browser::ListingOutput::TextFile:
    case browser::ListingOutput::CsvFile:
      // File outputs return the export's own result, so a failed or cancelled save gives false.
      return browser::ui::exportListingFile(rows, listed, listing, sources.dataFolder, ui, parent);
    case browser::ListingOutput::Screen:
    case browser::ListingOutput::Printer: break;
  }
  const reports::Destination printedTo =
      options->output == browser::ListingOutput::Printer ? reports::Destination::Printer : reports::Destination::Screen;
  const platform::PrinterTextMeasure measure;
  reports::PrintJob job(measure, ui);
  {
    // To the printer, a long listing is built behind a progress window with Cancel.
    std::optional<platform::ProgressScope> progress;
    // The progress scope lives only inside this block, so its window is gone before the document
    // is presented. Example: a printer listing with more rows than kListingPrintProgressThreshold
    // shows it; a screen preview never does.
    if (printedTo == reports::Destination::Printer && listed.size() > browser::kListingPrintProgressThreshold)
      progress.emplace(ui, QStringLiteral("Imprimir listado de partidas"),
                       QStringLiteral("Preparando datos por Partida "), parent);
    browser::printPartidaListing(job, rows, listed, listing, printedTo, sources.reportImages);
  }
  platform::presentDocument(job.document(), ui, parent);
  // A print that ends with kEndStopped counts as not run to its end; any other end code gives
  // true.
  return job.document().endCode() != reports::kEndStopped;
}

}  // namespace baltu::browser::ui
