// The analysis pages through `baltu-cli apu`, measured with the fixed-width
// measurer so the whole dumps are stable; compared against the expected dumps
// in tests/cli/expected (set BALTU_WRITE_EXPECTED=1 to write them afresh, then
// read the differences before committing).
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "cli/cli.h"
#include "mkedition/edition_writer.h"
#include "pricing/settings_files.h"
#include "store/text.h"
#include "support/cli_fixture.h"
#include "support/expected_file.h"
#include "support/fixed_measure.h"
#include "support/tiny_edition.h"

namespace baltu::cli {
namespace {

const std::filesystem::path kExpected = BALTU_CLI_EXPECTED_DIR;

using test::firstDifference;
using test::readFile;

class ApuCommandTest : public test::CliTest {
 protected:
  void SetUp() override {
    CliTest::SetUp();
    // Guides 1 and 3, and a material whose price is regulated.
    test::TinyEdition edition;
    edition.extraMaterials = {{"CABILLA ESTRIADA 1/2 (R)", "KG", "12.5", "SIDERURGICA", "1/9/2011", "3", "S"}};
    test::writeTinyEdition(folder.path(), edition);
    // Guide 2 by hand: a partida with rendimiento 0, materials only; one with
    // nothing at all and a description longer than its five lines; one with
    // more material lines than a page holds; one using the regulated material.
    std::string longText;
    for (int i = 0; i < 40; ++i) longText += "CONCRETO ARMADO VACIADO EN SITIO ";
    std::array<mkedition::RawSection, 4> g2 = {{
        {{"G2011001", "RELLENO COMPACTADO", "G2301", "m3", "0", "1", "R", "REPA"},
         {"G2011002", longText, "G2302", "m2", "5", "1", "U", "REPA"},
         {"G2011003", "MAMPOSTERIA", "G2303", "m2", "4", "1", "C", "REPA"},
         {"G2011004", "LOSA MACIZA DE CONCRETO ARMADO", "G2304", "m3", "5", "1", "U", "REPA"}},
        {{"G2011001", "1", "3", "0"}, {"G2011004", "3", "25", "0"}, {"G2011004", "1", "2", "0"}},
        {},
        {{"G2011004", "30", "1"}},
    }};
    for (int i = 0; i < 70; ++i) g2[1].push_back({"G2011003", i % 2 == 0 ? "1" : "2", "1", "0"});
    std::ofstream(folder.path() / "GUIA2.DAT", std::ios::binary) << mkedition::guideFileBytes(g2);
  }

  int apu(std::vector<std::string> args, const cli::PdfWriter& writePdf = {}) {
    return runLaidOut(std::move(args), writePdf);
  }
};

// "--pdf ARCHIVO" hands the same document to the PDF writer instead of the dump;
// a file that cannot be written is a failure with its message.
TEST_F(ApuCommandTest, PdfGoesToTheWriterAndAFailedWriteIsReported) {
  ASSERT_EQ(apu({"apu", "GUIA1", "G1311"}), kOk) << err.str();
  const std::string dump = out.str();
  std::string written;
  std::filesystem::path asked;
  bool writes = true;
  const cli::PdfWriter writer = [&](const reports::PageDocument& document, const std::filesystem::path& file) {
    written = reports::dumpPageDocument(document);
    asked = file;
    return writes ? store::WriteResult{} : store::WriteResult{false, ENOENT, {}};
  };
  ASSERT_EQ(apu({"apu", "GUIA1", "G1311", "--pdf", "analisis.pdf"}, writer), kOk) << err.str();
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(asked, std::filesystem::path("analisis.pdf"));
  EXPECT_EQ(store::toUtf8(written), dump);

  writes = false;
  EXPECT_EQ(apu({"apu", "GUIA1", "G1311", "--pdf", "/sin/carpeta/analisis.pdf"}, writer), kFailure);
  EXPECT_EQ(err.str(),
            "No se pudo guardar el archivo /sin/carpeta/analisis.pdf (error 2 - El sistema no puede encontrar la ruta "
            "especificada.)\n");
  EXPECT_EQ(apu({"apu", "GUIA1", "G1311", "--pdf"}, writer), kUsage);
}

TEST_F(ApuCommandTest, WholeDocumentsMatchTheExpectedDumps) {
  struct Case {
    const char* file;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      // All three sections, then a partida without equipment, in the order given.
      {"apu_guia1.txt", {"apu", "GUIA1", "G1311", "G1312", "--dump"}},
      // Partida codes and the code columns of /I.
      {"apu_guia1_by_code.txt", {"/I", "apu", "GUIA1", "G1011005"}},
      // Rendimiento 0; a partida without lines whose description runs past its five lines.
      // An analysis longer than a page goes on under the frame of a further page.
      {"apu_guia2.txt", {"apu", "GUIA2", "G2301", "G2302", "G2303"}},
      // A material whose description holds "(R)" brings the regulated-price note.
      {"apu_guia2_regulated.txt", {"apu", "GUIA2", "G2304"}},
      // Partidas as insumos: priced at the direct cost; labour without equipment, then materials only.
      {"apu_9000ed.txt", {"apu", "9000ED", "E9044"}},
      {"apu_9000rm.txt", {"apu", "9000RM", "R9044"}},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(apu(c.args), kOk) << c.file << "\n" << err.str();
    if (std::getenv("BALTU_WRITE_EXPECTED") != nullptr)
      std::ofstream(kExpected / c.file, std::ios::binary) << out.str();
    EXPECT_EQ(out.str(), readFile(kExpected / c.file))
        << c.file << ": " << firstDifference(readFile(kExpected / c.file), out.str());
  }
}

// Nothing of a body reaches the legal note (its first line at 9.56) or runs off the paper.
TEST_F(ApuCommandTest, ALongAnalysisNeverReachesTheLegalNote) {
  ASSERT_EQ(apu({"apu", "GUIA2", "G2303"}), kOk) << err.str();
  std::istringstream dump(out.str());
  std::string op, size;
  int pages = 1;
  double fontSize = 8;
  for (std::string row; std::getline(dump, row);) {
    std::istringstream fields(row);
    fields >> op;
    if (op == "page") ++pages;
    if (op == "font") fields >> size >> fontSize;
    if (op == "text" && fontSize > 4) {
      double x = 0, y = 0;
      fields >> x >> y;
      EXPECT_LE(y, 9.45) << row;
    }
  }
  EXPECT_EQ(pages, 2);
  EXPECT_EQ(out.str().substr(out.str().size() - 6), "end 4\n");
}

// The user's values: FCAS from the table (not the guide's), allowances added
// to the labour, administration, utility and I.V.A. percentages.
TEST_F(ApuCommandTest, TheUsersValuesShowInTheFcasCellAndTheAllowanceLines) {
  ASSERT_EQ(run({"info"}), kOk) << err.str();  // writes the settings files with their defaults
  const std::filesystem::path adminFile = settings.path() / "docs" / "ORV" / "VAdmin.cfg";
  std::string bytes;
  {
    std::ifstream in(adminFile, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  pricing::AdminValues values = pricing::parseAdminFile(bytes);
  using C = pricing::AdminConcept;
  for (auto [concept_, user] : {std::pair{C::Fcas, 400.0},
                                {C::Cestaticket, 12.5},
                                {C::Bono, 3.0},
                                {C::Administracion, 15.0},
                                {C::Utilidad, 10.0},
                                {C::Iva, 16.0}}) {
    values[concept_].user = user;
    values[concept_].mode = pricing::ValueMode::User;
  }
  values.fcasSource = pricing::FcasSource::Table;
  std::ofstream(adminFile, std::ios::binary | std::ios::trunc) << pricing::adminFileBytes(values);

  ASSERT_EQ(apu({"apu", "GUIA1", "G1311"}), kOk) << err.str();
  const char* file = "apu_guia1_user_values.txt";
  if (std::getenv("BALTU_WRITE_EXPECTED") != nullptr) std::ofstream(kExpected / file, std::ios::binary) << out.str();
  EXPECT_EQ(out.str(), readFile(kExpected / file)) << firstDifference(readFile(kExpected / file), out.str());
  // The price on the page is the one the listing shows.
  ASSERT_EQ(apu({"apu", "GUIA1", "G1311"}), kOk);
  const std::string page = out.str();
  ASSERT_EQ(run({"analysis", "GUIA1", "G1311"}), kOk);
  const std::string analysis = out.str();
  const std::string price = analysis.substr(analysis.rfind("Precio unitario: ") + 17);
  EXPECT_NE(page.find("PRECIO UNITARIO: Bs. " + price.substr(0, price.size() - 1)), std::string::npos) << price;
}

TEST_F(ApuCommandTest, AnUnknownCodeWritesNothing) {
  EXPECT_EQ(apu({"apu", "GUIA1", "G1311", "NOEXISTE"}), kFailure);
  EXPECT_EQ(out.str(), "");
  EXPECT_NE(err.str().find("NOEXISTE"), std::string::npos) << err.str();
  // Without /I a partida code names nothing.
  EXPECT_EQ(apu({"apu", "GUIA1", "G1011005"}), kFailure);
  EXPECT_EQ(out.str(), "");
}

TEST_F(ApuCommandTest, AnalysisTakesTheCoveninCode) {
  ASSERT_EQ(run({"analysis", "GUIA1", "G1312"}), kOk) << err.str();
  EXPECT_NE(out.str().find("Partida: G1011001  COVENIN: G1312"), std::string::npos) << out.str();
  ASSERT_EQ(run({"/I", "analysis", "GUIA1", "G1011001"}), kOk) << err.str();
  EXPECT_NE(out.str().find("Partida: G1011001"), std::string::npos);
  EXPECT_EQ(run({"analysis", "GUIA1", "G1011001"}), kFailure);
}

}  // namespace
}  // namespace baltu::cli
