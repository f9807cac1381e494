// Feeds arbitrary bytes to the budget file reader. Whatever it accepts, the
// writer must write so that it reads back the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "budget/pre_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto read = baltu::budget::readPreFile(bytes, "fuzz.pre");
  if (!read) {
    if (read.failure().message.empty()) __builtin_trap();
    return 0;
  }
  // Plain text of a 3.0 file may hold the one text a value cannot.
  if (!baltu::budget::writable(read.value())) return 0;
  const std::string written = baltu::budget::preFileBytes(read.value());
  const auto again = baltu::budget::readPreFile(written, "fuzz.pre");
  if (!again || again.value().lines.size() != read.value().lines.size()) __builtin_trap();
  if (baltu::budget::preFileBytes(again.value()) != written) __builtin_trap();
  return 0;
}
