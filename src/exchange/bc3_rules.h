// How a reader prices a decomposed concept from its decomposition: each line
// is price x factor x quantity rounded to hundredths; a line whose code holds
// "%" is that fraction (factor x quantity) of the earlier lines whose codes
// start with the part of its code before the "%" (all earlier lines for an
// empty part), rounded to hundredths; the concept's price is the sum. Money is
// rounded half to even in hundredths, as the program rounds it.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "exchange/bc3_document.h"
#include "store/money.h"

namespace baltu::exchange {

struct PricedLine {
  std::string_view code;
  store::Cents price = 0;  // unused for a percentage line
  double factor = 1;
  double quantity = 0;
};

bool isPercentageCode(std::string_view code);
store::Cents decompositionPrice(const std::vector<PricedLine>& lines);

// The prices of a document's concepts: recomputed from each decomposition
// (its children priced the same way, down to the concepts without one), else
// the ~C price. Nothing when a concept is missing or the decompositions loop.
class RecomputedPrices {
 public:
  explicit RecomputedPrices(const Bc3Document& document);
  ~RecomputedPrices();
  std::optional<store::Cents> of(std::string_view code);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace baltu::exchange
