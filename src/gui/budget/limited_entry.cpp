/*
 * Enforces the integer-digit limit on a NumericEntry by watching every text change, keeping the
 * last text that passed and reverting to it otherwise.
 */
#include "gui/budget/limited_entry.h"

#include <algorithm>

#include "budget/line_entry.h"
#include "platform/text_conversion.h"

namespace baltu::budget::ui {

LimitedNumberEntry::LimitedNumberEntry(std::size_t integerDigits, QWidget* parent)
    : NumericEntry(parent), integerDigits_(integerDigits) {
  connect(this, &QLineEdit::textChanged, this, &LimitedNumberEntry::edited);
}

void LimitedNumberEntry::edited(const QString& text) {
  if (withinIntegerDigits(platform::toCp1252(text), integerDigits_)) {
    accepted_ = text;
    return;
  }
  // The caret stood where the refused characters went in.
  const int caret = std::max(0, cursorPosition() - static_cast<int>(text.size() - accepted_.size()));
  setText(accepted_);
  setCursorPosition(std::min(caret, static_cast<int>(accepted_.size())));
}

}  // namespace baltu::budget::ui
