/*
 * Tests the pricing passes over small hand-built guides: the 9000ED guide's base and recalculated
 * passes, the base prices of an open guide, the full recalculation that runs both 9000 guides
 * before the open guide, and the percentage rounding used in its progress lines. Each test fills a
 * PricingFixture, takes its contexts after the tables are complete, runs one pass, and checks both
 * the written price fields and the progress lines the scripted UI recorded. Prices are compared as
 * display strings right-aligned to 20 characters, so a change in formatting fails these tests just
 * as a change in arithmetic does.
 */
#include "pricing/price_passes.h"

#include <gtest/gtest.h>

#include "pricing_fixture.h"
#include "store/text.h"

namespace baltu::pricing {
namespace {

using store::cp;
using store::rightAlign;
using test::labourUse;
using test::materialUse;
namespace f = store::field;

// User values of these tests: FCAS2 with both allowances added, 10 % administración.
WorkingValues userValues() {
  // Only these five fields are set, so every other WorkingValues field keeps its default; both
  // allowance modes are User, so the recalculated pass takes 1000 and 500 from here rather than
  // from the predetermined values.
  return {.administracion = 10,
          .cestaticket = 1000,
          .bono = 500,
          .cestaticketMode = ValueMode::User,
          .bonoMode = ValueMode::User};
}

// 9000ED: EDF-9001 uses the material EDF-9044, the cost of partida EDF-9044,
// which comes later in table order.
store::GuideTables guide9000Ed() {
  store::GuideTables g;
  // EDF-9001 comes first in the table but depends on EDF-9044, so a pass that priced in table
  // order would feed EDF-9001 a stale material cost.
  g.partidas = {test::partida("EDF-9001", "Concreto armado", "1,000", "100,00", "50,00"),
                test::partida("EDF-9044", "Mortero", "1,000", "100,00", "50,00")};
  // EDF-9001 takes 2 units of the material EDF-9044, and EDF-9044 takes 1 unit of catalogue
  // material 101, the cement at 12,50.
  g.materials = {materialUse("EDF-9001", "EDF-9044", "2,0000"), materialUse("EDF-9044", "101", "1,0000")};
  // Labour code 1 is the 60,00 Albañil and code 2 the 45,00 Ayudante of the catalogue, one worker
  // each at rendimiento 1,000.
  g.labour = {labourUse("EDF-9001", "1", "1,00"), labourUse("EDF-9044", "2", "1,00")};
  return g;
}

struct IndexedGuide {
  store::GuideTables tables;
  // The index is built from tables during construction, so tables must stay declared before index
  // or the index would read an unbuilt table.
  GuideIndex index{tables};
};

// Gives the catalogue a material whose code matches partida EDF-9044; its cost of 1,00 is what the
// 9000 pass is expected to overwrite.
void add9000Material(test::PricingFixture& fx) {
  fx.insumos.materials.push_back(test::material("EDF-9044", "Mortero (9000)", "m3", "1,00"));
}

TEST(Price9000Guide, Partida9044GoesFirstAndItsCostReachesTheMaterial) {
  test::PricingFixture fx;
  fx.guideId = store::Guide::Ed9000;
  fx.guide = guide9000Ed();
  fx.user = userValues();
  fx.predetermined = {.cestaticket = 1000, .bono = 500};
  add9000Material(fx);
  const PricingContext context = fx.context();
  const GuideContext guide = fx.guideContext();
  // The reference stays valid only while nothing more is pushed onto the materials vector.
  const store::Record& material = fx.insumos.materials.back();

  // Base: EDF-9044 = 12,50 + 45 + 45 (FCAS1 100 %) = 102,50; EDF-9001 = 2 x 102,50 + 60 + 60.
  price9000Guide(context, guide, PricePass::Base);
  // 2 × 102,50 for the material, 60 for the Albañil and 60 more as FCAS1 100 % of that wage gives
  // 325,00.
  EXPECT_EQ(fx.guide.partidas[0].field(f::kBasePrice), rightAlign("325,00", 20));
  EXPECT_EQ(fx.guide.partidas[1].field(f::kBasePrice), rightAlign("102,50", 20));
  EXPECT_EQ(material.field(f::kMaterialCost), rightAlign("102,50", 20));

  // Recalculated: EDF-9044 = 12,50 + 45 + 22,50 (FCAS2 50 %) + 10 + 5 = 95,00;
  // EDF-9001 = 2 x 95 + 60 + 30 + 10 + 5; no administración in a direct cost.
  price9000Guide(context, guide, PricePass::Recalculated);
  EXPECT_EQ(fx.guide.partidas[0].field(f::kRecalculatedPrice), rightAlign("295,00", 20));
  EXPECT_EQ(fx.guide.partidas[1].field(f::kRecalculatedPrice), rightAlign("95,00", 20));
  // The recalculated pass writes its own field and leaves the base price from the first pass
  // untouched.
  EXPECT_EQ(fx.guide.partidas[0].field(f::kBasePrice), rightAlign("325,00", 20));
  EXPECT_EQ(material.field(f::kMaterialCost), rightAlign("95,00", 20));

  // One progress line per pass, and no message box, is what the two calls above should produce.
  EXPECT_EQ(fx.ui.progress, (std::vector<std::string>{
                                " Calculando el Precio Unitario Base para las Partidas 9000ED ...",
                                " Calculando el Precio Unitario Recalculado para las Partidas 9000ED ...",
                            }));
  EXPECT_TRUE(fx.ui.messages.empty());
}

// Base prices use the predetermined percentages with each partida's FCAS1 and no
// separate allowances, whatever modes the predetermined values carry.
TEST(ComputeBasePrices, PredeterminedFormAndProgressEveryHundred) {
  test::PricingFixture fx;
  fx.user = userValues();
  fx.predetermined = {.administracion = 10,
                      .fcas = 5,
                      .cestaticket = 1000,
                      .bono = 500,
                      .fcasSource = FcasSource::Table,
                      .cestaticketMode = ValueMode::User,
                      .bonoMode = ValueMode::User};
  // PAR-0000 takes the fixture's default FCAS1 of 200,00.
  fx.guide.partidas = {test::partida("PAR-0000", "Partida con mano de obra", "1,000")};
  fx.guide.labour = {labourUse("PAR-0000", "1", "1,00")};
  // The 200 partidas without insumos bring the count to 201, enough to show progress at the first,
  // every hundredth and the last partida.
  for (int i = 1; i <= 200; ++i)
    fx.guide.partidas.push_back(test::partida("PAR-" + std::to_string(1000 + i), "Partida vacia", "1,000"));

  const std::vector<std::string> prices = computeBasePrices(fx.context(), fx.guideContext());

  ASSERT_EQ(prices.size(), 201u);
  // The 120 is the default FCAS1 of 200 % applied to the 60,00 wage; the 10 % is the predetermined
  // administración, since base prices ignore the user's values.
  EXPECT_EQ(prices[0], rightAlign("198,00", 20));  // (60 + 120) + 10 %
  // A partida with no insumos is priced at 0,01, not at zero.
  EXPECT_EQ(prices[200], rightAlign("0,01", 20));
  // The returned strings are the same ones written into each partida's base price field.
  for (std::size_t i = 0; i < prices.size(); ++i) EXPECT_EQ(fx.guide.partidas[i].field(f::kBasePrice), prices[i]);
  // Progress is reported at partidas 1, 101 and 201 of 201 and at none in between.
  EXPECT_EQ(fx.ui.progress, (std::vector<std::string>{
                                cp(" Calculando Precio Unitario Base Partidas Guía 1 ... (1 de 201)"),
                                cp(" Calculando Precio Unitario Base Partidas Guía 1 ... (101 de 201)"),
                                cp(" Calculando Precio Unitario Base Partidas Guía 1 ... (201 de 201)"),
                            }));
}

// Edition with both 9000 guides and Guía 1 open: PAR-0001 uses the 9000 material.
struct RecalculationSetup {
  test::PricingFixture fx;
  // The 9000ED tables come from guide9000Ed and the 9000RM guide holds one partida without
  // insumos.
  IndexedGuide ed{guide9000Ed()};
  IndexedGuide rm{[] {
    store::GuideTables g;
    g.partidas = {test::partida("REM-9044", "Partida sin insumos", "1,000")};
    return g;
  }()};
  // These contexts refer to ed and rm, which must be declared before them so they are built first.
  GuideContext edContext{store::Guide::Ed9000, ed.tables, ed.index};
  GuideContext rmContext{store::Guide::Rm9000, rm.tables, rm.index};

  // The open guide is filled in the constructor body, after the members exist; its index is built
  // only when guideContext is called.
  RecalculationSetup() {
    fx.user = userValues();
    add9000Material(fx);
    fx.guide.partidas = {test::partida("PAR-0001", "Usa mortero", "1,000", "100,00", "50,00"),
                         test::partida("PAR-0002", "Mano de obra", "1,000", "100,00", "50,00"),
                         test::partida("PAR-0003", "Sin insumos", "1,000")};
    fx.guide.materials = {materialUse("PAR-0001", "EDF-9044", "1,0000")};
    fx.guide.labour = {labourUse("PAR-0002", "1", "1,00")};
  }
  // Adds both 9000 contexts to the fixture's context, which is what makes recalculateAll run their
  // passes before the open guide.
  PricingContext context() {
    PricingContext c = fx.context();
    c.ed9000 = &edContext;
    c.rm9000 = &rmContext;
    return c;
  }
};

TEST(RecalculateAll, NineThousandPassesThenEveryPartidaOfTheOpenGuide) {
  RecalculationSetup s;
  const GuideContext open = s.fx.guideContext();

  const RecalculationResult result = recalculateAll(s.context(), &open);

  // Only the open guide's three partidas are counted, not the 9000 partidas recalculated before
  // them.
  EXPECT_EQ(result.priced, 3u);
  EXPECT_FALSE(result.stopped);
  EXPECT_EQ(s.ed.tables.partidas[1].field(f::kRecalculatedPrice), rightAlign("95,00", 20));
  // A 9000 partida without insumos recalculates to 0,00, unlike the 0,01 of an open-guide partida
  // without insumos.
  EXPECT_EQ(s.rm.tables.partidas[0].field(f::kRecalculatedPrice), rightAlign("0,00", 20));
  const store::Table& partidas = s.fx.guide.partidas;
  // PAR-0001 uses the material EDF-9044, whose cost of 95,00 the 9000ED pass wrote just before.
  EXPECT_EQ(partidas[0].field(f::kRecalculatedPrice), rightAlign("104,50", 20));  // 95 + 10 %
  EXPECT_EQ(partidas[1].field(f::kRecalculatedPrice), rightAlign("115,50", 20));  // (60 + 30 + 10 + 5) + 10 %
  EXPECT_EQ(partidas[2].field(f::kRecalculatedPrice), rightAlign("0,01", 20));
  // Each partida gets a line and a percent: 1 of 3 gives 33 %, 2 of 3 gives 67 % and 3 of 3 gives
  // 100 %.
  EXPECT_EQ(s.fx.ui.progress, (std::vector<std::string>{
                                  "Recalculando Partidas 9000 Edificaciones",
                                  "Recalculando Partidas 9000 Remodelaciones",
                                  "Recalculando P.U.1 de3",
                                  "33%",
                                  "Recalculando P.U.2 de3",
                                  "67%",
                                  "Recalculando P.U.3 de3",
                                  "100%",
                              }));
}

TEST(RecalculateAll, StopKeepsTheRemainingPrices) {
  RecalculationSetup s;
  const GuideContext open = s.fx.guideContext();
  // Events run after each 9000 partida (3 in 9000ED, 2 in 9000RM), then two of the guide.
  s.fx.ui.stopAfterEvents = 5 + 2;

  const RecalculationResult result = recalculateAll(s.context(), &open);

  EXPECT_TRUE(result.stopped);
  // The stop is reported and the count covers only the partidas priced before it.
  EXPECT_EQ(result.priced, 2u);
  EXPECT_EQ(s.fx.guide.partidas[1].field(f::kRecalculatedPrice), rightAlign("115,50", 20));
  // The third partida still holds the fixture's unpadded "0,00", which shows its price field was
  // never written.
  EXPECT_EQ(s.fx.guide.partidas[2].field(f::kRecalculatedPrice), "0,00");
}

TEST(PercentOf, RoundsToWholePercentHalfToEven) {
  // 0.125 gives 12.5, which rounds to the even 12; 1/300 gives 0.33, which rounds to 0; 1/3 gives
  // 33.33, which rounds to 33.
  const std::pair<double, int> cases[] = {{1.0 / 3, 33}, {0.5, 50}, {1.0, 100}, {1.0 / 300, 0}, {0.125, 12}};
  for (const auto& [ratio, percent] : cases) EXPECT_EQ(percentOf(ratio), percent) << ratio;
}

}  // namespace
}  // namespace baltu::pricing
