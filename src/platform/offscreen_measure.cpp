#include "platform/offscreen_measure.h"

#include <QGuiApplication>

#include <cstdlib>

#include "platform/report_text_measure.h"

namespace baltu::platform {
namespace {

QtMessageHandler qtsOwnHandler = nullptr;

// baltu-cli's standard error carries its own messages: Qt's notes and warnings
// about the machine it runs on ("XDG_RUNTIME_DIR not set") are not the user's
// business; its critical and fatal messages still go out as Qt prints them.
void keepQtNotesQuiet(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtDebugMsg || type == QtInfoMsg || type == QtWarningMsg) return;
  if (qtsOwnHandler != nullptr) qtsOwnHandler(type, context, text);
}

// The application the fonts need, then the measurer; destroyed in reverse order.
class OffscreenMeasure : public reports::TextMeasure {
 public:
  OffscreenMeasure() : application_(makeApplication()), measure_(std::make_unique<PrinterTextMeasure>()) {}
  double width(const reports::FontSpec& font, std::string_view text) const override {
    return measure_->width(font, text);
  }

 private:
  static std::unique_ptr<QGuiApplication> makeApplication() {
    if (QGuiApplication::instance() != nullptr) return nullptr;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qtsOwnHandler = qInstallMessageHandler(keepQtNotesQuiet);
    static int argc = 1;
    static char name[] = "baltu-cli";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
  }

  std::unique_ptr<QGuiApplication> application_;
  std::unique_ptr<PrinterTextMeasure> measure_;
};

}  // namespace

std::unique_ptr<reports::TextMeasure> makeOffscreenReportMeasure() { return std::make_unique<OffscreenMeasure>(); }

}  // namespace baltu::platform
