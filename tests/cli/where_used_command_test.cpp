#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/cli.h"
#include "cli/cli_user_interface.h"
#include "cli/program_loader.h"
#include "insumos/selected_insumo.h"
#include "insumos/where_used.h"
#include "insumos/where_used_files.h"
#include "insumos/where_used_options.h"
#include "support/cli_fixture.h"
#include "support/fixed_measure.h"
#include "support/tiny_edition.h"

namespace baltu::cli {
namespace {

std::string fileBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

class WhereUsedCommandTest : public test::CliTest {
 protected:
  void SetUp() override {
    CliTest::SetUp();
    test::writeTinyEdition(folder.path());  // GUIA1 and GUIA3, both 9000 guides
  }
};

TEST_F(WhereUsedCommandTest, AllGuidesFileGoesToStdoutOrAFile) {
  ASSERT_EQ(run({"/I", "where-used", "material", "1", "--all"}), kOk) << err.str();
  const std::string csv = out.str();
  for (const char* part : {"Total Partidas utilizando este insumo: 3\r\n",
                           "\r\nGu\xED"
                           "a 1 - Edificaciones \r\n",
                           "\r\nGUIA 3 - Urbanismo \r\n", "\r\n3;EDF-9044;",
                           "\r\nPartidas como Insumo - Reparaciones"
                           "\r\n \r\n;NO HAY PARTIDAS UTILIZANDO ESTE INSUMO\r\n"})
    EXPECT_NE(csv.find(part), std::string::npos) << part << "\n" << csv;
  EXPECT_EQ(csv.find("GUIA 2"), std::string::npos);  // not installed

  ASSERT_EQ(run({"/I", "where-used", "material", "1", "--all", "--out", (folder / "x.csv").string()}), kOk);
  EXPECT_TRUE(out.str().empty());
  EXPECT_EQ(fileBytes(folder / "x.csv"), csv);

  ASSERT_EQ(run({"where-used", "labour", "30", "--guide", "9000", "--text"}), kOk) << err.str();
  EXPECT_NE(out.str().find("\r\nPartidas como Insumos - Edificaciones, Urbanismo, Vialidad y Reparaciones\r\n"),
            std::string::npos);
}

// Searched alone, a partidas-as-insumos guide is what its browser shows: the
// files offer the partida code even without /I, byte for byte as the where-used
// view opened over that browser writes them.
TEST_F(WhereUsedCommandTest, APartidasAsInsumosGuideWritesWhatItsBrowsersViewSaves) {
  for (const bool text : {false, true}) {
    std::vector<std::string> args = {"where-used", "labour", "30", "--guide", "9000"};
    if (text) args.push_back("--text");
    ASSERT_EQ(run(args), kOk) << err.str();

    Invocation invocation;
    invocation.folder = folder.path();
    CliUserInterface ui(err);
    const LoadedProgram program = loadProgram(invocation, ui);
    ASSERT_TRUE(program);
    insumos::SelectedInsumo insumo = *insumos::findInsumoByCode(program->insumos, pricing::InsumoKind::Labour, "30");
    insumos::searchOneGuide(insumo, *program->guide(store::Guide::Merged9000));
    insumos::WhereUsedContext context;
    context.view = insumos::WhereUsedView::Simple;
    context.guide = store::Guide::Merged9000;
    context.editionName = program->editionName;
    context.partidaCodeOffered = true;  // the view over the browser offers it without /I
    context.options = insumos::readWhereUsedOptions(program->settings.block1);
    ASSERT_TRUE(context.options.partidaCode);
    std::ostringstream window;
    if (text)
      insumos::writeWhereUsedText(window, insumo, context);
    else
      insumos::writeWhereUsedCsv(window, insumo, context);
    EXPECT_EQ(out.str(), window.str());
    EXPECT_NE(out.str().find(text ? "\r\n              CODIGO: EDF-9044\r\n" : "\r\nN\xBA;CODIGO;COVENIN;"),
              std::string::npos)
        << out.str();
  }
}

TEST_F(WhereUsedCommandTest, NothingFoundAndWrongArguments) {
  EXPECT_EQ(run({"/I", "where-used", "labour", "31", "--guide", "9000ED"}), kNothingFound);
  EXPECT_TRUE(out.str().empty());
  EXPECT_EQ(err.str(),
            "Este insumo: \n\nCódigo: 31\n\"AYUDANTE\"\n\nNO está siendo utilizado en ninguna partida de "
            "esta guía.\n");
  EXPECT_EQ(run({"where-used", "material", "1"}), kUsage);  // neither --guide nor --all
  EXPECT_EQ(run({"where-used", "tool", "1", "--all"}), kUsage);
  EXPECT_EQ(run({"where-used", "material", "999", "--all"}), kFailure);
  EXPECT_EQ(run({"where-used", "material", "1", "--guide", "GUIA5"}), kFailure);
}

TEST_F(WhereUsedCommandTest, PrintedReportAsDumpOrPdf) {
  const std::vector<std::string> args = {"-C", folder.path().string(), "where-used", "material", "1", "--all"};
  const auto measure = [] { return std::make_unique<test::FixedMeasure>(); };
  auto withArgs = [&](std::vector<std::string> more) {
    std::vector<std::string> all = args;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  ASSERT_EQ(runCli(withArgs({"--dump"}), out, err, measure), kOk) << err.str();
  const std::string dump = out.str();
  EXPECT_EQ(dump.substr(0, dump.find('\n')), "start 1 0x1209 Insumo en Partidas - SEPTIEMBRE 2011");
  EXPECT_NE(dump.find(" 1 TOTAL PARTIDAS QUE UTILIZAN ESTE INSUMO: 3\n"), std::string::npos);
  EXPECT_NE(dump.find("\nend 4\n"), std::string::npos);

  std::vector<std::string> written;
  const PdfWriter writer = [&](const reports::PageDocument& document, const std::filesystem::path& file) {
    written.push_back(file.string());
    return store::WriteResult{!document.operations().empty(), 0, {}};
  };
  out.str("");
  ASSERT_EQ(runCli(withArgs({"--pdf", "x.pdf"}), out, err, measure, writer), kOk) << err.str();
  EXPECT_EQ(written, std::vector<std::string>{"x.pdf"});
  EXPECT_TRUE(out.str().empty());
}

TEST_F(WhereUsedCommandTest, UsageExportCountsTheWhereUsedLinesOfTheGuide) {
  std::filesystem::create_directory(folder / "DOCUMENTOS");  // the edition folder is then the start folder
  const std::filesystem::path target = folder / "EXPORTAR INSUMOS";
  ASSERT_EQ(run({"/I", "/M", "usage-export", "GUIA1"}), kOk) << err.str();
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(target)) ++files;
  EXPECT_EQ(files, 12u);
  const std::string used = fileBytes(target / "MATERIALES SIMPLES USADOS EN GUIAS.CSV");
  ASSERT_EQ(run({"/I", "where-used", "material", "1", "--guide", "GUIA1"}), kOk);
  const std::string count = out.str().substr(out.str().find("Total Partidas utilizando este insumo: ") + 39, 1);
  EXPECT_NE(used.find("\r\n1,CEMENTO,saco,\"10.00\",1/9/2011,DISTRIBUIDORA,Material,S," + count + "\r\n"),
            std::string::npos)
      << used;

  ASSERT_EQ(run({"/I", "/M", "usage-export", "none", "--out", (folder / "sin guia").string()}), kOk) << err.str();
  EXPECT_EQ(fileBytes(folder / "sin guia" / "MATERIALES SIMPLES USADOS EN GUIAS.CSV"),
            fileBytes(target / "MATERIALES SIMPLES USADOS EN GUIAS.CSV").substr(0, used.find("\r\n") + 2));

  // The program offers the export only when started with both switches.
  for (const std::vector<std::string>& switches : {std::vector<std::string>{}, {"/I"}, {"/m"}}) {
    std::vector<std::string> args = switches;
    args.insert(args.end(), {"usage-export", "none", "--out", (folder / "refused").string()});
    EXPECT_EQ(run(args), kUsage);
    EXPECT_NE(err.str().find("sólo está disponible con los modificadores /I y /M"), std::string::npos) << err.str();
    EXPECT_FALSE(std::filesystem::exists(folder / "refused"));
  }
}

}  // namespace
}  // namespace baltu::cli
