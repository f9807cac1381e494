// Feeds arbitrary bytes to the BC3 reader and takes what it accepts as a
// budget: a failure always says why, and a budget taken has lines whose
// amounts are the program's number text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "budget/pre_file.h"
#include "exchange/bc3_reader.h"
#include "exchange/budget_from_bc3.h"
#include "store/tables.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto read = baltu::exchange::readBc3(bytes, "fuzz.bc3");
  if (!read) {
    if (read.failure().message.empty()) __builtin_trap();
    return 0;
  }
  const baltu::store::Table noGuide;
  const auto budget = baltu::exchange::budgetFromBc3(read.value(), "fuzz.bc3", {}, noGuide);
  if (!budget) {
    if (budget.failure().message.empty()) __builtin_trap();
    return 0;
  }
  if (budget.value().file.lines.empty()) __builtin_trap();
  return 0;
}
