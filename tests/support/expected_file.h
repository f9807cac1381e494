// Whole outputs compared with what the tests expect: files read whole, and on
// failure the first differing line named.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "store/text.h"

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
      return "line " + std::to_string(n) + "\n expected: " + (he ? el : "<end>") +
             "\n actual:   " + (ha ? al : "<end>");
  }
}

// Expected file text from UTF-8 lines: Windows-1252, every line ended by CR LF.
inline std::string fileText(const std::vector<std::string>& utf8Lines) {
  std::string out;
  for (const auto& line : utf8Lines) out += store::cp(line) + "\r\n";
  return out;
}

inline std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find("\r\n", from)) != std::string::npos; from = at + 2)
    lines.push_back(text.substr(from, at - from));
  if (from < text.size()) lines.push_back(text.substr(from) + "<no CR LF>");
  return lines;
}

// Whole outputs must match byte for byte; on failure, name the first differing line.
inline void expectSameFile(const std::string& actual, const std::string& expected) {
  if (actual == expected) return;
  const auto a = splitLines(actual);
  const auto e = splitLines(expected);
  for (std::size_t i = 0; i < std::max(a.size(), e.size()); ++i) {
    const std::string got = i < a.size() ? a[i] : "<missing>";
    const std::string want = i < e.size() ? e[i] : "<missing>";
    if (got != want) {
      ADD_FAILURE() << "first difference at line " << i + 1 << "\n  expected: [" << store::toUtf8(want)
                    << "]\n  actual:   [" << store::toUtf8(got) << "]";
      return;
    }
  }
  ADD_FAILURE() << "outputs differ outside the lines";
}

}  // namespace baltu::test
