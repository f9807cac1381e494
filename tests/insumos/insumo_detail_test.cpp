#include "insumos/insumo_detail.h"

#include <gtest/gtest.h>

#include "insumo_fixture.h"
#include "insumos/where_used.h"
#include "store/text.h"

namespace baltu::insumos {
namespace {

using Texts = std::vector<std::string>;

const store::Record& rowOf(const store::Table& table, std::string_view code) {
  for (const store::Record& row : table)
    if (store::trim(row.field(1)) == code) return row;
  throw std::runtime_error("no row");
}

TEST(InsumoDetailTest, TheWindowFollowsKindAndType) {
  struct Case {
    InsumoKind kind;
    const char* type;
    std::optional<DetailWindow> window;
  };
  const Case cases[] = {
      {InsumoKind::Material, "S", DetailWindow::MaterialSimple},
      {InsumoKind::Material, "C", DetailWindow::MaterialCompound},
      {InsumoKind::Material, " P ", DetailWindow::MaterialPartida},
      {InsumoKind::Equipment, "S", DetailWindow::EquipmentSimple},
      {InsumoKind::Equipment, "P", DetailWindow::EquipmentSimple},
      {InsumoKind::Equipment, "C", DetailWindow::EquipmentCompound},
      {InsumoKind::Labour, "S", DetailWindow::LabourSimple},
      {InsumoKind::Labour, "C", DetailWindow::LabourCompound},
      {InsumoKind::Labour, "P", std::nullopt},
      {InsumoKind::Material, "X", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(detailWindowFor(c.kind, c.type), c.window) << c.type;
  EXPECT_EQ(detailCaption(DetailWindow::MaterialPartida), "Detalle de Material - Partida como Insumo");
  EXPECT_EQ(detailCaption(DetailWindow::LabourCompound), "Detalle de Mano de Obra Compuesta");
}

TEST(InsumoDetailTest, CaptionsAndValuesWithAndWithoutTheCodeColumn) {
  const store::InsumoTables t = test::insumoTables();
  const auto equipment = buildInsumoDetail(t, InsumoKind::Equipment, rowOf(t.equipment, "5"), true);
  ASSERT_TRUE(equipment);
  EXPECT_EQ(equipment->caption, "Detalle de Equipo Simple");
  EXPECT_EQ(equipment->captions, (Texts{store::cp("Código: "), store::cp("Descripción: "),
                                        "Unidad: ", store::cp("Depreciación: "), "Costo: ", "Fecha: ", "Proveedor: "}));
  EXPECT_EQ(equipment->values, (Texts{" 5", " WINCHE", " hr", " 0,0012", " 9.000,00", " 01/09/2011", " EQUIPOS SA"}));
  EXPECT_EQ(equipment->code, "5");

  // Without /I two materials of one description both open with the first one's code.
  const auto second = buildInsumoDetail(t, InsumoKind::Material, rowOf(t.materials, "5"), false);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->code, "1");
  EXPECT_EQ(second->captions.front(), store::cp("Descripción: "));
  EXPECT_EQ(second->values, (Texts{" ARENA", " m3", " 1.234,50", " 01/09/2011", " OTRO"}));
  // Its listing is about that first material too, the one whose uses the button counted.
  const SelectedInsumo listed = listedInsumo(t, *second, rowOf(t.materials, "5"));
  EXPECT_EQ(listed.code, "1");
  EXPECT_EQ(listed.supplier, "AREPA C.A.");
  const auto withCode = buildInsumoDetail(t, InsumoKind::Material, rowOf(t.materials, "5"), true);
  EXPECT_EQ(listedInsumo(t, *withCode, rowOf(t.materials, "5")).supplier, "OTRO");

  const auto labour = buildInsumoDetail(t, InsumoKind::Labour, rowOf(t.labour, "30"), false);
  EXPECT_EQ(labour->captions, (Texts{store::cp("Descripción: "), "Unidad: ", "Costo: ", "Fecha: "}));
}

TEST(InsumoDetailTest, PartidaAsInsumoAlwaysShowsItsCodesAndNoDate) {
  store::InsumoTables t = test::insumoTables();
  t.materials.push_back(test::material("9", "EDF-9044 BASE", "ORVANEL", "P"));
  const auto detail = buildInsumoDetail(t, InsumoKind::Material, rowOf(t.materials, "9"), false);
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->captions,
            (Texts{store::cp("Código: "), store::cp("Descripción: "), "Unidad: ", "Costo: ", "Proveedor: "}));
  EXPECT_EQ(detail->values, (Texts{" 3, 9", " EDF-9044 BASE", " m3", " 1.234,50", " ORVANEL"}));
  const auto withCodes = buildInsumoDetail(t, InsumoKind::Material, rowOf(t.materials, "9"), true);
  EXPECT_EQ(withCodes->values.front(), " 9");
}

TEST(InsumoDetailTest, CompoundListsItsNonEmptyGroupsWithCountAndTotal) {
  const store::InsumoTables t = test::insumoTables();
  const auto material = buildInsumoDetail(t, InsumoKind::Material, rowOf(t.materials, "20"), true);
  ASSERT_TRUE(material);
  EXPECT_EQ(material->componentTitle, "Materiales que componen este Insumo");
  EXPECT_EQ(material->countLabel, "Total Materiales:  3");
  EXPECT_EQ(material->totalLabel, "Costo Total:  1.728,30");
  ASSERT_EQ(material->components.size(), 3u);
  EXPECT_EQ(material->components[1], (Texts{"       4", "GRAVA", "m3", "0,8000", "987,60"}));
  ASSERT_EQ(material->columns.size(), 5u);
  EXPECT_EQ(material->columns[3].title, "Cantidad       ");

  const auto equipment = buildInsumoDetail(t, InsumoKind::Equipment, rowOf(t.equipment, "6"), false);
  EXPECT_EQ(equipment->countLabel, "Total Equipos:  1");
  EXPECT_EQ(equipment->totalLabel, "Costo Total:  9.000,00");
  EXPECT_EQ(equipment->components[0], (Texts{"WINCHE", "hr", "1,0000", "9.000,00", "0,0012"}));
  EXPECT_EQ(equipment->columns.size(), 5u);  // no code column

  const auto labour = buildInsumoDetail(t, InsumoKind::Labour, rowOf(t.labour, "31"), true);
  EXPECT_EQ(labour->componentTitle, "Mano de Obra que compone este Insumo");
  EXPECT_EQ(labour->components[0], (Texts{"      30", "ALBANIL", "2,0000", "300,00"}));  // the fifth is not shown
  EXPECT_EQ(labour->columns[0].title, store::cp("Código   "));

  // A compound row without its record: no rows, 0, empty total.
  store::InsumoTables missing = t;
  missing.compoundMaterials.clear();
  const auto lost = buildInsumoDetail(missing, InsumoKind::Material, rowOf(missing.materials, "20"), true);
  EXPECT_TRUE(lost->components.empty());
  EXPECT_EQ(lost->countLabel, "Total Materiales:  0");
  EXPECT_EQ(lost->totalLabel, "Costo Total:  ");
}

TEST(InsumoDetailTest, WhereUsedCountsTheGuideInContextOrEveryGuide) {
  auto use = [](std::string partida, std::string insumo) {
    return store::Record::fromFields({partida, store::rightAlign(insumo, 8), "1,00", "0"});
  };
  auto partida = [](std::string code) {
    return store::Record::fromFields({code, "P", "E1", "m3", "1", "1,00", "1,00", "1", "1", "U", "0"});
  };
  pricing::GuideSlots guides;
  guides[static_cast<std::size_t>(store::Guide::Guia1)] = store::GuideTables{{partida("A")}, {use("A", "1")}, {}, {}};
  guides[static_cast<std::size_t>(store::Guide::Guia3)] = store::GuideTables{{partida("B")}, {}, {}, {}};
  guides[static_cast<std::size_t>(store::Guide::Rm9000)] =
      store::GuideTables{{partida("R")}, {use("R", "1"), use("R", "1")}, {}, {}};
  SelectedInsumo selected;
  collectWhereUsed(selected, guides, store::Guide::Guia3, WhereUsedMode::GuideContext, InsumoKind::Material, "1");
  EXPECT_EQ(selected.totalCount, 0u);
  collectWhereUsed(selected, guides, std::nullopt, WhereUsedMode::GuideContext, InsumoKind::Material, "1");
  EXPECT_EQ(selected.totalCount, 0u);
  collectWhereUsed(selected, guides, store::Guide::Guia3, WhereUsedMode::AllGuides, InsumoKind::Material, "1");
  EXPECT_EQ(selected.totalCount, 3u);
  EXPECT_EQ(selected.resultsByGuide[0].size(), 1u);
  EXPECT_EQ(selected.resultsByGuide[8].size(), 2u);
  collectWhereUsed(selected, guides, store::Guide::Guia1, WhereUsedMode::GuideContext, InsumoKind::Material, "1");
  EXPECT_EQ(selected.totalCountText(), "1");
  EXPECT_TRUE(selected.resultsByGuide[8].empty());  // cleared first
}

}  // namespace
}  // namespace baltu::insumos
