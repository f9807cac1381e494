// The partida listing from the window: the options dialog and its rules, the
// file exports with their save dialog, failure and Cancel, and every output
// reached from the print dialog of a partida list.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <fstream>
#include <numeric>
#include <sstream>

#include "app/main_window.h"
#include "gui/browser/listing_file_export.h"
#include "gui/browser/listing_options_dialog.h"
#include "gui/browser/partida_list_window.h"
#include "platform/document_dialogs.h"
#include "platform/preview_window.h"
#include "platform/shell.h"
#include "pricing/price_passes.h"
#include "reports/report_images.h"
#include "store/folders.h"
#include "store/system_error.h"
#include "store/text.h"
#include "ui_test_support.h"

namespace baltu::browser::ui {
namespace {

using platform::QtUserInterface;

// Tests the partida listing end to end: the options dialog's boxes and how picking an output
// switches the borders and open-when-saved boxes, the file export through a save dialog answered
// in code, including a failed write and Cancel in the progress window, and the whole path from the
// list window's print dialog through the options dialog to CSV, text, preview and printer.
// Expected file contents always come from calling the same writers over the same rows and context,
// so the tests compare bytes rather than layouts. Opened URLs, save dialogs, message boxes and the
// printer dialog are all answered by scoped hooks that record what the code asked for.
template <typename T>
T* child(QWidget* window, const char* name) {
  T* found = window->findChild<T*>(QString::fromLatin1(name));
  // EXPECT rather than ASSERT, so a missing widget is reported with its object name and the
  // pointer is still returned to the caller.
  EXPECT_NE(found, nullptr) << name;
  return found;
}

std::string readFile(const std::filesystem::path& path) {
  // Binary mode keeps the "\r\n" line ends, so byte comparisons with the writers hold; a file that
  // cannot be opened reads as an empty string.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ListingOptionsDialog, OffersTheBoxesOfTheGuideAndTheSwitches) {
  ListingOptions kept;
  kept.unit = false;
  kept.openWhenSaved = true;
  // The last argument decides whether the "partidaCode" box exists at all, and the initial output
  // decides which radio starts checked, independent of the kept options.
  ListingOptionsDialog dialog(kept, ListingOutput::Screen, store::Guide::Guia6, false);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Baltu - Imprimir Listado de partidas"));
  EXPECT_EQ(child<QLabel>(&dialog, "note")->text(),
            QString::fromUtf8("Esta opción le permite imprimir un listado de las partidas contenidas en la presente "
                              "guía sin los análisis de precios unitarios."));
  // No partida code without /I; Guía 6 says "Código".
  EXPECT_EQ(dialog.findChild<QCheckBox*>(QStringLiteral("partidaCode")), nullptr);
  EXPECT_EQ(child<QCheckBox>(&dialog, "covenin")->text(), QString::fromUtf8("Código"));
  // The box reflects kept.unit, which was set false above.
  EXPECT_FALSE(child<QCheckBox>(&dialog, "unit")->isChecked());
  EXPECT_TRUE(child<QRadioButton>(&dialog, "screen")->isChecked());
  test::screenshot(dialog, QStringLiteral("listing_options_dialog"));

  // With Guía 1 the guide box reads "Código COVENIN" instead of "Código", and the Printer output
  // starts its radio checked.
  ListingOptionsDialog withCodes(kept, ListingOutput::Printer, store::Guide::Guia1, true);
  EXPECT_EQ(child<QCheckBox>(&withCodes, "partidaCode")->text(), QString::fromUtf8("Código de la partida"));
  EXPECT_EQ(child<QCheckBox>(&withCodes, "covenin")->text(), QString::fromUtf8("Código COVENIN"));
  EXPECT_TRUE(child<QRadioButton>(&withCodes, "printer")->isChecked());
}

// Files take "Abrir al terminar de guardar" and no borders, the preview and the
// printer the other way round; each shows its kept state when it comes back.
TEST(ListingOptionsDialog, OutputsSwitchBordersAndOpeningAndContinuarKeepsEverything) {
  ListingOptions kept;
  kept.openWhenSaved = true;
  ListingOptionsDialog dialog(kept, ListingOutput::Screen, store::Guide::Guia1, true);
  auto* borders = child<QCheckBox>(&dialog, "borders");
  auto* open = child<QCheckBox>(&dialog, "openWhenSaved");
  // Four digits: borders enabled, borders checked, open-when-saved enabled, open-when-saved
  // checked.
  const auto state = [&] {
    return std::to_string(borders->isEnabled()) + std::to_string(borders->isChecked()) +
           std::to_string(open->isEnabled()) + std::to_string(open->isChecked());
  };
  // Screen: borders available and on by default, while open-when-saved is disabled and off even
  // though kept.openWhenSaved is true.
  EXPECT_EQ(state(), "1100");
  borders->click();  // the kept borders switch goes off at once
  child<QRadioButton>(&dialog, "csvFile")->click();
  // CSV: borders greyed out and unchecked, open-when-saved enabled and restored from
  // kept.openWhenSaved.
  EXPECT_EQ(state(), "0011");
  open->click();
  child<QCheckBox>(&dialog, "fcas2")->click();
  // chosen() reports the boxes' current values, so the clicks on open-when-saved and fcas2 show up
  // below.
  const ListingOptions csv = dialog.chosen();
  EXPECT_EQ(csv.output, ListingOutput::CsvFile);
  EXPECT_FALSE(csv.openWhenSaved);
  EXPECT_FALSE(csv.borders);  // as clicked, though its box is disabled now
  EXPECT_FALSE(csv.fcas2);
  child<QRadioButton>(&dialog, "printer")->click();
  // Back on the printer, borders is enabled but stays off from the click at the start, and
  // open-when-saved is disabled again.
  EXPECT_EQ(state(), "1000");
  child<QRadioButton>(&dialog, "textFile")->click();
  EXPECT_EQ(state(), "0011");  // the kept state, not the last click

  // Continuar returns exactly the start options with only the output changed to the text file.
  ListingOptions expected = kept;
  expected.output = ListingOutput::TextFile;
  expected.borders = false;
  expected.fcas2 = false;
  // whenModalOpens runs the handler once the next modal dialog appears, which is inside
  // runListingOptionsDialog's exec.
  test::whenModalOpens([](QWidget* shown) {
    child<QRadioButton>(shown, "textFile")->click();
    QTest::mouseClick(child<QPushButton>(shown, "continueButton"), Qt::LeftButton);
  });
  ListingOptions start = kept;
  start.borders = false;
  start.fcas2 = false;
  EXPECT_EQ(runListingOptionsDialog(start, ListingOutput::Screen, store::Guide::Guia1, true, nullptr), expected);
  test::whenModalOpens(
      [](QWidget* shown) { QTest::mouseClick(child<QPushButton>(shown, "cancelButton"), Qt::LeftButton); });
  // Cancel yields an empty optional instead of options.
  EXPECT_FALSE(runListingOptionsDialog(kept, ListingOutput::Screen, store::Guide::Guia1, true, nullptr).has_value());
}

// A file export over hand-made rows, with its save dialog answered.
class ListingFileExportTest : public ::testing::Test {
 protected:
  ListingFileExportTest() {
    // Forty rows whose codes and names differ by index, enough for the progress window to show
    // several rows before Cancel.
    for (int i = 0; i < 40; ++i)
      rows.push_back(store::Record::fromFields({"  G10110" + std::to_string(10 + i), "PARTIDA " + std::to_string(i),
                                                "E3110" + std::to_string(10 + i), "m3", "1", "1,00", "1,00", "387,38",
                                                "301,50", "U", "0"}));
    context.editionName = "SEPTIEMBRE 2011";
    context.options.output = ListingOutput::CsvFile;
    context.options.openWhenSaved = true;
  }

  // Indexes 0..count-1, e.g. first(3) gives {0, 1, 2}.
  std::vector<std::size_t> first(std::size_t count) const {
    std::vector<std::size_t> indexes(count);
    std::iota(indexes.begin(), indexes.end(), std::size_t{0});
    return indexes;
  }

  bool save(const std::filesystem::path& answer, std::size_t count) {
    // The answerer lasts only for this call; it checks the caption and that the dialog suggests
    // the fixture folder, then returns the given path as the user's choice.
    const platform::ScopedSaveFileAnswerer answerer(
        [&](const QString& caption, const std::filesystem::path& suggested) -> std::optional<std::filesystem::path> {
          EXPECT_EQ(caption, QStringLiteral("Guardar Listado de Partidas"));
          EXPECT_EQ(suggested, folder.path());
          return answer;
        });
    return exportListingFile(rows, first(count), context, folder.path(), ui, nullptr);
  }

  test::TempFolder folder;
  store::Table rows;
  ListingContext context;
  QtUserInterface ui;
  std::vector<QUrl> opened;
  // Records each URL the export would open and reports success, so nothing is launched.
  platform::ScopedUrlOpener opener{[this](const QUrl& url) {
    opened.push_back(url);
    return true;
  }};
};

TEST_F(ListingFileExportTest, SavesTheWritersBytesAddsTheExtensionAndOpensTheFile) {
  context.options.output = ListingOutput::TextFile;
  // The answered name has no extension; the text output adds ".txt".
  ASSERT_TRUE(save(folder / "listado", 3));
  std::ostringstream expected;
  writePartidaListingText(expected, rows, first(3), context);
  EXPECT_EQ(readFile(folder / "listado.txt"), expected.str());
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].toLocalFile().toStdString(), (folder / "listado.txt").string());
}

TEST_F(ListingFileExportTest, AFileThatCannotBeWrittenShowsItsNameAndFolder) {
  // One Ok is queued for the error message box; answered() keeps the messages that were shown.
  platform::PlannedAnswers answers({store::Answer::Ok});
  // A folder that does not exist makes the write fail with ENOENT.
  EXPECT_FALSE(save("/sin/carpeta/listado.csv", 3));
  ASSERT_EQ(answers.answered().size(), 1u);
  const store::Message& message = answers.answered()[0];
  EXPECT_EQ(message.caption, "");
  // The message has no caption and splits the path into the file name and its folder, the folder
  // ending in a slash.
  EXPECT_EQ(message.text,
            "Ha ocurrido un error al intentar guardar el archivo.\r\nError: " + store::errorNumberText(ENOENT) +
                "\r\nNombre de Archivo: listado.csv\r\n" + store::cp("Ubicación: ") + "/sin/carpeta/");
  EXPECT_TRUE(opened.empty());
}

// Cancel in the progress window of a long listing keeps the rows written
// before the row it was pressed on in the file and opens nothing.
TEST_F(ListingFileExportTest, CancelKeepsThePartialFile) {
  QString title;
  int cancelledAt = 0;
  // A zero-interval timer fires on every event loop pass, including those of the progress window's
  // loop while the export runs.
  auto* canceller = new QTimer;
  canceller->setInterval(0);
  QObject::connect(canceller, &QTimer::timeout, [&] {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window->objectName() != QStringLiteral("progressWindow") || !window->isVisible()) continue;
      const QStringList words = child<QLabel>(window, "progressLabel")->text().split(QLatin1Char(' '));
      // e.g. "Preparando Partida 3 de 40" splits into five words with words[2] == "3"; rows below
      // 2 are skipped so at least one full row is written first.
      if (words.size() != 5 || words[2].toInt() < 2) continue;  // "Preparando Partida k de 40"
      cancelledAt = words[2].toInt();
      title = window->windowTitle();
      child<QPushButton>(window, "progressCancel")->click();
      // Stopped after the first click so Cancel is pressed only once.
      canceller->stop();
    }
  });
  canceller->start();
  // Rows slow enough for the progress window to show each one.
  context.refreshRecalculatedPrice = [](store::Record&) { QTest::qSleep(50); };
  EXPECT_FALSE(save(folder / "largo.csv", 40));
  // Deleted only after the export, since the slot captures locals by reference.
  delete canceller;
  EXPECT_EQ(title, QStringLiteral("Guardando Listado de Partidas"));
  ASSERT_GE(cancelledAt, 2);
  const std::string written = readFile(folder / "largo.csv");
  EXPECT_NE(written.find(store::cp("Nº;")), std::string::npos);
  // Row lines start with their number: cancelling on row 5 leaves "\r\n4;" in the file and no
  // "\r\n5;".
  EXPECT_NE(written.find("\r\n" + std::to_string(cancelledAt - 1) + ";"), std::string::npos);
  EXPECT_EQ(written.find("\r\n" + std::to_string(cancelledAt) + ";"), std::string::npos);
  EXPECT_TRUE(opened.empty());
}

// From the list window: the print dialog's "Imprimir &Listado", the options
// kept in Baltu.cfg, and each output over the selected, marked or all rows.
TEST(PartidaListingFromTheWindow, EveryOutputOverTheSelections) {
  mkedition::SampleEditionOptions sample;
  // Only Guía 1 is built, the guide the list window opens on.
  sample.guides = {store::Guide::Guia1};
  test::StartedEdition started(sample);
  ASSERT_NE(started.program, nullptr);
  const reports::ReportImagesInFolder images(store::temporaryFolder());
  QtUserInterface ui;
  browser::BrowsingState browsing;
  browser::ui::PartidaListWindow window(app::listWindowSources(*started.program, store::Guide::Guia1), browsing, ui,
                                        store::Guide::Guia1);
  window.show();
  QTableView* view = window.view();
  // Clicking rows 3, 4 and 5 marks them, while selectRow(1) selects row 1 without marking it,
  // giving distinct sets for "marked" and "selected".
  for (int row : {3, 4, 5})
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(row, 0)).center());
  view->selectRow(1);
  ASSERT_EQ(window.list().markedCount(), 3u);
  ASSERT_EQ(window.list().selectedCount(), 1u);
  const test::TempFolder saved;
  std::vector<QUrl> opened;
  const platform::ScopedUrlOpener opener([&](const QUrl& url) {
    opened.push_back(url);
    return true;
  });
  const platform::ScopedSaveFileAnswerer answerer(
      [&](const QString&, const std::filesystem::path&) -> std::optional<std::filesystem::path> {
        // Every save answers with the same base name; each output adds its own extension.
        return saved / "listado";
      });

  // Runs the listing from the print dialog; `handle` answers the options dialog.
  auto runListing = [&](const char* selection, const char* destination, const std::function<void(QWidget*)>& handle) {
    bool closed = false;
    test::whenModalOpens([&](QWidget* dialog) {
      child<QRadioButton>(dialog, selection)->click();
      child<QRadioButton>(dialog, destination)->click();
      // The options handler must be queued before the click, because the options dialog is modal
      // and blocks inside it.
      test::whenModalOpens(handle);
      QTest::mouseClick(child<QPushButton>(dialog, "printListing"), Qt::LeftButton);
      // Reports whether the print dialog closed itself; if not, it is closed here so the outer
      // click can return.
      closed = !dialog->isVisible();
      if (!closed) dialog->close();
    });
    QTest::mouseClick(child<QPushButton>(&window, "printButton"), Qt::LeftButton);
    return closed;
  };

  struct Case {
    const char* selection;
    const char* output;
    std::vector<std::size_t> rows;
  };
  std::vector<std::size_t> all(window.list().rowCount());
  std::iota(all.begin(), all.end(), std::size_t{0});
  // Each case pairs a print dialog selection with the file output and the row indexes that
  // selection covers.
  const Case cases[] = {{"selected", "csvFile", {1}}, {"marked", "csvFile", {3, 4, 5}}, {"all", "textFile", all}};
  for (const Case& c : cases) {
    opened.clear();
    // The print dialog's destination is the screen, but the options dialog switches to a file
    // output before Continuar.
    EXPECT_TRUE(runListing(c.selection, "screen", [&](QWidget* options) {
      child<QRadioButton>(options, c.output)->click();
      child<QCheckBox>(options, "openWhenSaved")->setChecked(true);
      QTest::mouseClick(child<QPushButton>(options, "continueButton"), Qt::LeftButton);
    })) << c.selection;
    const bool csv = std::string(c.output) == "csvFile";
    const std::filesystem::path file = saved / (csv ? "listado.csv" : "listado.txt");
    // The same bytes as the writer gives over those rows, the prices brought up to date.
    pricing::PricingSession& session = *started.program->pricing;
    const pricing::PricingContext context = session.context(ui);
    ListingContext listing;
    listing.editionName = started.program->editionName;
    // Options are read back from block1 of the session settings, so the expected bytes use what
    // the window stored.
    listing.options = readListingOptions(session.settings().block1);
    // The same recalculation the window applies, so the expected rows carry up-to-date prices.
    listing.refreshRecalculatedPrice = [&](store::Record& row) {
      pricing::recalculatePartida(context, session.guide(store::Guide::Guia1), row);
    };
    std::ostringstream expected;
    if (csv)
      writePartidaListingCsv(expected, window.list().workingCopy(), c.rows, listing);
    else
      writePartidaListingText(expected, window.list().workingCopy(), c.rows, listing);
    EXPECT_EQ(readFile(file), expected.str()) << c.selection;
    ASSERT_EQ(opened.size(), 1u) << c.selection;
    // Kept in Baltu.cfg: the output and the open-when-saved switch.
    const std::string kept = readFile(started.program->commonDataFolder / "Baltu.cfg");
    // The options read back from Baltu.cfg must match the output just chosen.
    const ListingOptions stored = readListingOptions(kept);
    EXPECT_EQ(stored.output, csv ? ListingOutput::CsvFile : ListingOutput::TextFile);
    EXPECT_TRUE(stored.openWhenSaved);
  }

  // The preview of the marked rows: the options open on the print dialog's destination.
  int pages = 0;
  QString title;
  EXPECT_TRUE(runListing("marked", "screen", [&](QWidget* options) {
    // The options open on the screen output taken from the print dialog, not on the text file
    // stored by the last case.
    EXPECT_TRUE(child<QRadioButton>(options, "screen")->isChecked());
    // The preview is itself modal and opens from within the Continuar click; the handler reads it
    // and closes it so the click returns.
    test::whenModalOpens([&](QWidget* preview) {
      pages = qobject_cast<platform::PreviewWindow*>(preview)->pageCount();
      title = preview->windowTitle();
      test::screenshot(*preview, QStringLiteral("listing_preview"));
      preview->close();
    });
    QTest::mouseClick(child<QPushButton>(options, "continueButton"), Qt::LeftButton);
  }));
  // The three marked rows fit on a single page.
  EXPECT_EQ(pages, 1);
  EXPECT_EQ(title, QStringLiteral("LISTADO DE PARTIDAS"));

  // Every row to the printer, with the progress of a long listing.
  const std::filesystem::path printed = saved / "impreso.pdf";
  int asked = 0;
  // Stands in for the printer dialog: the output goes to a PDF file and asked counts how often a
  // printer was requested.
  const platform::ScopedPrinterAnswerer printer([&](QPrinter& target) {
    ++asked;
    target.setOutputFormat(QPrinter::PdfFormat);
    target.setOutputFileName(QString::fromStdString(printed.string()));
    return true;
  });
  EXPECT_TRUE(runListing("all", "printer", [&](QWidget* options) {
    EXPECT_TRUE(child<QRadioButton>(options, "printer")->isChecked());
    QTest::mouseClick(child<QPushButton>(options, "continueButton"), Qt::LeftButton);
  }));
  // The whole listing asks for a printer once.
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(std::filesystem::exists(printed));

  // Cancelling the options leaves the print dialog open.
  EXPECT_FALSE(runListing("all", "screen", [](QWidget* options) {
    QTest::mouseClick(child<QPushButton>(options, "cancelButton"), Qt::LeftButton);
  }));
}

}  // namespace
}  // namespace baltu::browser::ui
