/*
 * Formats edition comparisons for files and listings. Partida and insumo changes become DataTables
 * written as CSV, or fixed-width text listings under a counts line. amountText and percentText
 * turn an absent value into an empty string, so a change from only one edition leaves blank cells
 * and the columns stay in place.
 */
#include "compare/comparison_files.h"

#include "store/number_text.h"
#include "store/text.h"

namespace baltu::compare {
namespace {

using store::Cents;

// Split parts are shown only for a partida in both editions.
std::string splitPart(const PartidaChange& change, Cents part) {
  return change.inBoth() ? amountText(part) : std::string();
}

// The text left-aligned in `width` characters, cut to it.
std::string padded(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

std::string column(std::string_view text, std::size_t width) { return store::rightAlign(text, width); }

// "Partidas: ... 2 nuevas, 1 eliminadas" or "Insumos: ... 2 nuevos, 1 eliminados".
std::string countsLine(std::string_view what, bool feminine, std::size_t inBoth, std::size_t rose, std::size_t fell,
                       std::size_t added, std::size_t removed) {
  // The unchanged count is derived. For example, 10 in both with 4 rising and 3 falling gives 3
  // sin cambio. rose + fell never exceeds inBoth in countsOf, so the unsigned subtraction stays in
  // range.
  return std::string(what) + ": " + std::to_string(inBoth) + store::cp(" en ambas ediciones (") + std::to_string(rose) +
         " suben, " + std::to_string(fell) + " bajan, " + std::to_string(inBoth - rose - fell) + " sin cambio), " +
         std::to_string(added) + (feminine ? " nuevas, " : " nuevos, ") + std::to_string(removed) +
         (feminine ? " eliminadas" : " eliminados");
}

// `older` tells whether a one-edition change belongs to the older edition (counted as removed) or
// the newer one (counted as added). Each change in both editions lands in exactly one of rose,
// fell or unchanged.
template <class Change>
std::string countsOf(std::string_view what, bool feminine, const std::vector<Change>& changes,
                     bool older(const Change&)) {
  std::size_t inBoth = 0, rose = 0, fell = 0, added = 0, removed = 0;
  for (const Change& change : changes) {
    if (change.inBoth()) {
      ++inBoth;
      rose += change.difference() > 0;
      fell += change.difference() < 0;
    } else if (older(change)) {
      ++removed;
    } else {
      ++added;
    }
  }
  return countsLine(what, feminine, inBoth, rose, fell, added, removed);
}

}  // namespace

std::string amountText(std::optional<Cents> amount) { return amount ? store::moneyDisplay(*amount) : std::string(); }

std::string percentText(std::optional<double> percent) {
  return percent ? store::displayNumber(*percent, store::Mask::Percent, 0) : std::string();
}

std::string_view kindName(pricing::InsumoKind kind) {
  switch (kind) {
    case pricing::InsumoKind::Material: return "MATERIAL";
    case pricing::InsumoKind::Equipment: return "EQUIPO";
    case pricing::InsumoKind::Labour: return "MANO DE OBRA";
  }
  // Reached only for a value outside the enumerators.
  return "";
}

reports::DataTable partidaComparisonTable(const std::vector<PartidaChange>& changes) {
  using reports::TableCell;
  reports::DataTable table{reports::csvHeadings(kPartidaCsvHeading), {}};
  for (const PartidaChange& c : changes) {
    // The difference exists only for partidas priced in both editions; otherwise its cell is
    // empty.
    const std::optional<Cents> difference = c.inBoth() ? std::optional<Cents>(c.difference()) : std::nullopt;
    table.rows.push_back(
        {TableCell::textCell(std::string(store::guideId(c.guide).baseName)), TableCell::textCell(c.covenin),
         TableCell::textCell(c.description), TableCell::textCell(c.unit),
         TableCell::numberCell(amountText(c.olderPrice)), TableCell::numberCell(amountText(c.newerPrice)),
         TableCell::numberCell(amountText(difference)),
         TableCell::numberCell(percentText(changePercent(c.olderPrice, c.newerPrice))),
         TableCell::numberCell(splitPart(c, c.split.materials)), TableCell::numberCell(splitPart(c, c.split.equipment)),
         TableCell::numberCell(splitPart(c, c.split.labour)), TableCell::numberCell(splitPart(c, c.split.analysis))});
  }
  return table;
}

reports::DataTable insumoComparisonTable(const std::vector<InsumoChange>& changes) {
  using reports::TableCell;
  reports::DataTable table{reports::csvHeadings(kInsumoCsvHeading), {}};
  for (const InsumoChange& c : changes) {
    const std::optional<Cents> difference = c.inBoth() ? std::optional<Cents>(c.difference()) : std::nullopt;
    table.rows.push_back({TableCell::textCell(std::string(kindName(c.kind))), TableCell::textCell(c.code),
                          TableCell::textCell(c.description), TableCell::textCell(c.unit),
                          TableCell::numberCell(amountText(c.olderCost)),
                          TableCell::numberCell(amountText(c.newerCost)), TableCell::numberCell(amountText(difference)),
                          TableCell::numberCell(percentText(changePercent(c.olderCost, c.newerCost)))});
  }
  return table;
}

void writePartidaComparisonCsv(std::ostream& out, const std::vector<PartidaChange>& changes) {
  reports::writeTableCsv(out, partidaComparisonTable(changes));
}

void writeInsumoComparisonCsv(std::ostream& out, const std::vector<InsumoChange>& changes) {
  reports::writeTableCsv(out, insumoComparisonTable(changes));
}

void writePartidaComparisonText(std::ostream& out, std::string_view olderName, std::string_view newerName,
                                const std::vector<PartidaChange>& changes) {
  out << store::cp("Comparación de ediciones: ") << olderName << " -> " << newerName << "\n";
  out << countsOf<PartidaChange>("Partidas", true, changes, [](const PartidaChange& c) {
    return c.olderPrice.has_value();
  }) << "\n\n";
  out << "GUIA  CODIGO      P.ANTERIOR       P.NUEVO    DIFERENCIA        %    MATERIALES       EQUIPOS  MANO DE OBRA"
         "      ANALISIS  DESCRIPCION\n";
  for (const PartidaChange& c : changes) {
    const std::optional<Cents> difference = c.inBoth() ? std::optional<Cents>(c.difference()) : std::nullopt;
    std::string line = padded(std::string(store::guideId(c.guide).baseName), 6) + padded(c.code, 10) +
                       column(amountText(c.olderPrice), 14) + column(amountText(c.newerPrice), 14) +
                       column(amountText(difference), 14) +
                       column(percentText(changePercent(c.olderPrice, c.newerPrice)), 9);
    // Four split columns of 14 characters each, blank for a one-edition partida.
    for (Cents part : {c.split.materials, c.split.equipment, c.split.labour, c.split.analysis})
      line += column(splitPart(c, part), 14);
    // A one-edition partida with an older price was removed; otherwise it is new.
    if (!c.inBoth()) line += c.olderPrice ? "  (eliminada) " : "  (nueva) ";
    // The description is cut to 60 characters.
    out << line << "  " << c.description.substr(0, 60) << "\n";
  }
}

void writeInsumoComparisonText(std::ostream& out, std::string_view olderName, std::string_view newerName,
                               const std::vector<InsumoChange>& changes) {
  out << store::cp("Comparación de ediciones: ") << olderName << " -> " << newerName << "\n";
  out << countsOf<InsumoChange>("Insumos", false, changes, [](const InsumoChange& c) {
    return c.olderCost.has_value();
  }) << "\n\n";
  out << "TIPO          CODIGO     C.ANTERIOR       C.NUEVO    DIFERENCIA        %  DESCRIPCION\n";
  for (const InsumoChange& c : changes) {
    const std::optional<Cents> difference = c.inBoth() ? std::optional<Cents>(c.difference()) : std::nullopt;
    std::string line = padded(std::string(kindName(c.kind)), 14) + padded(c.code, 8) +
                       column(amountText(c.olderCost), 14) + column(amountText(c.newerCost), 14) +
                       column(amountText(difference), 14) +
                       column(percentText(changePercent(c.olderCost, c.newerCost)), 9);
    // Same rule as for partidas: an older cost alone means the insumo was removed.
    if (!c.inBoth()) line += c.olderCost ? "  (eliminado)" : "  (nuevo)";
    out << line << "  " << c.description.substr(0, 60) << "\n";
  }
}

}  // namespace baltu::compare
