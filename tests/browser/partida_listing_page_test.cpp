// The printed partida listing, laid out with the fixed-width measurer and
// compared whole against the expected dumps in tests/browser/expected (set
// BALTU_WRITE_EXPECTED=1 to write them afresh, then read the differences
// before committing).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <numeric>
#include <sstream>

#include "browser/partida_listing_page.h"
#include "reports/report_images.h"
#include "store/text.h"
#include "support/expected_file.h"
#include "support/fixed_measure.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace baltu::browser {
namespace {

using namespace reports;

using baltu::test::firstDifference;
using baltu::test::readFile;
using store::Guide;
using store::Record;

const std::filesystem::path kExpected = BALTU_BROWSER_EXPECTED_DIR;

Record partida(const std::string& code, const std::string& description, const std::string& covenin) {
  return Record::fromFields({code, store::cp(description), covenin, "m3", "   12,500", "      1.234,56",
                             "      1.300,00", "  387,38", "  301,50", "U", "0"});
}

std::string words(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += i % 3 == 0 ? "CONCRETO " : i % 3 == 1 ? "ARMADO " : "VACIADO ";
  return text;
}

class PartidaListingPageTest : public ::testing::Test {
 protected:
  PartidaListingPageTest() : images(folder.path()) {
    table = {
        partida("  G1011001", "EXCAVACION A MANO EN TIERRA", "E311000120"),
        partida("  G1011002", "CONCRETO DE f'c 150 kg/cm2 PARA ESCALERAS, ACABADO CARAVISTA, MAYOR DE 12 M DE ALTURA",
                "E311000130"),
        partida("  G1011003", "", "E311000140")};
    context.editionName = "SEPTIEMBRE 2011";
  }

  std::string print(const store::Table& rows, Destination destination = Destination::Screen) {
    std::vector<std::size_t> all(rows.size());
    std::iota(all.begin(), all.end(), std::size_t{0});
    PrintJob job(measure, ui);
    endCode = printPartidaListing(job, rows, all, context, destination, folder.path());
    return store::toUtf8(dumpPageDocument(job.document()));
  }

  void expectDump(const std::string& dump, const char* file) {
    if (std::getenv("BALTU_WRITE_EXPECTED") != nullptr) std::ofstream(kExpected / file, std::ios::binary) << dump;
    const std::string expected = readFile(kExpected / file);
    EXPECT_EQ(dump, expected) << file << ": " << firstDifference(expected, dump);
  }

  baltu::test::TempFolder folder;
  ReportImagesInFolder images;
  baltu::test::FixedMeasure measure;
  baltu::test::ScriptedUi ui;
  store::Table table;
  ListingContext context;
  int endCode = 0;
};

ListingOptions only(bool ListingOptions::*field) {
  ListingOptions o;
  o.partidaCode = o.description = o.covenin = o.unit = o.rendimiento = false;
  o.basePrice = o.recalculatedPrice = o.fcas1 = o.fcas2 = false;
  o.*field = true;
  return o;
}

TEST_F(PartidaListingPageTest, WholeListingsMatchTheExpectedDumps) {
  struct Case {
    const char* file;
    Guide guide;
    bool sortByCode;
    ListingOptions options;
  };
  ListingOptions allOn;
  ListingOptions noDescription;
  noDescription.description = false;
  noDescription.borders = false;
  ListingOptions guia6;
  guia6.editionDate = false;
  guia6.unit = guia6.rendimiento = false;
  const Case cases[] = {
      // Every field with the partida code of /I, borders, the edition line.
      {"listing_all_fields.txt", Guide::Guia1, true, allOn},
      // The description alone spreads the number column; without /I the code is neither printed nor counted.
      {"listing_description_only.txt", Guide::Guia3, false, only(&ListingOptions::description)},
      // No description: the spare width goes to every column; no borders.
      {"listing_no_description.txt", Guide::Guia1, false, noDescription},
      // "CODIGO" for the COVENIN column, no edition line, fields left out.
      {"listing_guia6.txt", Guide::Guia6, false, guia6},
  };
  for (const Case& c : cases) {
    context.guide = c.guide;
    context.sortByCode = c.sortByCode;
    context.options = c.options;
    expectDump(print(table), c.file);
    EXPECT_EQ(endCode, kEndScreen) << c.file;
  }
}

// A row that does not fit the rest of a page starts the next one; a
// description longer than a whole page goes on under the heading of the page
// after, and every page carries its number.
TEST_F(PartidaListingPageTest, LongDescriptionsBreakThePage) {
  store::Table rows;
  for (int i = 0; i < 30; ++i)
    rows.push_back(partida("  G10110" + std::to_string(10 + i), words(8), "E3110" + std::to_string(10 + i)));
  rows.push_back(partida("  G1011099", words(700), "E311099"));
  rows.push_back(partida("  G1011100", "ULTIMA", "E311100"));
  const std::string dump = print(rows);
  expectDump(dump, "listing_page_breaks.txt");
  for (const char* number : {"1 -1-", "1 -2-", "1 -3-", "1 -4-"})
    EXPECT_NE(dump.find(number), std::string::npos) << number;
  // Nothing is drawn below the foot of a page.
  std::istringstream lines(dump);
  for (std::string line; std::getline(lines, line);) {
    float x = 0, y = 0;
    if (std::sscanf(line.c_str(), "wrap %f %f", &x, &y) == 2) {
      EXPECT_LT(y, 9.8f) << line;
    }
  }
}

// To the printer, a long listing reports every row; Cancel stops it after the
// row it was pressed on and the document is thrown away.
TEST_F(PartidaListingPageTest, PrinterProgressAndCancel) {
  store::Table rows(27, table[0]);
  ui.stopAfterEvents = 3;
  print(rows, Destination::Printer);
  EXPECT_EQ(endCode, kEndStopped);
  const std::vector<std::string> expected = {"Preparando datos por Partida 1 de 27", "0%",
                                             "Preparando datos por Partida 2 de 27", "4%",
                                             "Preparando datos por Partida 3 de 27", "7%"};
  EXPECT_EQ(ui.progress, expected);

  ui = {};
  print(store::Table(26, table[0]), Destination::Printer);
  EXPECT_EQ(endCode, kEndPrinter);
  EXPECT_TRUE(ui.progress.empty());
}

}  // namespace
}  // namespace baltu::browser
