// The one drawing routine of printed documents: replays a page of a page
// document onto any paint device (the preview's page pictures, the printer, a
// PDF file, a test's image). Inches become device pixels by the device's
// resolution; fonts are the report fonts. Uses Qt Gui only.
#pragma once

#include <QImage>
#include <QPainter>
#include <QSizeF>

#include <map>
#include <vector>

#include "reports/page_document.h"

namespace baltu::platform {

class PageRenderer {
 public:
  // Indexes the document's pages; the document must outlive the renderer.
  explicit PageRenderer(const reports::PageDocument& document);

  int pageCount() const { return static_cast<int>(pages_.size()); }
  // Paper size in inches from the document's paper code (8.5 x 11, 8.5 x 14).
  QSizeF paperInches() const;

  // Draws page `page` (from 0) with the painter, whose device's resolution
  // turns inches into pixels; the page's top-left corner is the painter's
  // origin. The painter's state is left as it was.
  void render(int page, QPainter& painter) const;

  // The page as a white picture at `dpi` dots per inch.
  QImage pageImage(int page, double dpi) const;

 private:
  struct PageRange {
    std::size_t begin = 0, end = 0;  // operations drawn on the page
    reports::FontSpec font;          // in force when the page begins
    double spacing = 0;
  };

  const QImage& graphic(int number) const;

  const reports::PageDocument* document_;
  std::vector<PageRange> pages_;
  std::vector<std::filesystem::path> graphics_;  // by graphic number - 1
  mutable std::map<int, QImage> loaded_;
};

}  // namespace baltu::platform
