/*
 * Lays out the partida and budget comparisons as paged tables and prints them through a PrintJob.
 * Each public function fills a TablePages (title, subtitle, columns, text rows and closing lines)
 * from the changes and hands it to printTable. printTable opens the document, works out how many
 * pages the rows and closing lines need, and draws on each page the title, subtitle, bold headings
 * with a rule under them, and that page's slice of rows. The closing lines appear only on the last
 * page. drawRow places each cell inside its column, moving right from the left margin.
 */
#include "compare/comparison_pages.h"

#include <algorithm>

#include "compare/comparison_files.h"
#include "reports/fit_text.h"
#include "reports/text_measure.h"
#include "store/text.h"

namespace baltu::compare {
namespace {

using reports::Align;
using reports::PrintJob;

// A column's heading is converted to Windows-1252 only when the table is printed; its width is
// also the room its cells are fitted into.
struct Column {
  const char* heading;  // UTF-8
  float width;          // inches
  Align align;
};

// A table of text rows laid out in columns from the left margin, headings on
// every page, then closing lines after the last row.
struct TablePages {
  // Printed as it stands, so callers must pass Windows-1252 text here and in the rows.
  std::string title;  // Windows-1252
  std::string subtitle;
  std::vector<Column> columns;
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> closing;  // lines under the table
};

// Vertical positions in inches from the top of the page; rows run from kFirstRowY down to
// kLastRowY in steps of kRowHeight.
constexpr float kTitleY = 1.0f;
constexpr float kSubtitleY = 1.25f;
constexpr float kHeadingY = 1.6f;
constexpr float kFirstRowY = 1.85f;
constexpr float kRowHeight = 0.16f;
constexpr float kLastRowY = 9.7f;
constexpr float kPageNumberY = 10.2f;

// The last row sits at kLastRowY, so the division plus one counts the first row too: (9.7 - 1.85)
// / 0.16 = 49.06, truncated to 49, plus 1 gives 50 rows a page.
std::size_t rowsPerPage() { return static_cast<std::size_t>((kLastRowY - kFirstRowY) / kRowHeight) + 1; }

// Cells beyond the column count are ignored, and a row with fewer cells leaves its last columns
// blank; an empty row draws nothing and leaves a blank line.
void drawRow(PrintJob& job, const std::vector<Column>& columns, const std::vector<std::string>& cells, float y) {
  float left = job.geometry.leftMargin;
  for (std::size_t k = 0; k < columns.size() && k < cells.size(); ++k) {
    const Column& column = columns[k];
    // 0.03 in of padding on each side keeps text off the neighbouring columns; the anchor x below
    // matches that padding for each alignment.
    const float inner = column.width - 0.06f;
    const float x = column.align == Align::Right    ? left + column.width - 0.03f
                    : column.align == Align::Centre ? left + column.width / 2
                                                    : left + 0.03f;
    if (!cells[k].empty()) reports::textInCell(job, x, y, column.align, cells[k], inner);
    left += column.width;
  }
}

// Returns endDocument's result even when startDocument fails, so the caller gets one status either
// way.
int printTable(PrintJob& job, reports::Destination destination, const TablePages& table) {
  if (!job.startDocument(
          table.title, "Arial", reports::Paper::Carta, destination,
          destination == reports::Destination::Screen ? reports::kAnalysisScreenFlags : reports::kAnalysisPrinterFlags))
    return job.endDocument();
  const std::size_t perPage = rowsPerPage();
  // The closing lines take one extra row for the blank line drawn before them, so pages are
  // counted with that room included.
  const std::size_t closingRows = table.closing.empty() ? 0 : table.closing.size() + 1;
  // Example: 120 rows and one closing line give (120 + 2 + 49) / 50 = 3 pages. With no rows and no
  // closing lines, max still yields one page showing the headings.
  const std::size_t pages = std::max<std::size_t>(1, (table.rows.size() + closingRows + perPage - 1) / perPage);
  std::vector<std::string> headings;
  for (const Column& column : table.columns) headings.push_back(store::cp(column.heading));
  float width = 0;
  for (const Column& column : table.columns) width += column.width;
  const float left = job.geometry.leftMargin;
  // Page numbers are treated as starting at 1: page 1 takes rows 0 to 49, and the closing lines go
  // on the page equal to the page count.
  job.runPages(static_cast<int>(pages), [&](int page) {
    job.font(reports::kStyleBold, 10, 0, "Arial");
    job.text(job.geometry.centre, kTitleY, Align::Centre, table.title);
    job.font(0, 9, 0, "Arial");
    job.text(job.geometry.centre, kSubtitleY, Align::Centre, table.subtitle);
    job.font(reports::kStyleBold, 7, 0, "Arial");
    drawRow(job, table.columns, headings, kHeadingY);
    // A rule 0.12 in under the headings, as wide as all the columns together.
    job.line(left, kHeadingY + 0.12f, left + width, kHeadingY + 0.12f, 1);
    job.font(0, 8, 0, "Arial");
    const std::size_t first = static_cast<std::size_t>(page - 1) * perPage;
    float y = kFirstRowY;
    for (std::size_t r = first; r < table.rows.size() && r < first + perPage; ++r, y += kRowHeight)
      drawRow(job, table.columns, table.rows[r], y);
    // A blank row separates the last table row from the closing lines.
    if (static_cast<std::size_t>(page) == pages) {
      y += kRowHeight;
      for (const std::string& line : table.closing) {
        job.text(left, y, Align::Left, line);
        y += kRowHeight;
      }
    }
    // The page number is printed between dashes, as "-2-".
    job.text(job.geometry.centre, kPageNumberY, Align::Centre, "-" + std::to_string(page) + "-");
  });
  return job.endDocument();
}

}  // namespace

// One row per change. For a partida only one edition has, its missing price prints empty, and the
// percent column says whether it was removed or is new.
int printPartidaComparison(PrintJob& job, reports::Destination destination, std::string_view olderName,
                           std::string_view newerName, const std::vector<PartidaChange>& changes) {
  TablePages table;
  table.title = store::cp("COMPARACIÓN DE EDICIONES");
  table.subtitle = std::string(olderName) + " -> " + std::string(newerName);
  table.columns = {{"GUIA", 0.45f, Align::Left},          {"COVENIN", 0.85f, Align::Left},
                   {"P. ANTERIOR", 0.75f, Align::Right},  {"P. NUEVO", 0.75f, Align::Right},
                   {"DIFERENCIA", 0.65f, Align::Right},   {"%", 0.45f, Align::Right},
                   {"MATERIALES", 0.65f, Align::Right},   {"EQUIPOS", 0.6f, Align::Right},
                   {"MANO DE OBRA", 0.65f, Align::Right}, {"ANÁLISIS", 0.65f, Align::Right}};
  for (const PartidaChange& c : changes) {
    // The split only means something when the partida is in both editions, so otherwise its four
    // cells stay empty rather than showing zeros.
    const auto part = [&](store::Cents amount) { return c.inBoth() ? amountText(amount) : std::string(); };
    // The guide column shows the guide's base name, not its enum value.
    table.rows.push_back({std::string(store::guideId(c.guide).baseName), c.covenin, amountText(c.olderPrice),
                          amountText(c.newerPrice), c.inBoth() ? amountText(c.difference()) : std::string(),
                          c.inBoth()     ? percentText(changePercent(c.olderPrice, c.newerPrice))
                          : c.olderPrice ? store::cp("eliminada")
                                         : "nueva",
                          part(c.split.materials), part(c.split.equipment), part(c.split.labour),
                          part(c.split.analysis)});
  }
  table.closing = {
      store::cp("Precios unitarios con los valores administrativos vigentes; la diferencia se reparte "
                "entre materiales, equipos, mano de obra y análisis.")};
  return printTable(job, destination, table);
}

// One row per budget line, then a blank row, then the subtotal and total rows, each with the
// percent change between the two editions' amounts.
int printBudgetComparison(PrintJob& job, reports::Destination destination, const BudgetComparison& c) {
  TablePages table;
  table.title = "PRESUPUESTO EN DOS EDICIONES";
  table.subtitle = c.olderEdition + " -> " + c.newerEdition;
  table.columns = {{"No.", 0.35f, Align::Right},
                   {"CODIGO", 1.3f, Align::Left},
                   {"CANTIDAD", 0.7f, Align::Right},
                   {"P.U. ANTERIOR", 0.85f, Align::Right},
                   {"P.U. NUEVO", 0.85f, Align::Right},
                   {"%", 0.5f, Align::Right},
                   {"TOTAL ANTERIOR", 0.85f, Align::Right},
                   {"TOTAL NUEVO", 0.85f, Align::Right},
                   {"", 0.25f, Align::Centre}};
  // The mark is picked by LineState's numeric value; the legend below pairs P with Own, E with
  // Gone and N with Missing, and value 0 prints no mark.
  static constexpr const char* kMarks[] = {"", "P", "E", "N"};  // by LineState
  for (const BudgetLineChange& l : c.lines)
    table.rows.push_back({l.number, l.code, l.quantity, amountText(l.olderUnitPrice), amountText(l.newerUnitPrice),
                          percentText(changePercent(l.olderUnitPrice, l.newerUnitPrice)), amountText(l.olderTotal),
                          amountText(l.newerTotal), kMarks[static_cast<int>(l.state)]});
  // An empty row draws no cells and so separates the lines from the totals.
  table.rows.push_back({});
  table.rows.push_back({"", store::cp("TOTAL SIN I.V.A."), "", "", "",
                        percentText(changePercent(c.olderSubtotal, c.newerSubtotal)), amountText(c.olderSubtotal),
                        amountText(c.newerSubtotal), ""});
  table.rows.push_back({"", "TOTAL PRESUPUESTO", "", "", "", percentText(changePercent(c.olderTotal, c.newerTotal)),
                        amountText(c.olderTotal), amountText(c.newerTotal), ""});
  table.closing = {"P: " + lineStateText(LineState::Own) + "   E: " + lineStateText(LineState::Gone) +
                   "   N: " + lineStateText(LineState::Missing)};
  return printTable(job, destination, table);
}

}  // namespace baltu::compare
