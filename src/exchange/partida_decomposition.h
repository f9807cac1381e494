// A partida's unit-price analysis as a BC3 decomposition: its materials, its
// equipment (coefficient as the factor), its labour with the F.C.A.S. line
// and the allowances, then administración and utilidad as percentage lines.
#pragma once

#include <string>
#include <vector>

#include "exchange/bc3_document.h"
#include "pricing/analysis.h"
#include "pricing/working_values.h"
#include "store/money.h"

namespace baltu::exchange {

struct PartidaDecomposition {
  std::vector<Bc3Child> children;
  std::vector<Bc3Concept> concepts;  // what the children name, each once
  // Nothing else made the lines give the price: a last "REDONDEO" line does.
  bool roundingLine = false;
};

// Codes of the concepts a decomposition names: the insumo's kind before its
// code, so that the percentage lines can pick a kind's lines by prefix.
inline constexpr std::string_view kMaterialPrefix = "MA";
inline constexpr std::string_view kEquipmentPrefix = "EQ";
inline constexpr std::string_view kLabourPrefix = "MO";

// Whether administración and utilidad close the decomposition: a partida of
// the partidas-as-insumos guides is priced at its direct cost.
enum class Markup { Included, None };

// The decomposition whose recomputed price (bc3_rules.h) is `price`, the
// partida's unit price without I.V.A. as the program priced it with `values`.
// Material lines are written as the analysis has them; the lines divided by
// the rendimiento (equipment, labour, allowances) carry their quantity per
// unit to `decimals.quantity` places, and where the program's roundings of
// the daily totals differ from the lines' own, the quantity of the costliest
// such line is moved by the fewest of those places that give the price. Only
// where no such line can (a high F.C.A.S. makes a labour line's step worth
// more than a hundredth) is the F.C.A.S. rate moved in its last places.
PartidaDecomposition decomposePartida(const pricing::PartidaAnalysis& analysis, const pricing::PriceBuildUp& buildUp,
                                      const pricing::WorkingValues& values, store::Cents price,
                                      const Bc3Decimals& decimals, Markup markup = Markup::Included);

}  // namespace baltu::exchange
