// The forms a BC3 file gives codes, texts, numbers and dates: what may stand
// in a field, since the format has no escape.
#pragma once

#include <string>
#include <string_view>

#include "store/money.h"

namespace baltu::exchange {

inline constexpr std::size_t kCodeLength = 20;
inline constexpr std::size_t kSummaryLength = 80;

// A code of at most 20 characters of A-Z a-z 0-9 ñ Ñ . $ # % & _: every other
// character becomes "_", blanks at both ends are dropped.
std::string bc3Code(std::string_view text);
bool isBc3CodeCharacter(char c);

// A text with no separator in it: "|" becomes "¦", "\" "/", "~" "-", and any
// control character but tab a blank (Windows-1252 in and out).
std::string bc3Text(std::string_view text);
// The summary of a description: bc3Text, blanks at both ends dropped, cut to
// kSummaryLength characters.
std::string bc3Summary(std::string_view description);

// Hundredths as "1234.56", "-0.05".
std::string centsText(store::Cents amount);
// `value` rounded to `decimals`, "." as the point, without trailing zeros ("12.5", "0.03333333").
std::string decimalText(double value, int decimals);
// `value` rounded to `decimals` as a double: the value a reader parses from decimalText.
double roundedTo(double value, int decimals);

// "dd/mm/yyyy" (or with "-") as DDMMAAAA; empty for anything else.
std::string bc3Date(std::string_view date);

}  // namespace baltu::exchange
