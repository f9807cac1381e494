/*
 * Builds a Bc3Document from the open budget. The heading comes from the budget's fields. Then,
 * with the value set in use, each budget line becomes one child of the single chapter plus one
 * measurement, and a partida concept the first time its code and identity are taken. A guide
 * line's partida is decomposed into insumos when its analysis reproduces the line's price. The
 * concepts end up in the order root, chapter, partidas, insumos, so the root is first.
 */
#include "exchange/budget_bc3.h"

#include <cmath>
#include <set>

#include "budget/budget_print.h"
#include "budget/budget_resources.h"
#include "budget/budget_totals.h"
#include "exchange/bc3_text.h"
#include "exchange/concept_codes.h"
#include "exchange/partida_decomposition.h"
#include "pricing/analysis.h"
#include "store/atomic_file.h"
#include "store/text.h"
#include "store/version.h"

namespace baltu::exchange {
namespace {

namespace f = store::field;

// The concepts of the file, each once, in the order they are first named.
class Concepts {
 public:
  // The first concept with a code wins; a later one with the same code is dropped even if its
  // fields differ.
  void add(Bc3Concept c) {
    if (seen_.insert(c.code).second) list_.push_back(std::move(c));
  }
  std::vector<Bc3Concept> take() { return std::move(list_); }

 private:
  std::vector<Bc3Concept> list_;
  std::set<std::string> seen_;
};

Bc3Concept lineConcept(const budget::BudgetLine& line, std::string code, store::Cents price) {
  // The full trimmed description goes into the ~T text, and a copy cut to kSummaryLength goes into
  // the summary.
  const std::string text(store::trim(bc3Text(line.description)));
  return Bc3Concept{std::move(code),
                    bc3Text(store::trim(line.unit)),
                    bc3Summary(line.description),
                    price,
                    {},
                    ConceptType::None,
                    text,
                    {}};
}

// The factor of a budget line under its chapter: 1, unless the total the budget
// keeps lies off price x quantity rounded as a reader rounds it (a total kept
// from the rounding of an earlier program lies half a cent away). Then the
// least change in the factor's last decimals that makes the reader's amount the
// kept total, so that the chapter and the root add up to the budget's total.
double lineFactor(store::Cents price, double quantity, store::Cents total) {
  const double unitPrice = store::centsToDouble(price);
  auto amountWith = [&](double factor) { return store::round2Cents(unitPrice * factor * quantity); };
  // A zero price or quantity would make the division below meaningless, so such a line keeps
  // factor 1.
  if (amountWith(1) == total || price == 0 || quantity == 0) return 1;
  constexpr double kStep = 1e-8;  // the factor's decimals in ~K
  // Searches outwards from the exact ratio, one step of the factor's last decimal at a time, in
  // both directions, and keeps the factor rounded to 1e-8. With 10.00 × 3 and a kept total of
  // 30.01, nearest is 1.00033333, and 10 × 1.00033333 × 3 = 30.0099999 rounds to 30.01. After 100
  // steps without a match it falls back to 1.
  const double nearest = std::round(store::centsToDouble(total) / (unitPrice * quantity) / kStep) * kStep;
  for (int steps = 0; steps <= 100; ++steps)
    for (const double factor : {nearest + steps * kStep, nearest - steps * kStep})
      if (amountWith(std::round(factor / kStep) * kStep) == total) return std::round(factor / kStep) * kStep;
  return 1;
}

}  // namespace

BudgetBc3 budgetBc3(budget::BudgetSession& session, store::UserInterface& ui) {
  BudgetBc3 out;
  Bc3Document& d = out.document;
  const budget::BudgetDocument& budget = session.document();
  d.kind = Bc3Kind::Budget;
  d.date = bc3Date(budget.fecha);
  d.program = "Baltu " + std::string(store::kProgramVersion);
  d.label = bc3Text(budget.edition);
  d.comment = bc3Text(budget.contrato);
  d.ivaPercent = budget::amountValue(budget::ivaPercentTextShown(budget));

  ConceptCodes codes;
  // The root and chapter codes are taken first, so no budget line can be given either of them.
  codes.take(std::string(kBudgetRoot), "raiz");
  codes.take(std::string(kBudgetChapter), "capitulo");
  Concepts insumos;
  std::vector<Bc3Concept> partidas;
  // The chapter's ~C price is the budget's kept subtotal, not a sum of its children.
  Bc3Concept chapter{
      std::string(kBudgetChapter), "", store::cp("PRESUPUESTO"), budget.subtotal, {}, ConceptType::None, {}, {}};
  session.withValuesInUse([&] {
    const pricing::PricingSession& pricing = session.environment().pricing;
    const pricing::PricingContext context = pricing.context(ui);
    const pricing::GuideContext& guide = pricing.guide(session.environment().guide);
    for (const budget::BudgetLine& line : budget.lines) {
      const store::Cents price = store::round2Cents(budget::amountValue(line.unitPrice));
      std::optional<PartidaDecomposition> decomposition;
      if (budget::isGuideLine(line)) {
        const pricing::PartidaAnalysis analysis = pricing::analysePartida(context, guide, *line.link);
        const pricing::PriceBuildUp buildUp = pricing::buildUpPrice(analysis.counts(), analysis.totals, context.user,
                                                                    pricing::fcasPercentFor(*line.link, context.user));
        // A decomposition is written only when the analysis rebuilds exactly the line's rounded
        // price. Otherwise the line is counted in `undecomposed` and written as a priced concept.
        if (buildUp.subtotal2 == price)
          decomposition = decomposePartida(analysis, buildUp, context.user, price, d.decimals);
        else
          ++out.undecomposed;
      }
      // A partida's identity: its price and whether it is decomposed.
      const ConceptCodes::Taken code =
          codes.take(bc3Code(line.code), centsText(price) + (decomposition ? "D" : "") + line.description);
      // A repeated partida adds only another chapter child and measurement below, not another
      // concept or its insumos.
      if (code.isNew) {
        Bc3Concept partida = lineConcept(line, code.code, price);
        if (decomposition) {
          partida.children = decomposition->children;
          for (Bc3Concept& c : decomposition->concepts) insumos.add(std::move(c));
          if (decomposition->roundingLine) ++out.roundingLines;
        }
        partidas.push_back(std::move(partida));
      }
      const double quantity = budget::amountValue(line.quantity);
      // The factor makes a reader's price × factor × quantity give the line's kept total, even
      // when that total is half a cent off.
      const double factor = lineFactor(price, quantity, store::round2Cents(budget::amountValue(line.total)));
      chapter.children.push_back(Bc3Child{code.code, factor, quantity});
      // Chapter 1, and a position equal to the child count after the push, so it is the line's
      // 1-based place in the chapter; its total is the quantity.
      d.measurements.push_back(Bc3Measurement{chapter.code, code.code, 1, chapter.children.size(), quantity, {}});
    }
  });
  const std::string obra(store::trim(bc3Text(budget.obra)));
  // With no obra text, the summary falls back to "Presupuesto" while the ~T text stays empty. The
  // root has one child, the chapter, at factor 1 and quantity 1.
  Bc3Concept root{std::string(kBudgetRoot),
                  "",
                  bc3Summary(obra.empty() ? store::cp("Presupuesto") : obra),
                  budget.subtotal,
                  d.date,
                  ConceptType::None,
                  obra,
                  {Bc3Child{chapter.code, 1, 1}}};
  d.concepts.push_back(std::move(root));
  d.concepts.push_back(std::move(chapter));
  for (Bc3Concept& p : partidas) d.concepts.push_back(std::move(p));
  for (Bc3Concept& c : insumos.take()) d.concepts.push_back(std::move(c));
  return out;
}

store::WriteResult writeBudgetBc3(const std::filesystem::path& path, budget::BudgetSession& session,
                                  store::UserInterface& ui) {
  return store::writeFileAtomically(path, bc3Bytes(budgetBc3(session, ui).document));
}

}  // namespace baltu::exchange
