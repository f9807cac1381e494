/*
 * Tests baltu-cli's `compare` command and `budget --compare-with` against two small editions that
 * SetUp writes into temporary folders before each test: the older one in `folder` and the newer
 * one in `newer`. Each test runs the command line and checks one output: the partida or insumo
 * CSV, the paged dump, the text summary, usage errors, or the table workbook. CompareWorkbookTest
 * hands runCli a table workbook writer that records the table and sheet name it receives. Its
 * tests can then check that the workbook and the CSV come from the same table.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "budget/pre_file.h"
#include "budget/table_workbook.h"
#include "cli/cli.h"
#include "mkedition/edition_writer.h"
#include "store/data_file.h"
#include "store/text.h"
#include "support/cli_fixture.h"
#include "two_line_budget.h"

namespace baltu::cli {
namespace {

// Two editions of Guía 3: in the newer one cement costs 12 instead of 10 and
// the partida U1011009 (U319) is new.
class CompareCommandTest : public test::CliTest {
 protected:
  // The older edition goes into `folder` with cement at 10. The newer one goes into `newer` with
  // cement at 12 and the extra partida. Every comparison below depends on exactly these
  // differences.
  void SetUp() override {
    CliTest::SetUp();
    writeEdition(folder, "10", false);
    writeEdition(newer, "12", true);
  }

  // The insumo file has six sections, and only sections 0 and 2 get a row: the cement and the
  // labourer. They come out in the CSV as MATERIAL 1 and MANO DE OBRA 30. The guide has four
  // sections, and U1011005 (U311) appears in sections 0, 1 and 3.
  static void writeEdition(const test::TempFolder& into, const std::string& cementCost, bool withNew) {
    std::array<mkedition::RawSection, 6> insumos;
    insumos[0] = {{"CEMENTO", "SACO", cementCost, "X", "1/1/2018", "1", "S"}};
    insumos[2] = {{"ALBANIL", "DIA", "120", "1/1/2018", "30", "S"}};
    into.write("INSUMOS.DAT", mkedition::insumoFileBytes("DICIEMBRE 2018", insumos));
    std::array<mkedition::RawSection, 4> guide = {{
        {{"U1011005", "ACERA", "U311", "m2", "10", "1", "U", "URBA"}},
        {{"U1011005", "1", "1", "0"}},
        {},
        {{"U1011005", "30", "1"}},
    }};
    // Only the newer edition gets U1011009 (U319). This is what makes it "new", with an empty
    // older price in the partida CSV.
    if (withNew) {
      guide[0].push_back({"U1011009", "BROCAL", "U319", "ml", "10", "1", "U", "URBA"});
      guide[1].push_back({"U1011009", "1", "2", "0"});
    }
    into.write("GUIA3.DAT", mkedition::guideFileBytes(guide));
    // The two 9000 files are written as guides with no sections, so the edition folder holds them
    // but they add no partidas.
    into.write("9000ED.DAT", mkedition::guideFileBytes({}));
    into.write("9000RM.DAT", mkedition::guideFileBytes({}));
  }

  // The walk is recursive and sorted, so comparing two listings catches a file added or removed at
  // any depth. Sorting is needed because directory iteration order is unspecified.
  static std::vector<std::filesystem::path> filesIn(const std::filesystem::path& path) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
  }

  std::string fileText(const std::filesystem::path& path) { return store::readWholeFile(path).bytes; }

  // Holds the newer edition; the fixture's `folder` holds the older one.
  test::TempFolder newer;
};

// The listings are taken before the run so the last checks can prove the command wrote nothing
// into either edition.
TEST_F(CompareCommandTest, PartidaCsvHoldsBothPricesAndTheSplitAndWritesNothingInTheEditions) {
  const auto olderFiles = filesIn(folder.path());
  const auto newerFiles = filesIn(newer.path());
  // The CSV goes under settings, outside both edition folders, so it cannot disturb the
  // before/after listings.
  const auto csv = settings / "comparacion.csv";
  ASSERT_EQ(run({"compare", folder.path().string(), newer.path().string(), "--csv", csv.string()}), kOk) << err.str();
  const std::string text = fileText(csv);
  // CEMENTO from 10 to 12 in one sack a m2: 2,00 more of direct cost, all of it materials.
  EXPECT_EQ(text.substr(0, text.find("\r\n")),
            "GUIA;COVENIN;DESCRIPCION;UNIDAD;PRECIO ANTERIOR;PRECIO NUEVO;DIFERENCIA;DIFERENCIA %;MATERIALES;EQUIPOS;"
            "MANO DE OBRA;ANALISIS");
  EXPECT_NE(text.find(";U311;ACERA;m2;"), std::string::npos) << text;
  // The first data row starts just past the header's CRLF. For U311 that row must show no change
  // in equipment, labour or analysis.
  const std::size_t row = text.find("\r\n") + 2;
  const std::string first = text.substr(row, text.find("\r\n", row) - row);
  EXPECT_TRUE(first.starts_with("GUIA3;U311;ACERA;m2;")) << first;
  EXPECT_TRUE(first.ends_with(";0,00;0,00;0,00")) << first;                   // equipment, labour, analysis
  EXPECT_NE(text.find("GUIA3;U319;BROCAL;ml;;"), std::string::npos) << text;  // new: no older price
  // Both edition folders list the same files as before, and no docs folder appeared under
  // settings.
  EXPECT_EQ(filesIn(folder.path()), olderFiles);
  EXPECT_EQ(filesIn(newer.path()), newerFiles);
  EXPECT_FALSE(std::filesystem::exists(settings / "docs"));
}

TEST_F(CompareCommandTest, PartidaComparisonAsPages) {
  ASSERT_EQ(runLaidOut({"compare", folder.path().string(), newer.path().string(), "--dump"}), kOk) << err.str();
  for (const char* text : {"COMPARACIÓN DE EDICIONES", "U311", "U319", "nueva", "MANO DE OBRA", "-1-"})
    EXPECT_NE(out.str().find(text), std::string::npos) << text << "\n" << out.str();
}

// Cement goes from 10,00 to 12,00: a difference of 2,00, and 2/10 = 20,00 %. The labourer stays at
// 120,00, giving 0,00 and 0,00 %. The units are written "SACO" and "DIA" but appear in lower case
// in the CSV.
TEST_F(CompareCommandTest, InsumoCsvAndText) {
  const auto csv = settings / "insumos.csv";
  ASSERT_EQ(run({"compare", folder.path().string(), newer.path().string(), "--insumos", "--csv", csv.string()}), kOk)
      << err.str();
  EXPECT_EQ(fileText(csv),
            "TIPO;CODIGO;DESCRIPCION;UNIDAD;COSTO ANTERIOR;COSTO NUEVO;DIFERENCIA;DIFERENCIA %\r\n"
            "MATERIAL;1;CEMENTO;saco;10,00;12,00;2,00;20,00\r\n"
            "MANO DE OBRA;30;ALBANIL;dia;120,00;120,00;0,00;0,00\r\n");
  // Without --csv the same comparison is printed as text. The counts follow from the two rows:
  // both are in both editions, cement rose and the labourer did not change.
  ASSERT_EQ(run({"compare", folder.path().string(), newer.path().string(), "--insumos"}), kOk) << err.str();
  EXPECT_TRUE(
      out.str().starts_with("Comparación de ediciones: DICIEMBRE 2018 -> DICIEMBRE 2018\n"
                            "Insumos: 2 en ambas ediciones (1 suben, 0 bajan, 1 sin cambio), 0 nuevos, "
                            "0 eliminados\n"))
      << out.str();
}

// --kind labour keeps only the labourer.
TEST_F(CompareCommandTest, NarrowedByKindAndLeastChange) {
  ASSERT_EQ(run({"compare", folder.path().string(), newer.path().string(), "--insumos", "--kind", "labour"}), kOk)
      << err.str();
  EXPECT_NE(out.str().find("ALBANIL"), std::string::npos) << out.str();
  EXPECT_EQ(out.str().find("CEMENTO"), std::string::npos) << out.str();
  // --min 0,5 keeps cement, which changed by 20 %, and drops the labourer, which changed by 0 %.
  ASSERT_EQ(run({"compare", folder.path().string(), newer.path().string(), "--insumos", "--min", "0,5"}), kOk)
      << err.str();
  EXPECT_NE(out.str().find("CEMENTO"), std::string::npos) << out.str();  // 20 %
  EXPECT_EQ(out.str().find("ALBANIL"), std::string::npos) << out.str();  // unchanged
}

// Each argument set is rejected before any work is done. They are: one edition only, --xlsx
// together with --csv, --insumos with --pdf or --dump, --kind without --insumos, an unknown kind,
// a negative --min, --csv with --dump, and --guide with --insumos.
TEST_F(CompareCommandTest, LinesTheCommandCannotRead) {
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"compare", folder.path().string()},
           {"compare", folder.path().string(), newer.path().string(), "--xlsx", "x.xlsx", "--csv", "x.csv"},
           {"compare", folder.path().string(), newer.path().string(), "--insumos", "--pdf", "x.pdf"},
           {"compare", folder.path().string(), newer.path().string(), "--insumos", "--dump"},
           {"compare", folder.path().string(), newer.path().string(), "--kind", "labour"},
           {"compare", folder.path().string(), newer.path().string(), "--insumos", "--kind", "wood"},
           {"compare", folder.path().string(), newer.path().string(), "--min", "-1"},
           {"compare", folder.path().string(), newer.path().string(), "--csv", "x.csv", "--dump"},
           {"compare", folder.path().string(), newer.path().string(), "--insumos", "--guide", "GUIA3"}}) {
    // The last argument is streamed so a failure shows which set was accepted.
    EXPECT_EQ(run(args), kUsage) << args.back();
    EXPECT_TRUE(err.str().starts_with("Uso: baltu-cli compare")) << err.str();
  }
  // A guide the editions do not hold is a failure, not a usage error. Only the GUIA1 run's message
  // is checked, because err holds the latest run's text.
  EXPECT_EQ(run({"compare", folder.path().string(), newer.path().string(), "--guide", "GUIA9"}), kFailure);
  EXPECT_EQ(run({"compare", folder.path().string(), newer.path().string(), "--guide", "GUIA1"}), kFailure);
  EXPECT_NE(err.str().find("no está en ninguna de las dos ediciones"), std::string::npos) << err.str();
}

// The budget is priced again on the older edition (its own) and on `newer`. The newer edition's
// files must stay unchanged.
TEST_F(CompareCommandTest, BudgetPricedOnTheOtherEdition) {
  const budget::PreFile file = test::twoLineBudget("DICIEMBRE 2018");
  settings.write("entrada.pre", budget::preFileBytes(file));
  const auto in = settings / "entrada.pre";
  const auto csv = settings / "presupuesto.csv";
  const auto newerFiles = filesIn(newer.path());

  ASSERT_EQ(
      run({"budget", in.string(), "--recalculate", "--compare-with", newer.path().string(), "--csv", csv.string()}),
      kOk)
      << err.str();
  const std::string text = fileText(csv);
  EXPECT_TRUE(
      text.starts_with("No.;CODIGO;DESCRIPCION;UNIDAD;CANTIDAD;P.U. ANTERIOR;P.U. NUEVO;DIFERENCIA;"
                       "DIFERENCIA %;TOTAL ANTERIOR;TOTAL NUEVO;OBSERVACION\r\n"))
      << text;
  // The partida costs 2,00 more a m2 (the 2,00 more of its sack of cement, the values at 0 %): 4,00 more
  // for the 2 m2 of the line.
  EXPECT_NE(text.find("\r\n1;U311;ACERA;m2;2,00;282,62;284,62;2,00;0,71;565,24;569,24;\r\n"), std::string::npos)
      << text;
  // X999 is in neither edition, so its unit price stays 50,00 in both columns, with a 0,00
  // difference and the note.
  EXPECT_NE(text.find(store::cp(";X999;d;m2;2,00;50,00;50,00;0,00;0,00;100,00;100,00;NO ESTÁ EN NINGUNA EDICIÓN\r\n")),
            std::string::npos)
      << text;
  // The totals row carries no code, description or quantity.
  EXPECT_NE(text.find(";;TOTAL PRESUPUESTO;;;;;;"), std::string::npos) << text;
  EXPECT_EQ(filesIn(newer.path()), newerFiles);

  // Asking for both a workbook and a CSV in one budget run is a usage error.
  EXPECT_EQ(run({"budget", in.string(), "--compare-with", newer.path().string(), "--xlsx", "x.xlsx", "--csv", "x.csv"}),
            kUsage);

  // The same as pages: every line, the totals, the marks explained.
  ASSERT_EQ(runLaidOut({"budget", in.string(), "--recalculate", "--compare-with", newer.path().string(), "--dump"}),
            kOk)
      << err.str();
  for (const char* text : {"PRESUPUESTO EN DOS EDICIONES", "DICIEMBRE 2018 -> DICIEMBRE 2018", "569,24", "X999",
                           "TOTAL PRESUPUESTO", "N: NO ESTÁ EN NINGUNA EDICIÓN"})
    EXPECT_NE(out.str().find(text), std::string::npos) << text << "\n" << out.str();
}

// The workbooks hold the very table the CSV files write; a baltu-cli without
// the workbook writer says so and writes nothing.
class CompareWorkbookTest : public CompareCommandTest {
 protected:
  // Runs with a table workbook writer that keeps what it was handed and writes the file.
  int runWithWorkbooks(std::vector<std::string> args) {
    // Both streams are cleared so each run's output stands alone. -C points the run at the older
    // edition, the same as run does for the other tests.
    out.str("");
    err.str("");
    args.insert(args.begin(), {"-C", folder.path().string()});
    return runCli(args, out, err, {}, {}, ProcessEnd::Later, {},
                  [this](const std::filesystem::path& file, const reports::DataTable& table, std::string_view sheetName,
                         std::string& error) {
                    // The table and sheet name are kept before writing, so a test can compare them
                    // with the CSV even though the workbook itself is a zip file.
                    handed = table;
                    sheet = sheetName;
                    return budget::writeTableWorkbook(file, table, sheetName, error);
                  });
  }

  // The captured table goes through the same CSV writer, so its text must match the --csv output
  // byte for byte when both come from the same table.
  std::string handedAsCsv() const {
    std::ostringstream csv;
    reports::writeTableCsv(csv, handed);
    return csv.str();
  }

  reports::DataTable handed;
  std::string sheet;
};

// Each case runs twice, once with --csv and once with --xlsx. The partida comparison uses the
// sheet "Comparación" and the insumo one uses "Insumos". A workbook run prints nothing to out.
TEST_F(CompareWorkbookTest, PartidasAndInsumosAsWorkbooks) {
  struct Case {
    std::vector<std::string> narrowing;
    const char* sheetName;
  };
  for (const Case& c : {Case{{}, "Comparación"}, Case{{"--insumos"}, "Insumos"}}) {
    std::vector<std::string> args{"compare", folder.path().string(), newer.path().string()};
    args.insert(args.end(), c.narrowing.begin(), c.narrowing.end());
    const auto csv = settings / "comparacion.csv";
    const auto book = settings / "comparacion.xlsx";
    std::vector<std::string> withCsv = args;
    withCsv.insert(withCsv.end(), {"--csv", csv.string()});
    ASSERT_EQ(run(withCsv), kOk) << err.str();
    args.insert(args.end(), {"--xlsx", book.string()});
    ASSERT_EQ(runWithWorkbooks(args), kOk) << err.str();
    EXPECT_EQ(sheet, store::cp(c.sheetName));
    EXPECT_EQ(handedAsCsv(), fileText(csv));
    EXPECT_TRUE(fileText(book).starts_with("PK\x03\x04")) << c.sheetName;  // a zipped workbook
    EXPECT_TRUE(out.str().empty()) << out.str();
  }
  // After the loop, `handed` is the insumo table. Row 0 is the cement, and its COSTO ANTERIOR
  // column holds 10 as a number, not as text.
  ASSERT_GE(handed.rows.size(), 2u);
  EXPECT_TRUE(handed.rows[0][4].isNumber);  // the older cost
  EXPECT_DOUBLE_EQ(handed.rows[0][4].value, 10);
}

// A one-line budget of U311, 2 m2 at 50,00, is compared on the newer edition and written once as
// CSV and once as a workbook.
TEST_F(CompareWorkbookTest, BudgetComparisonAsWorkbook) {
  budget::PreFile file;
  file.guide.number = 9;
  file.edition = "DICIEMBRE 2018";
  budget::BudgetLine line;
  line.code = "U311";
  line.description = "d";
  line.unit = "m2";
  line.quantity = "2,00";
  line.unitPrice = "50,00";
  line.total = "100,00";
  file.lines.push_back(line);
  file.region = "RE01";
  settings.write("entrada.pre", budget::preFileBytes(file));
  const auto in = settings / "entrada.pre";
  const auto csv = settings / "presupuesto.csv";
  const auto book = settings / "presupuesto.xlsx";
  ASSERT_EQ(
      run({"budget", in.string(), "--recalculate", "--compare-with", newer.path().string(), "--csv", csv.string()}),
      kOk)
      << err.str();
  ASSERT_EQ(runWithWorkbooks({"budget", in.string(), "--recalculate", "--compare-with", newer.path().string(), "--xlsx",
                              book.string()}),
            kOk)
      << err.str();
  EXPECT_EQ(sheet, "Presupuesto");
  EXPECT_EQ(handedAsCsv(), fileText(csv));
  // Row 2 is the total with I.V.A. Column 2 is DESCRIPCION and column 10 is TOTAL NUEVO, counting
  // the header from No. at 0.
  ASSERT_EQ(handed.rows.size(), 3u);  // the line, the totals without and with I.V.A.
  EXPECT_EQ(handed.rows[2][2].text, "TOTAL PRESUPUESTO");
  EXPECT_TRUE(handed.rows[2][10].isNumber);
  EXPECT_TRUE(fileText(book).starts_with("PK\x03\x04"));
}

// A plain run has no table workbook writer, so --xlsx fails with a message and no file is created.
TEST_F(CompareWorkbookTest, WithoutTheWriterNothingIsWritten) {
  const auto book = settings / "comparacion.xlsx";
  EXPECT_EQ(run({"compare", folder.path().string(), newer.path().string(), "--xlsx", book.string()}), kFailure);
  EXPECT_NE(err.str().find("no puede escribir libros de Excel"), std::string::npos) << err.str();
  EXPECT_FALSE(std::filesystem::exists(book));
}

}  // namespace
}  // namespace baltu::cli
