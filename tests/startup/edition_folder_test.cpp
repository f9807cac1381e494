#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>

#include "startup/edition_folder.h"
#include "support/temp_folder.h"

namespace baltu::startup {
namespace {

namespace fs = std::filesystem;

// Where the folder comes from, for every combination that decides it. Folders:
// "inicio" is the current folder, "guardada" the remembered one, "elegida" the
// user's answer; each holds an edition or not as the case says.
struct FolderCase {
  const char* name;
  std::optional<const char*> argument;  // relative to the current folder unless absolute
  bool currentHoldsEdition;
  std::optional<const char*> remembered;  // "guardada", or a folder that is gone
  bool rememberedHoldsEdition;
  std::optional<const char*> answer;  // nothing: the user cancels
  const char* expectedFolder;         // relative to the test's folder
  FolderSource expectedSource;
  bool expectAsked;
};

class ChooseEditionFolderTest : public ::testing::TestWithParam<FolderCase> {
 protected:
  test::TempFolder root;
};

TEST_P(ChooseEditionFolderTest, PicksTheFolderInOrderAndAsksOnlyWhenNothingElseTells) {
  const FolderCase& c = GetParam();
  const fs::path current = root / "inicio";
  const fs::path settings = root / "ORV";
  for (const char* name : {"inicio", "guardada", "elegida", "ORV"}) fs::create_directories(root / name);
  if (c.currentHoldsEdition) root.write("inicio/GUIA3.DAT", "");
  if (c.rememberedHoldsEdition) root.write("guardada/INSUMOS2.DAT", "");
  if (c.remembered) {
    ASSERT_TRUE(rememberEditionFolder(settings, root / *c.remembered).ok);
  }

  bool asked = false;
  const EditionFolderChoice choice =
      chooseEditionFolder(c.argument ? std::optional<fs::path>(*c.argument) : std::nullopt, current, settings,
                          [&]() -> std::optional<fs::path> {
                            asked = true;
                            if (!c.answer) return std::nullopt;
                            return root / *c.answer;
                          });
  EXPECT_EQ(choice.folder, (root / c.expectedFolder).lexically_normal());
  EXPECT_EQ(choice.source, c.expectedSource);
  EXPECT_EQ(asked, c.expectAsked);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChooseEditionFolderTest,
                         ::testing::Values(
                             // An argument wins even over an edition in the current folder, and need not hold one.
                             FolderCase{"RelativeArgument", "../elegida", true, "guardada", true, "elegida", "elegida",
                                        FolderSource::Argument, false},
                             FolderCase{"ArgumentWithTrailingSlash", "../guardada/", false, std::nullopt, false,
                                        std::nullopt, "guardada", FolderSource::Argument, false},
                             FolderCase{"CurrentFolderWithAnEdition", std::nullopt, true, "guardada", true, "elegida",
                                        "inicio", FolderSource::Current, false},
                             FolderCase{"RememberedFolder", std::nullopt, false, "guardada", true, "elegida",
                                        "guardada", FolderSource::Remembered, false},
                             FolderCase{"RememberedFolderWithoutEditionAsks", std::nullopt, false, "guardada", false,
                                        "elegida", "elegida", FolderSource::Chosen, true},
                             FolderCase{"RememberedFolderGoneAsks", std::nullopt, false, "borrada", false, "elegida",
                                        "elegida", FolderSource::Chosen, true},
                             FolderCase{"NothingRememberedAsks", std::nullopt, false, std::nullopt, false, "elegida",
                                        "elegida", FolderSource::Chosen, true},
                             FolderCase{"CancelledKeepsTheCurrentFolder", std::nullopt, false, std::nullopt, false,
                                        std::nullopt, "inicio", FolderSource::Cancelled, true}),
                         [](const ::testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.name); });

TEST(EditionFolderTest, OnlyTheThreeSwitchWordsAreSwitchesAndTheFirstOtherWordIsTheFolder) {
  // A folder whose name begins with a switch letter must not set the switch.
  const CommandLine line = splitCommandLine({"/i", "/home/ana/Ingeniería", "/P", "/IM", "otra"});
  EXPECT_EQ(line.switchWords, (std::vector<std::string>{"/i", "/P"}));
  ASSERT_TRUE(line.folder);
  EXPECT_EQ(*line.folder, fs::path("/home/ana/Ingeniería"));
  EXPECT_EQ(line.extraWords, (std::vector<std::string>{"/IM", "otra"}));
  EXPECT_FALSE(splitCommandLine({"/m"}).folder);
}

TEST(EditionFolderTest, RememberedFolderIsKeptAtomicallyAndRewrittenOnlyWhenItChanges) {
  test::TempFolder settings;
  EXPECT_FALSE(rememberedEditionFolder(settings.path()));
  ASSERT_TRUE(rememberEditionFolder(settings.path(), "/srv/ediciones/DICIEMBRE 2018").ok);
  EXPECT_EQ(rememberedEditionFolder(settings.path()), fs::path("/srv/ediciones/DICIEMBRE 2018"));
  const fs::path file = rememberedFolderFile(settings.path());
  const auto written = fs::last_write_time(file);
  fs::last_write_time(file, written - std::chrono::hours(1));
  ASSERT_TRUE(rememberEditionFolder(settings.path(), "/srv/ediciones/DICIEMBRE 2018").ok);
  EXPECT_EQ(fs::last_write_time(file), written - std::chrono::hours(1));

  // A path that could not be read back from one line, or a relative one, is not kept.
  EXPECT_TRUE(rememberEditionFolder(settings.path(), "/srv/dos\nlíneas").ok);
  EXPECT_TRUE(rememberEditionFolder(settings.path(), "relativa").ok);
  EXPECT_EQ(rememberedEditionFolder(settings.path()), fs::path("/srv/ediciones/DICIEMBRE 2018"));
  // Nothing but the file is left in the settings folder (no temporary files).
  EXPECT_EQ(std::distance(fs::directory_iterator(settings.path()), fs::directory_iterator()), 1);

  // A settings folder that cannot be written reports the failure.
  EXPECT_FALSE(rememberEditionFolder(settings / "no-existe", "/srv").ok);
}

TEST(EditionFolderTest, AnyDataFileOfTheEditionMakesAFolderHoldIt) {
  test::TempFolder folder;
  EXPECT_FALSE(holdsEdition(folder.path()));
  folder.write("LEEME.TXT", "");
  EXPECT_FALSE(holdsEdition(folder.path()));
  for (const char* name : {"INSUMOS4.DAT", "9000RM.DAT", "GUIA7.DAT"}) {
    test::TempFolder one;
    one.write(name, "");
    EXPECT_TRUE(holdsEdition(one.path())) << name;
  }
}

}  // namespace
}  // namespace baltu::startup
