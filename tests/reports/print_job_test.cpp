#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/page_document.h"
#include "reports/print_job.h"
#include "store/text.h"
#include "support/fixed_measure.h"
#include "support/scripted_ui.h"

namespace baltu::reports {
namespace {

using store::cp;

// The preview captions every started document carries after its start line.
std::string previewWordsDump() {
  return cp(
      "words 1 &Archivo\n"
      "words 2 &Documento\n"
      "words 3 &Cerrar (Ctrl+Q)\n"
      "words 4 &Primera página (Inicio)\n"
      "words 5 Págin&a anterior (RePag)\n"
      "words 6 Página &siguiente (AvPag)\n"
      "words 7 &Ultima página (Fin)\n"
      "words 8 &Ir a la página (Ctrl+G)\n"
      "words 9 &Imprimir (Ctrl+P)\n"
      "words 11 Ventana\n"
      "words 12 Pagina\n"
      "words 14 Página\n"
      "words 15 de\n"
      "words 16 Ir a la Página\n"
      "words 17 ¿ A cual página desea ir ?\n"
      "words 18 &Cancelar\n"
      "words 26 &Guardar\n");
}

class PrintJobTest : public ::testing::Test {
 protected:
  test::FixedMeasure measure;
  test::ScriptedUi ui;
  PrintJob job{measure, ui};
};

TEST_F(PrintJobTest, DocumentDumpsEveryOperationInAbsoluteInches) {
  ASSERT_TRUE(job.startDocument(cp("Análisis de Precios Unitarios - Toda la Guía - Edificaciones"), "Arial",
                                Paper::ExtraOficio, Destination::Screen, kAnalysisScreenFlags));
  job.logoGraphic = job.addGraphic("/tmp/baltu/Logo_APU.BMP");
  job.watermarkGraphic = job.addGraphic("/tmp/baltu/Fondo_APU.BMP");
  job.drawGraphic(job.watermarkGraphic, job.watermarkRect);
  job.drawGraphic(job.logoGraphic, job.logoRect);
  const PageGeometry& g = job.geometry;
  job.font(kStyleBold | kStyleTitle, 12, 0x800000, "Times New Roman");
  job.spacing(g.titleSpacing);
  job.text(g.centre, 0.75f, Align::Centre, cp("ANÁLISIS"));
  job.font(0, 8, 0, "Arial");
  job.spacing(-0.3);
  const float x = g.leftMargin - 0.223f;
  job.wrapText(x, g.y, g.rightLimit + 0.69f, g.y + 5 * g.lineHeight, g.lineHeight, cp("Excavación a máquina"));
  job.line(g.leftMargin, 2.5f, g.rightLimit, 2.5f, 0);
  job.rect(5.1f, 2.6f, g.rightLimit, 2.9f, 1, 0xFFFFFF);
  job.font(kStyleFixedPitch, 6.5f, 0xFF0000, "Courier New");
  job.text(g.rightLimit, 2.75f, Align::Right, "1.234,56");
  job.text(-0.00001f, 3, Align::Left, "");
  job.newPage();
  job.setProgress(50);
  EXPECT_EQ(job.endDocument(), kEndScreen);

  EXPECT_EQ(dumpPageDocument(job.document()), cp("start 5 0x1A09 Análisis de Precios Unitarios - Toda la Guía - Ed\n") +
                                                  previewWordsDump() +
                                                  cp("image Logo_APU.BMP\n"
                                                     "image Fondo_APU.BMP\n"
                                                     "graphic 2 2.0000 3.2500 7.3200 9.6000\n"
                                                     "graphic 1 0.8000 0.3500 1.2000 1.1000\n"
                                                     "font 5 12.00 0x800000 Times New Roman\n"
                                                     "spacing -0.50\n"
                                                     "text 4.2500 0.7500 1 ANÁLISIS\n"
                                                     "font 0 8.00 0x000000 Arial\n"
                                                     "spacing -0.30\n"
                                                     "wrap 0.7770 1.8000 8.1900 2.4250 0.1250 Excavación a máquina\n"
                                                     "line 1.0000 2.5000 7.5000 2.5000 0.00\n"
                                                     "rect 5.1000 2.6000 7.5000 2.9000 1.00 0xFFFFFF\n"
                                                     "font 16 6.50 0xFF0000 Courier New\n"
                                                     "text 7.5000 2.7500 2 1.234,56\n"
                                                     "text 0.0000 3.0000 0 \n"
                                                     "page\n"
                                                     "progress 50\n"
                                                     "end 4\n"));
  EXPECT_EQ(job.geometry.pageLength, 14.0f);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(PrintJobTest, CartaPaperToThePrinterEndsWithFive) {
  ASSERT_TRUE(job.startDocument("Insumo en Partidas - Demo", "Courier New", Paper::Carta, Destination::Printer,
                                kWhereUsedPrinterFlags));
  EXPECT_EQ(job.endDocument(), kEndPrinter);
  EXPECT_EQ(dumpPageDocument(job.document()),
            "start 1 0x0200 Insumo en Partidas - Demo\n" + previewWordsDump() + "end 5\n");
  EXPECT_EQ(job.geometry.pageLength, 11.0f);
  EXPECT_EQ(job.watermarkRect, (ImageRect{2.1f, 2.5f, 7.42f, 8.85f}));
  EXPECT_EQ(job.geometry.bodyFace, "Courier New");
}

TEST_F(PrintJobTest, AfterAStopNothingIsDrawnAndTheDocumentEndsWithSix) {
  ASSERT_TRUE(job.startDocument("T", "Arial", Paper::Carta, Destination::Screen, kAnalysisScreenFlags));
  job.text(1, 1, Align::Left, "antes");
  job.stop();
  job.font(1, 10, 0, "Arial");
  job.text(1, 2, Align::Left, "despues");
  job.line(1, 2, 3, 4, 1);
  job.rect(1, 2, 3, 4, 1, 0xFFFFFF);
  EXPECT_EQ(job.wrapText(1, 2, 3, 4, 0.125f, "despues"), 0);
  EXPECT_EQ(job.addGraphic("/tmp/Logo_APU.BMP"), 0);
  job.newPage();
  job.setProgress(10);
  EXPECT_EQ(job.endDocument(), kEndStopped);
  EXPECT_EQ(dumpPageDocument(job.document()),
            "start 1 0x1A09 T\n" + previewWordsDump() + "text 1.0000 1.0000 0 antes\nend 6\n");
}

TEST_F(PrintJobTest, AFailedStartShowsTheHandleAndStops) {
  ASSERT_TRUE(job.startDocument("T", "Arial", Paper::Carta, Destination::Screen, kAnalysisScreenFlags));
  // The document takes one start only: the second one gets handle 0.
  EXPECT_FALSE(job.startDocument("T", "Arial", Paper::Carta, Destination::Screen, kAnalysisScreenFlags));
  EXPECT_TRUE(job.stopped());
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].caption, "Baltu");
  EXPECT_EQ(ui.messages[0].text, cp("Imposible iniciar motor de impresión! - Error: 0"));
  EXPECT_EQ(ui.messages[0].icon, store::MessageIcon::None);
  EXPECT_EQ(ui.messages[0].buttons, store::MessageButtons::Ok);
  EXPECT_EQ(startFailureText(-3), cp("Imposible iniciar motor de impresión! - Error:-3"));

  int drawn = 0;
  EXPECT_EQ(job.runPages(3, [&](int) { ++drawn; }), kEndStopped);
  EXPECT_EQ(drawn, 0);
}

TEST(PageGeometryTest, ResetGivesTheStandardValuesAndKeepsPaperAndFace) {
  PageGeometry g;
  g.pageLength = 14;
  g.bodyFace = "Courier New";
  g.y = 9.3f;
  g.lineHeight = 0.2f;
  g.leftMargin = 0.5f;
  g.titleSpacing = 0;
  g.largeFont = 20;
  g.reset();
  EXPECT_EQ(g.y, 1.8f);
  EXPECT_EQ(g.lineHeight, 0.125f);
  EXPECT_EQ(g.leftMargin, 1.0f);
  EXPECT_EQ(g.centre, 4.25f);
  EXPECT_EQ(g.titleSpacing, -0.5);
  EXPECT_EQ(g.largeFont, 12);
  EXPECT_EQ(g.pageLength, 14.0f);
  EXPECT_EQ(g.bodyFace, "Courier New");
}

// --- The page loop ----------------------------------------------------------

struct PageLoopCase {
  const char* name;
  Destination destination;
  int pages;
  int stopAfterEvents;                   // -1: never
  std::vector<int> drawn;                // pages drawn
  std::vector<std::string> progress;     // texts and percentages, in order (UTF-8)
  std::vector<std::string> progressOps;  // the document's progress lines
  int endCode;
};

void PrintTo(const PageLoopCase& c, std::ostream* out) { *out << c.name; }

std::vector<int> upTo(int n) {
  std::vector<int> pages;
  for (int page = 1; page <= n; ++page) pages.push_back(page);
  return pages;
}

class PageLoopTest : public ::testing::TestWithParam<PageLoopCase> {};

TEST_P(PageLoopTest, DrawsReportsAndStops) {
  const PageLoopCase& c = GetParam();
  test::FixedMeasure measure;
  test::ScriptedUi ui;
  ui.stopAfterEvents = c.stopAfterEvents;
  PrintJob job(measure, ui);
  ASSERT_TRUE(job.startDocument("T", "Arial", Paper::Carta, c.destination, kAnalysisScreenFlags));

  std::vector<int> drawn;
  const int end = job.runPages(c.pages, [&](int page) {
    EXPECT_EQ(job.geometry.y, 1.8f) << "page " << page << " starts at the standard first row";
    drawn.push_back(page);
    job.text(1, job.geometry.y, Align::Left, std::to_string(page));
    job.geometry.y += 5;
  });

  EXPECT_EQ(drawn, c.drawn);
  std::vector<std::string> progress;
  for (const auto& text : c.progress) progress.push_back(cp(text));
  EXPECT_EQ(ui.progress, progress);
  EXPECT_EQ(end, c.endCode);

  std::vector<std::string> progressOps;
  int texts = 0;
  for (const Operation& operation : job.document().operations()) {
    if (const auto* p = std::get_if<op::Progress>(&operation)) progressOps.push_back(std::to_string(p->percent));
    if (std::holds_alternative<op::Text>(operation)) ++texts;
  }
  EXPECT_EQ(progressOps, c.progressOps);
  EXPECT_EQ(texts, static_cast<int>(c.drawn.size()));
  EXPECT_EQ(job.document().endCode(), c.endCode);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PageLoopTest,
    ::testing::Values(
        PageLoopCase{"PrinterShowsEveryPage",
                     Destination::Printer,
                     3,
                     -1,
                     upTo(3),
                     {"Creando Página 1 de 3", "33%", "Creando Página 2 de 3", "67%", "Creando Página 3 de 3", "100%"},
                     {},
                     kEndPrinter},
        PageLoopCase{"ScreenShowsNoProgressButSetsEveryTenth",
                     Destination::Screen,
                     25,
                     -1,
                     upTo(25),
                     {},
                     {"40", "80"},
                     kEndScreen},
        PageLoopCase{"LastPageIsATenth", Destination::Screen, 30, -1, upTo(30), {}, {"33", "66", "100"}, kEndScreen},
        // Cancel pressed while page 3 of 10 is made: pages 1 to 3 are drawn, the document is discarded.
        PageLoopCase{
            "CancelOnPageThree",
            Destination::Printer,
            10,
            3,
            upTo(3),
            {"Creando Página 1 de 10", "10%", "Creando Página 2 de 10", "20%", "Creando Página 3 de 10", "30%"},
            {},
            kEndStopped},
        // Page 5 lets events run twice (the repaint), so a stop after 6 runs ends after page 5.
        PageLoopCase{"EveryFifthPageRepaints",
                     Destination::Printer,
                     10,
                     6,
                     upTo(5),
                     {"Creando Página 1 de 10", "10%", "Creando Página 2 de 10", "20%", "Creando Página 3 de 10", "30%",
                      "Creando Página 4 de 10", "40%", "Creando Página 5 de 10", "50%"},
                     {},
                     kEndStopped},
        PageLoopCase{"NoPages", Destination::Screen, 0, -1, {}, {}, {}, kEndScreen}),
    [](const ::testing::TestParamInfo<PageLoopCase>& info) { return std::string(info.param.name); });

TEST(PageProgressTest, PercentRoundsHalfUpAndTheLineHasItsBlanks) {
  EXPECT_EQ(pageProgressPercent(1, 8), 13);
  EXPECT_EQ(pageProgressPercent(1, 3), 33);
  EXPECT_EQ(pageProgressPercent(29, 100), 29);
  EXPECT_EQ(pageProgressPercent(7, 7), 100);
  EXPECT_EQ(pageProgressText(12, 340), cp("Creando Página 12 de 340"));
  EXPECT_EQ(firstProgressText(), cp("Construyendo Página "));
}

}  // namespace
}  // namespace baltu::reports
