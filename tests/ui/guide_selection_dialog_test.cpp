/*
 * Tests the window that chooses which cost guides are merged into GUIA 0, on a tiny edition that
 * holds only guides 2 and 5. Each test scripts the modal window through whenModalOpens. runDialog
 * then calls runGuideSelectionDialog and, only when it returns a selection, buildGuideZero.
 * Results are read back from the program's GUIA 0 partidas and from the program settings file in
 * the common data folder, so the stored choice is checked as written to disk.
 */
#include "gui/store/guide_selection_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include <fstream>
#include <iterator>

#include "settings/program_settings.h"
#include "store/text.h"
#include "ui_test_support.h"

namespace baltu::store::ui {
namespace {

using test::ScriptedUi;
using test::StartedEdition;

// A file that cannot be opened gives an empty string, because both iterators are then at end.
std::string fileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The check boxes are named guide1 to guide7, one per cost guide number.
QCheckBox* box(QWidget* dialog, int number) {
  return dialog->findChild<QCheckBox*>(QStringLiteral("guide%1").arg(number));
}

void click(QWidget* dialog, const char* name) {
  QTest::mouseClick(dialog->findChild<QPushButton*>(QString::fromLatin1(name)), Qt::LeftButton);
}

// Only guides 2 and 5 are written, so every other cost guide is unavailable.
test::TinyEdition guides2And5() {
  test::TinyEdition edition;
  edition.costGuides = {2, 5};
  return edition;
}

class GuideSelectionDialogTest : public ::testing::Test {
 protected:
  // ASSERT in SetUp stops the test when the edition failed to start.
  void SetUp() override { ASSERT_NE(started.program, nullptr); }

  startup::Program& program() { return *started.program; }
  // Parses the settings file on every call, so each check sees what the window last saved to disk.
  settings::ProgramSettings savedSettings() {
    return settings::parseProgramFile(fileBytes(program().commonDataFolder / settings::kProgramFileName));
  }
  // Lists field 1 of each GUIA 0 partida in stored order, so checks also cover order. GUIA 0 is
  // dereferenced, so call this only after it has been built.
  std::vector<std::string> guide0Codes() {
    std::vector<std::string> codes;
    for (const Record& row : program().guides[static_cast<std::size_t>(Guide::Guia0)]->partidas)
      codes.emplace_back(row.field(1));
    return codes;
  }

  // The window as the main menu runs it: GUIA 0 is built when it closes with "&Abrir".
  bool runDialog() {
    const auto selected = runGuideSelectionDialog(*program().pricing, program().available, ui, nullptr);
    // When the window returns no selection, as on Cancel, nothing is built.
    if (selected) startup::buildGuideZero(program(), *selected, ui);
    return selected.has_value();
  }

  StartedEdition started{guides2And5()};
  ScriptedUi ui;
};

// Every flag is set by default, so guides 1, 3, 4, 6 and 7 were "selected"
// though their files are missing.
TEST_F(GuideSelectionDialogTest, UnavailableGuidesAreUntickedAndTheAvailableOnesMerged) {
  test::whenModalOpens([&](QWidget* dialog) {
    EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("Baltu - Leer todas las guías"));
    for (int number = 1; number <= 7; ++number) {
      const bool available = number == 2 || number == 5;
      ASSERT_NE(box(dialog, number), nullptr);
      EXPECT_EQ(box(dialog, number)->isChecked(), available) << number;
      EXPECT_EQ(box(dialog, number)->isEnabled(), available) << number;
      // Cleared and saved as the window opens.
      EXPECT_EQ(savedSettings().guideZeroSelected(kCostGuides[number - 1]), available) << number;
    }
    EXPECT_EQ(box(dialog, 6)->text(), QString::fromUtf8("Guía 6 - Eléctrica (Redes aéreas)"));
    test::screenshot(*dialog, QStringLiteral("guide_selection_dialog"));
    click(dialog, "openButton");
  });
  EXPECT_TRUE(runDialog());
  EXPECT_TRUE(ui.messages.empty());
  // Both guides' partidas sorted together by description.
  EXPECT_EQ(guide0Codes(), (std::vector<std::string>{"G2011001", "G5011001", "G2011005", "G5011005"}));
  EXPECT_TRUE(program().pricing->hasGuide(Guide::Guia0));
}

TEST_F(GuideSelectionDialogTest, NoneSelectedKeepsTheWindowOpenWithTheMessage) {
  test::whenModalOpens([&](QWidget* dialog) {
    box(dialog, 2)->setChecked(false);
    box(dialog, 5)->setChecked(false);
    // Open with nothing ticked shows one information message through the scripted ui and leaves
    // the window open.
    click(dialog, "openButton");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, cp("Debe haber al menos una Guía seleccionada"));
    EXPECT_EQ(ui.messages[0].caption, "Baltu");
    EXPECT_EQ(ui.messages[0].icon, MessageIcon::Information);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(program().guides[static_cast<std::size_t>(Guide::Guia0)].has_value());
    // The empty choice was stored all the same.
    EXPECT_FALSE(savedSettings().guideZeroSelected(Guide::Guia2));

    // Ticking only guide 5 then lets Open close the window with that single guide.
    box(dialog, 5)->setChecked(true);
    click(dialog, "openButton");
  });
  EXPECT_TRUE(runDialog());
  EXPECT_EQ(guide0Codes(), (std::vector<std::string>{"G5011001", "G5011005"}));
  EXPECT_FALSE(savedSettings().guideZeroSelected(Guide::Guia2));
  EXPECT_TRUE(savedSettings().guideZeroSelected(Guide::Guia5));
}

TEST_F(GuideSelectionDialogTest, CancelBuildsNothing) {
  test::whenModalOpens([&](QWidget* dialog) {
    box(dialog, 2)->setChecked(false);
    click(dialog, "cancelButton");
  });
  EXPECT_FALSE(runDialog());
  EXPECT_FALSE(program().guides[static_cast<std::size_t>(Guide::Guia0)].has_value());
  // Cancel does not store the unticked guide 2; the flag keeps the value saved when the window
  // opened.
  EXPECT_TRUE(savedSettings().guideZeroSelected(Guide::Guia2));
}

}  // namespace
}  // namespace baltu::store::ui
