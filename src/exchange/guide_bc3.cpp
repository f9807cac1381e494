/*
 * Turns a guide into a BC3 price-base document. Each partida row is analysed, priced with the
 * user's values and decomposed into lines, under one root concept that lists every row. Codes come
 * from ConceptCodes, so rows sharing a partida code share one concept, while clashing kCovenin
 * codes get suffixes. Concepts are stored root first, then partidas, then insumos, with each
 * insumo kept once by code. Progress is shown every twenty rows, and a cancel drops everything
 * built so far.
 */
#include "exchange/guide_bc3.h"

#include <set>
#include <string>

#include "exchange/bc3_text.h"
#include "exchange/concept_codes.h"
#include "exchange/partida_decomposition.h"
#include "pricing/analysis.h"
#include "store/text.h"
#include "store/version.h"

namespace baltu::exchange {
namespace {

namespace f = store::field;

// Rows 0, 20, 40... refresh the progress text and percent and check for Cancel.
constexpr std::size_t kProgressEvery = 20;

}  // namespace

std::optional<GuideBc3> guideBc3(const pricing::PricingContext& context, const pricing::GuideContext& guide,
                                 std::string_view editionName, std::string_view date, store::UserInterface& progress) {
  GuideBc3 out;
  Bc3Document& d = out.document;
  d.kind = Bc3Kind::PriceBase;
  d.date = std::string(date);
  d.program = "Baltu " + std::string(store::kProgramVersion);
  d.label = bc3Text(editionName);
  d.ivaPercent = context.user.iva;
  const std::string_view guideName = store::guideId(guide.id).messageText;
  d.comment = bc3Text(guideName);
  // Without markup, a partida's price is its direct cost and its decomposition gets no
  // administración or utilidad lines.
  const Markup markup = store::isPartidasAsInsumosGuide(guide.id) ? Markup::None : Markup::Included;

  // The code of the guide name is cut two places short of kCodeLength so that "##" closes it.
  Bc3Concept root{bc3Code(guideName).substr(0, kCodeLength - 2) + "##",
                  "",
                  bc3Summary(guideName),
                  0,
                  d.date,
                  ConceptType::None,
                  {},
                  {}};
  ConceptCodes codes;
  // Reserving the root's code first makes a partida whose code equals it take a suffixed one.
  codes.take(root.code, "raiz");
  std::vector<Bc3Concept> partidas;
  std::vector<Bc3Concept> insumos;
  std::set<std::string> insumoCodes;
  const store::Table& table = guide.tables.partidas;
  for (std::size_t row = 0; row < table.size(); ++row) {
    if (row % kProgressEvery == 0) {
      progress.showProgress("Partida " + std::to_string(row + 1) + " de " + std::to_string(table.size()));
      progress.showPercent(static_cast<int>(row * 100 / table.size()));
      progress.processEvents();
      if (progress.stopRequested()) return std::nullopt;
    }
    const store::Record& partida = table[row];
    const pricing::PartidaAnalysis analysis = pricing::analysePartida(context, guide, partida);
    const pricing::PriceBuildUp buildUp = pricing::buildUpPrice(analysis.counts(), analysis.totals, context.user,
                                                                pricing::fcasPercentFor(partida, context.user));
    const store::Cents price = markup == Markup::Included ? buildUp.subtotal2 : buildUp.directCost;
    PartidaDecomposition decomposition = decomposePartida(analysis, buildUp, context.user, price, d.decimals, markup);
    if (decomposition.roundingLine) ++out.roundingLines;
    const ConceptCodes::Taken code =
        codes.take(bc3Code(partida.field(f::kCovenin)), std::string(partida.field(f::kCode)));
    root.children.push_back(Bc3Child{code.code, 1, 1});
    // A repeated row still adds a child and its price to the root, so it counts once per row.
    root.price += price;
    if (!code.isNew) continue;  // the same partida twice in the table
    const std::string_view description = partida.field(f::kDescription);
    partidas.push_back(Bc3Concept{code.code, bc3Text(store::trim(partida.field(f::kPartidaUnit))),
                                  bc3Summary(description), price, d.date, ConceptType::None,
                                  std::string(store::trim(bc3Text(description))), std::move(decomposition.children)});
    // When insumo codes are equal across partidas, only the first concept met is kept.
    for (Bc3Concept& c : decomposition.concepts)
      if (insumoCodes.insert(c.code).second) insumos.push_back(std::move(c));
  }
  progress.showPercent(100);
  d.concepts.push_back(std::move(root));
  for (Bc3Concept& p : partidas) d.concepts.push_back(std::move(p));
  for (Bc3Concept& c : insumos) d.concepts.push_back(std::move(c));
  return out;
}

}  // namespace baltu::exchange
