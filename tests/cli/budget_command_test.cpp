/*
 * Tests the `budget` command of the command line: it reads a budget file, prints its totals and
 * can save it again, write spreadsheet files, recalculate it or store the presenter's name. SetUp
 * installs a small edition with an insumo file, guide 3 and empty 9000ED and 9000RM guides.
 * budgetFile writes the shared two-line budget into the settings folder. Each test runs the
 * command and checks the exit code, the totals on the output stream, the messages on the error
 * stream and which files end up on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "budget/budget_totals.h"
#include "budget/pre_file.h"
#include "cli/cli.h"
#include "mkedition/edition_writer.h"
#include "store/data_file.h"
#include "store/text.h"
#include "support/cli_fixture.h"
#include "two_line_budget.h"

namespace baltu::cli {
namespace {

class BudgetCommandTest : public test::CliTest {
 protected:
  void SetUp() override {
    CliTest::SetUp();
    // Only sections 0 and 2 get a row, a cement and an albañil; the other four sections stay
    // empty.
    std::array<mkedition::RawSection, 6> insumos;
    insumos[0] = {{"CEMENTO", "SACO", "10", "X", "1/1/2018", "1", "S"}};
    insumos[2] = {{"ALBANIL", "DIA", "120", "1/1/2018", "30", "S"}};
    folder.write("INSUMOS.DAT", mkedition::insumoFileBytes("DICIEMBRE 2018", insumos));
    // One partida, COVENIN U311 with rendimiento 10, with a row in sections 0, 1 and 3 and none in
    // section 2.
    const std::array<mkedition::RawSection, 4> guide = {{
        {{"U1011005", "ACERA", "U311", "m2", "10", "1", "U", "URBA"}},
        {{"U1011005", "1", "1", "0"}},
        {},
        {{"U1011005", "30", "1"}},
    }};
    folder.write("GUIA3.DAT", mkedition::guideFileBytes(guide));
    folder.write("9000ED.DAT", mkedition::guideFileBytes({}));
    folder.write("9000RM.DAT", mkedition::guideFileBytes({}));
  }

  // The two-line budget, as a file of the settings folder.
  std::filesystem::path budgetFile(const std::string& edition, int guide = 9, const std::array<bool, 7>& merged = {},
                                   const char* lineTotal = "100,00") {
    // Every call writes over the same entrada.pre, so the budget on disk is always the one built
    // last.
    const budget::PreFile file = test::twoLineBudget(edition, guide, merged, lineTotal);
    const std::filesystem::path path = settings / "entrada.pre";
    settings.write("entrada.pre", budget::preFileBytes(file));
    return path;
  }
};

TEST_F(BudgetCommandTest, PrintsTheTotalsAndSavesTheCurrentFormat) {
  const auto in = budgetFile("DICIEMBRE 2018");
  const auto saved = settings / "salida.pre";
  ASSERT_EQ(run({"budget", in.string(), "--save", saved.string()}), kOk) << err.str();
  EXPECT_EQ(out.str(),
            "Total Partidas: 2\n"
            "Total Bs.: 200,00\n"
            "I.V.A. (10,00 %) Bs.: 20,00\n"
            "Total Presupuesto Bs.: 220,00\n");
  // Two lines are totalled while one is reported as not found; the summary goes to the error
  // stream, not the totals.
  EXPECT_NE(err.str().find("Total Partidas no encontradas: 1"), std::string::npos) << err.str();
  // The saved file must read back as a budget in the current format, keeping both lines.
  const auto reread = budget::readPreFile(store::readWholeFile(saved).bytes, saved);
  ASSERT_TRUE(reread.ok());
  EXPECT_EQ(reread.value().lines.size(), 2u);
  EXPECT_EQ(reread.value().lines[1].status, "1");
}

TEST_F(BudgetCommandTest, OtherEditionIsRecalculatedOnlyWhenAsked) {
  const auto in = budgetFile("ENERO 2017");
  // The budget's edition is not the installed one (DICIEMBRE 2018): without --recalculate the
  // question is only shown and the file's own amounts, 200,00, are printed.
  ASSERT_EQ(run({"budget", in.string()}), kOk) << err.str();
  EXPECT_NE(err.str().find(store::toUtf8(store::cp("¿Desea recalcularlo ahora?"))), std::string::npos);
  EXPECT_NE(out.str().find("Total Bs.: 200,00\n"), std::string::npos);

  ASSERT_EQ(run({"budget", in.string(), "--recalculate"}), kOk) << err.str();
  // With --recalculate the prices come from the installed edition, so the total moves away from
  // 200,00 while the I.V.A. stays the budget's 10 %.
  EXPECT_EQ(out.str().find("Total Bs.: 200,00\n"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("I.V.A. (10,00 %)"), std::string::npos);  // the budget's own values
}

TEST_F(BudgetCommandTest, ValueSetChosenOnTheCommandLine) {
  const auto in = budgetFile("DICIEMBRE 2018");
  // "program" drops the budget's 10 % I.V.A. and "budget" keeps it; any other word is a usage
  // error.
  ASSERT_EQ(run({"budget", in.string(), "--values", "program"}), kOk) << err.str();
  EXPECT_EQ(out.str().find("I.V.A. (10,00 %)"), std::string::npos) << out.str();
  ASSERT_EQ(run({"budget", in.string(), "--values", "budget"}), kOk) << err.str();
  EXPECT_NE(out.str().find("I.V.A. (10,00 %)"), std::string::npos) << out.str();
  EXPECT_EQ(run({"budget", in.string(), "--values", "otro"}), kUsage);
}

TEST_F(BudgetCommandTest, RefusedFileWritesNothing) {
  settings.write("nada.pre", "no soy un presupuesto");
  const auto saved = settings / "salida.pre";
  // A file that is not a budget, a missing file and a budget of guide 7, which is not installed
  // here; each must fail before anything is printed or saved.
  const struct {
    std::filesystem::path in;
    const char* message;
  } cases[] = {
      {settings / "nada.pre", "no es un archivo de presupuesto de Baltu."},
      {settings / "falta.pre", "Ha ocurrido un error al intentar leer el archivo.(%IDC_BUTTON_PPTO_ABRIR)"},
      {budgetFile("DICIEMBRE 2018", 7), "que no está instalada en esta carpeta."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(run({"budget", c.in.string(), "--save", saved.string()}), kFailure) << c.in;
    EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "");
    EXPECT_FALSE(std::filesystem::exists(saved));
  }
}

TEST_F(BudgetCommandTest, AGuideTheProgramHasNotIsNamedAsTheFileHoldsIt) {
  // The guide number is reported as the file holds it, even when negative.
  EXPECT_EQ(run({"budget", budgetFile("DICIEMBRE 2018", -7).string()}), kFailure);
  EXPECT_NE(err.str().find("El presupuesto es de la guía -7, que no está instalada en esta carpeta."),
            std::string::npos)
      << err.str();
}

TEST_F(BudgetCommandTest, DamagedFileSavedOntoItselfStaysAsItWas) {
  // A value after the last one: the file holds more than its header says.
  const auto in = budgetFile("DICIEMBRE 2018");
  // One scrambled, quoted value after the last one, so the file holds more than its header states.
  const std::string damaged = store::readWholeFile(in).bytes + "\"" + budget::scramble("1") + "\"\r\n";
  settings.write(in.filename().string(), damaged);
  EXPECT_EQ(run({"budget", in.string(), "--save", in.string()}), kFailure);
  EXPECT_NE(err.str().find(
                store::toUtf8(store::cp(" está dañado o incompleto: no es posible leerlo como presupuesto de Baltu."))),
            std::string::npos)
      << err.str();
  EXPECT_EQ(out.str(), "");
  // Saving onto the input must leave its bytes untouched and must not leave a backup beside it.
  EXPECT_EQ(store::readWholeFile(in).bytes, damaged);
  EXPECT_FALSE(std::filesystem::exists(settings / "entrada.pre.bak"));
}

TEST_F(BudgetCommandTest, AmountsTooLargeForCentsAreToldAndNothingIsWritten) {
  // Two lines of 99.999.999.999.999.999,99 overflow an amount kept in cents, so the CSV file is
  // never created.
  const auto in = budgetFile("DICIEMBRE 2018", 9, {}, "99.999.999.999.999.999,99");
  const auto csv = settings / "salida.csv";
  EXPECT_EQ(run({"budget", in.string(), "--csv", csv.string()}), kFailure);
  EXPECT_NE(err.str().find("Algunos importes calculados con los datos de \"" + in.string() +
                           "\" son demasiado grandes para Baltu"),
            std::string::npos)
      << err.str();
  EXPECT_EQ(out.str(), "");
  EXPECT_FALSE(std::filesystem::exists(csv));

  // The same amounts within range are shown.
  ASSERT_EQ(run({"budget", budgetFile("DICIEMBRE 2018", 9, {}, "999.999.999.999,99").string()}), kOk) << err.str();
  EXPECT_NE(out.str().find("Total Bs.: 1.999.999.999.999,98\n"), std::string::npos) << out.str();
}

TEST_F(BudgetCommandTest, MergedGuideBudgetNeedsTheSameGuidesSelected) {
  // Only GUIA3 is installed, and the settings select every guide: GUIA 0 is guide 3 alone.
  ASSERT_EQ(run({"budget", budgetFile("DICIEMBRE 2018", 12, {false, false, true}).string()}), kOk) << err.str();
  EXPECT_NE(out.str().find("Total Partidas: 2\n"), std::string::npos);
  EXPECT_NE(err.str().find("Total Partidas no encontradas: 1"), std::string::npos) << err.str();

  EXPECT_EQ(run({"budget", budgetFile("DICIEMBRE 2018", 12, {true, false, true}).string()}), kFailure);
  EXPECT_NE(err.str().find("con las que se elaboró este presupuesto:\nGuía 1 - Guía 3\n"), std::string::npos)
      << err.str();
  EXPECT_EQ(out.str(), "");
}

TEST_F(BudgetCommandTest, PresenterNameKeptInWindows1252) {
  const auto in = budgetFile("DICIEMBRE 2018");
  ASSERT_EQ(run({"budget", in.string(), "--presenter", "Ing. José Núñez"}), kOk) << err.str();
  // The name is stored in Windows-1252 followed by CRLF, not in the UTF-8 it was given in.
  EXPECT_EQ(store::readWholeFile(settings / "docs" / "ORV" / "BaltuPresupuesto.cfg").bytes,
            store::cp("Ing. José Núñez") + "\r\n");
}

}  // namespace
}  // namespace baltu::cli
