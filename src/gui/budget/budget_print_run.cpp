#include "gui/budget/budget_print_run.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>

#include "budget/budget_csv.h"
#include "budget/budget_folder.h"
#include "budget/budget_print.h"
#include "budget/budget_session.h"
#include "budget/budget_totals.h"
#include "budget/budget_workbook.h"
#include "budget/presenter_settings.h"
#include "compare/budget_comparison.h"
#include "compare/comparison_pages.h"
#include "exchange/budget_bc3.h"
#include "platform/document_dialogs.h"
#include "platform/folder_dialog.h"
#include "platform/preview_window.h"
#include "platform/progress_window.h"
#include "platform/qt_user_interface.h"
#include "platform/report_text_measure.h"
#include "startup/edition_folder.h"
#include "startup/startup.h"
#include "store/system_error.h"
#include "store/text.h"

namespace baltu::budget::ui {
namespace {

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

// The small window shown while files are written.
class BusyNote {
 public:
  BusyNote(const char* caption, QWidget* parent) : dialog_(parent) {
    dialog_.setObjectName(QStringLiteral("busyNote"));
    dialog_.setWindowTitle(QStringLiteral("Baltu"));
    auto* layout = new QVBoxLayout(&dialog_);
    layout->addWidget(new QLabel(text(caption)));
    dialog_.show();
    QApplication::processEvents();
  }

 private:
  QDialog dialog_;
};

// The save dialog over the budget folder (created first when needed); a name
// without an extension takes `extension`.
std::optional<std::filesystem::path> askFile(const BudgetPrintEnvironment& environment, const QString& caption,
                                             const QString& filter, const char* extension,
                                             platform::QtUserInterface& ui, QWidget* parent) {
  if (const auto failed = ensureBudgetFolder(environment.userDocuments, environment.rememberedFolder))
    ui.showMessage(*failed);
  const std::filesystem::path start = dialogStartFolder(environment.userDocuments, environment.rememberedFolder);
  std::optional<std::filesystem::path> chosen = platform::askSaveFile(parent, caption, start, filter);
  if (chosen && !chosen->has_extension()) *chosen += extension;
  return chosen;
}

std::optional<GatheredResources> resourcesFor(BudgetSession& session, const BudgetPrintRequest& request,
                                              const BudgetPrintEnvironment& environment,
                                              platform::QtUserInterface& ui) {
  if (!request.withAnalyses) return std::nullopt;
  return gatherResources(session, request.fcasRule, environment.sortByCode, ui);
}

std::optional<std::filesystem::path> saveCsv(BudgetSession& session, const BudgetPrintRequest& request,
                                             const BudgetPrintEnvironment& environment, platform::QtUserInterface& ui,
                                             QWidget* parent) {
  ui.showMessage(csvNotice());
  const auto chosen = askFile(environment, text("Guardar datos de presupuesto en archivo compatible con Excel"),
                              text("Archivos CSV (*.csv *.CSV)"), ".csv", ui, parent);
  if (!chosen) return std::nullopt;
  const BusyNote note("Guardando archivos CSV ....", parent);
  const std::optional<GatheredResources> gathered = resourcesFor(session, request, environment, ui);
  std::optional<LabourSummary> labour;
  if (gathered) labour = gathered->summary(SummaryForm::Spreadsheet);
  const CsvHeader header{readPresenterName(environment.commonDataFolder), environment.sortByCode};
  const CsvResources resources{gathered ? &gathered->lists : nullptr, labour ? &*labour : nullptr};
  exportBudgetCsv(*chosen, session.document(), header, resources, ui);
  return chosen->parent_path();
}

std::optional<std::filesystem::path> saveWorkbook(BudgetSession& session, const BudgetPrintRequest& request,
                                                  const BudgetPrintEnvironment& environment,
                                                  platform::QtUserInterface& ui, QWidget* parent) {
  const auto chosen = askFile(environment, text("Guardar el presupuesto como libro de Excel"),
                              text("Libro de Excel (*.xlsx)"), ".xlsx", ui, parent);
  if (!chosen) return std::nullopt;
  const BusyNote note("Guardando libro de Excel ....", parent);
  const std::optional<GatheredResources> gathered = resourcesFor(session, request, environment, ui);
  const WorkbookContent content{session.document(),
                                CsvHeader{readPresenterName(environment.commonDataFolder), environment.sortByCode},
                                amountValue(ivaPercentTextShown(session.document())), gathered ? &*gathered : nullptr};
  std::string error;
  if (!writeBudgetWorkbook(*chosen, content, error)) {
    store::Message message;
    message.icon = store::MessageIcon::Error;
    message.text = store::cp("Ha ocurrido un error al intentar guardar el libro de Excel.\r\nError: ") + error +
                   store::cp("\r\nNombre de Archivo: ") + store::pathText(chosen->filename()) +
                   store::cp("\r\nUbicación: ") + store::pathText(chosen->parent_path());
    ui.showMessage(message);
  }
  return chosen->parent_path();
}

std::optional<std::filesystem::path> saveBc3(BudgetSession& session, const BudgetPrintEnvironment& environment,
                                             platform::QtUserInterface& ui, QWidget* parent) {
  const auto chosen = askFile(environment, text("Guardar el presupuesto como archivo BC3 (FIEBDC-3)"),
                              text("Archivos BC3 (*.bc3 *.BC3)"), ".bc3", ui, parent);
  if (!chosen) return std::nullopt;
  const BusyNote note("Guardando archivo BC3 ....", parent);
  const store::WriteResult written = exchange::writeBudgetBc3(*chosen, session, ui);
  if (!written.ok) {
    store::Message message;
    message.icon = store::MessageIcon::Error;
    message.text = exchange::bc3WriteFailureText(*chosen, written);
    ui.showMessage(message);
  }
  return chosen->parent_path();
}

void printDocument(BudgetSession& session, const BudgetPrintRequest& request, const BudgetPrintEnvironment& environment,
                   platform::QtUserInterface& ui, QWidget* parent) {
  const bool printer = request.output == BudgetOutput::Printer;
  const platform::PrinterTextMeasure measure;
  reports::PrintJob job(measure, ui);
  const BudgetPrintSettings settings{printer ? reports::Destination::Printer : reports::Destination::Screen,
                                     request.withAnalyses,
                                     request.fcasRule,
                                     environment.sortByCode,
                                     environment.reportImages,
                                     environment.editionName};
  int end = 0;
  {
    std::optional<platform::ProgressScope> progress;
    if (printer && session.document().lines.size() > 10)
      progress.emplace(ui, text("Imprimiendo Presupuesto"), text("Preparando Partida "), parent);
    end = printBudget(job, session, settings, ui);
  }
  if (end != 0) platform::presentDocument(job.document(), ui, parent);
}

// The budget priced on the edition of a folder the user chooses (the last
// edition folder that started offered first), beside its prices here.
void showComparison(const BudgetSession& session, const BudgetPrintEnvironment& environment,
                    platform::QtUserInterface& ui, QWidget* parent) {
  const std::filesystem::path start =
      startup::rememberedEditionFolder(environment.commonDataFolder).value_or(environment.userDocuments);
  const std::optional<std::filesystem::path> folder =
      platform::askForFolder(parent, text("Carpeta de la otra edición"), start);
  if (!folder) return;
  startup::StartupOptions options;
  options.startFolder = *folder;
  options.commonDocumentsFolder = environment.commonDocumentsFolder;
  options.readOnly = true;
  if (environment.sortByCode) options.arguments = {"/I"};
  const std::unique_ptr<startup::Program> other = startup::runStartup(options, ui);
  if (!other) return;  // the start-up said why
  const std::optional<compare::BudgetComparison> comparison = compare::compareBudgetOn(session, *other, ui);
  if (!comparison) return;
  const platform::PrinterTextMeasure measure;
  reports::PrintJob job(measure, ui);
  compare::printBudgetComparison(job, reports::Destination::Screen, *comparison);
  platform::presentDocument(job.document(), ui, parent);
}

}  // namespace

std::optional<std::filesystem::path> runBudgetPrint(BudgetSession& session, const BudgetPrintRequest& request,
                                                    const BudgetPrintEnvironment& environment,
                                                    platform::QtUserInterface& ui, QWidget* parent) {
  if (!session.hasLines()) {
    ui.showMessage(nothingToPrintMessage());
    return std::nullopt;
  }
  switch (request.output) {
    case BudgetOutput::Screen:
    case BudgetOutput::Printer: printDocument(session, request, environment, ui, parent); return std::nullopt;
    case BudgetOutput::Spreadsheet: return saveCsv(session, request, environment, ui, parent);
    case BudgetOutput::Workbook: return saveWorkbook(session, request, environment, ui, parent);
    case BudgetOutput::Bc3: return saveBc3(session, environment, ui, parent);
    case BudgetOutput::Comparison: showComparison(session, environment, ui, parent); return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace baltu::budget::ui
