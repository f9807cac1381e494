/*
 * Tests a guide's partida list window as a user drives it with mouse and keys. Covered are its
 * opening state, searching, filtering, marking and sorting, and printing and previewing analyses.
 * So are the budget buttons, the detail panel, the insumo detail and where-used dialogs, the
 * banner, and the values and equipment dialogs. OpenList starts a sample edition and builds the
 * window from the program's list sources. It attaches a fatal model tester and shows the window
 * non-modally. Modal windows are handled by registering whenModalOpens before the click that opens
 * them, message boxes are answered through PlannedAnswers, and prices are checked against
 * recalculatePartida run on a copy of the row.
 */
#include "gui/browser/partida_list_window.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <variant>

#include "app/main_window.h"
#include "browser/list_settings.h"
#include "gui/browser/detail_panel.h"
#include "gui/browser/partidas_as_insumos_window.h"
#include "gui/reports/banner_widget.h"
#include "gui/store/search_frame.h"
#include "insumos/where_used.h"
#include "platform/preview_window.h"
#include "platform/shell.h"
#include "platform/sound.h"
#include "platform/text_conversion.h"
#include "pricing/price_passes.h"
#include "reports/report_images.h"
#include "settings/program_settings.h"
#include "store/folders.h"
#include "store/tables.h"
#include "store/text.h"
#include "ui_test_support.h"

namespace baltu::browser::ui {
namespace {

namespace f = store::field;
using platform::QtUserInterface;

// Edition options for the sample edition, by default with guides 1 and 6 only.
mkedition::SampleEditionOptions sample(std::vector<store::Guide> guides = {store::Guide::Guia1, store::Guide::Guia6}) {
  mkedition::SampleEditionOptions options;
  options.guides = std::move(guides);
  return options;
}

// Finds a named child of the given type. When it is missing, a non-fatal failure naming it is
// recorded and null is returned.
template <typename T>
T* child(QWidget& window, const char* name) {
  T* found = window.findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(found, nullptr) << name;
  return found;
}

QString labelText(QWidget& window, const char* name) { return child<QLabel>(window, name)->text(); }

// The list window of a guide, shown (not modal) so a test can drive it.
struct OpenList {
  test::StartedEdition started;
  QtUserInterface ui;
  // Browsing state the window reads and writes. Tests read its sortAscending to follow the header
  // sorts.
  BrowsingState browsing;
  // window is declared before tester, so the tester is destroyed first and never outlives the
  // model it watches.
  std::unique_ptr<PartidaListWindow> window;
  std::unique_ptr<QAbstractItemModelTester> tester;

  explicit OpenList(store::Guide guide, std::vector<std::string> arguments = {},
                    std::vector<store::Guide> guides = {store::Guide::Guia1, store::Guide::Guia6})
      : started(sample(std::move(guides)), std::move(arguments)) {
    // When start-up fails, window stays null, and each test asserts on it before use.
    if (!started.program) return;
    window = std::make_unique<PartidaListWindow>(app::listWindowSources(*started.program, guide), browsing, ui, guide);
    // In fatal mode the tester aborts on any model inconsistency it notices while the tests drive
    // the view.
    tester = std::make_unique<QAbstractItemModelTester>(window->view()->model(),
                                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
    window->show();
    // Made active so that the key clicks and focus checks reach the window.
    QApplication::setActiveWindow(window.get());
  }

  const store::Table& partidas(store::Guide guide = store::Guide::Guia1) const {
    // The program's guides are indexed by the Guide enum's value.
    return started.program->guides[static_cast<std::size_t>(guide)]->partidas;
  }
  QString cell(int row, int column) const {
    QAbstractItemModel* model = window->view()->model();
    // Display text of a model cell, fetched whether or not the row has been drawn.
    return model->data(model->index(row, column)).toString();
  }
  // A cell as the user sees it: its row scrolled into view first.
  QString shownCell(int row, int column) const {
    window->view()->scrollTo(window->view()->model()->index(row, column));
    return cell(row, column);
  }
  // Types the text into the cleared search box and presses Return, as a user does. Focus comes
  // first so the keys go to the box.
  void search(const QString& text) {
    auto* box = window->findChild<QLineEdit*>(QStringLiteral("searchBox"));
    box->setFocus();
    box->clear();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
  }
  void click(const char* name) { QTest::mouseClick(child<QPushButton>(*window, name), Qt::LeftButton); }
};

// A word that several descriptions of the guide hold, and how many hold it.
std::pair<std::string, std::size_t> commonWord(const store::Table& rows) {
  // Counts the first word, of at least four characters, of each description. It then picks the
  // word with the smallest count among those held by at least 3 rows and by fewer than half of
  // them. For example, with 40 rows and counts EXCAVACION 5 and CONCRETO 3, CONCRETO is returned
  // with 3. When no word qualifies, the result is an empty string with 0.
  std::map<std::string, std::size_t> counts;
  for (const store::Record& row : rows) {
    const std::string_view description = row.field(f::kDescription);
    // When there is no blank, find gives npos and substr takes the whole description.
    const std::string first(description.substr(0, description.find(' ')));
    if (first.size() >= 4) ++counts[first];
  }
  std::pair<std::string, std::size_t> best;
  for (const auto& [word, count] : counts)
    if (count >= 3 && count < rows.size() / 2 && (best.second == 0 || count < best.second)) best = {word, count};
  return best;
}

// Counts the rows whose field, upper-cased by toUpperCp, contains upper anywhere. Callers pass
// text that is already upper case.
std::size_t rowsHolding(const store::Table& rows, std::size_t field, const std::string& upper) {
  return static_cast<std::size_t>(std::count_if(rows.begin(), rows.end(), [&](const store::Record& row) {
    return store::toUpperCp(row.field(field)).find(upper) != std::string::npos;
  }));
}

TEST(PartidaListWindow, OpensWithTitleColumnsCountersAndTheFirstRowShown) {
  OpenList open(store::Guide::Guia1);
  ASSERT_NE(open.window, nullptr);
  PartidaListWindow& window = *open.window;
  const store::Table& rows = open.partidas();

  // The spaces in the title are U+00A0.
  EXPECT_EQ(window.windowTitle(), QString::fromUtf8("Guía\u00A01\u00A0-\u00A0Edificaciones"));
  EXPECT_EQ(labelText(window, "totalCount"), QString::number(rows.size()));
  EXPECT_EQ(labelText(window, "counterLabel"), QStringLiteral("Partidas"));
  EXPECT_EQ(labelText(window, "markedCount"), QStringLiteral("0"));
  // The first row is selected on opening, so the selected count starts at 1.
  EXPECT_EQ(labelText(window, "selectedCount"), QStringLiteral("1"));
  // Filtering is not offered before a search has selected matches.
  EXPECT_FALSE(child<QPushButton>(window, "filterButton")->isEnabled());
  EXPECT_TRUE(window.view()->selectionModel()->isRowSelected(0, {}));

  QAbstractItemModel* model = window.view()->model();
  // Column 0 is the mark column and has no title. "Código " keeps its trailing blank.
  const QStringList titles = {QString(),
                              QStringLiteral("Código "),
                              QStringLiteral("Descripción"),
                              QStringLiteral("COVENIN"),
                              QStringLiteral("Unidad"),
                              QStringLiteral("Rendimiento"),
                              QStringLiteral("P.U. Base (Bs.)"),
                              QStringLiteral("P.U. Recalculado (Bs.)"),
                              QStringLiteral("FCAS1 (+ Bono)"),
                              QString::fromUtf8("FCAS2 (\u00AD Bono)"),
                              QStringLiteral("Unid./Cant./Rend.")};
  for (int column = 0; column < titles.size(); ++column)
    EXPECT_EQ(model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(), titles[column]) << column;
  // Without /I the code column is hidden; the others keep their widths.
  QHeaderView* header = window.view()->horizontalHeader();
  EXPECT_TRUE(header->isSectionHidden(1));
  // Widths in pixels of the columns that keep a fixed size.
  for (auto [column, width] : std::map<int, int>{{0, 24}, {3, 92}, {6, 107}, {7, 128}, {10, 105}})
    EXPECT_EQ(header->sectionSize(column), width) << column;

  // Each column shows its field between blanks; the recalculated price is the
  // engine's, computed when the row is drawn.
  EXPECT_EQ(open.cell(2, 3),
            QLatin1Char(' ') + platform::fromCp1252(store::trim(rows[2].field(f::kCovenin))) + QLatin1Char(' '));
  // The expected price comes from running the engine on a copy of the row, so the table itself is
  // left as the window has it.
  store::Record priced = rows[2];
  pricing::PricingSession& session = *open.started.program->pricing;
  pricing::recalculatePartida(session.context(open.ui), session.guide(store::Guide::Guia1), priced);
  EXPECT_EQ(open.cell(2, 7).trimmed(), platform::fromCp1252(store::trim(priced.field(f::kRecalculatedPrice))));
  // Column 0 carries a check state, which is unchecked for every row on opening.
  EXPECT_EQ(model->data(model->index(2, 0), Qt::CheckStateRole).toInt(), Qt::Unchecked);
  EXPECT_EQ(model->data(model->index(2, 6), Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
  EXPECT_EQ(model->data(model->index(2, 2), Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft | Qt::AlignVCenter));

  // The first row fills the panel and its analysis lines.
  EXPECT_EQ(labelText(window, "coveninValue"), platform::fromCp1252(store::trim(rows[0].field(f::kCovenin))));
  EXPECT_EQ(child<QPlainTextEdit>(window, "description")->toPlainText(),
            platform::fromCp1252(store::trim(rows[0].field(f::kDescription))));
  auto* detail = child<DetailPanel>(window, "detailPanel");
  const std::size_t materials = detail->lines().materials.size();
  EXPECT_GT(materials + detail->lines().labour.size(), 0u);
  EXPECT_EQ(labelText(window, "materialsTitle"), QStringLiteral("Materiales (%1)").arg(materials));
  EXPECT_EQ(child<QTableWidget>(window, "materialsList")->rowCount(), static_cast<int>(materials));

  // The partidas-as-insumos list of the sector is loaded; no insumo window was given.
  EXPECT_TRUE(child<QPushButton>(window, "asInsumosButton")->isEnabled());
  EXPECT_FALSE(child<QPushButton>(window, "insumosButton")->isEnabled());
  // The third administrative value reads "por partida", and its marker is shown disabled.
  EXPECT_TRUE(labelText(window, "adminValue3") == QStringLiteral("por partida"));
  EXPECT_FALSE(child<QLabel>(window, "adminMarker3")->isEnabled());
  test::screenshot(window, QStringLiteral("partida_list_guia1"));
}

TEST(PartidaListWindow, SearchFilterAndMarkAllWorkOnTheMatches) {
  OpenList open(store::Guide::Guia1);
  ASSERT_NE(open.window, nullptr);
  PartidaListWindow& window = *open.window;
  // commonWord gives 0 when no word qualifies, so the assertion below stops the test on such an
  // edition.
  const auto [word, expected] = commonWord(open.partidas());
  ASSERT_GE(expected, 3u);
  // Searching is switched to the description field.
  child<QRadioButton>(window, "byDescription")->click();

  // Typed in lower case, found anywhere in the upper-case descriptions.
  open.search(platform::fromCp1252(store::toLowerCp(word)));
  const std::size_t matches = rowsHolding(open.partidas(), f::kDescription, word);
  // The matches are brought to the top of the list, and lastSearchResult is the index of the last
  // one. For example, 5 matches leave rows 0..4 selected and a result of 4.
  ASSERT_EQ(window.list().lastSearchResult(), static_cast<int>(matches) - 1);
  for (std::size_t row = 0; row < matches; ++row) {
    EXPECT_NE(store::toUpperCp(window.list().row(row).field(f::kDescription)).find(word), std::string::npos);
    EXPECT_TRUE(window.view()->selectionModel()->isRowSelected(static_cast<int>(row), {}));
  }
  EXPECT_EQ(labelText(window, "selectedCount"), QString::number(matches));
  EXPECT_TRUE(child<QPushButton>(window, "filterButton")->isEnabled());
  // After a search with matches, focus moves from the box to the list.
  EXPECT_TRUE(window.view()->hasFocus());
  // Several matches blank the panel.
  EXPECT_EQ(labelText(window, "materialsTitle"), QStringLiteral("Materiales (0)"));
  EXPECT_EQ(labelText(window, "labourTitle"), QStringLiteral("Mano de Obra (0)"));
  test::screenshot(window, QStringLiteral("partida_list_search"));

  // Filtering keeps only the matches. The button is then disabled and focus goes back to the
  // search box for the next search.
  open.click("filterButton");
  EXPECT_EQ(labelText(window, "counterLabel"), QStringLiteral("Partidas Filtradas"));
  EXPECT_EQ(labelText(window, "totalCount"), QString::number(matches));
  EXPECT_EQ(window.view()->model()->rowCount(), static_cast<int>(matches));
  EXPECT_FALSE(child<QPushButton>(window, "filterButton")->isEnabled());
  EXPECT_TRUE(child<QLineEdit>(window, "searchBox")->hasFocus());

  // markAll marks every row of the filtered list, so the count equals the matches, and markOrder
  // records each of them.
  open.click("markAll");
  EXPECT_EQ(labelText(window, "markedCount"), QString::number(matches));
  EXPECT_EQ(window.list().markOrder().size(), matches);

  // Reset brings back the whole guide sorted by description in ascending order and keeps the marks
  // made while filtered.
  open.click("resetButton");
  EXPECT_EQ(labelText(window, "counterLabel"), QStringLiteral("Partidas (Reiniciado)"));
  EXPECT_EQ(labelText(window, "totalCount"), QString::number(open.partidas().size()));
  EXPECT_EQ(labelText(window, "markedCount"), QString::number(matches));
  for (std::size_t row = 1; row < window.list().rowCount(); ++row)
    EXPECT_LE(window.list().row(row - 1).field(f::kDescription), window.list().row(row).field(f::kDescription));
}

TEST(PartidaListWindow, NoMatchShowsTheMessageAndLeavesTheList) {
  OpenList open(store::Guide::Guia6);
  ASSERT_NE(open.window, nullptr);
  PartidaListWindow& window = *open.window;
  child<QRadioButton>(window, "byCovenin")->click();
  // Guide 6 holds its own codes where the others hold COVENIN codes.
  EXPECT_EQ(child<QRadioButton>(window, "byCovenin")->text(), QStringLiteral("Por Código"));
  EXPECT_EQ(window.view()->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("CODIGO"));
  // Without /I no search by code is offered.
  EXPECT_EQ(window.findChild<QRadioButton*>(QStringLiteral("byCode")), nullptr);
  // The first row's whole text is kept to prove that a failed search moves nothing.
  const std::string before(window.list().row(0).text());

  // The Ok answers the "not found" message, and the message itself is recorded for the checks
  // below.
  platform::PlannedAnswers answers({store::Answer::Ok});
  open.search(QStringLiteral("zz-9"));
  ASSERT_EQ(answers.answered().size(), 1u);
  const store::Message message = answers.answered().back();
  // The searched text comes back upper-cased in the message. The expected text goes through cp so
  // that it compares as the program writes it.
  EXPECT_EQ(message.text, store::cp("Búsqeda por     CODIGO:   ZZ-9\r\n\r\n"
                                    "No se encuentra la cadena de búsqueda en el listado"));
  EXPECT_EQ(message.icon, store::MessageIcon::Exclamation);
  EXPECT_EQ(window.list().row(0).text(), before);
  EXPECT_TRUE(window.view()->selectionModel()->isRowSelected(0, {}));
  EXPECT_TRUE(child<QLineEdit>(window, "searchBox")->hasFocus());
  EXPECT_FALSE(child<QPushButton>(window, "filterButton")->isEnabled());
  // The panel and the detail lists are blanked.
  EXPECT_EQ(labelText(window, "coveninValue"), QStringLiteral(" "));
  EXPECT_EQ(child<QPlainTextEdit>(window, "description")->toPlainText(), QStringLiteral(" "));
  EXPECT_EQ(labelText(window, "materialsTitle"), QStringLiteral("Materiales (0)"));
  EXPECT_EQ(labelText(window, "equipmentTitle"), QStringLiteral("Equipos (0)"));
  EXPECT_EQ(labelText(window, "labourTitle"), QStringLiteral("Mano de Obra (0)"));

  // Filtering with nothing selected says so and changes nothing. The button is
  // disabled then, so its request is made as the search frame makes it.
  open.click("newSearch");
  // One Ok is planned for the "impossible to filter" message. Because it is still pending after
  // the disabled click, that click asked nothing.
  answers.add({store::Answer::Ok});
  QTest::mouseClick(child<QPushButton>(window, "filterButton"), Qt::LeftButton);  // disabled: nothing happens
  EXPECT_EQ(answers.pending(), 1u);
  ASSERT_EQ(window.list().selectedCount(), 0u);
  // The frame's signal is emitted directly, bypassing the disabled button.
  emit child<SearchFrame>(window, "searchFrame")->filterRequested();
  ASSERT_EQ(answers.answered().size(), 2u);
  EXPECT_EQ(answers.answered().back().text,
            "Imposible filtrar!.\r\nNo hay ning\xFAn resultado (0 elementos seleccionados)");
  EXPECT_EQ(answers.answered().back().caption, "Baltu");
  EXPECT_EQ(labelText(window, "counterLabel"), QStringLiteral("Partidas"));
  // The filter changed nothing: the model still holds every partida of guide 6.
  EXPECT_EQ(window.view()->model()->rowCount(), static_cast<int>(open.partidas(store::Guide::Guia6).size()));
  EXPECT_TRUE(child<QLineEdit>(window, "searchBox")->hasFocus());
}

// A row whose analysis cannot find an insumo is priced before the list is
// drawn, and the message comes once the drawing is done.
TEST(PartidaListWindow, PricingAMissingInsumoAsksAfterTheListIsDrawn) {
  test::StartedEdition started{test::TinyEdition{}};
  ASSERT_NE(started.program, nullptr);
  // Material 1 gone after start-up; guide 1's first partida uses it.
  store::Table& materials = started.program->insumos.materials;
  // Material 1 is erased from the loaded insumos. indexInsumos then re-indexes them, so pricing
  // works from the shortened table.
  std::erase_if(materials, [](const store::Record& m) { return store::trim(m.field(f::kCode)) == "1"; });
  started.program->pricing->indexInsumos();

  platform::PlannedAnswers answers({store::Answer::Ok, store::Answer::Ok});
  QtUserInterface ui;
  BrowsingState browsing;
  PartidaListWindow window(app::listWindowSources(*started.program, store::Guide::Guia1), browsing, ui,
                           store::Guide::Guia1);
  window.show();
  // grab forces a synchronous paint of the rows, which prices them. The message must not come
  // during that paint.
  window.view()->viewport()->grab();
  EXPECT_TRUE(answers.answered().empty()) << "no message while the list is shown and drawn";
  // QTRY_VERIFY spins the event loop until the deferred message appears or the default timeout
  // passes.
  QTRY_VERIFY(!answers.answered().empty());
  // rfind with position 0 checks that the text starts with the phrase.
  EXPECT_EQ(answers.answered()[0].text.rfind("EL INSUMO UTILIZADO POR UNA PARTIDA NO EXISTE EN LA BASE DE DATOS", 0),
            0u);
}

// "A" shows the analyses of the selected rows in the preview; "Im&primir"
// offers the print dialog, whose "&Todas" gives one page per row.
TEST(PartidaListWindow, AnalysesOfTheSelectedRowsAndThePrintDialogReachThePreview) {
  OpenList open(store::Guide::Guia6);
  ASSERT_NE(open.window, nullptr);
  PartidaListWindow& window = *open.window;
  const reports::ReportImagesInFolder images(store::temporaryFolder());
  QTableView* view = window.view();
  // A single row is selected, so the preview should hold one page.
  view->selectRow(1);
  view->setFocus();

  QString title;
  int pages = 0;
  test::whenModalOpens([&](QWidget* preview) {
    title = preview->windowTitle();
    pages = qobject_cast<platform::PreviewWindow*>(preview)->pageCount();
    test::screenshot(*preview, QStringLiteral("analysis_preview"));
    preview->close();
  });
  // A with focus in the list previews the analyses of the selected rows.
  QTest::keyClick(view, Qt::Key_A);
  EXPECT_EQ(title, QString::fromUtf8("Vista previa - Análisis de Precios Unitarios"));
  EXPECT_EQ(pages, 1);

  pages = 0;
  // The handlers nest in opening order. The print dialog's handler registers the preview's before
  // it clicks printAnalyses, because that click blocks in the preview.
  test::whenModalOpens([&](QWidget* dialog) {
    test::whenModalOpens([&](QWidget* preview) {
      pages = qobject_cast<platform::PreviewWindow*>(preview)->pageCount();
      preview->close();
    });
    dialog->findChild<QRadioButton*>(QStringLiteral("all"))->click();
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("printAnalyses")), Qt::LeftButton);
  });
  open.click("printButton");
  // Todas prints one page for every row of the list.
  EXPECT_EQ(pages, view->model()->rowCount());

  // Nothing selected: the direct view says so.
  view->clearSelection();
  platform::PlannedAnswers answers({store::Answer::Ok});
  open.click("analysisButton");
  ASSERT_EQ(answers.answered().size(), 1u);
  EXPECT_EQ(answers.answered()[0].text, "No hay partidas seleccionadas");
}

using test::holds;
using test::pageTexts;

// Trimmed COVENIN code of a row, used to recognise which partida's analysis a page holds.
std::string coveninOf(const PartidaListWindow& window, std::size_t row) {
  return std::string(store::trim(window.list().row(row).field(f::kCovenin)));
}

// Three rows marked among a hundred, out of list order: "&Marcadas" is chosen
// and prints exactly those three analyses, one page each, in list order.
TEST(PartidaListWindow, MarkedRowsPrintOnePageEachInListOrder) {
  OpenList open(store::Guide::Guia1);
  ASSERT_NE(open.window, nullptr);
  PartidaListWindow& window = *open.window;
  const reports::ReportImagesInFolder images(store::temporaryFolder());
  QTableView* view = window.view();
  ASSERT_GE(view->model()->rowCount(), 80);
  // A click on column 0 marks a row. The rows are clicked as 70, 4, 33, so the marking order
  // differs from the list order. scrollTo comes first so that the cell is on screen and its visual
  // rectangle is valid.
  for (int row : {70, 4, 33}) {
    view->scrollTo(view->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(row, 0)).center());
  }
  view->selectRow(50);  // a selection beside the marks prints nothing of its own
  ASSERT_EQ(labelText(window, "markedCount"), QStringLiteral("3"));

  std::vector<std::vector<std::string>> pages;
  test::whenModalOpens([&](QWidget* dialog) {
    // With rows marked, the dialog opens with Marcadas already checked.
    EXPECT_TRUE(dialog->findChild<QRadioButton*>(QStringLiteral("marked"))->isChecked());
    test::whenModalOpens([&](QWidget* preview) {
      pages = pageTexts(preview);
      EXPECT_EQ(qobject_cast<platform::PreviewWindow*>(preview)->pageCount(), 3);
      preview->close();
    });
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("printAnalyses")), Qt::LeftButton);
  });
  open.click("printButton");
  ASSERT_EQ(pages.size(), 3u);
  // Pages come in list order, 4, 33, 70, and not in the order the rows were marked.
  const std::size_t inOrder[] = {4, 33, 70};
  for (std::size_t page = 0; page < 3; ++page) {
    EXPECT_TRUE(holds(pages[page], coveninOf(window, inOrder[page]))) << "page " << page + 1;
    // Neither the selected row 50 nor row 0 appears on any page.
    for (std::size_t other : {50, 0}) EXPECT_FALSE(holds(pages[page], coveninOf(window, other))) << "page " << page + 1;
  }
}

// A double click on a row opens the analysis of that row; on the mark column
// it only marks.
TEST(PartidaListWindow, DoubleClickOnARowPreviewsItsAnalysis) {
  OpenList open(store::Guide::Guia1);
  ASSERT_NE(open.window, nullptr);
  PartidaListWindow& window = *open.window;
  const reports::ReportImagesInFolder images(store::temporaryFolder());
  QTableView* view = window.view();

  std::vector<std::vector<std::string>> pages;
  test::whenModalOpens([&](QWidget* preview) {
    pages = pageTexts(preview);
    preview->close();
  });
  // A double click is a press, a release and the double click of the second press.
  const QPoint row5 = view->visualRect(view->model()->index(5, 2)).center();
  // The first click also selects row 5, so the double click acts on it.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row5);
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, row5);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(holds(pages[0], coveninOf(window, 5)));

  // A timer stands in for whenModalOpens here because no modal is expected. It closes any that
  // appears and records it, so the test cannot hang.
  bool opened = false;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      opened = true;
      modal->close();
    }
  });
  // The timer polls for a modal window every 10 ms.
  closer.start(10);
  const QPoint mark7 = view->visualRect(view->model()->index(7, 0)).center();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, mark7);
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, mark7);
  // A double click on the mark column opens nothing, and row 7 ends marked.
  EXPECT_FALSE(opened);
  EXPECT_TRUE(window.list().isMarked(7));
}

// The letters the picture buttons show press them: Alt+U previews the
// selected analysis, Alt+S opens the partidas-as-insumos list, Alt+I the
// insumo window over the list, in the guide list and in the list Alt+S opened.
TEST(PartidaListWindow, AltLettersPressThePictureButtons) {
  test::StartedEdition started(sample());
  ASSERT_NE(started.program, nullptr);
  const reports::ReportImagesInFolder images(store::temporaryFolder());
  QtUserInterface ui;
  BrowsingState browsing;
  std::vector<store::Guide> insumosOpenedOver;
  // The sources are copied so that openInsumos can be replaced by a recorder of the guide each
  // insumo window is opened over.
  ListWindowSources sources = app::listWindowSources(*started.program, store::Guide::Guia1);
  sources.openInsumos = [&](const insumos::ui::WhereUsedListOnScreen& list) {
    insumosOpenedOver.push_back(list.guide);
  };
  // Built and shown without a modal loop, so the test keeps control and drives the window
  // directly.
  PartidaListWindow list(sources, browsing, ui, store::Guide::Guia1);
  list.show();

  // A button pressed by its letter clicks a moment later, as a mouse click does.
  auto pressAlt = [](PartidaBrowserWindow& window, Qt::Key key, const std::function<bool()>& done) {
    QApplication::setActiveWindow(&window);
    window.view()->setFocus();
    QTest::keyClick(window.view(), key, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor(done, 3500));
  };
  auto previewTitleAfterAltU = [&](PartidaBrowserWindow& window) {
    window.view()->selectRow(1);
    QString title;
    // This handler waits up to 3000 ms for the preview to open.
    test::whenModalOpens(
        [&](QWidget* preview) {
          title = preview->windowTitle();
          preview->close();
        },
        3000);
    pressAlt(window, Qt::Key_U, [&] { return !title.isEmpty(); });
    return title;
  };

  EXPECT_EQ(previewTitleAfterAltU(list), QString::fromUtf8("Vista previa - Análisis de Precios Unitarios"));
  pressAlt(list, Qt::Key_I, [&] { return !insumosOpenedOver.empty(); });
  EXPECT_EQ(insumosOpenedOver, std::vector{store::Guide::Guia1});
  pressAlt(list, Qt::Key_S, [&] { return list.asInsumosWindow() != nullptr; });
  ASSERT_NE(list.asInsumosWindow(), nullptr);
  PartidasAsInsumosWindow& asInsumos = *list.asInsumosWindow();
  // For guide 1, the partidas-as-insumos list is the Ed9000 list.
  EXPECT_EQ(asInsumos.list().guide(), store::Guide::Ed9000);

  EXPECT_EQ(previewTitleAfterAltU(asInsumos), QString::fromUtf8("Vista previa - Análisis de Precios Unitarios"));
  pressAlt(asInsumos, Qt::Key_I, [&] { return insumosOpenedOver.size() == 2; });
  EXPECT_EQ(insumosOpenedOver, (std::vector{store::Guide::Guia1, store::Guide::Ed9000}));
  // The partidas-as-insumos window is not modal, so the test closes it itself.
  asInsumos.close();
}

// The partida list and the three analysis lists under it show every figure and
// heading whole, with or without the code column, and the list's edge cuts no
// column; the description takes the rest.
TEST(PartidaListWindow, AnalysisListsShowEveryFigureWhole) {
  // The test runs once without and once with /I, which shows the code column.
  for (const bool withCodes : {false, true}) {
    OpenList open(store::Guide::Guia1, withCodes ? std::vector<std::string>{"/I"} : std::vector<std::string>{});
    ASSERT_NE(open.window, nullptr);
    PartidaListWindow& window = *open.window;
    // processEvents lets the layout settle before anything is measured.
    QApplication::processEvents();
    test::expectFitsALaptopScreen(window);
    auto* panel = window.findChild<DetailPanel*>(QStringLiteral("detailPanel"));
    ASSERT_NE(panel, nullptr);
    // At most 12 rows are selected, one after another, each filling the three analysis lists.
    const int rows = std::min(window.view()->model()->rowCount(), 12);
    for (int row = 0; row < rows; ++row) {
      window.view()->selectRow(row);
      QApplication::processEvents();
      for (InsumoKind kind : {InsumoKind::Material, InsumoKind::Equipment, InsumoKind::Labour}) {
        QTableWidget* list = panel->list(kind);
        std::vector<int> columns;
        // Every column except Descripción must be shown whole. The description takes the remaining
        // width and may be cut.
        for (int c = 0; c < list->columnCount(); ++c)
          if (list->horizontalHeaderItem(c)->text() != QString::fromUtf8("Descripción")) columns.push_back(c);
        const std::string where = "row " + std::to_string(row) + " " + list->objectName().toStdString();
        test::expectWholeColumns(*list, columns, where);
        test::expectNoColumnCutAtTheEdge(*list, where);
        // The quantity in sight.
        int quantity = 0;
        while (list->horizontalHeaderItem(quantity)->text() != QStringLiteral("Cantidad")) ++quantity;
        // The Cantidad column is found by its header text and must end inside the viewport.
        EXPECT_LE(list->columnViewportPosition(quantity) + list->columnWidth(quantity), list->viewport()->width())
            << where;
      }
    }
    // The partida list itself: codes and figures whole, the base price in sight.
    QTableView& partidas = *window.view();
    std::vector<int> figures;
    // The scan starts at column 1, which skips the mark column. The description and any hidden
    // column are left out. The code column counts only when /I shows it.
    for (int c = 1; c <= kLastColumn; ++c)
      if (c != static_cast<int>(store::field::kDescription) && !partidas.isColumnHidden(c)) figures.push_back(c);
    test::expectWholeColumns(partidas, figures, "partida list");
    test::expectNoColumnCutAtTheEdge(partidas, "partida list");
    const int basePrice = static_cast<int>(store::field::kBasePrice);
    EXPECT_LE(partidas.columnViewportPosition(basePrice) + partidas.columnWidth(basePrice),
              partidas.viewport()->width());
    if (withCodes) test::screenshot(window, QStringLiteral("partida_list_analysis_lists"));
  }
}

// Every caption and tooltip of the window, as the user reads them.
TEST(PartidaListWindow, CaptionsAndTooltips) {
  OpenList open(store::Guide::Guia1);
  ASSERT_NE(open.window, nullptr);
  PartidaListWindow& window = *open.window;
  const std::map<const char*, const char*> captions = {{"searchButton", "&Buscar"},
                                                       {"newSearch", "&Nueva Búsqueda"},
                                                       {"filterButton", "&Filtrar Búsqueda"},
                                                       {"resetButton", "Reinici&ar Listado"},
                                                       {"unmarkAll", "&Desmarcar todas"},
                                                       {"markAll", "&Marcar todas"},
                                                       {"changeValues", "Cambia&r Valores"},
                                                       {"excludeEquipment", "Excluír Equipo"},
                                                       {"analysisButton", "       &U"},
                                                       {"asInsumosButton", "       &S"},
                                                       {"insumosButton", "        &I"},
                                                       {"budgetL", "L"},
                                                       {"budgetM", "M"},
                                                       {"printButton", "Im&primir"},
                                                       {"closeButton", "&Cerrar"},
                                                       {"helpButton", "Ayuda"},
                                                       {"oneStep", "Buscar -> Seleccionar -> Nueva búsqueda"},
                                                       {"keepText", "No borrar texto a buscar"},
                                                       {"hideShading", "Ocultar líneas guía"},
                                                       {"byDescription", "Por D&escripción"},
                                                       {"byCovenin", "Por Código C&OVENIN"}};
  // QAbstractButton covers the push buttons, check boxes and radio buttons alike.
  for (const auto& [name, caption] : captions)
    EXPECT_EQ(child<QAbstractButton>(window, name)->text(), QString::fromUtf8(caption)) << name;
  const std::map<const char*, const char*> frames = {{"selectedFrame", "Detalle de la partida seleccionada"},
                                                     {"adminFrame", "Tabla de Valores Administrativos"},
                                                     {"searchFrame", "Ventana de Búsquedas"},
                                                     {"searchOptions", "Opciones de búsqueda"},
                                                     {"budgetFrame", "Presupuesto"}};
  for (const auto& [name, title] : frames)
    EXPECT_EQ(child<QGroupBox>(window, name)->title(), QString::fromUtf8(title)) << name;
  // The tooltips include their \n line breaks and must match exactly.
  const std::map<const char*, const char*> tooltips = {
      {"oneStep",
       "Esta opción permite que la acción repetitiva de BUSCAR, MARCAR\nRECUADRO y efectuar NUEVA BÚSQUEDA se haga en "
       "un solo paso.\nEsta acción sólo funciona si el resultado de la busqueda es una sola partida."},
      {"keepText",
       "Para facilitar el uso de la opción BUSCAR, MARCAR y NUEVA BÚSQUEDA,\n esta casilla evita que se borre el texto "
       "a buscar cuando está marcada."},
      {"budgetL",
       "Pulsando el botón \"L\" de Presupuesto, se colocan las partidas\nmarcadas en el orden en el que se muestran en "
       "el listado."},
      {"budgetM",
       "Pulsando el botón \"M\" de Presupuesto, se colocan\nlas partidas marcadas en el orden en el que se marcaron."}};
  for (const auto& [name, tip] : tooltips)
    EXPECT_EQ(child<QWidget>(window, name)->toolTip(), QString::fromUtf8(tip)) << name;
}

TEST(PartidaListWindow, SpaceAndTheMarkColumnToggleMarks) {
  OpenList open(store::Guide::Guia1);
  ASSERT_NE(open.window, nullptr);
  PartidaListWindow& window = *open.window;
  QTableView* view = window.view();
  view->setFocus();

  // Space marks the current row, which is row 0 on opening.
  QTest::keyClick(view, Qt::Key_Space);
  EXPECT_TRUE(window.list().isMarked(0));
  EXPECT_EQ(labelText(window, "markedCount"), QStringLiteral("1"));

  const QRect cell = view->visualRect(view->model()->index(3, 0));
  // A click on column 0 of row 3 marks that row and checks its cell.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
  EXPECT_TRUE(window.list().isMarked(3));
  EXPECT_EQ(labelText(window, "markedCount"), QStringLiteral("2"));
  EXPECT_EQ(view->model()->data(view->model()->index(3, 0), Qt::CheckStateRole).toInt(), Qt::Checked);
  const std::vector<std::string> order = {std::string(store::trim(window.list().row(0).field(f::kCovenin))),
                                          std::string(store::trim(window.list().row(3).field(f::kCovenin)))};
  // markOrder keeps the trimmed COVENIN codes in the order the rows were marked.
  EXPECT_EQ(window.list().markOrder(), order);

  // The mark column's header brings the marked rows to the top.
  QHeaderView* header = view->horizontalHeader();
  // A click on the mark column's header sorts the marked rows to the top: rows 0 and 3 become rows
  // 0 and 1.
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(0) + 5, 5));
  EXPECT_TRUE(window.list().isMarked(0));
  EXPECT_TRUE(window.list().isMarked(1));
  EXPECT_FALSE(window.list().isMarked(2));

  open.click("unmarkAll");
  EXPECT_EQ(labelText(window, "markedCount"), QStringLiteral("0"));
  EXPECT_TRUE(window.list().markOrder().empty());
}

// "M" opens the budget window over the marked partidas in marking order; the
// budget marks its partidas back in the list. Without marks the notice comes first.
TEST(PartidaListWindow, BudgetButtonsOpenTheBudgetWindowAndItMarksTheList) {
  OpenList open(store::Guide::Guia1);
  ASSERT_NE(open.window, nullptr);
  PartidaListWindow& window = *open.window;
  QTableView* view = window.view();

  QString noticeTitle;
  // With nothing marked, L shows a notice. rejectButton dismisses it, so no budget opens.
  test::whenModalOpens([&](QWidget* notice) {
    noticeTitle = notice->windowTitle();
    test::screenshot(*notice, QStringLiteral("budget_nothing_marked_notice"));
    child<QPushButton>(*notice, "rejectButton")->click();
  });
  open.click("budgetL");
  EXPECT_EQ(noticeTitle, QString::fromUtf8("Baltu - Presupuestos"));

  // Rows 4 and then 1 are marked, so the marking order differs from the list order.
  for (int row : {4, 1}) {
    view->selectRow(row);
    QTest::keyClick(view, Qt::Key_Space);
  }
  const std::vector<std::string> order = window.list().markOrder();
  // Sets kNoMarkingConfirmation so that marking from the budget does not ask first. The where-used
  // test shows this field set to 1 by "No preguntar de nuevo".
  open.started.program->settings.setIntField(settings::block1::kNoMarkingConfirmation, 1);
  std::vector<std::string> codes;
  std::size_t markedAgain = 0;
  test::whenModalOpens([&](QWidget* budget) {
    auto* lines = child<QTableView>(*budget, "budgetLines");
    // Column 1 of the budget lines holds the partida code. It is turned back into code-page bytes
    // to compare with markOrder.
    for (int row = 0; row < lines->model()->rowCount(); ++row)
      codes.push_back(platform::toCp1252(lines->model()->index(row, 1).data().toString()));
    // The list is unmarked while the budget is open. The budget's markButton must then mark its
    // two partidas in the list again.
    open.click("unmarkAll");
    child<QPushButton>(*budget, "markButton")->click();
    markedAgain = window.list().markedCount();
    // A No is planned in case closing the budget asks a question.
    platform::PlannedAnswers answers({store::Answer::No});
    budget->close();
  });
  open.click("budgetM");
  // M places the marked partidas in the order they were marked.
  EXPECT_EQ(codes, order);
  EXPECT_EQ(markedAgain, 2u);
  EXPECT_EQ(labelText(window, "markedCount"), QStringLiteral("2"));
}

TEST(PartidaListWindow, HeaderClicksReverseTheDirectionAndColumnSevenDoesNothing) {
  OpenList open(store::Guide::Guia1);
  ASSERT_NE(open.window, nullptr);
  PartidaListWindow& window = *open.window;
  QHeaderView* header = window.view()->horizontalHeader();
  // Clicks 5 pixels inside the column's header section, halfway down.
  auto clickHeader = [&](int column) {
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
  };
  auto sorted = [&](bool ascending) {
    for (std::size_t row = 1; row < window.list().rowCount(); ++row) {
      const auto a = window.list().row(row - 1).field(f::kDescription);
      const auto b = window.list().row(row).field(f::kDescription);
      // Raw descriptions are compared, so equal neighbours pass in either direction.
      if (ascending ? b < a : a < b) return false;
    }
    return true;
  };
  // The first click on the description column gives descending order.
  clickHeader(2);
  EXPECT_TRUE(sorted(false));
  EXPECT_FALSE(open.browsing.sortAscending);
  const std::string first(window.list().row(0).text());
  // Column 7, the recalculated price, neither sorts nor flips the direction.
  clickHeader(7);
  EXPECT_EQ(window.list().row(0).text(), first);
  EXPECT_FALSE(open.browsing.sortAscending);
  // A second click on the description column brings ascending order back.
  clickHeader(2);
  EXPECT_TRUE(sorted(true));
}

// A header sort keeps the partida the user chose selected wherever it goes:
// the panel goes on describing it, and Space unmarks it, not the row now in its place.
TEST(PartidaListWindow, HeaderSortsKeepTheChosenPartidaSelectedShownAndMarked) {
  OpenList open(store::Guide::Guia1);
  ASSERT_NE(open.window, nullptr);
  PartidaListWindow& window = *open.window;
  QTableView* view = window.view();
  QHeaderView* header = view->horizontalHeader();
  const PartidaList& list = window.list();
  // Repeating column 2 reverses that sort, and column 0 brings the marked row to the top. Each
  // round marks row 7 afresh and unmarks it at the end, so every round starts with no marks.
  for (const int column : {2, 3, 5, 2, 0}) {
    SCOPED_TRACE(column);
    const int chosen = 7;
    view->selectRow(chosen);
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Space);
    ASSERT_TRUE(list.isMarked(chosen));
    // The code field identifies the partida wherever the sort moves it.
    const std::string code(list.row(chosen).field(f::kCode));
    const QString covenin = labelText(window, "coveninValue");
    const QString description = child<QPlainTextEdit>(window, "description")->toPlainText();

    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    ASSERT_EQ(list.selectedCount(), 1u);
    const std::size_t now = list.firstSelected();
    // If the sort left the partida at row 7, the round would prove nothing, and the failure
    // message says so.
    EXPECT_NE(now, static_cast<std::size_t>(chosen)) << "the sort left the row in its place: it shows nothing";
    EXPECT_EQ(list.row(now).field(f::kCode), code);
    EXPECT_TRUE(list.isMarked(now));
    EXPECT_TRUE(view->selectionModel()->isRowSelected(static_cast<int>(now), {}));
    EXPECT_EQ(view->selectionModel()->currentIndex().row(), static_cast<int>(now));
    EXPECT_EQ(labelText(window, "coveninValue"), covenin);
    EXPECT_EQ(child<QPlainTextEdit>(window, "description")->toPlainText(), description);

    // Space acts on the followed partida at its new row, not on the row now at index 7.
    QTest::keyClick(view, Qt::Key_Space);
    EXPECT_FALSE(list.isMarked(now));
    EXPECT_EQ(list.markedCount(), 0u);
  }
}

TEST(PartidaListWindow, OneStepMarksASingleMatchAndStartsANewSearch) {
  OpenList open(store::Guide::Guia1);
  ASSERT_NE(open.window, nullptr);
  PartidaListWindow& window = *open.window;
  child<QRadioButton>(window, "byCovenin")->click();
  child<QCheckBox>(window, "oneStep")->click();
  // keepText becomes usable once oneStep is on.
  EXPECT_TRUE(child<QCheckBox>(window, "keepText")->isEnabled());
  // Stored in the settings file at once.
  EXPECT_TRUE(storedSearchOptions(open.started.program->settings).oneStep);

  // A COVENIN code held by one partida only.
  const store::Table& rows = open.partidas();
  std::string code;
  // Takes the first trimmed COVENIN code that exactly one row holds, matched as a substring by
  // rowsHolding.
  for (const store::Record& row : rows) {
    const std::string candidate(store::trim(row.field(f::kCovenin)));
    if (rowsHolding(rows, f::kCovenin, candidate) == 1) {
      code = candidate;
      break;
    }
  }
  ASSERT_FALSE(code.empty());
  open.search(platform::fromCp1252(code));
  // The single match is brought to row 0 and marked. The box is cleared and refocused, and the
  // selection is left empty for the next search.
  EXPECT_TRUE(window.list().isMarked(0));
  EXPECT_EQ(store::trim(window.list().row(0).field(f::kCovenin)), code);
  EXPECT_EQ(labelText(window, "markedCount"), QStringLiteral("1"));
  EXPECT_TRUE(child<QLineEdit>(window, "searchBox")->text().isEmpty());
  EXPECT_TRUE(child<QLineEdit>(window, "searchBox")->hasFocus());
  EXPECT_EQ(labelText(window, "selectedCount"), QStringLiteral("0"));

  // Found again while marked: the mark stays, the text too with "No borrar texto a buscar".
  child<QCheckBox>(window, "keepText")->click();
  // With keepText checked, finding the marked partida again leaves its mark in place and its text
  // in the box.
  open.search(platform::fromCp1252(code));
  EXPECT_TRUE(window.list().isMarked(0));
  EXPECT_EQ(child<QLineEdit>(window, "searchBox")->text(), platform::fromCp1252(code));
}

TEST(PartidaListWindow, HidingTheShadingIsSavedAndRepaints) {
  OpenList open(store::Guide::Guia1);
  ASSERT_NE(open.window, nullptr);
  PartidaListWindow& window = *open.window;
  QAbstractItemModel* model = window.view()->model();
  auto background = [&](int row) {
    return model->data(model->index(row, 2), Qt::BackgroundRole).value<QBrush>().color();
  };
  // Rows alternate in shading, starting grey (225) at row 0 and then white.
  EXPECT_EQ(background(0), QColor(225, 225, 225));
  EXPECT_EQ(background(1), QColor(Qt::white));

  child<QCheckBox>(window, "hideShading")->click();
  EXPECT_EQ(background(0), QColor(Qt::white));
  // The program settings file is read from disk to prove that the option was saved at once.
  std::ifstream file(open.started.program->pricing->settingsFolder() / settings::kProgramFileName, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  EXPECT_TRUE(shadingHidden(settings::parseProgramFile(bytes)));
  window.view()->clearFocus();
  test::screenshot(window, QStringLiteral("partida_list_unshaded"));
}

TEST(PartidaListWindow, ExcludingEquipmentRepricesTheRowsAndPaintsTheSquare) {
  OpenList open(store::Guide::Guia1);
  ASSERT_NE(open.window, nullptr);
  PartidaListWindow& window = *open.window;
  EXPECT_FALSE(child<QLabel>(window, "equipmentSquare")->property("excluded").toBool());
  const int rows = window.view()->model()->rowCount();
  // Prices are computed when a row is drawn, so every row is shown once before equipment is
  // excluded.
  for (int row = 0; row < rows; ++row) open.shownCell(row, 7);  // every row shown once

  // The exclusion dialog: its handler checks winchCheck and accepts.
  test::whenModalOpens([](QWidget* dialog) {
    auto* check = dialog->findChild<QCheckBox*>(QStringLiteral("winchCheck"));
    ASSERT_NE(check, nullptr);
    check->setChecked(true);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("acceptButton")), Qt::LeftButton);
  });
  auto squareColour = [&] {
    QLabel* square = child<QLabel>(window, "equipmentSquare");
    // Samples the centre pixel of the square's image: green before the exclusion, red after it.
    return square->grab().toImage().pixelColor(square->width() / 2, square->height() / 2);
  };
  EXPECT_EQ(squareColour(), QColor(0, 128, 0));
  open.click("excludeEquipment");
  EXPECT_TRUE(child<QLabel>(window, "equipmentSquare")->property("excluded").toBool());
  EXPECT_EQ(squareColour(), QColor(255, 0, 0));

  // Each row shows the price the engine now gives it, as the guide's table holds it.
  int changed = 0;
  const store::Table& table = open.partidas();
  for (int row = 0; row < rows; ++row) {
    const auto i = static_cast<std::size_t>(row);
    // The list has not been sorted, so row i is still the table's row i.
    ASSERT_EQ(window.list().row(i).field(f::kCode), table[i].field(f::kCode));
    EXPECT_EQ(open.shownCell(row, 7).trimmed(),
              platform::fromCp1252(store::trim(table[i].field(f::kRecalculatedPrice))));
    // Counts the rows whose recalculated price now differs from the base price. The exclusion must
    // change at least one.
    if (store::trim(table[i].field(f::kRecalculatedPrice)) != store::trim(table[i].field(f::kBasePrice))) ++changed;
  }
  EXPECT_GT(changed, 0);
}

TEST(PartidaListWindow, ChangedValuesShowInThePanelAndThePrices) {
  OpenList open(store::Guide::Guia1);
  ASSERT_NE(open.window, nullptr);
  PartidaListWindow& window = *open.window;
  // The price cell's text before the change, to prove that the change reached it.
  const QString before = open.cell(0, 7);

  platform::PlannedAnswers answers;
  test::whenModalOpens([&](QWidget* dialog) {
    // Utilidad set to 25 in the user's mode U.
    dialog->findChild<QLineEdit*>(QStringLiteral("userUtilidad"))->setText(QStringLiteral("25"));
    QTest::mouseClick(dialog->findChild<QRadioButton*>(QStringLiteral("modeUtilidadU")), Qt::LeftButton);
    answers.add({store::Answer::Ok});  // the confirmation of the values
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("saveButton")), Qt::LeftButton);
  });
  open.click("changeValues");

  // The panel shows the value with two decimals and a decimal comma, followed by the (U) marker.
  EXPECT_EQ(labelText(window, "adminValue1"), QStringLiteral("25,00"));
  EXPECT_EQ(labelText(window, "adminMarker1"), QStringLiteral("(U)"));
  // The row is priced again with the new utilidad, as the engine prices it now.
  store::Record priced = open.partidas()[0];
  // The recalculated price is reset to "0,00" before repricing, as expectCurrentPrices also does.
  priced.setField(f::kRecalculatedPrice, "0,00");
  pricing::PricingSession& session = *open.started.program->pricing;
  pricing::recalculatePartida(session.context(open.ui), session.guide(store::Guide::Guia1), priced);
  EXPECT_EQ(open.cell(0, 7).trimmed(), platform::fromCp1252(store::trim(priced.field(f::kRecalculatedPrice))));
  EXPECT_NE(open.cell(0, 7), before);
}

TEST(PartidaListWindow, InsumoDetailWindowShowsTheLine) {
  OpenList open(store::Guide::Guia1, {"/I"});
  ASSERT_NE(open.window, nullptr);
  PartidaListWindow& window = *open.window;
  auto* detail = child<DetailPanel>(window, "detailPanel");
  // With /I the code column shows, and searching by code is offered.
  EXPECT_FALSE(window.view()->horizontalHeader()->isSectionHidden(1));
  EXPECT_GE(window.view()->horizontalHeader()->sectionSize(1), 60);
  EXPECT_NE(window.findChild<QRadioButton*>(QStringLiteral("byCode")), nullptr);
  auto* materials = child<QTableWidget>(window, "materialsList");
  // Selects rows one by one until one of them fills the materials list.
  for (int row = 0; row < window.view()->model()->rowCount() && materials->rowCount() == 0; ++row)
    window.view()->selectRow(row);
  ASSERT_GT(materials->rowCount(), 0);
  // With /I, the materials list also opens with a code column.
  EXPECT_EQ(materials->horizontalHeaderItem(0)->text(), QStringLiteral("Código "));
  const store::Record& line = detail->lines().materials.front();

  QString caption;
  QString values;
  test::whenModalOpens([&](QWidget* dialog) {
    caption = dialog->windowTitle();
    values = dialog->findChild<QLabel*>(QStringLiteral("values"))->text();
    EXPECT_TRUE(dialog->findChild<QPushButton*>(QStringLiteral("listUses"))->isEnabled());
    test::screenshot(*dialog, QStringLiteral("insumo_detail"));
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("closeButton")), Qt::LeftButton);
  });
  // A double click on column 1 of the first material line opens its detail dialog.
  const QRect cell = materials->visualItemRect(materials->item(0, 1));
  // A double click is a press, a release and the double click of the second press.
  QTest::mouseClick(materials->viewport(), Qt::LeftButton, {}, cell.center());
  QTest::mouseDClick(materials->viewport(), Qt::LeftButton, {}, cell.center());
  EXPECT_EQ(caption, QStringLiteral("Detalle del Material utilizado en la partida"));
  // The values text starts with the line's field 1 between a blank and a newline.
  EXPECT_TRUE(values.startsWith(QLatin1Char(' ') + platform::fromCp1252(line.field(1)) + QLatin1Char('\n')));
}

TEST(PartidaListWindow, InsumoDetailListsWhereUsedAndMarksTheCheckedResultsInTheList) {
  OpenList open(store::Guide::Guia1);
  ASSERT_NE(open.window, nullptr);
  PartidaListWindow& window = *open.window;
  auto* detail = child<DetailPanel>(window, "detailPanel");
  auto* materials = child<QTableWidget>(window, "materialsList");
  window.view()->selectRow(0);
  ASSERT_GT(materials->rowCount(), 0);
  // Field 1 of the first material line is the code searchWhereUsed looks for in guide 1.
  const std::string code(store::trim(detail->lines().materials.front().field(1)));
  const std::vector<store::Record> expected =
      insumos::searchWhereUsed(*open.started.program->guides[static_cast<std::size_t>(store::Guide::Guia1)],
                               pricing::InsumoKind::Material, code);
  ASSERT_FALSE(expected.empty());

  int rows = -1;
  QString options;
  // The handlers nest in opening order: the detail dialog, then where-used, then the save options
  // and the marking question. Each one is registered before the click that opens it.
  test::whenModalOpens([&](QWidget* detailDialog) {
    test::whenModalOpens([&](QWidget* whereUsed) {
      EXPECT_EQ(whereUsed->windowTitle(), QStringLiteral("Insumos en Partidas"));
      EXPECT_EQ(whereUsed->findChild<QLabel*>(QStringLiteral("resultCount"))->text(), QString::number(expected.size()));
      auto* results = whereUsed->findChild<QTableWidget*>(QStringLiteral("resultList"));
      rows = results->rowCount();
      // Only the first result is checked, so marking marks a single partida in the list.
      results->item(0, 0)->setCheckState(Qt::Checked);
      test::screenshot(*whereUsed, QStringLiteral("where_used_simple"));
      // The options dialog of a save; cancelled.
      test::whenModalOpens([&](QWidget* optionsDialog) {
        options = optionsDialog->windowTitle();
        test::screenshot(*optionsDialog, QStringLiteral("where_used_options"));
        QTest::mouseClick(optionsDialog->findChild<QPushButton*>(QStringLiteral("cancelButton")), Qt::LeftButton);
      });
      QTest::mouseClick(whereUsed->findChild<QPushButton*>(QStringLiteral("saveButton")), Qt::LeftButton);
      // Marking asks first; "No preguntar de nuevo" is kept.
      test::whenModalOpens([&](QWidget* question) {
        auto* box = qobject_cast<QMessageBox*>(question);
        ASSERT_NE(box, nullptr);
        // Checking the box is what sets kNoMarkingConfirmation to 1, as checked at the end of the
        // test.
        box->checkBox()->setChecked(true);
        box->buttons().front()->click();  // "&Sí"
      });
      QTest::mouseClick(whereUsed->findChild<QPushButton*>(QStringLiteral("markButton")), Qt::LeftButton);
      QTest::mouseClick(whereUsed->findChild<QPushButton*>(QStringLiteral("closeButton")), Qt::LeftButton);
    });
    QTest::mouseClick(detailDialog->findChild<QPushButton*>(QStringLiteral("listUses")), Qt::LeftButton);
    QTest::mouseClick(detailDialog->findChild<QPushButton*>(QStringLiteral("closeButton")), Qt::LeftButton);
  });
  const QRect cell = materials->visualItemRect(materials->item(0, 0));
  QTest::mouseClick(materials->viewport(), Qt::LeftButton, {}, cell.center());
  QTest::mouseDClick(materials->viewport(), Qt::LeftButton, {}, cell.center());
  EXPECT_EQ(rows, static_cast<int>(expected.size()));
  EXPECT_EQ(options, QStringLiteral("Guardar Insumos en Partidas - Vista Simple"));
  EXPECT_EQ(window.list().markedCount(), 1u);
  EXPECT_EQ(open.started.program->settings.intField(settings::block1::kNoMarkingConfirmation), 1);
}

TEST(PartidaListWindow, BannerAnimatesAndAClickPlaysTheSoundAndOpensThePage) {
  OpenList open(store::Guide::Guia1);
  ASSERT_NE(open.window, nullptr);
  auto* banner = child<reports::ui::BannerWidget>(*open.window, "banner");
  ASSERT_GT(banner->frameCount(), 1u);
  EXPECT_EQ(banner->delays().size(), banner->frameCount());
  // Waits up to 5 seconds for the animation to move off frame 0.
  QTRY_VERIFY_WITH_TIMEOUT(banner->currentFrame() != 0, 5000);

  QStringList played;
  QList<QUrl> opened;
  {
    // Within the braces the player and the opener only record, and nothing is played or opened.
    const platform::ScopedSoundPlayer player([&](const QString& resource) { played << resource; });
    const platform::ScopedUrlOpener opener([&](const QUrl& url) {
      opened << url;
      return true;
    });
    QTest::mouseClick(banner, Qt::LeftButton);
  }
  EXPECT_EQ(played, QStringList{QStringLiteral(":/sounds/click.wav")});
  ASSERT_EQ(opened.size(), 1);
  // Only the scheme of the opened URL is checked.
  EXPECT_EQ(opened.front().scheme(), QStringLiteral("https"));
}

TEST(PartidaListWindow, MenuOpensEachGuideAndKeepsItAsTheCurrentGuide) {
  test::StartedEdition started(sample());
  ASSERT_NE(started.program, nullptr);
  QtUserInterface ui;
  app::MainWindow main(*started.program, ui);
  // The sample edition holds guides 1 and 6, so guide 1's list is enabled and guide 2's is not.
  EXPECT_TRUE(main.action(1008)->isEnabled());
  EXPECT_FALSE(main.action(1009)->isEnabled());

  QString title;
  test::whenModalOpens([&](QWidget* list) {
    title = list->windowTitle();
    QTest::mouseClick(list->findChild<QPushButton*>(QStringLiteral("closeButton")), Qt::LeftButton);
  });
  // 1013 is guide 6's list (1008 + 5).
  main.action(1013)->trigger();
  EXPECT_EQ(title, QString::fromUtf8("Guía 6 - Eléctrica (Redes aéreas)").replace(QLatin1Char(' '), QChar(0xA0)));
  // The guide just opened becomes the main window's current guide.
  EXPECT_EQ(main.currentGuide(), store::Guide::Guia6);

  // The merged guide: chosen in the selection window, then listed.
  int rows = 0;
  test::whenModalOpens([&](QWidget* selection) {
    test::whenModalOpens([&](QWidget* list) {
      title = list->windowTitle();
      rows = list->findChild<QTableView*>(QStringLiteral("partidaList"))->model()->rowCount();
      QTest::mouseClick(list->findChild<QPushButton*>(QStringLiteral("closeButton")), Qt::LeftButton);
    });
    QTest::mouseClick(selection->findChild<QPushButton*>(QStringLiteral("openButton")), Qt::LeftButton);
  });
  // 1015 opens the selection window first, and its openButton opens the merged list. That list's
  // rows are the sum of guide 1's and guide 6's partidas, and the current guide becomes Guia0.
  main.action(1015)->trigger();
  EXPECT_EQ(title, QString::fromUtf8("Guías Disponibles - Guía 1 - Guía 6").replace(QLatin1Char(' '), QChar(0xA0)));
  const auto& guides = started.program->guides;
  EXPECT_EQ(static_cast<std::size_t>(rows), guides[static_cast<std::size_t>(store::Guide::Guia1)]->partidas.size() +
                                                guides[static_cast<std::size_t>(store::Guide::Guia6)]->partidas.size());
  EXPECT_EQ(main.currentGuide(), store::Guide::Guia0);
}

// The values window as "Cambia&r Valores" and the main menu open it: utilidad
// set to the user's `percent`, or back to the predetermined one when empty.
void setUtilidad(QWidget* dialog, const QString& percent, platform::PlannedAnswers& answers) {
  // An empty percent picks the predetermined mode P. Otherwise the user's value is entered and
  // mode U is chosen.
  if (percent.isEmpty()) {
    QTest::mouseClick(dialog->findChild<QRadioButton*>(QStringLiteral("modeUtilidadP")), Qt::LeftButton);
  } else {
    dialog->findChild<QLineEdit*>(QStringLiteral("userUtilidad"))->setText(percent);
    QTest::mouseClick(dialog->findChild<QRadioButton*>(QStringLiteral("modeUtilidadU")), Qt::LeftButton);
  }
  // The confirmation answer is planned before saving, because the save click blocks in that
  // message.
  answers.add({store::Answer::Ok});  // the confirmation of the values
  QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("saveButton")), Qt::LeftButton);
}

// Opens a list from the main menu, runs `inside` on it, then closes it.
void withList(app::MainWindow& main, int command, const std::function<void(PartidaListWindow&)>& inside) {
  bool opened = false;
  test::whenModalOpens([&](QWidget* list) {
    opened = true;
    inside(*qobject_cast<PartidaListWindow*>(list));
    QTest::mouseClick(list->findChild<QPushButton*>(QStringLiteral("closeButton")), Qt::LeftButton);
  });
  main.action(command)->trigger();
  // Fails when no modal list opened for the command.
  EXPECT_TRUE(opened) << command;
}

// The first rows of a list show what the engine gives them with the values in force.
void expectCurrentPrices(PartidaListWindow& list, pricing::PricingSession& session, store::UserInterface& ui) {
  QAbstractItemModel* model = list.view()->model();
  // Up to 10 rows are checked. Each is copied, its price reset and repriced with the session's
  // current context and the list's own guide. The result is compared with the displayed
  // recalculated column.
  for (int row = 0; row < std::min(model->rowCount(), 10); ++row) {
    store::Record priced = list.list().row(static_cast<std::size_t>(row));
    priced.setField(f::kRecalculatedPrice, "0,00");
    pricing::recalculatePartida(session.context(ui), session.guide(list.list().guide()), priced);
    EXPECT_EQ(model->data(model->index(row, kRecalculatedColumn)).toString().trimmed(),
              platform::fromCp1252(store::trim(priced.field(f::kRecalculatedPrice))))
        << "row " << row << " of guide " << static_cast<int>(list.list().guide());
  }
}

TEST(PartidaListWindow, ListsOpenedAfterTheValuesChangeShowTheNewPrices) {
  test::StartedEdition started(sample());
  ASSERT_NE(started.program, nullptr);
  pricing::PricingSession& session = *started.program->pricing;
  QtUserInterface ui;
  platform::PlannedAnswers answers;
  app::MainWindow main(*started.program, ui);
  auto changeValuesIn = [&](PartidaListWindow& list, const QString& percent) {
    test::whenModalOpens([&](QWidget* dialog) { setUtilidad(dialog, percent, answers); });
    QTest::mouseClick(list.findChild<QPushButton*>(QStringLiteral("changeValues")), Qt::LeftButton);
  };
  constexpr int kGuide1 = app::command::kGuide1;
  // Guide commands are consecutive, so guide 6's is kGuide1 + 5.
  constexpr int kGuide6 = app::command::kGuide1 + 5;

  // Changed in one guide's list, then in another's: the first shows the last values.
  withList(main, kGuide6, [&](PartidaListWindow& list) { changeValuesIn(list, QStringLiteral("25")); });
  withList(main, kGuide1, [&](PartidaListWindow& list) { changeValuesIn(list, QStringLiteral("10")); });
  // Guide 6, reopened after guide 1's change, must show guide 1's last values (10 %), since the
  // values are shared across guides.
  withList(main, kGuide6, [&](PartidaListWindow& list) { expectCurrentPrices(list, session, ui); });

  // Changed from the main menu: the values, then the winch option.
  test::whenModalOpens([&](QWidget* dialog) { setUtilidad(dialog, {}, answers); });
  // An empty percent goes back to the predetermined utilidad, so the marker must read (P).
  main.action(app::command::kAdminValues)->trigger();
  withList(main, kGuide1, [&](PartidaListWindow& list) {
    EXPECT_EQ(list.findChild<QLabel*>(QStringLiteral("adminMarker1"))->text(), QStringLiteral("(P)"));
    expectCurrentPrices(list, session, ui);
  });
  test::whenModalOpens([](QWidget* dialog) {
    dialog->findChild<QCheckBox*>(QStringLiteral("winchCheck"))->setChecked(true);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("acceptButton")), Qt::LeftButton);
  });
  // The winch exclusion made from the main menu must also reach lists opened afterwards.
  main.action(app::command::kExcludeEquipment)->trigger();
  withList(main, kGuide6, [&](PartidaListWindow& list) { expectCurrentPrices(list, session, ui); });

  // GUIA 0 copies its rows from guides 1 and 6.
  test::whenModalOpens([&](QWidget* selection) {
    test::whenModalOpens([&](QWidget* list) {
      expectCurrentPrices(*qobject_cast<PartidaListWindow*>(list), session, ui);
      QTest::mouseClick(list->findChild<QPushButton*>(QStringLiteral("closeButton")), Qt::LeftButton);
    });
    QTest::mouseClick(selection->findChild<QPushButton*>(QStringLiteral("openButton")), Qt::LeftButton);
  });
  // Guia0's rows are copies from guides 1 and 6, and they too must be priced with the values now
  // in force.
  main.action(app::command::kAllGuides)->trigger();
}

}  // namespace
}  // namespace baltu::browser::ui
