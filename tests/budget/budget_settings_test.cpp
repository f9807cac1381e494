#include <gtest/gtest.h>

#include "budget/budget_folder.h"
#include "budget/budget_values.h"
#include "budget/line_entry.h"
#include "budget/presenter_settings.h"
#include "store/data_file.h"
#include "store/text.h"
#include "support/temp_folder.h"

namespace baltu::budget {
namespace {

TEST(PresenterName, KeptBetweenRunsAndReadSafely) {
  test::TempFolder folder;
  EXPECT_EQ(readPresenterName(folder.path()), "");
  const std::string name = store::cp("Ing. José Pérez");
  ASSERT_TRUE(savePresenterName(folder.path(), name).ok);
  EXPECT_EQ(readPresenterName(folder.path()), name);
  EXPECT_EQ(store::readWholeFile(folder / std::string(kPresenterFileName)).bytes, name + "\r\n");

  const struct {
    std::string stored, read;
  } cases[] = {{"Ana\tMaria\x01\r\nsegunda linea", "AnaMaria"},
               {std::string(5000, 'x'), std::string(kPresenterNameSize, 'x')},
               {"", ""}};
  for (const auto& c : cases) {
    folder.write(std::string(kPresenterFileName), c.stored);
    EXPECT_EQ(readPresenterName(folder.path()), c.read);
  }
  // A folder where the file should be reads as no name; a write there fails and says so.
  std::filesystem::remove(folder / std::string(kPresenterFileName));
  std::filesystem::create_directory(folder / std::string(kPresenterFileName));
  EXPECT_EQ(readPresenterName(folder.path()), "");
  EXPECT_FALSE(savePresenterName(folder.path(), "Ana").ok);
}

TEST(BudgetFolder, CreatedUnderTheDocumentsFolderOrExplained) {
  test::TempFolder folder;
  EXPECT_FALSE(ensureBudgetFolder(folder / "Documentos", "").has_value());
  EXPECT_TRUE(std::filesystem::is_directory(folder / "Documentos" / "Presupuestos"));
  EXPECT_EQ(dialogStartFolder(folder / "Documentos", " "), folder / "Documentos" / "Presupuestos");
  EXPECT_EQ(dialogStartFolder(folder / "Documentos", "/otra"), "/otra");

  folder.write("archivo", "x");
  const auto message = ensureBudgetFolder(folder / "archivo", "/recordada");
  ASSERT_TRUE(message.has_value());
  EXPECT_TRUE(message->text.starts_with("ERROR "));
  EXPECT_NE(message->text.find("\r\n\r\nPATH: (SelectFunc.Directorio$) /recordada\r\nPATH: (DirectorioInicial$) "),
            std::string::npos);
  EXPECT_TRUE(
      message->text.ends_with("Presupuestos\r\n\r\nOCURRIO UN ERROR DESCONOCIDO AL INTENTAR CREAR LA "
                              "NUEVA CARPETA DE PRESUPUESTOS"));
}

TEST(LineEntry, BoxRules) {
  const struct {
    const char* typed;
    double percent;
    const char* replacement;
  } percents[] = {{"100", 100, nullptr}, {"250", 200, "200"}, {"", 0, "0"}, {"-5", 0, "0"}, {"37,5", 37.5, nullptr}};
  for (const auto& c : percents) {
    const PercentEntry entry = readPercentEntry(c.typed);
    EXPECT_EQ(entry.percent, c.percent) << c.typed;
    EXPECT_EQ(entry.replacement.value_or("-"), c.replacement ? c.replacement : "-") << c.typed;
  }
  EXPECT_TRUE(withinIntegerDigits("1234567,89", kQuantityDigits));
  EXPECT_FALSE(withinIntegerDigits("12345678", kQuantityDigits));
  EXPECT_EQ(typedTotalText("1.000,005", "2,5"), "2.500,00");
  EXPECT_EQ(comparableCode(store::cp("E.311-110 (000)¿ª")), "E311110000");
}

TEST(BudgetValuesDialog, TakesDefaultsOrTypedValuesAndPricesWithThem) {
  pricing::AdminValues program;
  program[pricing::AdminConcept::Administracion] = {12, 30, pricing::ValueMode::User};
  program[pricing::AdminConcept::Iva] = {16, 0, pricing::ValueMode::Predetermined};
  pricing::AdminChoice choice;
  choice.administracion = {pricing::ValueMode::Predetermined, "99"};
  choice.iva = {pricing::ValueMode::User, "1.234,5"};
  choice.fcasSource = pricing::FcasSource::Table;
  const BudgetValues values = budgetValuesFromChoice(program, choice);
  EXPECT_EQ(values.values[0], 12);  // the program's default, not its user value
  EXPECT_EQ(values.texts[0], "12,00");
  EXPECT_EQ(values.values[2], 1234.5);
  EXPECT_EQ(values.texts[2], "1.234,50");
  EXPECT_EQ(values.modes[2], 1);
  EXPECT_EQ(values.fcasSource, 0);
  EXPECT_EQ(program[pricing::AdminConcept::Iva].mode, pricing::ValueMode::Predetermined);

  // Priced with them, the program's other slots stay as they were.
  const pricing::AdminValues inForce = withBudgetValues(program, values);
  EXPECT_EQ(inForce[pricing::AdminConcept::Iva].working(), 1234.5);
  EXPECT_EQ(inForce[pricing::AdminConcept::Iva].predetermined, 16);
  EXPECT_EQ(inForce[pricing::AdminConcept::Administracion].working(), 12);
  EXPECT_EQ(inForce.fcasSource, pricing::FcasSource::Table);
  BudgetValues old = values;
  old.known = false;
  EXPECT_EQ(withBudgetValues(program, old)[pricing::AdminConcept::Iva].working(), 16);
}

TEST(ValueFrames, ShowWhatTheValuesMean) {
  BudgetValues values;
  values.texts = {"10,00", "15,00", "12,00", "180,00", "9,50", "3,00"};
  values.fcasSource = 1;
  auto texts = valueFrameTexts(values);
  EXPECT_EQ(texts[3].value, "por partida");
  EXPECT_EQ(texts[4].value, "en FCAS1");
  EXPECT_FALSE(texts[5].showUnit);
  values.modes[4] = 1;
  texts = valueFrameTexts(values);
  EXPECT_EQ(texts[4].value, "9,50");
  EXPECT_TRUE(texts[4].showUnit);
  values.fcasSource = 0;
  EXPECT_EQ(valueFrameTexts(values)[3].value, "180,00");
  values.known = false;
  EXPECT_EQ(valueFrameTexts(values)[0].value, "?  ");
}

}  // namespace
}  // namespace baltu::budget
