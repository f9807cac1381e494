#include <gtest/gtest.h>

#include <string>

#include "reports/page_document.h"
#include "support/fixed_measure.h"

namespace baltu::reports {
namespace {

// At 12 points the fixed measure gives every character 0.1 inch.
struct WrapCase {
  const char* name;
  const char* text;
  float width;  // of the box, inches
  float top;
  float bottom;
  double spacing;     // points after every character
  const char* lines;  // drawn lines joined by "|"
  int result;         // 0 all fitted, else where the rest begins (from 1)
};

void PrintTo(const WrapCase& c, std::ostream* out) { *out << c.name; }

class WrapTextTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapTextTest, DrawsWhatFitsAndTellsWhereTheRestBegins) {
  const WrapCase& c = GetParam();
  test::FixedMeasure measure;
  PageDocument document(measure);
  document.dpStartDoc("T", 1, 0);
  document.dpFont(16, 12, 0, "Courier New");
  document.dpFontSpacing(c.spacing);

  EXPECT_EQ(document.dpWrapText(1, c.top, 1 + c.width, c.bottom, 0.125f, c.text), c.result);

  const auto& wrap = std::get<op::Wrap>(document.operations().back());
  std::string lines;
  for (std::size_t i = 0; i < wrap.lines.size(); ++i) lines += (i == 0 ? "" : "|") + wrap.lines[i];
  EXPECT_EQ(lines, c.lines);
  EXPECT_EQ(wrap.text, c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WrapTextTest,
    ::testing::Values(
        WrapCase{"AllFits", "uno dos tres", 1.0f, 1, 1.375f, 0, "uno dos|tres", 0},
        WrapCase{"RestBeginsAtTheFirstWordNotDrawn", "uno dos tres cuatro", 1.0f, 1, 1.125f, 0, "uno dos", 9},
        WrapCase{"ExactWidthFits", "abcdefghij", 1.0f, 1, 1.125f, 0, "abcdefghij", 0},
        WrapCase{"LongWordIsCut", "abcdefghijklmn", 1.0f, 1, 1.125f, 0, "abcdefghij", 11},
        WrapCase{"LongWordGoesOnTheNextLine", "ab abcdefghijklmn", 1.0f, 1, 1.375f, 0, "ab|abcdefghij|klmn", 0},
        WrapCase{"BlanksAtTheBreakAreSkipped", "uno    dos", 0.5f, 1, 1.125f, 0, "uno", 8},
        WrapCase{"LeadingBlanksAreNotDrawn", "   uno dos", 0.3f, 1, 1.125f, 0, "uno", 8},
        WrapCase{"LineBreaksEndLines", "uno\r\ndos\ntres", 1.0f, 1, 1.375f, 0, "uno|dos|tres", 0},
        WrapCase{"EmptyLineCounts", "uno\n\ndos", 1.0f, 1, 1.25f, 0, "uno|", 6},
        WrapCase{"BoxLowerThanALine", "uno", 1.0f, 1, 1.1f, 0, "", 1},
        WrapCase{"BlanksOnlyFit", "   ", 1.0f, 1, 1.1f, 0, "", 0}, WrapCase{"EmptyFits", "", 1.0f, 1, 1.125f, 0, "", 0},
        // 7.2 points more per character make every character 0.2 inch wide.
        WrapCase{"SpacingWidens", "uno dos", 1.0f, 1, 1.375f, 7.2, "uno|dos", 0},
        WrapCase{"NegativeSpacingTightens", "uno dos tres", 1.0f, 1, 1.125f, -1.8, "uno dos tres", 0},
        // 1.8 + 2 x 0.125 in single precision still holds two lines.
        WrapCase{"BoxOfExactlyTwoLines", "uno dos tres", 0.4f, 1.8f, 1.8f + 2 * 0.125f, 0, "uno|dos", 9}),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace baltu::reports
