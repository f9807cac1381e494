// Measuring printed text, and the word-wrap of a text box computed from those
// measures. Layouts measure through this interface only, so a page wraps the
// same in the preview, on paper, in a PDF and from the command line: the shell's
// implementation measures on a printer-resolution device.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace baltu::reports {

// Style bits of a report font: 1 bold. 4 (report titles) and 16 (the listings'
// fixed-pitch fonts) mark what the font is for and change nothing of its look.
inline constexpr int kStyleBold = 1;
inline constexpr int kStyleTitle = 4;
inline constexpr int kStyleFixedPitch = 16;

// A font as a report names it: style bits, size in points, colour (red in the
// low byte, 0 black) and face ("Arial", "Times New Roman", "Courier New").
struct FontSpec {
  int style = 0;
  float size = 8;
  std::uint32_t colour = 0;
  std::string face = "Arial";

  bool bold() const { return (style & kStyleBold) != 0; }
  bool operator==(const FontSpec&) const = default;
};

class TextMeasure {
 public:
  virtual ~TextMeasure();
  // Width in inches of a Windows-1252 text drawn in `font` on one line, without
  // extra character spacing.
  virtual double width(const FontSpec& font, std::string_view text) const = 0;
};

// Width in inches of a text with `spacing` points added after every character
// (negative spacing tightens).
double textWidth(const TextMeasure& measure, const FontSpec& font, double spacing, std::string_view text);

// A text laid out in a box `width` inches wide with room for `maxLines` lines.
struct WrappedText {
  struct Line {
    std::size_t begin = 0;  // byte offsets into the text, blanks at the break left out
    std::size_t end = 0;
  };
  std::vector<Line> lines;
  // Where the part that found no room begins (0-based; the text's length when
  // everything fitted): the first character of the first word not drawn.
  std::size_t rest = 0;
};

// Greedy word wrap: words are separated by blanks; a line break (CR LF, LF or CR)
// always ends a line; a word wider than the box is cut between characters, so
// every line holds at least one character and nothing is lost. The blanks at a
// break are not drawn; a text of blanks only fits in no lines.
WrappedText wrapText(const TextMeasure& measure, const FontSpec& font, double spacing, std::string_view text,
                     double width, int maxLines);

}  // namespace baltu::reports
