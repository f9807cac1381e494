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

PrinterTextMeasure::Face& PrinterTextMeasure::faceFor(const reports::FontSpec& font) const {
  Face& face = faces_[{font.face, font.bold()}];
  if (!face.metrics) {
    QFont reference = reportFont(font);
    reference.setPointSizeF(kReferencePoints);
    face.metrics = std::make_unique<QFontMetricsF>(reference, device_.get());
  }
  return face;
}

double PrinterTextMeasure::width(const reports::FontSpec& font, std::string_view text) const {
  // Advances come in whole device dots; measured at a reference size of ten
  // inches to the em and scaled down, a width grows with the font size exactly
  // and the rounding stays below a thousandth of a dot per character.
  constexpr std::size_t kRememberedTexts = 1 << 16;
  Face& face = faceFor(font);
  auto found = face.widths.find(std::string(text));
  if (found == face.widths.end()) {
    if (face.widths.size() >= kRememberedTexts) face.widths.clear();
    found = face.widths.emplace(text, face.metrics->horizontalAdvance(fromCp1252(text))).first;
  }
  return found->second / kResolution * (font.size / kReferencePoints);
}

}  // namespace baltu::platform
