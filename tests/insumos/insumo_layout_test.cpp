#include "insumos/insumo_layout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "store/binary_fields.h"
#include "store/text.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace baltu::insumos {
namespace {

std::string readAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(InsumoLayoutTest, FirstOpeningWritesTheDefaultRecordAtEveryOffset) {
  test::TempFolder folder;
  test::ScriptedUi ui;
  openLayout(folder.path(), 96, ui);
  EXPECT_TRUE(ui.messages.empty());
  const std::string bytes = readAll(folder / "BaltuWinDlgI.cfg");
  ASSERT_EQ(bytes.size(), 709u);
  auto at = [&](std::size_t offset) { return store::int32At(bytes, offset); };
  // format, menu flag, manual mode, left, top, width, height, column sum, kind, view, search, maximised
  const std::vector<int> head = {22, 0, 0, 0, 0, 494, 316, 775, 1, 1, 1, 0, 0, 0, 494, 316, 0, 754, 8, 7, 8, 6};
  for (std::size_t i = 0; i < head.size(); ++i) EXPECT_EQ(at(4 * i), head[i]) << "offset " << 4 * i;
  // Column table: 19-byte entries, titles padded with blanks.
  EXPECT_EQ(bytes.substr(88, 19), store::cp("Código         ") + std::string("\x3C\0\0\0", 4));
  EXPECT_EQ(bytes.substr(88 + 19 * 4, 15), "Costo          ");
  EXPECT_EQ(at(88 + 19 * 4 + 15), 105);
  EXPECT_EQ(bytes.substr(88 + 19 * 8, 15), std::string(15, ' '));  // materials has no index 8
  EXPECT_EQ(bytes.substr(88 + 19 * (9 + 4), 15), store::cp("Depreciación   "));
  EXPECT_EQ(at(88 + 19 * (18 + 2) + 15), 435);  // labour description
  // Manual widths by meaning {sum, code, description, unit, depreciation, cost, date, supplier, type}.
  const std::vector<int> manual = {1005, 60, 395, 70, 0,  105, 90,  310, 35,   // materials
                                   1101, 60, 395, 70, 96, 105, 90,  310, 35,   // equipment
                                   775,  60, 435, 80, 0,  115, 100, 0,   45};  // labour
  for (std::size_t i = 0; i < manual.size(); ++i) EXPECT_EQ(at(601 + 4 * i), manual[i]) << "slot " << i;

  // Bands by resolution.
  EXPECT_EQ(InsumoLayout(120).window(), (WindowRect{0, 0, 494, 261}));
  EXPECT_EQ(InsumoLayout(144).window(), (WindowRect{0, 0, 440, 206}));
  EXPECT_EQ(InsumoLayout(192).window(), (WindowRect{0, 0, 390, 186}));
  EXPECT_EQ(resolutionBand(144).variant, LayoutVariant::Compact);
}

TEST(InsumoLayoutTest, ManualModeSurvivesARestartByteForByte) {
  test::TempFolder folder;
  test::ScriptedUi ui;
  InsumoLayout record = openLayout(folder.path(), 96, ui);
  record.setManualMode(true);
  record.setWindow({40, 30, 900, 600});
  record.setKind(InsumoKind::Equipment);
  record.setView(3);
  record.setSearchKind(3);
  record.storeColumnWidths(InsumoKind::Equipment, false, {300, 60, 80, 100, 70, 200, 30});
  ASSERT_TRUE(saveLayout(folder.path(), record).ok);
  const std::string saved = readAll(folder / "BaltuWinDlgI.cfg");

  const InsumoLayout reopened = openLayout(folder.path(), 96, ui);
  EXPECT_EQ(reopened.bytes(), saved);
  EXPECT_TRUE(reopened.manualMode());
  EXPECT_EQ(reopened.window(), (WindowRect{40, 30, 900, 600}));
  EXPECT_EQ(reopened.kind(), InsumoKind::Equipment);
  EXPECT_EQ(reopened.column(InsumoKind::Equipment, 2).width, 300);
  EXPECT_EQ(reopened.column(InsumoKind::Equipment, 8).width, 30);
  EXPECT_EQ(reopened.intAt(layout::kColumnSum), 840);
  EXPECT_EQ(reopened.intAt(601 + 36), 840);      // equipment sum
  EXPECT_EQ(reopened.intAt(601 + 36 + 16), 80);  // its depreciation slot
  ASSERT_TRUE(saveLayout(folder.path(), reopened).ok);
  EXPECT_EQ(readAll(folder / "BaltuWinDlgI.cfg"), saved);
}

TEST(InsumoLayoutTest, ShortAndLongFilesFillOnlyTheRecord) {
  test::TempFolder folder;
  test::ScriptedUi ui;
  const InsumoLayout defaults(96);

  std::string shortFile(12, '\0');
  store::setInt32At(shortFile, 8, 1);  // manual mode, nothing further
  folder.write("BaltuWinDlgI.cfg", shortFile);
  InsumoLayout fromShort = openLayout(folder.path(), 96, ui);
  EXPECT_TRUE(fromShort.manualMode());
  EXPECT_EQ(fromShort.intAt(0), 0);
  EXPECT_EQ(fromShort.bytes().substr(12), defaults.bytes().substr(12));

  std::string longFile = defaults.bytes();
  store::setInt32At(longFile, layout::kKind, 3);
  longFile += "trailing bytes";
  folder.write("BaltuWinDlgI.cfg", longFile);
  const InsumoLayout fromLong = openLayout(folder.path(), 96, ui);
  EXPECT_EQ(fromLong.bytes(), longFile.substr(0, 709));
  EXPECT_EQ(fromLong.kind(), InsumoKind::Labour);
  // Out-of-range values read as the first choice.
  fromShort.setIntAt(layout::kKind, 9);
  fromShort.setIntAt(layout::kView, -1);
  EXPECT_EQ(fromShort.kind(), InsumoKind::Material);
  EXPECT_EQ(fromShort.view(), 1);
  EXPECT_TRUE(ui.messages.empty());
}

TEST(InsumoLayoutTest, AnUnwritableFolderWarnsAndGivesTheDefaults) {
  test::TempFolder folder;
  test::ScriptedUi ui;
  const InsumoLayout record = openLayout(folder / "missing" / "ORV", 96, ui);
  EXPECT_EQ(record.bytes(), InsumoLayout(96).bytes());
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].icon, store::MessageIcon::Exclamation);
  EXPECT_EQ(ui.messages[0].text.rfind("ERROR: 2 - ", 0), 0u);
  EXPECT_NE(
      ui.messages[0].text.find(store::cp("\r\n\r\nNo se pudo crear/leer el archivo de configuración de la ventana\r\n"
                                         "de Insumos. No se guardarán los cambios en la posición y el tamaño\r\n"
                                         "de la misma ni la posición y ancho de las columnas del listado.")),
      std::string::npos);
}

}  // namespace
}  // namespace baltu::insumos
