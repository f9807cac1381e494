// "Exportar Guía como base de precios BC3" of the main window: the save
// dialog offers the guide's file name, the guide is written under a progress
// window, and Cancel writes nothing.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <fstream>
#include <sstream>

#include "app/main_window.h"
#include "platform/document_dialogs.h"
#include "support/expected_file.h"
#include "ui_test_support.h"

namespace baltu::app {
namespace {

// Member order matters: the window is built from the started edition's program with a real Qt
// interface, and folder receives the exported files.
class GuideBc3ExportTest : public ::testing::Test {
 protected:
  // The export of guide 1, answering the save dialog with `target`.
  QString exportGuide1(const std::filesystem::path& target) {
    // Returns the file name the save dialog offered. The answerer captures it and answers with
    // target.
    QString suggested;
    const platform::ScopedSaveFileAnswerer save([&](const QString&, const std::filesystem::path& start) {
      suggested = QString::fromStdString(start.filename().string());
      return std::optional<std::filesystem::path>(target);
    });
    // suggested is read right after the action's trigger returns, so the save dialog must be
    // answered inside this call.
    window.action(command::kGuideBc3)->trigger();
    return suggested;
  }

  test::StartedEdition started{mkedition::SampleEditionOptions{}};
  platform::QtUserInterface ui;
  MainWindow window{*started.program, ui};
  test::TempFolder folder;
};

TEST_F(GuideBc3ExportTest, WritesTheGuideAsAPriceBase) {
  QStringList progress;
  QTimer watcher;
  // A zero-interval timer fires each time the event loop runs, including while the progress window
  // is up. It records only the first visible progress window's title.
  watcher.setInterval(0);
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QStringLiteral("progressWindow") && w->isVisible() && progress.isEmpty())
        progress << w->windowTitle();
  });
  watcher.start();
  // The target is given without an extension and the file is read back as base.bc3, so the export
  // adds the extension itself.
  EXPECT_EQ(exportGuide1(folder / "base"), QStringLiteral("GUIA1.bc3"));
  watcher.stop();
  EXPECT_EQ(progress, QStringList({QStringLiteral("Exportando Guía a BC3")}));
  const std::string bytes = test::readFile(folder / "base.bc3");
  ASSERT_FALSE(bytes.empty());
  EXPECT_TRUE(bytes.starts_with("~V|Baltu|FIEBDC-3/2016\\")) << bytes.substr(0, 80);
  EXPECT_NE(bytes.find("|ANSI|GUIA 1|1|\r\n"), std::string::npos);
  // The last byte of the file must be 0x1A.
  EXPECT_EQ(bytes.back(), '\x1A');
}

TEST_F(GuideBc3ExportTest, CancelWritesNothing) {
  QTimer canceller;
  // Clicks Cancel on the first visible progress window, then stops so it never clicks again.
  canceller.setInterval(0);
  QObject::connect(&canceller, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QStringLiteral("progressWindow") && w->isVisible()) {
        test::child<QPushButton>(w, "progressCancel")->click();
        canceller.stop();
      }
  });
  canceller.start();
  // After Cancel nothing exists at the target, not even a partial file.
  exportGuide1(folder / "cancelada.bc3");
  EXPECT_FALSE(std::filesystem::exists(folder / "cancelada.bc3"));
}

}  // namespace
}  // namespace baltu::app
