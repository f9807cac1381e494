// "Deshacer" / "Rehacer" for the edits of the lines: each edit is kept as the
// lines it changed, before and after, so it can be taken back and done again.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "budget/budget_document.h"

namespace baltu::budget {

enum class EditKind { Quantity, Percentage, Delete, Move, AddOwn, EditOwn };

struct LineEdit {
  EditKind kind = EditKind::Quantity;
  std::size_t index = 0;             // the line edited, deleted or added; for a move, the line moved
  std::size_t otherIndex = 0;        // for a move, the place it went to
  std::optional<BudgetLine> before;  // empty for an add
  std::optional<BudgetLine> after;   // empty for a delete
};

// The list of edits since the budget was made, opened or last reloaded. It
// knows the point where the document was last saved, so that undoing or
// redoing back to it leaves the budget clean.
class EditHistory {
 public:
  bool canUndo() const { return done_ > 0; }
  bool canRedo() const { return done_ < edits_.size(); }
  // The edit that undo or redo would take (for the window's tooltips).
  const LineEdit* nextUndo() const;
  const LineEdit* nextRedo() const;

  // An edit already applied to the document: drops the edits that were undone.
  void record(LineEdit edit);
  // Takes back the last edit on `lines` (numbers rewritten); its index, or
  // nothing when there is none.
  std::optional<std::size_t> undo(std::vector<BudgetLine>& lines);
  std::optional<std::size_t> redo(std::vector<BudgetLine>& lines);

  // The document was saved now.
  void markSaved() { saved_ = done_; }
  // A change that cannot be undone (header text, recalculation, values): the
  // saved state can no longer be reached by undoing.
  void markUnreachable() { saved_ = kNever; }
  // True when the edits done are exactly those of the last save.
  bool atSavedState() const { return saved_ == done_; }
  // Forgets every edit (a new document); the document is clean when `clean`.
  void clear(bool clean);

 private:
  static constexpr std::size_t kNever = static_cast<std::size_t>(-1);
  std::vector<LineEdit> edits_;
  std::size_t done_ = 0;
  std::size_t saved_ = 0;
};

}  // namespace baltu::budget
