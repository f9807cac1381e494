/*
 * Tests the base-price cache. obtainBasePrices either reads each partida's base price from a
 * per-guide file or computes the prices and writes that file, and it reports which path it took.
 * Each line of the file is a price right-aligned to 20 characters, ending in CR LF. A cache is
 * used only when its line count equals the partida count and every line is a well-formed price.
 * Otherwise the prices are recomputed and the file is rewritten, and a write failure still leaves
 * the prices set.
 */
#include "pricing/price_cache.h"

#include <cerrno>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "pricing_fixture.h"
#include "store/text.h"
#include "support/temp_folder.h"

namespace baltu::pricing {
namespace {

namespace f = store::field;

// The base prices of this guide: 60 + 120 (FCAS1 200 %), nothing ("0,01"), 2 x 12,50.
constexpr std::string_view kComputedCache =
    "              180,00\r\n"
    "                0,01\r\n"
    "               25,00\r\n";

// The fixture's prices for labour "1" and material "101" are what make the three cached lines;
// each use is keyed by its partida's code.
void fillGuide(test::PricingFixture& fx) {
  fx.guide.partidas = {test::partida("PAR-0001", "Mano de obra", "1,000"),
                       test::partida("PAR-0002", "Sin insumos", "1,000"),
                       test::partida("PAR-0003", "Cemento", "1,000")};
  fx.guide.materials = {test::materialUse("PAR-0003", "101", "2,0000")};
  fx.guide.labour = {test::labourUse("PAR-0001", "1", "1,00")};
}

// Binary mode keeps the CR LF endings, so comparisons see the exact bytes written.
std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The prices come out in table order, which is the order of the cache lines.
std::vector<std::string> basePrices(const store::Table& partidas) {
  std::vector<std::string> out;
  for (const auto& p : partidas) out.emplace_back(p.field(f::kBasePrice));
  return out;
}

// Computing leaves in each partida the same text as its cache line, without the CR LF.
const std::vector<std::string> kComputedPrices = {store::rightAlign("180,00", 20), store::rightAlign("0,01", 20),
                                                  store::rightAlign("25,00", 20)};

TEST(BasePriceCache, WrittenWhenMissingThenReadBack) {
  test::PricingFixture fx;
  fillGuide(fx);
  test::TempFolder folder;
  const PricingContext context = fx.context();
  const GuideContext guide = fx.guideContext();

  EXPECT_EQ(obtainBasePrices(context, guide, folder.path(), {}).source, BasePriceSource::Computed);
  EXPECT_EQ(readFile(folder / "GUIA1.APU"), kComputedCache);

  // Blanking the prices and clearing progress means the second call can only restore them by
  // reading the file, and the reading message must be its only progress entry.
  for (auto& p : fx.guide.partidas) p.setField(f::kBasePrice, "");
  fx.ui.progress.clear();
  EXPECT_EQ(obtainBasePrices(context, guide, folder.path(), {}).source, BasePriceSource::CacheRead);
  EXPECT_EQ(basePrices(fx.guide.partidas), kComputedPrices);
  EXPECT_EQ(fx.ui.progress,
            std::vector<std::string>{store::cp(" Leyendo el Precio Unitario Base para las Partidas de la Guía 1 ...")});
}

// A line as the cache is written: the price right-aligned to 20, then CR LF.
std::string line(std::string_view price) { return store::rightAlign(price, 20) + "\r\n"; }

// A cache whose every line is a price as written is trusted as it is.
TEST(BasePriceCache, ValidCacheIsTrustedAsWritten) {
  test::PricingFixture fx;
  fillGuide(fx);
  test::TempFolder folder;
  // The last line has no CR LF and is still accepted, as are thousands points and a negative
  // price.
  const std::string cache = line("1,00") + line("2.000,00") + store::rightAlign("-3,00", 20);
  folder.write("GUIA1.APU", cache);

  EXPECT_EQ(obtainBasePrices(fx.context(), fx.guideContext(), folder.path(), {}).source, BasePriceSource::CacheRead);
  EXPECT_EQ(basePrices(fx.guide.partidas),
            (std::vector<std::string>{store::rightAlign("1,00", 20), store::rightAlign("2.000,00", 20),
                                      store::rightAlign("-3,00", 20)}));
  // A cache that was read is left untouched, not rewritten.
  EXPECT_EQ(readFile(folder / "GUIA1.APU"), cache);
}

// name becomes the test suffix, and bytes are written verbatim as GUIA1.APU.
struct DamagedCache {
  const char* name;
  std::string bytes;
};

class DamagedCacheTest : public ::testing::TestWithParam<DamagedCache> {};

// A damaged cache is treated as absent: prices are computed and the file rewritten.
TEST_P(DamagedCacheTest, IsRebuilt) {
  test::PricingFixture fx;
  fillGuide(fx);
  test::TempFolder folder;
  folder.write("GUIA1.APU", GetParam().bytes);
  EXPECT_EQ(obtainBasePrices(fx.context(), fx.guideContext(), folder.path(), {}).source, BasePriceSource::Computed);
  EXPECT_EQ(basePrices(fx.guide.partidas), kComputedPrices);
  EXPECT_EQ(readFile(folder / "GUIA1.APU"), kComputedCache);
}

// Every case here is rejected. They include three lines expected but more or fewer given, a
// non-number, an empty or blank line, unaligned lines, and a last line one character short (19 of
// 20). Also rejected are an over-long number, ungrouped or misgrouped thousands, one decimal, a
// leading zero, trailing text and two commas.
INSTANTIATE_TEST_SUITE_P(
    Caches, DamagedCacheTest,
    ::testing::Values(DamagedCache{"TooFewLines", line("1,00") + line("2,00")},
                      DamagedCache{"TooManyLines", line("1,00") + line("2,00") + line("3,00") + line("4,00")},
                      DamagedCache{"NotANumber", line("1,00") + line("REPL") + line("3,00")},
                      DamagedCache{"EmptyLine", line("1,00") + "\r\n" + line("3,00")},
                      DamagedCache{"BlankLine", line("1,00") + line("") + line("3,00")}, DamagedCache{"EmptyFile", ""},
                      DamagedCache{"LinesNotAligned", "1,00\r\n2,00\r\n3,00\r\n"},
                      DamagedCache{"LastLineCutByOneCharacter",
                                   line("1,00") + line("2,00") + store::rightAlign("18.720,20", 20).substr(0, 19)},
                      DamagedCache{"NumberLongerThanTheField",
                                   line("1,00") + std::string(400, '9') + ",00\r\n" + line("3,00")},
                      DamagedCache{"ThousandsNotGrouped", line("1,00") + line("1234,00") + line("3,00")},
                      DamagedCache{"PointsOutOfPlace", line("1,00") + line("1.23,00") + line("3,00")},
                      DamagedCache{"OneDecimal", line("1,00") + line("2,0") + line("3,00")},
                      DamagedCache{"LeadingZero", line("1,00") + line("02,00") + line("3,00")},
                      DamagedCache{"TrailingText", line("1,00") + line("2,00 Bs") + line("3,00")},
                      DamagedCache{"TwoCommas", line("1,00") + line("1,0,0") + line("3,00")}),
    [](const auto& info) { return std::string(info.param.name); });

// parseBasePriceCache takes the text and the expected line count. A bare LF ending is accepted, as
// is a thirteen-digit grouped integer part. Empty text with a count of 0 parses, but one line
// against a count of 0 does not.
TEST(BasePriceCache, ParseTakesLinesAsWritten) {
  EXPECT_TRUE(parseBasePriceCache(line("1,00") + line("2,00"), 2).has_value());
  EXPECT_TRUE(parseBasePriceCache(line("1,00") + store::rightAlign("2,00", 20), 2).has_value());
  EXPECT_TRUE(parseBasePriceCache(store::rightAlign("1,00", 20) + "\n" + store::rightAlign("2,00", 20) + "\n", 2));
  EXPECT_TRUE(parseBasePriceCache(line("9.999.999.999.999,99") + line("-0,01"), 2).has_value());
  EXPECT_TRUE(parseBasePriceCache("", 0).has_value());
  EXPECT_FALSE(parseBasePriceCache(line("1,00"), 0).has_value());
}

// With /I the table order differs, so the cache has a name of its own.
TEST(BasePriceCache, SortByCodeUsesItsOwnFile) {
  // sortByCode adds "I" before the extension, so a plain-named cache is ignored. Here the valid
  // GUIA1.APU stays unchanged while prices are computed into GUIA1I.APU.
  const store::LoadOptions byCode{.sortByCode = true};
  EXPECT_EQ(basePriceCacheName(store::Guide::Guia3, {}), "GUIA3.APU");
  EXPECT_EQ(basePriceCacheName(store::Guide::Guia3, byCode), "GUIA3I.APU");

  test::PricingFixture fx;
  fillGuide(fx);
  test::TempFolder folder;
  const std::string other = line("1,00") + line("2,00") + line("3,00");
  folder.write("GUIA1.APU", other);
  EXPECT_EQ(obtainBasePrices(fx.context(), fx.guideContext(), folder.path(), byCode).source, BasePriceSource::Computed);
  EXPECT_EQ(readFile(folder / "GUIA1I.APU"), kComputedCache);
  EXPECT_EQ(readFile(folder / "GUIA1.APU"), other);
}

// A folder that does not exist makes the write fail. The outcome keeps the errno (ENOENT), and the
// computed prices are still set in the partidas.
TEST(BasePriceCache, UnwritableCacheStillGivesPrices) {
  test::PricingFixture fx;
  fillGuide(fx);
  test::TempFolder folder;
  const BasePriceOutcome outcome = obtainBasePrices(fx.context(), fx.guideContext(), folder / "missing", {});
  EXPECT_EQ(outcome.source, BasePriceSource::ComputedNotSaved);
  EXPECT_EQ(outcome.errorNumber, ENOENT);
  EXPECT_EQ(basePrices(fx.guide.partidas), kComputedPrices);
}

}  // namespace
}  // namespace baltu::pricing
