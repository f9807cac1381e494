// The "Comparar ediciones" window over a small sample edition and its next
// month: the list, its sort, search and filters, the two analyses, the files.
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include "compare/change_list.h"
#include "compare/comparison_files.h"
#include "gui/compare/compare_window.h"
#include "gui/compare/comparison_model.h"
#include "platform/document_dialogs.h"
#include "platform/folder_dialog.h"
#include "platform/preview_window.h"
#include "store/data_file.h"
#include "store/text.h"
#include "ui_test_support.h"

namespace baltu::compare::ui {
namespace {

// Each test gets a started edition built from the sample's next month, plus the plain sample
// written into olderFolder. The two share a name and guides, so every window compares consecutive
// months of the same edition, shown as "NOVIEMBRE 2018 -> DICIEMBRE 2018".
class CompareWindowTest : public ::testing::Test {
 protected:
  // Members are built in declaration order: olderFolder, then current, then ui. So the folder
  // already exists when the constructor body writes the older edition into it.
  CompareWindowTest() : current(sample(true)) {
    mkedition::SampleEditionOptions older;
    older.editionName = "NOVIEMBRE 2018";
    older.guides = {store::Guide::Guia1, store::Guide::Guia3};
    EXPECT_TRUE(mkedition::writeSampleEdition(olderFolder.path(), older).ok());
  }

  static mkedition::SampleEditionOptions sample(bool nextMonth) {
    mkedition::SampleEditionOptions options;
    options.editionName = "NOVIEMBRE 2018";
    options.nextMonth = nextMonth;
    options.guides = {store::Guide::Guia1, store::Guide::Guia3};
    return options;
  }

  // cell reads display text through the view's model at the column's enum value. It therefore sees
  // the rows as currently sorted and filtered, unlike window.changes().
  QTableView* list(CompareWindow& window) { return window.findChild<QTableView*>(QStringLiteral("comparisonList")); }
  QString cell(CompareWindow& window, int row, ChangeColumn column) {
    return list(window)->model()->index(row, static_cast<int>(column)).data().toString();
  }

  test::TempFolder olderFolder;
  test::StartedEdition current;
  test::ScriptedUi ui;
};

TEST_F(CompareWindowTest, ComparesWithTheFolderChosenAndListsTheLargestRiseFirst) {
  ASSERT_TRUE(current.program);
  // Counts the older folder's entries before the comparison; the later check requires comparing to
  // leave that count unchanged.
  const auto olderFiles = std::distance(std::filesystem::directory_iterator(olderFolder.path()), {});
  // An empty path means no folder is preset, which is why preview and saveWorkbook start disabled.
  CompareWindow window(*current.program, ui, {});
  window.show();
  EXPECT_FALSE(window.findChild<QPushButton*>(QStringLiteral("preview"))->isEnabled());
  EXPECT_FALSE(window.findChild<QPushButton*>(QStringLiteral("saveWorkbook"))->isEnabled());
  // For its scope the answerer stands in for the folder dialog and returns olderFolder.
  // chooseFolder then fills otherFolder with no user input.
  platform::ScopedFolderAnswerer folder([&](const QString&, const std::filesystem::path&) {
    return std::optional<std::filesystem::path>(olderFolder.path());
  });
  QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("chooseFolder")), Qt::LeftButton);
  EXPECT_EQ(window.findChild<QLineEdit*>(QStringLiteral("otherFolder"))->text().toStdString(),
            olderFolder.path().string());
  QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("compare")), Qt::LeftButton);
  EXPECT_TRUE(ui.messages.empty());
  ASSERT_FALSE(window.changes().empty());
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(olderFolder.path()), {}), olderFiles);

  const int rows = list(window)->model()->rowCount();
  // Before any sort or filter, the list shows exactly one row per change.
  EXPECT_EQ(static_cast<std::size_t>(rows), window.changes().size());
  const PartidaChange* first = window.model().changeAt(0);
  ASSERT_NE(first, nullptr);
  // The first row must be a partida present in both editions. Its Difference cell must show the
  // same text that amountText gives for its difference.
  EXPECT_TRUE(first->inBoth());
  EXPECT_EQ(cell(window, 0, ChangeColumn::Difference).toStdString(), store::toUtf8(amountText(first->difference())));
  EXPECT_TRUE(window.findChild<QLabel*>(QStringLiteral("summary"))
                  ->text()
                  .startsWith(QStringLiteral("NOVIEMBRE 2018 -> DICIEMBRE 2018")));
  test::screenshot(window, QStringLiteral("compare_window"));

  // A click on "Materiales" sorts by it, the largest first; a second click the other way.
  list(window)->horizontalHeader()->sectionClicked(static_cast<int>(ChangeColumn::Materials));
  EXPECT_GE(window.model().changeAt(0)->split.materials, window.model().changeAt(1)->split.materials);
  list(window)->horizontalHeader()->sectionClicked(static_cast<int>(ChangeColumn::Materials));
  EXPECT_LE(window.model().changeAt(0)->split.materials, window.model().changeAt(1)->split.materials);

  // Narrowed to one guide, then to a search.
  auto* guides = window.findChild<QComboBox*>(QStringLiteral("guideFilter"));
  // The guide filter is set by finding the item text, so the combo box must list guides by their
  // plain names such as GUIA3.
  guides->setCurrentIndex(guides->findText(QStringLiteral("GUIA3")));
  for (int row = 0; row < list(window)->model()->rowCount(); ++row)
    EXPECT_EQ(cell(window, row, ChangeColumn::Guide), QStringLiteral("GUIA3"));
  // Takes the first word of the first remaining description. It is searched in lower case but
  // checked with contains in its original case, so the search must ignore case.
  const QString word = cell(window, 0, ChangeColumn::Description).section(QLatin1Char(' '), 0, 0);
  // The search field is found as any line edit other than otherFolder. findChild gives a fallback,
  // and if several others exist the last one found is used.
  auto* search = window.findChild<QLineEdit*>();
  for (QLineEdit* edit : window.findChildren<QLineEdit*>())
    if (edit->objectName() != QStringLiteral("otherFolder")) search = edit;
  search->setText(word.toLower());
  // Return is pressed after setText, in case the search only applies on Return.
  QTest::keyClick(search, Qt::Key_Return);
  ASSERT_GT(list(window)->model()->rowCount(), 0);
  for (int row = 0; row < list(window)->model()->rowCount(); ++row)
    EXPECT_TRUE(cell(window, row, ChangeColumn::Description).contains(word)) << row;
  // With a threshold of 1000, every row left must be a partida found in only one edition. If no
  // row is left, the loop checks nothing.
  window.findChild<QDoubleSpinBox*>(QStringLiteral("threshold"))->setValue(1000);
  for (int row = 0; row < list(window)->model()->rowCount(); ++row)
    EXPECT_FALSE(window.model().changeAt(row)->inBoth());
  // Narrowing the list does not disable the workbook button.
  EXPECT_TRUE(window.findChild<QPushButton*>(QStringLiteral("saveWorkbook"))->isEnabled());
}

TEST_F(CompareWindowTest, TwoAnalysesSideBySidePreviewAndCsvFile) {
  ASSERT_TRUE(current.program);
  // Passing the older folder to the constructor lets compareNow run without the folder dialog. The
  // first row is then selected for the analyses and preview.
  CompareWindow window(*current.program, ui, olderFolder.path());
  window.show();
  ASSERT_TRUE(window.compareNow());
  list(window)->setCurrentIndex(list(window)->model()->index(0, 0));

  bool analysesShown = false;
  // The callback runs when the next modal window opens. Closing the window there lets the click
  // that opened it return.
  test::whenModalOpens([&](QWidget* dialog) {
    auto* older = dialog->findChild<QTableWidget*>(QStringLiteral("olderAnalysis"));
    auto* newer = dialog->findChild<QTableWidget*>(QStringLiteral("newerAnalysis"));
    // Both analysis tables must exist and have more than three rows each.
    analysesShown = older != nullptr && newer != nullptr && older->rowCount() > 3 && newer->rowCount() > 3;
    int marked = 0;
    // Counts the "*" marks in the newer table's first column. Empty cells return null items and
    // are skipped.
    for (int row = 0; newer != nullptr && row < newer->rowCount(); ++row)
      marked += newer->item(row, 0) != nullptr && newer->item(row, 0)->text() == QStringLiteral("*");
    EXPECT_GT(marked, 0);  // the largest rise moved some line's cost
    test::screenshot(*dialog, QStringLiteral("compare_analyses"));
    dialog->close();
  });
  QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("showAnalysis")), Qt::LeftButton);
  EXPECT_TRUE(analysesShown);

  bool previewShown = false;
  test::whenModalOpens([&](QWidget* preview) {
    auto* window = qobject_cast<platform::PreviewWindow*>(preview);
    previewShown = window != nullptr && window->pageCount() >= 1;
    if (window != nullptr) test::screenshot(*window, QStringLiteral("compare_preview"));
    preview->close();
  });
  QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("preview")), Qt::LeftButton);
  EXPECT_TRUE(previewShown);

  // The CSV goes into the temporary folder's parent. It is removed right after reading, before the
  // checks, so it is gone even when they fail.
  const std::filesystem::path csv = olderFolder.path().parent_path() / "baltu-compare-window-test.csv";
  platform::ScopedSaveFileAnswerer save(
      [&](const QString&, const std::filesystem::path&) { return std::optional<std::filesystem::path>(csv); });
  QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("saveCsv")), Qt::LeftButton);
  const std::string bytes = store::readWholeFile(csv).bytes;
  std::filesystem::remove(csv);
  EXPECT_TRUE(bytes.starts_with("GUIA;COVENIN;DESCRIPCION;UNIDAD;PRECIO ANTERIOR;PRECIO NUEVO;"))
      << bytes.substr(0, 200);
  // With no filter applied, the file holds one line per change plus one header line.
  EXPECT_EQ(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')), window.changes().size() + 1);
}

TEST_F(CompareWindowTest, WorkbookOfTheListShownAndWhyItCouldNotBeSaved) {
  ASSERT_TRUE(current.program);
  CompareWindow window(*current.program, ui, olderFolder.path());
  window.show();
  ASSERT_TRUE(window.compareNow());
  auto* workbook = window.findChild<QPushButton*>(QStringLiteral("saveWorkbook"));
  ASSERT_TRUE(workbook->isEnabled());
  test::screenshot(window, QStringLiteral("compare_window_buttons"));

  test::TempFolder target;
  std::filesystem::path asked;
  // The answerer captures book by reference, so reassigning it further down changes the answer
  // given to the second click.
  std::filesystem::path book = target / "comparacion.xlsx";
  platform::ScopedSaveFileAnswerer save([&](const QString&, const std::filesystem::path& offered) {
    asked = offered;
    return std::optional<std::filesystem::path>(book);
  });
  QTest::mouseClick(workbook, Qt::LeftButton);
  // The suggested name is upper case, while the file is saved under whatever name the answer
  // gives.
  EXPECT_EQ(asked.filename(), "COMPARACION.xlsx");
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_TRUE(store::readWholeFile(book).bytes.starts_with("PK\x03\x04"));  // a zipped workbook

  // This folder is never created, so the second save must fail.
  book = target / "falta" / "comparacion.xlsx";
  // Queues one Ok for the error message box that the failure raises.
  ui.answers.assign(1, store::Answer::Ok);
  QTest::mouseClick(workbook, Qt::LeftButton);
  ASSERT_EQ(ui.messages.size(), 1u);
  const std::string told = store::toUtf8(ui.messages[0].text);
  EXPECT_NE(told.find("No se pudo guardar el archivo"), std::string::npos) << told;
  // The message must carry both the window's own line and the reason text for the missing folder.
  EXPECT_NE(told.find("El sistema no puede encontrar la ruta especificada."), std::string::npos) << told;
  // The failed save leaves no file behind.
  EXPECT_FALSE(std::filesystem::exists(book));
}

TEST_F(CompareWindowTest, AFolderWithoutAnEditionIsToldAndTheListStaysEmpty) {
  ASSERT_TRUE(current.program);
  test::TempFolder empty;
  // Queues up to four Ok answers for the message boxes that the failed comparison may show; the
  // window is never shown.
  ui.answers.assign(4, store::Answer::Ok);
  CompareWindow window(*current.program, ui, empty.path());
  EXPECT_FALSE(window.compareNow());
  EXPECT_FALSE(ui.messages.empty());
  EXPECT_EQ(list(window)->model()->rowCount(), 0);
  // With an empty list the CSV button stays disabled.
  EXPECT_FALSE(window.findChild<QPushButton*>(QStringLiteral("saveCsv"))->isEnabled());
}

}  // namespace
}  // namespace baltu::compare::ui
