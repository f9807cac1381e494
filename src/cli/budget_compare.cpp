/*
 * Prices the budget of an open session on another edition and writes the comparison in one form.
 * Before anything is loaded, it checks that the writer the chosen output needs is available. It
 * then loads the other edition read-only and compares. The output is picked in a fixed order:
 * pages (dump or PDF), then workbook, then CSV, else text on stdout.
 */
#include "cli/budget_compare.h"

#include <sstream>

#include "cli/cli_user_interface.h"
#include "cli/program_loader.h"
#include "cli/report_output.h"
#include "compare/budget_comparison.h"
#include "compare/comparison_pages.h"
#include "store/text.h"

namespace baltu::cli {

int compareBudgetWith(const Invocation& invocation, const budget::BudgetSession& opened,
                      const std::filesystem::path& otherFolder, const BudgetComparisonOutput& output, std::ostream& out,
                      std::ostream& err) {
  // The dump and the PDF both come from the same laid-out pages, so either one needs the page
  // checks.
  const bool printed = output.dump || output.pdf;
  // With only --dump, the empty path is passed.
  if (printed && !canWritePages(invocation, output.pdf.value_or(std::filesystem::path()), err)) return kFailure;
  if (output.xlsx && !canWriteWorkbooks(invocation, err)) return kFailure;
  CliUserInterface ui(err);
  const LoadedProgram other = loadProgramReadOnly(invocation, otherFolder, ui);
  if (!other) return kFailure;
  const std::optional<compare::BudgetComparison> compared = compare::compareBudgetOn(opened, *other, ui);
  if (!compared) return kFailure;
  const compare::BudgetComparison& comparison = *compared;
  if (printed) {
    const std::unique_ptr<reports::TextMeasure> measure = invocation.measure();
    if (!measure) return kFailure;  // the maker said why
    reports::PrintJob job(*measure, ui);
    compare::printBudgetComparison(job, reports::Destination::Screen, comparison);
    return writePageOutput(invocation, job.document(), output.pdf.value_or(std::filesystem::path()), out, err);
  }
  // The earlier return means that when several outputs are set, the pages win over the workbook,
  // and the workbook over CSV.
  if (output.xlsx)
    return writeWorkbookOutput(invocation, compare::budgetComparisonTable(comparison), "Presupuesto", *output.xlsx,
                               err);
  std::ostringstream bytes;
  if (output.csv) {
    compare::writeBudgetComparisonCsv(bytes, comparison);
    // The CSV keeps the bytes as the writer produced them; the text below is turned into UTF-8 for
    // the terminal.
    return writeOutput(bytes.str(), output.csv->string(), out, err);
  }
  compare::writeBudgetComparisonText(bytes, comparison);
  // The empty file name sends the text to `out`.
  return writeOutput(store::toUtf8(bytes.str()), {}, out, err);
}

}  // namespace baltu::cli
