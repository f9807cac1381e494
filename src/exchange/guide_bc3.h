// A whole guide as a BC3 price base (type 1): every partida under the root with
// its decomposition, and every insumo it uses once.
#pragma once

#include <optional>
#include <string_view>

#include "exchange/bc3_document.h"
#include "pricing/pricing_context.h"
#include "store/user_interface.h"

namespace baltu::exchange {

struct GuideBc3 {
  Bc3Document document;
  int roundingLines = 0;
};

// Partidas are priced with the user's values (the recalculated price without
// I.V.A.; the direct cost in the partidas-as-insumos guides). `progress` shows
// "Partida n de m" and is asked for Cancel; nothing when the user cancelled.
// The analyses' own messages go to the context's interface.
std::optional<GuideBc3> guideBc3(const pricing::PricingContext& context, const pricing::GuideContext& guide,
                                 std::string_view editionName, std::string_view date, store::UserInterface& progress);

}  // namespace baltu::exchange
