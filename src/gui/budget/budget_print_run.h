// "Im&primir" of the budget window: the budget to the preview or the printer,
// or written as CSV files, as an Excel workbook or as a BC3 file, with or without the
// analyses and resource listings, the labour listing under one FCAS rule.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "budget/budget_resources.h"

class QWidget;

namespace baltu::platform {
class QtUserInterface;
}

namespace baltu::budget {
class BudgetSession;
}

namespace baltu::budget::ui {

// Comparison: the budget priced on another edition beside its prices here, in the preview.
enum class BudgetOutput { Screen = 1, Printer = 2, Spreadsheet = 3, Workbook = 4, Bc3 = 5, Comparison = 6 };

struct BudgetPrintRequest {
  BudgetOutput output = BudgetOutput::Screen;
  bool withAnalyses = false;
  FcasRule fcasRule = FcasRule::Highest;
};

// What the run needs of the running program.
struct BudgetPrintEnvironment {
  std::filesystem::path reportImages;           // the folder of the report images
  std::string editionName;                      // the running edition (Windows-1252)
  bool sortByCode = false;                      // /I
  std::filesystem::path commonDataFolder;       // where the presenter name is kept
  std::filesystem::path userDocuments;          // the budget folder's parent
  std::filesystem::path rememberedFolder;       // the folder last used in a budget file dialog
  std::filesystem::path commonDocumentsFolder;  // another edition is read with the settings in it
};

// Runs a request: the document to the preview or the printer (a progress
// window above 10 lines to the printer), or the CSV files, or the workbook,
// each through its save dialog, or the comparison with the edition of a folder
// the user chooses (read without writing anything) in the preview. Returns the folder a file was saved in, when
// one was (the window remembers it).
std::optional<std::filesystem::path> runBudgetPrint(BudgetSession& session, const BudgetPrintRequest& request,
                                                    const BudgetPrintEnvironment& environment,
                                                    platform::QtUserInterface& ui, QWidget* parent);

}  // namespace baltu::budget::ui
