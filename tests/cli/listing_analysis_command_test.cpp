#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "browser/listing_options.h"
#include "cli/cli.h"
#include "store/binary_fields.h"
#include "store/folders.h"
#include "store/text.h"
#include "support/cli_fixture.h"
#include "support/fixed_measure.h"
#include "support/temp_folder.h"
#include "support/tiny_edition.h"

namespace baltu::cli {
namespace {

class ListingAnalysisCommandTest : public test::CliTest {
 protected:
  void SetUp() override {
    CliTest::SetUp();
    test::writeTinyEdition(folder.path());
  }
};

TEST_F(ListingAnalysisCommandTest, ListingGoesToStdoutOrAFileWithTheSameBytes) {
  ASSERT_EQ(run({"listing", "GUIA3", "/I"}), kOk) << err.str();
  const std::string csv = out.str();
  EXPECT_EQ(csv.substr(0, 21), "Listado de Partidas\r\n");
  // Both partidas, with the code field of /I, recalculated prices brought up to date.
  EXPECT_NE(csv.find("\r\n1;G3011001;G3312;"), std::string::npos) << csv;
  EXPECT_NE(csv.find("\r\n2;G3011005;G3311;"), std::string::npos) << csv;

  ASSERT_EQ(run({"listing", "guia3", "--out", (folder / "listado.csv").string(), "/i"}), kOk) << err.str();
  std::ifstream file(folder / "listado.csv", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), csv);

  ASSERT_EQ(run({"listing", "GUIA3", "--text"}), kOk);
  EXPECT_EQ(out.str().substr(0, 30), "REPORTE: Listado de Partidas\r\n");
}

// The printed listing of the whole guide with the switches kept in Baltu.cfg,
// as the page document's dump or handed to the PDF writer.
TEST_F(ListingAnalysisCommandTest, PrintedListingAsDumpOrPdfWithTheStoredSwitches) {
  auto printed = [&](std::vector<std::string> args, const PdfWriter& writePdf = {}) {
    out.str("");
    err.str("");
    args.insert(args.begin(), {"-C", folder.path().string()});
    return runCli(
        args, out, err, [] { return std::make_unique<test::FixedMeasure>(); }, writePdf);
  };
  ASSERT_EQ(printed({"listing", "GUIA3", "--dump"}), kOk) << err.str();
  const std::string dump = out.str();
  EXPECT_EQ(dump.substr(0, 35), "start 1 0x1A09 LISTADO DE PARTIDAS\n");
  for (const char* part :
       {"rect 0.9000 1.8200 7.9100 1.9950 0.00 0xFFFFFF\n", "1 GUIA 3 - URBANISMO\n",
        "text 4.4500 1.0200 1 Edición SEPTIEMBRE 2011 - Guía Referencial", "text 4.2500 10.0000 1 -1-\n", "end 4\n"})
    EXPECT_NE(dump.find(part), std::string::npos) << part << "\n" << dump;

  std::string written;
  const PdfWriter writer = [&](const reports::PageDocument& document, const std::filesystem::path& file) {
    written = store::toUtf8(reports::dumpPageDocument(document));
    return store::WriteResult{file == "listado.pdf", 0, {}};
  };
  ASSERT_EQ(printed({"listing", "GUIA3", "--pdf", "listado.pdf"}, writer), kOk) << err.str();
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(written, dump);

  // Without borders and without the edition line, as the options dialog kept them.
  const std::filesystem::path settingsFile = store::commonDataFolder(settings.path() / "docs") / "Baltu.cfg";
  std::string bytes;
  {
    std::ifstream in(settingsFile, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  store::setInt32At(bytes, browser::listing_offset::kBorders, 0);
  store::setInt32At(bytes, browser::listing_offset::kEditionDate, 0);
  std::ofstream(settingsFile, std::ios::binary) << bytes;
  ASSERT_EQ(printed({"listing", "GUIA3", "--dump"}), kOk) << err.str();
  EXPECT_EQ(out.str().find("rect "), std::string::npos);
  EXPECT_EQ(out.str().find("Edición"), std::string::npos);
  EXPECT_NE(out.str().find("text 4.4500 1.1000 1 LISTADO DE PARTIDAS\n"), std::string::npos);

  EXPECT_EQ(printed({"listing", "GUIA3", "--dump", "--text"}), kUsage);
  EXPECT_EQ(printed({"listing", "GUIA3", "--pdf"}, writer), kUsage);
  EXPECT_EQ(run({"listing", "GUIA3", "--pdf", "listado.pdf"}), kFailure);  // no PDF writer in this build
}

TEST_F(ListingAnalysisCommandTest, AnalysisShowsSectionsAndThePrice) {
  ASSERT_EQ(run({"/I", "analysis", "GUIA1", "G1011005"}), kOk) << err.str();
  const std::string text = out.str();
  for (const char* part :
       {"MATERIALES (1)", "EQUIPOS (1)", "MANO DE OBRA (1)", "Costo directo por unidad: ", "Precio unitario: "})
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
}

TEST_F(ListingAnalysisCommandTest, UnknownGuidesAndPartidasFail) {
  EXPECT_EQ(run({"listing", "GUIA9"}), kFailure);
  EXPECT_NE(err.str().find("Guía desconocida: GUIA9"), std::string::npos);
  EXPECT_EQ(run({"listing", "GUIA5"}), kFailure);  // not in this edition
  EXPECT_EQ(run({"analysis", "GUIA1", "X"}), kFailure);
  EXPECT_EQ(run({"analysis", "GUIA1"}), kUsage);
}

}  // namespace
}  // namespace baltu::cli
