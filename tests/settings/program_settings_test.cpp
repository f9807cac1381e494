#include "settings/program_settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <random>
#include <string>

#include "store/binary_fields.h"
#include "support/temp_folder.h"

namespace baltu::settings {
namespace {

struct ProgramFileCase {
  const char* name;
  std::function<std::string()> bytes;
  std::function<void(const ProgramSettings&)> check;
};

// A saved block 1 with every int32 field holding 7 (texts untouched).
std::string sevens() {
  std::string b = ProgramSettings{}.block1;
  for (std::size_t offset = 0; offset < kBlock1Size; offset += 4)
    if (b[offset] != ' ') store::setInt32At(b, offset, 7);
  return b;
}

std::string block2With(std::size_t offset, std::int32_t value) {
  std::string b = ProgramSettings{}.block2;
  store::setInt32At(b, offset, value);
  return b;
}

std::string randomBytes() {
  std::mt19937 random(7);
  std::string bytes(5000, '\0');
  for (char& ch : bytes) {
    ch = static_cast<char>(random() % 256);
    if (ch == '\r') ch = 'x';
  }
  bytes[700] = '\r';
  bytes[701] = '\n';
  return bytes;
}

void PrintTo(const ProgramFileCase& c, std::ostream* os) { *os << c.name; }

class ProgramFileTest : public ::testing::TestWithParam<ProgramFileCase> {};

TEST_P(ProgramFileTest, ReadsWhatTheFileHolds) {
  const ProgramFileCase& c = GetParam();
  const ProgramSettings settings = parseProgramFile(c.bytes());
  ASSERT_EQ(settings.block1.size(), kBlock1Size);
  ASSERT_EQ(settings.block2.size(), kBlock2Size);
  c.check(settings);
}

const ProgramSettings kDefaults;

INSTANTIATE_TEST_SUITE_P(
    Faults, ProgramFileTest,
    ::testing::Values(ProgramFileCase{"Empty", [] { return std::string(); },
                                      [](const ProgramSettings& s) {
                                        EXPECT_EQ(s.block1, kDefaults.block1);
                                        EXPECT_EQ(s.block2, kDefaults.block2);
                                      }},
                      ProgramFileCase{"OnlyBlock1WithoutLineEnd", [] { return sevens(); },
                                      [](const ProgramSettings& s) {
                                        EXPECT_EQ(s.block1, sevens());
                                        EXPECT_EQ(s.block2, kDefaults.block2);
                                      }},
                      ProgramFileCase{"Block1CutInsideAField",
                                      [] { return sevens().substr(0, 30) + "\r\n" + block2With(12, 1) + "\r\n"; },
                                      [](const ProgramSettings& s) {
                                        EXPECT_EQ(s.intField(24), 7);
                                        EXPECT_EQ(s.intField(block1::kWinchExcluded), 0);  // half there: default
                                        EXPECT_EQ(s.block1.substr(32), kDefaults.block1.substr(32));
                                        EXPECT_EQ(s.block2, block2With(12, 1));
                                      }},
                      ProgramFileCase{"Block1CutInsideAText", [] { return sevens().substr(0, 100) + "\r\n"; },
                                      [](const ProgramSettings& s) {
                                        EXPECT_EQ(s.intField(32), 7);
                                        EXPECT_EQ(s.block1.substr(36), kDefaults.block1.substr(36));
                                      }},
                      ProgramFileCase{"LineEndInsideBlock1",
                                      [] {
                                        ProgramSettings saved;
                                        saved.setIntField(block1::kWinchExcluded, 0x0A0D);
                                        saved.setFirstRun(false);
                                        return programFileBytes(saved);
                                      },
                                      [](const ProgramSettings& s) {
                                        EXPECT_FALSE(s.winchExcluded());
                                        EXPECT_TRUE(s.firstRun());  // cut at offset 28: defaults from there
                                        EXPECT_EQ(s.intField(block1::kPartidaSearchKind), 1);
                                      }},
                      ProgramFileCase{
                          "OverlongLines",
                          [] { return sevens() + "junk\r\n" + block2With(280, 1) + "more junk\r\nthird line"; },
                          [](const ProgramSettings& s) {
                            EXPECT_EQ(s.block1, sevens());
                            EXPECT_EQ(s.block2, block2With(280, 1));
                          }},
                      ProgramFileCase{"ShortBlock2", [] { return sevens() + "\r\n" + block2With(16, 1).substr(0, 18); },
                                      [](const ProgramSettings& s) {
                                        EXPECT_EQ(store::int32At(s.block2, 12), 0);
                                        EXPECT_EQ(store::int32At(s.block2, 16), 0);  // cut inside: default
                                        EXPECT_EQ(store::int32At(s.block2, 0), 1);
                                      }},
                      ProgramFileCase{"RandomBytes", randomBytes,
                                      [](const ProgramSettings& s) {
                                        // Line 1 ends at 700, inside the where-used folder text.
                                        EXPECT_EQ(s.block1.substr(0, 640), randomBytes().substr(0, 640));
                                        EXPECT_EQ(s.block1.substr(640), kDefaults.block1.substr(640));
                                      }}),
    [](const ::testing::TestParamInfo<ProgramFileCase>& info) { return std::string(info.param.name); });

TEST(ProgramSettingsTest, WrittenFileReadsBackAndAMissingOneReadsAsNothing) {
  test::TempFolder folder;
  EXPECT_FALSE(readProgramFile(folder.path()).has_value());
  ProgramSettings settings;
  settings.setWinchExcluded(true);
  settings.setTextField(block1::kSharedFolder, "/srv/presupuestos");
  ASSERT_TRUE(writeProgramFile(folder.path(), settings).ok);
  const std::optional<ProgramSettings> read = readProgramFile(folder.path());
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->block1, settings.block1);
  EXPECT_EQ(read->block2, settings.block2);
  EXPECT_EQ(read->textField(block1::kSharedFolder), "/srv/presupuestos");
}

}  // namespace
}  // namespace baltu::settings
