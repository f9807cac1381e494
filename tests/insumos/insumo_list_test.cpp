#include "insumos/insumo_list.h"

#include <gtest/gtest.h>

#include "insumo_fixture.h"
#include "store/text.h"

namespace baltu::insumos {
namespace {

std::vector<std::string> codes(const InsumoList& list) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < list.rowCount(); ++i) out.emplace_back(store::trim(list.row(i).field(1)));
  return out;
}

using Codes = std::vector<std::string>;

TEST(InsumoListTest, ViewsTakeTheKindsTypeFieldInTableOrder) {
  const store::InsumoTables tables = test::insumoTables();
  InsumoList list(tables);
  struct Case {
    InsumoKind kind;
    InsumoView view;
    Codes expected;
    const char* caption;
    const char* counter;
    const char* banner;
  };
  const Case cases[] = {
      {InsumoKind::Material,
       InsumoView::All,
       {"1", "20", "3", "4", "5"},
       "Insumos - Listado de Materiales",
       "Total Materiales:",
       "M A T E R I A L E S"},
      {InsumoKind::Material,
       InsumoView::Simple,
       {"1", "4", "5"},
       "Insumos - Listado de Materiales Simples",
       "Total Materiales Simples:",
       "M A T E R I A L E S    S I M P L E S"},
      // The compound view lists "C" and "P".
      {InsumoKind::Material,
       InsumoView::Compound,
       {"20", "3"},
       "Insumos - Listado de Materiales Compuestos",
       "Total Materiales Compuestos:",
       "M A T E R I A L E S    C O M P U E S T O S"},
      {InsumoKind::Equipment,
       InsumoView::Compound,
       {"6", "7"},
       "Insumos - Listado de Equipos Compuestos",
       "Total Equipos Compuestos:",
       "E Q U I P O S    C O M P U E S T O S"},
      {InsumoKind::Labour,
       InsumoView::Simple,
       {"30"},
       "Insumos - Listado de Mano de Obra Simple",
       "Total Mano de Obra Simple:",
       "M A N O   D E   O B R A    S I M P L E "},
      {InsumoKind::Labour,
       InsumoView::Compound,
       {"31"},
       "Insumos - Listado de Mano de Obra Compuesta",
       "Total Mano de Obra Compuesta:",
       "M A N O   D E   O B R A    C O M P U E S T A"},
  };
  for (const Case& c : cases) {
    list.show(c.kind, c.view);
    EXPECT_EQ(codes(list), c.expected) << c.caption;
    EXPECT_EQ(list.caption(), c.caption);
    EXPECT_EQ(list.counterLabel(), c.counter);
    EXPECT_EQ(list.kindBanner(), c.banner);
  }
}

TEST(InsumoListTest, SearchMovesMatchesUpAndFilterKeepsThem) {
  const store::InsumoTables tables = test::insumoTables();
  InsumoList list(tables);
  const InsumoSearchOutcome found = list.search("arena", InsumoSearchKind::Description);
  ASSERT_EQ(found.status, InsumoSearchStatus::Found);
  EXPECT_EQ(found.matches, 2u);
  // Matches first in their order, then the rest by description.
  EXPECT_EQ(codes(list), (Codes{"1", "5", "20", "3", "4"}));
  EXPECT_EQ(list.selectedCount(), 2u);
  EXPECT_TRUE(list.filterEnabled());

  ASSERT_TRUE(list.filter());
  EXPECT_EQ(codes(list), (Codes{"1", "5"}));
  EXPECT_TRUE(list.isSelected(0) && list.isSelected(1));
  EXPECT_EQ(list.caption(), "Insumos - Listado de Materiales Filtrados");
  EXPECT_EQ(list.counterLabel(), "Total Materiales Filtrados:");
  EXPECT_FALSE(list.filterEnabled());

  // A new kind clears the filter.
  list.show(InsumoKind::Material, InsumoView::All);
  EXPECT_EQ(list.rowCount(), 5u);
  list.newSearch();
  EXPECT_FALSE(list.filter());
}

TEST(InsumoListTest, SupplierSearchReadsEachKindsField) {
  const store::InsumoTables tables = test::insumoTables();
  InsumoList list(tables);
  EXPECT_EQ(list.search("sur", InsumoSearchKind::Supplier).matches, 1u);
  EXPECT_EQ(codes(list).front(), "20");
  list.show(InsumoKind::Equipment, InsumoView::All);
  EXPECT_EQ(list.search("gruas", InsumoSearchKind::Supplier).matches, 1u);
  // Labour has no supplier: its type field is searched, so "S" finds every simple row.
  list.show(InsumoKind::Labour, InsumoView::All);
  EXPECT_EQ(list.search("s", InsumoSearchKind::Supplier).matches, 1u);
  EXPECT_EQ(codes(list), (Codes{"30", "31"}));
  EXPECT_EQ(list.search("31", InsumoSearchKind::Code).matches, 1u);
  EXPECT_EQ(codes(list).front(), "31");

  const InsumoSearchOutcome none = list.search("zz", InsumoSearchKind::Code);
  EXPECT_EQ(none.status, InsumoSearchStatus::NoMatch);
  EXPECT_EQ(list.selectedCount(), 1u);  // the selection stays
  EXPECT_EQ(
      noMatchMessage(InsumoSearchKind::Code, none.searchText).text,
      store::cp("Búsqueda por    CODIGO DE INSUMO:    ZZ\r\n\r\nNo se encuentra la cadena de búsqueda en el listado"));
  EXPECT_EQ(settingsSearchKind(InsumoSearchKind::Code), 2);
  EXPECT_EQ(settingsSearchKind(InsumoSearchKind::Description), 0);
  EXPECT_EQ(settingsSearchKind(InsumoSearchKind::Supplier), 1);
}

}  // namespace
}  // namespace baltu::insumos
