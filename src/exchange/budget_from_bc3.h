// A BC3 budget as the lines of a budget file: every partida under the root
// (chapters, nested ones too, flattened in their order) becomes a line with
// its quantity, summary and price; a code that names a partida of the guide
// list becomes that partida's line, any other an own partida.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "budget/pre_file.h"
#include "exchange/bc3_reader.h"
#include "store/failure.h"
#include "store/record.h"
#include "store/tables.h"

namespace baltu::exchange {

struct BudgetFromBc3 {
  budget::PreFile file;
  // What a budget file cannot hold and was flattened, one sentence each
  // (Windows-1252); empty when nothing was.
  std::vector<std::string> flattened;
};

// `base`: the budget file of the open budget (guide, edition, values, region),
// whose header and lines are replaced. `guidePartidas`: the guide list.
store::Expected<BudgetFromBc3> budgetFromBc3(const ReadBc3& read, const std::filesystem::path& path,
                                             budget::PreFile base, const store::Table& guidePartidas);

// The message that tells what was flattened; nothing when nothing was.
std::optional<std::string> flattenedNotice(const BudgetFromBc3& budget);

}  // namespace baltu::exchange

namespace baltu::budget {
class BudgetSession;
}

namespace baltu::exchange {

// Reads the BC3 file at `path` as a budget of `session`'s guide, over what
// the open budget would save (session.fileContents()). A failure carries the
// message to show.
store::Expected<BudgetFromBc3> loadBudgetBc3(const std::filesystem::path& path, const budget::BudgetSession& session);

// Where a budget read from `bc3Path` is saved: beside it, as a .pre file of
// the same name, or "NAME (2).pre", "NAME (3).pre"... when that name is taken,
// so that saving it never replaces another budget.
std::filesystem::path budgetPathFor(const std::filesystem::path& bc3Path);

}  // namespace baltu::exchange
