#include "insumos/where_used_options.h"

#include <array>

#include "store/binary_fields.h"

namespace baltu::insumos {
namespace {

namespace b1 = settings::block1;

struct Switch {
  std::size_t offset;
  bool WhereUsedOptions::*member;
};

constexpr std::size_t kPartida = b1::kWhereUsedPartidaFields;
constexpr std::size_t kInsumo = b1::kWhereUsedInsumoFields;

constexpr std::array<Switch, 20> kSwitches = {{
    {kPartida, &WhereUsedOptions::partidaCode},
    {kPartida + 4, &WhereUsedOptions::covenin},
    {kPartida + 8, &WhereUsedOptions::description},
    {kPartida + 12, &WhereUsedOptions::unit},
    {kPartida + 16, &WhereUsedOptions::rendimiento},
    {kPartida + 20, &WhereUsedOptions::basePrice},
    {kPartida + 24, &WhereUsedOptions::recalculatedPrice},
    {kPartida + 28, &WhereUsedOptions::fcas1},
    {kPartida + 32, &WhereUsedOptions::fcas2},
    {b1::kWhereUsedOpenWhenSaved, &WhereUsedOptions::openWhenSaved},
    {kInsumo, &WhereUsedOptions::insumoCode},
    {kInsumo + 4, &WhereUsedOptions::insumoDescription},
    {kInsumo + 8, &WhereUsedOptions::cost},
    {kInsumo + 12, &WhereUsedOptions::depreciation},
    {kInsumo + 16, &WhereUsedOptions::insumoUnit},
    {kInsumo + 20, &WhereUsedOptions::lastUpdate},
    {kInsumo + 24, &WhereUsedOptions::type},
    {kInsumo + 28, &WhereUsedOptions::supplier},
    {b1::kWhereUsedPrintDestination, &WhereUsedOptions::toScreen},
    {b1::kWhereUsedFileType, &WhereUsedOptions::textFile},
}};

}  // namespace

WhereUsedOptions readWhereUsedOptions(std::string_view block1) {
  WhereUsedOptions options;
  for (const Switch& s : kSwitches)
    options.*s.member = store::int32At(block1, s.offset, options.*s.member ? 1 : 0) != 0;
  return options;
}

void writeWhereUsedOptions(const WhereUsedOptions& options, std::string& block1) {
  for (const Switch& s : kSwitches) store::setInt32At(block1, s.offset, options.*s.member ? 1 : 0);
}

}  // namespace baltu::insumos
