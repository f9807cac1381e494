#include "reports/print_job.h"

#include "store/text.h"

namespace baltu::reports {

int paperCode(Paper paper) { return paper == Paper::ExtraOficio ? 5 : 1; }

float pageLength(Paper paper) { return paper == Paper::ExtraOficio ? 14.0f : 11.0f; }

ImageRect watermarkRect(Paper paper) {
  if (paper == Paper::ExtraOficio) return {2.0f, 3.25f, 7.32f, 9.6f};
  return {2.1f, 2.5f, 7.42f, 8.85f};
}

void PageGeometry::reset() {
  lineHeight = 0.125f;
  pageWidth = 8.5f;
  topMargin = 1;
  bottomMargin = 1;
  leftMargin = 1;
  rightLimit = 7.5f;
  centre = pageWidth / 2;
  y = topMargin + 0.8f;
  smallFont = 8;
  largeFont = 12;
  titleSpacing = -0.5;
  bodySpacing = 0;
}

std::string startFailureText(int handle) {
  std::string text = store::cp("Imposible iniciar motor de impresión! - Error:");
  if (handle >= 0) text += ' ';
  return text + std::to_string(handle);
}

const std::vector<PreviewWord>& previewWords() {
  static const std::vector<PreviewWord> words = {
      {1, "&Archivo"},
      {2, "&Documento"},
      {3, "&Cerrar (Ctrl+Q)"},
      {4, "&Primera página (Inicio)"},
      {5, "Págin&a anterior (RePag)"},
      {6, "Página &siguiente (AvPag)"},
      {7, "&Ultima página (Fin)"},
      {8, "&Ir a la página (Ctrl+G)"},
      {9, "&Imprimir (Ctrl+P)"},
      {11, "Ventana"},
      {12, "Pagina"},
      {14, "Página"},
      {15, "de"},
      {16, "Ir a la Página"},
      {17, "¿ A cual página desea ir ?"},
      {18, "&Cancelar"},
      {26, "&Guardar"},
  };
  return words;
}

std::string pageProgressText(int page, int pageCount) {
  return store::cp("Creando Página") + " " + std::to_string(page) + " de" + " " + std::to_string(pageCount);
}

int pageProgressPercent(int page, int pageCount) {
  if (pageCount <= 0) return 0;
  // page / pageCount * 100 rounded half up, in whole numbers so that no
  // percentage lands a hair below its value.
  return static_cast<int>((200LL * page + pageCount) / (2LL * pageCount));
}

std::string firstProgressText() { return store::cp("Construyendo Página "); }

bool PrintJob::startDocument(std::string_view title, std::string_view bodyFace, Paper paper, Destination destination,
                             std::uint32_t flags, bool wordsAtStart) {
  stopped_ = false;
  destination_ = destination;
  paper_ = paper;
  pageNumber = 1;
  geometry.bodyFace = std::string(bodyFace);
  title_ = std::string(title.substr(0, kTitleLength));
  logoRect = kLogoRect;

  handle_ = document_.dpStartDoc(title_, paperCode(paper), flags);
  geometry.pageLength = pageLength(paper);
  watermarkRect = reports::watermarkRect(paper);
  if (handle_ >= 1 && wordsAtStart) writePreviewWords();

  if (handle_ < 1) {
    store::Message message;
    message.text = startFailureText(handle_);
    ui_->showMessage(message);
    stop();
    return false;
  }
  resetGeometry();
  return true;
}

void PrintJob::writePreviewWords() {
  if (stopped_) return;
  for (const PreviewWord& word : previewWords()) document_.dpChangeWords(word.number, store::cp(word.utf8));
}

void PrintJob::newPage() {
  if (!stopped_) document_.dpNewPage();
}

void PrintJob::font(int style, float size, std::uint32_t colour, std::string_view face) {
  if (!stopped_) document_.dpFont(style, size, colour, face);
}

void PrintJob::spacing(double spacing) {
  if (!stopped_) document_.dpFontSpacing(spacing);
}

void PrintJob::text(float x, float y, Align align, std::string_view text) {
  if (!stopped_) document_.dpText(x, y, align, text);
}

int PrintJob::wrapText(float left, float top, float right, float bottom, float lineHeight, std::string_view text) {
  if (stopped_) return 0;
  return document_.dpWrapText(left, top, right, bottom, lineHeight, text);
}

void PrintJob::line(float x1, float y1, float x2, float y2, float weight) {
  if (!stopped_) document_.dpLine(x1, y1, x2, y2, weight);
}

void PrintJob::rect(float left, float top, float right, float bottom, float weight, std::uint32_t fill) {
  if (!stopped_) document_.dpRect(left, top, right, bottom, weight, fill);
}

int PrintJob::addGraphic(const std::filesystem::path& path) {
  if (stopped_) return 0;
  return document_.dpAddGraphic(path);
}

void PrintJob::drawGraphic(int number, const ImageRect& where) {
  if (!stopped_) document_.dpDrawGraphic(number, where.left, where.top, where.right, where.bottom);
}

void PrintJob::setProgress(int percent) {
  if (!stopped_) document_.dpSetProgress(percent);
}

int PrintJob::runPages(int pageCount, const std::function<void(int page)>& drawPage) {
  for (int page = 1; page <= pageCount; ++page) {
    if (stopped_) break;
    drawPage(page);
    if (destination_ == Destination::Printer) {
      ui_->showProgress(pageProgressText(page, pageCount));
      ui_->showPercent(pageProgressPercent(page, pageCount));
      ui_->processEvents();
      if (page % 5 == 0) ui_->processEvents();  // the progress window's repaint
    }
    if (page % 10 == 0) setProgress(static_cast<int>(100LL * page / pageCount));
    if (page < pageCount) {
      resetGeometry();
      newPage();
    }
    if (ui_->stopRequested()) {
      stop();
      break;
    }
  }
  return endDocument();
}

int PrintJob::endDocument() {
  const int code = stopped_ ? kEndStopped : destination_ == Destination::Printer ? kEndPrinter : kEndScreen;
  document_.dpEndDoc(code);
  return code;
}

void drawMasthead(PrintJob& job) {
  constexpr std::uint32_t kDarkRed = 0x800000;
  const float centre = job.geometry.centre;
  job.drawGraphic(job.logoGraphic, job.logoRect);
  job.font(kStyleBold, 20, kDarkRed, "Times New Roman");
  job.spacing(0.5);
  job.text(centre, 0.4f, Align::Centre, "Orvanel");
  job.font(kStyleBold, 10, kDarkRed, "Times New Roman");
  job.text(centre, 0.7f, Align::Centre, "Tasival");
}

}  // namespace baltu::reports
