/*
 * Builds the three detail tables of a partida by walking its components with
 * pricing::walkComponents, making one Record per component whose insumo is found. From these it
 * derives the fixed column layouts, the captions and the detail-window texts. Each builder prices
 * a line from the component's quantity and the insumo's cost, stores the cost in display form,
 * then stable-sorts the lines by code. Material lines are then repriced when they name a transport
 * percentage, using the material total. Column k of a list shows field k + 1 of a line, so the
 * column order in makeColumns and the field order in the line builders must change together.
 */
#include "browser/detail_lines.h"

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <utility>

#include "pricing/component_walk.h"
#include "pricing/price_index.h"
#include "store/money.h"
#include "store/number_text.h"
#include "store/text.h"

namespace baltu::browser {
namespace {

namespace f = store::field;
namespace d = detail_field;
using store::Cents;
using store::Record;

// Sums saturate instead of overflowing on absurd data.
Cents addMoney(Cents a, Cents b) {
  Cents sum = 0;
  // Overflow can only happen when both values have the same sign, so the sign of b picks the
  // bound. For example, max + 1 gives max.
  if (__builtin_add_overflow(a, b, &sum))
    return b < 0 ? std::numeric_limits<Cents>::min() : std::numeric_limits<Cents>::max();
  return sum;
}

Record line(std::initializer_list<std::string_view> fields) {
  // The fields become fields 1..n of the record in the order listed.
  store::RecordBuilder builder(fields.size());
  for (std::string_view field : fields) builder.add(field);
  return builder.finish();
}

// Lines in order of their first eight characters; equal codes keep component order.
void sortByCode(std::vector<Record>& lines) {
  // A stable sort, so lines sharing a code keep the order in which the components were walked.
  std::stable_sort(lines.begin(), lines.end(),
                   [](const Record& a, const Record& b) { return pricing::leftEight(a) < pricing::leftEight(b); });
}

// The transport percentage a description names, 0 when none.
int transportPercent(std::string_view description) {
  // Both the spaced and the unspaced form count. Percentages are tried as 1, then 5, then 10, so a
  // description naming both "(1%)" and "(5%)" gives 1.
  const auto names = [&](std::string_view a, std::string_view b) {
    return description.find(a) != std::string_view::npos || description.find(b) != std::string_view::npos;
  };
  if (names("( 1%)", "(1%)")) return 1;
  if (names("( 5%)", "(5%)")) return 5;
  if (names("( 10%)", "(10%)")) return 10;
  return 0;
}

std::vector<Record> materialLines(const pricing::ComponentSources& s, std::string_view partidaCode) {
  std::vector<Record> lines;
  Cents sum = 0;  // of every line cost, the base of the transport percentages
  bool percentItem = false;
  pricing::walkComponents(
      s, InsumoKind::Material, partidaCode, pricing::AtMissingInsumo::Skip,
      [&](const pricing::ComponentUse& c) {
        const Record& m = c.insumo;
        // For materials the cost is quantity times cost only; the waste field is shown but not
        // multiplied in.
        const Cents cost = store::round2Cents(c.entry.quantity * c.cost);
        sum = addMoney(sum, cost);
        // A single material whose trimmed unit is "%" turns on the transport pass below.
        percentItem = percentItem || store::trim(m.field(f::kUnit)) == "%";
        lines.push_back(
            line({m.field(f::kCode), m.field(f::kDescription), m.field(f::kUnit), c.use().field(f::kComponentQuantity),
                  m.field(f::kMaterialCost), store::moneyDisplay(cost), c.use().field(f::kComponentExtra),
                  m.field(f::kMaterialDate), m.field(f::kMaterialType), m.field(f::kMaterialSupplier)}));
      },
      [](std::string_view) {});
  // Sorting comes before the transport pass, which changes values but not the order.
  sortByCode(lines);
  if (!percentItem) return lines;

  // Transport: unlike the analysis, every line naming a percentage is priced.
  for (Record& l : lines) {
    const int percent = transportPercent(l.field(d::kDescription));
    if (percent == 0) continue;
    // The base is the sum of every line's first cost, the transport lines' own costs included. For
    // example, a sum of 1,000.00 and "(5%)" give a unit price of 1,000.00 and a cost of 50.00.
    l.setField(d::kUnitPrice, store::moneyDisplay(sum));
    l.setField(d::kLineCost, store::moneyDisplay(store::round2Cents(store::centsToDouble(sum) * percent / 100)));
  }
  return lines;
}

std::vector<Record> equipmentLines(const pricing::ComponentSources& s, std::string_view partidaCode) {
  std::vector<Record> lines;
  pricing::walkComponents(
      s, InsumoKind::Equipment, partidaCode, pricing::AtMissingInsumo::Skip,
      [&](const pricing::ComponentUse& c) {
        const Record& e = c.insumo;
        // Unlike materials, equipment also multiplies in the component's extra value, the
        // depreciation coefficient.
        const Cents cost = store::round2Cents(c.entry.quantity * c.cost * c.entry.extra);
        lines.push_back(
            line({e.field(f::kCode), e.field(f::kDescription), e.field(f::kUnit), c.use().field(f::kComponentQuantity),
                  e.field(f::kEquipmentCost), store::moneyDisplay(cost), c.use().field(f::kComponentExtra),
                  e.field(f::kEquipmentDate), e.field(f::kEquipmentType), e.field(f::kEquipmentSupplier)}));
      },
      [](std::string_view) {});
  sortByCode(lines);
  return lines;
}

std::vector<Record> labourLines(const pricing::ComponentSources& s, std::string_view partidaCode) {
  std::vector<Record> lines;
  pricing::walkComponents(
      s, InsumoKind::Labour, partidaCode, pricing::AtMissingInsumo::Skip,
      [&](const pricing::ComponentUse& c) {
        const Record& w = c.insumo;
        // Labour has no extra factor and no extra column, which is why its lines have 8 fields.
        const Cents cost = store::round2Cents(c.entry.quantity * c.cost);
        lines.push_back(line({w.field(f::kCode), w.field(f::kDescription), w.field(f::kUnit),
                              c.use().field(f::kComponentQuantity), w.field(f::kLabourWage), store::moneyDisplay(cost),
                              w.field(f::kLabourDate), w.field(f::kLabourType)}));
      },
      [](std::string_view) {});
  sortByCode(lines);
  return lines;
}

std::vector<DetailColumn> makeColumns(std::initializer_list<std::pair<const char*, int>> columns) {
  // Alignments go by column position. The 8-column labour list uses the first eight, so its
  // "Fecha" and "Tipo" are centred.
  static constexpr ColumnAlignment kAlignments[] = {
      ColumnAlignment::Right,  ColumnAlignment::Left,  ColumnAlignment::Centre, ColumnAlignment::Centre,
      ColumnAlignment::Right,  ColumnAlignment::Right, ColumnAlignment::Centre, ColumnAlignment::Centre,
      ColumnAlignment::Centre, ColumnAlignment::Left};
  std::vector<DetailColumn> out;
  std::size_t k = 0;
  for (const auto& [title, width] : columns) {
    // Only the first column is marked as the code column, and each column shows field k + 1, its
    // 1-based position. Titles pass through store::cp.
    out.push_back(DetailColumn{store::cp(title), width, kAlignments[k], k + 1, k == 0});
    ++k;
  }
  return out;
}

}  // namespace

// Labour lines have 8 fields; material and equipment lines have 10.
std::size_t detailFieldCount(InsumoKind kind) { return kind == InsumoKind::Labour ? 8 : 10; }

// Equipment shares field 9 with materials; labour's type is field 8.
std::size_t detailTypeField(InsumoKind kind) { return kind == InsumoKind::Labour ? d::kLabourType : d::kMaterialType; }

const std::vector<Record>& DetailLines::of(InsumoKind kind) const {
  switch (kind) {
    case InsumoKind::Material: return materials;
    case InsumoKind::Equipment: return equipment;
    case InsumoKind::Labour: return labour;
  }
  // Reached only by a value outside the enum; it falls back to the materials.
  return materials;
}

// Three separate walks over the same partida, one per kind.
DetailLines buildDetailLines(const pricing::ComponentSources& sources, std::string_view partidaCode) {
  DetailLines lines;
  lines.materials = materialLines(sources, partidaCode);
  lines.equipment = equipmentLines(sources, partidaCode);
  lines.labour = labourLines(sources, partidaCode);
  return lines;
}

std::string detailListTitle(InsumoKind kind, std::size_t count) {
  const char* word = kind == InsumoKind::Material    ? "Materiales ("
                     : kind == InsumoKind::Equipment ? "Equipos ("
                                                     : "Mano de Obra (";
  // For example, Equipment with 3 lines gives "Equipos (3)".
  return word + std::to_string(count) + ")";
}

const std::vector<DetailColumn>& detailColumns(InsumoKind kind) {
  // The column tables are built once, on the first call, and references to them are returned after
  // that.
  static const std::vector<DetailColumn> materials = makeColumns({{"Código ", 60},
                                                                  {"Descripción", 160},
                                                                  {"Unidad", 65},
                                                                  {"Cantidad", 85},
                                                                  {"Precio Unitario", 100},
                                                                  {"Costo Total", 100},
                                                                  {"Desperdicio", 70},
                                                                  {"Fecha", 65},
                                                                  {"Tipo", 35},
                                                                  {"Proveedor", 300}});
  static const std::vector<DetailColumn> equipment = makeColumns({{"Código ", 55},
                                                                  {"Descripción", 160},
                                                                  {"Unidad", 65},
                                                                  {"Cantidad", 85},
                                                                  {"Precio Unitario", 100},
                                                                  {"Costo Total", 100},
                                                                  {"Depreciación", 85},
                                                                  {"Fecha", 65},
                                                                  {"Tipo", 35},
                                                                  {"Proveedor", 300}});
  static const std::vector<DetailColumn> labour = makeColumns({{"Código ", 55},
                                                               {"Descripción", 160},
                                                               {"Unidad", 65},
                                                               {"Cantidad", 85},
                                                               {"Precio Unitario", 100},
                                                               {"Costo Total", 100},
                                                               {"Fecha", 65},
                                                               {"Tipo", 35}});
  switch (kind) {
    case InsumoKind::Material: return materials;
    case InsumoKind::Equipment: return equipment;
    case InsumoKind::Labour: return labour;
  }
  return materials;
}

std::vector<DetailColumn> shownDetailColumns(InsumoKind kind, bool withCodes, bool asInsumos) {
  std::vector<DetailColumn> out;
  for (const DetailColumn& column : detailColumns(kind)) {
    // Dropping the code column leaves the field numbers as they are, so every remaining column
    // still shows its own field.
    if (!withCodes && column.codeColumn) continue;
    out.push_back(column);
    // Only "Proveedor" narrows, from 300 to 160 pixels.
    if (asInsumos && column.title == "Proveedor") out.back().width = 160;
  }
  return out;
}

std::string detailWindowCaption(InsumoKind kind) {
  switch (kind) {
    case InsumoKind::Material: return "Detalle del Material utilizado en la partida";
    case InsumoKind::Equipment: return "Detalle del Equipo utilizado en la partida";
    case InsumoKind::Labour: return "Detalle de la Mano de Obra utilizada en la partida";
  }
  // Reached only by a value outside the enum.
  return {};
}

std::vector<std::string> detailCaptions(InsumoKind kind, bool withCodes) {
  std::vector<const char*> texts;
  // The code caption comes first only with codes, matching the values, which start at kCode or at
  // kDescription.
  if (withCodes) texts.push_back("Código:");
  for (const char* text : {"Descripción:", "Unidad:", "Cantidad:"}) texts.push_back(text);
  switch (kind) {
    case InsumoKind::Material:
      texts.insert(texts.end(), {"Precio Unitario:", "Costo Total:", "Desperdicio:", "Fecha:", "Tipo:", "Proveedor:"});
      break;
    case InsumoKind::Equipment:
      texts.insert(texts.end(), {"Precio Unitario:", "Costo Total:", "Depreciación:", "Fecha:", "Tipo:", "Proveedor:"});
      break;
    case InsumoKind::Labour: texts.insert(texts.end(), {"Jornal Diario:", "Costo Total:", "Fecha:", "Tipo:"}); break;
  }
  std::vector<std::string> out;
  for (const char* text : texts) out.push_back(store::cp(text));
  return out;
}

std::string typeText(InsumoKind kind, std::string_view type) {
  // Only the trimmed letter is compared; unknown text is returned untrimmed.
  const std::string_view letter = store::trim(type);
  switch (kind) {
    case InsumoKind::Material:
      if (letter == "S") return "Material Simple";
      if (letter == "C") return "Material Compuesto";
      if (letter == "P") return "Partida como Insumo";
      break;
    case InsumoKind::Equipment:
      if (letter == "S") return "Equipo Simple";
      if (letter == "C") return "Equipo Compuesto";
      break;
    case InsumoKind::Labour:
      if (letter == "S") return "Mano de Obra Simple";
      if (letter == "C") return "Mano de Obra Compuesta";
      break;
  }
  return std::string(type);
}

std::string InsumoDetailTexts::valueColumn() const {
  std::string out;
  for (std::size_t i = 0; i < values.size(); ++i) {
    // Newlines go between values, with none at the end.
    if (i > 0) out += '\n';
    out += values[i];
  }
  return out;
}

std::optional<InsumoDetailTexts> insumoDetailTexts(InsumoKind kind, const Record& line, bool withCodes) {
  // substr clamps, so a shorter field is taken whole.
  const auto shown = [&](std::size_t n) { return line.field(n).substr(0, kDetailTextLimit); };
  const std::size_t first = withCodes ? d::kCode : d::kDescription;
  // An empty first text means no detail window is opened for the line.
  if (shown(first).empty()) return std::nullopt;
  InsumoDetailTexts texts;
  texts.caption = detailWindowCaption(kind);
  texts.captions = detailCaptions(kind, withCodes);
  // The loop runs from the first shown field to the last, inclusive. Material lines give 10 values
  // with codes and 9 without, which matches the caption count in each case.
  for (std::size_t n = first; n <= detailFieldCount(kind); ++n) {
    const std::string_view text = shown(n);
    // Each value starts with a blank before its text.
    std::string value = " ";
    value += n == detailTypeField(kind) ? typeText(kind, text) : std::string(text);
    texts.values.push_back(std::move(value));
  }
  return texts;
}

std::optional<insumos::SelectedInsumo> findLineInsumo(const store::InsumoTables& tables, InsumoKind kind,
                                                      const Record& line) {
  // The lookup always uses the code field, even when the list does not show codes.
  return insumos::findInsumoByCode(tables, kind, line.field(d::kCode));
}

}  // namespace baltu::browser
