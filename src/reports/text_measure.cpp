#include "reports/text_measure.h"

#include <vector>

namespace baltu::reports {

namespace {

bool isBreak(char c) { return c == '\r' || c == '\n'; }

// Past one line break (CR LF counts as one).
std::size_t skipBreak(std::string_view text, std::size_t pos) {
  if (pos < text.size() && text[pos] == '\r') {
    ++pos;
    if (pos < text.size() && text[pos] == '\n') ++pos;
  } else if (pos < text.size() && text[pos] == '\n') {
    ++pos;
  }
  return pos;
}

std::size_t skipBlanks(std::string_view text, std::size_t pos) {
  while (pos < text.size() && text[pos] == ' ') ++pos;
  return pos;
}

}  // namespace

// Out of line, so that the vtable and type information are the core's alone,
// also for the measures of baltu-cli's module.
TextMeasure::~TextMeasure() = default;

double textWidth(const TextMeasure& measure, const FontSpec& font, double spacing, std::string_view text) {
  return measure.width(font, text) + spacing / 72.0 * static_cast<double>(text.size());
}

WrappedText wrapText(const TextMeasure& measure, const FontSpec& font, double spacing, std::string_view text,
                     double width, int maxLines) {
  // A text exactly as wide as the box fits, whatever the rounding of box edges
  // held in single precision: a ten-thousandth of an inch is far below a dot.
  const double room = width + 1e-4;
  auto fits = [&](std::size_t begin, std::size_t end) {
    return textWidth(measure, font, spacing, text.substr(begin, end - begin)) <= room;
  };

  WrappedText wrapped;
  std::vector<std::size_t> wordEnds;
  std::size_t pos = 0;
  while (true) {
    pos = skipBlanks(text, pos);
    if (pos >= text.size()) {
      wrapped.rest = text.size();
      return wrapped;
    }
    if (static_cast<int>(wrapped.lines.size()) >= maxLines) {
      wrapped.rest = pos;
      return wrapped;
    }
    if (isBreak(text[pos])) {  // an empty line
      wrapped.lines.push_back({pos, pos});
      pos = skipBreak(text, pos);
      continue;
    }

    std::size_t segmentEnd = pos;
    while (segmentEnd < text.size() && !isBreak(text[segmentEnd])) ++segmentEnd;

    // The longest run of whole words that fits. A longer run is never narrower,
    // so a binary search over the word ends finds it with few measurements.
    wordEnds.clear();
    for (std::size_t wordEnd = pos; wordEnd < segmentEnd; wordEnd = skipBlanks(text, wordEnd)) {
      while (wordEnd < segmentEnd && text[wordEnd] != ' ') ++wordEnd;
      wordEnds.push_back(wordEnd);
    }
    std::size_t fitting = 0;  // words known to fit
    std::size_t tooMany = wordEnds.size() + 1;
    while (tooMany - fitting > 1) {
      const std::size_t middle = fitting + (tooMany - fitting) / 2;
      if (fits(pos, wordEnds[middle - 1]))
        fitting = middle;
      else
        tooMany = middle;
    }
    std::size_t end = fitting == 0 ? 0 : wordEnds[fitting - 1];
    if (end == 0) {
      // The first word alone is wider than the box: as many of its characters as
      // fit, at least one.
      const std::size_t wordEnd = wordEnds.front();
      end = pos + 1;
      while (end < wordEnd && fits(pos, end + 1)) ++end;
    }
    wrapped.lines.push_back({pos, end});

    pos = skipBlanks(text, end);
    if (pos < text.size() && isBreak(text[pos])) pos = skipBreak(text, pos);
  }
}

}  // namespace baltu::reports
