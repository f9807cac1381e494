/*
 * Tests the budget's CSV export: the budget sheet's bytes and overflow warning, the names of the
 * resource files beside it, the gathering of materials, equipment and labour from a session built
 * on the BudgetWorld fixture, the writing of all those files, and the labour summary's FCAS
 * arithmetic. budgetCsv turns a BudgetDocument into bytes plus an optional warning, and
 * exportBudgetCsv writes that file and, when given resource lists, the three files beside it.
 * Resource tests build their session in SetUp from marked guide rows before gathering.
 */
#include <gtest/gtest.h>

#include <string>

#include "budget/budget_csv.h"
#include "budget/budget_resources.h"
#include "budget/budget_session.h"
#include "budget_fixture.h"
#include "store/data_file.h"
#include "store/text.h"

namespace baltu::budget {
namespace {

// Every line built here has unit "m3". The status is empty unless given.
BudgetLine line(std::string number, std::string code, std::string description, std::string quantity,
                std::string unitPrice, std::string total, std::string status = "") {
  BudgetLine l;
  l.number = std::move(number);
  l.code = std::move(code);
  l.description = std::move(description);
  l.unit = "m3";
  l.quantity = std::move(quantity);
  l.unitPrice = std::move(unitPrice);
  l.total = std::move(total);
  l.status = std::move(status);
  return l;
}

// The obra holds double quotes and a comma, so it must come out quoted with its quotes doubled.
// The second line is an own partida with status "4".
BudgetDocument document() {
  BudgetDocument d;
  d.obra = "Escuela \"Los Pinos\", etapa 1";
  d.contrato = "C-12";
  d.fecha = "13/12/2026";
  d.edition = "SEPTIEMBRE 2011";
  d.lines = {line("1", "E.311.110.000", "Concreto de 3\" y 1/2", "1.000,50", "12,25", "12.256,13"),
             line("2", "OWN-1", "Propia", "2,00", "0,50", "1,00", "4")};
  d.ivaText = "1.234,56";
  return d;
}

// Every row has eight cells, and CRLF ends each line. Line cells are quoted and their numbers
// change from the store's "1.000,50" to "1,000.50". Data rows end with an extra comma. The grand
// total 12257.13 is the line totals 12.256,13 + 1,00, the own line included.
TEST(BudgetCsv, BudgetFileIsWrittenCellByCell) {
  const CsvFile file = budgetCsv(document(), CsvHeader{store::cp("Ing. Pérez"), false});
  const std::string expected = store::cp(
      "\"Ing. Pérez\"\r\n"
      ",,,,,,,\r\n"
      ",,,,,,,\r\n"
      "PRESUPUESTO,,,,,,,\r\n"
      "Edición de Baltu de este presupuesto: SEPTIEMBRE 2011,,,,,,,\r\n"
      ",,,,,,,\r\n"
      "FECHA: ,13/12/2026,,,,,,\r\n"
      ",,,,,,,\r\n"
      "OBRA: ,\"Escuela \"\"Los Pinos\"\", etapa 1\",,,,,,\r\n"
      "CONTRATO: ,\"C-12\",,,,,,\r\n"
      ",,,,,,,\r\n"
      "TOTAL PARTIDAS: ,2,,,,,,\r\n"
      ",,,,,,,\r\n"
      ",,,,,,,\r\n"
      ",N°,COVENIN,DESCRIPCIÓN,UNIDAD,CANTIDAD,P. UNITARIO,TOTAL Bs.\r\n"
      ",,,,,,,\r\n"
      ",\"1\",\"E.311.110.000\",\"Concreto de 3\"\" y 1/2\",\"m3\",\"1,000.50\",\"12.25\",\"12,256.13\",\r\n"
      ",\"2\",\"OWN-1\",\"Propia\",\"m3\",\"2.00\",\"0.50\",\"1.00\",\r\n"
      ",,,,,,,\r\n"
      ",,,,I.V.A. (%):,,,1.234.56\r\n"
      ",,,,Total Presupuesto Bs.:,,,12257.13\r\n");
  EXPECT_EQ(file.bytes, expected);
  EXPECT_FALSE(file.warning);
}

// The single line's total becomes the budget total. 1234567890123.45 has 15 digits and is written
// as a number. 12345678901234.56 has 16, so it is written as its quoted stored text followed by a
// marker cell, and the warning is returned.
TEST(BudgetCsv, TotalsBeyondFifteenDigitsAreWrittenAsTextWithAWarning) {
  struct Case {
    const char* total;
    const char* lastRow;
    bool warned;
  };
  const Case cases[] = {
      {"1.234.567.890.123,45", ",,,,Total Presupuesto Bs.:,,,1234567890123.45", false},
      {"12.345.678.901.234,56",
       ",,,,Total Presupuesto Bs.:,,,\"12.345.678.901.234,56\",,, <= ¡Numero guardado como texto!", true},
  };
  for (const Case& c : cases) {
    BudgetDocument d = document();
    d.lines = {line("1", "E", "x", "1,00", c.total, c.total)};
    const CsvFile file = budgetCsv(d, CsvHeader{});
    const std::string lastRow = store::cp(c.lastRow) + "\r\n";
    EXPECT_TRUE(file.bytes.ends_with(lastRow)) << c.total;
    // ASSERT rather than EXPECT, so the warning is only dereferenced below when it is present.
    ASSERT_EQ(file.warning.has_value(), c.warned) << c.total;
    if (c.warned) {
      EXPECT_EQ(file.warning->icon, store::MessageIcon::Exclamation);
      EXPECT_EQ(file.warning->text,
                store::cp("Excel no puede manejar números que tengan mas de 15 dígitos, incluyendo los dígitos a la "
                          "derecha del punto o coma decimal.\r\n\r\nEl total de dígitos de \"TOTAL PRESUPUESTO Bs.\" "
                          "excede este límite y se guardará de manera que Excel lo muestre como texto para evitar "
                          "perder precisión."));
    }
  }
}

// The chosen file's extension is dropped whatever its case, the suffix and ".CSV" are added in
// upper case, and a path with no extension just gets them appended.
TEST(BudgetCsv, ResourceFilesAreNamedAfterTheChosenFileWithoutItsExtensionInAnyCase) {
  EXPECT_EQ(resourceCsvPath("/d/Ppto 1.CSV", kMaterialsSuffix), "/d/Ppto 1-MATERIALES.CSV");
  EXPECT_EQ(resourceCsvPath("/d/Ppto 1.csv", kLabourSuffix), "/d/Ppto 1-MANO DE OBRA.CSV");
  EXPECT_EQ(resourceCsvPath("/d/b.Csv", kEquipmentSuffix), "/d/b-EQUIPOS.CSV");
  EXPECT_EQ(resourceCsvPath("/d/obra", kEquipmentSuffix), "/d/obra-EQUIPOS.CSV");
}

// A budget of the fixture's guide: PAR-0001 twice (7 sacks of cement, half a
// cubic metre of sand, the mixer, one bricklayer), PAR-0003 with its 5 %
// transport and an own line.
class BudgetResourcesTest : public ::testing::Test {
 protected:
  // The guide is indexed only after the extra material use for PAR-0003 has been added. The first
  // line's quantity is then set to 2,00, which doubles every resource of PAR-0001.
  void SetUp() override {
    world.guide().materials.push_back(test::materialUse("PAR-0003", "95", "1,0000"));
    world.pricing->indexGuide(store::Guide::Guia1);
    test::ListRows rows = world.marks({"1", "3"});
    session.createFromMarks(rows.pointers(), rows.markOrder, LineOrder::List, world.ui);
    session.changeQuantity(0, "2,00");
    session.addOwnPartida(OwnPartida{"OWN-1", "m2", "1,00", "10,00", "Propia"});
  }

  test::BudgetWorld world;
  BudgetSession session{world.environment()};
};

// PAR-0001 at quantity 2 turns the 7 sacks of cement into 14 and the half cubic metre of sand into
// 1. Totals are in cents: 14 sacks at 12,50 give 17500, and 2 mixer days at 80,00 give 16000.
TEST_F(BudgetResourcesTest, GathersEachInsumoOnceForTheWholeBudget) {
  const GatheredResources gathered = gatherResources(session, FcasRule::Highest, false, world.ui);
  const ResourceLists& lists = gathered.lists;
  ASSERT_EQ(lists.materials.size(), 6u);  // three transport records, then arena, cemento, clavos (by description)
  EXPECT_EQ(lists.materials[0].code, "1566");
  EXPECT_EQ(lists.materials[1].total, 10);  // 5 % of the 2,00 of clavos of PAR-0003
  EXPECT_EQ(lists.transportTotal(), 10);
  EXPECT_EQ(lists.materials[3].description, "Arena lavada");
  EXPECT_DOUBLE_EQ(lists.materials[3].quantity, 1.0);
  EXPECT_EQ(lists.materials[3].total, 3000);
  EXPECT_EQ(lists.materials[4].description, "Cemento gris portland");
  EXPECT_DOUBLE_EQ(lists.materials[4].quantity, 14.0);
  EXPECT_EQ(lists.materials[4].total, 17500);
  ASSERT_EQ(lists.equipment.size(), 1u);
  EXPECT_DOUBLE_EQ(lists.equipment[0].days, 2.0);  // one mixer, two units at an output of 1 a day
  EXPECT_EQ(lists.equipment[0].total, 16000);
  ASSERT_EQ(lists.labour.size(), 1u);
  EXPECT_DOUBLE_EQ(lists.labour[0].days, 3.0);
  EXPECT_EQ(lists.labour[0].total, 18000);
  EXPECT_DOUBLE_EQ(gathered.fcasPercent, 200.0);
}

// The materials file's grand total of 207.10 matches cement 175.00 + sand 30.00 + clavos 2.00 +
// their 0.10 of transport. The labour file's subtotal of 180.00 is the 18000 cents gathered above.
TEST_F(BudgetResourcesTest, ExportWritesTheResourceFilesBesideTheBudgetFile) {
  const GatheredResources gathered = gatherResources(session, FcasRule::Highest, true, world.ui);
  const LabourSummary labour = gathered.summary(SummaryForm::Spreadsheet);
  const auto chosen = world.folder.path() / "Ppto 1.CSV";
  ASSERT_TRUE(exportBudgetCsv(chosen, session.document(), CsvHeader{"P", true}, {&gathered.lists, &labour}, world.ui));
  const std::string materials = store::readWholeFile(world.folder.path() / "Ppto 1-MATERIALES.CSV").bytes;
  EXPECT_NE(materials.find(",CODIGO,DESCRIPCI\xD3N,UNIDAD,CANTIDAD,COSTO UNITARIO,COSTO TOTAL Bs.\r\n,,,,,,,\r\n"
                           ",\"1566\",\"TRANSPORTE DE MATERIALES (10%)\",\"%\",\"0.0000\",\"0.00\",\"0.00\",\r\n"),
            std::string::npos)
      << materials;
  EXPECT_NE(materials.find(",\"101\",\"Cemento gris portland\",\"saco\",\"14.0000\",\"12.50\",\"175.00\",\r\n"),
            std::string::npos);
  EXPECT_TRUE(materials.ends_with(",,,,Gran Total Materiales y Transporte Bs.:,,,207.10\r\n"));
  const std::string equipment = store::readWholeFile(world.folder.path() / "Ppto 1-EQUIPOS.CSV").bytes;
  EXPECT_NE(equipment.find(",\"40\",\"Mezcladora de concreto\",\"dia\",\"1.0000\",\"80.00\",\"2.0000\",\"80.00\","
                           "\"160.00\",\r\n"),
            std::string::npos)
      << equipment;
  const std::string labourFile = store::readWholeFile(world.folder.path() / "Ppto 1-MANO DE OBRA.CSV").bytes;
  EXPECT_NE(labourFile.find(",,,Sub total Mano de Obra Bs.:,,180.00\r\n"), std::string::npos) << labourFile;

  // Without the resource lists only the budget file is written.
  const auto alone = world.folder.path() / "Solo.CSV";
  ASSERT_TRUE(exportBudgetCsv(alone, session.document(), CsvHeader{}, {}, world.ui));
  EXPECT_TRUE(std::filesystem::exists(alone));
  EXPECT_FALSE(std::filesystem::exists(world.folder.path() / "Solo-MATERIALES.CSV"));
}

// The folder does not exist, so writing fails. The message shown gives an error number, then the
// file name and its location on separate lines.
TEST_F(BudgetResourcesTest, AFileThatCannotBeWrittenStopsTheExportWithItsMessage) {
  const auto chosen = world.folder.path() / "missing" / "P.CSV";
  EXPECT_FALSE(exportBudgetCsv(chosen, session.document(), CsvHeader{}, {}, world.ui));
  ASSERT_FALSE(world.ui.messages.empty());
  const store::Message& shown = world.ui.messages.back();
  EXPECT_EQ(shown.icon, store::MessageIcon::Error);
  EXPECT_TRUE(shown.text.starts_with("Ha ocurrido un error al intentar guardar el archivo CSV.\r\nError:2 - "))
      << shown.text;
  EXPECT_NE(shown.text.find("\r\nNombre de Archivo: P.CSV\r\nUbicaci\xF3n: "), std::string::npos);
}

}  // namespace
}  // namespace baltu::budget

namespace baltu::budget {
namespace {

// Worked case for 4 printed days: M = 40000, F = 60000, C = 4000, K = 1 x 1000, B = 4 x 200 = 800,
// T = 105800. For 6.5 days, K is 3 x 1000 and P = 3/7; printed B is 6,5 x 200 = 1300, while the
// spreadsheet uses 7 whole days for 1400. With the spreadsheet form at 4 days, K and P are zero
// and T loses the 1000.
TEST(LabourSummary, FcasCasesAndTheCompensationOfTheCestaticket) {
  pricing::WorkingValues fcas2;
  fcas2.cestaticketMode = pricing::ValueMode::User;
  fcas2.cestaticket = 1000;  // 10,00 a day
  fcas2.bono = 200;
  struct Case {
    double days;
    SummaryForm form;
    double percent;             // P
    store::Cents compensation;  // K
    store::Cents bono;          // B
    store::Cents total;         // T
  };
  // M = days x 100,00; F = 150 % of M; C = 10,00 x N.
  const Case cases[] = {
      {6.5, SummaryForm::Printed, 42.85714, 3000, 1300, 173800},      // N = 7: q = 0,30, R2 = 3
      {6.5, SummaryForm::Spreadsheet, 42.85714, 3000, 1400, 173900},  // the bono on the whole days
      {4, SummaryForm::Printed, 25, 1000, 800, 105800},               // N = 4: R2 = 1
      {4, SummaryForm::Spreadsheet, 0, 0, 800, 104800},               // 5 days or fewer: no compensation
  };
  for (const Case& c : cases) {
    ResourceLists lists;
    lists.labour = {LabourRow{"1", "ALBANIL", "dia", c.days, 100, store::round2Cents(c.days * 100)}};
    const LabourSummary s = summariseLabour(lists, fcas2, 150, c.form);
    EXPECT_FALSE(s.fcasIncludesAllowances);
    EXPECT_DOUBLE_EQ(s.compensationPercent, c.percent) << c.days;
    EXPECT_EQ(s.compensation, c.compensation) << c.days;
    EXPECT_EQ(s.bono, c.bono) << c.days;
    EXPECT_EQ(s.generalTotal, c.total) << c.days;
  }

  // FCAS1 (everything predetermined): the allowances are in the FCAS.
  ResourceLists lists;
  lists.labour = {LabourRow{"1", "ALBANIL", "dia", 4, 100, 40000}};
  // Default working values put the allowances inside the FCAS, so T is just M + 150 % = 100000.
  // Divided over 4 days of 8 hours, that gives 3125 an hour.
  const LabourSummary s = summariseLabour(lists, pricing::WorkingValues{}, 150, SummaryForm::Printed);
  EXPECT_TRUE(s.fcasIncludesAllowances);
  EXPECT_EQ(s.generalTotal, 100000);
  EXPECT_EQ(s.generalHourCost, 3125);  // 1.000,00 / 32 hours
  // No labour at all divides by nothing.
  const LabourSummary none = summariseLabour(ResourceLists{}, fcas2, 150, SummaryForm::Printed);
  // With no labour rows, the average wage and the percentage come out as 0 instead of failing on
  // the division.
  EXPECT_EQ(none.generalAverageWage, 0);
  EXPECT_EQ(none.compensationPercent, 0);
}

}  // namespace
}  // namespace baltu::budget
