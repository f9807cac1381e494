// The printed budget and its spreadsheet files through `baltu-cli budget`,
// measured with the fixed-width measurer.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "budget/pre_file.h"
#include "cli/cli.h"
#include "mkedition/edition_writer.h"
#include "store/data_file.h"
#include "store/text.h"
#include "support/cli_fixture.h"
#include "support/expected_file.h"
#include "support/fixed_measure.h"
#include "support/tiny_edition.h"

namespace baltu::cli {
namespace {

namespace fs = std::filesystem;

struct Line {
  const char* code;
  const char* description;
  const char* quantity;
  const char* unitPrice;
  const char* total;
  const char* status;
};

// Every occurrence of `what` in `text`.
std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The amounts drawn right after each text line holding `label` in the dump.
std::vector<std::string> amountsAfter(const std::string& dump, const std::string& label) {
  std::vector<std::string> found;
  std::size_t at = dump.find(label);
  while (at != std::string::npos) {
    const std::size_t next = dump.find('\n', at) + 1;
    const std::size_t end = dump.find('\n', next);
    const std::string line = dump.substr(next, end - next);
    found.push_back(line.substr(line.rfind(' ') + 1));
    at = dump.find(label, end);
  }
  return found;
}

class BudgetPrintCommandTest : public test::CliTest {
 protected:
  void SetUp() override {
    CliTest::SetUp();
    test::writeTinyEdition(folder.path());  // guide 1: G1311 and G1312
  }

  fs::path budget(const std::vector<Line>& lines, const char* name = "p.pre") {
    budget::PreFile file;
    file.guide.number = guideNumber;
    file.edition = "SEPTIEMBRE 2011";
    file.obra = "Escuela \"Los Pinos\"";
    file.contrato = "C-1";
    file.fecha = "13/12/2026";
    file.values.values = {0, 0, 12, 0, 0, 0};
    file.values.texts = {"0,00", "0,00", "12,00", "0,00", "0,00", "0,00"};
    int number = 0;
    for (const Line& l : lines) {
      budget::BudgetLine line;
      line.number = std::to_string(++number);
      line.code = l.code;
      line.description = store::cp(l.description);
      line.unit = "m3";
      line.quantity = l.quantity;
      line.unitPrice = l.unitPrice;
      line.total = l.total;
      line.status = l.status;
      if (std::string(l.status) == "4") line.ownMark = "U";
      file.lines.push_back(line);
    }
    file.region = "RE01";
    settings.write(name, budget::preFileBytes(file));
    return settings / name;
  }

  int budgetRun(std::vector<std::string> args) {
    out.str("");
    err.str("");
    args.insert(args.begin(), {"-C", folder.path().string(), "budget"});
    return cli::runCli(args, out, err, [] { return std::make_unique<test::FixedMeasure>(); });
  }

  int guideNumber = 7;  // Guía 1
};

TEST_F(BudgetPrintCommandTest, OnePageBudgetClosesWithTheSubTotalOnceAndMarksItsLines) {
  const auto in = budget({{"G1311", "EXCAVACION A MANO", "2,00", "10,00", "20,00", ""},
                          {"Z999", "PARTIDA DE OTRA EDICION", "1,00", "5,00", "5,00", "3"},
                          {"PROPIA-1", "PARTIDA PROPIA", "1,00", "1,50", "1,50", "4"}});
  ASSERT_EQ(budgetRun({in.string(), "--dump"}), kOk) << err.str();
  const std::string dump = store::cp(out.str());
  EXPECT_EQ(count(dump, "Sub-Total Presupuesto Bs.:"), 1u);
  EXPECT_EQ(count(dump, store::cp("Total ésta página Bs.:")), 0u);
  EXPECT_EQ(count(dump, "Vienen Bs.:"), 0u);
  EXPECT_EQ(amountsAfter(dump, "Sub-Total Presupuesto Bs.:"), std::vector<std::string>{"26,50"});
  EXPECT_EQ(amountsAfter(dump, "I.V.A. (12,00):"), std::vector<std::string>{"3,18"});
  // The status-3 line carries "(*)" and its legend; the own line "(C)" and its legend.
  EXPECT_EQ(count(dump, " (*)\n"), 2u) << dump;
  EXPECT_EQ(count(dump, " (C)\n"), 2u);
  EXPECT_NE(dump.find(store::cp("Partidas eliminadas o código o COVENIN corregido en esta edición.")),
            std::string::npos);
  EXPECT_NE(dump.find("ESTE PRESUPUESTO CONTIENE 1 PARTIDA(S) QUE NO SE ENCUENTRA(N) EN LAS GUIAS REFERENCIALES DE "
                      "COSTOS - (Preparadas por el Contratista)"),
            std::string::npos);
  EXPECT_EQ(count(dump, "LISTADO DE"), 0u);  // no analyses without --apu
}

TEST_F(BudgetPrintCommandTest, PagesCarryTheirTotalsForward) {
  // Every kind of line, a description over several rows and a quantity drawn condensed.
  std::vector<Line> lines(70, Line{"G1311", "EXCAVACION A MANO", "1,00", "1.000,25", "1.000,25", ""});
  lines[3] = Line{"Z999", "PARTIDA DE OTRA EDICION", "1,00", "1.000,25", "1.000,25", "3"};
  lines[5] = Line{"PROPIA-1", "PARTIDA PROPIA", "1,00", "1.000,25", "1.000,25", "4"};
  lines[8] = Line{"G1312",
                  "BOTE DE TIERRA CON CARGA A MANO Y TRANSPORTE EN CARRETILLA HASTA UNA DISTANCIA DE CINCUENTA "
                  "METROS, INCLUYENDO LA DESCARGA Y EL ESPARCIDO DEL MATERIAL EN EL SITIO INDICADO",
                  "123.456,00",
                  "1.000,25",
                  "1.000,25",
                  ""};
  lines[40] = Line{"X1", "PARTIDA NO ENCONTRADA", "1,00", "1.000,25", "1.000,25", "1"};
  const auto in = budget(lines);
  ASSERT_EQ(budgetRun({in.string(), "--dump"}), kOk) << err.str();
  const std::string dump = store::cp(out.str());
  const std::vector<std::string> van = amountsAfter(dump, "Van Bs.:");
  const std::vector<std::string> vienen = amountsAfter(dump, "Vienen Bs.:");
  ASSERT_GE(van.size(), 1u);
  EXPECT_EQ(vienen, van);  // each page brings what the one before carried
  const std::vector<std::string> pageTotals = amountsAfter(dump, store::cp("Total ésta página Bs.:"));
  EXPECT_EQ(pageTotals.size(), van.size() + 1);  // every page, the last one in its closing block
  EXPECT_EQ(amountsAfter(dump, "Sub-Total Presupuesto Bs.:"), std::vector<std::string>{"70.017,50"});
  EXPECT_NE(dump.find("spacing -0.50\ntext 5.5500"), std::string::npos) << "the large quantity is condensed";
  if (const char* keep = std::getenv("BALTU_SCREENSHOTS"))
    fs::copy_file(in, fs::path(keep) / "two-pages.pre", fs::copy_options::overwrite_existing);
}

TEST_F(BudgetPrintCommandTest, AnalysesAndListingsFollowTheGuideLinesOnly) {
  const auto own = budget({{"PROPIA-1", "PARTIDA PROPIA", "1,00", "1,50", "1,50", "4"}}, "own.pre");
  ASSERT_EQ(budgetRun({own.string(), "--dump", "--apu"}), kOk) << err.str();
  EXPECT_EQ(count(out.str(), "ANALISIS DE PRECIOS UNITARIOS"), 0u);
  EXPECT_EQ(count(out.str(), "LISTADO DE"), 0u);

  const auto in = budget({{"G1311", "EXCAVACION A MANO", "20,00", "10,00", "200,00", ""},
                          {"G1312", "BOTE DE TIERRA", "40,00", "1,00", "40,00", ""},
                          {"PROPIA-1", "PARTIDA PROPIA", "1,00", "1,50", "1,50", "4"}});
  ASSERT_EQ(budgetRun({in.string(), "--dump", "--apu"}), kOk) << err.str();
  const std::string dump = store::cp(out.str());
  EXPECT_EQ(count(dump, "ANALISIS DE PRECIOS UNITARIOS"), 2u);
  EXPECT_EQ(count(dump, "LISTADO DE LOS MATERIALES UTILIZADOS EN ESTE PRESUPUESTO"), 1u);
  EXPECT_EQ(count(dump, "LISTADO DE LA MANO DE OBRA UTILIZADA EN ESTE PRESUPUESTO"), 1u);
  // Labour: G1311 one albañil at 10 a day for 20 units (2 days), G1312 two
  // ayudantes at 20 a day for 40 units (4 man-days): M = 2 x 100 + 4 x 80.
  EXPECT_EQ(amountsAfter(dump, "Sub-total Mano de Obra Bs.: "), std::vector<std::string>{"520,00"});
  EXPECT_EQ(amountsAfter(dump, store::cp("Total días-hombre: ")), std::vector<std::string>{"6,00"});
  EXPECT_EQ(amountsAfter(dump, store::cp("Salario promedio (No incluye F.C.A.S. ni bonos) Bs.: ")),
            std::vector<std::string>{"86,67"});
  if (const char* keep = std::getenv("BALTU_SCREENSHOTS")) {
    fs::copy(folder.path(), fs::path(keep) / "edition",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::copy_file(in, fs::path(keep) / "every-kind.pre", fs::copy_options::overwrite_existing);
  }
}

// The three resource listings after the analyses, whole. Guide 2 is written
// here: G2401 (rendimiento 4) uses 7 cement, 0,6 sand and the 10 % transport,
// the winch once at coefficient 0,01, one albañil and two ayudantes; G2402
// (rendimiento 8) uses 1 cement and the 5 % transport, the winch twice at
// coefficient 0,02 and one albañil. The budget takes 10 of G2401 and 16 of G2402.
TEST_F(BudgetPrintCommandTest, ResourceListingsMatchTheExpectedDump) {
  test::TinyEdition edition;
  edition.extraMaterials = {
      {"TRANSPORTE DE MATERIALES (10%)", "%", "0", "", "1/9/2011", "1566", "S"},
      {"TRANSPORTE DE MATERIALES ( 5%)", "%", "0", "", "1/9/2011", "1570", "S"},
  };
  test::writeTinyEdition(folder.path(), edition);
  const std::array<mkedition::RawSection, 4> g2 = {{
      {{"G2011001", "CONCRETO DE LOSA", "G2401", "m3", "4", "1", "U", "REPA"},
       {"G2011002", "PARED DE BLOQUES", "G2402", "m2", "8", "1", "U", "REPA"}},
      {{"G2011001", "1", "7", "0"},
       {"G2011001", "2", "0.6", "0"},
       {"G2011001", "1566", "1", "0"},
       {"G2011002", "1", "1", "0"},
       {"G2011002", "1570", "1", "0"}},
      {{"G2011001", "5", "1", "0.01"}, {"G2011002", "5", "2", "0.02"}},
      {{"G2011001", "30", "1"}, {"G2011001", "31", "2"}, {"G2011002", "30", "1"}},
  }};
  std::ofstream(folder.path() / "GUIA2.DAT", std::ios::binary) << mkedition::guideFileBytes(g2);
  guideNumber = 8;  // Guía 2
  const auto in = budget({{"G2401", "CONCRETO DE LOSA", "10,00", "1,00", "10,00", ""},
                          {"G2402", "PARED DE BLOQUES", "16,00", "1,00", "16,00", ""}});
  ASSERT_EQ(budgetRun({in.string(), "--dump", "--apu"}), kOk) << err.str();
  // The listings' pages: from the page that starts the materials listing to the end.
  const std::string dump = out.str();
  const std::size_t first = dump.find("LISTADO DE LOS MATERIALES");
  ASSERT_NE(first, std::string::npos);
  const std::string listings = dump.substr(dump.rfind("\npage\n", first) + 1);

  // Materials: cement 7 x 10 + 1 x 16 = 86 at 10,00 = 860,00; sand 0,6 x 10 =
  // 6 at 5,50 = 33,00. Transport 10 %: G2401's materials come to 70,00 + 3,30 =
  // 73,30 a unit, 7,33 of transport, 73,30 for the 10 units; 5 %: 10,00 a unit
  // of G2402, 0,50 x 16 = 8,00. Totals 893,00, 81,30 and 974,30.
  // Equipment, one row per coefficient: at 0,01 the winch (cost 1.000,00)
  // costs 10,00 a day and works 1 x 10 / 4 = 2,5 days: 25,00; at 0,02 it costs
  // 20,00 a day for 2 x 16 / 8 = 4 days: 80,00. Together 105,00.
  // Labour in man-days, workers x quantity / rendimiento: albañil 1 x 10 / 4 +
  // 1 x 16 / 8 = 4,5 at 100,00 = 450,00; ayudante 2 x 10 / 4 = 5 at 80,00 =
  // 400,00. M = 850,00 over D = 9,5 days: 76 man-hours at 11,18, average wage 89,47.
  // Guide 2's FCAS 467,95 % (all values predetermined) of 850,00 is 3.977,575,
  // 3.977,58 half to even; with it T = 4.827,58, 63,52 an hour, 508,17 a day.
  const char* file = "budget_resource_listings.txt";
  const std::filesystem::path expected = fs::path(BALTU_CLI_EXPECTED_DIR) / file;
  if (std::getenv("BALTU_WRITE_EXPECTED") != nullptr) std::ofstream(expected, std::ios::binary) << listings;
  EXPECT_EQ(listings, test::readFile(expected)) << test::firstDifference(test::readFile(expected), listings);
}

TEST_F(BudgetPrintCommandTest, CsvFilesAreWrittenBesideTheChosenOne) {
  const auto in = budget({{"G1311", "EXCAVACION A MANO", "20,00", "10,00", "200,00", ""}});
  const fs::path chosen = settings / "Ppto 1.CSV";
  ASSERT_EQ(budgetRun({in.string(), "--csv", chosen.string()}), kOk) << err.str();
  EXPECT_TRUE(fs::exists(chosen));
  EXPECT_FALSE(fs::exists(settings / "Ppto 1-MATERIALES.CSV"));
  ASSERT_EQ(budgetRun({in.string(), "--csv", chosen.string(), "--resources"}), kOk) << err.str();
  for (const char* name : {"Ppto 1-MATERIALES.CSV", "Ppto 1-EQUIPOS.CSV", "Ppto 1-MANO DE OBRA.CSV"})
    EXPECT_TRUE(fs::exists(settings / name)) << name;
  const std::string labour = store::readWholeFile(settings / "Ppto 1-MANO DE OBRA.CSV").bytes;
  EXPECT_NE(labour.find("FECHA DE VIGENCIA SALARIO CONVENCION COLECTIVA: 1/9/2011\r\n"), std::string::npos) << labour;
  EXPECT_EQ(budgetRun({in.string(), "--resources"}), kUsage);
}

}  // namespace
}  // namespace baltu::cli
