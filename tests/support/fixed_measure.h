// A text measure for core tests: every character is 0.6 of the font size wide
// (0.1 inch at 12 points), like the fixed-pitch report fonts.
#pragma once

#include <string_view>

#include "reports/text_measure.h"

namespace baltu::test {

class FixedMeasure : public reports::TextMeasure {
 public:
  double width(const reports::FontSpec& font, std::string_view text) const override {
    return static_cast<double>(text.size()) * font.size * 0.6 / 72.0;
  }
};

}  // namespace baltu::test
