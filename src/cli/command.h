// The declaration of a baltu-cli command: the word that names it, its usage
// (printed when its arguments cannot be read), its lines in the help text and
// what runs it. The dispatcher and the help text are built from the table of
// these declarations.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "cli/cli.h"

namespace baltu::cli {

struct Command {
  std::string_view word;
  std::string_view usage;
  std::string_view help;
  int (*run)(const Invocation& invocation, std::ostream& out, std::ostream& err);
};

extern const Command kInfoCommand;
extern const Command kListingCommand;
extern const Command kAnalysisCommand;
extern const Command kApuCommand;
extern const Command kBudgetCommand;
extern const Command kInsumosCommand;
extern const Command kWhereUsedCommand;
extern const Command kUsageExportCommand;
extern const Command kBc3Command;
extern const Command kCompareCommand;

// The text of --help, also printed after a line that cannot be read.
const std::string& usageText();

}  // namespace baltu::cli
