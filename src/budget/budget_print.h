// The printed budget: the pages of budget lines with their totals carried from
// page to page, the legends of the kinds of lines, the closing totals and,
// when asked, the unit-price analyses of the guide lines followed by the
// materials, equipment and labour listings.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "budget/budget_resources.h"
#include "reports/print_job.h"
#include "store/user_interface.h"

namespace baltu::budget {

class BudgetSession;

struct BudgetPrintSettings {
  reports::Destination destination = reports::Destination::Screen;
  bool withAnalyses = false;  // "Imprimir A.P.U. y Resumen General"
  FcasRule fcasRule = FcasRule::Highest;
  bool sortByCode = false;            // /I
  std::filesystem::path imageFolder;  // where the report images are
  std::string editionName;            // the running edition, for the analysis pages
};

// The I.V.A. % text the window's totals were computed with, from its label
// "I.V.A. (" + text + " %) Bs.:".
std::string ivaPercentTextShown(const BudgetDocument& document);

// "¡No hay nada que imprimir!." (caption "Baltu - Presupuestos").
store::Message nothingToPrintMessage();

// The whole run into `job`: returns the end code (reports::kEndScreen,
// kEndPrinter, kEndStopped), or 0 when the budget has no lines (message shown)
// or the document could not start.
int printBudget(reports::PrintJob& job, BudgetSession& session, const BudgetPrintSettings& settings,
                store::UserInterface& ui);

}  // namespace baltu::budget
