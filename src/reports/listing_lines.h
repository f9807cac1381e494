// Lines shared by the listing files of partidas and of where-used results: the
// edition title line, descriptions laid out to a width, CSV rows of partida
// fields, and the progress and Cancel check between rows.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "store/record.h"
#include "store/user_interface.h"

namespace baltu::reports {

enum class ListingEnd { Completed, Stopped };

// A line of a listing file, ended in CR LF.
void writeFileLine(std::ostream& out, std::string_view text);
// What the description lines of a text listing file begin with, and how wide they are.
inline constexpr std::string_view kDescriptionIndent = "    ";
inline constexpr std::size_t kDescriptionWidth = 74;

// edition name + " - Guía Referencial de Costos de Construcción".
std::string listingTitleLine(std::string_view editionName);

// A description laid out in lines of `width` characters (no indent): every line but
// the last justified to the width, a word longer than the width cut with "-".
std::vector<std::string> layOutDescription(std::string_view description, std::size_t width = kDescriptionWidth);

// Codes of the partidas-as-insumos guides ("EDF...", "REM..."), whose F7 their own passes keep.
bool isNineThousandCode(std::string_view code);

// With more than 15 rows and a progress interface: shows the progress of row k
// (from 1 of `count`) and tells whether Cancel stopped the file.
bool fileStoppedBeforeRow(std::size_t k, std::size_t count, store::UserInterface* progress);

// The text with each double quote doubled, as the CSV files write quoted text.
std::string doubledQuotes(std::string_view text);

// A partida field written as a CSV column, and its heading ("COVENIN;").
struct CsvColumn {
  std::size_t fieldNumber;
  std::string_view heading;
};
// One CSV row: "k;", each column's field as stored followed by ";", then with
// `description` the trimmed description with its double quotes doubled.
std::string partidaCsvRow(std::size_t k, const store::Record& row, const std::vector<CsvColumn>& columns,
                          bool description);

}  // namespace baltu::reports
