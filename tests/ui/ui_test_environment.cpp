// The window tests' main: one QApplication for every test, with the program's
// fonts and Qt's Spanish translations set up as the program sets them up, and
// a temporary folder of the process's own: CTest runs tests side by side, and
// the report images one test writes and deletes must not be another's.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/screen.h"

namespace {

class PrivateTemporaryFolder {
 public:
  PrivateTemporaryFolder() {
    const char* outer = std::getenv("TMPDIR");
    std::string pattern = std::string(outer != nullptr && *outer != '\0' ? outer : "/tmp") + "/baltu-ui-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) return;
    path_ = pattern;
    ::setenv("TMPDIR", path_.c_str(), 1);
  }
  ~PrivateTemporaryFolder() {
    std::error_code error;
    if (!path_.empty()) std::filesystem::remove_all(path_, error);
  }
  PrivateTemporaryFolder(const PrivateTemporaryFolder&) = delete;
  PrivateTemporaryFolder& operator=(const PrivateTemporaryFolder&) = delete;

 private:
  std::string path_;
};

}  // namespace

int main(int argc, char** argv) {
  const PrivateTemporaryFolder temporary;
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  ::testing::InitGoogleTest(&argc, argv);
  QApplication application(argc, argv);
  baltu::platform::initResources();
  baltu::platform::useProgramFonts(application);
  baltu::platform::installSpanishTranslations(application);
  return RUN_ALL_TESTS();
}
