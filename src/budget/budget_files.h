// The budget's files: reading a .pre file for "&Abrir" or "Añadir desde
// presupuesto", the checks a file read must pass to be taken into the open
// budget, writing it for the three save commands, and the messages of each.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "budget/pre_file.h"
#include "store/data_file.h"
#include "store/failure.h"
#include "store/guide_id.h"
#include "store/user_interface.h"

namespace baltu::budget {

// "&Abrir" or "Añadir desde presupuesto".
enum class FileCommand { Open, Add };

// Added to a budget without lines, a file is simply opened.
FileCommand fileCommandFor(FileCommand asked, bool budgetHasLines);

// The caption of the progress window of "&Abrir" ("Abriendo presupuesto") or
// "Añadir desde presupuesto" ("Añadiendo presupuesto"), Windows-1252.
std::string fileCommandCaption(FileCommand command);

// Which command saves: its write-error message differs.
enum class SaveCommand {
  Save,    // "&Guardar"
  SaveAs,  // "Guardar co&mo"
  Prompt,  // a save asked for by a save-changes question
};

// Reads a budget file for "&Abrir" or "Añadir desde presupuesto": a failure
// carries the read-error or not-a-budget message to show.
store::Expected<PreFile> loadBudgetFile(const std::filesystem::path& path, FileCommand command);
// loadBudgetFile, showing its failure.
std::optional<PreFile> readBudgetFile(const std::filesystem::path& path, FileCommand command, store::UserInterface& ui);

// Why a file of `inFile`'s guide cannot be taken into a budget of `current`
// (for GUIA 0, made of `currentMerged`); nothing when it can.
std::optional<store::Message> guideRefusal(const GuideInFile& inFile, store::Guide current,
                                           const std::array<bool, 7>& currentMerged, FileCommand command);

// A file of another edition than the running one.
// "&Abrir": "¿Desea recalcularlo ahora?" (Yes/No).
store::Message editionQuestion(const std::string& edition, const std::string& running);
// "Añadir desde presupuesto": the budget will be recalculated with the program's values.
store::Message editionAddWarning(const std::string& edition, const std::string& running);
// "&Abrir" of a 3.00 file, which keeps no values: the program's I.V.A. is taken.
store::Message version30Notice(const std::string& edition, const std::string& programIva);
// The count of lines whose partida is not in the guide list.
store::Message notFoundMessage(int count);

// Writes `contents` to `path` atomically, keeping the file it replaces as
// "<name>.bak". On failure shows the write-error message of `command` (or
// why a text cannot be saved) and returns false; reports "Guardando
// presupuesto ...." while it writes.
bool writeBudgetFile(const std::filesystem::path& path, const PreFile& contents, SaveCommand command,
                     store::UserInterface& ui);
// The same, for a save that began earlier, when `found` was at `path`: the
// file replaced is kept as "<name>.bak" only while it is still that one, so a
// save that another save overtook keeps no copy of that other save's file.
bool writeBudgetFile(const std::filesystem::path& path, const PreFile& contents, SaveCommand command,
                     store::UserInterface& ui, const std::optional<store::FileIdentity>& found);
// "¿Desea guardar los cambios efectuados en "<fileName>"?" (Yes/No/Cancel).
store::Message saveChangesQuestion(const std::string& fileName);

}  // namespace baltu::budget
