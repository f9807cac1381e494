/*
 * Tests the partida listing's CSV and plain-text writers, the description line layout and the
 * reading and writing of listing options in a fixed-size block. The fixture holds five partida
 * records with their numbers in the store's padded text form, plus a context builder whose
 * recalculated-price callback logs each code it is asked about. Each listing test builds a context
 * from a guide, a sort switch and options, runs a writer over a list of table indices, and
 * compares the whole output with the expected lines. Later tests drive progress and Cancel through
 * ScriptedUi, check word-wrap cases one by one, and check option offsets in a 1268-byte block.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "browser/listing_options.h"
#include "browser/partida_listing.h"
#include "store/binary_fields.h"
#include "store/text.h"
#include "support/expected_file.h"
#include "support/scripted_ui.h"

namespace baltu::browser {
namespace {

using namespace reports;

using store::Guide;
using store::Record;

// Spells out runs of blanks, so the padding between label/value pairs in the expected text can be
// counted rather than typed.
std::string sp(std::size_t n) { return std::string(n, ' '); }
// The line that closes each partida in the text listing: the four-blank indent, then 74
// underscores, the same width the description lines are wrapped and justified to.
const std::string kRule = "    " + std::string(74, '_');

using baltu::test::expectSameFile;
using baltu::test::fileText;

// Field numbers are 1-based in the order given: code 1, description 2, COVENIN 3, unit 4,
// rendimiento 5, base price 6, recalculated price 7. The callback in context() relies on this,
// reading field 1 and writing field 7. FCAS 1, FCAS 2 and the last two fields are the same for
// every row.
Record partida(const char* code, const char* description, const char* covenin, const char* unit,
               const char* rendimiento, const char* base, const char* recalculated) {
  return Record::fromFields({code, store::cp(description), covenin, unit, rendimiento, base, recalculated, "  387,38",
                             "  301,50", "unid./1/1", "0"});
}

// Has a blank at each end and is longer than one 74-column line. The text test shows it trimmed
// and wrapped into three lines, with only the middle one justified.
const char* const kLongDescription =
    "  SUMINISTRO, TRANSPORTE Y COLOCACION DE TUBERIA DE CONCRETO REFORZADO DE 60 CM DE DIAMETRO, "
    "IMPERMEABILIZACION ELASTOMERICA TERMOSOLDADA ANTIADHERENTES CON JUNTAS SELLADAS, SEGUN PLANOS.  ";

// A guide's partida table with numbers held as the data store holds them.
class PartidaListingTest : public ::testing::Test {
 protected:
  // Rows 0, 1 and 3 store "0,00" as their recalculated price and have fresh values in the
  // callback's map. Rows 2 and 4 store real prices and have none. Row 0's description ends in a
  // blank, and row 1's starts with one and holds double quotes, so the tests show trimming and CSV
  // quote doubling.
  store::Table table = {
      partida("   10325", "EXCAVACION A MANO EN TIERRA ", "E311.100.120", "m3", "          8,000",
              "              123,45", "0,00"),
      partida("   10410", " CONCRETO DE \"RESISTENCIA\" 210 KGF/CM2", "E331.120.120", "Unid.", "      1.250,500",
              "            2.345,60", "0,00"),
      partida("EDF-9044", "MORTERO PARA FRISOS", "E411.000.001", "m3", "          1,000", "              512,00",
              "              498,75"),
      partida("   10500", kLongDescription, "E351.110.200", "ml", "         25,000", "           13.456,78", "0,00"),
      partida(" REM-012", "DEMOLICION DE FRISO", "E021.000.010", "m2", "         40,000", "               35,10",
              "               36,20"),
  };
  std::vector<std::string> refreshed;  // codes the fake pricing engine was asked about

  // Every context gets the same edition name, so the second heading line is the same in each
  // expected file.
  ListingContext context(Guide guide, bool sortByCode, ListingOptions options = {}) {
    ListingContext c;
    c.guide = guide;
    c.editionName = "SEPTIEMBRE 2011";
    c.sortByCode = sortByCode;
    c.options = options;
    // Captures this, so calls are logged in the fixture's refreshed vector in the order the writer
    // makes them. It writes only into the row it is handed, and the last test checks that table[0]
    // is still "0,00" afterwards.
    c.refreshRecalculatedPrice = [this](Record& row) {
      // Any code not in this map gets a marker that would show up in the output. So the expected
      // files prove the callback was not used for rows 2 and 4.
      static const std::map<std::string, std::string> fresh = {
          {"10325", "              150,00"},
          {"10410", "            2.900,10"},
          {"10500", "           14.000,01"},
      };
      // Codes are stored right-aligned with leading blanks ("   10325"), so they are trimmed
      // before the map lookup.
      const std::string code(store::trim(row.field(1)));
      refreshed.push_back(code);
      const auto it = fresh.find(code);
      row.setField(7, it != fresh.end() ? it->second : "<not to be refreshed>");
    };
    return c;
  }

  // Both helpers assert that the writer finished as Completed and return everything it wrote to
  // the stream.
  std::string csv(const std::vector<std::size_t>& rows, const ListingContext& c) {
    std::ostringstream out;
    EXPECT_EQ(writePartidaListingCsv(out, table, rows, c), ListingEnd::Completed);
    return out.str();
  }
  std::string text(const std::vector<std::size_t>& rows, const ListingContext& c) {
    std::ostringstream out;
    EXPECT_EQ(writePartidaListingText(out, table, rows, c), ListingEnd::Completed);
    return out.str();
  }
};

// Rows come in the order given ({1, 0, 2}), and the first column numbers them 1..3 in that order,
// not by table index. The CSV keeps codes and numbers with their stored padding but trims the
// description and doubles its quotes. Rows 1 and 0 show the refreshed prices 2.900,10 and 150,00,
// while row 2 keeps its stored 498,75. The heading ends with ';' after DESCRIPCION; a data row
// does not.
TEST_F(PartidaListingTest, CsvWithEverySwitchOnAndTheCodeField) {
  expectSameFile(
      csv({1, 0, 2}, context(Guide::Guia1, true)),
      fileText({
          "Listado de Partidas",
          "SEPTIEMBRE 2011 - Guía Referencial de Costos de Construcción",
          " ",
          "Guía 1 - Edificaciones",
          " ",
          "Total Partidas:  3",
          " ",
          "Nº;CODIGO;COVENIN;UNIDAD;RENDIMIENTO;P.U. BASE;P.U. RECALCULADO;F.C.A.S.1;F.C.A.S.2;DESCRIPCION;",
          "1;   10410;E331.120.120;Unid.;      1.250,500;            2.345,60;            2.900,10;  387,38;  301,50;"
          "CONCRETO DE \"\"RESISTENCIA\"\" 210 KGF/CM2",
          "2;   10325;E311.100.120;m3;          8,000;              123,45;              150,00;  387,38;  301,50;"
          "EXCAVACION A MANO EN TIERRA",
          "3;EDF-9044;E411.000.001;m3;          1,000;              512,00;              498,75;  387,38;  301,50;"
          "MORTERO PARA FRISOS",
      }));
}

// The text form trims codes and numbers ("10500", "25,000") and sets fields in pairs on four
// lines, padded into two columns. The middle description line shows justification at width 74: its
// words use 55 characters over 5 gaps, and the 19 blanks are spread 3,4,4,4,4, the extra going to
// the rightmost gaps. The last line is left as it is. The total is padded wider here than in the
// CSV.
TEST_F(PartidaListingTest, TextWithEverySwitchOnJustifiesTheDescription) {
  expectSameFile(text({3, 1}, context(Guide::Guia1, true)),
                 fileText({
                     "REPORTE: Listado de Partidas",
                     "SEPTIEMBRE 2011 - Guía Referencial de Costos de Construcción",
                     " ",
                     "Guía 1 - Edificaciones",
                     " ",
                     "Total Partidas:    2",
                     " ",
                     "    Partida Nº 1",
                     "    " + sp(9) + "CODIGO: 10500" + sp(21) + "COVENIN: E351.110.200" + sp(1),
                     "    " + sp(10) + "UNIDAD: ml" + sp(19) + "RENDIMIENTO: 25,000" + sp(11),
                     "    " + sp(7) + "P.U. BASE: 13.456,78" + sp(14) + "F.C.A.S.1: 387,38",
                     "    P.U. RECALCULADO: 14.000,01" + sp(14) + "F.C.A.S.2: 301,50",
                     " ",
                     "    DESCRIPCION: ",
                     "    SUMINISTRO, TRANSPORTE Y COLOCACION DE TUBERIA DE CONCRETO REFORZADO DE 60",
                     "    CM" + sp(3) + "DE" + sp(4) + "DIAMETRO," + sp(4) + "IMPERMEABILIZACION" + sp(4) +
                         "ELASTOMERICA" + sp(4) + "TERMOSOLDADA",
                     "    ANTIADHERENTES CON JUNTAS SELLADAS, SEGUN PLANOS.",
                     kRule,
                     " ",
                     "    Partida Nº 2",
                     "    " + sp(9) + "CODIGO: 10410" + sp(21) + "COVENIN: E331.120.120" + sp(1),
                     "    " + sp(10) + "UNIDAD: Unid." + sp(16) + "RENDIMIENTO: 1.250,500" + sp(8),
                     "    " + sp(7) + "P.U. BASE: 2.345,60" + sp(15) + "F.C.A.S.1: 387,38",
                     "    P.U. RECALCULADO: 2.900,10" + sp(15) + "F.C.A.S.2: 301,50",
                     " ",
                     "    DESCRIPCION: ",
                     "    CONCRETO DE \"RESISTENCIA\" 210 KGF/CM2",
                     kRule,
                     " ",
                 }));
}

// Each text line keeps fixed pairs (code/COVENIN, unit/rendimiento, base/FCAS 1, recalculated/FCAS
// 2). When the left field is off, the right one moves into the left column. A line with both
// fields off is dropped, and with the description off the DESCRIPCION block is dropped too. The
// guide title differs between the two outputs: the CSV has an accent and the text does not.
TEST_F(PartidaListingTest, SwitchesOffLeaveOutFieldsAndEmptyLines) {
  ListingOptions o;
  o.covenin = o.unit = o.basePrice = o.fcas2 = o.description = false;  // the code switch is on, but no /I
  // Index 42 produces no row and is not counted in the total, which reads 1.
  const std::vector<std::size_t> rows = {0, 42};                       // an index past the table is left out
  const ListingContext c = context(Guide::Guia4, false, o);

  expectSameFile(csv(rows, c), fileText({
                                   "Listado de Partidas",
                                   "SEPTIEMBRE 2011 - Guía Referencial de Costos de Construcción",
                                   " ",
                                   "Guía 4 - Electromecánica",
                                   " ",
                                   "Total Partidas:  1",
                                   " ",
                                   "Nº;RENDIMIENTO;P.U. RECALCULADO;F.C.A.S.1;",
                                   "1;          8,000;              150,00;  387,38;",
                               }));
  expectSameFile(text(rows, c), fileText({
                                    "REPORTE: Listado de Partidas",
                                    "SEPTIEMBRE 2011 - Guía Referencial de Costos de Construcción",
                                    " ",
                                    "Guía 4 - Electromecanica",
                                    " ",
                                    "Total Partidas:    1",
                                    " ",
                                    "    Partida Nº 1",
                                    "    " + sp(5) + "RENDIMIENTO: 8,000" + sp(22),
                                    "    " + sp(7) + "F.C.A.S.1: 387,38",
                                    "    P.U. RECALCULADO: 150,00" + sp(12),
                                    kRule,
                                    " ",
                                }));
}

// Both cases leave in the CSV's second heading line even though editionDate is off. A data row
// puts ';' after every field but the description, so a row with no fields is just "1;". The Ed9000
// guide title ends in a blank.
TEST_F(PartidaListingTest, CsvRowsEndWithTheLastChosenField) {
  struct Case {
    const char* name;
    bool description;
    const char* heading;
    const char* row;
  };
  const Case cases[] = {
      {"every switch off", false, "Nº;", "1;"},
      {"only the description", true, "Nº;DESCRIPCION;", "1;MORTERO PARA FRISOS"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    ListingOptions o;
    o.editionDate = o.partidaCode = o.covenin = o.unit = o.rendimiento = false;
    o.basePrice = o.recalculatedPrice = o.fcas1 = o.fcas2 = false;
    o.description = k.description;
    expectSameFile(csv({2}, context(Guide::Ed9000, true, o)),
                   fileText({
                       "Listado de Partidas",
                       "SEPTIEMBRE 2011 - Guía Referencial de Costos de Construcción",
                       " ",
                       "Partidas como Insumos - Sector: Edificaciones y Vialidad ",
                       " ",
                       "Total Partidas:  1",
                       " ",
                       k.heading,
                       k.row,
                   }));
  }
}

// Guia6 labels the COVENIN field CODIGO. With the partida code off, that is the only code shown.
// In the text, FCAS 2 moves to the left column because the recalculated price beside it is off.
TEST_F(PartidaListingTest, Guia6CallsTheCoveninFieldCodigo) {
  ListingOptions o;
  o.partidaCode = o.recalculatedPrice = false;
  const ListingContext c = context(Guide::Guia6, true, o);

  expectSameFile(
      csv({0}, c),
      fileText({
          "Listado de Partidas",
          "SEPTIEMBRE 2011 - Guía Referencial de Costos de Construcción",
          " ",
          "Guía 6 - Eléctrica",
          " ",
          "Total Partidas:  1",
          " ",
          "Nº;CODIGO;UNIDAD;RENDIMIENTO;P.U. BASE;F.C.A.S.1;F.C.A.S.2;DESCRIPCION;",
          "1;E311.100.120;m3;          8,000;              123,45;  387,38;  301,50;EXCAVACION A MANO EN TIERRA",
      }));
  expectSameFile(text({0}, c), fileText({
                                   "REPORTE: Listado de Partidas",
                                   "SEPTIEMBRE 2011 - Guía Referencial de Costos de Construcción",
                                   " ",
                                   "Guía 6 - Eléctrica",
                                   " ",
                                   "Total Partidas:    1",
                                   " ",
                                   "    Partida Nº 1",
                                   "    " + sp(9) + "CODIGO: E311.100.120" + sp(11),
                                   "    " + sp(10) + "UNIDAD: m3" + sp(19) + "RENDIMIENTO: 8,000" + sp(12),
                                   "    " + sp(7) + "P.U. BASE: 123,45" + sp(17) + "F.C.A.S.1: 387,38",
                                   "    " + sp(7) + "F.C.A.S.2: 301,50",
                                   " ",
                                   "    DESCRIPCION: ",
                                   "    EXCAVACION A MANO EN TIERRA",
                                   kRule,
                                   " ",
                               }));
  EXPECT_TRUE(refreshed.empty()) << "the recalculated price is not written, so it is not brought up to date";
}

// Guia0's title is "Guías Disponibles". Only the two listed rows that the callback's map knows
// (10325 and 10410) are refreshed, and they are logged in listing order, not table order.
TEST_F(PartidaListingTest, RecalculatedPriceIsBroughtUpToDateExceptFor9000Codes) {
  ListingOptions o;
  o.covenin = o.unit = o.rendimiento = o.basePrice = o.fcas1 = o.fcas2 = o.description = false;
  expectSameFile(csv({2, 0, 4, 1}, context(Guide::Guia0, true, o)),
                 fileText({
                     "Listado de Partidas",
                     "SEPTIEMBRE 2011 - Guía Referencial de Costos de Construcción",
                     " ",
                     "Guías Disponibles",
                     " ",
                     "Total Partidas:  4",
                     " ",
                     "Nº;CODIGO;P.U. RECALCULADO;",
                     "1;EDF-9044;              498,75;",
                     "2;   10325;              150,00;",
                     "3; REM-012;               36,20;",
                     "4;   10410;            2.900,10;",
                 }));
  EXPECT_EQ(refreshed, (std::vector<std::string>{"10325", "10410"}));
  EXPECT_EQ(table[0].field(7), "0,00") << "the listing does not write into the list's table";
}

// With every field off, only the running number is written, so the rows show just how far the
// writing got.
TEST_F(PartidaListingTest, CancelStopsLongListingsBetweenRows) {
  ListingOptions o;
  o.partidaCode = o.covenin = o.unit = o.rendimiento = o.basePrice = false;
  o.recalculatedPrice = o.fcas1 = o.fcas2 = o.description = false;
  // The eight lines written before any row, including the total taken from the full list of
  // indices.
  const auto header = [](const char* total) {
    return std::vector<std::string>{"Listado de Partidas",
                                    "SEPTIEMBRE 2011 - Guía Referencial de Costos de Construcción",
                                    " ",
                                    "Guía 3 - Urbanismo",
                                    " ",
                                    total,
                                    " ",
                                    "Nº;"};
  };

  // Sixteen rows: progress before each row, Cancel honoured before the third.
  {
    baltu::test::ScriptedUi ui;
    // As the expected progress shows, three progress rounds take place and the stop takes effect
    // before the third row is written.
    ui.stopAfterEvents = 3;
    ListingContext c = context(Guide::Guia3, false, o);
    c.progress = &ui;
    std::ostringstream out;
    // The same index sixteen times: repeated indices are each written and counted. Progress is
    // reported before each row as (row - 1) * 100 / 16, truncated: 1/16 gives 6 and 2/16 gives 12.
    // Rows 1 and 2 are written, yet the total still says 16.
    EXPECT_EQ(writePartidaListingCsv(out, table, std::vector<std::size_t>(16, 0), c), ListingEnd::Stopped);
    auto expected = header("Total Partidas:  16");
    expected.insert(expected.end(), {"1;", "2;"});
    expectSameFile(out.str(), fileText(expected));
    EXPECT_EQ(ui.progress, (std::vector<std::string>{"Preparando Partida 1 de 16", "0%", "Preparando Partida 2 de 16",
                                                     "6%", "Preparando Partida 3 de 16", "12%"}));
  }
  // Fifteen rows are written in one go.
  {
    baltu::test::ScriptedUi ui;
    // No stop is scripted and, at fifteen rows, no progress is shown at all, while sixteen rows
    // showed it.
    ui.stopAfterEvents = 0;
    ListingContext c = context(Guide::Guia3, false, o);
    c.progress = &ui;
    std::ostringstream out;
    EXPECT_EQ(writePartidaListingCsv(out, table, std::vector<std::size_t>(15, 0), c), ListingEnd::Completed);
    auto expected = header("Total Partidas:  15");
    for (int k = 1; k <= 15; ++k) expected.push_back(std::to_string(k) + ";");
    expectSameFile(out.str(), fileText(expected));
    EXPECT_TRUE(ui.progress.empty());
  }
}

// One wrap case: the input text, the line width and the lines expected back.
struct LayoutCase {
  const char* name;
  std::string description;
  std::size_t width;
  std::vector<std::string> lines;
};

// Lets gtest print a failing parameter by its case name instead of dumping the struct's bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class DescriptionLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

// layOutDescription trims the text, breaks it into lines of at most the given width, and justifies
// every line but the last.
TEST_P(DescriptionLayoutTest, LaysOutLines) {
  EXPECT_EQ(layOutDescription(GetParam().description, GetParam().width), GetParam().lines);
}

// Eight copies make an 80-letter word with no blanks.
const std::string kTenLetters = "ABCDEFGHIJ";

// Worked cases at width 10. Blanks alone give one empty line, not none. "A B CDE" is 7 long, and
// its 3 spare blanks go 2 to the right gap and 1 to the left. A double blank counts as one gap, so
// "AB CD" gets 6 blanks. Blanks before a cut are dropped. A word longer than the line is cut into
// width - 1 letters plus '-': 73 + "-" at width 74, leaving "DEFGHIJ".
INSTANTIATE_TEST_SUITE_P(
    Cases, DescriptionLayoutTest,
    ::testing::Values(
        LayoutCase{"Empty", "   ", 10, {""}}, LayoutCase{"FitsExactly", "  ABCDE FGHI  ", 10, {"ABCDE FGHI"}},
        LayoutCase{"BlankAfterTheWidth", "ABCD EFGHI JK", 10, {"ABCD EFGHI", "JK"}},
        LayoutCase{"BlanksGoRightmostGapFirst", "A B CDE FGHIJKL", 10, {"A  B   CDE", "FGHIJKL"}},
        LayoutCase{"ARunOfBlanksIsOneGap", "AB  CD EFGHIJK", 10, {"AB      CD", "EFGHIJK"}},
        LayoutCase{"BlanksBeforeTheCutAreDropped", "ABC DEFG  HIJ", 10, {"ABC   DEFG", "HIJ"}},
        LayoutCase{
            "WordLongerThanTheLine",
            kTenLetters + kTenLetters + kTenLetters + kTenLetters + kTenLetters + kTenLetters + kTenLetters +
                kTenLetters,
            74,
            {kTenLetters + kTenLetters + kTenLetters + kTenLetters + kTenLetters + kTenLetters + kTenLetters + "ABC-",
             "DEFGHIJ"}},
        // A short word before a long one stands alone and has no gap to widen.
        LayoutCase{"ShortWordBeforeALongOne", "AB CDEFGHIJKLMNOPQRSTUV", 10, {"AB", "CDEFGHIJK-", "LMNOPQRST-", "UV"}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

// The block is filled with 'x' so any byte written outside 900..951 would show. Those 52 bytes are
// thirteen 4-byte values: the one at 900 holds the output choice, followed by eleven identical
// values and a final zero. Reading the block back must give the defaults again.
TEST(ListingOptionsTest, DefaultsAreWrittenAtTheirOffsets) {
  std::string block(1268, 'x');
  writeListingOptions(ListingOptions{}, block);
  std::string expected = std::string("\x03\0\0\0", 4);
  for (int i = 0; i < 11; ++i) expected += std::string("\x01\0\0\0", 4);
  expected += std::string("\0\0\0\0", 4);
  EXPECT_EQ(block.substr(900, 52), expected);
  EXPECT_EQ(block.substr(0, 900), std::string(900, 'x'));
  EXPECT_EQ(block.substr(952), std::string(1268 - 952, 'x'));
  EXPECT_EQ(readListingOptions(block), ListingOptions{});
}

TEST(ListingOptionsTest, ReadsTheKeptChoices) {
  std::string block(1268, '\0');
  store::setInt32At(block, 900, 2);
  store::setInt32At(block, 912, 1);  // description
  store::setInt32At(block, 932, 1);  // recalculated price
  store::setInt32At(block, 940, 7);  // FCAS 2: any value but 0 is on
  store::setInt32At(block, 948, 1);  // open when saved
  ListingOptions expected;
  expected.output = ListingOutput::CsvFile;
  expected.editionDate = expected.partidaCode = expected.covenin = expected.unit = expected.rendimiento = false;
  expected.basePrice = expected.fcas1 = expected.borders = false;
  expected.openWhenSaved = true;
  EXPECT_EQ(readListingOptions(block), expected);

  // A short block keeps the defaults of what it does not hold; an unknown output reads as the screen.
  std::string shortBlock(916, '\0');
  // A 916-byte block holds only the four values at 900, 904, 908 and 912. Its zeros at 904, 908
  // and 912 switch off editionDate, partidaCode and description. Every field past the end keeps
  // its default, and the output value 9 falls back to the screen.
  store::setInt32At(shortBlock, 900, 9);
  ListingOptions fromShort;
  fromShort.editionDate = fromShort.partidaCode = fromShort.description = false;
  EXPECT_EQ(readListingOptions(shortBlock), fromShort);
}

}  // namespace
}  // namespace baltu::browser
