// "Im&primir" of the budget: where the budget goes ("Pan&talla", "&Impresora",
// "Archivo compatible Excel", and the Excel workbook), whether the analyses and
// resource listings go with it ("Imprimir A.P.U. y Resumen General") and the
// FCAS rule of the labour listing ("Usar FCAS:").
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

enum class BudgetOutput { Screen = 1, Printer = 2, Spreadsheet = 3, Workbook = 4 };

struct BudgetPrintRequest {
  BudgetOutput output = BudgetOutput::Screen;
  bool withAnalyses = false;
  FcasRule fcasRule = FcasRule::Highest;
};

// What the run needs of the running program.
struct BudgetPrintEnvironment {
  std::filesystem::path reportImages;     // the folder of the report images
  std::string editionName;                // the running edition (Windows-1252)
  bool sortByCode = false;                // /I
  std::filesystem::path commonDataFolder; // where the presenter name is kept
  std::filesystem::path userDocuments;    // the budget folder's parent
  std::filesystem::path rememberedFolder; // the folder last used in a budget file dialog
};

// The dialog alone, modal, starting from `initial`; the request on
// "Im&primir", nothing on "&Cancelar".
std::optional<BudgetPrintRequest> askBudgetPrint(const BudgetPrintRequest& initial, QWidget* parent);

// Runs a request: the document to the preview or the printer (a progress
// window above 10 lines to the printer), or the CSV files, or the workbook,
// each through its save dialog. Returns the folder a file was saved in, when
// one was (the window remembers it).
std::optional<std::filesystem::path> runBudgetPrint(BudgetSession& session, const BudgetPrintRequest& request,
                                                    const BudgetPrintEnvironment& environment,
                                                    platform::QtUserInterface& ui, QWidget* parent);

// The dialog, then the run of what it asked for.
std::optional<std::filesystem::path> runBudgetPrintDialog(BudgetSession& session,
                                                          const BudgetPrintEnvironment& environment,
                                                          platform::QtUserInterface& ui, QWidget* parent);

}  // namespace baltu::budget::ui
