// Report text measured as it prints: on a 1200-dpi PDF device, never the
// screen, with the report faces resolved to the installed metric-compatible
// faces, so a page wraps alike in the preview, on paper, in a PDF and from the
// command line.
#pragma once

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPdfWriter>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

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
  // One reference face (its family and boldness): its metrics and the widths
  // of the texts measured in it, at the reference size. Reports measure the
  // same headings, labels and words on every page.
  struct Face {
    std::unique_ptr<QFontMetricsF> metrics;
    std::unordered_map<std::string, double> widths;
  };
  Face& faceFor(const reports::FontSpec& font) const;

  QBuffer sink_;  // never written: the device is only measured on
  std::unique_ptr<QPdfWriter> device_;
  mutable std::map<std::pair<std::string, bool>, Face> faces_;
};

}  // namespace baltu::platform
