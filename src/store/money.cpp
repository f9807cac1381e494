/*
 * Rounds doubles to fixed decimals, converts amounts to whole cents and formats them. It counts,
 * per thread, the amounts too large for cents, so a pass can find them through a watch taken at
 * its start.
 */
#include "store/money.h"

#include <cmath>

#include "store/text.h"

namespace baltu::store {

// nearbyint follows the current rounding mode, which is ties-to-even by default.
double round2(double x) { return std::nearbyint(x * 100.0) / 100.0; }
double round3(double x) { return std::nearbyint(x * 1000.0) / 1000.0; }
double round4(double x) { return std::nearbyint(x * 10000.0) / 10000.0; }

namespace {
// A watch records this counter when it is made and compares against it later, so watches can nest
// and the counter never needs resetting.
thread_local unsigned long long moneyOverflows = 0;
}  // namespace

void noteMoneyOverflow() { ++moneyOverflows; }

MoneyOverflowWatch::MoneyOverflowWatch() : start_(moneyOverflows) {}

bool MoneyOverflowWatch::overflowed() const { return moneyOverflows != start_; }

std::string moneyOverflowMessage(const std::string& source) {
  return cp("Algunos importes calculados con los datos de ") + source +
         cp(" son demasiado grandes para Baltu (más de 90.000.000.000.000.000,00) o no son números, y se muestran "
            "como 0,00.\r\n\r\nRevise las cantidades y costos de ") +
         source + cp(" y los Valores Administrativos.");
}

Cents round2Cents(double x) {
  const double scaled = std::nearbyint(x * 100.0);
  // The 9.0e18 bound keeps the cast below the int64 limit of about 9.22e18; NaN and infinity fail
  // isfinite.
  if (!std::isfinite(scaled) || std::fabs(scaled) > 9.0e18) {
    noteMoneyOverflow();
    return 0;
  }
  return static_cast<Cents>(scaled);
}

double centsToDouble(Cents c) { return static_cast<double>(c) / 100.0; }

std::string moneyDisplay(Cents amount, std::size_t width) {
  const bool negative = amount < 0;
  // Negating in unsigned arithmetic keeps the magnitude of the most negative value representable.
  const std::uint64_t magnitude =
      negative ? 0 - static_cast<std::uint64_t>(amount) : static_cast<std::uint64_t>(amount);
  const std::string integer = std::to_string(magnitude / 100);
  std::string text;
  for (std::size_t i = 0; i < integer.size(); ++i) {
    // A point goes before each group of three digits counted from the right: 123456789 cents gives
    // 1234567 and then "1.234.567,89".
    if (i > 0 && (integer.size() - i) % 3 == 0) text += '.';
    text += integer[i];
  }
  const unsigned fraction = static_cast<unsigned>(magnitude % 100);
  text += ',';
  text += static_cast<char>('0' + fraction / 10);
  text += static_cast<char>('0' + fraction % 10);
  return rightAlign((negative ? "-" : "") + text, width);
}

}  // namespace baltu::store
