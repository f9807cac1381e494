/*
 * Replays a page document's drawing operations onto a QPainter, one page at a time. The
 * constructor walks the operation list twice. The first walk cuts it into page ranges at Start,
 * Page and End operations and collects image paths in order. The second records the font and
 * spacing in force where each page begins, so any page can be drawn alone. render then draws a
 * range in 1200-dpi units scaled to the device, carrying font and spacing changes forward; graphic
 * loads images on first use and keeps them, and pageImage wraps render around a white QImage sized
 * to the paper.
 */
#include "platform/page_renderer.h"

#include <QFontMetricsF>
#include <QPen>
#include <QTextLayout>

#include <type_traits>

#include "platform/report_text_measure.h"
#include "platform/text_conversion.h"

namespace baltu::platform {

namespace {

namespace op = reports::op;

// A report colour holds red in its low byte.
QColor reportColour(std::uint32_t colour) {
  // Bits 8 to 15 are green and 16 to 23 blue; anything above bit 23 is dropped, so 0x00FF8000
  // gives red 0, green 128, blue 255.
  return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}

// Weight 0 is the thin rule, a hairline half a point wide; heavier weights are points.
double penWidth(float weight, double dpi) { return (weight > 0 ? weight : 0.5) * dpi / 72.0; }

}  // namespace

PageRenderer::PageRenderer(const reports::PageDocument& document) : document_(&document) {
  // inPage stays false before any Start and after an End, so an End with no open Start adds no
  // range.
  PageRange current;
  bool inPage = false;
  const auto& operations = document.operations();
  for (std::size_t i = 0; i < operations.size(); ++i) {
    std::visit(
        [&](const auto& operation) {
          using T = std::decay_t<decltype(operation)>;
          if constexpr (std::is_same_v<T, op::Start>) {
            // The Start itself is not drawn, so the range begins after it; font and spacing here
            // are placeholders that the second walk fills in.
            current = PageRange{i + 1, i + 1, reports::FontSpec{}, 0};
            inPage = true;
          } else if constexpr (std::is_same_v<T, op::Page>) {
            // A Page operation closes the range without itself and opens the next one after it:
            // Start, Text, Page, Text, End gives ranges [1,2) and [3,4).
            current.end = i;
            pages_.push_back(current);
            current.begin = current.end = i + 1;
          } else if constexpr (std::is_same_v<T, op::End>) {
            current.end = i;
            if (inPage) pages_.push_back(current);
            inPage = false;
          } else if constexpr (std::is_same_v<T, op::Image>) {
            // Graphic number n refers to the nth Image operation of the whole document, counting
            // from 1.
            graphics_.push_back(operation.path);
          }
        },
        operations[i]);
  }
  // With no closing End, the last page runs to the end of the list.
  if (inPage) {
    current.end = operations.size();
    pages_.push_back(current);
  }
  // Walk again for the state at each page's start (fonts set on earlier pages).
  reports::FontSpec font;
  double spacing = 0;
  std::size_t next = 0;
  // Runs to operations.size() inclusive so that a range beginning after the last operation still
  // gets its state; the state given at i is what the operations before i left, not operation i
  // itself.
  for (std::size_t i = 0; i <= operations.size() && next < pages_.size(); ++i) {
    while (next < pages_.size() && pages_[next].begin == i) {
      pages_[next].font = font;
      pages_[next].spacing = spacing;
      ++next;
    }
    if (i == operations.size()) break;
    if (const auto* f = std::get_if<op::Font>(&operations[i])) font = f->font;
    if (const auto* s = std::get_if<op::Spacing>(&operations[i])) spacing = s->spacing;
    // A Start resets font and spacing to their defaults, so a page after a new Start does not
    // inherit the previous document part's font.
    if (std::holds_alternative<op::Start>(operations[i])) {
      font = reports::FontSpec{};
      spacing = 0;
    }
  }
}

// Only the first Start counts, so every page shares one paper; code 5 gives 14 inches long, any
// other code, or no Start at all, gives 11.
QSizeF PageRenderer::paperInches() const {
  for (const reports::Operation& operation : document_->operations()) {
    if (const auto* start = std::get_if<op::Start>(&operation)) {
      return QSizeF(8.5, start->paperCode == 5 ? 14.0 : 11.0);
    }
  }
  return QSizeF(8.5, 11.0);
}

// Loads and caches the image, null ones included: a number outside 1..count or an unreadable file
// caches an empty QImage, so the file is tried only once; the mutable cache lets render stay
// const.
const QImage& PageRenderer::graphic(int number) const {
  auto found = loaded_.find(number);
  if (found == loaded_.end()) {
    QImage image;
    if (number >= 1 && number <= static_cast<int>(graphics_.size())) {
      image.load(QString::fromStdString(graphics_[static_cast<std::size_t>(number - 1)].string()));
    }
    found = loaded_.emplace(number, std::move(image)).first;
  }
  return found->second;
}

void PageRenderer::render(int page, QPainter& painter) const {
  // A page out of range draws nothing and leaves the painter untouched.
  if (page < 0 || page >= pageCount()) return;
  const PageRange& range = pages_[static_cast<std::size_t>(page)];
  // Drawn in dots of the 1200-dpi device text is measured on, scaled to the
  // device: glyph advances then fall as the layout measured them, whatever the
  // device's resolution (a 100-dpi picture would round each to a whole pixel).
  constexpr double unit = PrinterTextMeasure::kResolution;
  QPaintDevice* device = painter.device();
  const double dpiX = device->logicalDpiX();
  const double dpiY = device->logicalDpiY();
  // Inches to 1200-dpi units: 1.5 inches becomes 1800.
  auto px = [&](float x) { return x * unit; };
  auto py = [&](float y) { return y * unit; };

  painter.save();
  // At a 96-dpi device the factor is 0.08, so 1800 units land at 144 pixels.
  painter.scale(dpiX / unit, dpiY / unit);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);

  // Starts from the state recorded for this page, so drawing it alone matches drawing it after its
  // predecessors.
  reports::FontSpec fontSpec = range.font;
  double spacing = range.spacing;
  QFont font;
  QColor colour;
  auto applyFont = [&] {
    // With dpiY 96, a 10-point font is set to 10 × 1200 / 96 = 125 points, about 166.7 device
    // pixels, which the 0.08 scale brings back to 13.3 pixels, 10 points at 96 dpi.
    font = reportFont(fontSpec);
    // Points become device pixels at the device's resolution; the scale
    // above asks for them at 1200 dpi.
    font.setPointSizeF(fontSpec.size * unit / dpiY);
    colour = reportColour(fontSpec.colour);
  };
  // Applied once before the loop so the inherited font is in force even when the range has no Font
  // operation.
  applyFont();
  // Texts hang from their row: y is the top of the line, the baseline an ascent below.
  // Extra spacing moves each character by the spacing times the characters
  // before it, as the layout measured; characters keep their kerned places.
  // (Done here rather than with the font's letter spacing, which a PDF device
  // scales wrongly.)
  auto drawLine = [&](float x, float top, const std::string& text) {
    painter.setFont(font);
    const QFontMetricsF metrics = painter.fontMetrics();
    painter.setPen(colour);
    const QString line = fromCp1252(text);
    const QPointF origin(px(x), py(top) + metrics.ascent());
    if (spacing == 0) {
      painter.drawText(origin, line);
      return;
    }
    // Laid out on the same device so cursorToX(i) gives the kerned x of character i as drawText
    // would place it.
    QTextLayout layout(line, font, device);
    layout.beginLayout();
    QTextLine laidOut = layout.createLine();
    layout.endLayout();
    // Spacing is in points: 2 points gives 2 × 1200 / 72 ≈ 33.3 units, so the character at index 2
    // moves 66.7 units right.
    const double step = spacing * unit / 72.0;
    for (int i = 0; i < line.size(); ++i) {
      // Spaces are not drawn but still count in i, so the characters after them keep their offset.
      if (line.at(i).isSpace()) continue;
      painter.drawText(origin + QPointF(laidOut.cursorToX(i) + i * step, 0), QString(line.at(i)));
    }
  };

  const auto& operations = document_->operations();
  for (std::size_t i = range.begin; i < range.end; ++i) {
    std::visit(
        [&](const auto& operation) {
          using T = std::decay_t<decltype(operation)>;
          if constexpr (std::is_same_v<T, op::Font>) {
            fontSpec = operation.font;
            applyFont();
          } else if constexpr (std::is_same_v<T, op::Spacing>) {
            spacing = operation.spacing;
            applyFont();
          } else if constexpr (std::is_same_v<T, op::Text>) {
            float x = operation.x;
            // x is an anchor: centred text starts half its width left of it, right-aligned text a
            // whole width left (anchor 7.5 with width 2 starts at 5.5). The width is measured with
            // the same font and spacing that drawLine uses.
            if (operation.align != reports::Align::Left) {
              const auto width =
                  static_cast<float>(reports::textWidth(document_->measure(), fontSpec, spacing, operation.text));
              x -= operation.align == reports::Align::Centre ? width / 2 : width;
            }
            drawLine(x, operation.y, operation.text);
          } else if constexpr (std::is_same_v<T, op::Wrap>) {
            // Each wrapped line is left-aligned at the same left edge, line n at top + n ×
            // lineHeight.
            for (std::size_t line = 0; line < operation.lines.size(); ++line) {
              drawLine(operation.left, operation.top + static_cast<float>(line) * operation.lineHeight,
                       operation.lines[line]);
            }
          } else if constexpr (std::is_same_v<T, op::Line>) {
            // Passing unit as the dpi gives the width in 1200-dpi units: weight 0 becomes 0.5 ×
            // 1200 / 72 ≈ 8.3 units. Flat caps end the line exactly at its endpoints.
            painter.setPen(QPen(Qt::black, penWidth(operation.weight, unit), Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(QPointF(px(operation.x1), py(operation.y1)), QPointF(px(operation.x2), py(operation.y2)));
          } else if constexpr (std::is_same_v<T, op::Rect>) {
            painter.setPen(
                QPen(Qt::black, penWidth(operation.weight, unit), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            painter.setBrush(reportColour(operation.fill));
            painter.drawRect(QRectF(QPointF(px(operation.left), py(operation.top)),
                                    QPointF(px(operation.right), py(operation.bottom))));
            // The brush is cleared after each rectangle so nothing drawn later in this pass takes
            // its fill.
            painter.setBrush(Qt::NoBrush);
          } else if constexpr (std::is_same_v<T, op::Graphic>) {
            const QImage& image = graphic(operation.number);
            // A graphic that could not be loaded is skipped; one that loads is stretched to fill
            // the rectangle.
            if (!image.isNull()) {
              painter.drawImage(QRectF(QPointF(px(operation.left), py(operation.top)),
                                       QPointF(px(operation.right), py(operation.bottom))),
                                image);
            }
          }
        },
        operations[i]);
  }
  // Undoes the scale, hints, font, pen and brush set since the save.
  painter.restore();
}

QImage PageRenderer::pageImage(int page, double dpi) const {
  const QSizeF paper = paperInches();
  // Carta at 100 dpi is 850 × 1100 pixels.
  QImage image(qRound(paper.width() * dpi), qRound(paper.height() * dpi), QImage::Format_RGB32);
  // 100 dpi is about 3937 dots per metre; the image then reports that dpi as its logical
  // resolution, which render uses for its scale.
  const int dotsPerMeter = qRound(dpi / 0.0254);
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  // Filled white first since a new RGB32 image holds no defined pixels; a page out of range leaves
  // it blank.
  image.fill(Qt::white);
  QPainter painter(&image);
  render(page, painter);
  return image;
}

}  // namespace baltu::platform
