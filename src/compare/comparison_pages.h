// The comparisons as printed pages: a table of rows under its headings, page
// after page, for the preview, the printer and PDF files.
#pragma once

#include <string>
#include <vector>

#include "compare/budget_comparison.h"
#include "compare/edition_comparison.h"
#include "reports/print_job.h"

namespace baltu::compare {

// The partida comparison: guide, COVENIN, both prices, the change and its split.
int printPartidaComparison(reports::PrintJob& job, reports::Destination destination, std::string_view olderName,
                           std::string_view newerName, const std::vector<PartidaChange>& changes);

// The budget on two editions: each line and the totals.
int printBudgetComparison(reports::PrintJob& job, reports::Destination destination, const BudgetComparison& comparison);

}  // namespace baltu::compare
