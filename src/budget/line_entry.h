// The entry rules of the budget window's boxes, kept in the core so that the
// window and the tests share them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace baltu::budget {

// Digits allowed before the decimal comma.
inline constexpr std::size_t kQuantityDigits = 7;
inline constexpr std::size_t kOwnPriceDigits = 13;
inline constexpr std::size_t kOwnCodeLength = 13;
inline constexpr std::size_t kOwnUnitLength = 6;

// True when `text` (as typed, "," the decimal comma) has at most `limit`
// characters before the comma; an edit that breaks it is undone.
bool withinIntegerDigits(std::string_view text, std::size_t limit);

// The percentage box read on every change: the percentage to apply and, when
// the box must show something else ("200" above 200, "0" when negative or
// empty), the replacement text.
struct PercentEntry {
  double percent = 100;
  std::optional<std::string> replacement;
};
PercentEntry readPercentEntry(std::string_view text);

// A typed amount ("1.234,5", "12,3") taken to two decimals, as the quantity
// and own-partida dialogs do.
double typedAmount(std::string_view text);
// The total a dialog shows while typing: price and quantity each taken to two
// decimals, multiplied, taken to two decimals, "#,###.00" in display form.
std::string typedTotalText(std::string_view price, std::string_view quantity);

// A code as the own-partida dialog compares it with the guide's codes: every
// character of ".-,;:'´`*/·@!ºª\|#¬()=?¿¡[]{}^+¨ " removed (Windows-1252).
std::string comparableCode(std::string_view code);

}  // namespace baltu::budget
