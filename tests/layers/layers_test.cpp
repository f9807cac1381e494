// The layers of src/ point one way: store <- pricing <- startup <- browser,
// insumos, reports, budget <- platform <- the ui folders <- app and cli. A file
// may include its own layer or a lower one, never a higher one, and the core
// folders include no Qt header.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace baltu {
namespace {

namespace fs = std::filesystem;

// The layer of a path relative to src/ ("store/text.h", "browser/ui/x.h");
// nothing for a folder outside the layers.
std::optional<int> layerOf(const fs::path& relative) {
  auto part = relative.begin();
  if (part == relative.end()) return std::nullopt;
  const std::string folder = part->string();
  if (++part != relative.end() && part->string() == "ui" && std::next(part) != relative.end()) return 5;
  if (folder == "store") return 0;
  if (folder == "pricing") return 1;
  if (folder == "startup") return 2;
  if (folder == "browser" || folder == "insumos" || folder == "reports" || folder == "budget") return 3;
  if (folder == "platform") return 4;
  if (folder == "app" || folder == "cli") return 6;
  return std::nullopt;
}

// One line per include that breaks the layers: the file, the include and why.
std::vector<std::string> layerViolations(const fs::path& sourceFolder) {
  static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(sourceFolder)) {
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
    const fs::path relative = entry.path().lexically_relative(sourceFolder);
    const std::optional<int> layer = layerOf(relative);
    if (!layer) continue;
    const bool core = *layer <= 3;
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      std::smatch match;
      if (!std::regex_search(line, match, include)) continue;
      const std::string target = match[2].str();
      const std::string where = relative.generic_string() + ":" + std::to_string(number) + ": " + line;
      if (match[1] == "<") {
        if (core && target.starts_with('Q')) found.push_back(where + "  (Qt in the core)");
        continue;
      }
      const std::optional<int> targetLayer = layerOf(fs::path(target));
      if (targetLayer && *targetLayer > *layer) found.push_back(where + "  (a higher layer)");
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

TEST(Layers, NoFileIncludesAHigherLayerOrQtInTheCore) {
  const std::vector<std::string> found = layerViolations(BALTU_SOURCE_FOLDER);
  for (const std::string& violation : found) ADD_FAILURE() << "src/" << violation;
}

TEST(Layers, TheCheckReportsWhatBreaksTheLayers) {
  test::TempFolder tree;
  const auto file = [&tree](const std::string& name, const std::string& text) {
    fs::create_directories((tree / name).parent_path());
    tree.write(name, text);
  };
  file("store/record.h", "#include <string>\n#include \"pricing/analysis.h\"\n");
  file("store/text.cpp", "#include <QString>\n// #include \"app/main_window.h\"\n");
  file("pricing/analysis.h", "#include \"store/record.h\"\n#include \"pricing/edition_table.h\"\n");
  file("reports/listing.cpp", "#include \"insumos/where_used.h\"\n#include \"platform/screen.h\"\n");
  file("browser/list.cpp", "#  include \"browser/ui/list_window.h\"\n");
  file("browser/ui/list_window.cpp",
       "#include <QWidget>\n#include \"pricing/ui/admin_panel.h\"\n#include \"app/main_window.h\"\n");
  file("platform/screen.cpp", "#include \"browser/ui/list_window.h\"\n#include \"store/record.h\"\n");
  file("cli/main.cpp", "#include \"app/main_window.h\"\n#include \"mkedition/sample_edition.h\"\n");

  EXPECT_EQ(layerViolations(tree.path()),
            (std::vector<std::string>{
                "browser/list.cpp:1: #  include \"browser/ui/list_window.h\"  (a higher layer)",
                "browser/ui/list_window.cpp:3: #include \"app/main_window.h\"  (a higher layer)",
                "platform/screen.cpp:1: #include \"browser/ui/list_window.h\"  (a higher layer)",
                "reports/listing.cpp:2: #include \"platform/screen.h\"  (a higher layer)",
                "store/record.h:2: #include \"pricing/analysis.h\"  (a higher layer)",
                "store/text.cpp:1: #include <QString>  (Qt in the core)",
            }));
}

}  // namespace
}  // namespace baltu
