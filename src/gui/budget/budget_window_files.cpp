// The budget window's file commands, its print, its folder and the settings it keeps.
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>

#include <algorithm>
#include <cctype>
#include <vector>

#include "budget/budget_files.h"
#include "budget/budget_folder.h"
#include "budget/presenter_settings.h"
#include "exchange/budget_from_bc3.h"
#include "gui/budget/budget_print_run.h"
#include "gui/budget/budget_window.h"
#include "gui/budget/checked_question.h"
#include "platform/document_dialogs.h"
#include "platform/progress_window.h"
#include "platform/shell.h"
#include "platform/text_conversion.h"
#include "pricing/settings_files.h"
#include "store/tables.h"
#include "store/text.h"

namespace baltu::budget::ui {

namespace {

// Used only by the save dialog, so a budget is always saved as a .pre file, while opening also
// accepts .bc3 files through openFilter.
QString budgetFilter() { return QStringLiteral("Presupuestos (*.pre *.PRE)"); }
// What "Abrir" and "Añadir" read: budget files and BC3 (FIEBDC-3) budgets.
QString openFilter() { return QStringLiteral("Presupuestos (*.pre *.PRE *.bc3 *.BC3)"); }

// The extension is lowercased byte by byte before the comparison, so "obra.BC3" and "obra.Bc3"
// both count as BC3; a file with no extension gives an empty string and is read as a budget file.
bool isBc3File(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".bc3";
}

// ".pre" is added only when the chosen name has no extension at all: "obra1" becomes "obra1.pre",
// but "obra1.txt" is kept as typed.
std::filesystem::path withExtension(std::filesystem::path file) {
  if (file.extension().empty()) file += ".pre";
  return file;
}

// Passes a job's progress on and keeps its messages until they are shown, so
// that no message comes up behind the job's progress window.
class MessagesAfterProgress : public store::UserInterface {
 public:
  // Holds the wrapped interface by reference, so it must outlive this object; in save and openFile
  // both live in the same function.
  explicit MessagesAfterProgress(store::UserInterface& ui) : ui_(ui) {}

  // The message is only held back, and the job gets an immediate answer from store::goingOnAnswer
  // for the message's buttons, so it never waits on a dialog; the user's later click on the shown
  // message does not reach the job.
  store::Answer showMessage(const store::Message& message) override {
    held_.push_back(message);
    return store::goingOnAnswer(message.buttons);
  }
  void showProgress(const std::string& text) override { ui_.showProgress(text); }
  void showPercent(int percent) override { ui_.showPercent(percent); }
  void processEvents() override { ui_.processEvents(); }
  bool stopRequested() override { return ui_.stopRequested(); }

  // Messages are shown in the order they arrived, then cleared, so a second call shows nothing.
  // The caller makes this call after the ProgressScope block closes.
  void showHeldMessages() {
    for (const store::Message& message : held_) ui_.showMessage(message);
    held_.clear();
  }

 private:
  store::UserInterface& ui_;
  std::vector<store::Message> held_;
};

}  // namespace

// Reads the shared-folder text field from the program settings; it is empty until rememberFolder
// has stored a folder.
std::filesystem::path BudgetWindow::rememberedFolder() const {
  return session_.environment().pricing.settings().textField(settings::block1::kSharedFolder);
}

// A failure to create the budget folder is shown but does not stop the command; the dialog still
// gets a start folder from dialogStartFolder.
std::filesystem::path BudgetWindow::startFolder() {
  const std::filesystem::path remembered = rememberedFolder();
  if (const std::optional<store::Message> failure = ensureBudgetFolder(sources_.userDocuments, remembered))
    ui_.showMessage(*failure);
  return dialogStartFolder(sources_.userDocuments, remembered);
}

// The folder is written into the settings and the settings are saved to disk at once. If saving
// fails, the error is shown, but the folder stays set in memory for this run.
void BudgetWindow::rememberFolder(const std::filesystem::path& folder) {
  pricing::PricingSession& pricing = session_.environment().pricing;
  pricing.settings().setTextField(settings::block1::kSharedFolder, folder.string());
  const pricing::SettingsSaveResult saved = pricing.saveSettings();
  if (!saved.ok) ui_.showMessage(store::Message{"Baltu", saved.message, store::MessageIcon::Error});
}

// Stores the flag as 1 or 0 in the integer field at offset and writes the settings immediately, as
// rememberFolder does.
void BudgetWindow::saveSetting(std::size_t offset, bool value) {
  pricing::PricingSession& pricing = session_.environment().pricing;
  pricing.settings().setIntField(offset, value ? 1 : 0);
  const pricing::SettingsSaveResult saved = pricing.saveSettings();
  if (!saved.ok) ui_.showMessage(store::Message{"Baltu", saved.message, store::MessageIcon::Error});
}

// Returns true only when the session wrote the file; a cancelled dialog returns false before
// anything is written or shown again.
bool BudgetWindow::save(SaveCommand command) {
  std::filesystem::path target = session_.document().file;
  // A budget that has never been saved asks for a name even on plain "Guardar"; only the caption
  // differs from "Guardar como".
  const bool askName = command == SaveCommand::SaveAs || target.empty();
  if (askName) {
    const char* caption = command == SaveCommand::SaveAs ? "Guardar presupuesto como..." : "Guardar presupuesto";
    // For a budget with no file yet, the filename is empty, so the suggestion is just the start
    // folder.
    const std::filesystem::path suggested = startFolder() / target.filename();
    const std::optional<std::filesystem::path> chosen =
        platform::askSaveFile(this, QString::fromUtf8(caption), suggested, budgetFilter());
    if (!chosen) return false;
    target = withExtension(*chosen);
  }
  // The messages object collects what saveFile reports while the progress window is up; the inner
  // braces end the ProgressScope before the held messages are shown.
  MessagesAfterProgress messages(ui_);
  bool saved = false;
  {
    // The session reports "Guardando presupuesto ...." while it writes.
    platform::ProgressScope progress(ui_, QStringLiteral("Baltu"), QStringLiteral("Guardando presupuesto ...."), this);
    saved = session_.saveFile(target, command, messages);
  }
  messages.showHeldMessages();
  // Only a folder a budget was saved in is offered next time.
  if (saved && askName) rememberFolder(target.parent_path());
  // The window is shown again even after a failed save, so the file name and dirty state on screen
  // match the session.
  showDocument();
  return saved;
}

// A return of true means the caller may discard the changes. "Yes" saves with the Prompt command
// and returns true only if the document is clean afterwards, so a cancelled or failed save gives
// false. "No" gives true, and any other answer gives false.
bool BudgetWindow::askToSaveChanges() {
  switch (ui_.showMessage(session_.saveChangesQuestion())) {
    case store::Answer::Yes: save(SaveCommand::Prompt); return !session_.document().dirty;
    case store::Answer::No: return true;
    default: return false;
  }
}

void BudgetWindow::openFile(FileCommand command) {
  // Added to an empty budget, a file is simply opened.
  command = fileCommandFor(command, session_.hasLines());
  // Both Open and Add ask about unsaved changes, but only when the budget has lines; a dirty empty
  // budget is replaced without a question.
  if (session_.document().dirty && session_.hasLines() && !askToSaveChanges()) return;
  const char* caption = command == FileCommand::Open ? "Abrir presupuesto" : "Añadir a presupuesto";
  const std::optional<std::filesystem::path> chosen =
      platform::askOpenFile(this, QString::fromUtf8(caption), startFolder(), openFilter());
  if (!chosen) return;
  // The folder is remembered as soon as a file is chosen, before it is read, so it is kept even if
  // reading then fails.
  rememberFolder(chosen->parent_path());
  // The line count before reading. After an Add it is the index passed to edited; after an Open, 0
  // is passed.
  const std::size_t before = session_.document().lines.size();
  OpenOutcome outcome;
  std::optional<std::string> flattened;  // what a BC3 file held that a budget does not
  {
    platform::ProgressScope progress(ui_, platform::fromCp1252(fileCommandCaption(command)),
                                     QStringLiteral("Leyendo Partida"), this);
    if (isBc3File(*chosen)) {
      // Read as a budget of the open guide; saved, it becomes a .pre file beside it.
      store::Expected<exchange::BudgetFromBc3> read = exchange::loadBudgetBc3(*chosen, session_);
      // Returning here leaves the block and closes the progress window before the caller
      // continues.
      if (!read) {
        ui_.showMessage(store::Message{"Baltu", read.failure().message, store::MessageIcon::Error});
        return;
      }
      flattened = exchange::flattenedNotice(read.value());
      // The budget is placed under the path from budgetPathFor instead of the BC3 path, so a later
      // "Guardar" writes a .pre file and not the BC3 source.
      outcome = session_.placeFile(exchange::budgetPathFor(*chosen), std::move(read.value().file), command, ui_);
    } else {
      std::optional<PreFile> file = readBudgetFile(*chosen, command, ui_);
      if (!file) return;
      outcome = session_.placeFile(*chosen, std::move(*file), command, ui_);
    }
  }
  // When nothing was opened, the window is not shown again and no further messages come up.
  if (!outcome.opened) return;
  edited(command == FileCommand::Add ? before : 0);
  // The recalculation asked for after another edition is a pass of its own.
  if (outcome.recalculationAsked) chooseValueSet(ValueSet::Budget);
  // The not-found message and the flattening notice come after the recalculation, in that order.
  if (outcome.notFoundMessage) ui_.showMessage(*outcome.notFoundMessage);
  if (flattened) ui_.showMessage(store::Message{"Baltu", *flattened, store::MessageIcon::Information});
}

// The explorer always opens budgetFolder under the user documents folder; the remembered folder is
// passed only to ensureBudgetFolder.
void BudgetWindow::openBudgetFolder() {
  const std::filesystem::path remembered = rememberedFolder();
  if (const std::optional<store::Message> failure = ensureBudgetFolder(sources_.userDocuments, remembered))
    ui_.showMessage(*failure);
  platform::openFolder(budgetFolder(sources_.userDocuments), ui_);
}

void BudgetWindow::print() {
  // The checked ids are cast back to enums; buildPrintFrame registers every radio button with its
  // enum value as its id, and one button in each group starts checked.
  const BudgetPrintRequest request{static_cast<BudgetOutput>(outputs_->checkedId()), analyses_->isChecked(),
                                   static_cast<FcasRule>(fcasRules_->checkedId())};
  const BudgetPrintEnvironment environment{sources_.reportImages,         session_.environment().editionName,
                                           sources_.sortByCode,           sources_.settingsFolder,
                                           sources_.userDocuments,        rememberedFolder(),
                                           sources_.commonDocumentsFolder};
  const std::optional<std::filesystem::path> saved = runBudgetPrint(session_, request, environment, ui_, this);
  // runBudgetPrint returns a folder only when the output was saved to a file; that folder becomes
  // the next dialogs' start folder.
  if (saved) rememberFolder(*saved);
  // Analyses are unticked after every print, which also disables the FCAS row through the toggled
  // connection made in buildPrintFrame.
  analyses_->setChecked(false);
}

void BudgetWindow::presenterEdited() {
  const std::string name = platform::toCp1252(presenter_->text());
  // Comparing with the stored name avoids a write on every editingFinished, which also fires when
  // focus merely leaves the box; the text is compared in CP1252, as it is stored.
  if (name == readPresenterName(sources_.settingsFolder)) return;
  const store::WriteResult written = savePresenterName(sources_.settingsFolder, name);
  if (!written.ok)
    ui_.showMessage(store::Message{"Baltu",
                                   store::cp("No se pudo guardar el nombre de quien presenta el presupuesto (error ") +
                                       store::writeFailureText(written) + ").",
                                   store::MessageIcon::Error});
}

void runBudgetWindow(const BudgetEnvironment& environment, const BudgetWindowSources& sources,
                     const std::vector<const store::Record*>& listRows, const std::vector<std::string>& markOrder,
                     LineOrder order, platform::QtUserInterface& ui, QWidget* parent) {
  // A row counts as marked only when its mark field is exactly "1".
  const bool anyMarked = std::any_of(listRows.begin(), listRows.end(),
                                     [](const store::Record* row) { return row->field(store::field::kMark) == "1"; });
  settings::ProgramSettings& settings = environment.pricing.settings();
  // Once the user has ticked the notice's check box, the preference is 1 and this whole block is
  // skipped, so a budget with nothing marked opens empty with no notice and no warning.
  if (!anyMarked && settings.intField(settings::block1::kBudgetFilePreference) == 0) {
    const CheckedAnswer answer = askCheckedQuestion(nothingMarkedNotice(), parent);
    if (answer.checked) {
      settings.setIntField(settings::block1::kBudgetFilePreference, 1);
      const pricing::SettingsSaveResult saved = environment.pricing.saveSettings();
      if (!saved.ok) ui.showMessage(store::Message{"Baltu", saved.message, store::MessageIcon::Error});
    }
    // Leaving the notice any other way than accepting opens no window; accepting still shows the
    // exclamation warning before the empty window opens.
    if (!answer.accepted) return;
    store::Message warning;
    warning.text = "Para preparar un presupuesto debe haber \r\npor lo menos una partida marcada.";
    warning.icon = store::MessageIcon::Exclamation;
    ui.showMessage(warning);
  }
  // The session is local and outlives the modal window, which keeps a reference to it.
  BudgetSession session(environment);
  bool hasLines = false;
  {
    platform::ProgressScope progress(ui, QString::fromUtf8(kOrderingCaption), QStringLiteral("Ordenando Partida"),
                                     parent);
    // Recalculation runs only when placeMarkedPartidas reports that at least one line was placed.
    hasLines = session.placeMarkedPartidas(listRows, markOrder, order, ui);
  }
  if (hasLines) {
    platform::ProgressScope progress(ui, platform::fromCp1252(passCaption(Pass::Preparing)),
                                     QStringLiteral("Preparando Partida"), parent);
    session.recalculate(ui);
  }
  BudgetWindow window(session, sources, ui, parent);
  // While the window is open, messages from the shared interface are parented to it; the previous
  // parent is restored after exec returns.
  QWidget* previous = ui.parentWidget();
  ui.setParentWidget(&window);
  window.exec();
  ui.setParentWidget(previous);
}

}  // namespace baltu::budget::ui
