// The where-used answer as files: the CSV file and the text file of the
// single-guide view and of the all-guides view. Windows-1252, CR LF.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "insumos/selected_insumo.h"
#include "insumos/where_used_options.h"
#include "reports/listing_lines.h"
#include "store/guide_id.h"
#include "store/record.h"
#include "store/user_interface.h"

namespace baltu::insumos {

using reports::ListingEnd;

enum class WhereUsedView { Simple, Multiple };

struct WhereUsedContext {
  WhereUsedView view = WhereUsedView::Simple;
  store::Guide guide = store::Guide::Guia1;                     // the guide searched by the simple view
  std::array<bool, insumos::kWhereUsedGuideCount> installed{};  // the multiple view's guides
  std::string editionName;                                      // trimmed
  bool sortByCode = false;                                      // /I: the insumo code exists
  bool partidaCodeOffered = false;                              // whereUsedPartidaCodeOffered
  WhereUsedOptions options;
  // Brings F7 of a copy of a partida of the guide up to date; called for every
  // result whose code does not begin with "EDF" or "REM" when the recalculated
  // price is written. Empty writes F7 as found.
  std::function<void(store::Guide guide, store::Record& partida)> refreshRecalculatedPrice;
  store::UserInterface* progress = nullptr;  // as the partida listing's
};

// The texts of one section of the all-guides view (Windows-1252).
struct WhereUsedSection {
  std::string_view csvName;
  std::string_view textName;
  std::size_t hyphens;  // the text file's line under the name
  std::string_view textTotalLabel;
  std::string_view printedHeading;
  std::string_view printedShortName;  // after "Partida Nº: k - "
  bool isCostGuide;                   // GUIA1..GUIA7: left out of the files when not installed
};
// Section i in kWhereUsedGuides order.
const WhereUsedSection& whereUsedSection(std::size_t i);
// Whether section i is written: a cost guide only when installed.
bool writesWhereUsedSection(std::size_t i, const WhereUsedContext& context);

// "Guía 1 - Edificaciones" ... the name line of the simple view's guide.
std::string whereUsedGuideName(store::Guide guide);
// "REPORTE: Insumo en Partidas - Vista Simple" or "... - Vista Múltiple".
std::string whereUsedReportLine(WhereUsedView view);

// The message shown when the search found nothing, with "\r\n" line breaks, and its caption.
std::string whereUsedNothingFoundText(const insumos::SelectedInsumo& insumo, WhereUsedView view, bool sortByCode);
std::string whereUsedCaption(WhereUsedView view);

// The insumo block at the top of both files, one entry per line.
std::vector<std::string> insumoBlockLines(const insumos::SelectedInsumo& insumo, const WhereUsedContext& context);

// A result as written: a copy with F7 brought up to date when it is written.
store::Record whereUsedRow(const store::Record& result, store::Guide guide, const WhereUsedContext& context);

// Whether the partida code field is offered: with /I, or in the simple view of
// a partidas-as-insumos guide (the browser of those partidas is the list on screen).
bool whereUsedPartidaCodeOffered(bool sortByCode, WhereUsedView view, store::Guide guide);

// Whether the partida code field is written.
bool writesWhereUsedPartidaCode(const WhereUsedContext& context);

// Both return Stopped when Cancel ended the file; the rows before it are written.
ListingEnd writeWhereUsedCsv(std::ostream& out, const insumos::SelectedInsumo& insumo, const WhereUsedContext& context);
ListingEnd writeWhereUsedText(std::ostream& out, const insumos::SelectedInsumo& insumo,
                              const WhereUsedContext& context);

}  // namespace baltu::insumos
