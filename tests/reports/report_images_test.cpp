#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "reports/print_job.h"
#include "reports/report_images.h"
#include "store/text.h"
#include "support/fixed_measure.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace baltu::reports {
namespace {

const std::filesystem::path kCarried = BALTU_REPORT_IMAGES_DIR;

std::string readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(ReportImageCrc, IsTheCommonReflectedCrc32) {
  EXPECT_EQ(crc32(std::string_view("123456789")), 0xCBF43926u);  // the standard check value
  EXPECT_EQ(crc32(std::string_view()), 0u);
  EXPECT_EQ(crcText(0xCBF43926u), "CBF43926");
  EXPECT_EQ(crcText(0x0000ABCDu), "0000ABCD");
}

// The values the check compares against are those of the images the program carries.
TEST(ReportImageCrc, StoredValuesMatchTheCarriedImages) {
  ASSERT_EQ(reportImageFiles().size(), 4u);
  for (const ReportImageFile& file : reportImageFiles()) {
    const std::string bytes = readBytes(kCarried / file.fileName);
    ASSERT_FALSE(bytes.empty()) << file.fileName;
    EXPECT_EQ(crcText(crc32(bytes)), crcText(file.crc)) << file.fileName;
    EXPECT_TRUE(reportImageIntact(kCarried, file.image)) << file.fileName;
  }
}

// What is in the temporary folder under the logo's name when a report starts.
enum class LogoState { Intact, Missing, OneByteAltered, Truncated, Empty, OtherImage, Folder };

struct ImageCase {
  const char* name;
  LogoState logo;
  bool intact;
};

class ReportImageCheck : public ::testing::TestWithParam<ImageCase> {
 protected:
  void SetUp() override {
    for (const ReportImageFile& file : reportImageFiles()) {
      std::filesystem::copy_file(kCarried / file.fileName, temp / file.fileName);
    }
    const std::filesystem::path logo = reportImagePath(temp.path(), ReportImage::Logo);
    std::string bytes = readBytes(logo);
    switch (GetParam().logo) {
      case LogoState::Intact: break;
      case LogoState::Missing: std::filesystem::remove(logo); break;
      case LogoState::OneByteAltered:
        bytes[bytes.size() / 2] ^= 0x01;
        writeBytes(logo, bytes);
        break;
      case LogoState::Truncated: writeBytes(logo, bytes.substr(0, bytes.size() - 1)); break;
      case LogoState::Empty: writeBytes(logo, ""); break;
      case LogoState::OtherImage:
        std::filesystem::copy_file(reportImagePath(temp.path(), ReportImage::BudgetLogo), logo,
                                   std::filesystem::copy_options::overwrite_existing);
        break;
      case LogoState::Folder:
        std::filesystem::remove(logo);
        std::filesystem::create_directory(logo);
        break;
    }
  }

  test::TempFolder temp;
  test::FixedMeasure measure;
  test::ScriptedUi ui;
};

TEST_P(ReportImageCheck, StopsTheReportSilentlyUnlessIntact) {
  EXPECT_EQ(reportImageIntact(temp.path(), ReportImage::Logo), GetParam().intact);
  EXPECT_TRUE(reportImageIntact(temp.path(), ReportImage::AnalysisWatermark));

  PrintJob job(measure, ui);
  ASSERT_TRUE(job.startDocument("Analisis", "Arial", Paper::Carta, Destination::Screen, kAnalysisScreenFlags));
  EXPECT_EQ(addReportImages(job, temp.path(), {ReportImage::Logo, ReportImage::AnalysisWatermark}), GetParam().intact);
  int pagesDrawn = 0;
  const int end = job.runPages(3, [&](int) {
    ++pagesDrawn;
    job.drawGraphic(job.logoGraphic, job.logoRect);
  });
  EXPECT_TRUE(ui.messages.empty());
  if (GetParam().intact) {
    EXPECT_EQ(job.logoGraphic, 1);
    EXPECT_EQ(job.watermarkGraphic, 2);
    EXPECT_EQ(pagesDrawn, 3);
    EXPECT_EQ(end, kEndScreen);
  } else {
    // Nothing added, nothing drawn; the document is discarded.
    EXPECT_EQ(job.logoGraphic, 0);
    EXPECT_EQ(job.watermarkGraphic, 0);
    EXPECT_EQ(pagesDrawn, 0);
    EXPECT_EQ(end, kEndStopped);
    EXPECT_EQ(job.document().pageCount(), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(LogoStates, ReportImageCheck,
                         ::testing::Values(ImageCase{"Intact", LogoState::Intact, true},
                                           ImageCase{"Missing", LogoState::Missing, false},
                                           ImageCase{"OneByteAltered", LogoState::OneByteAltered, false},
                                           ImageCase{"Truncated", LogoState::Truncated, false},
                                           ImageCase{"Empty", LogoState::Empty, false},
                                           ImageCase{"OtherImage", LogoState::OtherImage, false},
                                           ImageCase{"Folder", LogoState::Folder, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The insumo listings add their watermark first: graphic 1 is the watermark.
TEST(ReportImages, GraphicNumbersFollowTheOrderAdded) {
  test::TempFolder temp;
  for (const ReportImageFile& file : reportImageFiles()) {
    std::filesystem::copy_file(kCarried / file.fileName, temp / file.fileName);
  }
  test::FixedMeasure measure;
  test::ScriptedUi ui;
  PrintJob job(measure, ui);
  ASSERT_TRUE(job.startDocument("Insumos", "Courier New", Paper::Carta, Destination::Screen, kInsumoListingFlags));
  EXPECT_TRUE(addReportImages(job, temp.path(), {ReportImage::ListingWatermark, ReportImage::Logo}));
  EXPECT_EQ(job.watermarkGraphic, 1);
  EXPECT_EQ(job.logoGraphic, 2);

  removeReportImages(temp.path());
  for (const ReportImageFile& file : reportImageFiles()) EXPECT_FALSE(std::filesystem::exists(temp / file.fileName));
}

}  // namespace
}  // namespace baltu::reports
