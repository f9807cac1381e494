// The partida listing as files: the CSV file for spreadsheets and the fixed-layout
// text file, over the rows of the list on screen (selected, marked or all).
#pragma once

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "reports/listing_options.h"
#include "store/guide_id.h"
#include "store/tables.h"
#include "store/user_interface.h"

namespace baltu::reports {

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

enum class ListingEnd { Completed, Stopped };

enum class ListingForm { Csv, Text, Printed };

// The rows a listing takes: `rows` without the indexes past the table, in their order.
std::vector<std::size_t> existingRows(const store::Table& partidas, const std::vector<std::size_t>& rows);

// The row as the listing writes it: a copy of the stored row whose recalculated
// unit price is brought up to date first when that field is listed (partidas of
// the 9000 guides keep the F7 their own passes gave).
store::Record listingRow(const store::Record& stored, const ListingContext& context);

// The guide name line of a listing ("Guía 1 - Edificaciones"; printed in capitals).
std::string listingGuideName(store::Guide guide, ListingForm form);
// edition name + " - Guía Referencial de Costos de Construcción".
std::string listingTitleLine(std::string_view editionName);

// A description laid out in lines of `width` characters (no indent): every line but
// the last justified to the width, a word longer than the width cut with "-".
std::vector<std::string> layOutDescription(std::string_view description, std::size_t width = 74);

// Codes of the partidas-as-insumos guides ("EDF...", "REM..."), whose F7 their own passes keep.
bool isNineThousandCode(std::string_view code);

// With more than 15 rows and a progress interface: shows the progress of row k
// (from 1 of `count`) and tells whether Cancel stopped the file.
bool fileStoppedBeforeRow(std::size_t k, std::size_t count, store::UserInterface* progress);

// A partida field written as a CSV column, and its heading ("COVENIN;").
struct CsvColumn {
  std::size_t fieldNumber;
  std::string_view heading;
};
// One CSV row: "k;", each column's field as stored followed by ";", then with
// `description` the trimmed description with its double quotes doubled.
std::string partidaCsvRow(std::size_t k, const store::Record& row, const std::vector<CsvColumn>& columns,
                          bool description);

// `rows` are indexes into `partidas` in list order; indexes past the table are left out.
// Both return Stopped when Cancel ended the listing; the rows before it are written.
ListingEnd writePartidaListingCsv(std::ostream& out, const store::Table& partidas,
                                  const std::vector<std::size_t>& rows, const ListingContext& context);
ListingEnd writePartidaListingText(std::ostream& out, const store::Table& partidas,
                                   const std::vector<std::size_t>& rows, const ListingContext& context);

}  // namespace baltu::reports
