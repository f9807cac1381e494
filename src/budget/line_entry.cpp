#include "budget/line_entry.h"

#include "budget/budget_totals.h"
#include "pricing/admin_values.h"
#include "store/money.h"
#include "store/text.h"

namespace baltu::budget {

bool withinIntegerDigits(std::string_view text, std::size_t limit) {
  return text.substr(0, text.find(',')).size() <= limit;
}

PercentEntry readPercentEntry(std::string_view text) {
  const std::string_view trimmed = store::trim(text);
  if (trimmed.empty() || trimmed.front() == '-') return {0, std::string("0")};
  const double percent = pricing::parseUserEntry(trimmed);
  if (percent > 200) return {200, std::string("200")};
  if (percent < 0) return {0, std::string("0")};
  return {percent, std::nullopt};
}

double typedAmount(std::string_view text) { return store::round2(pricing::parseUserEntry(text)); }

std::string typedTotalText(std::string_view price, std::string_view quantity) {
  return amountText(store::round2(typedAmount(price) * typedAmount(quantity)));
}

std::string comparableCode(std::string_view code) {
  static const std::string removed = store::cp(".-,;:'´`*/·@!ºª\\|#¬()=?¿¡[]{}^+¨ ");
  std::string kept;
  for (char ch : code)
    if (removed.find(ch) == std::string::npos) kept += ch;
  return kept;
}

}  // namespace baltu::budget
