// Report text measured as it prints: on a 1200-dpi PDF device, never the
// screen, with the report faces resolved to the installed metric-compatible
// faces, so a page wraps alike in the preview, on paper, in a PDF and from the
// command line.
#pragma once

#include <QBuffer>
#include <QFont>
#include <QPdfWriter>

#include <memory>
#include <string_view>

#include "reports/text_measure.h"

namespace baltu::platform {

// The face, size and boldness of a report font ("Arial" is Liberation Sans,
// "Times New Roman" Liberation Serif, "Courier New" Liberation Mono).
QFont reportFont(const reports::FontSpec& font);

class PrinterTextMeasure : public reports::TextMeasure {
 public:
  static constexpr int kResolution = 1200;  // dots per inch
  static constexpr double kReferencePoints = 720;

  PrinterTextMeasure();
  double width(const reports::FontSpec& font, std::string_view text) const override;

 private:
  QBuffer sink_;  // never written: the device is only measured on
  std::unique_ptr<QPdfWriter> device_;
};

}  // namespace baltu::platform
