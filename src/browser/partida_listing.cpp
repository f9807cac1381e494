#include "browser/partida_listing.h"

#include <string_view>

#include "pricing/price_passes.h"
#include "store/text.h"

namespace baltu::browser {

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

bool coveninIsCodigo(Guide guide) { return guide == Guide::Guia6; }

bool writesPartidaCode(const ListingContext& context) { return context.sortByCode && context.options.partidaCode; }

void writeFileHeader(std::ostream& out, std::string_view reportLine, std::string_view totalLabel, std::size_t count,
                     const ListingContext& context, ListingForm form) {
  writeFileLine(out, reportLine);
  writeFileLine(out, listingTitleLine(context.editionName));
  writeFileLine(out, " ");
  writeFileLine(out, listingGuideName(context.guide, form));
  writeFileLine(out, " ");
  writeFileLine(out, std::string(totalLabel) + std::to_string(count));
  writeFileLine(out, " ");
}

}  // namespace

std::vector<std::size_t> existingRows(const store::Table& partidas, const std::vector<std::size_t>& rows) {
  std::vector<std::size_t> out;
  out.reserve(rows.size());
  for (std::size_t row : rows)
    if (row < partidas.size()) out.push_back(row);
  return out;
}

store::Record listingRow(const store::Record& stored, const ListingContext& context) {
  store::Record row = stored;
  if (context.options.recalculatedPrice && context.refreshRecalculatedPrice &&
      !isNineThousandCode(row.field(field::kCode)))
    context.refreshRecalculatedPrice(row);
  return row;
}

std::string listingGuideName(Guide guide, ListingForm form) {
  const bool printed = form == ListingForm::Printed;
  switch (guide) {
    case Guide::Guia1: return printed ? "GUIA 1 - EDIFICACIONES" : store::cp("Guía 1 - Edificaciones");
    case Guide::Guia2:
      return printed ? "GUIA 2 - REPARACIONES, REFORMAS Y MANTENIMIENTO"
                     : store::cp("Guía 2 - Reparaciones, Reformas y Mantenimiento");
    case Guide::Guia3: return printed ? "GUIA 3 - URBANISMO" : store::cp("Guía 3 - Urbanismo");
    case Guide::Guia4:
      if (printed) return "GUIA 4 - ELECTROMECANICA";
      return form == ListingForm::Text ? store::cp("Guía 4 - Electromecanica") : store::cp("Guía 4 - Electromecánica");
    case Guide::Guia5: return printed ? "GUIA 5 - VIALIDAD" : store::cp("Guía 5 - Vialidad");
    case Guide::Guia6: return printed ? "GUIA 6 - ELECTRICA" : store::cp("Guía 6 - Eléctrica");
    case Guide::Guia7: return printed ? "GUIA 7 - SANEAMIENTO AMBIENTAL" : store::cp("Guía 7 - Saneamiento ambiental");
    case Guide::Guia0: return printed ? "GUIAS DISPONIBLES" : store::cp("Guías Disponibles");
    case Guide::Ed9000:
      return printed ? "PARTIDAS COMO INSUMOS - SECTOR: EDIFICACIONE Y VIALIDAD"
                     : "Partidas como Insumos - Sector: Edificaciones y Vialidad ";
    case Guide::Rm9000:
      return printed ? "PARTIDAS COMO INSUMOS - SECTOR: REPARACIONES, REFORMAS Y MANTENIMIENTO"
                     : "Partidas como Insumos - Reparaciones, Reformas y Mantenimiento";
    case Guide::Merged9000:
      // Both 9000 guides together: the name their where-used files use.
      return printed ? "PARTIDAS COMO INSUMOS - EDIFICACIONES, URBANISMO, VIALIDAD Y REPARACIONES"
                     : "Partidas como Insumos - Edificaciones, Urbanismo, Vialidad y Reparaciones";
  }
  return {};
}

ListingEnd writePartidaListingCsv(std::ostream& out, const store::Table& partidas, const std::vector<std::size_t>& rows,
                                  const ListingContext& context) {
  const ListingOptions& o = context.options;
  const std::vector<std::size_t> listed = existingRows(partidas, rows);

  std::vector<CsvColumn> columns;
  if (writesPartidaCode(context)) columns.push_back({field::kCode, "CODIGO;"});
  if (o.covenin) columns.push_back({field::kCovenin, coveninIsCodigo(context.guide) ? "CODIGO;" : "COVENIN;"});
  if (o.unit) columns.push_back({field::kPartidaUnit, "UNIDAD;"});
  if (o.rendimiento) columns.push_back({field::kRendimiento, "RENDIMIENTO;"});
  if (o.basePrice) columns.push_back({field::kBasePrice, "P.U. BASE;"});
  if (o.recalculatedPrice) columns.push_back({field::kRecalculatedPrice, "P.U. RECALCULADO;"});
  if (o.fcas1) columns.push_back({field::kFcas1, "F.C.A.S.1;"});
  if (o.fcas2) columns.push_back({field::kFcas2, "F.C.A.S.2;"});

  writeFileHeader(out, "Listado de Partidas", "Total Partidas:  ", listed.size(), context, ListingForm::Csv);

  std::string heading = store::cp("Nº;");
  for (const auto& c : columns) heading += c.heading;
  if (o.description) heading += "DESCRIPCION;";
  writeFileLine(out, heading);

  for (std::size_t k = 1; k <= listed.size(); ++k) {
    if (fileStoppedBeforeRow(k, listed.size(), context.progress)) return ListingEnd::Stopped;
    writeFileLine(out, partidaCsvRow(k, listingRow(partidas[listed[k - 1]], context), columns, o.description));
  }
  return ListingEnd::Completed;
}

ListingEnd writePartidaListingText(std::ostream& out, const store::Table& partidas,
                                   const std::vector<std::size_t>& rows, const ListingContext& context) {
  const ListingOptions& o = context.options;
  const bool withCode = writesPartidaCode(context);
  const std::string_view coveninLabel = coveninIsCodigo(context.guide) ? "CODIGO: " : "COVENIN: ";
  const std::vector<std::size_t> listed = existingRows(partidas, rows);

  writeFileHeader(out, "REPORTE: Listado de Partidas", "Total Partidas:    ", listed.size(), context,
                  ListingForm::Text);

  // A line of up to two parts, written only when one of them is switched on.
  auto writeParts = [&out](bool firstOn, std::string_view firstLabel, std::string_view firstValue,
                           std::size_t firstWidth, bool secondOn, std::size_t blanksAfterFirst, std::size_t blanksAlone,
                           std::string_view secondLabel, std::string_view secondValue, std::size_t secondWidth) {
    if (!firstOn && !secondOn) return;
    std::string line(kDescriptionIndent);
    if (firstOn) line += store::padRight(std::string(firstLabel) + std::string(firstValue), firstWidth);
    if (secondOn) {
      std::string part(firstOn ? blanksAfterFirst : blanksAlone, ' ');
      part += secondLabel;
      part += secondValue;
      line += store::padRight(part, secondWidth);
    }
    writeFileLine(out, line);
  };

  for (std::size_t k = 1; k <= listed.size(); ++k) {
    if (fileStoppedBeforeRow(k, listed.size(), context.progress)) return ListingEnd::Stopped;
    const store::Record row = listingRow(partidas[listed[k - 1]], context);
    auto value = [&row](std::size_t n) { return store::trim(row.field(n)); };

    writeFileLine(out, std::string(kDescriptionIndent) + store::cp("Partida Nº ") + std::to_string(k));
    writeParts(withCode, "         CODIGO: ", value(field::kCode), 25, o.covenin, 18, 9, coveninLabel,
               value(field::kCovenin), 40);
    writeParts(o.unit, "          UNIDAD: ", value(field::kPartidaUnit), 24, o.rendimiento, 15, 5,
               "RENDIMIENTO: ", value(field::kRendimiento), 45);
    writeParts(o.basePrice, "       P.U. BASE: ", value(field::kBasePrice), 36, o.fcas1, 5, 7,
               "F.C.A.S.1: ", value(field::kFcas1), 21);
    writeParts(o.recalculatedPrice, "P.U. RECALCULADO: ", value(field::kRecalculatedPrice), 36, o.fcas2, 5, 7,
               "F.C.A.S.2: ", value(field::kFcas2), 21);
    if (o.description) {
      writeFileLine(out, " ");
      writeFileLine(out, std::string(kDescriptionIndent) + "DESCRIPCION: ");
      for (const auto& line : layOutDescription(row.field(field::kDescription)))
        writeFileLine(out, std::string(kDescriptionIndent) + line);
    }
    writeFileLine(out, std::string(kDescriptionIndent) + std::string(kDescriptionWidth, '_'));
    writeFileLine(out, " ");
  }
  return ListingEnd::Completed;
}

}  // namespace baltu::browser
