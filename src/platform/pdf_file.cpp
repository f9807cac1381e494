/*
 * Turns a page document into PDF bytes by replaying every page through PageRenderer onto a
 * QPdfWriter, then hands the bytes to the store's atomic file writer. documentTitleOf and
 * paperSizeOf supply the title and paper that the printer setup also uses.
 */
#include "platform/pdf_file.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

#include <cerrno>
#include <variant>

#include "platform/report_text_measure.h"
#include "platform/text_conversion.h"
#include "store/text.h"

namespace baltu::platform {

// Takes the title of the first Start, converted from CP1252; an empty string when there is none.
QString documentTitleOf(const reports::PageDocument& document) {
  for (const reports::Operation& operation : document.operations())
    if (const auto* start = std::get_if<reports::op::Start>(&operation)) return fromCp1252(start->title);
  return {};
}

QPageSize paperSizeOf(const PageRenderer& renderer) { return QPageSize(renderer.paperInches(), QPageSize::Inch); }

store::WriteResult writePdf(const reports::PageDocument& document, const std::filesystem::path& file) {
  const PageRenderer renderer(document);
  // Drawn in memory, then written as every file is: the PDF writer itself never
  // touches the file.
  QByteArray bytes;
  QBuffer out(&bytes);
  out.open(QIODevice::WriteOnly);
  const store::WriteResult notDrawn{false, EIO, store::cp("No se pudo dibujar el documento PDF.")};
  {
    QPdfWriter writer(&out);
    // The writer's resolution equals the render unit, so render's scale factor is exactly 1.
    writer.setResolution(PrinterTextMeasure::kResolution);
    writer.setPageLayout(QPageLayout(paperSizeOf(renderer), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    writer.setTitle(documentTitleOf(document));
    writer.setCreator(QStringLiteral("Baltu"));
    QPainter painter;
    // If drawing cannot begin or end, the result carries EIO and the message, and nothing is
    // written.
    if (!painter.begin(&writer)) return notDrawn;
    for (int page = 0; page < renderer.pageCount(); ++page) {
      // The writer opens with one page already, so only later pages ask for a new one.
      if (page > 0) writer.newPage();
      renderer.render(page, painter);
    }
    if (!painter.end()) return notDrawn;
  }
  // The inner block has closed the writer, so the buffer holds the finished PDF before it is
  // written.
  return store::writeFileAtomically(file, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace baltu::platform
