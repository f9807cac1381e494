/*
 * Tests the main window's menus and commands against small started editions. Each MenuCase pairs
 * an edition with command-line switches. The edition sets which cost guides exist and whether the
 * 9000ED and 9000RM files are there. The case also lists the command numbers expected to be
 * available, and the test checks enablement, presence and the exact caption order of the Listados
 * popup. The other tests drive the documents and help popups, the shortcuts, the about box, the
 * first-run notice and the documents-folder choice. Each modal window is caught by a
 * whenModalOpens handler registered before the action that opens it.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <map>

#include "app/main_window.h"
#include "platform/help_window.h"
#include "platform/screen.h"
#include "platform/shell.h"
#include "pricing/settings_files.h"
#include "ui_test_support.h"

namespace baltu::app {
namespace {

using test::StartedEdition;
using test::TinyEdition;

// Builds a TinyEdition with the given cost guides. ed and rm set whether the 9000ED and 9000RM
// files are present.
TinyEdition edition(std::vector<int> guides, bool ed, bool rm) {
  TinyEdition e;
  e.costGuides = std::move(guides);
  e.ed9000 = ed;
  e.rm9000 = rm;
  return e;
}

// The captions of a popup in order, "—" for a separator.
QStringList captions(QMenu* menu) {
  QStringList list;
  // A separator has no text of its own, so it is listed as a dash to keep its place in the order.
  for (QAction* item : menu->actions()) list << (item->isSeparator() ? QStringLiteral("—") : item->text());
  return list;
}

// Looks the popup up by object name and returns null when there is no such child.
QMenu* popup(MainWindow& window, const char* name) { return window.findChild<QMenu*>(QString::fromLatin1(name)); }

// One row of the parameterised menu test: the edition and switches to start with, and what the
// menu must then show.
struct MenuCase {
  const char* name;
  TinyEdition edition;
  std::vector<std::string> arguments;
  std::vector<int> available;  // guide, insumo and 9000 items whose rule holds
  // Expected enablement of command 1015, the entry that shows every available guide.
  bool allGuidesEnabled;
  // Whether command 1054 exists at all, and with it the "Ver todas las Partidas como Insumos"
  // caption.
  bool bothListPresent;
  // Whether command 1028 exists, and with it the export caption in the Listados popup.
  bool exportPresent;
};

// Lets googletest print a case by its name rather than as raw bytes.
void PrintTo(const MenuCase& c, std::ostream* out) { *out << c.name; }

class MainWindowMenu : public ::testing::TestWithParam<MenuCase> {};

TEST_P(MainWindowMenu, ItemsFollowTheFilesAndSwitches) {
  const MenuCase& c = GetParam();
  StartedEdition started(c.edition, c.arguments);
  ASSERT_NE(started.program, nullptr);
  platform::QtUserInterface ui;
  MainWindow window(*started.program, ui);

  // 1008 to 1014 are the seven guide lists, 1002 the insumo list, and 1052 and 1053 the two 9000
  // lists. Each must be available exactly when c.available lists it.
  for (int number : {1008, 1009, 1010, 1011, 1012, 1013, 1014, 1002, 1052, 1053}) {
    const bool expected = std::find(c.available.begin(), c.available.end(), number) != c.available.end();
    EXPECT_EQ(window.commandAvailable(number), expected) << number;
    ASSERT_NE(window.action(number), nullptr) << number;
    // Each list opens when its file is there.
    EXPECT_EQ(window.action(number)->isEnabled(), expected) << number;
  }
  EXPECT_EQ(window.action(1015)->isEnabled(), c.allGuidesEnabled);
  EXPECT_EQ(window.action(1054) != nullptr, c.bothListPresent);
  if (c.bothListPresent) {
    EXPECT_TRUE(window.action(1054)->isEnabled());
  }
  EXPECT_EQ(window.action(1028) != nullptr, c.exportPresent);
  // These commands stay enabled in every case, whatever the files and switches.
  for (int number : {1005, 1003, 1017, 10022, 10014, 1044, 1045, 10006, 1024, 1027, 1046})
    EXPECT_TRUE(window.action(number)->isEnabled()) << number;

  // The Listados popup in order. The export entry and the all-partidas entry are added only when
  // the case says they are present.
  QStringList expected = {QString::fromUtf8("Guía &1 - Edificaciones\tCtrl+1"),
                          QString::fromUtf8("Guía &2 - Reparaciones y Mantenimiento\tCtrl+2"),
                          QString::fromUtf8("Guía &3 - Urbanismo\tCtrl+3"),
                          QString::fromUtf8("Guía &4 - Electromecánica\tCtrl+4"),
                          QString::fromUtf8("Guía &5 - Vialidad\tCtrl+5"),
                          QString::fromUtf8("Guía &6 - Eléctrica (Redes aéreas)\tCtrl+6"),
                          QString::fromUtf8("Guía &7 - Saneamiento Ambiental\tCtrl+7"),
                          QString::fromUtf8("Ver &Todas las Guías disponibles\tCtrl+0"),
                          QStringLiteral("—"),
                          QStringLiteral("Tabla de Valores Administrativos\tCtrl+T")};
  if (c.exportPresent) expected << QStringLiteral("—") << QStringLiteral("EXPORTAR INSUMOS USADOS EN PARTIDAS");
  expected << QStringLiteral("—") << QStringLiteral("Listado de &Insumos\tCtrl+I")
           << QStringLiteral("&Comparar ediciones...") << QStringLiteral("—")
           << QString::fromUtf8("E&xcluír Equipo\tCtrl+X") << QStringLiteral("—")
           << QStringLiteral("Partidas como Insumos - &Edificaciones/Urbanismo/Vialidad\tCtrl+E")
           << QStringLiteral("Partidas como Insumos - &Reparaciones\tCtrl+R");
  if (c.bothListPresent) expected << QStringLiteral("Ver todas las Partidas como Insumos\tCtrl+P");
  expected << QStringLiteral("—") << QString::fromUtf8("Exportar Guía como base de precios BC3 (FIEBDC-3)")
           << QStringLiteral("—") << QStringLiteral("&Salir");
  EXPECT_EQ(captions(popup(window, "menuListados")), expected);
  // A guide exports as a price base when its list opens: guides 1..7, 9000ED, 9000RM.
  for (int n = 0; n < 9; ++n) {
    // The nine guides map to list commands. For example, n = 0..6 give 1008..1014, n = 7 gives
    // 1052 and n = 8 gives 1053. The BC3 export commands follow kGuideBc3 one by one.
    const int list = n < 7 ? 1008 + n : 1052 + (n - 7);
    const bool expectedBc3 = std::find(c.available.begin(), c.available.end(), list) != c.available.end();
    ASSERT_NE(window.action(command::kGuideBc3 + n), nullptr) << n;
    EXPECT_EQ(window.action(command::kGuideBc3 + n)->isEnabled(), expectedBc3) << n;
  }
}

// Four editions are tried. The first has guide 3 alone with both 9000 files. The second has only
// the 9000ED file and no guide, so only 1002 and 1052 open and the all-guides entry is off. The
// third has guides 1 and 7 with /i and /M, the only case where the export entry appears. The
// fourth has guide 1 with /M alone.
INSTANTIATE_TEST_SUITE_P(
    Editions, MainWindowMenu,
    ::testing::Values(MenuCase{"OnlyGuide3", edition({3}, true, true), {}, {1010, 1002, 1052, 1053}, true, true, false},
                      MenuCase{"OneNineThousandFile", edition({}, true, false), {}, {1002, 1052}, false, false, false},
                      MenuCase{"SwitchesIAndM",
                               edition({1, 7}, true, true),
                               {"/i", "/M"},
                               {1008, 1014, 1002, 1052, 1053},
                               true,
                               true,
                               true},
                      MenuCase{"OnlyM", edition({1}, true, true), {"/M"}, {1008, 1002, 1052, 1053}, true, true, false}),
    [](const ::testing::TestParamInfo<MenuCase>& info) { return std::string(info.param.name); });

TEST(MainWindow, DocumentsAndHelpPopupsAndShortcuts) {
  StartedEdition started(edition({1}, true, true));
  ASSERT_NE(started.program, nullptr);
  platform::QtUserInterface ui;
  MainWindow window(*started.program, ui);

  EXPECT_EQ(
      captions(popup(window, "menuDocumentos")),
      QStringList({QString::fromUtf8("Abrir la carpeta que contiene los documentos de esta edición"),
                   QString::fromUtf8(">>>>>  Ir a la Biblioteca Online  <<<<<   ( se necesita conexión a Internet)")}));
  EXPECT_EQ(captions(popup(window, "menuAyuda")),
            QStringList({QStringLiteral("A&yuda\tF1"), QString::fromUtf8("G&uía Rápida"),
                         QString::fromUtf8("Breve explicación de las Guías Referenciales (.doc)"), QStringLiteral("—"),
                         QStringLiteral("Revisiones, actualizaciones y/o correcciones hechas a Baltu 3"),
                         QStringLiteral("—"), QStringLiteral("Comunicado de advertencia de Baltu"), QStringLiteral("—"),
                         QStringLiteral("Acer&ca de ...")}));

  // The two entries mapped to an empty QKeySequence must carry no shortcut at all.
  const std::map<int, QKeySequence> shortcuts = {{1008, QKeySequence(Qt::CTRL | Qt::Key_1)},
                                                 {1014, QKeySequence(Qt::CTRL | Qt::Key_7)},
                                                 {1015, QKeySequence(Qt::CTRL | Qt::Key_0)},
                                                 {1005, QKeySequence(Qt::CTRL | Qt::Key_T)},
                                                 {1002, QKeySequence(Qt::CTRL | Qt::Key_I)},
                                                 {1003, QKeySequence(Qt::CTRL | Qt::Key_X)},
                                                 {1052, QKeySequence(Qt::CTRL | Qt::Key_E)},
                                                 {1053, QKeySequence(Qt::CTRL | Qt::Key_R)},
                                                 {1054, QKeySequence(Qt::CTRL | Qt::Key_P)},
                                                 {1044, QKeySequence(Qt::Key_F1)},
                                                 {1017, QKeySequence()},
                                                 {1046, QKeySequence()}};
  for (const auto& [number, keys] : shortcuts) EXPECT_EQ(window.action(number)->shortcut(), keys) << number;

  // Ctrl+1 pressed on the window opens guide 1's list.
  window.show();
  // The window must be active for the key click to reach its shortcuts.
  QApplication::setActiveWindow(&window);
  QString opened;
  // The list opens modally, so this handler is registered before the key press that blocks in it.
  // It records the title and closes the list so that keyClick can return.
  test::whenModalOpens([&](QWidget* list) {
    opened = list->windowTitle();
    list->close();
  });
  QTest::keyClick(&window, Qt::Key_1, Qt::ControlModifier);
  // The spaces in the title are non-breaking.
  EXPECT_EQ(opened, QString::fromUtf8("Guía 1 - Edificaciones").replace(QLatin1Char(' '), QChar(0xA0)));

  for (const char* name : {"menuListados", "menuDocumentos", "menuAyuda"}) {
    QMenu* menu = popup(window, name);
    // Each popup must use the family the platform maps the program's face to.
    EXPECT_EQ(QFontInfo(menu->font()).family().toStdString(), platform::fontFamilyFor("MS Sans Serif").toStdString())
        << name;
    menu->popup(window.mapToGlobal(QPoint(0, 0)));
    test::screenshot(*menu, QString::fromLatin1(name));
    menu->hide();
  }
}

TEST(MainWindow, AboutBoxShowsTheVersionAndOpensTheRevisions) {
  StartedEdition started(edition({1}, true, true));
  ASSERT_NE(started.program, nullptr);
  platform::QtUserInterface ui;
  MainWindow window(*started.program, ui);
  std::vector<QUrl> opened;
  // For the test's scope, each URL that would be opened is recorded and reported as opened.
  const platform::ScopedUrlOpener opener([&opened](const QUrl& url) {
    opened.push_back(url);
    return true;
  });
  // The version line is expected to carry the revision text this file holds.
  started.programFolder.write("REVISIONES.TXT", "Rev.36\r\n");

  QString version;
  QString date;
  bool picture = false;
  test::whenModalOpens([&](QWidget* box) {
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Acerca de Baltu"));
    version = box->findChild<QLabel*>(QStringLiteral("aboutVersion"))->text();
    date = box->findChild<QLabel*>(QStringLiteral("aboutDate"))->text();
    picture = !box->findChild<QLabel*>(QStringLiteral("aboutPicture"))->pixmap().isNull();
    test::screenshot(*box, QStringLiteral("about_box"));
    // Revisions is clicked before Close, so the opener receives the file's URL while the box is
    // still open.
    box->findChild<QPushButton*>(QStringLiteral("aboutRevisions"))->click();
    box->findChild<QPushButton*>(QStringLiteral("aboutClose"))->click();
  });
  window.action(command::kAbout)->trigger();

  EXPECT_EQ(version, QStringLiteral("3.11 Rev.36 Liberada (Compatible UAC-DPI)"));
  EXPECT_EQ(date, QStringLiteral("23 de Octubre de 2019"));
  EXPECT_TRUE(picture);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].toLocalFile().toStdString(), (started.programFolder / "REVISIONES.TXT").string());
}

TEST(MainWindow, MissingCompanionDocumentIsReported) {
  StartedEdition started(edition({1}, true, true));
  ASSERT_NE(started.program, nullptr);
  // Answers the first message with Ok and records it. The test expects exactly one message, the
  // missing-document report.
  const platform::PlannedAnswers answers({store::Answer::Ok});
  platform::QtUserInterface ui;
  MainWindow window(*started.program, ui);
  window.action(command::kGuidesDocument)->trigger();
  ASSERT_EQ(answers.answered().size(), 1u);
  EXPECT_EQ(answers.answered()[0].text, "No se encuentra el documento que intenta ver");
}

TEST(MainWindow, F1OpensTheHelpAtItsStartPage) {
  StartedEdition started(edition({1}, true, true));
  ASSERT_NE(started.program, nullptr);
  platform::QtUserInterface ui;
  MainWindow window(*started.program, ui);
  window.show();
  QApplication::setActiveWindow(&window);
  // Waits until the window is really active, so that F1 is delivered to it.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  test::screenshot(window, QStringLiteral("main_window"));

  QTest::keyClick(&window, Qt::Key_F1);
  // The help window is looked up as a child of the main window by its object name.
  auto* help = window.findChild<platform::HelpWindow*>(QStringLiteral("helpWindow"));
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  EXPECT_EQ(help->currentPage(), QStringLiteral("inicio.html"));
  help->close();
}

TEST(MainWindow, NoticeAtFirstRunIsShownOnceAndTheFlagIsSaved) {
  StartedEdition started(edition({1}, true, true));
  ASSERT_NE(started.program, nullptr);
  // A freshly started edition is flagged as a first run.
  ASSERT_TRUE(started.program->settings.firstRun());
  platform::QtUserInterface ui;
  MainWindow window(*started.program, ui);

  QString seenTitle;
  int paragraphs = 0;
  const std::string programFamily = platform::fontFamilyFor("MS Sans Serif").toStdString();
  test::whenModalOpens([&](QWidget* notice) {
    seenTitle = notice->windowTitle();
    test::screenshot(*notice, QStringLiteral("notice"));
    // Every paragraph gets the height its wrapped lines need at its width, in
    // the program's face, whatever face that turns out to be.
    EXPECT_GE(notice->height(), notice->heightForWidth(notice->width()));
    for (QLabel* label : notice->findChildren<QLabel*>()) {
      ++paragraphs;
      EXPECT_GE(label->height(), label->heightForWidth(label->width())) << label->text().toStdString();
      EXPECT_EQ(QFontInfo(label->font()).family().toStdString(), programFamily);
    }
    notice->findChild<QPushButton*>(QStringLiteral("noticeClose"))->click();
  });
  // Returns true when it showed the notice. The same call at the end returns false once the flag
  // has been cleared.
  EXPECT_TRUE(window.showNoticeAtFirstRun());
  EXPECT_EQ(seenTitle, QStringLiteral("COMUNICADO"));
  EXPECT_EQ(paragraphs, 8);
  EXPECT_FALSE(started.program->settings.firstRun());

  pricing::AdminValues admin;
  settings::ProgramSettings saved;
  // Reads the settings back from the common data folder, which proves the cleared flag was written
  // to disk as well as changed in memory.
  pricing::readSettings(started.program->commonDataFolder, started.program->pricing->edition(), admin, saved);
  EXPECT_FALSE(saved.firstRun());
  EXPECT_FALSE(window.showNoticeAtFirstRun());
}

TEST(MainWindow, DocumentsFolderPrefersTheProgramFolder) {
  StartedEdition started(edition({1}, true, true));
  ASSERT_NE(started.program, nullptr);
  startup::Program& program = *started.program;
  // Neither DOCUMENTOS folder exists yet, so the result is an empty path.
  EXPECT_TRUE(documentsFolder(program).empty());
  std::filesystem::create_directories(program.editionFolder / "DOCUMENTOS");
  EXPECT_EQ(documentsFolder(program), program.editionFolder / "DOCUMENTOS");
  std::filesystem::create_directories(program.startFolder / "DOCUMENTOS");
  // Once both folders exist, the one in the start folder wins over the edition folder's.
  EXPECT_EQ(documentsFolder(program), program.startFolder / "DOCUMENTOS");
}

}  // namespace
}  // namespace baltu::app
