// Rounding and fixed-point money. Money is an exact count of hundredths; a double
// appears only as the result of a product or quotient, brought back with round2.
#pragma once

#include <cstdint>
#include <string>

namespace baltu::store {

using Cents = std::int64_t;

// x scaled by 10^n, rounded to the nearest integer with ties to even, scaled back.
double round2(double x);
double round3(double x);
double round4(double x);

// round2(x) as a count of hundredths. An amount a Cents cannot hold (beyond
// 90.000.000.000.000.000,00, or not a number) gives 0 and is noted as a money
// overflow (see MoneyOverflowWatch).
Cents round2Cents(double x);

// Money overflows are counted for the running thread, as the floating-point
// status flags are, so that the pricing code deep inside a pass needs no extra
// parameter; whoever runs a pass watches it and tells the user, so that no
// amount ever turns into 0 unseen.
void noteMoneyOverflow();
class MoneyOverflowWatch {
 public:
  MoneyOverflowWatch();
  // True when an amount overflowed since the watch began.
  bool overflowed() const;

 private:
  unsigned long long start_;
};
// The message for amounts that overflowed while pricing from `source` (a file
// name, "GUIA1.DAT"), Windows-1252.
std::string moneyOverflowMessage(const std::string& source);
double centsToDouble(Cents c);

// "#,###.00" of an exact amount in display form ("1.234,50"), right-aligned to width.
std::string moneyDisplay(Cents amount, std::size_t width = 0);

}  // namespace baltu::store
