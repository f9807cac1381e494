#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>

#include <string>

#include "platform/page_renderer.h"
#include "platform/pdf_file.h"
#include "platform/preview_window.h"
#include "platform/report_text_measure.h"
#include "reports/analysis_page.h"
#include "reports/print_job.h"
#include "reports/report_images.h"
#include "store/text.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"
#include "ui_test_support.h"

namespace baltu::platform {
namespace {

using reports::Align;

constexpr double kDpi = 100;

bool isInk(QRgb pixel) { return qGray(pixel) < 200; }

// The box of every dark pixel of the picture (empty when there is none).
QRect inkBox(const QImage& image) {
  QRect box;
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if (isInk(row[x])) box |= QRect(x, y, 1, 1);
    }
  }
  return box;
}

void saveForLooking(const QImage& image, const char* name) {
  const QByteArray folder = qgetenv("BALTU_SCREENSHOTS");
  if (!folder.isEmpty()) image.save(QString::fromLocal8Bit(folder) + "/" + name + ".png");
}

struct Texts {
  const char* name;
  float x;
  Align align;
  double spacing;
};

// One text a page, each against its own x; the ink must sit where the
// alignment puts it, inside the paper, hanging from its row.
TEST(PageRendererTest, TextsLandWhereTheirAlignmentPutsThemInsideThePaper) {
  const PrinterTextMeasure measure;
  test::ScriptedUi ui;
  reports::PrintJob job(measure, ui);
  ASSERT_TRUE(job.startDocument("Textos", "Arial", reports::Paper::Carta, reports::Destination::Screen,
                                reports::kAnalysisScreenFlags));
  const Texts texts[] = {
      {"left at the left margin", 1.0f, Align::Left, 0},
      {"centred on the page", 4.25f, Align::Centre, 0},
      {"ending at the right limit", 7.5f, Align::Right, 0},
      {"ending at the paper's edge", 8.4f, Align::Right, 0},
      {"centred, tightened as titles are", 4.25f, Align::Centre, -0.5},
      {"ending at the right limit, spaced out", 7.5f, Align::Right, 1.5},
  };
  const std::string text = store::cp("PRECIO UNITARIO Análisis");
  for (std::size_t i = 0; i < std::size(texts); ++i) {
    if (i > 0) job.newPage();
    job.font(reports::kStyleBold, 12, 0, "Arial");
    job.spacing(texts[i].spacing);
    job.text(texts[i].x, 5.0f, texts[i].align, text);
  }
  job.endDocument();

  const PageRenderer renderer(job.document());
  ASSERT_EQ(renderer.pageCount(), static_cast<int>(std::size(texts)));
  for (int page = 0; page < renderer.pageCount(); ++page) {
    const Texts& t = texts[page];
    const reports::FontSpec font{reports::kStyleBold, 12, 0, "Arial"};
    // Measured width less the spacing after the last character, which draws nothing.
    const double width = (reports::textWidth(measure, font, t.spacing, text) - t.spacing / 72) * kDpi;
    const QImage image = renderer.pageImage(page, kDpi);
    EXPECT_EQ(image.size(), QSize(850, 1100));
    const QRect ink = inkBox(image);
    ASSERT_FALSE(ink.isEmpty()) << t.name;
    EXPECT_TRUE(image.rect().contains(ink)) << t.name;
    const double x = t.x * kDpi;
    const double tolerance = 3;  // pixels: side bearings of the first and last letters
    // The core measured the spacing after the last character too.
    const double after = t.spacing / 72 * kDpi;
    const double expected = t.align == Align::Left    ? ink.left()
                            : t.align == Align::Right ? ink.right() + 1 + after
                                                      : (ink.left() + ink.right() + 1 + after) / 2.0;
    EXPECT_NEAR(expected, x, tolerance) << t.name;
    EXPECT_NEAR(ink.width(), width, 2 * tolerance) << t.name;
    saveForLooking(image.copy(0, 480, 850, 40), ("render_text_" + std::to_string(page)).c_str());
    // The row is the top of the line: capitals start a little below it, and a
    // 12-point line ends within a sixth of an inch.
    EXPECT_GE(ink.top(), 5.0 * kDpi) << t.name;
    EXPECT_LE(ink.bottom(), 5.0 * kDpi + 12.0 / 72 * kDpi * 1.2) << t.name;
  }
}

// A page as the analysis draws it: logo and watermark, a framed filled box,
// rules, texts in several fonts and a wrapped description.
TEST(PageRendererTest, DrawsRulesFilledBoxesImagesAndWrappedLines) {
  test::TempFolder temp;
  ASSERT_TRUE(reports::writeReportImages(temp.path()));
  const PrinterTextMeasure measure;
  test::ScriptedUi ui;
  reports::PrintJob job(measure, ui);
  ASSERT_TRUE(job.startDocument("Pagina", "Arial", reports::Paper::Carta, reports::Destination::Screen,
                                reports::kAnalysisScreenFlags));
  ASSERT_TRUE(reports::addReportImages(job, temp.path(),
                                       {reports::ReportImage::Logo, reports::ReportImage::AnalysisWatermark}));
  job.drawGraphic(job.watermarkGraphic, job.watermarkRect);
  job.drawGraphic(job.logoGraphic, job.logoRect);
  job.font(reports::kStyleBold | reports::kStyleTitle, 12, 0x800000, "Times New Roman");
  job.text(4.25f, 0.5f, Align::Centre, store::cp("ANÁLISIS DE PRECIOS UNITARIOS"));
  job.rect(1.0f, 1.5f, 7.5f, 2.0f, 1, 0xC0C0C0);
  job.font(0, 8, 0, "Arial");
  job.text(1.1f, 1.65f, Align::Left, "PARTIDA");
  job.line(1.0f, 2.5f, 7.5f, 2.5f, 1);
  job.line(1.0f, 2.7f, 7.5f, 2.7f, 0);
  job.font(0, 8, 0, "Arial");
  job.spacing(-0.3);
  std::string words;
  for (int i = 0; i < 60; ++i) words += store::cp("Excavación ");
  job.wrapText(1.0f, 3.0f, 7.5f, 3.5f, 0.125f, words);
  job.font(reports::kStyleFixedPitch, 6, 0, "Courier New");
  job.text(7.5f, 9.0f, Align::Right, "1.234,56");
  job.endDocument();

  const PageRenderer renderer(job.document());
  ASSERT_EQ(renderer.pageCount(), 1);
  const QImage image = renderer.pageImage(0, kDpi);
  saveForLooking(image, "render_page");
  // The same page as a PDF file, to look at beside the picture.
  if (const QByteArray folder = qgetenv("BALTU_SCREENSHOTS"); !folder.isEmpty()) {
    EXPECT_TRUE(writePdf(job.document(), std::filesystem::path(folder.toStdString()) / "render_page.pdf").ok);
  }

  // Rules: black across their length, the heavier one thicker than the thin one.
  auto darkRun = [&](int x, double yInches) {
    int run = 0;
    for (int y = int(yInches * kDpi) - 4; y <= int(yInches * kDpi) + 4; ++y) run += isInk(image.pixel(x, y)) ? 1 : 0;
    return run;
  };
  for (int x : {110, 400, 740}) {
    EXPECT_GE(darkRun(x, 2.5), 1) << x;
    EXPECT_GE(darkRun(x, 2.7), 1) << x;
  }
  // The box: framed in black, filled silver.
  EXPECT_TRUE(isInk(image.pixel(100, 175)));
  EXPECT_EQ(image.pixel(600, 180), qRgb(0xC0, 0xC0, 0xC0));
  // The title in dark blue (red in the colour's low byte).
  bool blue = false;
  for (int y = 50; y < 70 && !blue; ++y) {
    for (int x = 250; x < 600 && !blue; ++x) {
      const QColor c = image.pixelColor(x, y);
      blue = c.blue() > 80 && c.red() < 60 && c.green() < 60;
    }
  }
  EXPECT_TRUE(blue);
  // The logo is drawn in its rectangle; the watermark is pale, never black.
  EXPECT_FALSE(inkBox(image.copy(80, 35, 40, 75)).isEmpty());
  int pale = 0;
  for (int y = 400; y < 880; ++y) {
    for (int x = 215; x < 740; ++x) {
      const QRgb pixel = image.pixel(x, y);
      if (pixel != qRgb(255, 255, 255) && !isInk(pixel)) ++pale;
    }
  }
  EXPECT_GT(pale, 10000);
  // Four lines of the description fit the half inch; the fifth row stays empty.
  const auto& wrap = std::get<reports::op::Wrap>(job.document().operations()[job.document().operations().size() - 4]);
  EXPECT_EQ(wrap.lines.size(), 4u);
  const QRect described = inkBox(image.copy(100, 300, 650, 60));
  EXPECT_FALSE(described.isEmpty());
  EXPECT_LE(300 + described.bottom(), 350 + 2);
  // Nothing is drawn off the paper.
  EXPECT_TRUE(image.rect().contains(inkBox(image)));
}

// The PDF file draws what the picture draws: every text of a page with
// tightened and spaced-out lines ends where it ends in the picture. The PDF is
// turned back into a picture with pdftoppm (poppler-utils).
TEST(PageRendererTest, PdfFileDrawsWhatThePictureDraws) {
  const PrinterTextMeasure measure;
  test::ScriptedUi ui;
  reports::PrintJob job(measure, ui);
  ASSERT_TRUE(job.startDocument("PDF", "Courier New", reports::Paper::ExtraOficio, reports::Destination::Screen,
                                reports::kAnalysisScreenFlags));
  const double spacings[] = {0, -0.3, -0.5, 1};
  float y = 2;
  for (double spacing : spacings) {
    job.spacing(spacing);
    job.font(0, 8, 0, "Arial");
    job.text(1.0f, y, Align::Left, store::cp("Excavación a máquina en tierra, hasta 3,50 m de profundidad"));
    job.font(reports::kStyleFixedPitch, 6, 0, "Courier New");
    job.text(7.5f, y + 0.5f, Align::Right, "00000123 EXCAVACION          1.234,56");
    y += 1.5f;
  }
  job.endDocument();

  test::TempFolder temp;
  ASSERT_TRUE(writePdf(job.document(), temp / "pagina.pdf").ok);
  QProcess pdftoppm;
  pdftoppm.start(
      QStringLiteral("pdftoppm"),
      {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-png"), QStringLiteral("-singlefile"),
       QString::fromStdString((temp / "pagina.pdf").string()), QString::fromStdString((temp / "pagina").string())});
  ASSERT_TRUE(pdftoppm.waitForFinished(30000)) << "pdftoppm (poppler-utils) is needed";
  ASSERT_EQ(pdftoppm.exitCode(), 0);
  const QImage fromPdf(QString::fromStdString((temp / "pagina.png").string()));
  const QImage picture = PageRenderer(job.document()).pageImage(0, kDpi);
  ASSERT_EQ(fromPdf.size(), QSize(850, 1400));
  saveForLooking(fromPdf, "render_pdf_spacing");
  saveForLooking(picture, "render_picture_spacing");
  for (std::size_t i = 0; i < std::size(spacings); ++i) {
    for (const double top : {2.0 + 1.5 * static_cast<double>(i), 2.5 + 1.5 * static_cast<double>(i)}) {
      const QRect band(0, static_cast<int>(top * kDpi) - 5, 850, 25);
      const QRect a = inkBox(fromPdf.copy(band));
      const QRect b = inkBox(picture.copy(band));
      ASSERT_FALSE(a.isEmpty()) << "spacing " << spacings[i];
      EXPECT_NEAR(a.left(), b.left(), 2) << "spacing " << spacings[i] << " at " << top;
      EXPECT_NEAR(a.right(), b.right(), 2) << "spacing " << spacings[i] << " at " << top;
      EXPECT_NEAR(a.top(), b.top(), 2) << "spacing " << spacings[i] << " at " << top;
    }
  }
}

// Real analysis pages, every partida of a guide: each picture has ink from the
// masthead down to the legal note, and every text, measured in the font and
// spacing in force where it is drawn, lies on the paper.
TEST(PageRendererTest, AnalysisPagesDrawInkAndKeepEveryTextOnThePaper) {
  test::StartedEdition started{test::TinyEdition{}};
  ASSERT_NE(started.program, nullptr);
  const pricing::PricingSession& pricing = *started.program->pricing;
  const pricing::GuideContext& guide = pricing.guide(store::Guide::Guia1);
  test::TempFolder images;
  ASSERT_TRUE(reports::writeReportImages(images.path()));
  test::ScriptedUi ui;
  const pricing::PricingContext context = pricing.context(ui);
  const reports::AnalysisReport report{
      context, guide,        started.program->editionName, pricing.edition().cestaticket, pricing.edition().bono,
      false,   images.path()};
  std::vector<const store::Record*> partidas;
  for (const store::Record& row : guide.tables.partidas) partidas.push_back(&row);
  ASSERT_EQ(partidas.size(), 2u);
  const PrinterTextMeasure measure;
  reports::PrintJob job(measure, ui);
  ASSERT_EQ(reports::printAnalyses(job, report, partidas, reports::Destination::Screen), reports::kEndScreen);

  const PageRenderer renderer(job.document());
  ASSERT_EQ(renderer.pageCount(), 2);
  for (int page = 0; page < renderer.pageCount(); ++page) {
    const QImage image = renderer.pageImage(page, kDpi);
    saveForLooking(image, ("render_analysis_" + std::to_string(page)).c_str());
    const QRect ink = inkBox(image);
    ASSERT_FALSE(ink.isEmpty()) << "page " << page + 1;
    EXPECT_LT(ink.top(), 0.5 * kDpi) << "page " << page + 1;     // the masthead
    EXPECT_GT(ink.bottom(), 9.8 * kDpi) << "page " << page + 1;  // the legal note
  }

  reports::FontSpec font;
  double spacing = 0;
  int texts = 0;
  for (const reports::Operation& op : job.document().operations()) {
    if (const auto* f = std::get_if<reports::op::Font>(&op)) font = f->font;
    if (const auto* s = std::get_if<reports::op::Spacing>(&op)) spacing = s->spacing;
    if (const auto* w = std::get_if<reports::op::Wrap>(&op)) {
      EXPECT_GE(w->left, 0.0f);
      EXPECT_LE(w->right, 8.5f);
      for (const std::string& line : w->lines)
        EXPECT_LE(reports::textWidth(measure, font, spacing, line), w->right - w->left + 0.01) << store::toUtf8(line);
    }
    const auto* t = std::get_if<reports::op::Text>(&op);
    if (t == nullptr) continue;
    ++texts;
    const double width = reports::textWidth(measure, font, spacing, t->text);
    const double left = t->align == Align::Left ? t->x : t->align == Align::Right ? t->x - width : t->x - width / 2;
    const std::string what = store::toUtf8(t->text);
    EXPECT_GE(left, 0.0) << what;
    EXPECT_LE(left + width, 8.5) << what;
    EXPECT_GE(t->y, 0.0f) << what;
    EXPECT_LE(t->y + font.size / 72.0, 11.0) << what;
  }
  EXPECT_GT(texts, 100);
}

}  // namespace
}  // namespace baltu::platform
