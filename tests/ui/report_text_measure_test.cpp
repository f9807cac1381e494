#include <gtest/gtest.h>

#include <QFontInfo>

#include <string>

#include "platform/report_text_measure.h"
#include "reports/text_measure.h"

namespace baltu::platform {
namespace {

using reports::FontSpec;

// Report pages are laid out for these faces' metrics; any other face would
// wrap text differently from the layouts' expectations.
TEST(ReportTextMeasureTest, ReportFacesResolveToTheLiberationFaces) {
  const struct {
    const char* face;
    const char* family;
  } cases[] = {
      {"Arial", "Liberation Sans"},
      {"Times New Roman", "Liberation Serif"},
      {"Courier New", "Liberation Mono"},
  };
  for (const auto& c : cases) {
    for (int style : {0, reports::kStyleBold, reports::kStyleBold | reports::kStyleTitle, reports::kStyleFixedPitch}) {
      const QFontInfo info(reportFont(FontSpec{style, 8, 0, c.face}));
      EXPECT_EQ(info.family().toStdString(), c.family) << c.face << ", style " << style;
      EXPECT_EQ(info.bold(), (style & reports::kStyleBold) != 0) << c.face << ", style " << style;
    }
  }
}

TEST(ReportTextMeasureTest, MeasuresInInchesOnThePrinterDevice) {
  const PrinterTextMeasure measure;
  // Every character of the fixed-pitch face is 1229/2048 em: ten at 12 points
  // make a hair over an inch, at 6 points half as much.
  const double monoEm = 1229.0 / 2048;
  EXPECT_NEAR(measure.width(FontSpec{16, 12, 0, "Courier New"}, "0123456789"), 10 * monoEm * 12 / 72, 1e-6);
  EXPECT_NEAR(measure.width(FontSpec{17, 6, 0, "Courier New"}, "0123456789"), 10 * monoEm * 6 / 72, 1e-6);
  // Windows-1252 bytes are measured as the characters they stand for: the em
  // dash (0x97) is one em wide in the sans face, a '?' would be narrower.
  EXPECT_NEAR(measure.width(FontSpec{0, 12, 0, "Arial"}, "\x97"), 12.0 / 72, 1e-6);
  const double regular = measure.width(FontSpec{0, 10, 0, "Arial"}, "Presupuesto de obra");
  EXPECT_GT(measure.width(FontSpec{1, 10, 0, "Arial"}, "Presupuesto de obra"), regular);
  EXPECT_NEAR(measure.width(FontSpec{0, 20, 0, "Arial"}, "Presupuesto de obra"), 2 * regular, 1e-4);
}

// A description wraps where the printed widths say, not where a screen would.
TEST(ReportTextMeasureTest, WrapsWithPrinterWidths) {
  const PrinterTextMeasure measure;
  const FontSpec mono{16, 12, 0, "Courier New"};
  const reports::WrappedText wrapped = reports::wrapText(measure, mono, 0, "uno dos tres cuatro", 1.0, 1);
  ASSERT_EQ(wrapped.lines.size(), 1u);
  EXPECT_EQ(wrapped.lines[0].end, 7u);  // "uno dos": "uno dos tres" is 1.2 inches
  EXPECT_EQ(wrapped.rest, 8u);
}

}  // namespace
}  // namespace baltu::platform
