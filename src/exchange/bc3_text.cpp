/*
 * Gives program texts the forms a BC3 field may hold. Codes keep only the allowed characters and
 * at most kCodeLength of them. Free text has its separators replaced, one byte for one, and
 * summaries are cut to kSummaryLength. Money is written as exact hundredths and other numbers to a
 * fixed count of decimals. roundedTo parses decimalText back, so the writer can predict what a
 * reader will get.
 */
#include "exchange/bc3_text.h"

#include <cmath>
#include <cstdio>

#include "store/text.h"

namespace baltu::exchange {

bool isBc3CodeCharacter(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == 0xD1 || u == 0xF1 ||
         c == '.' || c == '$' || c == '#' || c == '%' || c == '&' || c == '_';
}

// Trims first, then replaces, so inner blanks and slashes become "_" and the length is kept: "  A
// 01/b " gives "A_01_b".
std::string bc3Code(std::string_view text) {
  std::string code;
  for (char c : store::trim(text)) {
    if (code.size() == kCodeLength) break;
    code += isBc3CodeCharacter(c) ? c : '_';
  }
  return code;
}

std::string bc3Text(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '|')
      out += '\xA6';  // "¦"
    else if (c == '\\')
      out += '/';
    else if (c == '~')
      out += '-';
    else if ((u < 0x20 && c != '\t') || u == 0x7F)
      out += ' ';
    else
      out += c;
  }
  return out;
}

std::string bc3Summary(std::string_view description) {
  // Cut at kSummaryLength bytes, then trailing blanks are dropped, so a cut just after a blank can
  // give fewer than 80.
  std::string text(store::trim(bc3Text(description)));
  if (text.size() > kSummaryLength)
    text = std::string(store::trimRight(std::string_view(text).substr(0, kSummaryLength)));
  return text;
}

std::string centsText(store::Cents amount) {
  const bool negative = amount < 0;
  // Negating in unsigned arithmetic keeps the most negative value from overflowing. -5 gives
  // "-0.05" and 123456 gives "1234.56".
  const std::uint64_t magnitude =
      negative ? 0 - static_cast<std::uint64_t>(amount) : static_cast<std::uint64_t>(amount);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%s%llu.%02llu", negative ? "-" : "",
                static_cast<unsigned long long>(magnitude / 100), static_cast<unsigned long long>(magnitude % 100));
  return buffer;
}

std::string decimalText(double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  std::string text = buffer;
  // Zeros are stripped only after a point, so "100" at 0 decimals stays "100", and 12.5 at 2 goes
  // "12.50", "12.5".
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  // A tiny negative rounds to "-0.00000000", strips to "-0", and is written as "0".
  if (text == "-0") text = "0";
  return text;
}

double roundedTo(double value, int decimals) { return std::strtod(decimalText(value, decimals).c_str(), nullptr); }

std::string bc3Date(std::string_view date) {
  date = store::trim(date);
  // Both separators must be the same, and only digits are checked, not the calendar: "12-34-5678"
  // gives "12345678".
  if (date.size() != 10 || (date[2] != '/' && date[2] != '-') || date[5] != date[2]) return {};
  std::string out;
  for (std::size_t i : {0u, 1u, 3u, 4u, 6u, 7u, 8u, 9u}) {
    if (date[i] < '0' || date[i] > '9') return {};
    out += date[i];
  }
  return out;
}

}  // namespace baltu::exchange
