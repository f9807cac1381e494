// Helpers of the window tests: a tiny edition started up in throw-away
// folders, answering modal windows, and screenshots for a person to look at.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QString>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "mkedition/sample_edition.h"
#include "platform/preview_window.h"
#include "startup/startup.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"
#include "support/tiny_edition.h"

namespace baltu::test {

// A tiny edition in its own folder, started up with its settings in another.
struct StartedEdition {
  TempFolder programFolder;
  TempFolder commonDocuments;
  ScriptedUi startupUi;
  std::unique_ptr<startup::Program> program;

  explicit StartedEdition(const TinyEdition& edition, std::vector<std::string> arguments = {}) {
    writeTinyEdition(programFolder.path(), edition);
    start(std::move(arguments));
  }

  // A small sample edition of the generator (about a hundred partidas a guide).
  explicit StartedEdition(const mkedition::SampleEditionOptions& sample, std::vector<std::string> arguments = {}) {
    if (!mkedition::writeSampleEdition(programFolder.path(), sample)) return;
    start(std::move(arguments));
  }

 private:
  void start(std::vector<std::string> arguments) {
    setenv("BALTU_COMMON_DOCUMENTS", commonDocuments.path().c_str(), 1);
    startup::StartupOptions options;
    options.startFolder = programFolder.path();
    options.commonDocumentsFolder = commonDocuments.path();
    options.arguments = std::move(arguments);
    options.availableMemoryMb = [] { return 4096LL; };
    program = startup::runStartup(options, startupUi);
  }
};

// Runs `handle` on the next modal window once it is open (for windows shown
// with exec()). When none opens within `timeoutMs` the test fails and the
// handler is dropped, so it cannot answer a window of a later test.
inline void whenModalOpens(std::function<void(QWidget*)> handle, int timeoutMs = 10000) {
  auto* timer = new QTimer;
  timer->setInterval(10);
  QElapsedTimer waited;
  waited.start();
  QObject::connect(timer, &QTimer::timeout, [timer, waited, timeoutMs, handle = std::move(handle)] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      timer->stop();
      timer->deleteLater();
      handle(modal);
    } else if (waited.elapsed() > timeoutMs) {
      timer->stop();
      timer->deleteLater();
      ADD_FAILURE() << "no modal window opened within " << timeoutMs << " ms";
    }
  });
  timer->start();
}

// The dialog's child of that type and object name; a failure when there is none.
template <typename T>
T* child(QWidget* dialog, const char* name) {
  T* found = dialog->findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(found, nullptr) << name;
  return found;
}

// The texts of each page of a previewed document, page by page.
inline std::vector<std::vector<std::string>> pageTexts(QWidget* preview) {
  std::vector<std::vector<std::string>> pages;
  for (const reports::Operation& op : qobject_cast<platform::PreviewWindow*>(preview)->document().operations()) {
    // The first page begins with the document, each further one with a new page.
    if (std::holds_alternative<reports::op::Start>(op) || std::holds_alternative<reports::op::Page>(op))
      pages.emplace_back();
    if (const auto* text = std::get_if<reports::op::Text>(&op); text && !pages.empty())
      pages.back().push_back(text->text);
  }
  return pages;
}

inline bool holds(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Saves a picture of the widget into $BALTU_SCREENSHOTS, when that is set.
inline void screenshot(QWidget& widget, const QString& name) {
  const QByteArray folder = qgetenv("BALTU_SCREENSHOTS");
  if (folder.isEmpty()) return;
  widget.grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/") + name + QStringLiteral(".png"));
}

// Fails for every header and cell of `columns` that `view` shows cut: a
// cell's text and the style's margin either side (and the grid line) must fit
// its column; a header's text and the header margin either side, its section.
inline void expectWholeColumns(const QTableView& view, const std::vector<int>& columns, const std::string& where) {
  const QAbstractItemModel* model = view.model();
  const QHeaderView* header = view.horizontalHeader();
  const QFontMetricsF cellFont(view.font());
  const QFontMetrics headerFont(header->font());
  const int cellMargin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
  const int headerMargin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
  for (int column : columns) {
    const int width = view.columnWidth(column);
    const QString title = model->headerData(column, Qt::Horizontal).toString();
    EXPECT_GE(width, headerFont.horizontalAdvance(title) + 2 * headerMargin)
        << where << ": header \"" << title.toStdString() << "\" cut";
    for (int row = 0; row < model->rowCount(); ++row) {
      const QString text = model->index(row, column).data().toString();
      const double needed = cellFont.horizontalAdvance(text) + 2 * cellMargin + (view.showGrid() ? 1 : 0);
      EXPECT_GE(width, needed) << where << ": \"" << text.toStdString() << "\" cut in column \"" << title.toStdString()
                               << "\"";
      if (width < needed) return;  // one cut cell tells enough
    }
  }
}

// The list's right edge falls between two columns: no column in sight is cut by it.
inline void expectNoColumnCutAtTheEdge(const QTableView& view, const std::string& where) {
  const int edge = view.viewport()->width();
  for (int column = 0; column < view.model()->columnCount(); ++column) {
    if (view.isColumnHidden(column)) continue;
    const int left = view.columnViewportPosition(column);
    if (left >= edge) continue;
    EXPECT_LE(left + view.columnWidth(column), edge)
        << where << ": column \"" << view.model()->headerData(column, Qt::Horizontal).toString().toStdString()
        << "\" cut by the list's edge";
  }
}

// A window and its title bar (some 30 pixels) above a desktop panel (some 40)
// on a 1366 x 768 screen.
inline void expectFitsALaptopScreen(const QWidget& window) {
  EXPECT_LE(window.width(), 1366) << window.objectName().toStdString();
  EXPECT_LE(window.height() + 30 + 40, 768) << window.objectName().toStdString();
  EXPECT_LE(window.minimumSizeHint().height() + 30 + 40, 768) << window.objectName().toStdString();
}

}  // namespace baltu::test
