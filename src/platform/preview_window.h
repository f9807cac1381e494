// The preview window of a printed document: one page at a time at the chosen
// zoom, first / previous / next / last page, go to a page, print through the
// print dialog, save as PDF, close. Its captions are the document's preview
// words. Only the page shown is drawn.
#pragma once

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPrinter>
#include <QScrollArea>

#include <filesystem>
#include <map>

#include "platform/page_renderer.h"
#include "reports/page_document.h"
#include "store/user_interface.h"

namespace baltu::platform {

// Prints every page of the document, or the range chosen in the printer, with
// the page renderer. False when the printer could not be started.
bool printPages(const PageRenderer& renderer, QPrinter& printer);
// A printer for the document: full page, its paper, its title.
void preparePrinter(const reports::PageDocument& document, QPrinter& printer);

class PreviewWindow : public QDialog {
  Q_OBJECT
 public:
  PreviewWindow(const reports::PageDocument& document, store::UserInterface& ui, QWidget* parent = nullptr);

  int currentPage() const { return page_; }  // from 0
  int pageCount() const { return renderer_.pageCount(); }
  const reports::PageDocument& document() const { return document_; }
  void showPage(int page);
  // Dots per inch the page is drawn at (the zoom at 100 % is the screen's own).
  double pageDpi() const { return dpi_; }

  // The document's caption for a preview word (number as the document gives it).
  QString word(int number) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QAction* addCommand(const char* name, int word, const QKeySequence& key, void (PreviewWindow::*slot)());
  void firstPage() { showPage(0); }
  void previousPage() { showPage(page_ - 1); }
  void nextPage() { showPage(page_ + 1); }
  void lastPage() { showPage(pageCount() - 1); }
  void goToPage();
  void print();
  void save();
  void applyZoom();

  const reports::PageDocument& document_;
  store::UserInterface& ui_;
  PageRenderer renderer_;
  std::map<int, QString> words_;
  int page_ = 0;
  double dpi_ = 96;
  QScrollArea* scroll_ = nullptr;
  QLabel* picture_ = nullptr;
  QLabel* pageLabel_ = nullptr;
  QComboBox* zoom_ = nullptr;
};

// Opens the preview window over the document, modal, until it is closed.
void runPreview(const reports::PageDocument& document, store::UserInterface& ui, QWidget* parent);

// What a finished document asks for by its end code: the preview (4), the
// print dialog and the printer (5), nothing (6).
void presentDocument(const reports::PageDocument& document, store::UserInterface& ui, QWidget* parent);

}  // namespace baltu::platform
