#include "platform/pdf_file.h"

#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <variant>

#include "platform/report_text_measure.h"
#include "platform/text_conversion.h"

namespace baltu::platform {

QString documentTitleOf(const reports::PageDocument& document) {
  for (const reports::Operation& operation : document.operations())
    if (const auto* start = std::get_if<reports::op::Start>(&operation)) return fromCp1252(start->title);
  return {};
}

QPageSize paperSizeOf(const PageRenderer& renderer) { return QPageSize(renderer.paperInches(), QPageSize::Inch); }

bool writePdf(const reports::PageDocument& document, const std::filesystem::path& file) {
  const PageRenderer renderer(document);
  QSaveFile out(QString::fromStdString(file.string()));
  if (!out.open(QIODevice::WriteOnly)) return false;
  {
    QPdfWriter writer(&out);
    writer.setResolution(PrinterTextMeasure::kResolution);
    writer.setPageLayout(QPageLayout(paperSizeOf(renderer), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    writer.setTitle(documentTitleOf(document));
    writer.setCreator(QStringLiteral("Baltu"));
    QPainter painter;
    if (!painter.begin(&writer)) return false;
    for (int page = 0; page < renderer.pageCount(); ++page) {
      if (page > 0) writer.newPage();
      renderer.render(page, painter);
    }
    if (!painter.end()) return false;
  }
  return out.commit();
}

}  // namespace baltu::platform
