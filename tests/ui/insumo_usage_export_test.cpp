/*
 * Tests the insumo-usage export as a user runs it. A scripted interface supplies the answers to
 * the program's questions and records each message. runInsumoUsageExport then writes into the
 * edition's export folder, and the files on disk are compared byte for byte with what
 * buildInsumoUsageExport produces for guide 1. The fixture starts a tiny edition with the /I and
 * /M switches.
 */
#include "gui/insumos/insumo_usage_export.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "insumos/insumo_usage_export.h"
#include "store/text.h"
#include "ui_test_support.h"

namespace baltu::insumos::ui {
namespace {

using store::Answer;
using store::cp;

// Reads the whole file as raw bytes. Binary mode keeps the CRLF line ends that the expected text
// holds.
std::string fileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class InsumoUsageExportUiTest : public ::testing::Test {
 protected:
  // started.program is null when start-up failed, and every test dereferences it.
  void SetUp() override { ASSERT_NE(started.program, nullptr); }

  std::filesystem::path folder() { return started.program->editionFolder / "EXPORTAR INSUMOS"; }

  test::StartedEdition started{test::TinyEdition{}, {"/I", "/M"}};
  test::ScriptedUi ui;
};

TEST_F(InsumoUsageExportUiTest, NoWritesNothing) {
  // The only answer refuses the opening question, so the export stops before it creates the
  // folder.
  ui.answers = {Answer::No};
  runInsumoUsageExport(started.program->editionFolder, started.program->insumos, started.program->guides,
                       store::Guide::Guia1, ui, nullptr);
  ASSERT_EQ(ui.messages.size(), 1u);
  const store::Message& asked = ui.messages[0];
  EXPECT_EQ(asked.icon, store::MessageIcon::Information);
  EXPECT_EQ(asked.buttons, store::MessageButtons::YesNo);
  EXPECT_EQ(asked.text.substr(0, 40), cp("ANTES DE EXPORTAR LOS INSUMOS USADOS EN "));
  // The message's last line, after its final CRLF, names the destination folder.
  EXPECT_EQ(asked.text.substr(asked.text.rfind("\r\n") + 2), cp("(Serán Guardados en ") + folder().string() + ")");
  EXPECT_FALSE(std::filesystem::exists(folder()));
}

TEST_F(InsumoUsageExportUiTest, YesWritesTheTwelveFilesOverTheCurrentGuide) {
  // Yes starts the export. No answers the closing question, which offers to open the folder.
  ui.answers = {Answer::Yes, Answer::No};
  runInsumoUsageExport(started.program->editionFolder, started.program->insumos, started.program->guides,
                       store::Guide::Guia1, ui, nullptr);
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[1].text,
            cp("Los archivos de los Insumos usados en las partidas y los insumos no usados por ellas han sido "
               "guardados en diferentes archivos\r\n\r\n¿Desea abrir en elexplorador de Windows la carpeta ") +
                folder().string() + "?");

  const store::GuideTables* guide1 = started.program->guide(store::Guide::Guia1);
  ASSERT_NE(guide1, nullptr);
  const auto expected = buildInsumoUsageExport(started.program->insumos, guide1);
  ASSERT_EQ(expected.size(), 12u);
  // Each of the twelve files must match its built bytes. The file name is printed on a mismatch.
  for (const UsageExportFile& file : expected) EXPECT_EQ(fileBytes(folder() / file.name), file.bytes) << file.name;
  // Guide 1 uses CEMENTO (code 1) and ARENA (code 2), each on one line.
  EXPECT_EQ(fileBytes(folder() / "MATERIALES SIMPLES USADOS EN GUIAS.CSV"),
            usageHeader(pricing::InsumoKind::Material) +
                "\r\n1,CEMENTO,saco,\"10.00\",1/9/2011,DISTRIBUIDORA,Material,S,1\r\n"
                "2,ARENA,m3,\"5.50\",1/9/2011,ARENERA,Material,S,1\r\n");
}

}  // namespace
}  // namespace baltu::insumos::ui
