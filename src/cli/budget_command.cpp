// baltu-cli budget: opens a budget file as "&Abrir" does, optionally
// recalculates, switches the value set and saves it, and prints its totals.
#include <optional>
#include <utility>

#include "budget/budget_csv.h"
#include "budget/budget_files.h"
#include "budget/budget_print.h"
#include "budget/budget_resources.h"
#include "budget/budget_session.h"
#include "budget/budget_totals.h"
#include "budget/budget_workbook.h"
#include "budget/presenter_settings.h"
#include "cli/budget_compare.h"
#include "cli/cli.h"
#include "cli/cli_user_interface.h"
#include "cli/command.h"
#include "cli/program_loader.h"
#include "cli/report_output.h"
#include "exchange/budget_bc3.h"
#include "exchange/budget_from_bc3.h"
#include "reports/page_document.h"
#include "reports/report_images.h"
#include "store/data_file.h"
#include "store/system_error.h"
#include "store/text.h"

namespace baltu::cli {
namespace {

// Three forms: open a .pre file with outputs, read a BC3 budget in its place, or compare with
// another edition's folder.
constexpr std::string_view kBudgetUsage =
    "Uso: baltu-cli budget ARCHIVO.pre [--recalculate] [--values program|budget] [--save SALIDA.pre] "
    "[--presenter NOMBRE] [--csv SALIDA.CSV [--resources]] [--xlsx SALIDA.xlsx] [--pdf SALIDA.pdf | --dump] [--apu] "
    "[--fcas mayor|ponderado] [--bc3 SALIDA.bc3]\n"
    "     baltu-cli budget --from-bc3 ARCHIVO.bc3 [--guide GUIA] [--save SALIDA.pre] [opciones de arriba]\n"
    "     baltu-cli budget ARCHIVO.pre --compare-with CARPETA [--csv SALIDA.CSV | --xlsx SALIDA.xlsx | --pdf "
    "SALIDA.pdf | --dump]\n";

// Messages on stderr; the one question an opening asks (recalculate after an
// edition change) is answered as the command line says.
class BudgetCliInterface : public CliUserInterface {
 public:
  // `recalculate` is fixed at construction and answers every Yes/No question the opening asks.
  BudgetCliInterface(std::ostream& err, bool recalculate) : CliUserInterface(err), recalculate_(recalculate) {}
  store::Answer showMessage(const store::Message& message) override {
    CliUserInterface::showMessage(message);
    // Each message is still written through the base interface before it is answered. Messages
    // other than Yes/No get store::goingOnAnswer for their buttons.
    if (message.buttons == store::MessageButtons::YesNo) {
      asked_ = true;
      return recalculate_ ? store::Answer::Yes : store::Answer::No;
    }
    return store::goingOnAnswer(message.buttons);
  }
  bool asked() const { return asked_; }

 private:
  bool recalculate_;
  bool asked_ = false;
};

// The parsed command line. `in` is either the positional budget file or the --from-bc3 file.
struct BudgetOptions {
  std::filesystem::path in;
  bool recalculate = false;
  std::optional<budget::ValueSet> values;
  std::optional<std::filesystem::path> save;
  std::optional<std::string> presenter;  // UTF-8, as typed
  std::optional<std::filesystem::path> csv;
  bool resources = false;  // the resource files beside the CSV file
  std::optional<std::filesystem::path> pdf;
  std::optional<std::filesystem::path> xlsx;
  bool dump = false;
  bool analyses = false;  // "Imprimir A.P.U. y Resumen General"
  budget::FcasRule fcasRule = budget::FcasRule::Highest;
  std::optional<std::filesystem::path> bc3;
  std::optional<std::filesystem::path> fromBc3;      // read in place of a .pre file
  std::string bc3Guide = "GUIA1";                    // the guide a BC3 budget is read with
  std::optional<std::filesystem::path> compareWith;  // another edition's folder
};

std::optional<BudgetOptions> parseBudgetOptions(const std::vector<std::string>& args, std::ostream& err) {
  BudgetOptions options;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // An option that needs a value only matches when an argument follows it. Otherwise it falls
    // through to the final branch and is rejected, since it starts with "--".
    const bool hasValue = i + 1 < args.size();
    if (arg == "--recalculate") {
      options.recalculate = true;
    } else if (arg == "--values" && hasValue) {
      const std::string& which = args[++i];
      if (which == "program")
        options.values = budget::ValueSet::Program;
      else if (which == "budget")
        options.values = budget::ValueSet::Budget;
      else {
        err << "--values espera program o budget, no " << which << "\n" << kBudgetUsage;
        return std::nullopt;
      }
    } else if (arg == "--compare-with" && hasValue) {
      options.compareWith = args[++i];
    } else if (arg == "--save" && hasValue) {
      options.save = args[++i];
    } else if (arg == "--presenter" && hasValue) {
      options.presenter = args[++i];
    } else if (arg == "--csv" && hasValue) {
      options.csv = args[++i];
    } else if (arg == "--xlsx" && hasValue) {
      options.xlsx = args[++i];
    } else if (arg == "--from-bc3" && hasValue && options.in.empty()) {
      options.fromBc3 = args[++i];
      options.in = *options.fromBc3;
    } else if (arg == "--guide" && hasValue) {
      options.bc3Guide = args[++i];
    } else if (arg == "--bc3" && hasValue) {
      options.bc3 = args[++i];
    } else if (arg == "--resources") {
      options.resources = true;
    } else if (arg == "--pdf" && hasValue) {
      options.pdf = args[++i];
    } else if (arg == "--dump") {
      options.dump = true;
    } else if (arg == "--apu") {
      options.analyses = true;
    } else if (arg == "--fcas" && hasValue) {
      const std::string& which = args[++i];
      if (which == "mayor")
        options.fcasRule = budget::FcasRule::Highest;
      else if (which == "ponderado")
        options.fcasRule = budget::FcasRule::Weighted;
      else {
        err << "--fcas espera mayor o ponderado, no " << which << "\n" << kBudgetUsage;
        return std::nullopt;
      }
    } else if (options.in.empty() && !arg.starts_with("--")) {
      options.in = arg;
    } else {
      err << "Argumento inesperado: " << arg << "\n" << kBudgetUsage;
      return std::nullopt;
    }
  }
  // The comparison writes its own CSV file, workbook, pages or text; nothing else goes with it.
  const int comparisonOutputs =
      options.csv.has_value() + options.xlsx.has_value() + options.pdf.has_value() + options.dump;
  const bool beyondComparison =
      options.save || options.presenter || options.resources || options.analyses || comparisonOutputs > 1;
  // Rejects: no input, --resources without --csv or --xlsx, --pdf together with --dump, and
  // --compare-with with --save, --presenter, --resources, --apu or more than one output.
  if (options.in.empty() || (options.resources && !options.csv && !options.xlsx) || (options.pdf && options.dump) ||
      (options.compareWith && beyondComparison)) {
    err << kBudgetUsage;
    return std::nullopt;
  }
  return options;
}

// The guides that make GUIA 0: selected in Baltu.cfg and installed.
std::array<bool, 7> mergedSelection(const startup::Program& program) {
  // Index k follows store::kCostGuides. A guide is merged only when it is installed (available)
  // and selected in the settings.
  std::array<bool, 7> selected{};
  for (std::size_t k = 0; k < selected.size(); ++k)
    selected[k] = program.available[k] && program.settings.guideZeroSelected(store::kCostGuides[k]);
  return selected;
}

// The spreadsheet files, as "Archivo compatible Excel" writes them; the
// resource files when asked for (the analysis option ticked).
bool writeCsvFiles(budget::BudgetSession& session, const BudgetOptions& options, const startup::Program& program,
                   store::UserInterface& ui) {
  // The presenter name is read from the common data folder on each call.
  const budget::CsvHeader header{budget::readPresenterName(program.commonDataFolder), program.switches.sortByCode};
  // Without --resources, only the budget file is exported, with an empty resource list.
  if (!options.resources) return budget::exportBudgetCsv(*options.csv, session.document(), header, {}, ui);
  // The labour summary is built in its spreadsheet form. Pointers to these locals are only used
  // during the export call.
  const budget::GatheredResources gathered =
      budget::gatherResources(session, options.fcasRule, program.switches.sortByCode, ui);
  const budget::LabourSummary labour = gathered.summary(budget::SummaryForm::Spreadsheet);
  return budget::exportBudgetCsv(*options.csv, session.document(), header, {&gathered.lists, &labour}, ui);
}

// The Excel workbook, with the resource sheets when asked for.
bool writeWorkbook(budget::BudgetSession& session, const BudgetOptions& options, const startup::Program& program,
                   const Invocation& invocation, store::UserInterface& ui) {
  // An invocation without a workbook writer cannot produce --xlsx. This is reported through the
  // interface and fails.
  if (!invocation.writeWorkbook) {
    ui.showMessage(
        store::Message{"Baltu", "Este baltu-cli no puede escribir libros de Excel.", store::MessageIcon::Error});
    return false;
  }
  std::optional<budget::GatheredResources> gathered;
  // Resources are gathered only for --resources. Otherwise the content carries a null pointer for
  // them.
  if (options.resources) gathered = budget::gatherResources(session, options.fcasRule, program.switches.sortByCode, ui);
  const budget::WorkbookContent content{
      session.document(),
      budget::CsvHeader{budget::readPresenterName(program.commonDataFolder), program.switches.sortByCode},
      budget::amountValue(budget::ivaPercentTextShown(session.document())), gathered ? &*gathered : nullptr};
  std::string error;
  if (invocation.writeWorkbook(*options.xlsx, content, error)) return true;
  ui.showMessage(store::Message{"Baltu",
                                "No se pudo guardar el archivo " + store::pathText(*options.xlsx) + ": " + error,
                                store::MessageIcon::Error});
  return false;
}

// The printed budget as "Pan&talla" builds it, written as a PDF file or dumped.
bool printBudgetDocument(budget::BudgetSession& session, const BudgetOptions& options, const startup::Program& program,
                         const Invocation& invocation, std::ostream& out, store::UserInterface& ui) {
  // A measurer is always required. The PDF writer is required only when --pdf was given, since
  // --dump writes text.
  if (!invocation.measure || (options.pdf && !invocation.writePdf)) {
    ui.showMessage(store::Message{"Baltu", store::cp("Este baltu-cli no puede imprimir."), store::MessageIcon::Error});
    return false;
  }
  const RunFolder folder;
  const reports::ReportImagesInFolder images(folder.path());
  const std::unique_ptr<reports::TextMeasure> measure = invocation.measure();
  if (!measure) return false;  // the maker said why
  reports::PrintJob job(*measure, ui);
  const budget::BudgetPrintSettings settings{reports::Destination::Screen, options.analyses, options.fcasRule,
                                             program.switches.sortByCode,  folder.path(),    program.editionName};
  // Any result other than kEndScreen counts as a failure.
  if (budget::printBudget(job, session, settings, ui) != reports::kEndScreen) return false;
  // --dump writes the page text to `out` and writes no PDF.
  if (options.dump) {
    out << store::toUtf8(reports::dumpPageDocument(job.document()));
    return true;
  }
  const store::WriteResult written = invocation.writePdf(job.document(), *options.pdf);
  if (written.ok) return true;
  ui.showMessage(store::Message{"Baltu",
                                "No se pudo guardar el archivo " + store::pathText(*options.pdf) + " (error " +
                                    store::writeFailureText(written) + ")",
                                store::MessageIcon::Error});
  return false;
}

// A BC3 budget as a budget file of `guide`, what it could not keep told.
std::optional<budget::PreFile> readBc3Budget(const std::filesystem::path& path, store::Guide guide,
                                             const startup::Program& program, store::UserInterface& ui) {
  // A temporary session with the named guide, no merged selection and default settings, used only
  // to read the BC3 file.
  const budget::BudgetSession reading(
      budget::BudgetEnvironment{*program.pricing, guide, {}, program.editionName, program.region, {}});
  store::Expected<exchange::BudgetFromBc3> read = exchange::loadBudgetBc3(path, reading);
  if (!read) {
    ui.showMessage(store::Message{"Baltu", read.failure().message, store::MessageIcon::Error});
    return std::nullopt;
  }
  // A notice about what was flattened is shown as information and does not stop the read.
  if (const std::optional<std::string> notice = exchange::flattenedNotice(read.value()))
    ui.showMessage(store::Message{"Baltu", *notice, store::MessageIcon::Information});
  return std::move(read.value().file);
}

int budgetCommand(const Invocation& invocation, std::ostream& out, std::ostream& err) {
  const std::optional<BudgetOptions> options = parseBudgetOptions(invocation.arguments, err);
  if (!options) return kUsage;
  // The file this run replaces, as it is before the edition loads: another run
  // that saves there meanwhile does not become the copy kept as ".bak".
  const std::optional<store::FileIdentity> foundBeforeSave =
      options->save ? store::regularFileIdentity(*options->save) : std::nullopt;
  BudgetCliInterface ui(err, options->recalculate);
  const auto loaded = loadCommandProgram(invocation, ui, err);
  if (!loaded) return kFailure;
  const LoadedProgram& program = loaded->program;

  // Read once: the file's own guide is the current guide (for a BC3 file, the one named).
  std::optional<budget::PreFile> file;
  // The BC3 guide must load and be one of the cost guides. When loadedGuide gives nothing, no
  // further message is written here.
  if (options->fromBc3) {
    const std::optional<store::Guide> bc3Guide = loadedGuide(*program, options->bc3Guide, err);
    if (!bc3Guide || !store::isCostGuide(*bc3Guide)) {
      if (bc3Guide) err << "Un presupuesto BC3 se lee con una de las guías GUIA1 a GUIA7.\n";
      return kFailure;
    }
    file = readBc3Budget(*options->fromBc3, *bc3Guide, *program, ui);
  } else
    file = budget::readBudgetFile(options->in, budget::FileCommand::Open, ui);
  if (!file) return kFailure;
  // A GUIA 0 budget first builds the merged guide from the selection, so the hasGuide check below
  // can find it.
  const std::optional<store::Guide> guide = budget::guideOfBudgetNumber(file->guide.number);
  std::array<bool, 7> merged{};
  if (guide == store::Guide::Guia0) {
    merged = mergedSelection(*program);
    startup::buildGuideZero(*program, merged, ui);
  }
  // A number with no known guide, or a guide not installed, ends the command with the name read
  // from the file.
  if (!guide || !program->pricing->hasGuide(*guide)) {
    err << "El presupuesto es de la " << store::toUtf8(budget::guideNameInFile(file->guide))
        << ", que no está instalada en esta carpeta.\n";
    return kFailure;
  }

  budget::BudgetSession session(
      budget::BudgetEnvironment{*program->pricing, *guide, merged, program->editionName, program->region, {}});
  // A BC3 input is opened under the path exchange::budgetPathFor gives, not under the .bc3 path
  // itself.
  const std::filesystem::path opening = options->fromBc3 ? exchange::budgetPathFor(options->in) : options->in;
  const budget::OpenOutcome opened = session.openFile(opening, std::move(*file), budget::FileCommand::Open, ui);
  if (!opened.opened) return kFailure;
  // Asked for a recalculation the opening did not already do ("&Recalcular").
  if (options->recalculate && !opened.recalculated && !options->values) session.recalculate(ui);
  if (options->values) session.selectValueSet(*options->values, ui);
  // The comparison returns its own code, and the parse rules keep saving and the other extras out
  // of it.
  if (options->compareWith)
    return compareBudgetWith(invocation, session, *options->compareWith,
                             {options->csv, options->xlsx, options->pdf, options->dump}, out, err);

  // Failures set `code` but later outputs are still attempted, so one failed file does not stop
  // the others.
  int code = kOk;
  if (options->presenter) {
    const store::WriteResult written =
        budget::savePresenterName(program->commonDataFolder, store::cp(*options->presenter));
    if (!written.ok) {
      err << "No se pudo guardar el nombre de quien presenta el presupuesto (error "
          << store::toUtf8(store::writeFailureText(written)) << ").\n";
      code = kFailure;
    }
  }
  // The identity taken before loading is passed so the save can tell whether the file was replaced
  // meanwhile.
  if (options->save && !session.saveFile(*options->save, budget::SaveCommand::SaveAs, ui, foundBeforeSave))
    code = kFailure;
  // Totals too large for hundredths were told: no file or page shows them as 0,00.
  if (session.document().amountsTooLarge) return kFailure;

  if (options->csv && !writeCsvFiles(session, *options, *program, ui)) code = kFailure;
  if (options->bc3) {
    const store::WriteResult written = exchange::writeBudgetBc3(*options->bc3, session, ui);
    if (!written.ok) {
      ui.showMessage(store::Message{"Baltu",
                                    "No se pudo guardar el archivo " + store::pathText(*options->bc3) + " (error " +
                                        store::writeFailureText(written) + ")",
                                    store::MessageIcon::Error});
      code = kFailure;
    }
  }
  if (options->xlsx && !writeWorkbook(session, *options, *program, invocation, ui)) code = kFailure;
  if ((options->pdf || options->dump) && !printBudgetDocument(session, *options, *program, invocation, out, ui))
    code = kFailure;

  // With --dump, stdout carries only the page text, so the totals summary is left out.
  if (options->dump) return code;
  const budget::BudgetDocument& document = session.document();
  // The summary prints the line count, subtotal, IVA and total as the document's display texts,
  // converted to UTF-8.
  out << "Total Partidas: " << document.lines.size() << "\n"
      << "Total Bs.: " << store::toUtf8(document.subtotalText) << "\n"
      << store::toUtf8(document.ivaLabel) << " " << store::toUtf8(document.ivaText) << "\n"
      << "Total Presupuesto Bs.: " << store::toUtf8(document.totalText) << "\n";
  return code;
}

}  // namespace

const Command kBudgetCommand{
    "budget", kBudgetUsage,
    "  budget ARCHIVO.pre [--recalculate] [--values program|budget] [--save SALIDA.pre]\n"
    "         [--presenter NOMBRE]\n"
    "                                        abre el presupuesto como \"Abrir\" (con la guía del\n"
    "                                        archivo), lo recalcula (--recalculate), elige los\n"
    "                                        valores administrativos en uso, lo guarda en el formato\n"
    "                                        actual y muestra sus partidas y totales; --presenter\n"
    "                                        guarda el nombre de quien presenta los presupuestos\n"
    "  budget ARCHIVO.pre [--csv SALIDA.CSV [--resources]] [--xlsx SALIDA.xlsx]\n"
    "         [--pdf SALIDA.pdf | --dump] [--apu] [--fcas mayor|ponderado]\n"
    "                                        el archivo compatible con Excel (con --resources también\n"
    "                                        los de materiales, equipos y mano de obra), el libro de\n"
    "                                        Excel, o el presupuesto impreso (con --apu, también los\n"
    "                                        análisis y los listados de recursos)\n"
    "  budget ARCHIVO.pre --bc3 SALIDA.bc3     el presupuesto con los análisis de sus partidas como\n"
    "                                        archivo BC3 (FIEBDC-3)\n"
    "  budget --from-bc3 ARCHIVO.bc3 [--guide GUIA] [--save SALIDA.pre]\n"
    "                                        abre un presupuesto BC3 (FIEBDC-3) con GUIA (GUIA1 si\n"
    "                                        no se dice)\n"
    "  budget ARCHIVO.pre --compare-with CARPETA [--csv SALIDA.CSV | --xlsx SALIDA.xlsx |\n"
    "         --pdf SALIDA.pdf | --dump]\n"
    "                                        el presupuesto también con los precios de la edición\n"
    "                                        de CARPETA (sin escribir nada en ella): cada partida\n"
    "                                        y los totales en ambas ediciones, y las partidas que\n"
    "                                        esa edición no tiene\n",
    budgetCommand};

}  // namespace baltu::cli
