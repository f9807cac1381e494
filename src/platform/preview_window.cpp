/*
 * Shows, prints and saves a finished page document. PreviewWindow builds its menus, two toolbars,
 * zoom list and scroll area around one PageRenderer. It draws only the current page, as an image
 * at a dots-per-inch worked out from the zoom, and redraws it on every page change, zoom change,
 * or viewport resize under a fitted zoom. Captions come from a numbered word table: the built-in
 * preview words, overridden by the document's Words operations. Printing runs preparePrinter, the
 * print dialog, then printPages; saving goes through writePdf; presentDocument chooses by the
 * document's end code.
 */
#include "platform/preview_window.h"

#include "platform/pdf_file.h"

#include <QApplication>
#include <QInputDialog>
#include <QMenuBar>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "platform/document_dialogs.h"
#include "platform/help.h"
#include "platform/report_text_measure.h"
#include "platform/text_conversion.h"
#include "reports/print_job.h"
#include "store/folders.h"
#include "store/text.h"

namespace baltu::platform {

namespace {

// Zoom choices: a fixed scale, or the page fitted to the window.
enum Fit { FitNone = 0, FitWidth = 1, FitPage = 2 };

}  // namespace

void preparePrinter(const reports::PageDocument& document, QPrinter& printer) {
  // A renderer is built here only to read the paper and the page count.
  const PageRenderer renderer(document);
  printer.setFullPage(true);
  printer.setPageSize(paperSizeOf(renderer));
  printer.setPageMargins(QMarginsF(0, 0, 0, 0));
  printer.setDocName(documentTitleOf(document));
  // The dialog offers the whole document; even an empty one gets the range 1 to 1.
  printer.setFromTo(1, std::max(1, renderer.pageCount()));
}

bool printPages(const PageRenderer& renderer, QPrinter& printer) {
  // The print dialog puts the queue's default paper in (often A4, narrower than
  // Carta): the pages are laid out for the paper the user chose for the report.
  printer.setFullPage(true);
  printer.setPageSize(paperSizeOf(renderer));
  printer.setPageMargins(QMarginsF(0, 0, 0, 0));
  int first = 0;
  int last = renderer.pageCount() - 1;
  // The printer's pages count from 1 and the renderer's from 0: pages 2 to 9 of a 5-page document
  // become 1 to 4; a first page past the end draws nothing.
  if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
    first = printer.fromPage() - 1;
    last = std::min(last, printer.toPage() - 1);
  }
  QPainter painter;
  // A printer that cannot be started returns false with nothing printed.
  if (!painter.begin(&printer)) return false;
  for (int page = first; page <= last; ++page) {
    if (page > first) printer.newPage();
    renderer.render(page, painter);
  }
  // Success is whatever ending the print job reports.
  return painter.end();
}

PreviewWindow::PreviewWindow(const reports::PageDocument& document, store::UserInterface& ui, QWidget* parent)
    : QDialog(parent), document_(document), ui_(ui), renderer_(document) {
  setObjectName(QStringLiteral("previewWindow"));
  // Built-in words first, then the document's; a later Words operation with the same number
  // replaces an earlier one.
  for (const reports::PreviewWord& word : reports::previewWords()) words_[word.number] = QString::fromUtf8(word.utf8);
  for (const reports::Operation& operation : document.operations()) {
    if (const auto* changed = std::get_if<reports::op::Words>(&operation)) {
      words_[changed->number] = fromCp1252(changed->text);
    }
  }
  // A report's title already reads "Vista previa - ...".
  setWindowTitle(documentTitleOf(document));
  setWindowFlag(Qt::WindowMaximizeButtonHint);
  setModal(true);

  auto* menus = new QMenuBar(this);
  // Two rows of buttons: the document's commands and the zoom, then paging
  // (the captions are long and would not fit one row).
  auto* toolbar = new QToolBar(this);
  toolbar->setObjectName(QStringLiteral("documentTools"));
  toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  auto* pagingBar = new QToolBar(this);
  pagingBar->setObjectName(QStringLiteral("pagingTools"));
  pagingBar->setToolButtonStyle(Qt::ToolButtonTextOnly);

  QMenu* fileMenu = menus->addMenu(word(1));
  QMenu* documentMenu = menus->addMenu(word(2));
  // The second argument is a word number: the save caption is word 26. Save has an empty key, so
  // it gets no shortcut.
  QAction* saveAction = addCommand("saveAction", 26, QKeySequence(), &PreviewWindow::save);
  QAction* printAction = addCommand("printAction", 9, QKeySequence(Qt::CTRL | Qt::Key_P), &PreviewWindow::print);
  QAction* closeAction = addCommand("closeAction", 3, QKeySequence(Qt::CTRL | Qt::Key_Q), &PreviewWindow::reject);
  QAction* firstAction = addCommand("firstAction", 4, QKeySequence(Qt::Key_Home), &PreviewWindow::firstPage);
  QAction* previousAction = addCommand("previousAction", 5, QKeySequence(Qt::Key_PageUp), &PreviewWindow::previousPage);
  QAction* nextAction = addCommand("nextAction", 6, QKeySequence(Qt::Key_PageDown), &PreviewWindow::nextPage);
  QAction* lastAction = addCommand("lastAction", 7, QKeySequence(Qt::Key_End), &PreviewWindow::lastPage);
  QAction* goToAction = addCommand("goToAction", 8, QKeySequence(Qt::CTRL | Qt::Key_G), &PreviewWindow::goToPage);
  fileMenu->addAction(saveAction);
  fileMenu->addAction(printAction);
  fileMenu->addSeparator();
  fileMenu->addAction(closeAction);
  for (QAction* action : {firstAction, previousAction, nextAction, lastAction}) documentMenu->addAction(action);
  documentMenu->addSeparator();
  documentMenu->addAction(goToAction);

  // The help of the preview itself, whatever report it shows.
  QMenu* helpMenu = menus->addMenu(QStringLiteral("Ay&uda"));
  QAction* helpAction = helpMenu->addAction(QStringLiteral("Ayuda de la &vista previa (F1)"));
  helpAction->setObjectName(QStringLiteral("helpAction"));
  connect(helpAction, &QAction::triggered, this, [this] { showHelpTopic(QStringLiteral("Vista previa"), this); });
  auto* helpKey = new QShortcut(QKeySequence(Qt::Key_F1), this);
  // F1 goes through a window shortcut as in addCommand, so the menu caption, which names the key,
  // does not show it twice.
  connect(helpKey, &QShortcut::activated, helpAction, &QAction::trigger);

  for (QAction* action : {firstAction, previousAction, nextAction, lastAction}) pagingBar->addAction(action);
  pagingBar->addSeparator();
  pagingBar->addAction(goToAction);
  toolbar->addAction(printAction);
  toolbar->addAction(saveAction);
  toolbar->addAction(closeAction);
  toolbar->addSeparator();
  zoom_ = new QComboBox(toolbar);
  zoom_->setObjectName(QStringLiteral("zoomChoice"));
  // Fitted choices are stored as negative numbers and percentages as positive ones, so applyZoom
  // and eventFilter tell them apart by sign; index 0, the whole page, is the starting zoom.
  zoom_->addItem(QStringLiteral("Página completa"), QVariant::fromValue(-FitPage));
  zoom_->addItem(QStringLiteral("Ancho de página"), QVariant::fromValue(-FitWidth));
  for (int percent : {50, 75, 100, 150, 200}) zoom_->addItem(QString::number(percent) + QStringLiteral(" %"), percent);
  zoom_->setCurrentIndex(0);
  toolbar->addWidget(zoom_);

  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("pageArea"));
  scroll_->setAlignment(Qt::AlignCenter);
  scroll_->setBackgroundRole(QPalette::Dark);
  // A fitted zoom follows the room the page has.
  scroll_->viewport()->installEventFilter(this);
  picture_ = new QLabel;
  picture_->setObjectName(QStringLiteral("pagePicture"));
  scroll_->setWidget(picture_);

  auto* status = new QStatusBar(this);
  status->setSizeGripEnabled(false);
  pageLabel_ = new QLabel(status);
  pageLabel_->setObjectName(QStringLiteral("pageLabel"));
  status->addWidget(pageLabel_);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setMenuBar(menus);
  layout->addWidget(toolbar);
  layout->addWidget(pagingBar);
  layout->addWidget(scroll_, 1);
  layout->addWidget(status);

  // Connected only after the scroll area exists, since filling the list already changes the
  // current index and applyZoom reads scroll_.
  connect(zoom_, &QComboBox::currentIndexChanged, this, &PreviewWindow::applyZoom);
  if (const QScreen* screen = QApplication::primaryScreen()) {
    const QRect available = screen->availableGeometry();
    // 900 × 1000, or less when the screen's free area is smaller.
    resize(std::min(900, available.width()), std::min(1000, available.height()));
  } else {
    resize(900, 1000);
  }
  // Works out the first dpi and shows page 0.
  applyZoom();
}

QString PreviewWindow::word(int number) const {
  const auto found = words_.find(number);
  // An unknown number gives an empty caption.
  return found == words_.end() ? QString() : found->second;
}

QAction* PreviewWindow::addCommand(const char* name, int wordNumber, const QKeySequence& key,
                                   void (PreviewWindow::*slot)()) {
  auto* action = new QAction(word(wordNumber), this);
  action->setObjectName(QString::fromLatin1(name));
  connect(action, &QAction::triggered, this, slot);
  // The caption already names its key; the key works through a window
  // shortcut so that menus do not show it a second time.
  if (!key.isEmpty()) {
    auto* shortcut = new QShortcut(key, this);
    shortcut->setObjectName(QString::fromLatin1(name) + QStringLiteral("Key"));
    connect(shortcut, &QShortcut::activated, action, &QAction::trigger);
  }
  return action;
}

void PreviewWindow::showPage(int page) {
  // An empty document shows "0 of 0" in the document's words, clears the picture and leaves the
  // paging commands as they were.
  if (pageCount() == 0) {
    page_ = 0;
    picture_->clear();
    pageLabel_->setText(word(14) + QStringLiteral(" 0 ") + word(15) + QStringLiteral(" 0"));
    return;
  }
  // Clamping makes previous on the first page and next on the last harmless: page -1 becomes 0.
  page_ = std::clamp(page, 0, pageCount() - 1);
  // The page is redrawn in full on each call; no pictures are kept.
  picture_->setPixmap(QPixmap::fromImage(renderer_.pageImage(page_, dpi_)));
  picture_->adjustSize();
  scroll_->verticalScrollBar()->setValue(0);
  pageLabel_->setText(word(14) + QLatin1Char(' ') + QString::number(page_ + 1) + QLatin1Char(' ') + word(15) +
                      QLatin1Char(' ') + QString::number(pageCount()));
  // Commands are found by the object names addCommand gave them and enabled by where the page
  // stands.
  for (const char* name : {"firstAction", "previousAction"}) {
    if (auto* action = findChild<QAction*>(QString::fromLatin1(name))) action->setEnabled(page_ > 0);
  }
  for (const char* name : {"nextAction", "lastAction"}) {
    if (auto* action = findChild<QAction*>(QString::fromLatin1(name))) action->setEnabled(page_ + 1 < pageCount());
  }
}

void PreviewWindow::applyZoom() {
  const int choice = zoom_->currentData().toInt();
  const QSizeF paper = renderer_.paperInches();
  const double screenDpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
  // The room inside the frame, scroll bars included: a fitted page needs
  // none, a page fitted to its width the vertical one only.
  const QSize room = scroll_->contentsRect().size() - QSize(8, 8);
  if (choice == -FitPage) {
    // With 792 × 1000 of room, Carta gets min(792 / 8.5 ≈ 93.2, 1000 / 11 ≈ 90.9) = 90.9 dpi, a
    // 773 × 1000 picture.
    dpi_ = std::min(room.width() / paper.width(), room.height() / paper.height());
  } else if (choice == -FitWidth) {
    // The page is taller than the room, so the vertical scroll bar's width is taken off first.
    dpi_ = (room.width() - scroll_->verticalScrollBar()->sizeHint().width()) / paper.width();
  } else {
    // 150 % on a 96-dpi screen is 144 dpi.
    dpi_ = screenDpi * choice / 100.0;
  }
  // A floor of 10 dpi keeps a tiny or negative room, before the window is laid out, from giving an
  // empty or negative picture.
  dpi_ = std::max(dpi_, 10.0);
  showPage(page_);
}

bool PreviewWindow::eventFilter(QObject* watched, QEvent* event) {
  // Only fitted zooms follow resizes; a fixed percentage keeps its dpi. The event is always passed
  // on, never consumed.
  if (scroll_ != nullptr && watched == scroll_->viewport() && event->type() == QEvent::Resize && zoom_ != nullptr &&
      zoom_->currentData().toInt() < 0) {
    applyZoom();
  }
  return QDialog::eventFilter(watched, event);
}

void PreviewWindow::goToPage() {
  QInputDialog dialog(this);
  dialog.setObjectName(QStringLiteral("goToPageDialog"));
  dialog.setWindowTitle(word(16));
  dialog.setLabelText(word(17));
  dialog.setInputMode(QInputDialog::IntInput);
  // The dialog counts from 1 and showPage from 0; cancelling leaves the page as it was.
  dialog.setIntRange(1, std::max(1, pageCount()));
  dialog.setIntValue(page_ + 1);
  dialog.setOkButtonText(QStringLiteral("&Aceptar"));
  dialog.setCancelButtonText(word(18));
  if (dialog.exec() == QDialog::Accepted) showPage(dialog.intValue() - 1);
}

void PreviewWindow::print() {
  QPrinter printer(QPrinter::HighResolution);
  preparePrinter(document_, printer);
  // A cancelled print dialog ends the command silently.
  if (!askPrinter(this, printer)) return;
  if (!printPages(renderer_, printer)) {
    store::Message message;
    message.text = store::cp("No se pudo imprimir el documento.");
    message.icon = store::MessageIcon::Error;
    ui_.showMessage(message);
  }
}

void PreviewWindow::save() {
  QString name = documentTitleOf(document_).trimmed();
  // The file is named after what the document holds, not after the preview.
  const QString previewWords = QStringLiteral("Vista previa - ");
  // "Vista previa - Ventas" suggests "Ventas.pdf".
  if (name.startsWith(previewWords)) name.remove(0, previewWords.size());
  // Slashes would make the title a path into subfolders.
  name.replace(QLatin1Char('/'), QLatin1Char('-'));
  if (name.isEmpty()) name = QStringLiteral("Documento");
  const std::filesystem::path suggested = store::userDocumentsFolder() / (name + QStringLiteral(".pdf")).toStdString();
  const auto chosen =
      askSaveFile(this, QStringLiteral("Guardar como PDF"), suggested, QStringLiteral("Documentos PDF (*.pdf)"));
  if (!chosen) return;
  std::filesystem::path file = *chosen;
  // A name without extension gets ".pdf"; one with another extension is kept as typed.
  if (file.extension().empty()) file += ".pdf";
  const store::WriteResult written = writePdf(document_, file);
  if (!written.ok) {
    store::Message message;
    message.text = store::cp("No se pudo guardar el archivo ") + toCp1252(QString::fromStdString(file.string())) +
                   " (error " + store::writeFailureText(written) + ")";
    message.icon = store::MessageIcon::Error;
    ui_.showMessage(message);
  }
}

void runPreview(const reports::PageDocument& document, store::UserInterface& ui, QWidget* parent) {
  PreviewWindow window(document, ui, parent);
  // exec blocks until the window closes; the window lives on the stack only for that time.
  window.exec();
}

void presentDocument(const reports::PageDocument& document, store::UserInterface& ui, QWidget* parent) {
  // Unfinished documents and end codes other than screen and printer do nothing.
  if (!document.ended()) return;
  if (document.endCode() == reports::kEndScreen) {
    runPreview(document, ui, parent);
  } else if (document.endCode() == reports::kEndPrinter) {
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(document, printer);
    if (!askPrinter(parent, printer)) return;
    // A temporary renderer is enough, since printPages uses it only during the call.
    if (!printPages(PageRenderer(document), printer)) {
      store::Message message;
      message.text = store::cp("No se pudo imprimir el documento.");
      message.icon = store::MessageIcon::Error;
      ui.showMessage(message);
    }
  }
}

}  // namespace baltu::platform
