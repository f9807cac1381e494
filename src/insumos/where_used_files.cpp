#include "insumos/where_used_files.h"

#include <optional>

#include "insumos/where_used.h"
#include "store/text.h"

namespace baltu::insumos {

using reports::CsvColumn;
using reports::fileStoppedBeforeRow;
using reports::isNineThousandCode;
using reports::kDescriptionIndent;
using reports::kDescriptionWidth;
using reports::layOutDescription;
using reports::listingTitleLine;
using reports::partidaCsvRow;
using reports::writeFileLine;

namespace {

using store::Guide;
namespace field = store::field;

constexpr std::string_view kGuideTotal = "TOTAL PARTIDAS UTILIZANDO ESTE INSUMO EN ESTA GUIA: ";
constexpr std::string_view kNoneInSection = "NO HAY PARTIDAS UTILIZANDO ESTE INSUMO";

const std::array<WhereUsedSection, insumos::kWhereUsedGuideCount>& sections() {
  static const std::array<std::string, insumos::kWhereUsedGuideCount* 2> texts = {
      store::cp("Guía 1 - Edificaciones "),
      "GUIA 1 - Edificaciones",
      "GUIA 2 - Reparaciones, Reformas y Mantenimiento ",
      "GUIA 2 - Reparaciones, Reformas y Mantenimiento",
      "GUIA 3 - Urbanismo ",
      "GUIA 3 - Urbanismo",
      store::cp("GUIA 4 - Electromecánica "),
      store::cp("GUIA 4 - Electromecánica"),
      "GUIA 5 - Vialidad ",
      "GUIA 5 - Vialidad",
      store::cp("GUIA 6 - Eléctrica "),
      store::cp("GUIA 6 - Eléctrica"),
      "GUIA 7 - Saneamiento Ambiental ",
      "GUIA 7 - Saneamiento Ambiental",
      "Partidas como Insumo - Edificaciones",
      "Partidas como Insumo - Edificaciones",
      "Partidas como Insumo - Reparaciones",
      "Partidas como Insumo - Reparaciones"};
  constexpr std::string_view kShortTotal = "TOTAL PARTIDAS UTILIZANDO ESTE INSUMO: ";
  static const std::array<WhereUsedSection, insumos::kWhereUsedGuideCount> all = {{
      {texts[0], texts[1], 22, kGuideTotal, "GUIA 1 - EDIFICACIONES", "GUIA 1", true},
      {texts[2], texts[3], 47, kGuideTotal, "GUIA 2 - REPARACIONES, REFORMAS Y MANTENIMIENTO", "GUIA 2", true},
      {texts[4], texts[5], 18, kGuideTotal, "GUIA 3 - URBANISMO", "GUIA 3", true},
      {texts[6], texts[7], 24, kGuideTotal, "GUIA 4 - ELECTROMECANICA", "GUIA 4", true},
      {texts[8], texts[9], 24, kGuideTotal, "GUIA 5 - VIALIDAD", "GUIA 5", true},
      {texts[10], texts[11], 24, kGuideTotal, "GUIA 6 - ELECTRICA", "GUIA 6", true},
      {texts[12], texts[13], 33, kGuideTotal, "GUIA 7 - SANEAMIENTO AMBIENTAL", "GUIA 7", true},
      {texts[14], texts[15], 36, kShortTotal, "PARTIDAS COMO INSUMOS - Sector: Edificaciones.",
       "PARTIDAS COMO INSUMO - EDIFICACIONES", false},
      {texts[16], texts[17], 35, kShortTotal, "PARTIDAS COMO INSUMOS - Reparaciones, Reformas y Mantenimiento.",
       "PARTIDAS COMO INSUMO - REMODELACIONES", false},
  }};
  return all;
}

// The CSV columns switched on; `codigoHeading` names the COVENIN column "CODIGO;" (Guía 6).
std::vector<CsvColumn> csvColumns(const WhereUsedContext& context, bool codigoHeading) {
  const WhereUsedOptions& o = context.options;
  std::vector<CsvColumn> columns;
  if (writesWhereUsedPartidaCode(context)) columns.push_back({field::kCode, "CODIGO;"});
  if (o.covenin) columns.push_back({field::kCovenin, codigoHeading ? "CODIGO;" : "COVENIN;"});
  if (o.unit) columns.push_back({field::kPartidaUnit, "UNIDAD;"});
  if (o.rendimiento) columns.push_back({field::kRendimiento, "RENDIMIENTO;"});
  if (o.basePrice) columns.push_back({field::kBasePrice, "P.U. BASE;"});
  if (o.recalculatedPrice) columns.push_back({field::kRecalculatedPrice, "P.U. RECALCULADO;"});
  if (o.fcas1) columns.push_back({field::kFcas1, "F.C.A.S.1;"});
  if (o.fcas2) columns.push_back({field::kFcas2, "F.C.A.S.2;"});
  return columns;
}

std::string csvHeading(const std::vector<CsvColumn>& columns, bool description) {
  std::string heading = store::cp("Nº;");
  for (const CsvColumn& c : columns) heading += c.heading;
  if (description) heading += "DESCRIPCION;";
  return heading;
}

// The lines every file begins with, down to the total and the blank after it.
void writeTop(std::ostream& out, const insumos::SelectedInsumo& insumo, const WhereUsedContext& context) {
  writeFileLine(out, whereUsedReportLine(context.view));
  writeFileLine(out, listingTitleLine(context.editionName));
  writeFileLine(out, " ");
  for (const std::string& line : insumoBlockLines(insumo, context)) writeFileLine(out, line);
  writeFileLine(out, " ");
  writeFileLine(out, "Total Partidas utilizando este insumo: " + std::to_string(insumo.totalCount));
  writeFileLine(out, " ");
}

// Numbers the results of every section on from one another and counts them for the progress.
class RowCounter {
 public:
  RowCounter(std::size_t total, const WhereUsedContext& context) : total_(total), context_(context) {}
  // The number of the next row; nothing when Cancel stopped the file.
  std::optional<std::size_t> next() {
    ++k_;
    if (fileStoppedBeforeRow(k_, total_, context_.progress)) return std::nullopt;
    return k_;
  }

 private:
  std::size_t k_ = 0;
  std::size_t total_;
  const WhereUsedContext& context_;
};

bool writeCsvRows(std::ostream& out, const std::vector<store::Record>& results, Guide guide,
                  const std::vector<CsvColumn>& columns, RowCounter& rows, const WhereUsedContext& context) {
  for (const store::Record& result : results) {
    const std::optional<std::size_t> k = rows.next();
    if (!k) return false;
    writeFileLine(out, partidaCsvRow(*k, whereUsedRow(result, guide, context), columns, context.options.description));
  }
  return true;
}

// One result of the text file.
void writeTextResult(std::ostream& out, std::size_t k, const store::Record& row, bool codigoLabel,
                     const WhereUsedContext& context) {
  const WhereUsedOptions& o = context.options;
  auto value = [&row](std::size_t n) { return std::string(store::trim(row.field(n))); };
  auto writeIfFilled = [&out](const std::string& line) {
    if (line.size() > kDescriptionIndent.size()) writeFileLine(out, line);
  };
  const std::string indent(kDescriptionIndent);
  writeFileLine(out, indent + store::cp("Partida Nº: ") + std::to_string(k));
  if (writesWhereUsedPartidaCode(context)) writeFileLine(out, indent + "          CODIGO: " + value(field::kCode));
  std::string line = indent;
  if (o.covenin) line += (codigoLabel ? "          CODIGO: " : "         COVENIN: ") + value(field::kCovenin);
  if (o.unit) line += "     UNIDAD: " + value(field::kPartidaUnit);
  if (o.rendimiento) line += "     RENDIMIENTO: " + value(field::kRendimiento);
  writeIfFilled(line);
  line = indent;
  if (o.basePrice) line += "       P.U. BASE: " + value(field::kBasePrice);
  if (o.recalculatedPrice) line += "     P.U. RECALCULADO: " + value(field::kRecalculatedPrice);
  writeIfFilled(line);
  line = indent;
  if (o.fcas1) line += "       F.C.A.S.1: " + value(field::kFcas1);
  if (o.fcas2) line += "     F.C.A.S.2: " + value(field::kFcas2);
  writeIfFilled(line);
  if (o.description) {
    writeFileLine(out, " ");
    writeFileLine(out, indent + "DESCRIPCION: ");
    for (const std::string& text : layOutDescription(row.field(field::kDescription))) writeFileLine(out, indent + text);
  }
  writeFileLine(out, indent + std::string(kDescriptionWidth, '_'));
  writeFileLine(out, " ");
}

bool writeTextResults(std::ostream& out, const std::vector<store::Record>& results, Guide guide, RowCounter& rows,
                      const WhereUsedContext& context) {
  for (const store::Record& result : results) {
    const std::optional<std::size_t> k = rows.next();
    if (!k) return false;
    writeTextResult(out, *k, whereUsedRow(result, guide, context), guide == Guide::Guia6, context);
  }
  return true;
}

}  // namespace

const WhereUsedSection& whereUsedSection(std::size_t i) { return sections().at(i); }

bool writesWhereUsedSection(std::size_t i, const WhereUsedContext& context) {
  return !whereUsedSection(i).isCostGuide || context.installed.at(i);
}

std::string whereUsedGuideName(Guide guide) {
  switch (guide) {
    case Guide::Guia1: return store::cp("Guía 1 - Edificaciones");
    case Guide::Guia2: return store::cp("Guía 2 - Reparaciones, Reformas y Mantenimiento");
    case Guide::Guia3: return store::cp("Guía 3 - Urbanismo");
    case Guide::Guia4: return store::cp("Guía 4 - Electromecánica");
    case Guide::Guia5: return store::cp("Guía 5 - Vialidad");
    case Guide::Guia6: return store::cp("Guía 6 - Eléctrica");
    case Guide::Guia7: return store::cp("Guía 7 - Saneamiento Ambiental");
    case Guide::Guia0: return store::cp("Guías Disponibles");
    case Guide::Ed9000: return "Partidas como Insumos - Sector: Edificaciones";
    case Guide::Rm9000: return "Partidas como Insumos - Reparaciones, Reformas y Mantenimiento";
    case Guide::Merged9000: return "Partidas como Insumos - Edificaciones, Urbanismo, Vialidad y Reparaciones";
  }
  return {};
}

std::string whereUsedReportLine(WhereUsedView view) {
  return view == WhereUsedView::Simple ? "REPORTE: Insumo en Partidas - Vista Simple"
                                       : store::cp("REPORTE: Insumo en Partidas - Vista Múltiple");
}

std::string whereUsedNothingFoundText(const insumos::SelectedInsumo& insumo, WhereUsedView view, bool sortByCode) {
  std::string text = "Este insumo: \r\n\r\n";
  if (sortByCode) text += store::cp("Código: ") + insumo.code + "\r\n";
  text += "\"" + insumo.description + "\"\r\n\r\n";
  text += view == WhereUsedView::Simple
              ? store::cp("NO está siendo utilizado en ninguna partida de esta guía.")
              : store::cp("NO está siendo utilizado en ninguna partida de las guías disponibles.");
  return text;
}

std::string whereUsedCaption(WhereUsedView view) {
  return view == WhereUsedView::Simple ? "Baltu - Insumos en Partidas"
                                       : store::cp("Baltu - Insumos en Partidas - Vista Múltiple");
}

std::vector<std::string> insumoBlockLines(const insumos::SelectedInsumo& insumo, const WhereUsedContext& context) {
  const WhereUsedOptions& o = context.options;
  std::vector<std::string> lines;
  if (context.sortByCode && o.insumoCode) lines.push_back(store::cp("Código del Insumo:   ") + insumo.code);
  if (o.insumoDescription) lines.push_back(store::cp("Descripción:         ") + insumo.description);
  if (o.type) lines.push_back("Tipo de Insumo:      " + insumos::insumoTypeText(insumo.type));
  lines.push_back("Clase:               " + insumo.classWord);
  if (o.lastUpdate) lines.push_back(store::cp("Fecha actualización: ") + insumo.date);
  if (o.insumoUnit) lines.push_back("Unidad:              " + insumo.unit);
  if (o.cost) lines.push_back("Costo:               " + insumo.cost);
  if (o.depreciation && insumo.classWord == "Equipo")
    lines.push_back(store::cp("Depreciación:        ") + insumo.depreciation);
  if (o.supplier) lines.push_back("Proveedor:           " + insumo.supplier);
  return lines;
}

store::Record whereUsedRow(const store::Record& result, Guide guide, const WhereUsedContext& context) {
  store::Record row = result;
  if (context.options.recalculatedPrice && context.refreshRecalculatedPrice &&
      !isNineThousandCode(row.field(field::kCode)))
    context.refreshRecalculatedPrice(guide, row);
  return row;
}

bool whereUsedPartidaCodeOffered(bool sortByCode, WhereUsedView view, Guide guide) {
  return sortByCode || (view == WhereUsedView::Simple && store::isPartidasAsInsumosGuide(guide));
}

bool writesWhereUsedPartidaCode(const WhereUsedContext& context) {
  return context.partidaCodeOffered && context.options.partidaCode;
}

ListingEnd writeWhereUsedCsv(std::ostream& out, const insumos::SelectedInsumo& insumo,
                             const WhereUsedContext& context) {
  writeTop(out, insumo, context);
  RowCounter rows(insumo.totalCount, context);
  const bool description = context.options.description;
  if (context.view == WhereUsedView::Simple) {
    const std::vector<CsvColumn> columns = csvColumns(context, context.guide == Guide::Guia6);
    writeFileLine(out, whereUsedGuideName(context.guide));
    writeFileLine(out, " ");
    writeFileLine(out, ";" + std::string(kGuideTotal) + std::to_string(insumo.results.size()));
    writeFileLine(out, " ");
    writeFileLine(out, csvHeading(columns, description));
    return writeCsvRows(out, insumo.results, context.guide, columns, rows, context) ? ListingEnd::Completed
                                                                                    : ListingEnd::Stopped;
  }
  // Every section says "COVENIN;", Guía 6 as well.
  const std::vector<CsvColumn> columns = csvColumns(context, false);
  for (std::size_t i = 0; i < insumos::kWhereUsedGuideCount; ++i) {
    if (!writesWhereUsedSection(i, context)) continue;
    const std::vector<store::Record>& results = insumo.resultsByGuide[i];
    writeFileLine(out, whereUsedSection(i).csvName);
    writeFileLine(out, " ");
    if (results.empty()) {
      writeFileLine(out, ";" + std::string(kNoneInSection));
      writeFileLine(out, " ");
      continue;
    }
    writeFileLine(out, ";" + std::string(kGuideTotal) + std::to_string(results.size()));
    writeFileLine(out, " ");
    writeFileLine(out, csvHeading(columns, description));
    if (!writeCsvRows(out, results, insumos::kWhereUsedGuides[i], columns, rows, context)) return ListingEnd::Stopped;
    writeFileLine(out, " ");
  }
  return ListingEnd::Completed;
}

ListingEnd writeWhereUsedText(std::ostream& out, const insumos::SelectedInsumo& insumo,
                              const WhereUsedContext& context) {
  writeTop(out, insumo, context);
  RowCounter rows(insumo.totalCount, context);
  if (context.view == WhereUsedView::Simple) {
    writeFileLine(out, whereUsedGuideName(context.guide));
    writeFileLine(out, std::string(33, '-'));
    writeFileLine(out, " ");
    writeFileLine(out, std::string(kGuideTotal) + std::to_string(insumo.results.size()));
    writeFileLine(out, " ");
    writeFileLine(out, " ");
    return writeTextResults(out, insumo.results, context.guide, rows, context) ? ListingEnd::Completed
                                                                               : ListingEnd::Stopped;
  }
  for (std::size_t i = 0; i < insumos::kWhereUsedGuideCount; ++i) {
    if (!writesWhereUsedSection(i, context)) continue;
    const WhereUsedSection& section = whereUsedSection(i);
    const std::vector<store::Record>& results = insumo.resultsByGuide[i];
    writeFileLine(out, section.textName);
    writeFileLine(out, std::string(section.hyphens, '-'));
    writeFileLine(out, " ");
    if (results.empty()) {
      writeFileLine(out, kNoneInSection);
      writeFileLine(out, " ");
      continue;
    }
    writeFileLine(out, std::string(section.textTotalLabel) + std::to_string(results.size()));
    writeFileLine(out, " ");
    if (!writeTextResults(out, results, insumos::kWhereUsedGuides[i], rows, context)) return ListingEnd::Stopped;
  }
  return ListingEnd::Completed;
}

}  // namespace baltu::insumos
