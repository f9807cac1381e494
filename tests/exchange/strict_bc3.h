// A small strict reader of BC3 files for the tests, written apart from the
// program's: it checks the syntax, the codes, that every child is defined,
// that each measurement's total is its line's quantity, and that every
// decomposed concept recomputes to its own price. Faults are listed in words.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace baltu::test {

struct StrictChild {
  std::string code;
  double factor = 1;
  double quantity = 0;
};

struct StrictConcept {
  std::string unit;
  std::string summary;
  std::int64_t price = 0;  // hundredths
  int type = 0;
  std::vector<StrictChild> children;
};

struct StrictBc3 {
  int kind = 0;  // ~V type
  std::string root;
  double ivaPercent = 0;
  std::map<std::string, StrictConcept> concepts;
  std::vector<std::string> order;  // codes in ~C order
  std::size_t measurements = 0;
  std::vector<std::string> faults;
};

StrictBc3 readStrictBc3(std::string_view bytes);

}  // namespace baltu::test
