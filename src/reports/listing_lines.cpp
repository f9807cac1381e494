#include "reports/listing_lines.h"

#include "pricing/price_passes.h"
#include "store/text.h"

namespace baltu::reports {
namespace {

// Listings this long show a progress window that can cancel between rows.
constexpr std::size_t kProgressThreshold = 15;

// Inserts blanks into the gaps between words, rightmost gap first, until the line is
// `width` long. A line without a gap is left as it is.
std::string justified(std::string_view line, std::size_t width) {
  if (line.size() >= width) return std::string(line);
  std::vector<std::size_t> gapEnds;  // index after each run of blanks, left to right
  for (std::size_t i = 1; i < line.size(); ++i)
    if (line[i - 1] == ' ' && line[i] != ' ') gapEnds.push_back(i);
  if (gapEnds.empty()) return std::string(line);
  const std::size_t missing = width - line.size();
  const std::size_t gaps = gapEnds.size();
  std::string out;
  out.reserve(width);
  std::size_t from = 0;
  for (std::size_t g = 0; g < gaps; ++g) {
    out.append(line.substr(from, gapEnds[g] - from));
    const std::size_t fromRight = gaps - 1 - g;
    out.append(missing / gaps + (fromRight < missing % gaps ? 1 : 0), ' ');
    from = gapEnds[g];
  }
  out.append(line.substr(from));
  return out;
}

}  // namespace

std::string doubledQuotes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    out += c;
    if (c == '"') out += '"';
  }
  return out;
}

void writeFileLine(std::ostream& out, std::string_view text) { out << text << "\r\n"; }

std::string listingTitleLine(std::string_view editionName) {
  return std::string(editionName) + store::cp(" - Guía Referencial de Costos de Construcción");
}

std::vector<std::string> layOutDescription(std::string_view description, std::size_t width) {
  if (width < 2) width = 2;  // room for one character and the hyphen
  std::vector<std::string> lines;
  std::string_view rest = store::trim(description);
  while (rest.size() > width) {
    std::string line;
    std::size_t next = 0;
    if (rest[width] == ' ') {
      line = rest.substr(0, width);
      next = width + 1;
    } else if (const std::size_t blank = rest.substr(0, width).find_last_of(' '); blank != std::string_view::npos) {
      line = rest.substr(0, blank);
      next = blank + 1;
    } else {
      // One word longer than the line: cut it with a hyphen.
      line = std::string(rest.substr(0, width - 1)) + "-";
      next = width - 1;
    }
    lines.push_back(justified(store::trimRight(line), width));
    rest = store::trim(rest.substr(next));
  }
  lines.emplace_back(rest);
  return lines;
}

bool isNineThousandCode(std::string_view code) {
  const std::string_view trimmed = store::trim(code);
  return trimmed.starts_with("EDF") || trimmed.starts_with("REM");
}

bool fileStoppedBeforeRow(std::size_t k, std::size_t count, store::UserInterface* progress) {
  if (progress == nullptr || count <= kProgressThreshold) return false;
  store::UserInterface& ui = *progress;
  ui.showProgress("Preparando Partida " + std::to_string(k) + " de " + std::to_string(count));
  ui.showPercent(pricing::percentOf(static_cast<double>(k - 1) / static_cast<double>(count)));
  ui.processEvents();
  return ui.stopRequested();
}

std::string partidaCsvRow(std::size_t k, const store::Record& row, const std::vector<CsvColumn>& columns,
                          bool description) {
  std::string line = std::to_string(k) + ";";
  for (const auto& c : columns) {
    line += row.field(c.fieldNumber);
    line += ';';
  }
  if (description) line += doubledQuotes(store::trim(row.field(store::field::kDescription)));
  return line;
}

}  // namespace baltu::reports
