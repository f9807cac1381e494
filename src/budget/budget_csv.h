// The budget as comma-separated files for a spreadsheet: the budget file and,
// when the resource lists were gathered, one file each for the materials, the
// equipment and the labour. Windows-1252, CR LF rows.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "budget/budget_document.h"
#include "budget/budget_resources.h"
#include "store/user_interface.h"

namespace baltu::budget {

// One file's bytes, and the warning to show when its final total has more
// digits than a spreadsheet keeps (then written as text).
struct CsvFile {
  std::string bytes;
  std::optional<store::Message> warning;
};

struct CsvHeader {
  std::string presenter;    // Windows-1252
  bool sortByCode = false;  // /I: the code column of the resource files
};

CsvFile budgetCsv(const BudgetDocument& document, const CsvHeader& header);
CsvFile materialsCsv(const BudgetDocument& document, const CsvHeader& header, const ResourceLists& lists);
CsvFile equipmentCsv(const BudgetDocument& document, const CsvHeader& header, const ResourceLists& lists);
CsvFile labourCsv(const BudgetDocument& document, const CsvHeader& header, const ResourceLists& lists,
                  const LabourSummary& summary);

// The notice shown before the save dialog.
store::Message csvNotice();

// The resource file names beside the chosen one: its name without ".CSV" (in
// any case: "b.csv" gives "b-EQUIPOS.CSV") + "-MATERIALES.CSV", "-EQUIPOS.CSV",
// "-MANO DE OBRA.CSV".
std::filesystem::path resourceCsvPath(const std::filesystem::path& chosen, std::string_view suffix);
inline constexpr std::string_view kMaterialsSuffix = "-MATERIALES.CSV";
inline constexpr std::string_view kEquipmentSuffix = "-EQUIPOS.CSV";
inline constexpr std::string_view kLabourSuffix = "-MANO DE OBRA.CSV";

// Writes the budget file to `chosen` and, with `resources`, the non-empty
// resource files beside it, showing each warning before its file. A file that
// cannot be written shows the write error and stops the export (files written
// stay). True when every file was written.
struct CsvResources {
  const ResourceLists* lists = nullptr;
  const LabourSummary* labour = nullptr;  // the spreadsheet form
};
bool exportBudgetCsv(const std::filesystem::path& chosen, const BudgetDocument& document, const CsvHeader& header,
                     const CsvResources& resources, store::UserInterface& ui);

}  // namespace baltu::budget
