// The folders of src/ are layers that point one way (kLayers below). A file may
// include its own folder or one its folder sits on, never a higher one; the
// core folders include no Qt header; the folders form no cycle; and every
// folder has its place in the table. tools/ and bench/ sit on top: they may
// include any folder of src/, nothing in src/ may include them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/temp_folder.h"

namespace baltu {
namespace {

namespace fs = std::filesystem;

struct Layer {
  std::string_view folder;
  std::vector<std::string_view> sitsOn;  // the folders right below it
  bool core = false;                     // plain C++: no Qt header
};

// The layer order, bottom first. A folder may include what it sits on, and
// what those sit on, down to store. settings has its place for when the
// program's settings leave pricing.
const std::vector<Layer> kLayers = {
    {"store", {}, true},
    {"settings", {"store"}, true},
    {"pricing", {"settings"}, true},
    {"startup", {"pricing"}, true},
    {"reports", {"startup"}, true},
    {"insumos", {"reports"}, true},
    {"browser", {"insumos"}, true},
    {"budget", {"browser"}, true},
    {"exchange", {"budget"}, true},
    {"compare", {"exchange"}, true},
    {"platform", {"compare"}},
    {"gui/store", {"platform"}},
    {"gui/pricing", {"gui/store"}},
    {"gui/reports", {"gui/pricing"}},
    {"gui/insumos", {"gui/reports"}},
    {"gui/browser", {"gui/insumos"}},
    {"gui/budget", {"gui/browser"}},
    {"gui/compare", {"gui/budget"}},
    {"app", {"gui/compare"}},
    {"cli", {"compare"}},
    {"tools", {"app", "cli"}},
    {"bench", {"tools"}},
};

// The folders under the project that hold code, and where "x/y.h" is looked up.
const std::vector<std::string_view> kRoots = {"src", "tools", "bench"};

const Layer* layerNamed(std::string_view folder) {
  for (const Layer& layer : kLayers)
    if (layer.folder == folder) return &layer;
  return nullptr;
}

// True when `upper` may include `lower`: the same folder, or one reached down
// the table from it.
bool mayInclude(std::string_view upper, std::string_view lower) {
  if (upper == lower) return true;
  const Layer* layer = layerNamed(upper);
  if (layer == nullptr) return false;
  return std::any_of(layer->sitsOn.begin(), layer->sitsOn.end(),
                     [lower](std::string_view below) { return mayInclude(below, lower); });
}

// The folder of a file relative to the project: "store", "gui/budget" under
// src/, "tools" or "bench" for anything under those; nothing outside the roots.
std::optional<std::string> folderOf(const fs::path& relative) {
  std::vector<std::string> parts;
  for (const fs::path& part : relative) parts.push_back(part.string());
  if (parts.size() < 2 || parts[0] == "..") return std::nullopt;
  if (parts[0] != "src") return parts[0] == "tools" || parts[0] == "bench" ? std::optional(parts[0]) : std::nullopt;
  if (parts.size() == 2) return "";  // a file right in src/
  if (parts[1] == "gui") return parts.size() == 3 ? "gui" : "gui/" + parts[2];
  return parts[1];
}

bool isSource(const fs::path& file) {
  const std::string extension = file.extension().string();
  return extension == ".h" || extension == ".hpp" || extension == ".cpp" || extension == ".cc";
}

// The project file an include names, relative to the project: beside the
// including file first (also for "../x.h"), then under each root; a quoted
// "../" include that names no file is still taken where it points. Nothing
// for a header from outside the project (<string>, <QWidget>, <gtest/gtest.h>).
std::optional<fs::path> includedFile(const fs::path& project, const fs::path& includer, const std::string& target,
                                     bool quoted) {
  const fs::path beside = (includer.parent_path() / target).lexically_normal();
  if (fs::is_regular_file(project / beside)) return beside;
  for (std::string_view root : kRoots) {
    const fs::path underRoot = (fs::path(root) / target).lexically_normal();
    if (fs::is_regular_file(project / underRoot)) return underRoot;
  }
  if (quoted && target.starts_with("..")) return beside;
  return std::nullopt;
}

struct Include {
  std::string where;              // "src/store/text.cpp:3: #include \"store/money.h\""
  std::string from;               // the including folder
  std::optional<std::string> to;  // the included folder, for a project file
  bool qt = false;
};

std::vector<Include> includesOf(const fs::path& project, const fs::path& relative, const std::string& folder) {
  static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<Include> found;
  std::ifstream in(project / relative);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    std::smatch match;
    if (!std::regex_search(line, match, include)) continue;
    const std::string target = match[2].str();
    Include item{relative.generic_string() + ":" + std::to_string(number) + ": " + line, folder, std::nullopt, false};
    if (const std::optional<fs::path> file = includedFile(project, relative, target, match[1] == "\""))
      item.to = folderOf(*file);
    else
      item.qt = target.starts_with('Q');
    found.push_back(std::move(item));
  }
  return found;
}

// A cycle of folders as "a -> b -> a", one per group of folders that reach one
// another, found from the includes alone so that no table entry can hide one.
std::vector<std::string> folderCycles(const std::map<std::string, std::set<std::string>>& graph) {
  const auto reaches = [&graph](const std::string& from, const std::string& to) {
    std::set<std::string> seen;
    std::vector<std::string> pending{from};
    while (!pending.empty()) {
      const std::string folder = pending.back();
      pending.pop_back();
      if (folder == to) return true;
      if (!seen.insert(folder).second || !graph.contains(folder)) continue;
      pending.insert(pending.end(), graph.at(folder).begin(), graph.at(folder).end());
    }
    return false;
  };
  std::vector<std::string> cycles;
  std::set<std::string> reported;
  for (const auto& [start, targets] : graph) {
    if (reported.contains(start)) continue;
    // The shortest way back to `start`, breadth first over the sorted folders.
    std::map<std::string, std::string> cameFrom;
    std::vector<std::string> frontier{start};
    std::optional<std::string> last;
    while (!frontier.empty() && !last) {
      std::vector<std::string> next;
      for (const std::string& folder : frontier) {
        if (!graph.contains(folder)) continue;
        for (const std::string& target : graph.at(folder)) {
          if (target == start) {
            last = folder;
            break;
          }
          if (cameFrom.emplace(target, folder).second) next.push_back(target);
        }
        if (last) break;
      }
      frontier = std::move(next);
    }
    if (!last) continue;
    std::vector<std::string> path{start};
    for (std::string folder = *last; folder != start; folder = cameFrom.at(folder))
      path.insert(path.begin() + 1, folder);
    std::string text = "folder cycle:";
    for (const std::string& folder : path) text += " " + folder + " ->";
    cycles.push_back(text + " " + start);
    for (const auto& [folder, unused] : graph)
      if (reaches(start, folder) && reaches(folder, start)) reported.insert(folder);
  }
  return cycles;
}

// One line per fault, sorted: an include that breaks the layers (the file, the
// line and why), a folder the table does not place, a folder cycle.
std::vector<std::string> layerFaults(const fs::path& project) {
  std::vector<std::string> found;
  std::set<std::string> unknown;
  std::map<std::string, std::set<std::string>> graph;
  for (std::string_view root : kRoots) {
    if (!fs::is_directory(project / root)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(project / root)) {
      if (!entry.is_regular_file() || !isSource(entry.path())) continue;
      const fs::path relative = entry.path().lexically_relative(project);
      const std::string folder = *folderOf(relative);
      const Layer* layer = layerNamed(folder);
      if (layer == nullptr) unknown.insert(folder.empty() ? "src" : "src/" + folder);
      for (const Include& include : includesOf(project, relative, folder)) {
        if (include.qt && layer != nullptr && layer->core) found.push_back(include.where + "  (Qt in the core)");
        if (!include.to) continue;
        if (*include.to != folder) graph[folder].insert(*include.to);
        if (layer != nullptr && !mayInclude(folder, *include.to))
          found.push_back(include.where + "  (" + folder + " may not include " + *include.to + ")");
      }
    }
  }
  for (const std::string& folder : unknown) found.push_back(folder + ": a folder the layer table does not place");
  for (const std::string& cycle : folderCycles(graph)) found.push_back(cycle);
  std::sort(found.begin(), found.end());
  return found;
}

TEST(Layers, TheSourceTreeKeepsItsLayers) {
  for (const std::string& fault : layerFaults(BALTU_PROJECT_FOLDER)) ADD_FAILURE() << fault;
}

// A small tree (files relative to the project) and every fault the check must
// report on it.
struct Tree {
  const char* name;
  std::vector<std::pair<const char*, const char*>> files;
  std::vector<std::string> faults;
};

// Names the case in test listings, in place of a dump of its bytes.
void PrintTo(const Tree& tree, std::ostream* out) { *out << tree.name; }

class LayerCheck : public ::testing::TestWithParam<Tree> {};

TEST_P(LayerCheck, ReportsEveryFaultOfTheTree) {
  test::TempFolder project;
  for (const auto& [name, text] : GetParam().files) {
    fs::create_directories((project / name).parent_path());
    project.write(name, text);
  }
  EXPECT_EQ(layerFaults(project.path()), GetParam().faults);
}

const Tree kTrees[] = {
    {"AKeptTree",
     {{"src/store/text.h", "#include <string>\n"},
      {"src/store/text.cpp", "#include \"text.h\"\n#include \"store/text.h\"\n// #include \"app/main.h\"\n"},
      {"src/settings/files.h", "#include \"store/text.h\"\n"},
      {"src/pricing/analysis.h", "#include \"settings/files.h\"\n#include \"../store/text.h\"\n"},
      {"src/budget/budget.h", "#include <store/text.h>\n#include \"pricing/analysis.h\"\n"},
      {"src/platform/screen.h", "#include <QWidget>\n#include \"budget/budget.h\"\n"},
      {"src/gui/store/list.h", "#include <QtWidgets/QListView>\n#include \"platform/screen.h\"\n"},
      {"src/gui/budget/window.h", "#include \"gui/store/list.h\"\n"},
      {"src/app/main.cpp", "#include \"gui/budget/window.h\"\n"},
      {"src/cli/cli.cpp", "#include \"budget/budget.h\"\n#include \"store/text.h\"\n"},
      {"tools/mkedition/sample.h", "#include \"app/main.cpp\"\n#include \"cli/cli.cpp\"\n"},
      {"bench/bench_edition.h", "#include <benchmark/benchmark.h>\n#include \"mkedition/sample.h\"\n"}},
     {}},
    {"AHigherLayer",
     {{"src/store/record.h", "#include <string>\n#include \"pricing/analysis.h\"\n"},
      {"src/pricing/analysis.h", "#include \"store/record.h\"\n"}},
     {"folder cycle: pricing -> store -> pricing",
      "src/store/record.h:2: #include \"pricing/analysis.h\"  (store may not include pricing)"}},
    {"AnInsumoReportInTheReports",
     {{"src/reports/listing.cpp", "#include \"insumos/where_used.h\"\n"}, {"src/insumos/where_used.h", ""}},
     {"src/reports/listing.cpp:1: #include \"insumos/where_used.h\"  (reports may not include insumos)"}},
    {"ARelativeInclude",
     {{"src/budget/print.cpp", "#include \"../gui/budget/window.h\"\n#include \"../platform/missing.h\"\n"},
      {"src/gui/budget/window.h", ""}},
     {"src/budget/print.cpp:1: #include \"../gui/budget/window.h\"  (budget may not include gui/budget)",
      "src/budget/print.cpp:2: #include \"../platform/missing.h\"  (budget may not include platform)"}},
    {"AnAngleBracketInclude",
     {{"src/reports/page.cpp", "#include <platform/screen.h>\n"}, {"src/platform/screen.h", ""}},
     {"src/reports/page.cpp:1: #include <platform/screen.h>  (reports may not include platform)"}},
    {"QtInTheCore",
     {{"src/insumos/list.cpp", "#include <QString>\n#  include <QtCore/QList>\n#include <vector>\n"},
      {"src/settings/files.cpp", "#include \"QSettings\"\n"},
      {"src/platform/screen.cpp", "#include <QScreen>\n"}},
     {"src/insumos/list.cpp:1: #include <QString>  (Qt in the core)",
      "src/insumos/list.cpp:2: #  include <QtCore/QList>  (Qt in the core)",
      "src/settings/files.cpp:1: #include \"QSettings\"  (Qt in the core)"}},
    {"TheCliReachingTheWindows",
     {{"src/cli/budget_command.cpp",
       "#include \"budget/budget.h\"\n#include \"gui/budget/window.h\"\n#include \"platform/pdf_file.h\"\n"
       "#include \"app/main_window.h\"\n"},
      {"src/budget/budget.h", ""},
      {"src/gui/budget/window.h", ""},
      {"src/platform/pdf_file.h", ""},
      {"src/app/main_window.h", ""}},
     {"src/cli/budget_command.cpp:2: #include \"gui/budget/window.h\"  (cli may not include gui/budget)",
      "src/cli/budget_command.cpp:3: #include \"platform/pdf_file.h\"  (cli may not include platform)",
      "src/cli/budget_command.cpp:4: #include \"app/main_window.h\"  (cli may not include app)"}},
    {"ToolsIncludedFromSrc",
     {{"src/app/main.cpp", "#include \"mkedition/sample_edition.h\"\n"},
      {"tools/mkedition/sample_edition.h", "#include \"bench_edition.h\"\n"},
      {"bench/bench_edition.h", ""}},
     {"src/app/main.cpp:1: #include \"mkedition/sample_edition.h\"  (app may not include tools)",
      "tools/mkedition/sample_edition.h:1: #include \"bench_edition.h\"  (tools may not include bench)"}},
    {"ACycleOfTwoGuiFolders",
     {{"src/gui/browser/list_window.h", "#include \"gui/budget/budget_window.h\"\n"},
      {"src/gui/budget/budget_window.h", "#include \"gui/browser/list_window.h\"\n"}},
     {"folder cycle: gui/browser -> gui/budget -> gui/browser",
      "src/gui/browser/list_window.h:1: #include \"gui/budget/budget_window.h\"  (gui/browser may not include "
      "gui/budget)"}},
    {"AnUnknownFolder",
     {{"src/extra/x.cpp", "#include \"store/text.h\"\n"},
      {"src/gui/misc/y.cpp", ""},
      {"src/z.cpp", ""},
      {"src/store/text.h", ""}},
     {"src/extra: a folder the layer table does not place", "src/gui/misc: a folder the layer table does not place",
      "src: a folder the layer table does not place"}},
    {"ACycleOutsideTheTable",
     {{"src/extra/a.h", "#include \"more/b.h\"\n"},
      {"src/more/b.h", "#include \"other/c.h\"\n"},
      {"src/other/c.h", "#include \"extra/a.h\"\n"}},
     {"folder cycle: extra -> more -> other -> extra", "src/extra: a folder the layer table does not place",
      "src/more: a folder the layer table does not place", "src/other: a folder the layer table does not place"}},
};

INSTANTIATE_TEST_SUITE_P(Trees, LayerCheck, ::testing::ValuesIn(kTrees),
                         [](const ::testing::TestParamInfo<Tree>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace baltu
