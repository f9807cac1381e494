// The desktop program: one running copy, the start-up sequence behind the
// splash window, then the main window until the user leaves.
#include <QApplication>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/splash_window.h"
#include "app/start_folder.h"
#include "platform/qt_user_interface.h"
#include "platform/screen.h"
#include "platform/startup_checks.h"
#include "reports/report_images.h"
#include "startup/startup.h"
#include "store/folders.h"
#include "store/instance_lock.h"

int main(int argc, char** argv) {
  using namespace baltu;
  // Informational arguments are answered on standard output before the display check and any Qt
  // setup, so they also work without a graphical session. Answering one ends the program with
  // status 0.
  if (app::answerInformationRequest(std::vector<std::string>(argv + 1, argv + argc), std::cout)) return 0;
  if (!platform::displayAvailable()) {
    std::fputs("Baltu necesita una pantalla gráfica (DISPLAY o WAYLAND_DISPLAY) para ejecutarse.\n", stderr);
    return 1;
  }
  QApplication application(argc, argv);
  // Qt has taken its own options (-platform, -style ...) out of argv.
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  platform::initResources();
  platform::useProgramFonts(application);
  QApplication::setApplicationName(QStringLiteral("Baltu"));
  QApplication::setDesktopFileName(QStringLiteral("org.baltu.Baltu"));
  QApplication::setWindowIcon(platform::programIcon());
  platform::installSpanishTranslations(application);

  store::InstanceLock lock;
  // A second launch exits at once with status 0, so starting the program twice is not treated as
  // an error.
  if (lock.anotherRunning()) return 0;

  platform::QtUserInterface ui;
  std::error_code error;
  startup::StartupOptions options =
      app::desktopStartOptions(arguments, std::filesystem::current_path(error), store::commonDocumentsFolder());
  // The sort switch is read before start-up because the splash window built inside openSplash
  // needs it at construction.
  const bool sortByCode = startup::parseSwitches(options.arguments).sortByCode;

  std::unique_ptr<app::SplashWindow> splash;
  options.platformChecks = [&ui] { return platform::runPlatformChecks(ui); };
  // This lambda captures by reference, so splash, ui and sortByCode must outlive runStartup.
  // processEvents lets the splash paint before start-up continues with its own work.
  options.openSplash = [&] {
    splash = std::make_unique<app::SplashWindow>(sortByCode);
    splash->show();
    ui.attachProgress(splash.get());
    QApplication::processEvents();
  };

  std::unique_ptr<startup::Program> program = startup::runStartup(options, ui);
  // The progress target is detached before the splash is destroyed, so ui never holds a pointer to
  // a deleted window.
  ui.attachProgress(nullptr);
  splash.reset();
  // A failed start-up exits with status 1, after the splash is already gone.
  if (!program) return 1;
  app::rememberStartFolder(*program);
  // The report images live in the temporary folder while the program runs.
  const reports::ReportImagesInFolder reportImages(store::temporaryFolder());

  app::MainWindow window(*program, ui);
  // From here on, ui uses the main window as the parent of what it shows.
  ui.setParentWidget(&window);
  window.showMaximized();
  QApplication::processEvents();
  window.showNoticeAtFirstRun();
  return application.exec();
}
