#include "platform/report_text_measure.h"

#include <QFontMetricsF>

#include "platform/report_fonts.h"
#include "platform/text_conversion.h"

namespace baltu::platform {

QFont reportFont(const reports::FontSpec& font) {
  QFont result(fontFamilyFor(font.face));
  result.setPointSizeF(font.size);
  result.setBold(font.bold());
  // Outlines as designed: hinting would fit them to a device's pixel grid.
  result.setHintingPreference(QFont::PreferNoHinting);
  return result;
}

PrinterTextMeasure::PrinterTextMeasure() : device_(std::make_unique<QPdfWriter>(&sink_)) {
  device_->setResolution(kResolution);
}

const QFontMetricsF& PrinterTextMeasure::metrics(const reports::FontSpec& font) const {
  std::unique_ptr<QFontMetricsF>& kept = metrics_[{font.face, font.bold()}];
  if (!kept) {
    QFont reference = reportFont(font);
    reference.setPointSizeF(kReferencePoints);
    kept = std::make_unique<QFontMetricsF>(reference, device_.get());
  }
  return *kept;
}

double PrinterTextMeasure::width(const reports::FontSpec& font, std::string_view text) const {
  // Advances come in whole device dots; measured at a reference size of ten
  // inches to the em and scaled down, a width grows with the font size exactly
  // and the rounding stays below a thousandth of a dot per character.
  std::string key = font.face;
  key += font.bold() ? "\x01" : "\x02";
  key += text;
  auto [at, added] = advances_.try_emplace(std::move(key), 0.0);
  if (added) at->second = metrics(font).horizontalAdvance(fromCp1252(text));
  return at->second / kResolution * (font.size / kReferencePoints);
}

}  // namespace baltu::platform
