// The insumo listings through `baltu-cli insumos`, compared against whole
// expected dumps in tests/cli/expected (set BALTU_WRITE_EXPECTED=1 to write
// them afresh, then read the differences before committing).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "cli/cli.h"
#include "store/text.h"
#include "support/cli_fixture.h"
#include "support/expected_file.h"
#include "support/fixed_measure.h"
#include "support/tiny_edition.h"

namespace baltu::cli {
namespace {

const std::filesystem::path kExpected = BALTU_CLI_EXPECTED_DIR;

class InsumosCommandTest : public test::CliTest {
 protected:
  void SetUp() override {
    CliTest::SetUp();
    test::writeTinyEdition(folder.path());
  }

  int insumos(std::vector<std::string> args, const cli::PdfWriter& writePdf = {}) {
    return runLaidOut(std::move(args), writePdf);
  }
};

TEST_F(InsumosCommandTest, WholeListingsMatchTheExpectedDumps) {
  struct Case {
    const char* file;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      // Two kinds: the labour pages follow on a new page numbered on.
      {"insumos_materials_labour.txt", {"insumos", "materials", "labour"}},
      // The code column of /I, and the equipment lines one character later.
      {"insumos_by_code.txt", {"/I", "insumos", "materials", "equipment", "labour", "--dump"}},
      // Extra Oficio paper; the simple view.
      {"insumos_extra_oficio_simple.txt", {"insumos", "equipment", "--view", "simple", "--paper", "extra-oficio"}},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(insumos(c.args), kOk) << c.file << "\n" << err.str();
    if (std::getenv("BALTU_WRITE_EXPECTED") != nullptr)
      std::ofstream(kExpected / c.file, std::ios::binary) << out.str();
    const std::string expected = test::readFile(kExpected / c.file);
    EXPECT_EQ(out.str(), expected) << c.file << ": " << test::firstDifference(expected, out.str());
  }
}

TEST_F(InsumosCommandTest, BadArgumentsGiveTheUsage) {
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"insumos"},
           {"insumos", "tools"},
           {"insumos", "materials", "--view", "selected"},
           {"insumos", "materials", "--paper", "a4"},
           {"insumos", "materials", "--pdf"},
       }) {
    EXPECT_EQ(insumos(args), kUsage);
    EXPECT_EQ(err.str().rfind("Uso: baltu-cli [/I] insumos", 0), 0u) << err.str();
  }
  std::string written;
  const cli::PdfWriter writer = [&](const reports::PageDocument& document, const std::filesystem::path&) {
    written = reports::dumpPageDocument(document);
    return store::WriteResult{};
  };
  ASSERT_EQ(insumos({"insumos", "labour"}), kOk);
  const std::string dump = out.str();
  ASSERT_EQ(insumos({"insumos", "labour", "--pdf", "insumos.pdf"}, writer), kOk);
  EXPECT_EQ(store::toUtf8(written), dump);
}

}  // namespace
}  // namespace baltu::cli
