#include "cli/budget_compare.h"

#include <sstream>

#include "cli/cli_user_interface.h"
#include "cli/program_loader.h"
#include "cli/report_output.h"
#include "compare/budget_comparison.h"
#include "compare/comparison_pages.h"
#include "store/text.h"

namespace baltu::cli {
namespace {

// Messages on stderr; the question whether to recalculate a budget of another
// edition is answered No, since the comparison recalculates it with the value
// set the budget is shown with.
class OtherEditionInterface : public CliUserInterface {
 public:
  using CliUserInterface::CliUserInterface;
  store::Answer showMessage(const store::Message& message) override {
    if (message.buttons == store::MessageButtons::YesNo) return store::Answer::No;
    return CliUserInterface::showMessage(message);
  }
};

}  // namespace

int compareBudgetWith(const Invocation& invocation, const budget::BudgetSession& opened,
                      const std::string& openedEdition, const std::filesystem::path& in,
                      const std::filesystem::path& otherFolder, const BudgetComparisonOutput& output, std::ostream& out,
                      std::ostream& err) {
  const bool printed = output.dump || output.pdf;
  if (printed && !canWritePages(invocation, output.pdf.value_or(std::filesystem::path()), err)) return kFailure;
  OtherEditionInterface ui(err);
  const LoadedProgram other = loadProgramReadOnly(invocation, otherFolder, ui);
  if (!other) return kFailure;
  const budget::BudgetEnvironment& environment = opened.environment();
  if (environment.guide == store::Guide::Guia0) startup::buildGuideZero(*other, environment.mergedGuides, ui);
  if (!other->pricing->hasGuide(environment.guide)) {
    err << "La guía del presupuesto no está en la edición de " << otherFolder.string() << ".\n";
    return kFailure;
  }
  std::optional<budget::PreFile> file = budget::readBudgetFile(in, budget::FileCommand::Open, ui);
  if (!file) return kFailure;
  budget::BudgetSession session(budget::BudgetEnvironment{
      *other->pricing, environment.guide, environment.mergedGuides, other->editionName, other->region, {}});
  if (!session.openFile(in, std::move(*file), budget::FileCommand::Open, ui).opened) return kFailure;
  session.selectValueSet(opened.document().valuesInUse, ui);
  if (session.document().amountsTooLarge) return kFailure;

  const compare::BudgetComparison comparison =
      compare::compareBudgets(opened.document(), openedEdition, session.document(), other->editionName);
  if (printed) {
    const std::unique_ptr<reports::TextMeasure> measure = invocation.measure();
    if (!measure) return kFailure;  // the maker said why
    reports::PrintJob job(*measure, ui);
    compare::printBudgetComparison(job, reports::Destination::Screen, comparison);
    return writePageOutput(invocation, job.document(), output.pdf.value_or(std::filesystem::path()), out, err);
  }
  std::ostringstream bytes;
  if (output.csv) {
    compare::writeBudgetComparisonCsv(bytes, comparison);
    return writeOutput(bytes.str(), output.csv->string(), out, err);
  }
  compare::writeBudgetComparisonText(bytes, comparison);
  return writeOutput(store::toUtf8(bytes.str()), {}, out, err);
}

}  // namespace baltu::cli
