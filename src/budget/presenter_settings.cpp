#include "budget/presenter_settings.h"

#include <fstream>
#include <iterator>

namespace baltu::budget {

namespace {

// The name as kept: its first line, control characters dropped, cut to size.
std::string cleanName(std::string_view text) {
  std::string name;
  for (char ch : text) {
    if (ch == '\r' || ch == '\n') break;
    if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) continue;
    if (name.size() == kPresenterNameSize) break;
    name += ch;
  }
  return name;
}

}  // namespace

std::string readPresenterName(const std::filesystem::path& settingsFolder) {
  std::ifstream in(settingsFolder / kPresenterFileName, std::ios::binary);
  if (!in) return {};
  // A name is one short line: more than a few lines' worth is never read.
  std::string text(4 * kPresenterNameSize, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  return cleanName(text);
}

store::WriteResult savePresenterName(const std::filesystem::path& settingsFolder, std::string_view name) {
  return store::writeFileAtomically(settingsFolder / kPresenterFileName, cleanName(name) + "\r\n");
}

}  // namespace baltu::budget
