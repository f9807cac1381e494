/*
 * Prices decomposed concepts the way a reader of the file would. decompositionPrice turns a list
 * of priced lines into a sum of amounts rounded to hundredths, each percentage line taken from the
 * amounts already computed. Pricer walks a document's decompositions recursively, keeps each
 * decomposed concept's result in `done`, and keeps the current path in `walking` to catch loops.
 * RecomputedPrices holds one Pricer, so prices computed by earlier calls are reused.
 */
#include "exchange/bc3_rules.h"

#include <map>
#include <set>
#include <string>

namespace baltu::exchange {

bool isPercentageCode(std::string_view code) { return code.find('%') != std::string_view::npos; }

store::Cents decompositionPrice(const std::vector<PricedLine>& lines) {
  std::vector<store::Cents> amounts;
  amounts.reserve(lines.size());
  store::Cents sum = 0;
  // `amounts` keeps every earlier line's rounded amount, earlier percentage lines included, as the
  // base of later percentage lines. For A01 at 10.00 × 1 × 2 followed by "%" × 1 × 0.03: 20.00 +
  // round(20.00 × 0.03) = 20.60.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const PricedLine& line = lines[i];
    store::Cents amount = 0;
    if (isPercentageCode(line.code)) {
      const std::string_view prefix = line.code.substr(0, line.code.find('%'));
      store::Cents base = 0;
      for (std::size_t j = 0; j < i; ++j)
        if (lines[j].code.starts_with(prefix)) base += amounts[j];
      amount = store::round2Cents(store::centsToDouble(base) * line.factor * line.quantity);
    } else {
      amount = store::round2Cents(store::centsToDouble(line.price) * line.factor * line.quantity);
    }
    amounts.push_back(amount);
    sum += amount;
  }
  return sum;
}

namespace {

constexpr std::size_t kDeepest = 64;

struct Pricer {
  const Bc3Document& document;
  std::map<std::string, const Bc3Concept*, std::less<>> byCode;
  std::map<std::string, store::Cents, std::less<>> done;
  std::set<std::string, std::less<>> walking;

  std::optional<store::Cents> price(std::string_view code) {
    if (auto it = done.find(code); it != done.end()) return it->second;
    const auto found = byCode.find(code);
    if (found == byCode.end()) return std::nullopt;
    const Bc3Concept& c = *found->second;
    // A concept without children is priced by its ~C price and is not stored in `done`.
    if (c.children.empty()) return c.price;
    // A loop, or nesting deeper than any budget has.
    if (walking.size() >= kDeepest || !walking.insert(std::string(code)).second) return std::nullopt;
    std::vector<PricedLine> lines;
    for (const Bc3Child& child : c.children) {
      store::Cents childPrice = 0;
      // Percentage children are not priced as concepts; their amount comes from the lines before
      // them.
      if (!isPercentageCode(child.code)) {
        const std::optional<store::Cents> p = price(child.code);
        // A failure returns at once and leaves this code in `walking`, which is why `of` clears
        // the path before each query.
        if (!p) return std::nullopt;
        childPrice = *p;
      }
      lines.push_back(PricedLine{child.code, childPrice, child.factor, child.quantity});
    }
    walking.erase(std::string(code));
    const store::Cents result = decompositionPrice(lines);
    done.emplace(std::string(code), result);
    return result;
  }
};

}  // namespace

struct RecomputedPrices::State {
  Pricer pricer;
};

RecomputedPrices::RecomputedPrices(const Bc3Document& document)
    : state_(std::make_unique<State>(State{Pricer{document, {}, {}, {}}})) {
  // Holds pointers into document.concepts, so the document must outlive this object and keep its
  // concepts unchanged. Of two concepts with the same code, the first is kept.
  for (const Bc3Concept& c : document.concepts) state_->pricer.byCode.emplace(c.code, &c);
}

RecomputedPrices::~RecomputedPrices() = default;

std::optional<store::Cents> RecomputedPrices::of(std::string_view code) {
  state_->pricer.walking.clear();
  return state_->pricer.price(code);
}

}  // namespace baltu::exchange
