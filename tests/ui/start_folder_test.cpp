#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>

#include <filesystem>
#include <sstream>

#include "app/start_folder.h"
#include "platform/folder_dialog.h"
#include "startup/edition_folder.h"
#include "store/folders.h"
#include "store/text.h"
#include "ui_test_support.h"

namespace baltu::app {
namespace {

namespace fs = std::filesystem;

// The program started from the desktop's menu: the current folder is the home
// folder, which holds no edition; the edition is elsewhere.
class StartFolderTest : public ::testing::Test {
 protected:
  StartFolderTest() {
    fs::create_directory(edition);
    test::writeTinyEdition(edition);
  }

  startup::StartupOptions options(std::vector<std::string> arguments) {
    return desktopStartOptions(arguments, home.path(), documents.path(), &source);
  }
  std::unique_ptr<startup::Program> start(startup::StartupOptions started) {
    started.availableMemoryMb = [] { return 4096LL; };
    return startup::runStartup(started, ui);
  }

  test::TempFolder home;
  test::TempFolder documents;
  test::TempFolder editions;
  fs::path edition = editions / "Edición 2011";
  test::ScriptedUi ui;
  startup::FolderSource source = startup::FolderSource::Current;
};

platform::FolderAnswerer neverAsked() {
  return [](const QString&, const fs::path&) -> std::optional<fs::path> {
    ADD_FAILURE() << "the folder dialog was opened";
    return std::nullopt;
  };
}

TEST_F(StartFolderTest, ArgumentStartsThereAndTheNextStartFromTheMenuUsesTheRememberedFolder) {
  const platform::ScopedFolderAnswerer answerer(neverAsked());
  {
    auto started = options({"/i", edition.string()});
    EXPECT_EQ(source, startup::FolderSource::Argument);
    EXPECT_EQ(started.startFolder, edition);
    EXPECT_EQ(started.arguments, (std::vector<std::string>{"/i"}));
    auto program = start(started);
    ASSERT_NE(program, nullptr);
    EXPECT_TRUE(program->switches.sortByCode);
    rememberStartFolder(*program);
  }
  const fs::path settings = store::commonDataFolder(documents.path());
  EXPECT_EQ(startup::rememberedEditionFolder(settings), edition);

  auto again = options({});
  EXPECT_EQ(source, startup::FolderSource::Remembered);
  EXPECT_EQ(again.startFolder, edition);
  auto program = start(again);
  ASSERT_NE(program, nullptr);
  EXPECT_EQ(program->editionName, "SEPTIEMBRE 2011");
  EXPECT_FALSE(program->switches.sortByCode);
}

TEST_F(StartFolderTest, WithNothingRememberedTheDialogIsAskedAndItsAnswerStarts) {
  QString caption;
  fs::path openedIn;
  const platform::ScopedFolderAnswerer answerer([&](const QString& text, const fs::path& start) {
    caption = text;
    openedIn = start;
    return std::optional<fs::path>(edition);
  });
  auto started = options({"/P"});
  EXPECT_EQ(source, startup::FolderSource::Chosen);
  EXPECT_EQ(caption, QString::fromUtf8("Seleccione la carpeta de la edición"));
  EXPECT_EQ(openedIn, home.path());
  auto program = start(started);
  ASSERT_NE(program, nullptr);
  EXPECT_TRUE(program->switches.budget);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(StartFolderTest, CancelledDialogEndsWithTheMissingEditionMessage) {
  const platform::ScopedFolderAnswerer answerer(
      [](const QString&, const fs::path&) { return std::optional<fs::path>(); });
  auto started = options({});
  EXPECT_EQ(source, startup::FolderSource::Cancelled);
  EXPECT_EQ(started.startFolder, home.path());
  EXPECT_EQ(start(started), nullptr);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(store::toUtf8(ui.messages[0].text), "No se encontró ninguna edición válida de Baltu");
  EXPECT_FALSE(fs::exists(startup::rememberedFolderFile(store::commonDataFolder(documents.path()))));
}

// The real dialog: its caption, folders only, opened in the current folder; the
// folder chosen (a name with an accent) comes back as the file system spells it.
TEST_F(StartFolderTest, FolderDialogAnsweredAndCancelled) {
  QString title;
  QString openedIn;
  bool foldersOnly = false;
  test::whenModalOpens([&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    title = dialog->windowTitle();
    openedIn = dialog->directory().absolutePath();
    foldersOnly = dialog->fileMode() == QFileDialog::Directory;
    test::screenshot(*dialog, QStringLiteral("edition_folder_dialog"));
    dialog->selectFile(QString::fromUtf8(edition.c_str()));
    static_cast<QDialog*>(dialog)->accept();  // QFileDialog::accept, as its Choose button does
  });
  EXPECT_EQ(platform::askForFolder(nullptr, QString::fromUtf8(kEditionFolderCaption), home.path()), edition);
  EXPECT_EQ(title, QString::fromUtf8("Seleccione la carpeta de la edición"));
  EXPECT_EQ(openedIn, QString::fromUtf8(home.path().c_str()));
  EXPECT_TRUE(foldersOnly);

  test::whenModalOpens([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
  EXPECT_EQ(platform::askForFolder(nullptr, QString::fromUtf8(kEditionFolderCaption), home.path()), std::nullopt);
}

TEST(ProgramCommandLineTest, HelpAndVersionAnswerWithoutAWindow) {
  std::ostringstream out;
  EXPECT_TRUE(answerInformationRequest({"/I", "--version"}, out));
  EXPECT_EQ(out.str(), "baltu 3.11\n");
  out.str("");
  EXPECT_TRUE(answerInformationRequest({"-h"}, out));
  EXPECT_TRUE(out.str().starts_with("Uso: baltu [CARPETA] [/I] [/M] [/P]\n")) << out.str();
  EXPECT_FALSE(answerInformationRequest({"/I", "/home/ana/ediciones"}, out));
}

}  // namespace
}  // namespace baltu::app
