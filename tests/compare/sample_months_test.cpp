// A sample edition against its next month: the split of every partida's change
// adds up to the change, and the month moved as the generator says.
#include <gtest/gtest.h>

#include "compare/edition_comparison.h"
#include "mkedition/sample_edition.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace baltu::compare {
namespace {

// Writes a sample edition into `folder` and starts the program on it read-only. It returns null
// when the edition cannot be written, so callers must check the pointer before use. With
// `nextMonth` set, the edition is named for the following month; the test expects NOVIEMBRE to
// become DICIEMBRE 2018.
std::unique_ptr<startup::Program> loadSample(const std::filesystem::path& folder,
                                             const std::filesystem::path& documents, bool nextMonth) {
  mkedition::SampleEditionOptions options;
  options.editionName = "NOVIEMBRE 2018";
  options.nextMonth = nextMonth;
  if (!mkedition::writeSampleEdition(folder, options).ok()) return nullptr;
  startup::StartupOptions startup;
  startup.startFolder = folder;
  startup.commonDocumentsFolder = documents;
  startup.readOnly = true;
  // A fixed 1000 MB keeps startup from depending on the host's memory.
  startup.availableMemoryMb = [] { return 1000LL; };
  test::ScriptedUi ui;
  // Every question startup asks, up to 64, is answered Ok.
  ui.answers.assign(64, store::Answer::Ok);
  return startup::runStartup(startup, ui);
}

TEST(SampleMonths, TheSplitAddsUpOnEveryPartidaAndTheMonthMovedMostPricesUp) {
  test::TempFolder olderFolder, newerFolder, documents;
  const auto older = loadSample(olderFolder.path(), documents.path(), false);
  const auto newer = loadSample(newerFolder.path(), documents.path(), true);
  ASSERT_TRUE(older && newer);
  EXPECT_EQ(older->editionName, "NOVIEMBRE 2018");
  EXPECT_EQ(newer->editionName, "DICIEMBRE 2018");

  std::size_t inBoth = 0, rose = 0, added = 0, removed = 0, analysed = 0;
  for (const PartidaChange& change : comparePartidas(*older, *newer)) {
    if (!change.inBoth()) {
      // A partida found in one edition only counts as removed if it has an older price, and as
      // added otherwise.
      ++(change.olderPrice ? removed : added);
      continue;
    }
    ++inBoth;
    rose += change.difference() > 0;
    analysed += change.split.analysis != 0;
    // The split must equal the change exactly, to the cent; the message names the guide and code
    // that failed.
    ASSERT_EQ(change.split.total(), change.difference()) << store::guideId(change.guide).baseName << " " << change.code;
  }
  // For example, 99 partidas in both give 99*3/4 = 74, so at least 75 must have risen.
  EXPECT_GT(rose, inBoth * 3 / 4);
  EXPECT_GT(added, 0u);
  EXPECT_GT(removed, 0u);
  EXPECT_GT(analysed, 0u);

  std::size_t unchanged = 0, costs = 0;
  for (const InsumoChange& change : compareInsumos(older->insumos, newer->insumos)) {
    ASSERT_TRUE(change.inBoth()) << change.code;  // the month moves costs, not the tables
    ++costs;
    unchanged += change.difference() == 0;
  }
  EXPECT_GT(unchanged, 0u);
  // Some costs stay put, but fewer than half: with 10 costs, between 1 and 4 unchanged.
  EXPECT_LT(unchanged, costs / 2);
}

}  // namespace
}  // namespace baltu::compare
