// The partida listing as files: the CSV file for spreadsheets and the fixed-layout
// text file, over the rows of the list on screen (selected, marked or all).
#pragma once

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "browser/listing_options.h"
#include "reports/listing_lines.h"
#include "store/guide_id.h"
#include "store/tables.h"
#include "store/user_interface.h"

namespace baltu::browser {

using reports::ListingEnd;

// Brings the recalculated unit price (F7) of one partida up to date in the record it
// is given. The listing hands it a copy of the row and writes the F7 left there.
using RecalculatedPriceRefresher = std::function<void(store::Record& partida)>;

struct ListingContext {
  store::Guide guide = store::Guide::Guia1;
  std::string editionName;  // trimmed, as read from the insumo file
  bool sortByCode = false;  // the /I switch: only then does the partida code field exist
  ListingOptions options;
  // Called for every row whose trimmed code does not begin with "EDF" or "REM" when
  // the recalculated price is written; empty writes F7 as stored.
  RecalculatedPriceRefresher refreshRecalculatedPrice;
  // With more than 15 rows: progress texts before each row and Cancel between rows.
  store::UserInterface* progress = nullptr;
};

enum class ListingForm { Csv, Text, Printed };

// The rows a listing takes: `rows` without the indexes past the table, in their order.
std::vector<std::size_t> existingRows(const store::Table& partidas, const std::vector<std::size_t>& rows);

// The row as the listing writes it: a copy of the stored row whose recalculated
// unit price is brought up to date first when that field is listed (partidas of
// the 9000 guides keep the F7 their own passes gave).
store::Record listingRow(const store::Record& stored, const ListingContext& context);

// The guide name line of a listing ("Guía 1 - Edificaciones"; printed in capitals).
std::string listingGuideName(store::Guide guide, ListingForm form);

// `rows` are indexes into `partidas` in list order; indexes past the table are left out.
// Both return Stopped when Cancel ended the listing; the rows before it are written.
ListingEnd writePartidaListingCsv(std::ostream& out, const store::Table& partidas, const std::vector<std::size_t>& rows,
                                  const ListingContext& context);
ListingEnd writePartidaListingText(std::ostream& out, const store::Table& partidas,
                                   const std::vector<std::size_t>& rows, const ListingContext& context);

}  // namespace baltu::browser
