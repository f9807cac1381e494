#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "reports/report_images.h"
#include "support/temp_folder.h"

namespace baltu::reports {
namespace {

// The images the program carries reach the folder whole (they pass the check
// every report makes), replace whatever was there, and leave with the program.
TEST(ReportImageWriterTest, WritesTheCarriedImagesAndRemovesThemAtTheEnd) {
  test::TempFolder temp;
  std::ofstream(temp / "Logo_APU.BMP") << "an older picture";
  std::ofstream(temp / "otro.BMP") << "not ours";
  {
    const ReportImagesInFolder images(temp.path());
    EXPECT_TRUE(images.written());
    for (const reports::ReportImageFile& file : reports::reportImageFiles()) {
      EXPECT_TRUE(reports::reportImageIntact(temp.path(), file.image)) << file.fileName;
    }
  }
  for (const reports::ReportImageFile& file : reports::reportImageFiles()) {
    EXPECT_FALSE(std::filesystem::exists(temp / file.fileName)) << file.fileName;
  }
  EXPECT_TRUE(std::filesystem::exists(temp / "otro.BMP"));
}

TEST(ReportImageWriterTest, AFolderThatCannotBeWrittenIsReported) {
  test::TempFolder temp;
  EXPECT_FALSE(writeReportImages(temp / "no-such-folder"));
}

}  // namespace
}  // namespace baltu::reports
