/*
 * Runs the whole printed budget into one print job. It first checks there is something to print,
 * starts the document with screen or printer flags, registers the images, and draws the pages of
 * budget lines. When analyses are asked for and at least one line is a guide line, it then draws
 * one analysis page per guide line while the resources are gathered, followed by the materials,
 * equipment and labour listings. The job's stopped state is tested between stages, so a user stop
 * ends the run at the next check. Once the document has started, the returned code comes from
 * endDocument.
 */
#include "budget/budget_print.h"

#include <algorithm>
#include <cstdlib>

#include "budget/budget_pages.h"
#include "budget/budget_session.h"
#include "budget/budget_totals.h"
#include "budget/resource_listings.h"
#include "reports/analysis_page.h"
#include "reports/report_images.h"
#include "store/text.h"

namespace baltu::budget {

// Built fresh on each call and shown when the budget has no lines.
store::Message nothingToPrintMessage() {
  store::Message message;
  message.caption = "Baltu - Presupuestos";
  message.text = store::cp("¡No hay nada que imprimir!.");
  message.icon = store::MessageIcon::Error;
  return message;
}

// Takes the text between the first '(' and the first " %)" after it, so a label "I.V.A. (16,00 %)
// Bs.:" gives "16,00". A label lacking either piece gives an empty string.
std::string ivaPercentTextShown(const BudgetDocument& document) {
  const std::string& label = document.ivaLabel;
  const std::size_t open = label.find('(');
  const std::size_t close = label.find(" %)", open);
  if (open == std::string::npos || close == std::string::npos) return {};
  return label.substr(open + 1, close - open - 1);
}

int printBudget(reports::PrintJob& job, BudgetSession& session, const BudgetPrintSettings& settings,
                store::UserInterface& ui) {
  const BudgetDocument& document = session.document();
  // Checked before the job starts, so an empty budget opens no document and returns 0.
  if (document.lines.empty()) {
    ui.showMessage(nothingToPrintMessage());
    return 0;
  }
  const bool screen = settings.destination == reports::Destination::Screen;
  if (!job.startDocument("PRESUPUESTO", "Arial", reports::Paper::Carta, settings.destination,
                         screen ? reports::kAnalysisScreenFlags : reports::kAnalysisPrinterFlags))
    return 0;
  // The organisation's mark of the budget pages, then the analysis pages' logo and watermark.
  reports::addReportImages(job, settings.imageFolder, {reports::ReportImage::BudgetLogo});
  // Read between the two image calls, so `mark` keeps the graphic the job held right after the
  // budget logo was added, before the analysis images are added.
  const int mark = job.logoGraphic;
  reports::addReportImages(job, settings.imageFolder,
                           {reports::ReportImage::Logo, reports::ReportImage::AnalysisWatermark});
  // A stop during image loading still closes the document and returns its end code.
  if (job.stopped()) return job.endDocument();

  // Takes the analyses step only with the setting on, some line linked to the guide, and no stop
  // after the budget pages.
  drawBudgetPages(job, BudgetPageContext{document, ivaPercentTextShown(document), mark}, ui);
  const bool anyGuideLine = std::any_of(document.lines.begin(), document.lines.end(), isGuideLine);
  if (settings.withAnalyses && anyGuideLine && !job.stopped()) {
    // Called from inside gatherResources' loop while the values in use are in force, so each
    // analysis page is priced with the same values as the gathered resources.
    const auto drawAnalysis = [&](const BudgetLine& line, const pricing::PricingContext& context,
                                  const pricing::GuideContext& guide) {
      if (job.stopped()) return;
      const pricing::PricingSession& pricing = session.environment().pricing;
      const reports::AnalysisReport report{context,
                                           guide,
                                           settings.editionName,
                                           pricing.edition().cestaticket,
                                           pricing.edition().bono,
                                           settings.sortByCode,
                                           settings.imageFolder};
      // atoi gives 0 for a line number that does not start with digits.
      const reports::BudgetLineOnPage onPage{std::atoi(line.number.c_str()), amountValue(line.quantity)};
      job.newPage();
      job.resetGeometry();
      reports::drawAnalysisPage(job, report, *line.link, &onPage);
    };
    // Gathering and drawing the analyses happen in one pass over the guide lines.
    const GatheredResources gathered =
        gatherResources(session, settings.fcasRule, settings.sortByCode, ui, drawAnalysis);
    const ListingHeader header{document, document.edition, settings.sortByCode};
    // Skips a listing with nothing in it, or any listing after a stop; each one drawn starts on a
    // fresh page with reset geometry.
    const auto listing = [&](bool present, const auto& draw) {
      if (!present || job.stopped()) return;
      job.newPage();
      job.resetGeometry();
      draw();
    };
    // hasMaterials ignores the three transport rows, so analyses that use only transport
    // percentages print no materials listing.
    listing(gathered.lists.hasMaterials(), [&] { drawMaterialsListing(job, header, gathered.lists); });
    listing(!gathered.lists.equipment.empty(), [&] { drawEquipmentListing(job, header, gathered.lists); });
    listing(!gathered.lists.labour.empty(),
            [&] { drawLabourListing(job, header, gathered.lists, gathered.summary(SummaryForm::Printed)); });
  }
  return job.endDocument();
}

}  // namespace baltu::budget
