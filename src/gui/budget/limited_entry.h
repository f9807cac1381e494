// The number boxes of the budget dialogs: the numeric-entry filter of the
// value windows plus a limit on the digits before the decimal comma; an edit
// that breaks the limit is undone and the caret goes back where it was.
#pragma once

#include <cstddef>

#include "gui/pricing/numeric_entry.h"

namespace baltu::budget::ui {

class LimitedNumberEntry : public pricing::ui::NumericEntry {
 public:
  explicit LimitedNumberEntry(std::size_t integerDigits, QWidget* parent = nullptr);

 private:
  void edited(const QString& text);

  std::size_t integerDigits_;
  QString accepted_;
};

}  // namespace baltu::budget::ui
