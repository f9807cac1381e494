#include "exchange/partida_decomposition.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <set>

#include "exchange/bc3_rules.h"
#include "exchange/bc3_text.h"
#include "store/number_text.h"
#include "store/text.h"

namespace baltu::exchange {
namespace {

namespace line = pricing::line;

double number(std::string_view displayText) { return store::parseDisplayNumber(displayText); }

// A line of the decomposition with its concept's price, while it is built.
struct Line {
  Bc3Child child;
  store::Cents price = 0;
  bool perUnit = false;  // its quantity is a daily quantity over the rendimiento
  bool rate = false;     // a rate whose last places may move (see tuneTo)
};

// Which lines a tuning may move.
enum class Movable { Quantities, Rates };

class Builder {
 public:
  Builder(const Bc3Decimals& decimals) : decimals_(decimals) {}

  void add(Bc3Concept concept_, double factor, double quantity, bool perUnit) {
    lines_.push_back(
        Line{Bc3Child{concept_.code, roundedTo(factor, decimals_.factor), roundedTo(quantity, decimals_.quantity)},
             concept_.price, perUnit});
    if (seen_.insert(concept_.code).second) concepts_.push_back(std::move(concept_));
  }
  void addPercentage(std::string code, std::string summary, double rate, bool movable = false) {
    add(Bc3Concept{std::move(code), "%", std::move(summary), 0, {}, ConceptType::None, {}, {}}, 1, rate, false);
    lines_.back().rate = movable && rate > 0;
  }

  std::size_t size() const { return lines_.size(); }

  // The price of the first `count` lines (all of them by default).
  store::Cents price(std::size_t count = static_cast<std::size_t>(-1)) const {
    std::vector<PricedLine> priced;
    priced.reserve(lines_.size());
    for (std::size_t i = 0; i < lines_.size() && i < count; ++i) {
      const Line& l = lines_[i];
      priced.push_back(PricedLine{l.child.code, l.price, l.child.factor, l.child.quantity});
    }
    return decompositionPrice(priced);
  }

  // Moves the quantity of one per-unit line among the first `count`, the
  // costliest first, to the value nearest its own that makes the price of
  // those lines `target`; failing that, or for Movable::Rates, the last
  // places of a rate. False when nothing can.
  bool tuneTo(store::Cents target, Movable movable, std::size_t count = static_cast<std::size_t>(-1)) {
    count_ = std::min(count, lines_.size());
    if (price(count_) == target) return true;
    std::vector<std::size_t> candidates;
    for (std::size_t i = 0; i < count_ && movable == Movable::Quantities; ++i)
      if (lines_[i].perUnit && lines_[i].price > 0 && lines_[i].child.factor > 0) candidates.push_back(i);
    std::stable_sort(candidates.begin(), candidates.end(), [this](std::size_t a, std::size_t b) {
      return static_cast<double>(lines_[a].price) * lines_[a].child.factor >
             static_cast<double>(lines_[b].price) * lines_[b].child.factor;
    });
    // Then the rates, the last first: under a high F.C.A.S. a step of a
    // labour line moves the price by more than a hundredth, and a percentage
    // falling on a half hundredth rounds to the side its last places give.
    for (std::size_t i = count_; i-- > 0;)
      if (lines_[i].rate) candidates.push_back(i);
    for (std::size_t i : candidates)
      if (tuneLine(i, target)) return true;
    return false;
  }

  PartidaDecomposition finish(bool roundingLine) {
    PartidaDecomposition out;
    for (Line& l : lines_) out.children.push_back(std::move(l.child));
    out.concepts = std::move(concepts_);
    out.roundingLine = roundingLine;
    return out;
  }

 private:
  // The price with line `i` at `steps` places of the last decimal.
  store::Cents priceAt(std::size_t i, std::int64_t steps) {
    lines_[i].child.quantity = static_cast<double>(steps) / scale();
    return price(count_);
  }
  double scale() const { return std::pow(10.0, decimals_.quantity); }

  bool tuneLine(std::size_t i, store::Cents target) {
    const double original = lines_[i].child.quantity;
    const auto nominal = static_cast<std::int64_t>(std::llround(original * scale()));
    // The price rises with the quantity: the steps that give `target` are one run.
    const auto firstReaching = [&](store::Cents amount) {
      std::int64_t lo = 0;
      std::int64_t hi = 2 * nominal + static_cast<std::int64_t>(scale());
      if (priceAt(i, hi) < amount) return hi + 1;
      while (lo < hi) {
        const std::int64_t mid = lo + (hi - lo) / 2;
        if (priceAt(i, mid) >= amount)
          hi = mid;
        else
          lo = mid + 1;
      }
      return lo;
    };
    const std::int64_t first = firstReaching(target);
    const std::int64_t last = firstReaching(target + 1) - 1;
    if (first > last) {
      lines_[i].child.quantity = original;
      return false;
    }
    priceAt(i, std::clamp(nominal, first, last));
    return true;
  }

  Bc3Decimals decimals_;
  std::size_t count_ = 0;  // the lines being tuned
  std::vector<Line> lines_;
  std::vector<Bc3Concept> concepts_;
  std::set<std::string> seen_;
};

std::string prefixedCode(std::string_view prefix, std::string_view code) {
  return bc3Code(std::string(prefix) + std::string(store::trim(code)));
}

Bc3Concept insumoConcept(std::string code, const store::Record& l, double price, std::string_view date,
                         ConceptType type) {
  const std::string_view description = l.field(line::kDescription);
  return Bc3Concept{std::move(code),
                    bc3Text(store::trim(l.field(line::kUnit))),
                    bc3Summary(description),
                    store::round2Cents(price),
                    bc3Date(date),
                    type,
                    {},
                    {}};
}

bool hasPercentUnit(const store::Record& l) { return store::trim(l.field(line::kUnit)) == "%"; }

void addMaterials(Builder& b, const std::vector<store::Record>& materials) {
  // A material whose unit is "%" prices at 0; when there is one, the first
  // line (code order) whose description names a transport percentage carries
  // that percentage of the materials, which a percentage line gives.
  const bool percentItems = std::any_of(materials.begin(), materials.end(), hasPercentUnit);
  std::optional<std::size_t> transportLine;
  if (percentItems)
    for (std::size_t i = 0; i < materials.size() && !transportLine; ++i)
      if (pricing::transportMarker(materials[i].field(line::kDescription)) > 0) transportLine = i;
  struct Percentage {
    std::size_t line;
    double rate;
    std::string_view codePrefix;  // before the material's code
  };
  std::vector<Percentage> percentages;
  for (std::size_t i = 0; i < materials.size(); ++i) {
    const store::Record& m = materials[i];
    const double transport = i == transportLine ? pricing::transportMarker(m.field(line::kDescription)) / 100.0 : 0.0;
    if (hasPercentUnit(m)) {
      percentages.push_back(Percentage{i, transport, ""});
      continue;
    }
    // A priced material that names the transport is counted and carries it too.
    if (i == transportLine) percentages.push_back(Percentage{i, transport, "TR"});
    b.add(insumoConcept(prefixedCode(kMaterialPrefix, m.field(line::kCode)), m, number(m.field(line::kCost)),
                        m.field(line::kField7), ConceptType::Material),
          1, number(m.field(line::kQuantity)), false);
  }
  for (const Percentage& p : percentages) {
    const store::Record& m = materials[p.line];
    const std::string code =
        std::string(kMaterialPrefix) + "%" + std::string(p.codePrefix) + bc3Code(m.field(line::kCode));
    b.addPercentage(code.substr(0, kCodeLength), bc3Summary(m.field(line::kDescription)), p.rate);
  }
}

double perUnit(double daily, double rendimiento) { return rendimiento > 0 ? daily / rendimiento : daily; }

}  // namespace

PartidaDecomposition decomposePartida(const pricing::PartidaAnalysis& analysis, const pricing::PriceBuildUp& buildUp,
                                      const pricing::WorkingValues& values, store::Cents price,
                                      const Bc3Decimals& decimals, Markup markup) {
  Builder b(decimals);
  const double rendimiento = analysis.totals.rendimiento;
  addMaterials(b, analysis.materials);
  for (const store::Record& e : analysis.equipment)
    b.add(insumoConcept(prefixedCode(kEquipmentPrefix, e.field(line::kCode)), e, number(e.field(line::kCost)),
                        e.field(line::kField7), ConceptType::Equipment),
          number(e.field(line::kExtra)), perUnit(number(e.field(line::kQuantity)), rendimiento), true);
  if (!analysis.labour.empty()) {
    for (const store::Record& w : analysis.labour)
      b.add(insumoConcept(prefixedCode(kLabourPrefix, w.field(line::kCode)), w, number(w.field(line::kCost)),
                          w.field(line::kExtra), ConceptType::Labour),
            1, perUnit(number(w.field(line::kQuantity)), rendimiento), true);
    b.addPercentage(std::string(kLabourPrefix) + "%FCAS", store::cp("Factor de costos asociados al salario"),
                    buildUp.fcasPercent / 100, true);
    const double workers = perUnit(static_cast<double>(analysis.totals.workers), rendimiento);
    // The allowances are concepts of their own, priced per worker and day.
    auto perWorkerDay = [&](const char* code, const char* summary, const auto& price) {
      b.add(Bc3Concept{code, store::cp("día"), store::cp(summary), price, {}, ConceptType::Labour, {}, {}}, 1, workers,
            true);
    };
    if (buildUp.cestaticketAmount != 0)
      perWorkerDay("CESTATICKET", "Cestaticket por trabajador y día", values.cestaticket);
    if (buildUp.bonoAmount != 0) perWorkerDay("BONOTRANSPORTE", "Bono de transporte por trabajador y día", values.bono);
  }
  // The lines give the program's direct cost first, so that administración
  // and utilidad fall on the very amount the program computes them on.
  const std::size_t directLines = b.size();
  b.tuneTo(buildUp.directCost, Movable::Quantities, directLines);
  if (markup == Markup::Included) {
    b.addPercentage("%ADM", store::cp("Administración y gastos generales"), values.administracion / 100, true);
    b.addPercentage("%UTI", store::cp("Utilidad e imprevistos"), values.utilidad / 100, true);
  }

  // On the program's direct cost, a percentage that falls on a half
  // hundredth rounds as the program's arithmetic happens to round it: the
  // rate's last places give that side.
  if (b.tuneTo(price, Movable::Rates) || b.tuneTo(price, Movable::Quantities)) return b.finish(false);
  const store::Cents priced = b.price();
  // The last resort: hundredths on a line of their own, after the percentages.
  b.add(Bc3Concept{"REDONDEO", "", "Redondeo", 1, {}, ConceptType::None, {}, {}}, 1,
        static_cast<double>(price - priced), false);
  return b.finish(true);
}

}  // namespace baltu::exchange
