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
#include <utility>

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
  const QFontMetricsF& metrics(const reports::FontSpec& font) const;

  QBuffer sink_;  // never written: the device is only measured on
  std::unique_ptr<QPdfWriter> device_;
  // Widths depend on the face, the weight and the text only (they are measured
  // at the reference size), and a report measures the same texts again and
  // again (each word-wrap tries growing runs of words): both are kept.
  mutable std::map<std::pair<std::string, bool>, std::unique_ptr<QFontMetricsF>> metrics_;
  mutable std::unordered_map<std::string, double> advances_;
};

}  // namespace baltu::platform
