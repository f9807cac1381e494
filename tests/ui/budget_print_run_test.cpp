/*
 * Runs whole budget print passes against a test world. A fixture builds a session and an
 * environment that point at the world's folder. Each test answers the dialogs the run opens
 * through scoped answerers, planned message answers or a modal hook. The outputs covered are
 * spreadsheet files, the screen preview with its page count, the nothing-to-print notice for an
 * empty session, and a budget compared across two editions. The comparison test writes a second
 * tiny edition, checks the preview's dumped text, and checks that the run left that edition's
 * folder with the same number of entries.
 */
#include "gui/budget/budget_print_run.h"

#include <gtest/gtest.h>

#include "../budget/budget_fixture.h"
#include "budget/budget_session.h"
#include "platform/document_dialogs.h"
#include "platform/folder_dialog.h"
#include "platform/preview_window.h"
#include "platform/qt_user_interface.h"
#include "reports/report_images.h"
#include "store/data_file.h"
#include "ui_test_support.h"

namespace baltu::budget::ui {
namespace {

class BudgetPrintRunTest : public ::testing::Test {
 protected:
  // Common data and user documents both sit inside the world's temporary folder, so every file the
  // run writes lands there.
  BudgetPrintEnvironment environment() {
    BudgetPrintEnvironment env;
    env.commonDataFolder = world.folder.path();
    env.userDocuments = world.folder.path() / "docs";
    env.editionName = "SEPTIEMBRE 2011";
    return env;
  }

  // Declared before session and ui because members initialise in declaration order, and session is
  // built from the world's environment.
  test::BudgetWorld world;
  BudgetSession session{world.environment()};
  platform::QtUserInterface ui;
};

TEST_F(BudgetPrintRunTest, SpreadsheetOutputShowsTheNoticeAsksForTheFileAndWritesTheFiles) {
  test::ListRows rows = world.marks({"1", "3"});
  // The rows carrying marks 1 and 3 become the session's lines in list order.
  session.createFromMarks(rows.pointers(), rows.markOrder, LineOrder::List, world.ui);
  const std::filesystem::path chosen = world.folder.path() / "Ppto 1";
  QString caption;
  // Answers the save-file dialog while in scope: it records the caption it was asked with and
  // returns a name without an extension.
  const platform::ScopedSaveFileAnswerer answer(
      [&](const QString& asked, const std::filesystem::path&) -> std::optional<std::filesystem::path> {
        caption = asked;
        return chosen;
      });
  // One OK is planned for the notice that precedes the file question, and the assertion below
  // confirms that exactly one message was asked.
  const platform::PlannedAnswers answers({store::Answer::Ok});
  const auto folder = runBudgetPrint(session, BudgetPrintRequest{BudgetOutput::Spreadsheet, true, FcasRule::Highest},
                                     environment(), ui, nullptr);
  ASSERT_EQ(answers.answered().size(), 1u);
  EXPECT_TRUE(answers.answered()[0].text.starts_with(store::cp("SÓLO SE CONVERTIRÁN A ARCHIVOS CSV")));
  EXPECT_EQ(caption, QString::fromUtf8("Guardar datos de presupuesto en archivo compatible con Excel"));
  // The run returns the folder the files went to, which here is the chosen name's parent.
  EXPECT_EQ(folder, world.folder.path());
  // The default extension, and the resource files beside the chosen name.
  EXPECT_TRUE(std::filesystem::exists(world.folder.path() / "Ppto 1.csv"));
  // Each resource file takes the chosen stem plus a suffix with an upper-case CSV extension, while
  // the main file gets a lower-case .csv.
  for (const char* name : {"Ppto 1-MATERIALES.CSV", "Ppto 1-EQUIPOS.CSV", "Ppto 1-MANO DE OBRA.CSV"})
    EXPECT_TRUE(std::filesystem::exists(world.folder.path() / name)) << name;
}

TEST_F(BudgetPrintRunTest, ScreenOutputOpensThePreviewWithTheAnalysesAndListings) {
  test::ListRows rows = world.marks({"1", "3"});
  session.createFromMarks(rows.pointers(), rows.markOrder, LineOrder::List, world.ui);
  BudgetPrintEnvironment env = environment();
  // The preview draws report images, so they are written into a folder of their own first, and the
  // write must succeed.
  env.reportImages = world.folder.path() / "images";
  std::filesystem::create_directories(env.reportImages);
  ASSERT_TRUE(reports::writeReportImages(env.reportImages));
  QString title;
  int pages = 0;
  // The hook reads the preview's title and page count and then closes it, which lets the run
  // return.
  test::whenModalOpens([&](QWidget* preview) {
    title = preview->windowTitle();
    pages = qobject_cast<platform::PreviewWindow*>(preview)->pageCount();
    test::screenshot(*preview, QStringLiteral("budget_preview"));
    preview->close();
  });
  runBudgetPrint(session, BudgetPrintRequest{BudgetOutput::Screen, true, FcasRule::Highest}, env, ui, nullptr);
  EXPECT_EQ(title, QString::fromUtf8("PRESUPUESTO"));
  EXPECT_EQ(pages, 6);  // the budget, two analyses, materials, equipment, labour
}

TEST_F(BudgetPrintRunTest, AnEmptyBudgetHasNothingToPrint) {
  // The session was never filled, so the run's only interaction is the nothing-to-print message,
  // answered with OK.
  const platform::PlannedAnswers answers({store::Answer::Ok});
  // Workbook output is requested, yet no save answerer is installed: the empty check comes before
  // any file question.
  runBudgetPrint(session, BudgetPrintRequest{BudgetOutput::Workbook, false, FcasRule::Highest}, environment(), ui,
                 nullptr);
  ASSERT_EQ(answers.answered().size(), 1u);
  EXPECT_EQ(answers.answered()[0].caption, "Baltu - Presupuestos");
  EXPECT_EQ(answers.answered()[0].text, store::cp("¡No hay nada que imprimir!."));
}

}  // namespace
}  // namespace baltu::budget::ui

namespace baltu::budget::ui {
namespace {

// "Comparar con otra edición": the budget of a tiny edition priced on another
// edition of the same partidas (another month, so other F.C.A.S.), in the preview.
TEST(BudgetComparisonOutput, ShowsTheBudgetOnBothEditionsInThePreview) {
  // Starts a full program on a tiny edition, and its program pointer must be set for the rest of
  // the test to use it.
  test::StartedEdition current{test::TinyEdition{}};
  ASSERT_TRUE(current.program);
  test::TempFolder otherFolder;
  test::TinyEdition other;
  other.editionName = "OCTUBRE 2011";
  // Writes a second tiny edition under another edition name into its own folder, then counts the
  // entries so the end can check that the comparison added none there.
  test::writeTinyEdition(otherFolder.path(), other);
  const auto otherFiles = std::distance(std::filesystem::directory_iterator(otherFolder.path()), {});

  startup::Program& program = *current.program;
  // The session prices with the started program's pricing, guide and region, and its date callback
  // returns a fixed text so the output does not vary.
  BudgetSession session(
      BudgetEnvironment{*program.pricing, store::Guide::Guia1, {}, program.editionName, program.region, [] {
                          return std::string("01/01/2012");
                        }});
  // The rows are copied so that marking them leaves the program's guide untouched. The pointers
  // refer to this local copy, which lives until the test ends.
  std::vector<store::Record> rows = program.guide(store::Guide::Guia1)->partidas;
  std::vector<const store::Record*> pointers;
  std::vector<std::string> order;
  for (store::Record& row : rows) {
    row.setField(store::field::kMark, "1");
    pointers.push_back(&row);
    // The mark order lists each row's trimmed COVENIN code.
    order.emplace_back(store::trim(row.field(store::field::kCovenin)));
  }
  session.createFromMarks(pointers, order, LineOrder::List, current.startupUi);
  ASSERT_TRUE(session.hasLines());

  BudgetPrintEnvironment env;
  env.commonDataFolder = program.commonDataFolder;
  env.commonDocumentsFolder = program.commonDocumentsFolder;
  // User documents point at the other edition's folder, the same folder the folder dialog answers
  // with below.
  env.userDocuments = otherFolder.path();
  env.editionName = program.editionName;
  // Answers the folder question with the other edition's folder, whose edition name then appears
  // beside the current one in the preview.
  platform::ScopedFolderAnswerer folder([&](const QString&, const std::filesystem::path&) {
    return std::optional<std::filesystem::path>(otherFolder.path());
  });
  std::string dump;
  test::whenModalOpens([&](QWidget* preview) {
    // The preview's document is dumped to text so its headings can be searched.
    dump = reports::dumpPageDocument(qobject_cast<platform::PreviewWindow*>(preview)->document());
    test::screenshot(*preview, QStringLiteral("budget_comparison_preview"));
    preview->close();
  });
  platform::QtUserInterface ui;
  runBudgetPrint(session, BudgetPrintRequest{BudgetOutput::Comparison, false, FcasRule::Highest}, env, ui, nullptr);
  EXPECT_NE(dump.find("PRESUPUESTO EN DOS EDICIONES"), std::string::npos) << dump;
  // The heading names the current edition first and the other edition second.
  EXPECT_NE(dump.find("SEPTIEMBRE 2011 -> OCTUBRE 2011"), std::string::npos) << dump;
  EXPECT_NE(dump.find("TOTAL PRESUPUESTO"), std::string::npos) << dump;
  // The other edition's folder ends with the entry count it had before the run.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(otherFolder.path()), {}), otherFiles);
}

}  // namespace
}  // namespace baltu::budget::ui
