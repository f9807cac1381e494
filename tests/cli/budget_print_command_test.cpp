// The printed budget and its spreadsheet files through `baltu-cli budget`,
// measured with the fixed-width measurer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "budget/pre_file.h"
#include "cli/cli.h"
#include "store/data_file.h"
#include "store/text.h"
#include "support/cli_fixture.h"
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
    file.guide.number = 7;  // Guía 1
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
                  "123.456,00", "1.000,25", "1.000,25", ""};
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
    fs::copy(folder.path(), fs::path(keep) / "edition", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::copy_file(in, fs::path(keep) / "every-kind.pre", fs::copy_options::overwrite_existing);
  }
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
