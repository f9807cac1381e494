// baltu-cli's module as the program loads it: the core it calls is the
// program's own, so what the module's code notes in the core is seen by the
// program, and the module carries no core of its own.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "budget/budget_document.h"
#include "budget/budget_workbook.h"
#include "cli/render_module.h"
#include "store/money.h"
#include "support/temp_folder.h"

namespace baltu::cli {
namespace {

struct LineTotal {
  const char* name;
  const char* total;  // the line's total as the budget shows it
  bool overflows;     // beyond what money holds
};

class ModuleWorkbook : public ::testing::TestWithParam<LineTotal> {};

// The workbook writer rounds each line total to money in the module; an
// overflow there is counted by the program's core, where the watch looks.
TEST_P(ModuleWorkbook, AMoneyOverflowInTheModuleIsSeenByTheProgram) {
  budget::BudgetDocument document;
  budget::BudgetLine line;
  line.number = "1";
  line.code = "E.301.000.001";
  line.description = "Concreto";
  line.unit = "m3";
  line.quantity = "1,00";
  line.unitPrice = GetParam().total;
  line.total = GetParam().total;
  document.lines.push_back(line);
  const test::TempFolder folder;
  std::string error;
  std::ostringstream err;

  const store::MoneyOverflowWatch watch;
  ASSERT_TRUE(loadedWorkbookWriter(folder / "presupuesto.xlsx", {document, {}, 16, nullptr}, error, err))
      << error << err.str();
  EXPECT_EQ(watch.overflowed(), GetParam().overflows);
}

INSTANTIATE_TEST_SUITE_P(Totals, ModuleWorkbook,
                         ::testing::Values(LineTotal{"AnOrdinaryAmount", "1.200,50", false},
                                           LineTotal{"BeyondMoney", "99.999.999.999.999.999.999,00", true}),
                         [](const ::testing::TestParamInfo<LineTotal>& info) { return std::string(info.param.name); });

// The symbols `file` defines, as nm lists them: "<address> <kind> <mangled name>".
std::vector<std::pair<char, std::string>> definedSymbols(const std::string& file) {
  const std::string command = std::string(BALTU_NM) + " --defined-only " + file + " 2>/dev/null";
  std::vector<std::pair<char, std::string>> symbols;
  const std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  if (!pipe) return symbols;
  static const std::regex line(R"(^[0-9a-f]* ?(\S) (\S+)\s*$)");
  char buffer[8192];
  std::smatch match;
  while (std::fgets(buffer, sizeof buffer, pipe.get()) != nullptr) {
    const std::string text = buffer;
    if (std::regex_match(text, match, line)) symbols.emplace_back(match[1].str()[0], match[2].str());
  }
  return symbols;
}

// The module's own code is the page renderer and the workbook writer; the core
// it calls must be the program's. It may keep inline code of core classes (no
// state), but no function the core defines out of line and no core data:
// statics, vtables, type information.
TEST(RenderModule, DefinesNoCoreOfItsOwn) {
  std::set<std::string> coreDefines;
  for (const auto& [kind, name] : definedSymbols(BALTU_CORE_ARCHIVE))
    if (std::string("TDBR").find(kind) != std::string::npos) coreDefines.insert(name);
  ASSERT_FALSE(coreDefines.empty()) << "no symbols from " << BALTU_NM << " for " << BALTU_CORE_ARCHIVE;
  const auto symbols = definedSymbols(BALTU_CLI_RENDER_MODULE);
  ASSERT_FALSE(symbols.empty()) << "no symbols from " << BALTU_NM << " for " << BALTU_CLI_RENDER_MODULE;

  static const std::regex coreData(R"(^_Z(TV|TI|TS|Z|GV|GVZ)?N5baltu(5store|8settings|7pricing|7startup|7reports|)"
                                   R"(7insumos|7browser|6budget))");
  for (const auto& [kind, name] : symbols) {
    EXPECT_FALSE(coreDefines.contains(name)) << "a copy of the core's " << name;
    if (std::string("tTwWiI").find(kind) == std::string::npos) {
      EXPECT_FALSE(std::regex_search(name, coreData)) << "core data of its own: " << kind << " " << name;
    }
  }
}

}  // namespace
}  // namespace baltu::cli
