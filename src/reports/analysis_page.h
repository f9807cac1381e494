// The unit-price analysis report: one page per partida with the page frame
// (logo, organisation names, watermark, title, edition, legal note) and the
// body of a partida (data block, description, materials, equipment
// and labour with their totals, man-hour lines and the price build-up). Every
// figure comes from the pricing engine, so the unit price on the page is the
// listing's recalculated price.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "pricing/analysis.h"
#include "pricing/edition_table.h"
#include "pricing/pricing_context.h"
#include "reports/print_job.h"
#include "store/record.h"

namespace baltu::reports {

// What every page of one report needs besides the partida.
struct AnalysisReport {
  const pricing::PricingContext& context;  // priced with context.user
  const pricing::GuideContext& guide;
  std::string editionName;              // Windows-1252
  store::Cents editionCestaticket = 0;  // the edition's allowances, Bs. per worker per day
  store::Cents editionBono = 0;
  bool sortByCode = false;            // the insumo-code columns (/I)
  std::filesystem::path imageFolder;  // where "Logo_APU.BMP" and "Fondo_APU.BMP" are
};

// The budget line a page is printed for: its number in the budget and its
// quantity. Its page shows both in the data block, leaves the tax out, ends
// at the unit price without I.V.A. and boxes quantity × price below the legal
// note.
struct BudgetLineOnPage {
  int number = 0;
  double quantity = 1;
};

// The document title of the report.
std::string analysisTitle();  // "Vista previa - Análisis de Precios Unitarios"

// The lowest row a body text may take: the legal note starts below it. A body
// that reaches it continues on a further page under the same frame.
float analysisBodyLimit(const PageGeometry& geometry);

// Draws the page frame on the current page.
void drawAnalysisFrame(PrintJob& job, const AnalysisReport& report);
// Draws the frame and the body of one partida, from the current page on
// (further pages when the body does not fit). A partida of the partidas-as-
// insumos guides (9000ED, 9000RM) is priced at its direct cost: its body has
// the code column, plain totals labels and no administration, utility or tax.
void drawAnalysisPage(PrintJob& job, const AnalysisReport& report, const store::Record& partida,
                      const BudgetLineOnPage* budgetLine = nullptr);

// The whole report: starts the document (title, Arial, Carta, the flag word of
// the destination), adds the logo and then the watermark, draws one page per
// partida through the page loop and ends the document. Returns the end code.
int printAnalyses(PrintJob& job, const AnalysisReport& report, const std::vector<const store::Record*>& partidas,
                  Destination destination);

}  // namespace baltu::reports
