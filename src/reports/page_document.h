// A printed document as a list of drawing operations in inches from the page's
// top-left corner (margins already added). Reports build it through the
// print-job frame; the shell replays it onto a preview, a printer or a PDF, and
// tests compare its text dump. Texts are Windows-1252 bytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "reports/text_measure.h"

namespace baltu::reports {

// Where a text sits against its x: starts there, centred on it, ends there.
enum class Align { Left = 0, Centre = 1, Right = 2 };

// End codes: the preview opens, the pages are printed, nothing is shown.
inline constexpr int kEndScreen = 4;
inline constexpr int kEndPrinter = 5;
inline constexpr int kEndStopped = 6;

// A document title holds at most this many characters; longer ones are cut.
inline constexpr std::size_t kTitleLength = 49;

namespace op {
struct Start {
  int paperCode = 1;  // 1 letter (8.5 x 11 in), 5 legal (8.5 x 14 in)
  std::uint32_t flags = 0;
  std::string title;
};
struct Words {  // one caption of the preview window
  int number = 0;
  std::string text;
};
struct Image {  // an image added to the document; graphic numbers count these
  std::filesystem::path path;
};
struct Graphic {
  int number = 0;
  float left = 0, top = 0, right = 0, bottom = 0;
};
struct Page {};
struct Font {
  FontSpec font;
};
struct Spacing {  // extra points after every character of the following texts
  double spacing = 0;
};
struct Text {
  float x = 0, y = 0;
  Align align = Align::Left;
  std::string text;  // measured when drawn, in the font and spacing in force then
};
struct Wrap {
  float left = 0, top = 0, right = 0, bottom = 0, lineHeight = 0;
  std::string text;                // the whole text given
  std::vector<std::string> lines;  // what is drawn, line after line from the top
};
struct Line {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0, weight = 0;
};
struct Rect {
  float left = 0, top = 0, right = 0, bottom = 0, weight = 0;
  std::uint32_t fill = 0;
};
struct Progress {
  int percent = 0;
};
struct End {
  int code = kEndScreen;
};
}  // namespace op

using Operation = std::variant<op::Start, op::Words, op::Image, op::Graphic, op::Page, op::Font, op::Spacing, op::Text,
                               op::Wrap, op::Line, op::Rect, op::Progress, op::End>;

// The document takes operations between its start and its end only; a font and
// spacing stay in force until changed (black 8-point Arial and no spacing at the
// start).
class PageDocument {
 public:
  explicit PageDocument(const TextMeasure& measure) : measure_(&measure) {}

  // Starts the document; returns its handle, 1, or 0 when it was started before.
  int dpStartDoc(std::string_view title, int paperCode, std::uint32_t flags);
  void dpChangeWords(int number, std::string_view text);
  void dpNewPage();
  void dpEndDoc(int code);
  void dpSetProgress(int percent);
  void dpFont(int style, float size, std::uint32_t colour, std::string_view face);
  void dpFontSpacing(double spacing);
  void dpText(float x, float y, Align align, std::string_view text);
  // Draws the text word-wrapped in the box, a line every `lineHeight` from the
  // top while a whole line fits above the bottom. Returns 0 when all of it
  // fitted, otherwise the position (from 1) at which the part that did not fit
  // begins.
  int dpWrapText(float left, float top, float right, float bottom, float lineHeight, std::string_view text);
  void dpLine(float x1, float y1, float x2, float y2, float weight);
  void dpRect(float left, float top, float right, float bottom, float weight, std::uint32_t fill);
  // Adds an image file to the document; returns its graphic number (from 1).
  int dpAddGraphic(const std::filesystem::path& path);
  void dpDrawGraphic(int number, float left, float top, float right, float bottom);

  bool started() const { return started_; }
  bool ended() const { return ended_; }
  int endCode() const { return endCode_; }
  int pageCount() const { return pageCount_; }
  const FontSpec& font() const { return font_; }
  double spacing() const { return spacing_; }
  const TextMeasure& measure() const { return *measure_; }
  const std::vector<Operation>& operations() const { return operations_; }

 private:
  bool open() const { return started_ && !ended_; }

  const TextMeasure* measure_;
  std::vector<Operation> operations_;
  bool started_ = false;
  bool ended_ = false;
  int endCode_ = 0;
  int pageCount_ = 0;
  int graphics_ = 0;
  FontSpec font_;
  double spacing_ = 0;
};

// The text dump: one operation a line, fields separated by one blank, the text
// last, Windows-1252 bytes as held; coordinates with 4 decimals, sizes,
// spacings and weights with 2, flags as 0x%04X, colours as 0x%06X.
void dumpPageDocument(const PageDocument& document, std::ostream& out);
std::string dumpPageDocument(const PageDocument& document);

}  // namespace baltu::reports
