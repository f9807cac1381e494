// The three resource listings printed after a budget's analyses: materials
// with their transport, equipment, and labour with FCAS and allowances.
#pragma once

#include <string>

#include "budget/budget_document.h"
#include "budget/budget_resources.h"
#include "reports/print_job.h"

namespace baltu::budget {

struct ListingHeader {
  const BudgetDocument& document;
  std::string edition;
  bool sortByCode = false;  // the code column (/I)
};

// Each starts on the current page and continues on new ones.
void drawMaterialsListing(reports::PrintJob& job, const ListingHeader& header, const ResourceLists& lists);
void drawEquipmentListing(reports::PrintJob& job, const ListingHeader& header, const ResourceLists& lists);
void drawLabourListing(reports::PrintJob& job, const ListingHeader& header, const ResourceLists& lists,
                       const LabourSummary& summary);

}  // namespace baltu::budget
