// The budget as an Excel workbook: the budget sheet with the lines as numbers,
// each line total and the subtotal, I.V.A. and total as live formulas, and one
// sheet per resource list gathered with the analyses, the labour sheet closing
// as the printed labour listing does. Recalculated by a spreadsheet, the
// formulas give the program's very figures: money is rounded half to even in
// cents, as the program rounds it.
#pragma once

#include <filesystem>
#include <string>

#include "budget/budget_csv.h"
#include "budget/budget_document.h"
#include "budget/budget_resources.h"

namespace baltu::budget {

struct WorkbookContent {
  const BudgetDocument& document;
  CsvHeader header;                              // presenter and the code column of the resource sheets
  double ivaPercent = 0;                         // the I.V.A. % of the window's totals
  const GatheredResources* resources = nullptr;  // the resource sheets, when gathered
};

// Writes the workbook whole as every file is written (store::writeFileAtomically).
// False with `error` (Windows-1252, the number and the reason) when it could not be written.
bool writeBudgetWorkbook(const std::filesystem::path& path, const WorkbookContent& content, std::string& error);

}  // namespace baltu::budget
