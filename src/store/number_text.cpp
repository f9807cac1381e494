#include "store/number_text.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

#include "store/text.h"

namespace baltu::store {
namespace {

// Room for the longest fixed-point double with separators.
constexpr std::size_t kFormatBuffer = kDisplayNumberRoom;

struct MaskShape {
  int decimals;
  bool thousands;
};

MaskShape shapeOf(Mask mask) {
  switch (mask) {
    case Mask::Money: return {2, true};
    case Mask::Quantity: return {4, true};
    case Mask::Depreciation: return {5, false};
    case Mask::Rendimiento: return {3, true};
    case Mask::Percent: return {2, false};
  }
  return {2, true};
}

// Value of the leading decimal number of s (after blanks), 0 when there is none.
double leadingNumber(std::string_view s) {
  s = trim(s);
  std::size_t end = 0;
  if (end < s.size() && (s[end] == '-' || s[end] == '+')) ++end;
  bool digits = false;
  while (end < s.size() && s[end] >= '0' && s[end] <= '9') ++end, digits = true;
  if (end < s.size() && s[end] == '.') {
    ++end;
    while (end < s.size() && s[end] >= '0' && s[end] <= '9') ++end, digits = true;
  }
  if (!digits) return 0.0;
  std::string_view number = s.substr(0, end);
  if (!number.empty() && number.front() == '+') number.remove_prefix(1);
  double value = 0.0;
  auto result = std::from_chars(number.data(), number.data() + number.size(), value);
  if (result.ec != std::errc()) return 0.0;
  return value;
}

}  // namespace

// Writes the mask's output for value into out (at least 420 bytes); returns its length.
std::size_t formatMaskInto(char* out, double value, Mask mask) {
  const MaskShape shape = shapeOf(mask);
  if (!std::isfinite(value)) value = 0.0;
  // to_chars rounds the exact binary value half to even, as printf does.
  char plain[400];
  const auto written = std::to_chars(plain, plain + sizeof plain, value, std::chars_format::fixed, shape.decimals);
  std::string_view text(plain, written.ec == std::errc() ? static_cast<std::size_t>(written.ptr - plain) : 0);
  bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  // A value that rounds to zero is written without its sign.
  if (negative && text.find_first_not_of("0.") == std::string_view::npos) negative = false;
  const std::size_t point = text.find('.');
  const std::string_view integer = text.substr(0, point);
  std::size_t n = 0;
  if (negative) out[n++] = '-';
  for (std::size_t i = 0; i < integer.size(); ++i) {
    if (shape.thousands && i > 0 && (integer.size() - i) % 3 == 0) out[n++] = ',';
    out[n++] = integer[i];
  }
  if (point != std::string_view::npos)
    for (char ch : text.substr(point)) out[n++] = ch;
  return n;
}

std::string formatMask(double value, Mask mask) {
  char buffer[kFormatBuffer];
  return std::string(buffer, formatMaskInto(buffer, value, mask));
}

std::string toDisplayNumber(std::string_view text) {
  std::string out(text);
  for (char& ch : out) {
    if (ch == '.')
      ch = ',';
    else if (ch == ',')
      ch = '.';
  }
  return out;
}

std::string toParsableNumber(std::string_view text) {
  std::string swapped = toDisplayNumber(text);
  std::string out;
  out.reserve(swapped.size());
  for (char ch : swapped)
    if (ch != ',') out += ch;
  return out;
}

namespace {

// Blanks at the start; right-aligned fields have many, so they are skipped a word at a time.
std::size_t leadingBlanks(std::string_view s) {
  constexpr std::uint64_t kEightBlanks = 0x2020202020202020;
  std::size_t i = 0;
  for (; i + sizeof kEightBlanks <= s.size(); i += sizeof kEightBlanks) {
    std::uint64_t word = 0;
    std::memcpy(&word, s.data() + i, sizeof word);
    // The first byte that is not a blank: the lowest set byte of the difference in memory order.
    if (const std::uint64_t other = word ^ kEightBlanks; other != 0) {
      const int bit = std::endian::native == std::endian::little ? std::countr_zero(other) : std::countl_zero(other);
      return i + static_cast<std::size_t>(bit / 8);
    }
  }
  while (i < s.size() && s[i] == ' ') ++i;
  return i;
}

// The common display numbers ("1.234,50", "-0,0125": up to 15 digits) read
// without building the parsable text: the digits as an exact integer divided by
// an exact power of ten is the correctly rounded value, as from_chars gives.
// Anything else takes the general path. `text` starts after the leading blanks;
// the number ends at the first character not part of it, so trailing blanks
// need no trimming.
std::optional<double> parseShortDisplayNumber(std::string_view text) {
  constexpr std::size_t kMaxDigits = 15;  // below 2^53: the integer is exact, and so is its power of ten
  static constexpr double kPowers[kMaxDigits + 1] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                     1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const char* p = text.data();
  const char* const end = p + text.size();
  bool negative = false;
  if (p != end && (*p == '-' || *p == '+')) negative = *p++ == '-';
  std::uint64_t digits = 0;  // wraps harmlessly past kMaxDigits digits, which are refused below
  std::size_t count = 0;     // digits read, leading zeros included
  std::size_t decimals = 0;
  // Integer part: digits, and points grouping thousands.
  for (; p != end; ++p) {
    const unsigned digit = static_cast<unsigned char>(*p) - unsigned{'0'};
    if (digit <= 9) {
      digits = digits * 10 + digit;
      ++count;
    } else if (*p != '.') {
      break;
    }
  }
  if (p != end && *p == ',') {
    for (++p; p != end; ++p) {
      const unsigned digit = static_cast<unsigned char>(*p) - unsigned{'0'};
      if (digit > 9) break;
      digits = digits * 10 + digit;
      ++decimals;
    }
    // A point among the decimals is dropped too, and a second comma ends the
    // number: both rare enough for the general path.
    if (p != end && (*p == '.' || *p == ',')) return std::nullopt;
  }
  count += decimals;
  // Without a digit the general path decides (blanks or a sign uncovered by dropped points).
  if (count == 0 || count > kMaxDigits) return std::nullopt;
  const double value = static_cast<double>(digits) / kPowers[decimals];
  return negative ? -value : value;
}

}  // namespace

double parseDisplayNumber(std::string_view text) {
  const std::size_t start = leadingBlanks(text);
  if (start == text.size()) return 0.0;  // empty or blank: no number
  if (const std::optional<double> value = parseShortDisplayNumber(text.substr(start))) return *value;
  return leadingNumber(toParsableNumber(trim(text)));
}

double parseRawNumber(std::string_view text) { return leadingNumber(text); }

bool isRawNumber(std::string_view text) {
  text = trim(text);
  std::size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  bool digits = false;
  bool point = false;
  for (; i < text.size(); ++i) {
    if (text[i] >= '0' && text[i] <= '9')
      digits = true;
    else if (text[i] == '.' && !point)
      point = true;
    else
      return false;
  }
  return digits;
}

std::string displayNumber(double value, Mask mask, std::size_t width) {
  std::string out;
  appendDisplayNumber(out, value, mask, width);
  return out;
}

namespace {

// The mask's output of value in display form, written into out (kFormatBuffer bytes).
std::size_t writeDisplayNumber(char* out, double value, Mask mask) {
  const std::size_t length = formatMaskInto(out, value, mask);
  for (std::size_t i = 0; i < length; ++i) out[i] = out[i] == '.' ? ',' : out[i] == ',' ? '.' : out[i];
  return length;
}

void appendPadded(std::string& out, const char* number, std::size_t length, std::size_t width) {
  if (length < width) out.append(width - length, ' ');
  out.append(number, length);
}

}  // namespace

void appendDisplayNumber(std::string& out, double value, Mask mask, std::size_t width) {
  char buffer[kFormatBuffer];
  appendPadded(out, buffer, writeDisplayNumber(buffer, value, mask), width);
}

void appendDisplayFromRaw(std::string& out, std::string_view raw, Mask mask, std::size_t width) {
  char buffer[kFormatBuffer];
  appendPadded(out, buffer, writeDisplayFromRaw(buffer, raw, mask), width);
}

namespace {

// A raw number whose digits a mask shows as they stand: at most the mask's
// decimals, and few enough digits that its double prints them back.
struct PlainRawNumber {
  bool negative = false;
  std::string_view integer;  // no leading zeros but one; empty when there are no digits before the point
  std::string_view fraction;
  bool zero = false;
};

enum class RawShape { Empty, Plain, Other };

// Reads `raw` (blanks before, a sign, digits, a point and digits; what follows
// is not read) as a plain number of the mask. Inlined: pricing reads a number
// of every component row through it.
[[gnu::always_inline]] inline RawShape readPlainRaw(std::string_view raw, const MaskShape& shape,
                                                    PlainRawNumber& number) {
  const auto isDigit = [](char ch) { return static_cast<unsigned char>(ch - '0') <= 9; };
  const char* p = raw.data();
  const char* end = p + raw.size();
  while (p != end && *p == ' ') ++p;
  if (p != end && (*p == '-' || *p == '+')) number.negative = *p++ == '-';
  const char* integer = p;
  while (p != end && isDigit(*p)) ++p;
  const char* integerEnd = p;
  const char* fraction = p;
  const char* fractionEnd = p;
  bool fractionZero = true;
  if (p != end && *p == '.') {
    fraction = ++p;
    for (; p != end && isDigit(*p); ++p) fractionZero = fractionZero && *p == '0';
    fractionEnd = p;
  }
  while (integerEnd - integer > 1 && *integer == '0') ++integer;
  if (integer == integerEnd && fraction == fractionEnd) return RawShape::Empty;
  const auto decimals = static_cast<std::size_t>(shape.decimals);
  const auto fractionSize = static_cast<std::size_t>(fractionEnd - fraction);
  const auto integerSize = static_cast<std::size_t>(integerEnd - integer);
  if (fractionSize > decimals || integerSize + decimals > 15) return RawShape::Other;
  number.integer = std::string_view(integer, integerSize);
  number.fraction = std::string_view(fraction, fractionSize);
  number.zero = (integerSize == 0 || (integerSize == 1 && *integer == '0')) && fractionZero;
  return RawShape::Plain;
}

}  // namespace

std::size_t writeDisplayFromRaw(char* out, std::string_view raw, Mask mask) {
  // Most raw numbers carry no more decimals than their mask and few digits: then
  // the double they stand for prints back the same digits, and the text is laid
  // out directly. Anything else goes through the double.
  const MaskShape shape = shapeOf(mask);
  PlainRawNumber number;
  const RawShape read = readPlainRaw(raw, shape, number);
  if (read == RawShape::Empty) return writeDisplayNumber(out, 0.0, mask);
  if (read == RawShape::Other) return writeDisplayNumber(out, parseRawNumber(raw), mask);
  const std::string_view integer = number.integer.empty() ? std::string_view("0") : number.integer;
  char* o = out;
  if (number.negative && !number.zero) *o++ = '-';
  // Thousands points before every group of three digits but the first.
  std::size_t untilPoint = shape.thousands ? (integer.size() % 3 == 0 ? 3 : integer.size() % 3) : integer.size() + 1;
  for (char digit : integer) {
    if (untilPoint == 0) {
      *o++ = '.';
      untilPoint = 3;
    }
    *o++ = digit;
    --untilPoint;
  }
  *o++ = ',';
  // The decimals (at most five), filled with zeros to the mask's count.
  std::memcpy(o, "00000000", 8);
  if (!number.fraction.empty()) std::memcpy(o, number.fraction.data(), number.fraction.size());
  return static_cast<std::size_t>(o + shape.decimals - out);
}

double displayedValueOfRaw(std::string_view raw, Mask mask) {
  const MaskShape shape = shapeOf(mask);
  PlainRawNumber number;
  if (readPlainRaw(raw, shape, number) == RawShape::Plain) {
    // The display text's digits as one integer over a power of ten, as
    // parseDisplayNumber reads them.
    static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5};
    std::uint64_t digits = 0;
    for (char digit : number.integer) digits = digits * 10 + static_cast<unsigned>(digit - '0');
    for (char digit : number.fraction) digits = digits * 10 + static_cast<unsigned>(digit - '0');
    for (std::size_t i = number.fraction.size(); i < static_cast<std::size_t>(shape.decimals); ++i) digits *= 10;
    if (number.zero) return 0.0;  // shown without its sign
    const double value = static_cast<double>(digits) / kPowers[shape.decimals];
    return number.negative ? -value : value;
  }
  char shown[kDisplayNumberRoom];
  return parseDisplayNumber(std::string_view(shown, writeDisplayFromRaw(shown, raw, mask)));
}

std::string displayFromRaw(std::string_view raw, Mask mask, std::size_t width) {
  std::string out;
  appendDisplayFromRaw(out, raw, mask, width);
  return out;
}

}  // namespace baltu::store
