// Whole outputs compared with the expected files beside the tests: the file's
// bytes, and the first differing line for a readable failure.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace baltu::test {

inline std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline std::string firstDifference(const std::string& expected, const std::string& actual) {
  std::istringstream e(expected), a(actual);
  std::string el, al;
  for (int n = 1;; ++n) {
    const bool he = static_cast<bool>(std::getline(e, el));
    const bool ha = static_cast<bool>(std::getline(a, al));
    if (!he && !ha) return "identical";
    if (!he || !ha || el != al)
      return "line " + std::to_string(n) + "\n expected: " + (he ? el : "<end>") + "\n actual:   " + (ha ? al : "<end>");
  }
}

}  // namespace baltu::test
