#include "budget/edit_history.h"

#include <utility>

namespace baltu::budget {

namespace {

// Puts one side of an edit into the lines: `line` at `index` (replacing, or
// inserting when `insert`), or removes the line at `index` when `line` is empty.
void put(std::vector<BudgetLine>& lines, std::size_t index, const std::optional<BudgetLine>& line, bool insert) {
  if (!line) {
    if (index < lines.size()) lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(index));
  } else if (insert) {
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(std::min(index, lines.size())), *line);
  } else if (index < lines.size()) {
    lines[index] = *line;
  }
}

}  // namespace

const LineEdit* EditHistory::nextUndo() const { return canUndo() ? &edits_[done_ - 1] : nullptr; }

const LineEdit* EditHistory::nextRedo() const { return canRedo() ? &edits_[done_] : nullptr; }

void EditHistory::record(LineEdit edit) {
  edits_.resize(done_);
  if (saved_ != kNever && saved_ > done_) saved_ = kNever;
  edits_.push_back(std::move(edit));
  ++done_;
}

std::optional<std::size_t> EditHistory::undo(std::vector<BudgetLine>& lines) {
  if (!canUndo()) return std::nullopt;
  const LineEdit& edit = edits_[--done_];
  std::size_t touched = edit.index;
  if (edit.kind == EditKind::Move) {
    if (edit.index < lines.size() && edit.otherIndex < lines.size())
      std::swap(lines[edit.index], lines[edit.otherIndex]);
  } else if (!edit.before) {
    put(lines, edit.index, std::nullopt, false);  // an add taken back
    if (touched > 0 && touched >= lines.size()) touched = lines.size() - 1;
  } else {
    put(lines, edit.index, edit.before, !edit.after);  // a delete taken back inserts
  }
  renumberLines(lines);
  return touched;
}

std::optional<std::size_t> EditHistory::redo(std::vector<BudgetLine>& lines) {
  if (!canRedo()) return std::nullopt;
  const LineEdit& edit = edits_[done_++];
  std::size_t touched = edit.kind == EditKind::Move ? edit.otherIndex : edit.index;
  if (edit.kind == EditKind::Move) {
    if (edit.index < lines.size() && edit.otherIndex < lines.size())
      std::swap(lines[edit.index], lines[edit.otherIndex]);
  } else if (!edit.before) {
    put(lines, edit.index, edit.after, true);
  } else {
    put(lines, edit.index, edit.after, false);
    if (!edit.after && touched > 0 && touched >= lines.size()) touched = lines.size() - 1;
  }
  renumberLines(lines);
  return touched;
}

void EditHistory::clear(bool clean) {
  edits_.clear();
  done_ = 0;
  saved_ = clean ? 0 : kNever;
}

}  // namespace baltu::budget
