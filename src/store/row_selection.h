// The selection of a list window's rows by position, as the list control holds
// it, with its count kept as rows are selected and unselected.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace baltu::store {

class RowSelection {
 public:
  explicit RowSelection(std::size_t rows = 0) : selected_(rows, 0) {}

  // `rows` rows, none selected.
  void reset(std::size_t rows) {
    selected_.assign(rows, 0);
    count_ = 0;
  }
  bool isSelected(std::size_t index) const { return index < selected_.size() && selected_[index] != 0; }
  std::size_t count() const { return count_; }
  void set(std::size_t index, bool selected) {
    if (index >= selected_.size() || isSelected(index) == selected) return;
    selected_[index] = selected ? 1 : 0;
    if (selected)
      ++count_;
    else
      --count_;
  }
  void clear() { reset(selected_.size()); }
  // The first `n` rows selected and no other (the matches of a search).
  void selectFirst(std::size_t n) {
    clear();
    n = std::min(n, selected_.size());
    std::fill(selected_.begin(), selected_.begin() + static_cast<std::ptrdiff_t>(n), 1);
    count_ = n;
  }
  // Rows from `n` on unselected (a filter keeps the first n).
  void keepFirst(std::size_t n) {
    for (std::size_t i = n; i < selected_.size(); ++i) set(i, false);
  }

 private:
  std::vector<char> selected_;
  std::size_t count_ = 0;
};

}  // namespace baltu::store
