// Start-up for the command-line tool: the same sequence as the desktop program,
// with the settings in the common documents folder, questions answered the way
// that goes on and messages on stderr.
#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "cli/cli.h"
#include "startup/startup.h"
#include "store/guide_id.h"
#include "store/money.h"

namespace baltu::cli {

// Frees the loaded program, unless the process ends with the command: its
// hundreds of thousands of rows are then left for the system to take back at
// exit, which costs nothing, where freeing them one by one costs a tenth of the
// start-up. The program stays reachable until then.
struct ProgramRelease {
  ProcessEnd processEnd = ProcessEnd::Later;
  void operator()(startup::Program* program) const;
};
using LoadedProgram = std::unique_ptr<startup::Program, ProgramRelease>;

LoadedProgram loadProgram(const Invocation& invocation, store::UserInterface& ui);
// The edition in `folder` read without writing anything (no cache, no settings
// file), priced with the settings in force; for comparing editions.
LoadedProgram loadProgramReadOnly(const Invocation& invocation, const std::filesystem::path& folder,
                                  store::UserInterface& ui);

// The program a command runs on, and the guide it names when it names one.
struct CommandProgram {
  LoadedProgram program;
  std::optional<store::Guide> guide;
};

// How a command's guide is named: not at all, as loadedGuide reads it, or as searchedGuide does.
enum class GuideNames { None, Loaded, Searched };

// What every command that loads the program does first: the start-up
// (messages through `ui`), then the guide `guideName` looked up as `names`
// says. Nothing when either fails, the reason told.
std::optional<CommandProgram> loadCommandProgram(const Invocation& invocation, store::UserInterface& ui,
                                                 std::ostream& err, GuideNames names = GuideNames::None,
                                                 const std::string& guideName = {});

// A guide named on the command line that the loaded program holds; a message on err otherwise.
std::optional<store::Guide> loadedGuide(const startup::Program& program, const std::string& name, std::ostream& err);

// The message of a money amount past the fixed-point range met while `watch` was alive.
void reportMoneyOverflow(const store::MoneyOverflowWatch& watch, store::Guide guide, store::UserInterface& ui);

// As loadedGuide, and "9000" names both partidas-as-insumos guides merged.
std::optional<store::Guide> searchedGuide(const startup::Program& program, const std::string& name, std::ostream& err);

}  // namespace baltu::cli
