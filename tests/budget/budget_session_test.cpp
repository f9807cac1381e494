#include "budget/budget_session.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <barrier>
#include <csignal>
#include <fstream>
#include <optional>
#include <thread>

#include "budget/budget_totals.h"
#include "budget/pre_file.h"
#include "budget_fixture.h"
#include "store/data_file.h"
#include "store/money.h"
#include "store/text.h"

namespace baltu::budget {
namespace {

using test::BudgetWorld;

// Every line as its nine fields joined, for whole-budget comparisons.
std::vector<std::string> fieldsOf(const BudgetDocument& document) {
  std::vector<std::string> out;
  for (const BudgetLine& line : document.lines) {
    std::string joined;
    for (int n = 1; n <= 9; ++n) joined += line.field(n) + "|";
    out.push_back(joined);
  }
  return out;
}

std::string readBytes(const std::filesystem::path& path) { return store::readWholeFile(path).bytes; }

class BudgetSessionTest : public ::testing::Test {
 protected:
  // A new budget from the marks of partidas `codes` (F1), in marking order.
  std::unique_ptr<BudgetSession> made(const std::vector<std::string>& codes, LineOrder order = LineOrder::Marking) {
    auto session = std::make_unique<BudgetSession>(world.environment());
    const test::ListRows list = world.marks(codes);
    session->createFromMarks(list.pointers(), list.markOrder, order, world.ui);
    return session;
  }

  std::filesystem::path saved(BudgetSession& session, const char* name = "obra.pre") {
    const std::filesystem::path path = world.folder / name;
    EXPECT_TRUE(session.saveFile(path, SaveCommand::SaveAs, world.ui));
    return path;
  }

  BudgetWorld world;
};

TEST_F(BudgetSessionTest, CreatesLinesFromMarksInEitherOrder) {
  const auto byMarking = made({"3", "1"});
  const BudgetDocument& doc = byMarking->document();
  ASSERT_EQ(doc.lines.size(), 2u);
  EXPECT_EQ(doc.lines[0].code, "E.411.000.000");
  EXPECT_EQ(doc.lines[1].code, "E.311.110.000");
  EXPECT_EQ(doc.lines[1].number, "2");
  EXPECT_EQ(doc.lines[0].unit, "m3");
  EXPECT_EQ(doc.lines[0].quantity, "1,00");
  ASSERT_TRUE(doc.lines[0].link);
  EXPECT_EQ(doc.lines[0].link->field(doc.lines[0].link->fieldCount()), "1,00");
  EXPECT_TRUE(doc.dirty);
  EXPECT_EQ(doc.caption(), store::cp("Presupuesto - Sin título"));
  EXPECT_EQ(doc.fecha, "13/12/2026");
  EXPECT_EQ(doc.fromFile, -1);
  EXPECT_EQ(doc.ownValues, byMarking->programValues());

  // The line price is the partida's price without the 12 % I.V.A.
  store::Record partida = world.guide().partidas[2];
  const std::string price =
      pricing::recalculatePartida(world.pricing->context(world.ui), world.pricing->guide(store::Guide::Guia1), partida);
  EXPECT_EQ(doc.lines[0].unitPrice, linePriceText(amountValue(price), 12));
  EXPECT_NE(doc.lines[0].unitPrice, "0,00");
  EXPECT_EQ(doc.subtotal, store::round2Cents(amountValue(doc.lines[0].total) + amountValue(doc.lines[1].total)));

  const auto byList = made({"3", "1"}, LineOrder::List);
  EXPECT_EQ(byList->document().lines[0].code, "E.311.110.000");
  EXPECT_EQ(byList->document().lines[1].code, "E.411.000.000");

  const auto none = made({});
  EXPECT_TRUE(none->document().lines.empty());
  EXPECT_FALSE(none->document().dirty);
}

TEST_F(BudgetSessionTest, SavedBudgetOpensAsItWasAndSavesTheSameBytes) {
  auto session = made({"1", "2", "3"});
  session->setObra(store::cp("Edificio Año 2026"));
  session->changeQuantity(1, "2,5");
  const std::filesystem::path path = saved(*session);
  EXPECT_FALSE(session->document().dirty);
  EXPECT_EQ(session->document().fileName(), store::pathText(path));
  const std::string bytes = readBytes(path);
  EXPECT_EQ(bytes, session->fileBytes());

  BudgetSession reopened(world.environment());
  const OpenOutcome outcome = test::openPath(reopened, path, FileCommand::Open, world.ui);
  ASSERT_TRUE(outcome.opened);
  EXPECT_TRUE(world.ui.messages.empty());
  EXPECT_EQ(fieldsOf(reopened.document()), fieldsOf(session->document()));
  EXPECT_EQ(reopened.document().obra, session->document().obra);
  EXPECT_EQ(reopened.document().totalText, session->document().totalText);
  EXPECT_EQ(reopened.document().fromFile, 1);
  EXPECT_FALSE(reopened.document().dirty);
  EXPECT_EQ(reopened.document().valuesInUse, ValueSet::Program);
  EXPECT_EQ(reopened.fileBytes(), bytes);

  // Opening again keeps the value set selected.
  reopened.selectValueSet(ValueSet::Budget, world.ui);
  ASSERT_TRUE(test::openPath(reopened, path, FileCommand::Open, world.ui).opened);
  EXPECT_EQ(reopened.document().valuesInUse, ValueSet::Budget);
  EXPECT_FALSE(reopened.document().dirty);

  // Saving again keeps the file it replaces beside it.
  reopened.changeQuantity(0, "3");
  ASSERT_TRUE(reopened.saveFile(path, SaveCommand::Save, world.ui));
  EXPECT_EQ(readBytes(path.string() + ".bak"), bytes);
  EXPECT_EQ(readBytes(path), reopened.fileBytes());

  // The one text the format cannot hold is refused, and nothing is written.
  const std::string kept = readBytes(path);
  reopened.setObra("Obra \xA2P 2");
  world.ui.messages.clear();
  EXPECT_FALSE(reopened.saveFile(path, SaveCommand::Save, world.ui));
  EXPECT_TRUE(reopened.document().dirty);
  EXPECT_EQ(readBytes(path), kept);
  ASSERT_EQ(world.ui.messages.size(), 1u);
  EXPECT_TRUE(world.ui.messages[0].text.starts_with("No es posible guardar este presupuesto"));
}

TEST_F(BudgetSessionTest, RefusedFileLeavesTheOpenBudgetAsItWas) {
  const std::string good = made({"1"})->fileBytes();
  PreFile otherGuide = readPreFile(good, "x").value();
  otherGuide.guide.number = 8;
  std::string cut = good.substr(0, good.size() - 5);
  PreFile guideNotKnown = readPreFile(good, "x").value();
  guideNotKnown.guide = GuideInFile{};
  guideNotKnown.guide.number = -7;  // written "-7"
  const struct {
    const char* name;
    std::string bytes;  // empty: the path is a folder
    std::string expected;
  } cases[] = {
      {"not a budget", "hola\r\n", " no es un archivo de presupuesto de Baltu."},
      {"cut short", cut, store::cp(" está dañado o incompleto: no es posible leerlo como presupuesto de Baltu.")},
      {"other guide", preFileBytes(otherGuide),
       store::cp("Este presupuesto fue elaborado con la Guía 2 - Reparaciones y Mantenimiento.\r\nSolo puede ser "
                 "abierto desde la opción de presupuesto de dicha guía.\r\nPor favor abra la Guía 2 - Reparaciones "
                 "y Mantenimiento y vuelva a abrir este presupuesto.")},
      {"a folder", "", "Ha ocurrido un error al intentar leer el archivo.(%IDC_BUTTON_PPTO_ABRIR)\r\nError:"},
      {"more than its header says", good + "\"" + scramble("1") + "\"\r\n",
       store::cp(" está dañado o incompleto: no es posible leerlo como presupuesto de Baltu.")},
      {"guide the program has not", preFileBytes(guideNotKnown),
       store::cp("Este presupuesto fue elaborado con la guía -7.\r\n")},
  };
  auto session = made({"2", "3"});
  session->setContrato("C-9");
  const std::string before = session->fileBytes();
  for (const auto& c : cases) {
    const std::filesystem::path path = world.folder / (std::string(c.name) + ".pre");
    if (c.bytes.empty())
      std::filesystem::create_directory(path);
    else
      world.folder.write(path.filename().string(), c.bytes);
    world.ui.messages.clear();
    EXPECT_FALSE(test::openPath(*session, path, FileCommand::Open, world.ui).opened) << c.name;
    ASSERT_EQ(world.ui.messages.size(), 1u) << c.name;
    EXPECT_EQ(world.ui.messages[0].icon, store::MessageIcon::Error);
    EXPECT_NE(world.ui.messages[0].text.find(c.expected), std::string::npos)
        << c.name << ": " << world.ui.messages[0].text;
    EXPECT_EQ(session->fileBytes(), before) << c.name;
    EXPECT_TRUE(session->document().dirty);
    EXPECT_TRUE(session->document().file.empty());
  }
}

TEST_F(BudgetSessionTest, AmountsTooLargeForCentsAreToldOnceNamingTheBudget) {
  PreFile file = readPreFile(made({"1", "2"})->fileBytes(), "x").value();
  for (BudgetLine& line : file.lines) line.total = "99.999.999.999.999.999,99";
  world.folder.write("enorme.pre", preFileBytes(file));
  BudgetSession session(world.environment());
  world.ui.messages.clear();
  ASSERT_TRUE(test::openPath(session, world.folder / "enorme.pre", FileCommand::Open, world.ui).opened);
  EXPECT_TRUE(session.document().amountsTooLarge);
  ASSERT_EQ(world.ui.messages.size(), 1u);
  EXPECT_EQ(world.ui.messages[0].text,
            store::moneyOverflowMessage("\"" + store::pathText(world.folder / "enorme.pre") + "\""));
  session.tellAmountsTooLarge(world.ui);
  EXPECT_EQ(world.ui.messages.size(), 1u);

  // Without the lines too large the totals are the budget's again.
  session.deleteLine(0);
  session.deleteLine(0);
  EXPECT_FALSE(session.document().amountsTooLarge);
  session.tellAmountsTooLarge(world.ui);
  EXPECT_EQ(world.ui.messages.size(), 1u);
}

TEST_F(BudgetSessionTest, MergedGuideOpensOnlyWithTheSameGuidesSelected) {
  world.guides[static_cast<std::size_t>(store::Guide::Guia0)] = world.guide();
  world.pricing->indexGuide(store::Guide::Guia0);
  auto env = world.environment(store::Guide::Guia0);
  env.mergedGuides = {true, false, true, false, false, false, true};
  BudgetSession maker(env);
  const test::ListRows list = world.marks({"1"});
  maker.createFromMarks(list.pointers(), list.markOrder, LineOrder::Marking, world.ui);
  const std::filesystem::path path = saved(maker, "todas.pre");
  std::string sevenBytes = readBytes(path);
  const std::string eight = "\"" + scramble(std::string("\x0C\x01\x00\x01\x00\x00\x00\x01", 8)) + "\"";
  ASSERT_NE(sevenBytes.find(eight), std::string::npos);
  sevenBytes.replace(sevenBytes.find(eight), eight.size(),
                     "\"" + scramble(std::string("\x0C\x01\x00\x01\x00\x00\x00", 7)) + "\"");
  world.folder.write("siete.pre", sevenBytes);

  const struct {
    std::array<bool, 7> selected;
    const char* file;
    bool opens;
  } cases[] = {
      {{true, false, true, false, false, false, true}, "todas.pre", true},
      {{true, false, true, false, false, false, false}, "todas.pre", false},
      {{true, true, true, false, false, false, true}, "todas.pre", false},
      {{true, false, true, false, false, false, false}, "siete.pre", true},  // no flag for guide 7
      {{true, false, false, false, false, false, true}, "siete.pre", false},
  };
  for (const auto& c : cases) {
    env.mergedGuides = c.selected;
    BudgetSession session(env);
    world.ui.messages.clear();
    EXPECT_EQ(test::openPath(session, world.folder / c.file, FileCommand::Open, world.ui).opened, c.opens) << c.file;
    if (c.opens) continue;
    ASSERT_EQ(world.ui.messages.size(), 1u);
    const std::string& text = world.ui.messages[0].text;
    EXPECT_TRUE(text.starts_with(store::cp("Este presupuesto fue elaborado con una combinación diferente de guías")));
    EXPECT_TRUE(text.ends_with(
        store::cp("Guías disponibles con las que se elaboró este presupuesto:\r\n") +
        (std::string(c.file) == "todas.pre" ? store::cp("Guía 1 - Guía 3 - Guía 7") : store::cp("Guía 1 - Guía 3"))))
        << text;
  }
  env.mergedGuides = {true, false, true, false, false, false, false};
  BudgetSession session(env);
  world.ui.messages.clear();
  test::openPath(session, world.folder / "todas.pre", FileCommand::Open, world.ui);
  EXPECT_NE(world.ui.messages[0].text.find(store::cp("seleccionadas en Baltu:\r\nGuía 1 - Guía 3\r\n")),
            std::string::npos);
}

// A file of the current version made by hand: lines of (code, quantity, unit
// price, status, own mark), the values written with I.V.A. 10 %.
std::string handMadeFile(const std::vector<std::array<const char*, 5>>& lines, const std::string& edition) {
  PreFile file;
  file.guide.number = 7;
  file.edition = edition;
  file.obra = "Obra";
  file.values.values = {10, 10, 10, 0, 0, 0};
  file.values.texts = {"10,00", "10,00", "10,00", "0,00", "0,00", "0,00"};
  for (const auto& l : lines) {
    BudgetLine line;
    line.code = l[0];
    line.description = "Desc";
    line.unit = "m3";
    line.quantity = l[1];
    line.unitPrice = l[2];
    line.total = lineTotalText(line.unitPrice, line.quantity);
    line.status = l[3];
    line.ownMark = l[4];
    file.lines.push_back(line);
  }
  file.subtotal = "0";
  file.region = "RE01";
  return preFileBytes(file);
}

TEST_F(BudgetSessionTest, OwnAndNotFoundLinesAreCountedAndShown) {
  world.folder.write("a.pre", handMadeFile({{{"E.311.110.000", "1,00", "10,00", "", ""}},
                                            {{"NO.EXISTE", "2,00", "5,00", "", ""}},
                                            {{"PROPIA", "1,00", "7,00", "4", "U"}},
                                            {{"VIEJA", "1,00", "1,00", "", "U"}},
                                            {{"E.311.120.000", "1,00", "3,00", "2", ""}}},
                                           "SEPTIEMBRE 2011"));
  BudgetSession session(world.environment());
  ASSERT_TRUE(test::openPath(session, world.folder / "a.pre", FileCommand::Open, world.ui).opened);
  const BudgetDocument& doc = session.document();
  EXPECT_TRUE(doc.lines[0].link.has_value());
  EXPECT_EQ(doc.lines[0].status, "");
  EXPECT_EQ(doc.lines[1].status, "1");
  EXPECT_FALSE(doc.lines[1].link.has_value());
  EXPECT_EQ(doc.lines[2].status, "4");
  EXPECT_EQ(doc.lines[3].status, "4");
  EXPECT_EQ(doc.lines[4].status, "2");  // kept until the next add
  EXPECT_EQ(doc.notFoundCount, 1);
  EXPECT_EQ(doc.ownCount, 2);
  // Totals from the file's line totals, with the budget's own I.V.A. (10 %).
  EXPECT_EQ(doc.subtotalText, "31,00");
  EXPECT_EQ(doc.ivaText, "3,10");
  EXPECT_EQ(doc.ivaLabel, "I.V.A. (10,00 %) Bs.:");
  ASSERT_EQ(world.ui.messages.size(), 1u);
  EXPECT_EQ(world.ui.messages[0].icon, store::MessageIcon::Exclamation);
  EXPECT_TRUE(world.ui.messages[0].text.ends_with("\r\n\r\nTotal Partidas no encontradas: 1"));

  // A recalculation prices the found line again and leaves the others alone.
  session.recalculate(world.ui);
  EXPECT_NE(doc.lines[0].unitPrice, "10,00");
  EXPECT_EQ(doc.lines[1].unitPrice, "5,00");
  EXPECT_EQ(doc.lines[2].unitPrice, "7,00");
  EXPECT_EQ(doc.lines[3].total, "1,00");
}

TEST_F(BudgetSessionTest, OtherEditionAsksAndRecalculatesWithTheBudgetsValues) {
  world.folder.write("a.pre", handMadeFile({{{"E.311.110.000", "1,00", "10,00", "", ""}}}, "MAYO 2010"));
  for (const store::Answer answer : {store::Answer::No, store::Answer::Yes}) {
    BudgetSession session(world.environment());
    world.ui.messages.clear();
    world.ui.answers = {answer};
    const OpenOutcome outcome = test::openPath(session, world.folder / "a.pre", FileCommand::Open, world.ui);
    ASSERT_TRUE(outcome.opened);
    ASSERT_EQ(world.ui.messages.size(), 1u);
    EXPECT_EQ(world.ui.messages[0].caption, "Baltu - SEPTIEMBRE 2011");
    EXPECT_EQ(world.ui.messages[0].buttons, store::MessageButtons::YesNo);
    EXPECT_TRUE(world.ui.messages[0].text.starts_with(
        store::cp("La edición con la cual se elaboró el presupuesto (MAYO 2010)\r\nno es la misma")));
    const bool yes = answer == store::Answer::Yes;
    EXPECT_EQ(outcome.recalculated, yes);
    EXPECT_EQ(session.document().valuesInUse, yes ? ValueSet::Budget : ValueSet::Program);
    EXPECT_EQ(session.document().lines[0].unitPrice == "10,00", !yes);
  }
  // The program's values are back after the budget's priced the lines.
  EXPECT_EQ(world.pricing->admin()[pricing::AdminConcept::Iva].working(), 12);
}

TEST_F(BudgetSessionTest, Version30FileShowsItsNoticeAndUsesTheProgramsIva) {
  const auto q = [](std::string_view v) { return "\"" + std::string(v) + "\"\r\n"; };
  world.folder.write("v30.pre", q("PRESUPUESTO BALTU 3.0") + q("7") + q("MAYO 2008") + q("1") + "O\r\nC\r\nF\r\n" +
                                    "1\r\nE.311.120.000\r\nMortero\r\nm3\r\n1,00\r\n100,00\r\n100,00\r\n100\r\n" +
                                    q("RE01"));
  BudgetSession session(world.environment());
  ASSERT_TRUE(test::openPath(session, world.folder / "v30.pre", FileCommand::Open, world.ui).opened);
  ASSERT_EQ(world.ui.messages.size(), 1u);
  EXPECT_EQ(world.ui.messages[0].caption, "Baltu - Presupuesto");
  EXPECT_EQ(world.ui.messages[0].icon, store::MessageIcon::Information);
  EXPECT_NE(world.ui.messages[0].text.find("Baltu y el cual es igual a 12,00 %."), std::string::npos);
  EXPECT_FALSE(session.document().ownValues.known);
  EXPECT_EQ(session.document().ivaText, "12,00");
  EXPECT_EQ(session.document().lines[0].status, "");
}

TEST_F(BudgetSessionTest, AddingABudgetAppendsItsLinesWithTheirStatus) {
  world.folder.write("b.pre", handMadeFile({{{"E.311.120.000", "1,00", "3,00", "", ""}},
                                            {{"NO.EXISTE", "1,00", "4,00", "", ""}},
                                            {{"PROPIA", "1,00", "5,00", "4", "U"}}},
                                           "SEPTIEMBRE 2011"));
  auto session = made({"1"});
  ASSERT_TRUE(test::openPath(*session, world.folder / "b.pre", FileCommand::Add, world.ui).opened);
  const BudgetDocument& doc = session->document();
  std::vector<std::string> statuses;
  for (const BudgetLine& line : doc.lines) statuses.push_back(line.number + ":" + line.status);
  EXPECT_EQ(statuses, (std::vector<std::string>{"1:", "2:2", "3:3", "4:4"}));
  EXPECT_EQ(doc.obra, "Obra");  // untitled, dirty and without obra or contrato: the file's header
  EXPECT_TRUE(doc.dirty);
  EXPECT_EQ(doc.notFoundCount, 1);
  EXPECT_EQ(doc.ownValues, session->programValues());  // the file's values are dropped

  // A second add clears the "2" of the first one.
  ASSERT_TRUE(test::openPath(*session, world.folder / "b.pre", FileCommand::Add, world.ui).opened);
  EXPECT_EQ(doc.lines[1].status, "");
  EXPECT_EQ(doc.lines[2].status, "3");
  EXPECT_EQ(doc.lines[4].status, "2");
  EXPECT_EQ(doc.lines.size(), 7u);
}

TEST_F(BudgetSessionTest, SwitchingValueSetsBackAndForthGivesTheSamePrices) {
  auto session = made({"1", "2", "3"});
  BudgetValues own = session->programValues();
  own.values[1] = 40;  // utilidad 40 % (Usuario)
  own.texts[1] = "40,00";
  own.modes[1] = 1;
  session->acceptBudgetValues(own, world.ui);
  EXPECT_EQ(session->document().valuesInUse, ValueSet::Budget);
  EXPECT_FALSE(session->fullPassPending());
  const std::vector<std::string> budgetPrices = fieldsOf(session->document());
  const std::string budgetTotal = session->document().totalText;
  EXPECT_EQ(world.pricing->admin()[pricing::AdminConcept::Utilidad].mode, pricing::ValueMode::Predetermined);

  session->selectValueSet(ValueSet::Program, world.ui);
  const std::vector<std::string> programPrices = fieldsOf(session->document());
  EXPECT_NE(programPrices, budgetPrices);
  session->selectValueSet(ValueSet::Budget, world.ui);
  EXPECT_EQ(fieldsOf(session->document()), budgetPrices);
  EXPECT_EQ(session->document().totalText, budgetTotal);
  session->selectValueSet(ValueSet::Program, world.ui);
  EXPECT_EQ(fieldsOf(session->document()), programPrices);

  // Saving writes the values in use.
  const PreFile programFile = readPreFile(session->fileBytes(), "x").value();
  EXPECT_EQ(programFile.values.values[1], 0);
  session->selectValueSet(ValueSet::Budget, world.ui);
  const PreFile budgetFile = readPreFile(session->fileBytes(), "x").value();
  EXPECT_EQ(budgetFile.values, own);
}

TEST_F(BudgetSessionTest, CancelledRecalculationKeepsTheTotals) {
  std::vector<std::string> codes;
  for (int i = 0; i < 25; ++i) codes.push_back(std::to_string(i % 3 + 1));
  auto session = std::make_unique<BudgetSession>(world.environment());
  test::ListRows list = world.marks({"1", "2", "3"});
  list.markOrder.clear();
  for (const std::string& code : codes)
    list.markOrder.push_back(std::string(store::trim(world.guide().partidas[std::stoul(code) - 1].field(3))));
  session->createFromMarks(list.pointers(), list.markOrder, LineOrder::Marking, world.ui);
  ASSERT_EQ(session->document().lines.size(), 25u);
  const std::string total = session->document().totalText;
  const std::vector<std::string> before = fieldsOf(session->document());

  world.setUtilidad(50);
  world.ui.eventRuns = 0;
  world.ui.stopAfterEvents = 5;
  const RecalculationOutcome cancelled = session->recalculate(world.ui);
  EXPECT_TRUE(cancelled.cancelled);
  EXPECT_EQ(session->document().totalText, total);
  const std::vector<std::string> after = fieldsOf(session->document());
  EXPECT_NE(after[0], before[0]);    // done before the stop
  EXPECT_EQ(after[24], before[24]);  // never reached
  EXPECT_NE(std::find(world.ui.progress.begin(), world.ui.progress.end(), "Preparando Partida 5 de 25"),
            world.ui.progress.end());

  world.ui.stopAfterEvents = -1;
  EXPECT_FALSE(session->recalculate(world.ui).cancelled);
  EXPECT_NE(session->document().totalText, total);
}

TEST_F(BudgetSessionTest, FailedWriteKeepsTheOldFileTheBackupAndDirty) {
  auto session = made({"1"});
  const std::filesystem::path path = saved(*session);
  const std::string first = readBytes(path);
  session->changeQuantity(0, "2");
  ASSERT_TRUE(session->saveFile(path, SaveCommand::Save, world.ui));
  const std::string second = readBytes(path);

  // A budget the file system will not take whole: the file size limit stops the write.
  for (int i = 0; i < 40; ++i) session->addOwnPartida({"P" + std::to_string(i), "m2", "1", "1", std::string(80, 'x')});
  ASSERT_GT(session->fileBytes().size(), second.size() + 1000);
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = second.size() + 100;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  world.ui.messages.clear();
  const bool ok = session->saveFile(path, SaveCommand::Save, world.ui);
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_FALSE(ok);
  EXPECT_TRUE(session->document().dirty);
  // Nothing is touched by a save that fails: the backup is still the one of
  // the last good save.
  EXPECT_EQ(readBytes(path), second);
  EXPECT_EQ(readBytes(path.string() + ".bak"), first);
  ASSERT_EQ(world.ui.messages.size(), 1u);
  EXPECT_TRUE(world.ui.messages[0].text.starts_with(
      "Ha ocurrido un error al intentar guardar el archivo.(%IDC_BUTTON_PPTO_GUARDAR)\r\nError:"));
  EXPECT_TRUE(world.ui.messages[0].text.ends_with(store::cp("\r\nNombre de Archivo: obra.pre\r\nUbicación: ") +
                                                  store::pathText(world.folder.path())));
}

// Two saves of one budget file at once, each begun on the file the user had:
// whichever replaces it last, the copy kept is the user's earlier file, never
// the other save's.
TEST_F(BudgetSessionTest, TwoSavesAtOnceKeepTheUsersEarlierFile) {
  auto earlier = made({"1"});
  auto first = made({"1"});
  auto second = made({"1"});
  first->changeQuantity(0, "2");
  second->changeQuantity(0, "3");
  const std::filesystem::path path = world.folder / "obra.pre";
  for (int round = 0; round < 40; ++round) {
    earlier->changeQuantity(0, std::to_string(10 + round));
    ASSERT_TRUE(earlier->saveFile(path, SaveCommand::Save, world.ui));
    const std::string userFile = readBytes(path);
    const std::optional<store::FileIdentity> found = store::regularFileIdentity(path);
    std::barrier start(2);
    auto save = [&](BudgetSession& session, test::ScriptedUi& ui) {
      start.arrive_and_wait();
      return session.saveFile(path, SaveCommand::Save, ui, found);
    };
    test::ScriptedUi firstUi;
    test::ScriptedUi secondUi;
    bool firstSaved = false;
    std::thread other([&] { firstSaved = save(*first, firstUi); });
    const bool secondSaved = save(*second, secondUi);
    other.join();
    ASSERT_TRUE(firstSaved && secondSaved) << "round " << round;
    EXPECT_EQ(readBytes(path.string() + ".bak"), userFile) << "round " << round;
    const std::string now = readBytes(path);
    EXPECT_TRUE(now == first->fileBytes() || now == second->fileBytes()) << "round " << round;
  }
}

TEST_F(BudgetSessionTest, EveryLineEditCanBeUndoneAndRedone) {
  const struct {
    const char* name;
    std::function<bool(BudgetSession&, store::UserInterface&)> edit;
  } edits[] = {
      {"quantity", [](BudgetSession& s, store::UserInterface&) { return s.changeQuantity(1, "3,25"); }},
      {"percentage", [](BudgetSession& s, store::UserInterface& ui) { return s.changePercentage(0, 50, ui); }},
      {"delete", [](BudgetSession& s, store::UserInterface&) { return s.deleteLine(1); }},
      {"move", [](BudgetSession& s, store::UserInterface&) { return s.moveLine(2, -1); }},
      {"add own",
       [](BudgetSession& s, store::UserInterface&) {
         return s.addOwnPartida({"X-1", "kg", "2", "3,5", "Propia"}) == 3;
       }},
      {"edit own",
       [](BudgetSession& s, store::UserInterface&) {
         return s.editOwnPartida(0, {"X-2", "m", "1", "9", "Mia\r\nlinea"});
       }},
  };
  for (const auto& e : edits) {
    auto session = made({"1", "2", "3"});
    saved(*session);
    const std::vector<std::string> clean = fieldsOf(session->document());
    const std::string cleanTotal = session->document().totalText;
    ASSERT_TRUE(e.edit(*session, world.ui)) << e.name;
    const std::vector<std::string> edited = fieldsOf(session->document());
    const std::string editedTotal = session->document().totalText;
    EXPECT_NE(edited, clean) << e.name;
    EXPECT_TRUE(session->document().dirty) << e.name;
    ASSERT_TRUE(session->undo()) << e.name;
    EXPECT_EQ(fieldsOf(session->document()), clean) << e.name;
    EXPECT_EQ(session->document().totalText, cleanTotal) << e.name;
    EXPECT_FALSE(session->document().dirty) << e.name;
    ASSERT_TRUE(session->redo()) << e.name;
    EXPECT_EQ(fieldsOf(session->document()), edited) << e.name;
    EXPECT_EQ(session->document().totalText, editedTotal) << e.name;
    EXPECT_TRUE(session->document().dirty) << e.name;
    EXPECT_FALSE(session->canRedo());
  }
}

TEST_F(BudgetSessionTest, LineEditRules) {
  auto session = made({"1", "2"});
  const BudgetDocument& doc = session->document();
  const std::string created = doc.lines[0].unitPrice;
  ASSERT_TRUE(session->changePercentage(0, 50, world.ui));
  EXPECT_EQ(doc.lines[0].unitPrice, amountText(store::round2(amountValue(created) / 2)));
  ASSERT_TRUE(session->changePercentage(0, 100, world.ui));
  EXPECT_EQ(doc.lines[0].unitPrice, created);
  ASSERT_TRUE(session->changePercentage(0, 0, world.ui));
  EXPECT_EQ(doc.lines[0].total, "0,00");

  EXPECT_FALSE(session->changeQuantity(0, "12345678,5"));  // eight digits before the comma
  ASSERT_TRUE(session->changeQuantity(0, "1234567,5"));
  EXPECT_EQ(doc.lines[0].quantity, "1.234.567,50");
  EXPECT_EQ(doc.lines[0].link->field(doc.lines[0].link->fieldCount()), "1.234.567,50");

  EXPECT_FALSE(session->moveLine(0, -1));
  EXPECT_FALSE(session->moveLine(1, +1));

  // Own partidas: the code compared without punctuation, and no percentage.
  EXPECT_EQ(session->checkOwnPartida({"E311-110 000", "m", "1", "1", "d"}), OwnPartidaCheck::ExistsInGuide);
  EXPECT_EQ(session->checkOwnPartida({" ", "m", "1", "1", "d"}), OwnPartidaCheck::EmptyCode);
  EXPECT_EQ(session->checkOwnPartida({"N-1", "", "1", "1", "d"}), OwnPartidaCheck::EmptyUnit);
  EXPECT_EQ(session->checkOwnPartida({"N-1", "m", "1", "1", "\r\n"}), OwnPartidaCheck::EmptyDescription);
  EXPECT_EQ(session->checkOwnPartida({"N-1", "m", "1", "1", "d"}), OwnPartidaCheck::Ok);
  const std::size_t own = session->addOwnPartida({"N-1", "m", "2,5", "1.000,005", "Muro\r\nbajo"});
  EXPECT_EQ(doc.lines[own].description, "Muro bajo");
  EXPECT_EQ(doc.lines[own].unitPrice, "1.000,00");
  EXPECT_EQ(doc.lines[own].total, "2.500,00");
  EXPECT_EQ(doc.lines[own].status + doc.lines[own].ownMark, "4U");
  EXPECT_FALSE(session->changePercentage(own, 50, world.ui));
  world.setUtilidad(30);
  session->recalculate(world.ui);
  EXPECT_EQ(doc.lines[own].total, "2.500,00");

  // Deleting every line leaves nothing to save.
  while (!doc.lines.empty()) session->deleteLine(0);
  EXPECT_FALSE(doc.dirty);
  EXPECT_EQ(doc.totalText, "0,00");
}

}  // namespace
}  // namespace baltu::budget
