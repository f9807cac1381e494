// The open budget with everything that works on it: creation from the marked
// partidas, the file commands, the two value sets and the recalculation, and
// the line edits with their undo list. The budget window owns one while it is
// open and talks to the user only through the UserInterface it passes in.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "budget/budget_document.h"
#include "budget/budget_files.h"
#include "budget/edit_history.h"
#include "budget/pre_file.h"
#include "pricing/admin_values.h"
#include "pricing/pricing_session.h"
#include "store/failure.h"
#include "store/guide_id.h"
#include "store/tables.h"
#include "store/user_interface.h"

namespace baltu::budget {

// What a budget needs of the running program.
struct BudgetEnvironment {
  pricing::PricingSession& pricing;
  // The current guide: GUIA1..GUIA7, or GUIA 0 (the merged guide). It must be
  // loaded and indexed in `pricing`.
  store::Guide guide = store::Guide::Guia1;
  // For GUIA 0: which of guides 1 to 7 make it now (selected and available).
  std::array<bool, 7> mergedGuides{};
  std::string editionName;  // the running edition
  int region = 1;           // region of the insumo file in use
  // Today as "dd/mm/yyyy"; the system clock when empty (a seam for tests).
  std::function<std::string()> today;
};

// The two budget buttons of the partida list.
enum class LineOrder {
  List,     // "L": the guide's partidas in stored order
  Marking,  // "M": the order in which they were marked
};

// The caption of the progress window of a recalculation pass: "Preparando
// Presupuesto" for a new budget's first, "Recalculando Presupuesto" for the others.
enum class Pass { Recalculating = 0, Preparing = 1 };
std::string passCaption(Pass pass);

// The caption of the window that shows the marked partidas being put in marking order.
inline constexpr const char* kOrderingCaption = "Ordenando Partidas en Presupuesto";

struct RecalculationOutcome {
  bool ran = false;        // false when there was nothing to do
  bool cancelled = false;  // "&Cancelar": lines done keep their prices, totals unchanged
  std::size_t linesPriced = 0;
};

struct OpenOutcome {
  bool opened = false;  // false: the file was refused (message shown), budget untouched
  // The user answered Yes to recalculating a budget of another edition: the
  // budget's values are to be selected (which recalculates).
  bool recalculationAsked = false;
  bool recalculated = false;  // that recalculation ran, or an add recalculated
  // The lines whose partida is not in the guide list: shown after any recalculation.
  std::optional<store::Message> notFoundMessage;
};

// The fields of the own-partida dialog as typed (Windows-1252).
struct OwnPartida {
  std::string code;
  std::string unit;
  std::string quantity;     // typed amount
  std::string unitPrice;    // typed amount, without I.V.A.
  std::string description;  // line breaks become blanks
};

// The own-partida dialog's checks on "&Añadir" / "&Ok", in order.
enum class OwnPartidaCheck { Ok, EmptyCode, EmptyUnit, EmptyDescription, ExistsInGuide };

class BudgetSession {
 public:
  // An empty untitled budget of the environment's guide; takes the backup of
  // the program's values. The pricing session must outlive the budget.
  explicit BudgetSession(BudgetEnvironment environment);

  const BudgetDocument& document() const { return document_; }
  const BudgetEnvironment& environment() const { return env_; }
  // The current guide list, in table order.
  const store::Table& guidePartidas() const;
  bool hasLines() const { return !document_.lines.empty(); }

  // --- Creation --------------------------------------------------------------
  // A new budget from the marked rows of the partida list (`listRows`: every
  // row of the list, any order; marked where F11 is "1"; `markOrder`: the
  // list's trimmed COVENIN texts in marking order). Lines get quantity "1,00"
  // and their link; own values := the program's; "Sin título"; today; the
  // running edition. With lines the budget is dirty and the "Preparando
  // Presupuesto" pass has priced it; without, it is clean.
  RecalculationOutcome createFromMarks(const std::vector<const store::Record*>& listRows,
                                       const std::vector<std::string>& markOrder, LineOrder order,
                                       store::UserInterface& ui);
  // The two steps of createFromMarks, for a shell that shows each in its own
  // progress window: first the lines in their order (progress "Ordenando
  // Partida n de m" in marking order with more than 200 entries), true when
  // there are any; then recalculate() in a Pass::Preparing window.
  bool placeMarkedPartidas(const std::vector<const store::Record*>& listRows, const std::vector<std::string>& markOrder,
                           LineOrder order, store::UserInterface& ui);

  // --- Header fields (set `dirty` when the text differs) ---------------------
  void setObra(std::string text);
  void setContrato(std::string text);
  void setFecha(std::string text);

  // --- Files -------------------------------------------------------------------
  // "&Abrir" / "Añadir desde presupuesto" of `file`, read from `path` (see
  // readBudgetFile; the save-changes question and the file dialog are the
  // window's). Every check and message of the commands after the reading; a
  // refused file leaves the budget as it was. An opening keeps the value set
  // in use (the budget's is selected, and the budget recalculated, when the
  // user asks to recalculate after another edition); its totals use the
  // budget's own I.V.A. An add with an empty budget opens. Opening and adding
  // start a new undo list.
  OpenOutcome openFile(const std::filesystem::path& path, PreFile file, FileCommand command, store::UserInterface& ui);
  // openFile short of its last two steps, for a shell that runs the
  // recalculation the user asked for (recalculationAsked) as a pass of its
  // own: selectValueSet(ValueSet::Budget), then notFoundMessage is shown.
  OpenOutcome placeFile(const std::filesystem::path& path, PreFile file, FileCommand command, store::UserInterface& ui);
  // Writes the budget to `path` (3.1134) with the values in use (see
  // writeBudgetFile). On success the budget is clean and named `path`; on
  // failure the budget (dirty included) is unchanged.
  bool saveFile(const std::filesystem::path& path, SaveCommand command, store::UserInterface& ui);
  // The same for a save that began when `found` was at `path`.
  bool saveFile(const std::filesystem::path& path, SaveCommand command, store::UserInterface& ui,
                const std::optional<store::FileIdentity>& found);
  // "¿Desea guardar los cambios efectuados en "<fileName>"?" (Yes/No/Cancel).
  store::Message saveChangesQuestion() const;
  // What saveFile would write now, and its bytes.
  PreFile fileContents() const;
  std::string fileBytes() const;

  // --- Value sets ----------------------------------------------------------------
  // The three copies between the program's values and the budget's.
  void backupProgramValues();
  void useBudgetValues();
  void restoreProgramValues();
  bool fullPassPending() const { return fullPassPending_; }
  void setFullPassPending() { fullPassPending_ = true; }
  // The program's values in the budget's form (the program frame).
  BudgetValues programValues() const;
  // The I.V.A. % of the value set in use, and its display text.
  double ivaPercentInUse() const;
  std::string ivaPercentTextInUse() const;

  // Re-prices every line found in the guide list with the value set in use
  // (progress "Preparando Partida n de m" for more than 20 lines; the shell
  // titles its window with a passCaption). Own and unmatched lines keep their
  // prices; a typed percentage is not kept. Cancelled: the lines done keep
  // their new prices, the totals stay. Prices that changed make the budget
  // dirty and start a new undo list.
  RecalculationOutcome recalculate(store::UserInterface& ui);
  // One of the two value options: the full pass first when pending, then recalculate.
  RecalculationOutcome selectValueSet(ValueSet set, store::UserInterface& ui);
  // After "Cambiar" of the budget frame was accepted: own values := `values`,
  // full pass pending, edition := the running edition, then the budget's set
  // is selected (which recalculates).
  RecalculationOutcome acceptBudgetValues(const BudgetValues& values, store::UserInterface& ui);
  // After "Cambiar" of the program frame was accepted (the program's values
  // already changed and saved): backup, full pass pending, program set selected.
  RecalculationOutcome acceptProgramValues(store::UserInterface& ui);
  // Runs `work` with the value set in use in force (for the analysis report of
  // a line and the print): the budget's values around it when in use.
  void withValuesInUse(const std::function<void()>& work);
  // The totals again from the lines, with the I.V.A. of the value set in use.
  void computeTotals();
  // While an amount of the budget is too large for hundredths, tells the user
  // once, naming the budget (openFile, placeFile and recalculate tell by
  // themselves; a shell calls it after the line edits).
  void tellAmountsTooLarge(store::UserInterface& ui);

  // --- Line edits (each can be undone; totals recomputed; `dirty` set) ----------
  // The quantity typed (at most 7 digits before the comma); false when refused.
  bool changeQuantity(std::size_t index, std::string_view typed);
  // The line priced at `percent` % of its partida's price without I.V.A.,
  // with the values in use (see readPercentEntry for the box's rules); false
  // for an own line or one whose partida is not in the guide list.
  bool changePercentage(std::size_t index, double percent, store::UserInterface& ui);
  // Removes the line; the last line gone leaves the budget clean.
  bool deleteLine(std::size_t index);
  // Moves the line one place up (-1) or down (+1); nothing at the edges.
  bool moveLine(std::size_t index, int direction);
  // The dialog's checks, in order; ExistsInGuide when the code compares equal
  // (without punctuation) to a code of the guide list.
  OwnPartidaCheck checkOwnPartida(const OwnPartida& partida) const;
  // Appends the own partida (status "4", "U"); its index. Call after checkOwnPartida.
  std::size_t addOwnPartida(const OwnPartida& partida);
  // Rewrites the line as an own partida (status "4", "U").
  bool editOwnPartida(std::size_t index, const OwnPartida& partida);

  bool canUndo() const { return history_.canUndo(); }
  bool canRedo() const { return history_.canRedo(); }
  // The index of the line the undone or redone edit touched.
  std::optional<std::size_t> undo();
  std::optional<std::size_t> redo();
  const EditHistory& history() const { return history_; }

  // --- The guide list -------------------------------------------------------------
  // The first partida (table order) whose trimmed COVENIN equals the trimmed code.
  const store::Record* findPartida(std::string_view code) const;
  // The first partida whose COVENIN equals `code` once both lose the
  // punctuation of comparableCode (the own-partida "      &V" check).
  const store::Record* findPartidaLike(std::string_view code) const;
  // The trimmed codes of the lines, in order ("Marcar en Listado Principal").
  std::vector<std::string> lineCodes() const;

 private:
  void setDirty();
  void afterEdit();
  bool budgetValuesApply() const;
  void computeTotals(double ivaPercent, std::string_view ivaPercentText);
  // The partida with its recalculated price (F7) in the values now in force.
  store::Record pricedCopy(const store::Record& partida, store::UserInterface& ui) const;

  BudgetEnvironment env_;
  BudgetDocument document_;
  EditHistory history_;
  pricing::AdminValues backup_;
  bool fullPassPending_ = false;
  bool amountsTooLargeTold_ = false;
  // Row of the first partida of each trimmed COVENIN, in table order.
  std::unordered_map<std::string, std::size_t> firstByCovenin_;
};

}  // namespace baltu::budget
