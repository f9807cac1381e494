#include "store/atomic_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "store/data_file.h"
#include "support/temp_folder.h"

namespace baltu::store {
namespace {

namespace fs = std::filesystem;

unsigned modeOf(const fs::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

// A file the user keeps private stays private, and so does any other mode a
// writable file has; a new file is readable by all.
TEST(AtomicFile, KeepsTheModeOfTheFileItReplaces) {
  const test::TempFolder folder;
  for (const unsigned mode : {0600u, 0640u, 0664u, 0200u}) {
    const fs::path file = folder / ("m" + std::to_string(mode));
    ASSERT_TRUE(writeFileAtomically(file, "antes").ok);
    ASSERT_EQ(::chmod(file.c_str(), mode), 0);
    ASSERT_TRUE(writeFileAtomically(file, "despues").ok) << mode;
    EXPECT_EQ(modeOf(file), mode);
  }
  ASSERT_TRUE(writeFileAtomically(folder / "nuevo", "x").ok);
  EXPECT_EQ(modeOf(folder / "nuevo"), 0644u);
}

// Links are followed to the file they lead to, however many and however
// written; a circle of links is refused and nothing is made.
TEST(AtomicFile, WritesThroughChainsOfLinksAndRefusesACircle) {
  const test::TempFolder folder;
  fs::create_directories(folder / "datos");
  folder.write("datos/real.pre", "antes");
  fs::create_symlink("datos/real.pre", folder / "uno");          // relative to its folder
  fs::create_symlink(folder / "uno", folder / "datos" / "dos");  // absolute
  ASSERT_TRUE(writeFileAtomically(folder / "datos" / "dos", "despues").ok);
  EXPECT_EQ(readWholeFile(folder / "datos" / "real.pre").bytes, "despues");
  EXPECT_TRUE(fs::is_symlink(folder / "uno"));
  EXPECT_TRUE(fs::is_symlink(folder / "datos" / "dos"));

  fs::create_symlink("b", folder / "a");
  fs::create_symlink("a", folder / "b");
  const WriteResult written = writeFileAtomically(folder / "a", "x");
  EXPECT_FALSE(written.ok);
  EXPECT_EQ(written.errorNumber, ELOOP);
  EXPECT_TRUE(fs::is_symlink(folder / "a"));
}

// Pending files replace nothing until each is committed; one dropped leaves
// no temporary behind.
TEST(AtomicFile, APendingFileReplacesNothingUntilCommitted) {
  const test::TempFolder folder;
  folder.write("a.csv", "viejo");
  {
    PendingFile pending(folder / "a.csv");
    ASSERT_TRUE(pending.write("nuevo").ok);
    EXPECT_EQ(readWholeFile(folder / "a.csv").bytes, "viejo");
  }
  EXPECT_EQ(readWholeFile(folder / "a.csv").bytes, "viejo");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace baltu::store
