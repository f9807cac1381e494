/*
 * Holds one budget being edited against a guide's partidas and keeps its lines, totals, undo
 * history and value sets consistent. The constructor indexes the partidas by trimmed COVENIN code,
 * backs up the program's administrative values and starts an empty document. Creating from marks,
 * opening or adding a file, and recalculating all link the lines to guide records and price them
 * on copies, so the guide list keeps the program's prices. Budget values are swapped into the
 * pricing session only inside a scoped BudgetValuesInForce and are put back when it ends. Each
 * line edit records a LineEdit in the history and then runs afterEdit, which recomputes the totals
 * and the dirty flag.
 */
#include "budget/budget_session.h"

#include <chrono>
#include <ctime>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "budget/budget_totals.h"
#include "budget/budget_values.h"
#include "budget/line_entry.h"
#include "budget/pre_file.h"
#include "pricing/price_passes.h"
#include "store/money.h"
#include "store/text.h"

namespace baltu::budget {

namespace f = store::field;
using store::Message;
using store::MessageIcon;

namespace {

// Position of I.V.A. in the budget values' `values` and `texts` arrays.
constexpr std::size_t kIva = static_cast<std::size_t>(pricing::AdminConcept::Iva);
// Progress is shown for budgets longer than this.
constexpr std::size_t kProgressLines = 20;
// Threshold for showing progress while ordering marked partidas by mark order.
constexpr std::size_t kProgressMarks = 200;

// Local date as day/month/four-digit year, zero-padded and slash-separated; it is used as the
// default "fecha" of new documents.
std::string systemToday() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[48];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d", local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
  return text;
}

std::string trimmed(std::string_view text) { return std::string(store::trim(text)); }

// The link of a line: the partida's record with the line's quantity as one more field.
store::Record linkFor(const store::Record& partida, const std::string& quantity) {
  // The link is the partida's record with the quantity appended as a new last field;
  // setLinkQuantity relies on the quantity being that last field.
  store::Record link = partida;
  link.setField(link.fieldCount() + 1, quantity);
  return link;
}

void setLinkQuantity(BudgetLine& line) {
  // Overwrites the last field, the quantity linkFor appended, so the link follows an edited
  // quantity. A line without a link is left alone.
  if (line.link && line.link->fieldCount() > 0) line.link->setField(line.link->fieldCount(), line.quantity);
}

// "Leyendo Partida 3 de 25".
std::string countLabel(std::string_view word, std::size_t at, std::size_t count) {
  return std::string(word) + " " + std::to_string(at) + " de " + std::to_string(count);
}

void showCount(store::UserInterface& ui, std::string_view word, std::size_t at, std::size_t count) {
  ui.showProgress(countLabel(word, at, count));
  // processEvents lets the window repaint and lets a stop request reach stopRequested during long
  // loops.
  ui.showPercent(pricing::percentOf(static_cast<double>(at) / static_cast<double>(count)));
  ui.processEvents();
}

// Line breaks of a typed description become blanks.
std::string oneLine(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A CR LF pair becomes a single blank, and a lone CR or LF also becomes one blank, so "a\r\nb"
    // gives "a b".
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    out += (text[i] == '\r' || text[i] == '\n') ? ' ' : text[i];
  }
  return out;
}

// Typed quantity and price are normalised through typedAmount and amountText before the total is
// derived from them. The line is marked own whatever it was, and its code is kept as typed.
BudgetLine ownLine(const OwnPartida& partida) {
  BudgetLine line;
  line.code = partida.code;
  line.description = oneLine(partida.description);
  line.unit = partida.unit;
  line.quantity = amountText(typedAmount(partida.quantity));
  line.unitPrice = amountText(typedAmount(partida.unitPrice));
  line.total = lineTotalText(line.unitPrice, line.quantity);
  line.status = status::kOwn;
  line.ownMark = kOwnMark;
  return line;
}

// Runs the budget's values around a piece of work and always puts the
// program's back, whatever way the work ends.
class BudgetValuesInForce {
 public:
  // With `apply` false nothing is swapped and nothing is restored, so callers can pass
  // budgetValuesApply() unconditionally.
  BudgetValuesInForce(BudgetSession& session, bool apply) : session_(session), apply_(apply) {
    if (apply_) session_.useBudgetValues();
  }
  // Restoring in the destructor also covers work that leaves by an exception.
  ~BudgetValuesInForce() {
    if (apply_) session_.restoreProgramValues();
  }
  BudgetValuesInForce(const BudgetValuesInForce&) = delete;
  BudgetValuesInForce& operator=(const BudgetValuesInForce&) = delete;

 private:
  BudgetSession& session_;
  bool apply_;
};

}  // namespace

std::string passCaption(Pass pass) {
  return pass == Pass::Preparing ? "Preparando Presupuesto" : "Recalculando Presupuesto";
}

BudgetSession::BudgetSession(BudgetEnvironment environment) : env_(std::move(environment)) {
  // `today` can be supplied by the environment; only when none is given does the system clock
  // serve.
  if (!env_.today) env_.today = systemToday;
  const store::Table& partidas = guidePartidas();
  firstByCovenin_.reserve(partidas.size());
  // try_emplace keeps the first record for each trimmed COVENIN code, so findPartida always
  // returns the earliest of any duplicates.
  for (std::size_t i = 0; i < partidas.size(); ++i)
    firstByCovenin_.try_emplace(trimmed(partidas[i].field(f::kCovenin)), i);
  // Backed up before `ownValues` is taken, so later restores return to the same values the new
  // document starts with.
  backupProgramValues();
  document_.guide = env_.guide;
  document_.edition = env_.editionName;
  document_.fecha = env_.today();
  document_.ownValues = programValues();
  history_.clear(true);
  // Brings the totals in line with the empty document from the start, using the program's I.V.A.
  computeTotals();
}

const store::Table& BudgetSession::guidePartidas() const { return env_.pricing.guide(env_.guide).tables.partidas; }

// Exact match on trimmed code; a code missing from the guide returns nullptr.
const store::Record* BudgetSession::findPartida(std::string_view code) const {
  const auto found = firstByCovenin_.find(trimmed(code));
  return found == firstByCovenin_.end() ? nullptr : &guidePartidas()[found->second];
}

// A linear scan comparing codes after comparableCode; a code that normalises to empty never
// matches. checkOwnPartida uses this to refuse own codes that collide with the guide.
const store::Record* BudgetSession::findPartidaLike(std::string_view code) const {
  const std::string wanted = comparableCode(code);
  if (wanted.empty()) return nullptr;
  for (const store::Record& partida : guidePartidas())
    if (comparableCode(partida.field(f::kCovenin)) == wanted) return &partida;
  return nullptr;
}

std::vector<std::string> BudgetSession::lineCodes() const {
  std::vector<std::string> codes;
  codes.reserve(document_.lines.size());
  for (const BudgetLine& line : document_.lines) codes.push_back(trimmed(line.code));
  return codes;
}

// --- Value sets ---------------------------------------------------------------

void BudgetSession::backupProgramValues() { backup_ = env_.pricing.admin(); }

// Built from backup_ rather than the current admin values, so repeated calls do not stack changes.
// Every swap is followed by refreshValues.
void BudgetSession::useBudgetValues() {
  env_.pricing.admin() = withBudgetValues(backup_, document_.ownValues);
  env_.pricing.refreshValues();
}

void BudgetSession::restoreProgramValues() {
  env_.pricing.admin() = backup_;
  env_.pricing.refreshValues();
}

BudgetValues BudgetSession::programValues() const { return budgetValuesOf(env_.pricing.admin()); }

// A budget without known values falls back to the program's values even when the budget set is
// selected.
bool BudgetSession::budgetValuesApply() const {
  return document_.valuesInUse == ValueSet::Budget && document_.ownValues.known;
}

// The percent and its text below come from the same source, so totals and label agree.
double BudgetSession::ivaPercentInUse() const {
  if (budgetValuesApply()) return document_.ownValues.values[kIva];
  return env_.pricing.admin()[pricing::AdminConcept::Iva].working();
}

std::string BudgetSession::ivaPercentTextInUse() const {
  if (budgetValuesApply()) return document_.ownValues.texts[kIva];
  return env_.pricing.admin().workingText(pricing::AdminConcept::Iva);
}

void BudgetSession::computeTotals() { computeTotals(ivaPercentInUse(), ivaPercentTextInUse()); }

void BudgetSession::computeTotals(double ivaPercent, std::string_view ivaPercentText) {
  budget::computeTotals(document_, ivaPercent, ivaPercentText);
  // Amounts that fit again: a later overflow is told anew.
  if (!document_.amountsTooLarge) amountsTooLargeTold_ = false;
}

// The overflow message is shown only once per overflow: the flag is set here and cleared by
// computeTotals once amounts fit again.
void BudgetSession::tellAmountsTooLarge(store::UserInterface& ui) {
  if (!document_.amountsTooLarge || amountsTooLargeTold_) return;
  amountsTooLargeTold_ = true;
  ui.showMessage(
      Message{"Baltu", store::moneyOverflowMessage("\"" + document_.fileName() + "\""), MessageIcon::Exclamation});
}

void BudgetSession::withValuesInUse(const std::function<void()>& work) {
  const BudgetValuesInForce values(*this, budgetValuesApply());
  work();
}

store::Record BudgetSession::pricedCopy(const store::Record& partida, store::UserInterface& ui) const {
  // Priced on a copy, so that the guide list keeps the program's prices.
  store::Record copy = partida;
  // Prices with whichever admin values are in force at the call, so callers choose between budget
  // and program values by wrapping the call.
  pricing::recalculatePartida(env_.pricing.context(ui), env_.pricing.guide(env_.guide), copy);
  return copy;
}

RecalculationOutcome BudgetSession::recalculate(store::UserInterface& ui) {
  RecalculationOutcome outcome;
  // `ran` reports whether there were lines, even if a stop later cuts the pass short.
  outcome.ran = !document_.lines.empty();
  const BudgetValuesInForce values(*this, budgetValuesApply());
  // Read after the swap, so the I.V.A. matches the values used for pricing.
  const double iva = ivaPercentInUse();
  std::vector<BudgetLine>& lines = document_.lines;
  const std::size_t count = lines.size();
  bool changed = false;
  for (std::size_t i = 0; i < count; ++i) {
    BudgetLine& line = lines[i];
    // Lines whose code is not in the guide, such as own or not-found lines, keep their figures
    // unchanged.
    if (const store::Record* partida = findPartida(line.code)) {
      store::Record priced = pricedCopy(*partida, ui);
      // The link is the guide's record priced again: only the line's own
      // figures, which the file keeps, make a change worth saving.
      line.link = linkFor(priced, line.quantity);
      // The copy is taken after the link is replaced, so a new link alone never counts as a
      // change.
      const BudgetLine before = line;
      line.code = std::string(partida->field(f::kCovenin));
      line.description = std::string(partida->field(f::kDescription));
      line.unit = trimmed(partida->field(f::kPartidaUnit));
      line.unitPrice = linePriceText(amountValue(priced.field(f::kRecalculatedPrice)), iva);
      line.total = lineTotalText(line.unitPrice, line.quantity);
      changed = changed || !sameFields(before, line);
      ++outcome.linesPriced;
    }
    // Progress shows only for more than 20 lines. A stop is honoured only before the last line, so
    // it leaves earlier lines repriced, later ones untouched, and the totals not recomputed.
    if (count > kProgressLines) {
      showCount(ui, "Preparando Partida", i + 1, count);
      if (i + 1 < count && ui.stopRequested()) {
        outcome.cancelled = true;
        break;
      }
    }
  }
  // If a stop cut the pass short, changes to the lines already done still clear the history and
  // mark the document dirty.
  if (changed) {
    // Prices moved under the edits: their undo list would bring old prices back.
    history_.clear(false);
    document_.dirty = true;
  }
  if (!outcome.cancelled) computeTotals();
  tellAmountsTooLarge(ui);
  return outcome;
}

RecalculationOutcome BudgetSession::selectValueSet(ValueSet set, store::UserInterface& ui) {
  document_.valuesInUse = set;
  // The full pass runs once after values are accepted. Its scope ends before
  // forgetRecalculatedPrices, so the program's values are back in force by then.
  if (fullPassPending_) {
    {
      const BudgetValuesInForce values(*this, budgetValuesApply());
      pricing::recalculateAll(env_.pricing.context(ui), nullptr);
    }
    // The rows of the guide lists are priced again, with the program's values, as they are shown.
    env_.pricing.forgetRecalculatedPrices();
    fullPassPending_ = false;
  }
  // Whether or not the full pass ran, the lines are repriced with the newly selected set.
  return recalculate(ui);
}

RecalculationOutcome BudgetSession::acceptBudgetValues(const BudgetValues& values, store::UserInterface& ui) {
  // Accepted values are marked known, so budgetValuesApply holds once the budget set is selected,
  // and they are stamped with the running edition.
  document_.ownValues = values;
  document_.ownValues.known = true;
  document_.edition = env_.editionName;
  fullPassPending_ = true;
  setDirty();
  return selectValueSet(ValueSet::Budget, ui);
}

RecalculationOutcome BudgetSession::acceptProgramValues(store::UserInterface& ui) {
  // The new program values become the restore point before any swap.
  backupProgramValues();
  fullPassPending_ = true;
  return selectValueSet(ValueSet::Program, ui);
}

// --- Creation -------------------------------------------------------------------

RecalculationOutcome BudgetSession::createFromMarks(const std::vector<const store::Record*>& listRows,
                                                    const std::vector<std::string>& markOrder, LineOrder order,
                                                    store::UserInterface& ui) {
  // When no partida was placed, recalculate is not run and an empty outcome is returned.
  if (!placeMarkedPartidas(listRows, markOrder, order, ui)) return {};
  return recalculate(ui);
}

bool BudgetSession::placeMarkedPartidas(const std::vector<const store::Record*>& listRows,
                                        const std::vector<std::string>& markOrder, LineOrder order,
                                        store::UserInterface& ui) {
  backupProgramValues();
  // A row counts as marked when its mark field, trimmed, is exactly "1".
  const auto marked = [](const store::Record& row) { return store::trim(row.field(f::kMark)) == "1"; };
  const store::Table& partidas = guidePartidas();
  // Partidas are told apart by their code (F1); the table's record is the one linked.
  std::unordered_map<std::string, std::size_t> byCode;
  // Maps each trimmed F1 code to the first table record carrying it.
  for (std::size_t i = 0; i < partidas.size(); ++i) byCode.try_emplace(trimmed(partidas[i].field(f::kCode)), i);

  std::vector<const store::Record*> chosen;
  // In list order the guide table's order is used, and every table record whose F1 code was marked
  // is taken, so records sharing a marked code are all included.
  if (order == LineOrder::List) {
    std::unordered_set<std::string> markedCodes;
    for (const store::Record* row : listRows)
      if (row != nullptr && marked(*row)) markedCodes.insert(trimmed(row->field(f::kCode)));
    for (const store::Record& partida : partidas)
      if (markedCodes.count(trimmed(partida.field(f::kCode))) != 0) chosen.push_back(&partida);
  } else {
    std::unordered_map<std::string, const store::Record*> markedByCovenin;
    for (const store::Record* row : listRows)
      if (row != nullptr && marked(*row)) markedByCovenin.try_emplace(trimmed(row->field(f::kCovenin)), row);
    const std::size_t count = markOrder.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (count > kProgressMarks) showCount(ui, "Ordenando Partida", i + 1, count);
      const auto row = markedByCovenin.find(trimmed(markOrder[i]));
      if (row == markedByCovenin.end()) continue;
      const auto at = byCode.find(trimmed(row->second->field(f::kCode)));
      chosen.push_back(at != byCode.end() ? &partidas[at->second] : row->second);
    }
  }

  // A new document replaces the current one wholesale, so its header fields and lines are dropped.
  BudgetDocument document;
  document.guide = env_.guide;
  document.edition = env_.editionName;
  document.fecha = env_.today();
  document.ownValues = programValues();
  document.lines.reserve(chosen.size());
  // The program's own I.V.A. applies, since no budget values are swapped in here.
  const double iva = env_.pricing.admin()[pricing::AdminConcept::Iva].working();
  for (const store::Record* partida : chosen) {
    BudgetLine line;
    line.code = std::string(partida->field(f::kCovenin));
    line.description = std::string(partida->field(f::kDescription));
    line.unit = trimmed(partida->field(f::kPartidaUnit));
    // Each new line starts with a quantity of one.
    line.quantity = "1,00";
    line.unitPrice = linePriceText(amountValue(pricedCopy(*partida, ui).field(f::kRecalculatedPrice)), iva);
    line.total = lineTotalText(line.unitPrice, line.quantity);
    line.link = linkFor(*partida, line.quantity);
    document.lines.push_back(std::move(line));
  }
  renumberLines(document.lines);
  const bool hasLines = !document.lines.empty();
  document_ = std::move(document);
  // Dirty only when partidas were placed, so an empty result leaves nothing to save.
  history_.clear(!hasLines);
  document_.dirty = hasLines;
  computeTotals();
  return hasLines;
}

// --- Header fields ----------------------------------------------------------------

void BudgetSession::setDirty() {
  // Header fields are not recorded as LineEdits; only the history's markUnreachable is called for
  // them.
  document_.dirty = true;
  history_.markUnreachable();
}

void BudgetSession::setObra(std::string text) {
  // An unchanged value returns early, leaving the dirty flag as it was.
  if (text == document_.obra) return;
  document_.obra = std::move(text);
  setDirty();
}

void BudgetSession::setContrato(std::string text) {
  if (text == document_.contrato) return;
  document_.contrato = std::move(text);
  setDirty();
}

void BudgetSession::setFecha(std::string text) {
  if (text == document_.fecha) return;
  document_.fecha = std::move(text);
  setDirty();
}

// --- Files ---------------------------------------------------------------------------

OpenOutcome BudgetSession::openFile(const std::filesystem::path& path, PreFile file, FileCommand command,
                                    store::UserInterface& ui) {
  // Any recalculation the user accepted runs after placement with the budget set selected, and
  // only then is the not-found message shown.
  OpenOutcome outcome = placeFile(path, std::move(file), command, ui);
  if (outcome.recalculationAsked) {
    selectValueSet(ValueSet::Budget, ui);
    outcome.recalculated = true;
  }
  if (outcome.notFoundMessage) ui.showMessage(*outcome.notFoundMessage);
  return outcome;
}

OpenOutcome BudgetSession::placeFile(const std::filesystem::path& path, PreFile file, FileCommand command,
                                     store::UserInterface& ui) {
  // The command may change depending on whether the budget already has lines.
  command = fileCommandFor(command, hasLines());
  const bool open = command == FileCommand::Open;
  OpenOutcome outcome;

  // A refused guide stops before anything changes, and `opened` stays false.
  if (const std::optional<Message> refusal = guideRefusal(file.guide, env_.guide, env_.mergedGuides, command)) {
    ui.showMessage(*refusal);
    return outcome;
  }

  bool recalculateNow = false;
  // A different edition warns when adding, gives a notice for a V30 file being opened, and
  // otherwise asks whether to recalculate after placing.
  const bool otherEdition = file.edition != env_.editionName;
  if (otherEdition) {
    if (!open)
      ui.showMessage(editionAddWarning(file.edition, env_.editionName));
    else if (file.version == PreVersion::V30)
      ui.showMessage(version30Notice(file.edition, env_.pricing.admin().workingText(pricing::AdminConcept::Iva)));
    else
      recalculateNow = ui.showMessage(editionQuestion(file.edition, env_.editionName)) == store::Answer::Yes;
  }

  // The lines of the file, linked to the guide list.
  int notFound = 0;
  int own = 0;
  const std::size_t count = file.lines.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (count > kProgressLines) showCount(ui, "Leyendo Partida", i + 1, count);
    BudgetLine& line = file.lines[i];
    const store::Record* partida = findPartida(line.code);
    // When adding, every line not marked own takes the added status.
    if (!open) line.status = line.status == status::kOwn ? std::string(status::kOwn) : std::string(status::kAdded);
    // Found lines get a link; unfound own lines are counted as own; the rest are marked not found
    // (added-not-found when adding) and counted.
    if (partida != nullptr) {
      line.link = linkFor(*partida, line.quantity);
    } else if (line.isOwn()) {
      ++own;
    } else {
      line.status = open ? status::kNotFound : status::kAddedNotFound;
      ++notFound;
    }
  }

  if (open) {
    BudgetDocument document;
    document.file = path;
    // Each opened document gets these fields from the file; the path and the file's values stay
    // with the document.
    document.fromFile = 1;
    document.obra = std::move(file.obra);
    document.contrato = std::move(file.contrato);
    document.fecha = std::move(file.fecha);
    document.edition = std::move(file.edition);
    document.guide = env_.guide;
    document.lines = std::move(file.lines);
    document.ownValues = std::move(file.values);
    // A plain opening keeps the value set the window has selected.
    document.valuesInUse = document_.valuesInUse;
    document.notFoundCount = notFound;
    document.ownCount = own;
    document_ = std::move(document);
    history_.clear(true);
    // Right after opening, the totals use the budget's own I.V.A. (the
    // program's for a file that keeps no values), whichever set is in use.
    const bool known = document_.ownValues.known;
    // A new document starts with no overflow told.
    amountsTooLargeTold_ = false;
    computeTotals(known ? document_.ownValues.values[kIva] : ivaPercentInUse(),
                  known ? document_.ownValues.texts[kIva] : ivaPercentTextInUse());
    outcome.recalculationAsked = recalculateNow;
  } else {
    // Earlier added marks are cleared first, so only the lines from this file show as added.
    for (BudgetLine& line : document_.lines)
      if (line.status == status::kAdded) line.status.clear();
    // The file's header is taken only for an unsaved, dirty budget whose obra and contrato are
    // both blank.
    const bool takeHeader = document_.dirty && document_.file.empty() && store::trim(document_.obra).empty() &&
                            store::trim(document_.contrato).empty();
    if (takeHeader) {
      document_.obra = std::move(file.obra);
      document_.contrato = std::move(file.contrato);
      document_.fecha = std::move(file.fecha);
    }
    // The added lines go after the existing ones and are renumbered together.
    for (BudgetLine& line : file.lines) document_.lines.push_back(std::move(line));
    renumberLines(document_.lines);
    // The counts cover only the lines of the file just added.
    document_.notFoundCount = notFound;
    document_.ownCount = own;
    document_.dirty = true;
    // Statuses changed under the edits: a fresh undo list.
    history_.clear(false);
    // A file from another edition turns the program's current values into the budget's own,
    // selects the budget set, and reprices every line.
    if (otherEdition) {
      backupProgramValues();
      document_.ownValues = programValues();
      document_.valuesInUse = ValueSet::Budget;
      recalculate(ui);
      outcome.recalculated = true;
    }
    // Runs even after recalculate, so the totals are brought up to date when a stop left them
    // stale.
    computeTotals();
  }
  // Only stored here; openFile shows it after any recalculation.
  if (notFound > 0) outcome.notFoundMessage = notFoundMessage(notFound);
  tellAmountsTooLarge(ui);
  outcome.opened = true;
  return outcome;
}

std::string BudgetSession::fileBytes() const { return preFileBytes(fileContents()); }

PreFile BudgetSession::fileContents() const {
  PreFile file;
  file.guide = guideInFile(env_.guide, env_.mergedGuides);
  file.edition = document_.edition;
  file.obra = document_.obra;
  file.contrato = document_.contrato;
  file.fecha = document_.fecha;
  // Saves the budget's own values when they apply, else the program's current values.
  file.values = budgetValuesApply() ? document_.ownValues : programValues();
  file.lines = document_.lines;
  file.subtotal = fileNumberText(store::centsToDouble(document_.subtotal));
  char region[16];
  // Keeps the last two digits of the region, zero-padded: 7 gives "RE07" and 123 gives "RE23".
  std::snprintf(region, sizeof region, "RE%02d", env_.region % 100);
  file.region = region;
  return file;
}

bool BudgetSession::saveFile(const std::filesystem::path& path, SaveCommand command, store::UserInterface& ui) {
  // Passes the path's current file identity to the full overload.
  return saveFile(path, command, ui, store::regularFileIdentity(path));
}

bool BudgetSession::saveFile(const std::filesystem::path& path, SaveCommand command, store::UserInterface& ui,
                             const std::optional<store::FileIdentity>& found) {
  // Path, clean state and saved point change only after a successful write.
  if (!writeBudgetFile(path, fileContents(), command, ui, found)) return false;
  document_.file = path;
  document_.dirty = false;
  history_.markSaved();
  return true;
}

Message BudgetSession::saveChangesQuestion() const { return budget::saveChangesQuestion(document_.fileName()); }

// --- Line edits ------------------------------------------------------------------------

void BudgetSession::afterEdit() {
  // Totals first, then the dirty flag from the history's saved state.
  computeTotals();
  // The last line gone leaves nothing to save.
  document_.dirty = !document_.lines.empty() && !history_.atSavedState();
}

bool BudgetSession::changeQuantity(std::size_t index, std::string_view typed) {
  // A bad index or a quantity with too many integer digits is rejected before anything is
  // recorded.
  if (index >= document_.lines.size() || !withinIntegerDigits(typed, kQuantityDigits)) return false;
  BudgetLine& line = document_.lines[index];
  // The edit captures the line as it was; `after` is filled once the new figures are set.
  LineEdit edit{EditKind::Quantity, index, 0, line, std::nullopt};
  line.quantity = amountText(typedAmount(typed));
  line.total = lineTotalText(line.unitPrice, line.quantity);
  // Keeps the quantity stored in the link in step with the line.
  setLinkQuantity(line);
  edit.after = line;
  history_.record(std::move(edit));
  afterEdit();
  return true;
}

bool BudgetSession::changePercentage(std::size_t index, double percent, store::UserInterface& ui) {
  if (index >= document_.lines.size()) return false;
  BudgetLine& line = document_.lines[index];
  const store::Record* partida = findPartida(line.code);
  // Only lines backed by a guide partida and not marked own can take a percentage.
  if (partida == nullptr || line.isOwn()) return false;
  double price = 0;
  // The partida is repriced on a copy with the values in use, and the program's values are
  // restored afterwards.
  withValuesInUse([&] { price = amountValue(pricedCopy(*partida, ui).field(f::kRecalculatedPrice)); });
  LineEdit edit{EditKind::Percentage, index, 0, line, std::nullopt};
  // The percentage applies to the full line price including I.V.A.; a full price of 200,00 at 50 %
  // gives 100,00.
  const double full = amountValue(linePriceText(price, ivaPercentInUse()));
  line.unitPrice = amountText(store::round2(full * percent / 100));
  line.total = lineTotalText(line.unitPrice, line.quantity);
  edit.after = line;
  history_.record(std::move(edit));
  afterEdit();
  return true;
}

bool BudgetSession::deleteLine(std::size_t index) {
  std::vector<BudgetLine>& lines = document_.lines;
  if (index >= lines.size()) return false;
  LineEdit edit{EditKind::Delete, index, 0, lines[index], std::nullopt};
  // Erase comes first so renumberLines numbers the remaining lines in their new order.
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(index));
  renumberLines(lines);
  history_.record(std::move(edit));
  afterEdit();
  return true;
}

bool BudgetSession::moveLine(std::size_t index, int direction) {
  std::vector<BudgetLine>& lines = document_.lines;
  // Only one step up or down is allowed, and moves past either end are refused.
  if (index >= lines.size() || (direction != -1 && direction != 1)) return false;
  if ((direction < 0 && index == 0) || (direction > 0 && index + 1 == lines.size())) return false;
  const std::size_t other = direction < 0 ? index - 1 : index + 1;
  std::swap(lines[index], lines[other]);
  renumberLines(lines);
  // Both indices are recorded so the swap can be reversed.
  history_.record(LineEdit{EditKind::Move, index, other, std::nullopt, std::nullopt});
  afterEdit();
  return true;
}

OwnPartidaCheck BudgetSession::checkOwnPartida(const OwnPartida& partida) const {
  // The checks run in a fixed order, and the first failing one is returned.
  if (store::trim(partida.code).empty()) return OwnPartidaCheck::EmptyCode;
  if (store::trim(partida.unit).empty()) return OwnPartidaCheck::EmptyUnit;
  // The description is checked after oneLine, so one made only of line breaks counts as empty.
  if (store::trim(oneLine(partida.description)).empty()) return OwnPartidaCheck::EmptyDescription;
  if (findPartidaLike(partida.code) != nullptr) return OwnPartidaCheck::ExistsInGuide;
  return OwnPartidaCheck::Ok;
}

std::size_t BudgetSession::addOwnPartida(const OwnPartida& partida) {
  std::vector<BudgetLine>& lines = document_.lines;
  const std::size_t index = lines.size();
  // Own partidas are always appended at the end.
  lines.push_back(ownLine(partida));
  renumberLines(lines);
  history_.record(LineEdit{EditKind::AddOwn, index, 0, std::nullopt, lines[index]});
  afterEdit();
  return index;
}

bool BudgetSession::editOwnPartida(std::size_t index, const OwnPartida& partida) {
  std::vector<BudgetLine>& lines = document_.lines;
  if (index >= lines.size()) return false;
  LineEdit edit{EditKind::EditOwn, index, 0, lines[index], std::nullopt};
  // The whole line is rebuilt by ownLine, so it takes the own status and own mark whatever it held
  // before.
  lines[index] = ownLine(partida);
  renumberLines(lines);
  edit.after = lines[index];
  history_.record(std::move(edit));
  afterEdit();
  return true;
}

std::optional<std::size_t> BudgetSession::undo() {
  // afterEdit runs only when the history reports a touched line.
  const std::optional<std::size_t> touched = history_.undo(document_.lines);
  if (touched) afterEdit();
  return touched;
}

std::optional<std::size_t> BudgetSession::redo() {
  const std::optional<std::size_t> touched = history_.redo(document_.lines);
  if (touched) afterEdit();
  return touched;
}

}  // namespace baltu::budget
