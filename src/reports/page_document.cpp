#include "reports/page_document.h"

#include <cmath>
#include <cstdio>
#include <sstream>
#include <type_traits>

namespace baltu::reports {

int PageDocument::dpStartDoc(std::string_view title, int paperCode, std::uint32_t flags) {
  if (started_) return 0;
  started_ = true;
  pageCount_ = 1;
  operations_.push_back(op::Start{paperCode, flags, std::string(title.substr(0, kTitleLength))});
  return 1;
}

void PageDocument::dpChangeWords(int number, std::string_view text) {
  if (open()) operations_.push_back(op::Words{number, std::string(text)});
}

void PageDocument::dpNewPage() {
  if (!open()) return;
  ++pageCount_;
  operations_.push_back(op::Page{});
}

void PageDocument::dpEndDoc(int code) {
  if (!open()) return;
  ended_ = true;
  endCode_ = code;
  operations_.push_back(op::End{code});
}

void PageDocument::dpSetProgress(int percent) {
  if (open()) operations_.push_back(op::Progress{percent});
}

void PageDocument::dpFont(int style, float size, std::uint32_t colour, std::string_view face) {
  if (!open()) return;
  font_ = FontSpec{style, size, colour, std::string(face)};
  operations_.push_back(op::Font{font_});
}

void PageDocument::dpFontSpacing(double spacing) {
  if (!open()) return;
  spacing_ = spacing;
  operations_.push_back(op::Spacing{spacing});
}

void PageDocument::dpText(float x, float y, Align align, std::string_view text) {
  if (!open()) return;
  operations_.push_back(op::Text{x, y, align, std::string(text)});
}

int PageDocument::dpWrapText(float left, float top, float right, float bottom, float lineHeight,
                             std::string_view text) {
  if (!open()) return 0;
  // Lines that fit whole between top and bottom; a hair of tolerance so that a
  // box made exactly n lines high holds n lines whatever the float rounding.
  int maxLines = 0;
  if (lineHeight > 0 && bottom > top) maxLines = static_cast<int>(std::floor((bottom - top) / lineHeight + 1e-4));
  const WrappedText wrapped = wrapText(*measure_, font_, spacing_, text, static_cast<double>(right) - left, maxLines);
  op::Wrap wrap{left, top, right, bottom, lineHeight, std::string(text), {}};
  for (const auto& line : wrapped.lines) wrap.lines.emplace_back(text.substr(line.begin, line.end - line.begin));
  operations_.push_back(std::move(wrap));
  return wrapped.rest < text.size() ? static_cast<int>(wrapped.rest) + 1 : 0;
}

void PageDocument::dpLine(float x1, float y1, float x2, float y2, float weight) {
  if (open()) operations_.push_back(op::Line{x1, y1, x2, y2, weight});
}

void PageDocument::dpRect(float left, float top, float right, float bottom, float weight, std::uint32_t fill) {
  if (open()) operations_.push_back(op::Rect{left, top, right, bottom, weight, fill});
}

int PageDocument::dpAddGraphic(const std::filesystem::path& path) {
  if (!open()) return 0;
  operations_.push_back(op::Image{path});
  return ++graphics_;
}

void PageDocument::dpDrawGraphic(int number, float left, float top, float right, float bottom) {
  if (!open() || number < 1 || number > graphics_) return;
  operations_.push_back(op::Graphic{number, left, top, right, bottom});
}

namespace {

// A number with `decimals` decimals; a value that rounds to zero is written
// without a minus sign.
std::string fixed(double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  std::string text = buffer;
  if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

std::string coordinate(float value) { return fixed(value, 4); }
std::string size(double value) { return fixed(value, 2); }

std::string hex(std::uint32_t value, int digits) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "0x%0*X", digits, static_cast<unsigned>(value));
  return buffer;
}

class Dumper {
 public:
  explicit Dumper(std::ostream& out) : out_(out) {}

  void operator()(const op::Start& o) { line("start", o.paperCode, hex(o.flags, 4), o.title); }
  void operator()(const op::Words& o) { line("words", o.number, o.text); }
  void operator()(const op::Image& o) { line("image", o.path.filename().string()); }
  void operator()(const op::Graphic& o) {
    line("graphic", o.number, coordinate(o.left), coordinate(o.top), coordinate(o.right), coordinate(o.bottom));
  }
  void operator()(const op::Page&) { line("page"); }
  void operator()(const op::Font& o) {
    line("font", o.font.style, size(o.font.size), hex(o.font.colour, 6), o.font.face);
  }
  void operator()(const op::Spacing& o) { line("spacing", size(o.spacing)); }
  void operator()(const op::Text& o) {
    line("text", coordinate(o.x), coordinate(o.y), static_cast<int>(o.align), o.text);
  }
  void operator()(const op::Wrap& o) {
    line("wrap", coordinate(o.left), coordinate(o.top), coordinate(o.right), coordinate(o.bottom),
         coordinate(o.lineHeight), o.text);
  }
  void operator()(const op::Line& o) {
    line("line", coordinate(o.x1), coordinate(o.y1), coordinate(o.x2), coordinate(o.y2), size(o.weight));
  }
  void operator()(const op::Rect& o) {
    line("rect", coordinate(o.left), coordinate(o.top), coordinate(o.right), coordinate(o.bottom), size(o.weight),
         hex(o.fill, 6));
  }
  void operator()(const op::Progress& o) { line("progress", o.percent); }
  void operator()(const op::End& o) { line("end", o.code); }

 private:
  template <typename... Fields>
  void line(const char* name, const Fields&... fields) {
    out_ << name;
    ((out_ << ' ' << fields), ...);
    out_ << '\n';
  }

  std::ostream& out_;
};

}  // namespace

void dumpPageDocument(const PageDocument& document, std::ostream& out) {
  Dumper dumper(out);
  for (const Operation& operation : document.operations()) std::visit(dumper, operation);
}

std::string dumpPageDocument(const PageDocument& document) {
  std::ostringstream out;
  dumpPageDocument(document, out);
  return out.str();
}

}  // namespace baltu::reports
