/*
 * Exercises the budget window end to end. The fixture builds a session from three marked list rows
 * in marking order, points the window's sources at the world's folders, and shows the window.
 * Tests then click named buttons, type into boxes, and answer dialogs through scoped file
 * answerers, planned message answers and a modal hook. Helpers build budget files in the current
 * format and record the first text of each progress window that shows. The areas covered are
 * saving and opening, repricing by percentage, quantity and value set, moving and deleting lines,
 * own partidas, print and file outputs, BC3 round trips, and the progress windows of long passes.
 */
#include "gui/budget/budget_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <fstream>
#include <iterator>

#include "../budget/budget_fixture.h"
#include "budget/budget_totals.h"
#include "budget/budget_values.h"
#include "budget/pre_file.h"
#include "budget/presenter_settings.h"
#include "gui/budget/budget_line_model.h"
#include "platform/document_dialogs.h"
#include "platform/preview_window.h"
#include "platform/screen.h"
#include "platform/text_conversion.h"
#include "reports/report_images.h"
#include "settings/program_settings.h"
#include "store/money.h"
#include "ui_test_support.h"

namespace baltu::budget::ui {
namespace {

using platform::PlannedAnswers;
using store::Answer;

// Finds a named child of the given type on a widget reference and adds a failure naming it when it
// is absent; in that case the null result is still returned.
template <typename T>
T* child(QWidget& window, const char* name) {
  T* found = window.findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(found, nullptr) << name;
  return found;
}

// Looks the widget up as QAbstractButton, so push, radio, check and tool buttons can all be
// clicked by name.
void click(QWidget& window, const char* name) { child<QAbstractButton>(window, name)->click(); }

// Replaces the whole text of a box as the user does: select all, then type.
void retype(QLineEdit* box, const QString& typed) {
  // Focus comes first so the key events reach this box; select all then makes the typed text
  // replace the old value instead of adding to it.
  box->setFocus();
  box->selectAll();
  // Typing nothing would leave the old text selected, so an empty value is entered by erasing the
  // selection with Backspace.
  if (typed.isEmpty())
    QTest::keyClick(box, Qt::Key_Backspace);
  else
    QTest::keyClicks(box, typed);
}

// A file of the current version with lines (code, quantity, unit price, status, own mark).
std::string budgetFile(const std::vector<std::array<const char*, 5>>& lines,
                       const std::string& edition = "SEPTIEMBRE 2011") {
  // Guide number, edition, obra, region and six administrative values are fixed. Each line's
  // description is built from its code, and its total comes from lineTotalText of price and
  // quantity, so the file is consistent before the window reads it.
  PreFile file;
  file.guide.number = 7;
  file.edition = edition;
  file.obra = "Escuela";
  // Values and texts are parallel: the text at each index is the comma-decimal form of the value
  // at that index, for example 12 and "12,00".
  file.values.values = {10, 10, 12, 0, 0, 0};
  file.values.texts = {"10,00", "10,00", "12,00", "0,00", "0,00", "0,00"};
  for (const auto& l : lines) {
    BudgetLine line;
    line.code = l[0];
    line.description = "Partida de " + std::string(l[0]);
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

// The title and first line of every progress window, as each shows.
class ProgressWindowsSeen : public QObject {
 public:
  // Installed on the whole application so it also sees Show events of progress windows created
  // later; removing it in the destructor keeps the filter from outliving this object.
  ProgressWindowsSeen() { qApp->installEventFilter(this); }
  ~ProgressWindowsSeen() override { qApp->removeEventFilter(this); }

  QStringList seen;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* window = qobject_cast<QWidget*>(watched);
    // Only widgets named progressWindow count. The label is read at show time, so each entry holds
    // the title, ": " and the first label text, for example "Baltu: Guardando presupuesto ....".
    if (event->type() == QEvent::Show && window != nullptr && window->objectName() == QStringLiteral("progressWindow"))
      seen << window->windowTitle() + QStringLiteral(": ") +
                  window->findChild<QLabel*>(QStringLiteral("progressLabel"))->text();
    // Returning false lets every event go on to its widget unchanged.
    return false;
  }
};

class BudgetWindowTest : public ::testing::Test {
 protected:
  // markInList collects every code the window asks to mark in the list so tests can check them.
  // The window is shown so that focus, geometry and visibility behave as they do on screen.
  void SetUp() override {
    // "M": marked as 1, 3, 2.
    const test::ListRows rows = world.marks({"1", "3", "2"});
    session.createFromMarks(rows.pointers(), rows.markOrder, LineOrder::Marking, world.ui);
    // The user documents folder is documentos, and the save and open tests expect budgets to start
    // in its Presupuestos subfolder.
    sources.userDocuments = world.folder / "documentos";
    sources.settingsFolder = world.folder.path();
    sources.reportImages = world.folder.path();
    sources.markInList = [this](const std::vector<std::string>& codes) {
      marked.insert(marked.end(), codes.begin(), codes.end());
    };
    // Built only after session and sources are filled in, since the window is given both.
    window = std::make_unique<BudgetWindow>(session, sources, ui);
    window->show();
  }

  const BudgetDocument& document() const { return session.document(); }
  const BudgetLine& line(std::size_t index) const { return document().lines.at(index); }
  // Clears first and then selects each listed row whole, so exactly the given rows end up
  // selected; an empty list leaves nothing selected.
  void select(std::initializer_list<int> rows) {
    window->view()->clearSelection();
    for (int row : rows)
      window->view()->selectionModel()->select(window->view()->model()->index(row, 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
  // Line codes in document order, used to compare the line sequence.
  std::vector<std::string> codes() const {
    std::vector<std::string> out;
    for (const BudgetLine& l : document().lines) out.push_back(l.code);
    return out;
  }

  // Member order matters: session is built from world, and the window from session, sources and
  // ui. Declared last, the window is destroyed first.
  test::BudgetWorld world;
  BudgetSession session{world.environment()};
  BudgetWindowSources sources;
  platform::QtUserInterface ui;
  std::vector<std::string> marked;
  std::unique_ptr<BudgetWindow> window;
};

TEST_F(BudgetWindowTest, OpensWithTheMarkedPartidasInMarkingOrder) {
  // Marking order 1, 3, 2 puts the row marked 3 second and the row marked 2 last.
  EXPECT_EQ(codes(), (std::vector<std::string>{"E.311.110.000", "E.411.000.000", "E.311.120.000"}));
  EXPECT_EQ(window->windowTitle(), QString::fromUtf8("Presupuesto - Sin título"));
  EXPECT_EQ(child<QLabel>(*window, "lineCount")->text(), QStringLiteral("3"));
  // The total label shows the document's total text converted from code page 1252.
  EXPECT_EQ(child<QLabel>(*window, "total")->text(), platform::fromCp1252(document().totalText));
  EXPECT_EQ(child<QLabel>(*window, "ivaLabel")->text(), QStringLiteral("I.V.A. (12,00 %) Bs.:"));
  EXPECT_EQ(child<QPlainTextEdit>(*window, "lineDescription")->toPlainText(), QStringLiteral("Concreto"));
  // Edit is disabled with these three guide lines, while later tests find it enabled on an own
  // partida and on a line missing from the guide.
  EXPECT_FALSE(child<QPushButton>(*window, "editButton")->isEnabled());
  EXPECT_TRUE(child<QRadioButton>(*window, "useProgramValues")->isChecked());
}

// The window opens at its 497 x 324 dialog units (what its controls need at
// the least), its bottom buttons clear of a 768-pixel screen's panel; what the
// window grows by goes to the list.
TEST_F(BudgetWindowTest, OpensAtItsDialogUnitsAndTheListTakesTheRoom) {
  QApplication::processEvents();
  // Dialog units scale with the window's font. The expected size is 497 x 324 units, grown to the
  // minimum size hint wherever that is larger.
  const platform::DialogUnits du(window->font());
  EXPECT_EQ(window->size(), du.size(497, 324).expandedTo(window->minimumSizeHint()));
  test::expectFitsALaptopScreen(*window);
  std::vector<int> figures;
  // Every column except the description must show its figures whole.
  for (int column = 0; column < window->view()->model()->columnCount(); ++column)
    if (column != kDescriptionColumn) figures.push_back(column);
  test::expectWholeColumns(*window->view(), figures, "budget lines");
  test::screenshot(*window, QStringLiteral("budget_window_default"));

  // Growing the window by 40 pixels must add all 40 to the list's height.
  const int listHeight = window->view()->height();
  window->resize(window->width(), window->height() + 40);
  QApplication::processEvents();
  EXPECT_EQ(window->view()->height(), listHeight + 40);
}

TEST_F(BudgetWindowTest, SavingAnUntitledBudgetAsksForANameInTheBudgetFolder) {
  std::filesystem::path started;
  // The start folder is taken as the suggested path's parent. The answer has no extension, and the
  // window adds .pre to it.
  platform::ScopedSaveFileAnswerer save([&](const QString& caption, const std::filesystem::path& suggested) {
    EXPECT_EQ(caption, QStringLiteral("Guardar presupuesto"));
    started = suggested.parent_path();
    return std::optional<std::filesystem::path>(suggested.parent_path() / "nuevo");
  });
  click(*window, "saveButton");
  const std::filesystem::path file = world.folder / "documentos" / "Presupuestos" / "nuevo.pre";
  EXPECT_EQ(started, file.parent_path());
  // The written file must equal the session's serialised bytes exactly, and afterwards the
  // document is clean and titled with the path.
  std::ifstream written(file, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}), session.fileBytes());
  EXPECT_FALSE(document().dirty);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Presupuesto - ") + QString::fromStdString(file.string()));
}

// A save that fails closes "Guardando presupuesto ...." before its message and
// keeps the folder it was offered last; the next save that works keeps its own.
TEST_F(BudgetWindowTest, AFailedSaveShowsItsMessageAloneAndRemembersNoFolder) {
  settings::ProgramSettings& settings = world.pricing->settings();
  // The remembered shared folder before the failing save, kept for comparison afterwards.
  const std::string remembered = settings.textField(settings::block1::kSharedFolder);
  // A plain file named archivo makes archivo/ppto impossible to create, so the first save fails.
  world.folder.write("archivo", "x");
  std::filesystem::path chosen = world.folder / "archivo" / "ppto";  // a file where the folder should be
  platform::ScopedSaveFileAnswerer save(
      [&](const QString&, const std::filesystem::path&) { return std::optional<std::filesystem::path>(chosen); });
  ProgressWindowsSeen progress;
  QString message;
  QStringList progressShownBehind;
  // While the error box is open, any progress window still visible is recorded. The list must stay
  // empty, which shows the save's progress window closed before the message.
  test::whenModalOpens([&](QWidget* box) {
    message = qobject_cast<QMessageBox*>(box)->text();
    for (QWidget* shown : QApplication::topLevelWidgets())
      if (shown->objectName() == QStringLiteral("progressWindow") && shown->isVisible())
        progressShownBehind << shown->windowTitle();
    // Clicking OK ends the message box so that the save call returns.
    qobject_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
  });
  click(*window, "saveButton");
  EXPECT_TRUE(message.startsWith(QStringLiteral("Ha ocurrido un error"))) << message.toStdString();
  EXPECT_EQ(progress.seen, QStringList{QStringLiteral("Baltu: Guardando presupuesto ....")});
  EXPECT_TRUE(progressShownBehind.isEmpty()) << progressShownBehind.join(QLatin1Char(',')).toStdString();
  EXPECT_TRUE(document().dirty);
  EXPECT_EQ(settings.textField(settings::block1::kSharedFolder), remembered);

  // The second save goes into a folder that exists: it succeeds, clears the dirty flag, and the
  // remembered folder becomes that folder.
  chosen = world.folder / "salida" / "ppto";
  std::filesystem::create_directories(chosen.parent_path());
  click(*window, "saveButton");
  EXPECT_FALSE(document().dirty);
  EXPECT_EQ(settings.textField(settings::block1::kSharedFolder), chosen.parent_path().string());
}

// "Recalcular" when no figure moves leaves a saved budget unchanged: closing it asks nothing.
TEST_F(BudgetWindowTest, RecalculatingWithoutAChangeLeavesTheBudgetUnchanged) {
  const std::filesystem::path file = world.folder / "ppto.pre";
  platform::ScopedSaveFileAnswerer save(
      [&](const QString&, const std::filesystem::path&) { return std::optional<std::filesystem::path>(file); });
  // Saving first makes the document clean, so any dirty flag afterwards comes from the
  // recalculation.
  click(*window, "saveButton");
  ASSERT_FALSE(document().dirty);
  const std::string saved = session.fileBytes();
  click(*window, "recalculateButton");
  EXPECT_EQ(session.fileBytes(), saved);
  EXPECT_FALSE(document().dirty);

  // Opened again from its file, likewise.
  platform::ScopedOpenFileAnswerer open(
      [&](const QString&, const std::filesystem::path&) { return std::optional<std::filesystem::path>(file); });
  // The same file is opened again, which replaces the document; with nothing changed no question
  // is expected, so none is planned.
  click(*window, "openButton");
  ASSERT_FALSE(document().dirty);
  click(*window, "recalculateButton");
  EXPECT_FALSE(document().dirty);
  PlannedAnswers answers({Answer::No});  // a save question, were one asked
  // Closing a clean document asks nothing, so the planned No is never consumed.
  window->close();
  EXPECT_TRUE(answers.answered().empty());
}

TEST_F(BudgetWindowTest, PercentageBoxRepricesTheSelectedLineWithinItsLimits) {
  const std::string created = line(0).unitPrice;
  // base is the created price as a number, and each case expects round2(base * percent / 100) as
  // amount text.
  const double base = amountValue(created);
  QLineEdit* box = child<QLineEdit>(*window, "percentBox");
  struct Case {
    QString typed;
    QString shown;
    double percent;
  };
  // The cases trace the limits. 50 stays 50. 250 is shown as 200, the cap, and prices at 200 %. An
  // emptied box shows 0 and prices at 0. 100 restores the created price, which is checked after
  // the loop.
  for (const Case& c :
       {Case{QStringLiteral("50"), QStringLiteral("50"), 50}, Case{QStringLiteral("250"), QStringLiteral("200"), 200},
        Case{QString(), QStringLiteral("0"), 0}, Case{QStringLiteral("100"), QStringLiteral("100"), 100}}) {
    select({0});
    retype(box, c.typed);
    EXPECT_EQ(box->text(), c.shown) << c.typed.toStdString();
    EXPECT_EQ(line(0).unitPrice, amountText(store::round2(base * c.percent / 100))) << c.typed.toStdString();
    // The total is recomputed from the new price each time, not kept from before.
    EXPECT_EQ(line(0).total, lineTotalText(line(0).unitPrice, line(0).quantity));
  }
  EXPECT_EQ(line(0).unitPrice, created);
  EXPECT_TRUE(document().dirty);

  // Two lines selected: the rule is explained and nothing is re-priced.
  select({0, 1});
  PlannedAnswers answers({Answer::Ok});
  // With two lines selected, typing 7 brings up the message that counts the selection, and the
  // first line keeps the created price.
  retype(box, QStringLiteral("7"));
  ASSERT_FALSE(answers.answered().empty());
  EXPECT_NE(answers.answered().back().text.find("En este momento usted tiene 2 partidas seleccionadas!"),
            std::string::npos);
  EXPECT_EQ(answers.answered().back().caption, "Baltu - Presupuesto");
  EXPECT_EQ(line(0).unitPrice, created);
}

TEST_F(BudgetWindowTest, QuantityDialogLimitsDigitsFiltersAndShowsTheTotal) {
  const std::string price = line(1).unitPrice;
  QString liveTotal;
  test::whenModalOpens([&](QWidget* dialog) {
    auto* box = child<QLineEdit>(*dialog, "quantityBox");
    // The box holds at most 7 characters, so the eighth typed digit is dropped: 12345678 shows
    // 1234567.
    retype(box, QStringLiteral("12345678"));
    EXPECT_EQ(box->text(), QStringLiteral("1234567"));
    // Letters are filtered out and the typed point becomes a decimal comma, so 2x.5 shows 2,5.
    retype(box, QStringLiteral("2x.5"));
    EXPECT_EQ(box->text(), QStringLiteral("2,5"));
    // The live total label is read before confirming; it must equal the line's stored total
    // afterwards.
    liveTotal = child<QLabel>(*dialog, "quantityTotal")->text();
    test::screenshot(*dialog, QStringLiteral("budget_quantity_dialog"));
    QTest::keyClick(box, Qt::Key_Return);
  });
  // A double click in the CANTIDAD column opens the dialog.
  const QModelIndex cell = window->view()->model()->index(1, kQuantityColumn);
  // The cell is scrolled into view so that its visual rect is on screen, and a single click
  // selects the row before the double click.
  window->view()->scrollTo(cell);
  const QPoint at = window->view()->visualRect(cell).center();
  QTest::mouseClick(window->view()->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(window->view()->viewport(), Qt::LeftButton, {}, at);
  // The quantity is stored with two decimals: 2,5 becomes 2,50, and the total uses that text.
  EXPECT_EQ(line(1).quantity, "2,50");
  EXPECT_EQ(line(1).total, lineTotalText(price, "2,50"));
  EXPECT_EQ(liveTotal, platform::fromCp1252(line(1).total));
  EXPECT_TRUE(document().dirty);

  // Undone and redone from the keyboard.
  window->activateWindow();
  // The shortcuts go to the active window, so the test waits until it is active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
  // Undo restores the quantity the line was created with, 1,00, and redo brings back 2,50.
  EXPECT_EQ(line(1).quantity, "1,00");
  QTest::keyClick(window.get(), Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(line(1).quantity, "2,50");
}

TEST_F(BudgetWindowTest, AnalysisOfALineReachesThePreviewWithItsNumberAndQuantity) {
  // Provides the report images in sources.reportImages for the preview while this test runs.
  const reports::ReportImagesInFolder images(sources.reportImages);
  int pages = 0;
  test::whenModalOpens([&](QWidget* preview) {
    pages = qobject_cast<platform::PreviewWindow*>(preview)->pageCount();
    test::screenshot(*preview, QStringLiteral("budget_line_analysis"));
    preview->close();
  });
  select({1});
  click(*window, "analysisButton");
  // The analysis of the single selected line fills one preview page.
  EXPECT_EQ(pages, 1);
}

TEST_F(BudgetWindowTest, ValueSetOptionsRepriceAndShowWhichIsInUse) {
  const std::string programPrice = line(0).unitPrice;
  auto* program = child<QRadioButton>(*window, "useProgramValues");
  auto* budget = child<QRadioButton>(*window, "useBudgetValues");
  // The inUse property tells which value set prices the lines, and a new budget starts on the
  // program's values.
  EXPECT_TRUE(program->property("inUse").toBool());
  // Budget values of their own: utilidad 50 %.
  world.setUtilidad(50);
  session.acceptBudgetValues(budgetValuesOf(world.pricing->admin()), world.ui);
  world.setUtilidad(0);
  // showDocument refreshes the labels after the session was changed outside the window.
  window->showDocument();
  EXPECT_EQ(child<QLabel>(*window, "budgetValue1")->text(), QStringLiteral("50,00"));
  EXPECT_EQ(child<QLabel>(*window, "programValue1")->text(), QStringLiteral("0,00"));
  EXPECT_TRUE(budget->property("inUse").toBool());
  const std::string budgetPrice = line(0).unitPrice;
  EXPECT_NE(budgetPrice, programPrice);
  // Switching sets reprices at once: program values bring back the original price, and budget
  // values give back the price at 50 %.
  program->click();
  EXPECT_EQ(document().valuesInUse, ValueSet::Program);
  EXPECT_TRUE(program->property("inUse").toBool());
  EXPECT_EQ(line(0).unitPrice, programPrice);
  budget->click();
  EXPECT_EQ(line(0).unitPrice, budgetPrice);
}

// "Cambiar" of the budget's frame: the values dialog over the budget's own
// values; confirmed, only the budget's values change and they are put in use.
TEST_F(BudgetWindowTest, BudgetValuesDialogChangesOnlyTheBudgetsValues) {
  // The program's admin values are copied first so the test can check that the dialog left them
  // untouched.
  const pricing::AdminValues program = world.pricing->admin();
  const std::string programPrice = line(0).unitPrice;
  QString caption;
  // One OK answers the confirmation that lists the values to be saved.
  PlannedAnswers answers({Answer::Ok});
  test::whenModalOpens([&](QWidget* dialog) {
    caption = dialog->windowTitle();
    // 25 goes into the user utilidad box, utilidad is switched to its user option, and the values
    // are saved.
    retype(child<QLineEdit>(*dialog, "userUtilidad"), QStringLiteral("25"));
    click(*dialog, "modeUtilidadU");
    click(*dialog, "saveButton");
  });
  click(*window, "budgetChangeButton");
  EXPECT_EQ(caption, QStringLiteral("Cambiar Valores Administrativos - PRESUPUESTO"));
  ASSERT_EQ(answers.answered().size(), 1u);
  EXPECT_EQ(answers.answered()[0].text.find(store::cp("Los siguientes valores serán guardados.")), 0u);
  EXPECT_EQ(document().ownValues.texts[1], "25,00");
  EXPECT_EQ(document().valuesInUse, ValueSet::Budget);
  EXPECT_EQ(child<QLabel>(*window, "budgetValue1")->text(), QStringLiteral("25,00"));
  EXPECT_EQ(child<QLabel>(*window, "programValue1")->text(), QStringLiteral("0,00"));
  EXPECT_NE(line(0).unitPrice, programPrice);
  // The program's utilidad text is unchanged and no VAdmin.cfg appears in the world folder, so
  // only the budget's values changed.
  EXPECT_EQ(world.pricing->admin().userText(pricing::AdminConcept::Utilidad),
            program.userText(pricing::AdminConcept::Utilidad));
  EXPECT_FALSE(std::filesystem::exists(world.folder / "VAdmin.cfg"));
}

// The budget values window's "Usuario" boxes start with the budget's own
// values, whichever option each has.
TEST_F(BudgetWindowTest, BudgetValuesDialogStartsWithTheBudgetsValuesInItsUserBoxes) {
  const pricing::AdminValues& program = world.pricing->admin();
  // Both modes are tried for each value. The user boxes show the budget's values either way, and
  // the user options are checked only for mode 1.
  for (const int mode : {0, 1}) {
    SCOPED_TRACE(mode == 0 ? "Predeterminado" : "Usuario");
    BudgetValues values = budgetValuesOf(program);
    // Indices 1, 4 and 5 get 15, 180 and 40, which the test reads back from the utilidad,
    // cestaticket and bono boxes.
    const std::array<std::pair<std::size_t, double>, 3> own = {{{1, 15}, {4, 180}, {5, 40}}};
    for (const auto& [which, value] : own) {
      values.values[which] = value;
      values.texts[which] = amountText(value);
      values.modes[which] = mode;
    }
    session.acceptBudgetValues(values, world.ui);
    window->showDocument();

    QString utilidad, cestaticket, bono;
    bool userOptions = false;
    test::whenModalOpens([&](QWidget* dialog) {
      utilidad = child<QLineEdit>(*dialog, "userUtilidad")->text();
      cestaticket = child<QLineEdit>(*dialog, "userCestaticket")->text();
      bono = child<QLineEdit>(*dialog, "userBono")->text();
      userOptions = child<QRadioButton>(*dialog, "modeUtilidadU")->isChecked() &&
                    child<QRadioButton>(*dialog, "modeAllowanceU")->isChecked();
      if (mode == 0) test::screenshot(*dialog, QStringLiteral("budget_values_dialog"));
      // Cancel closes the dialog without changing the budget's values.
      click(*dialog, "cancelButton");
    });
    click(*window, "budgetChangeButton");
    EXPECT_EQ(utilidad, QStringLiteral("15,00"));
    EXPECT_EQ(cestaticket, QStringLiteral("180,00"));
    EXPECT_EQ(bono, QStringLiteral("40,00"));
    EXPECT_EQ(userOptions, mode == 1);
  }
}

TEST_F(BudgetWindowTest, PresenterNameIsKeptForTheNextBudgets) {
  auto* box = child<QLineEdit>(*window, "presenterBox");
  box->setFocus();
  box->insert(QString::fromUtf8("Ing. José Pérez"));  // the test keyboard types ASCII only
  // Return commits the name, which is stored in the settings folder in code page 1252 and read
  // back by a window built afterwards.
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_EQ(readPresenterName(world.folder.path()), store::cp("Ing. José Pérez"));
  // A second window on the same session and sources starts with the stored name in its box.
  BudgetWindow next(session, sources, ui);
  EXPECT_EQ(child<QLineEdit>(next, "presenterBox")->text(), QString::fromUtf8("Ing. José Pérez"));
}

TEST_F(BudgetWindowTest, MoveStopsAtTheEdgesAndFollowsTheLine) {
  const std::vector<std::string> start = codes();
  struct Case {
    int row;
    const char* button;
    std::vector<std::string> expected;
    int selectedAfter;
  };
  // Up at the top and down at the bottom change nothing and keep the row selected. Down from row 0
  // swaps the first two lines, and the selection follows to row 1.
  for (const Case& c : {Case{0, "moveUp", start, 0}, Case{2, "moveDown", start, 2},
                        Case{0, "moveDown", {start[1], start[0], start[2]}, 1}}) {
    select({c.row});
    click(*window, c.button);
    EXPECT_EQ(codes(), c.expected) << c.button << " " << c.row;
    EXPECT_EQ(window->view()->selectionModel()->selectedRows().front().row(), c.selectedAfter);
  }
  // Numbers are reassigned after a move, so they follow position rather than the line.
  EXPECT_EQ(line(0).number, "1");
  EXPECT_EQ(line(1).number, "2");
}

TEST_F(BudgetWindowTest, DeleteAsksUntilToldNotToAndTheLastLineLeavesItClean) {
  settings::ProgramSettings& settings = world.pricing->settings();
  // Answered No: nothing removed.
  test::whenModalOpens([](QWidget* question) { click(*question, "rejectButton"); });
  select({0});
  QTest::keyClick(window->view(), Qt::Key_Delete);
  EXPECT_EQ(document().lines.size(), 3u);
  // Yes with "No mostrar de nuevo": removed, and not asked again.
  test::whenModalOpens([](QWidget* question) {
    EXPECT_EQ(question->windowTitle(), QString::fromUtf8("Baltu - Presupuestos - ELIMINAR PARTIDA"));
    test::screenshot(*question, QStringLiteral("budget_delete_question"));
    // Checking dontAskAgain stores preference 1 in the settings, which is checked below.
    child<QCheckBox>(*question, "dontAskAgain")->setChecked(true);
    click(*question, "acceptButton");
  });
  select({0});
  QTest::keyClick(window->view(), Qt::Key_Delete);
  EXPECT_EQ(codes(), (std::vector<std::string>{"E.411.000.000", "E.311.120.000"}));
  EXPECT_EQ(settings.intField(settings::block1::kBudgetWindowPreference), 1);
  // After row 0 is removed the selection stays on row 0, now the next line.
  EXPECT_EQ(window->view()->selectionModel()->selectedRows().front().row(), 0);
  // The last two lines go through the button with no question now that asking is turned off; the
  // modal hook was already used.
  click(*window, "deleteButton");
  click(*window, "deleteButton");
  EXPECT_FALSE(session.hasLines());
  // Removing the last line leaves the document clean rather than dirty.
  EXPECT_FALSE(document().dirty);
  EXPECT_EQ(child<QLabel>(*window, "lineCount")->text(), QStringLiteral("0"));
  // Each of these buttons needs lines and is disabled once none are left.
  for (const char* name : {"saveButton", "saveAsButton", "deleteButton", "addBudgetButton", "analysisButton",
                           "recalculateButton", "quantityButton", "markButton"})
    EXPECT_FALSE(child<QPushButton>(*window, name)->isEnabled()) << name;
  // "Im&primir" stays, and explains there is nothing to print.
  const PlannedAnswers nothing({Answer::Ok});
  click(*window, "printButton");
  ASSERT_EQ(nothing.answered().size(), 1u);
  EXPECT_EQ(nothing.answered()[0].text, store::cp("¡No hay nada que imprimir!."));
}

TEST_F(BudgetWindowTest, OwnPartidaChecksItsFieldsAndTheGuideBeforeAdding) {
  // OK answers the empty-field message and Yes the guide-exists message, after which the code
  // reaches markInList. OK answers the result of Verify, which says the code is not in the guide.
  PlannedAnswers answers({Answer::Ok, Answer::Yes, Answer::Ok});
  test::whenModalOpens([&](QWidget* dialog) {
    EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("Baltu - Presupuesto - Añadir Partida propia"));
    // The new line's number is one past the three existing lines.
    EXPECT_EQ(child<QLabel>(*dialog, "ownNumber")->text(), QStringLiteral("4"));
    click(*dialog, "confirmButton");  // everything empty
    auto* code = child<QLineEdit>(*dialog, "ownCode");
    // Without its punctuation and blanks the code is a guide code.
    QTest::keyClicks(code, QStringLiteral("E-311 110.000"));
    // The unit keeps only its first 6 characters, m2xxxx, and the newline in the description
    // becomes a space.
    QTest::keyClicks(child<QLineEdit>(*dialog, "ownUnit"), QStringLiteral("m2xxxxxx"));
    child<QPlainTextEdit>(*dialog, "ownDescription")->setPlainText(QStringLiteral("Muro\nde piedra"));
    click(*dialog, "confirmButton");
    // The dialog stays open after the code turned out to be a guide code.
    EXPECT_TRUE(dialog->isVisible());
    code->clear();
    QTest::keyClicks(code, QStringLiteral("PROPIA-01"));
    click(*dialog, "verifyButton");
    retype(child<QLineEdit>(*dialog, "ownQuantity"), QStringLiteral("2"));
    retype(child<QLineEdit>(*dialog, "ownPrice"), QStringLiteral("10,5"));
    // The total follows the boxes as they change: 2 x 10,5 = 21,00.
    EXPECT_EQ(child<QLabel>(*dialog, "ownTotal")->text(), QStringLiteral("21,00"));
    test::screenshot(*dialog, QStringLiteral("budget_own_partida_dialog"));
    click(*dialog, "confirmButton");
  });
  click(*window, "ownPartidaButton");

  ASSERT_EQ(answers.answered().size(), 3u);
  EXPECT_EQ(answers.answered()[0].text, store::cp("El campo COVENIN no puede estar vacío"));
  EXPECT_EQ(answers.answered()[1].text.substr(0, 64),
            store::cp("La partida EXISTE en la Guía y por lo tanto no puede ser añadida"));
  EXPECT_EQ(answers.answered()[2].text, store::cp("La partida NO existe en la Guía"));
  EXPECT_EQ(marked, (std::vector<std::string>{"E.311.110.000"}));
  ASSERT_EQ(document().lines.size(), 4u);
  // The own partida is appended last with status 4 and own mark U, and it becomes the selected
  // row.
  const BudgetLine& own = line(3);
  EXPECT_EQ(own.code, "PROPIA-01");
  EXPECT_EQ(own.unit, "m2xxxx");
  EXPECT_EQ(own.description, "Muro de piedra");
  EXPECT_EQ(own.total, "21,00");
  EXPECT_EQ(own.status, "4");
  EXPECT_EQ(own.ownMark, "U");
  EXPECT_EQ(window->view()->selectionModel()->selectedRows().front().row(), 3);
  EXPECT_TRUE(child<QPushButton>(*window, "editButton")->isEnabled());
}

TEST_F(BudgetWindowTest, LinesOfEveryStatusOpenedAddedAndSavedOnClose) {
  // a.pre holds a guide line, a code missing from the guide and an own line; b.pre holds a guide
  // line and another missing code.
  world.folder.write("a.pre", budgetFile({{{"E.311.110.000", "3,00", "10,00", "", ""}},
                                          {{"NO.EXISTE", "2,00", "5,00", "", ""}},
                                          {{"PROPIA", "1,00", "7,00", "4", "U"}}}));
  world.folder.write("b.pre",
                     budgetFile({{{"E.411.000.000", "1,00", "10,00", "", ""}}, {{"TAMPOCO", "4,00", "2,00", "", ""}}}));
  std::vector<std::filesystem::path> chosen = {world.folder / "a.pre", world.folder / "b.pre"};
  std::vector<std::filesystem::path> starts;
  // Each call records where the dialog started and hands out the next file in order.
  platform::ScopedOpenFileAnswerer files([&](const QString&, const std::filesystem::path& start) {
    starts.push_back(start);
    std::filesystem::path next = chosen.front();
    chosen.erase(chosen.begin());
    return std::optional<std::filesystem::path>(next);
  });
  {
    // The changes of the new budget are not kept; then the two not-found messages.
    PlannedAnswers answers({Answer::No, Answer::Ok, Answer::Ok});
    click(*window, "openButton");
    click(*window, "addBudgetButton");
  }
  // The budget folder first, then the folder last used.
  EXPECT_EQ(starts,
            (std::vector<std::filesystem::path>{world.folder / "documentos" / "Presupuestos", world.folder.path()}));
  std::vector<std::string> statuses;
  for (const BudgetLine& l : document().lines) statuses.push_back(l.status);
  // In order, the first guide line keeps an empty status, the missing code gets 1, and the own
  // line keeps 4. The added budget's guide line gets 2 and its missing code gets 3.
  EXPECT_EQ(statuses, (std::vector<std::string>{"", "1", "4", "2", "3"}));
  EXPECT_EQ(child<QLabel>(*window, "lineCount")->text(), QStringLiteral("5"));
  window->resize(1100, 760);
  test::screenshot(*window, QStringLiteral("budget_window"));

  // A line not in the guide has no analysis; editing it asks first and makes it an own partida.
  {
    // OK answers the no-analysis message brought up by key A, and Yes answers the question that
    // turns the line into an own partida.
    PlannedAnswers answers({Answer::Ok, Answer::Yes});
    select({1});
    // Key A asks for the analysis of the selected line, which is missing from the guide, so a
    // message explains this instead.
    QTest::keyClick(window->view(), Qt::Key_A);
    QString caption;
    test::whenModalOpens([&](QWidget* dialog) {
      caption = dialog->windowTitle();
      EXPECT_EQ(child<QLineEdit>(*dialog, "ownCode")->text(), QStringLiteral("NO.EXISTE"));
      EXPECT_EQ(child<QPushButton>(*dialog, "confirmButton")->text(), QStringLiteral("&Ok"));
      click(*dialog, "confirmButton");
    });
    click(*window, "editButton");
    EXPECT_EQ(caption, QString::fromUtf8("Baltu - Presupuesto - Editar Partida propia"));
    EXPECT_EQ(line(1).status, "4");
    EXPECT_EQ(line(1).ownMark, "U");
    // The total becomes 10,00 from the line's quantity 2,00 and price 5,00.
    EXPECT_EQ(line(1).total, "10,00");
    ASSERT_EQ(answers.answered().size(), 2u);
    // The explanation of the cause starts right after the opening two paragraphs, so find returns
    // exactly the length of that opening text.
    EXPECT_EQ(answers.answered()[0].text.find(store::cp("Esto se debe a que la partida fue eliminada")),
              store::cp("Esta partida no se encuentra en el listado principal y por lo tanto no es posible mostrar\r\n"
                        "su Análisis de Precios Unitarios.\r\n\r\n")
                  .size());
    // The question about editing offers Yes, No and Cancel.
    EXPECT_EQ(answers.answered()[1].buttons, store::MessageButtons::YesNoCancel);
  }

  // Closing asks to save; Yes saves the opened file again (the added budget keeps its name).
  ASSERT_TRUE(document().dirty);
  {
    PlannedAnswers answers({Answer::Yes});
    window->close();
    ASSERT_EQ(answers.answered().size(), 1u);
    // The question names a.pre, the file that was opened, not the added b.pre.
    EXPECT_EQ(answers.answered()[0].text,
              store::cp("¿Desea guardar los cambios efectuados en \"") + (world.folder / "a.pre").string() + "\"?");
  }
  // Saving over an existing file leaves a .bak copy beside it.
  EXPECT_TRUE(std::filesystem::exists(world.folder / "a.pre.bak"));
  EXPECT_FALSE(document().dirty);
  EXPECT_FALSE(window->isVisible());
  // The remembered folder is the world folder, where both files were opened.
  EXPECT_EQ(world.pricing->settings().textField(settings::block1::kSharedFolder), world.folder.path().string());
}

TEST_F(BudgetWindowTest, AmountsTooLargeForCentsAreToldWhenTheBudgetOpens) {
  // Two prices this large cannot be held in cents. The budget still opens with both lines, and one
  // exclamation message names the file.
  world.folder.write("enorme.pre", budgetFile({{{"E.311.110.000", "1,00", "99.999.999.999.999.999,99", "", ""}},
                                               {{"E.411.000.000", "1,00", "99.999.999.999.999.999,99", "", ""}}}));
  platform::ScopedOpenFileAnswerer files(
      [&](const QString&, const std::filesystem::path&) { return std::optional(world.folder / "enorme.pre"); });
  // No answers the unsaved-changes question of the fresh budget, and OK answers the overflow
  // message.
  PlannedAnswers answers({Answer::No, Answer::Ok});
  click(*window, "openButton");
  ASSERT_EQ(answers.answered().size(), 2u);
  EXPECT_EQ(answers.answered()[1].text,
            store::moneyOverflowMessage("\"" + (world.folder / "enorme.pre").string() + "\""));
  EXPECT_EQ(answers.answered()[1].icon, store::MessageIcon::Exclamation);
  EXPECT_EQ(child<QLabel>(*window, "lineCount")->text(), QStringLiteral("2"));
}

TEST_F(BudgetWindowTest, PrintToTheScreenOrPrinterTakesTheAnalysesAndClearsTheirOptionAfterwards) {
  const reports::ReportImagesInFolder images(sources.reportImages);
  auto* analyses = child<QCheckBox>(*window, "analysesBox");
  auto* weighted = child<QRadioButton>(*window, "fcasWeighted");
  EXPECT_TRUE(child<QRadioButton>(*window, "screenOutput")->isChecked());
  // The weighted FCAS option is enabled only while the analyses option is checked.
  EXPECT_FALSE(weighted->isEnabled());
  analyses->click();
  EXPECT_TRUE(weighted->isEnabled());
  weighted->click();
  test::screenshot(*window, QStringLiteral("budget_window_print_options"));
  QString title;
  int pages = 0;
  test::whenModalOpens([&](QWidget* preview) {
    title = preview->windowTitle();
    pages = qobject_cast<platform::PreviewWindow*>(preview)->pageCount();
    preview->close();
  });
  click(*window, "printButton");
  EXPECT_EQ(title, QStringLiteral("PRESUPUESTO"));
  EXPECT_EQ(pages, 7);  // the budget, three analyses, materials, equipment, labour
  // After printing, the analyses option is cleared and weighted is disabled again, though it stays
  // checked.
  EXPECT_FALSE(analyses->isChecked());
  EXPECT_FALSE(weighted->isEnabled());
  EXPECT_TRUE(weighted->isChecked());

  // Without the analyses, the budget alone.
  test::whenModalOpens([&](QWidget* preview) {
    pages = qobject_cast<platform::PreviewWindow*>(preview)->pageCount();
    preview->close();
  });
  click(*window, "printButton");
  EXPECT_EQ(pages, 1);

  // To the printer: the print dialog, then the pages.
  const std::filesystem::path printed = world.folder / "impreso.pdf";
  int asked = 0;
  // Answers the print dialog by sending the output to a PDF in the world folder, so the printed
  // pages appear as a file; the answerer is asked exactly once.
  const platform::ScopedPrinterAnswerer printer([&](QPrinter& target) {
    ++asked;
    target.setOutputFormat(QPrinter::PdfFormat);
    target.setOutputFileName(QString::fromStdString(printed.string()));
    return true;
  });
  child<QRadioButton>(*window, "printerOutput")->click();
  click(*window, "printButton");
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(std::filesystem::exists(printed));
}

TEST_F(BudgetWindowTest, FileOutputsAreSavedWhereTheUserChoseAndThatFolderIsRemembered) {
  struct Case {
    const char* option;
    const char* caption;
    std::vector<std::string> written;
    std::size_t notices;
  };
  // Each case lists an output's save caption, the files it writes and its notice count; only the
  // spreadsheet output shows a notice.
  const std::vector<Case> cases = {
      {"spreadsheetOutput",
       "Guardar datos de presupuesto en archivo compatible con Excel",
       {"ppto.csv", "ppto-MATERIALES.CSV", "ppto-EQUIPOS.CSV", "ppto-MANO DE OBRA.CSV"},
       1},
      {"workbookOutput", "Guardar el presupuesto como libro de Excel", {"ppto.xlsx"}, 0},
      {"bc3Output", "Guardar el presupuesto como archivo BC3 (FIEBDC-3)", {"ppto.bc3"}, 0}};
  const std::filesystem::path target = world.folder / "salida";
  std::filesystem::create_directories(target);
  // The cases run in order and share the remembered folder, so c.notices also marks the first
  // case, whose save dialog starts in the budget folder.
  for (const Case& c : cases) {
    std::filesystem::path started;
    QString caption;
    platform::ScopedSaveFileAnswerer save([&](const QString& asked, const std::filesystem::path& start) {
      caption = asked;
      started = start;
      return std::optional<std::filesystem::path>(target / "ppto");
    });
    PlannedAnswers answers;
    if (c.notices) answers.add({Answer::Ok});
    child<QRadioButton>(*window, c.option)->click();
    // analysesBox is clicked on every case because each print clears it, which the check below
    // confirms.
    click(*window, "analysesBox");
    click(*window, "printButton");
    EXPECT_EQ(caption, QString::fromUtf8(c.caption));
    EXPECT_EQ(answers.answered().size(), c.notices) << c.option;
    for (const std::string& name : c.written) EXPECT_TRUE(std::filesystem::exists(target / name)) << name;
    EXPECT_FALSE(child<QCheckBox>(*window, "analysesBox")->isChecked());
    EXPECT_EQ(world.pricing->settings().textField(settings::block1::kSharedFolder), target.string()) << c.option;
    // The first save dialog starts in the budget folder, the next where the last file went.
    const std::filesystem::path expected = c.notices ? world.folder / "documentos" / "Presupuestos" : target;
    EXPECT_EQ(started, expected) << c.option;
  }
  // An xlsx workbook is a ZIP archive, and ZIP archives begin with the two bytes PK.
  std::ifstream workbook(target / "ppto.xlsx", std::ios::binary);
  std::string head(2, '\0');
  workbook.read(head.data(), 2);
  EXPECT_EQ(head, "PK");
}

// A BC3 file the window wrote opens again as the same lines; saved, it
// becomes a budget file beside it.
TEST_F(BudgetWindowTest, OpenReadsABc3BudgetBack) {
  const std::filesystem::path target = world.folder / "ppto.bc3";
  {
    platform::ScopedSaveFileAnswerer save(
        [&](const QString&, const std::filesystem::path&) { return std::optional<std::filesystem::path>(target); });
    child<QRadioButton>(*window, "bc3Output")->click();
    click(*window, "printButton");
  }
  ASSERT_TRUE(std::filesystem::exists(target));
  // The lines before reopening, kept to compare quantity, price and description one by one.
  const std::vector<BudgetLine> before = document().lines;
  platform::ScopedOpenFileAnswerer files(
      [&](const QString&, const std::filesystem::path&) { return std::optional(target); });
  PlannedAnswers answers({Answer::No});  // the budget's changes are not kept
  click(*window, "openButton");
  // The only planned answer, No to keeping the changes, was consumed.
  EXPECT_EQ(answers.pending(), 0u);
  ASSERT_EQ(document().lines.size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(document().lines[i].quantity, before[i].quantity) << i;
    EXPECT_EQ(document().lines[i].unitPrice, before[i].unitPrice) << i;
    EXPECT_EQ(document().lines[i].description, before[i].description) << i;
  }
  // The opened BC3 budget takes a .pre name beside the BC3 file, and that name is used when it is
  // saved.
  EXPECT_EQ(document().file, world.folder / "ppto.pre");
}

// A damaged BC3 file is refused with its fault; the budget stays.
TEST_F(BudgetWindowTest, ADamagedBc3FileIsRefused) {
  // The text has no end-of-file mark, so the reader refuses it with the message checked below.
  world.folder.write("roto.bc3", "~V|Otra|FIEBDC-3/2016|\r\n~C|OBRA##||Casa|0||0|\r\n");
  const std::size_t lines = document().lines.size();
  platform::ScopedOpenFileAnswerer files(
      [&](const QString&, const std::filesystem::path&) { return std::optional(world.folder / "roto.bc3"); });
  // No declines keeping the changes, OK closes the fault message, and the line count stays as it
  // was.
  PlannedAnswers answers({Answer::No, Answer::Ok});
  click(*window, "openButton");
  ASSERT_EQ(answers.answered().size(), 2u);
  EXPECT_EQ(answers.answered()[1].text, store::cp("El archivo ") + store::pathText(world.folder / "roto.bc3") +
                                            store::cp(" está incompleto: le falta la marca de fin de archivo."));
  EXPECT_EQ(document().lines.size(), lines);
}

// Each pass over a long budget shows its own progress window: opening reads
// the lines under "Abriendo presupuesto" and the recalculation asked for after
// another edition is a pass of its own; a budget made from more than 200 marks
// in marking order is ordered, then prepared.
TEST_F(BudgetWindowTest, LongPassesShowTheirOwnProgressWindows) {
  // 25 identical lines under another edition name, so opening the file also asks whether to
  // recalculate.
  const std::vector<std::array<const char*, 5>> lines(25, {"E.311.110.000", "1,00", "10,00", "", ""});
  world.folder.write("largo.pre", budgetFile(lines, "MARZO 2010"));
  platform::ScopedOpenFileAnswerer files(
      [&](const QString&, const std::filesystem::path&) { return std::optional(world.folder / "largo.pre"); });
  {
    ProgressWindowsSeen progress;
    // The new budget's changes are not kept; Yes to recalculating the other edition.
    PlannedAnswers answers({Answer::No, Answer::Yes});
    click(*window, "openButton");
    // Reading and recalculating each show their own window, each first labelled with partida 1 of
    // 25.
    EXPECT_EQ(progress.seen, QStringList({QStringLiteral("Abriendo presupuesto: Leyendo Partida 1 de 25"),
                                          QStringLiteral("Recalculando Presupuesto: Preparando Partida 1 de 25")}));
    EXPECT_EQ(answers.pending(), 0u);
  }
  EXPECT_EQ(document().lines.size(), 25u);
  EXPECT_EQ(document().valuesInUse, ValueSet::Budget);
  EXPECT_TRUE(child<QRadioButton>(*window, "useBudgetValues")->isChecked());

  test::ListRows rows = world.marks({"1", "2"});
  // Extends the mark order by alternating the two codes until it holds 201 entries, one more than
  // 200.
  for (std::size_t i = 0; rows.markOrder.size() < 201; ++i)
    rows.markOrder.push_back(std::string(rows.markOrder[i % 2]));
  ProgressWindowsSeen progress;
  PlannedAnswers answers({Answer::No});  // closing the new budget without saving
  // The new budget window opens modally and is closed at once, and the planned No declines saving
  // it.
  test::whenModalOpens([](QWidget* budget) { budget->close(); });
  runBudgetWindow(world.environment(), sources, rows.pointers(), rows.markOrder, LineOrder::Marking, ui, nullptr);
  // Only the first two windows are checked: ordering first, then preparing, each counting 201.
  ASSERT_GE(progress.seen.size(), 2);
  EXPECT_EQ(progress.seen[0], QStringLiteral("Ordenando Partidas en Presupuesto: Ordenando Partida 1 de 201"));
  EXPECT_EQ(progress.seen[1], QStringLiteral("Preparando Presupuesto: Preparando Partida 1 de 201"));
}

}  // namespace
}  // namespace baltu::budget::ui
