/*
 * Tests how the banner file is chosen, found, read and animated. Screen width picks between the
 * two banner files, the program folder is searched before the edition folder, read failures come
 * back as text with an empty caption, and frame delays are taken from the file's graphic control
 * markers. readFrameDelays returns the delay of each marker it finds; frameDelays then matches
 * them against the decoder's frame count. The common delay, with a warning, is given to every
 * frame when the counts disagree. Animations are produced by the project's own GIF writer, so the
 * reading and the writing are checked against each other.
 */
#include "reports/banner_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mkedition/gif_writer.h"
#include "store/text.h"
#include "support/temp_folder.h"

namespace baltu::reports {
namespace {

using mkedition::GifAnimation;
using mkedition::IndexedImage;

// A real animation of the writer's making, one frame per delay.
std::string gifWithDelays(const std::vector<int>& delays) {
  // A 12×5 image with a three-colour palette and no frames yet.
  GifAnimation animation{12, 5, {{0, 0, 0}, {255, 255, 255}, {242, 165, 65}}, {}};
  for (std::size_t k = 0; k < delays.size(); ++k) {
    IndexedImage image(12, 5, 0);
    // Each frame fills a region that depends on k, alternately in palette entry 1 or 2, so
    // consecutive frames differ.
    image.fill({static_cast<int>(k), 1, 4, 3}, static_cast<std::uint8_t>(1 + k % 2));
    animation.frames.push_back({image, delays[k]});
  }
  return mkedition::gifBytes(animation);
}

const std::string kWarningText =
    "Error counting images in file for retrieval of Frame Time Delay\r\nUsing predefine global time delay";

// ---- which file, and where ----

TEST(BannerFileTest, NarrowScreensGetTheSmallBannerAndWideOnesTheLarge) {
  struct Case {
    int screenWidth;
    const char* fileName;
    int width, height;
  };
  // Widths below 1024 take K9R800.gif at 266×32, and widths from 1024 up take K9R1024.gif at
  // 333×30; 1023 and 1024 mark the edge.
  const Case cases[] = {
      {640, "K9R800.gif", 266, 32},   {800, "K9R800.gif", 266, 32},   {1023, "K9R800.gif", 266, 32},
      {1024, "K9R1024.gif", 333, 30}, {1920, "K9R1024.gif", 333, 30},
  };
  for (const Case& c : cases) {
    const BannerChoice choice = bannerFileName(c.screenWidth);
    EXPECT_EQ(choice.fileName, c.fileName) << c.screenWidth;
    EXPECT_EQ(choice.controlWidth, c.width) << c.screenWidth;
    EXPECT_EQ(choice.controlHeight, c.height) << c.screenWidth;
  }
}

class FindBannerFileTest : public ::testing::Test {
 protected:
  std::filesystem::path put(const test::TempFolder& root, const std::string& name) const {
    // Banners are looked for under DOCUMENTOS/PUB/K9R of each root folder.
    const std::filesystem::path path = root / "DOCUMENTOS/PUB/K9R" / name;
    std::filesystem::create_directories(path.parent_path());
    // The file holds only a GIF signature; finding it does not depend on its content.
    root.write(std::filesystem::relative(path, root.path()).string(), "GIF89a");
    return path;
  }
  test::TempFolder program;
  test::TempFolder edition;
};

TEST_F(FindBannerFileTest, TheProgramFolderComesBeforeTheEditionFolder) {
  const auto inProgram = put(program, "K9R800.gif");
  const auto inEdition = put(edition, "K9R800.gif");
  EXPECT_EQ(findBannerFile(program.path(), edition.path(), 800), inProgram);
  std::filesystem::remove(inProgram);
  EXPECT_EQ(findBannerFile(program.path(), edition.path(), 800), inEdition);
  std::filesystem::remove(inEdition);
  // When neither folder has the file, the result is an empty path.
  EXPECT_EQ(findBannerFile(program.path(), edition.path(), 800), std::filesystem::path());
}

TEST_F(FindBannerFileTest, OnlyTheFileForThisScreenWidthCounts) {
  put(program, "K9R800.gif");
  const auto wide = put(edition, "K9R1024.gif");
  // A name differing only in case is not the banner, so only the wide file is found at 1280.
  put(edition, "k9r800.GIF");  // names keep their case
  EXPECT_EQ(findBannerFile(program.path(), edition.path(), 1280), wide);
  // Width 800 wants K9R800.gif, which exists only in the program folder, not passed here.
  EXPECT_EQ(findBannerFile(edition.path(), edition.path(), 800), std::filesystem::path());
  // A folder of the banner's name is not the banner; nor is a missing edition folder the current one.
  std::filesystem::create_directories(program / "DOCUMENTOS/PUB/K9R/K9R1024.gif");
  // An empty edition path is not searched as the current folder, and a directory with the banner's
  // name does not count.
  EXPECT_EQ(findBannerFile(program.path(), {}, 1024), std::filesystem::path());
}

// ---- reading the file ----

TEST(BannerFileTest, ReadsTheBytesOrSaysWhyNotWithAnEmptyCaption) {
  test::TempFolder folder;
  const std::string bytes = gifWithDelays({20, 30});
  folder.write("banner.gif", bytes);
  const BannerBytes read = readBannerFile(folder / "banner.gif");
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(read.bytes, bytes);

  const std::filesystem::path missing = folder / "Guía" / "K9R800.gif";
  const BannerBytes notOpened = readBannerFile(missing);
  ASSERT_FALSE(notOpened.ok());
  // The path goes through cp here because it contains "Guía"; the path in the read error below has
  // no such letter.
  EXPECT_EQ(notOpened.error->text, "Error abriendo el archivo: " + store::cp(missing.string()));
  EXPECT_EQ(notOpened.error->caption, "");
  // On failure no bytes are returned.
  EXPECT_TRUE(notOpened.bytes.empty());

  // A folder opens but cannot be read.
  std::filesystem::create_directories(folder / "K9R1024.gif");
  const BannerBytes notRead = readBannerFile(folder / "K9R1024.gif");
  ASSERT_FALSE(notRead.ok());
  EXPECT_EQ(notRead.error->text, "Error leyendo el archivo: " + (folder / "K9R1024.gif").string());
  EXPECT_EQ(notRead.error->caption, "");
}

// ---- frame delays ----

TEST(FrameDelaysTest, EveryFrameOfAWrittenAnimationGetsItsDelay) {
  // The stored delays include 0 and 1, the largest 16-bit value 65535 and 256, which needs the
  // high byte.
  const std::vector<int> stored = {150, 0, 40, 1, 2, 65535, 256};
  const std::string bytes = gifWithDelays(stored);
  // readFrameDelays returns the stored delays unchanged; only frameDelays replaces 0 and 1.
  EXPECT_EQ(readFrameDelays(bytes), stored);
  const FrameDelays delays = frameDelays(readFrameDelays(bytes), stored.size());
  EXPECT_FALSE(delays.warning.has_value());
  // 0 and 1 would spin the animation: they get the common delay.
  EXPECT_EQ(delays.delays, (std::vector<int>{150, kCommonFrameDelay, 40, kCommonFrameDelay, 2, 65535, 256}));
}

TEST(FrameDelaysTest, MarkersNotOnePerFrameGiveTheWarningAndTheCommonDelay) {
  std::string bytes = gifWithDelays({150, 40, 40, 150});
  // Spoil the second graphic control block: the decoder still finds four frames.
  const std::size_t second = bytes.find("\x21\xF9\x04", bytes.find("\x21\xF9\x04") + 1);
  ASSERT_NE(second, std::string::npos);
  // Changing the byte after 0x21 hides that block from the scanner, which then finds three delays
  // for four frames.
  bytes[second + 1] = '\xF8';
  const std::vector<int> fewer = readFrameDelays(bytes);
  EXPECT_EQ(fewer, (std::vector<int>{150, 40, 150}));

  struct Case {
    const char* name;
    std::vector<int> fileDelays;
    std::size_t frames;
  };
  const Case cases[] = {
      {"fewer markers than frames", fewer, 4},
      {"more markers than frames", {150, 40, 40, 150}, 3},
      {"no markers", {}, 2},
      {"frames the decoder could not count", {150}, 0},
  };
  for (const Case& c : cases) {
    const FrameDelays delays = frameDelays(c.fileDelays, c.frames);
    // Any mismatch gives every frame the common delay, not only the frames without a marker.
    EXPECT_EQ(delays.delays, std::vector<int>(c.frames, kCommonFrameDelay)) << c.name;
    ASSERT_TRUE(delays.warning.has_value()) << c.name;
    EXPECT_EQ(delays.warning->text, kWarningText) << c.name;
    EXPECT_EQ(delays.warning->caption, "") << c.name;
  }
  // No markers and no frames agree, so no warning is given.
  EXPECT_FALSE(frameDelays({}, 0).warning.has_value());
}

TEST(FrameDelaysTest, AMarkerWhoseDelayRunsPastTheEndIsNotCounted) {
  using namespace std::string_literals;
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<int> delays;
  };
  const Case cases[] = {
      {"empty", "", {}},
      {"marker only", "\x21\xF9\x04"s, {}},
      {"delay cut after one byte", "GIF\x21\xF9\x04\x04\x96"s, {}},
      {"delay whole at the very end", "GIF\x21\xF9\x04\x04\x96\x00"s, {150}},
      {"second marker cut", "\x21\xF9\x04\x04\x28\x00\x00\x00\x21\xF9\x04\x04\x28"s, {40}},
      {"little-endian", "\x21\xF9\x04\x00\x34\x12\x00\x00"s, {0x1234}},
      // The bytes are scanned as they come: a marker inside another block counts too.
      {"marker in the delay of another", "\x21\xF9\x04\x00\x21\xF9\x04\x00\x07\x00"s, {0xF921, 7}},
      {"near misses", "\x21\xF9\x05\x00\x01\x00\x21\xF8\x04\x00\x01\x00\x21\x21\xF9\x04\x00\x05\x00"s, {5}},
  };
  for (const Case& c : cases) EXPECT_EQ(readFrameDelays(c.bytes), c.delays) << c.name;
}

}  // namespace
}  // namespace baltu::reports
