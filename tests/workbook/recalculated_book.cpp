#include "recalculated_book.h"

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include <unistd.h>

namespace baltu::test {
namespace fs = std::filesystem;

namespace {

std::string shellQuoted(const fs::path& path) {
  std::string text = "'";
  for (const char c : path.string()) text += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return text + "'";
}

std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool run(const std::string& command) { return std::system(command.c_str()) == 0; }

// Comma-separated, UTF-8, quotes around text, every sheet to its own file
// ("BOOK-SHEET.csv"), cells as shown; the last field (-1) asks for every sheet.
constexpr const char* kCsvFilter = "csv:Text - txt - csv (StarCalc):44,34,76,1,,1033,false,true,true,false,false,-1";
// Long enough for a cold start on a busy machine; LibreOffice never hangs a test.
constexpr int kTimeoutSeconds = 120;

}  // namespace

fs::path sofficeProgram() {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path != nullptr ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');) {
    const fs::path candidate = fs::path(folder) / "soffice";
    if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

int forgetFormulaResults(const fs::path& book, const fs::path& work) {
  const fs::path parts = work / (book.stem().string() + "-partes");
  fs::remove_all(parts);
  if (!run("unzip -q " + shellQuoted(book) + " -d " + shellQuoted(parts))) return 0;
  static const std::regex storedResult("</f><v>[^<]*</v>");
  int removed = 0;
  for (const auto& entry : fs::directory_iterator(parts / "xl" / "worksheets")) {
    if (entry.path().extension() != ".xml") continue;
    const std::string xml = readAll(entry.path());
    removed += static_cast<int>(
        std::distance(std::sregex_iterator(xml.begin(), xml.end(), storedResult), std::sregex_iterator()));
    std::ofstream(entry.path(), std::ios::binary) << std::regex_replace(xml, storedResult, "</f>");
  }
  fs::remove(book);
  if (!run("cd " + shellQuoted(parts) + " && zip -q -X -r " + shellQuoted(fs::absolute(book)) + " .")) return 0;
  return removed;
}

std::vector<RecalculatedBook> recalculate(const std::vector<fs::path>& books, const fs::path& work,
                                          std::string& error) {
  // A profile and a home of its own: runs in parallel never share LibreOffice's
  // lock or settings, and no display is used.
  const fs::path out = work / "recalculado";
  const fs::path log = work / "soffice.log";
  fs::create_directories(work / "home");
  std::string command = "cd " + shellQuoted(work) + " && timeout -k 10 " + std::to_string(kTimeoutSeconds) +
                        " env -u DISPLAY -u WAYLAND_DISPLAY HOME=" + shellQuoted(work / "home") + " " +
                        shellQuoted(sofficeProgram()) + " " +
                        shellQuoted("-env:UserInstallation=file://" + (work / "perfil").string()) +
                        " --headless --invisible --nologo --nodefault --norestore --nolockcheck --convert-to " +
                        shellQuoted(kCsvFilter) + " --outdir " + shellQuoted(out);
  for (const fs::path& book : books) command += " " + shellQuoted(book);
  command += " >" + shellQuoted(log) + " 2>&1";
  if (!run(command)) {
    error = "soffice failed or took more than " + std::to_string(kTimeoutSeconds) + " s:\n" + readAll(log);
    return {};
  }
  std::vector<RecalculatedBook> recalculated;
  for (const fs::path& book : books) {
    RecalculatedBook sheets;
    const std::string prefix = book.stem().string() + "-";
    for (const auto& entry : fs::directory_iterator(out)) {
      const std::string name = entry.path().stem().string();
      if (entry.path().extension() == ".csv" && name.starts_with(prefix))
        sheets[name.substr(prefix.size())] = parseCsv(readAll(entry.path()));
    }
    if (sheets.empty()) {
      error = "soffice wrote no sheet of " + book.filename().string() + ":\n" + readAll(log);
      return {};
    }
    recalculated.push_back(std::move(sheets));
  }
  return recalculated;
}

SheetRows parseCsv(const std::string& text, char separator) {
  SheetRows rows(1, std::vector<std::string>(1));
  bool inQuotes = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    std::string& cell = rows.back().back();
    if (inQuotes) {
      if (c != '"')
        cell += c;
      else if (i + 1 < text.size() && text[i + 1] == '"')
        cell += text[++i];
      else
        inQuotes = false;
    } else if (c == '"') {
      inQuotes = true;
    } else if (c == separator) {
      rows.back().emplace_back();
    } else if (c == '\n') {
      rows.emplace_back(1);
    } else if (c != '\r') {
      cell += c;
    }
  }
  if (rows.back().size() == 1 && rows.back().front().empty()) rows.pop_back();
  return rows;
}

long long shownCents(const std::string& text) {
  long long cents = 0;
  for (const char c : text)
    if (c >= '0' && c <= '9') cents = cents * 10 + (c - '0');
  return text.find('-') != std::string::npos ? -cents : cents;
}

std::string amountInRowOf(const SheetRows& rows, const std::string& label) {
  for (const std::vector<std::string>& row : rows) {
    bool found = false;
    std::string last;
    for (const std::string& cell : row) {
      found = found || cell == label;
      if (!cell.empty()) last = cell;
    }
    if (found) return last;
  }
  return {};
}

}  // namespace baltu::test
