/*
 * Builds one partida's analysis in two editions, side by side. partidaNamed finds the partida in
 * each edition's guide tables, and pricing::analysePartida prices it with a SilentUserInterface.
 * sectionOf then turns the material, equipment and labour lines into AnalysisSections. Each side's
 * lines are marked when the other side lacks them or holds them with another quantity or cost. An
 * edition without the partida gives empty lines and an empty rendimiento.
 */
#include "compare/analysis_pair.h"

#include "pricing/analysis.h"
#include "store/text.h"

namespace baltu::compare {
namespace {

std::string trimmed(std::string_view text) { return std::string(store::trim(text)); }

// Linear search comparing trimmed codes, so `code` must already be trimmed: "A1 " never matches.
// Returns null when the guide or the row is absent.
const store::Record* partidaNamed(const startup::Program& program, store::Guide guide, const std::string& code) {
  const store::GuideTables* tables = program.guide(guide);
  if (tables == nullptr) return nullptr;
  for (const store::Record& row : tables->partidas)
    if (store::trim(row.field(store::field::kCode)) == code) return &row;
  return nullptr;
}

std::vector<AnalysisLine> linesOf(const std::vector<store::Record>& records) {
  std::vector<AnalysisLine> lines;
  for (const store::Record& r : records)
    lines.push_back({trimmed(r.field(pricing::line::kCode)), trimmed(r.field(pricing::line::kDescription)),
                     trimmed(r.field(pricing::line::kQuantity)), trimmed(r.field(pricing::line::kCost)),
                     trimmed(r.field(pricing::line::kTotal)), false});
  return lines;
}

// Marks the lines of `lines` that `other` lacks or holds otherwise.
void markAgainst(std::vector<AnalysisLine>& lines, const std::vector<AnalysisLine>& other) {
  for (AnalysisLine& line : lines) {
    line.changed = true;
    for (const AnalysisLine& o : other)
      if (o.code == line.code) line.changed = o.quantity != line.quantity || o.cost != line.cost;
  }
}

AnalysisSection sectionOf(const std::vector<store::Record>* older, const std::vector<store::Record>* newer) {
  AnalysisSection section;
  if (older != nullptr) section.older = linesOf(*older);
  if (newer != nullptr) section.newer = linesOf(*newer);
  // Run both ways so each side's flags describe its own lines.
  markAgainst(section.older, section.newer);
  markAgainst(section.newer, section.older);
  return section;
}

}  // namespace

AnalysisPair analysisPair(const startup::Program& older, const startup::Program& newer, store::Guide guide,
                          const std::string& code) {
  store::SilentUserInterface quiet;
  std::optional<pricing::PartidaAnalysis> before, after;
  AnalysisPair pair;
  // The rendimiento is filled only for an edition that has the partida.
  if (const store::Record* row = partidaNamed(older, guide, code)) {
    before = pricing::analysePartida(older.pricing->context(quiet), older.pricing->guide(guide), *row);
    pair.olderRendimiento = trimmed(row->field(store::field::kRendimiento));
  }
  if (const store::Record* row = partidaNamed(newer, guide, code)) {
    after = pricing::analysePartida(newer.pricing->context(quiet), newer.pricing->guide(guide), *row);
    pair.newerRendimiento = trimmed(row->field(store::field::kRendimiento));
  }
  pair.materials = sectionOf(before ? &before->materials : nullptr, after ? &after->materials : nullptr);
  pair.equipment = sectionOf(before ? &before->equipment : nullptr, after ? &after->equipment : nullptr);
  pair.labour = sectionOf(before ? &before->labour : nullptr, after ? &after->labour : nullptr);
  return pair;
}

}  // namespace baltu::compare
