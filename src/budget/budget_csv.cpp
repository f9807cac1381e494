/*
 * Builds the CSV files of a budget export in memory and writes them: the budget itself and, when
 * the data is present, its materials, equipment and labour listings. CsvBuilder collects rows
 * ended by CR LF. Each file starts with the same header block, followed by its column row, data
 * rows and totals, padded with rows of commas. Row amounts are quoted English-style money, while
 * final totals are plain "#.00" numbers unless too long, in which case the file carries a warning.
 * exportBudgetCsv builds every file first, then writes them one by one and stops at the first
 * failure.
 */
#include "budget/budget_csv.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "budget/budget_totals.h"
#include "store/atomic_file.h"
#include "store/number_text.h"
#include "store/system_error.h"
#include "store/text.h"

namespace baltu::budget {
namespace {

constexpr std::string_view kRowEnd = "\r\n";
// Seven commas make an empty row of eight cells; rows with text in the first cells add six or
// seven commas to keep the width.
constexpr std::string_view kSevenCommas = ",,,,,,,";
constexpr std::string_view kSixCommas = ",,,,,,";

// A text cell between quote characters, every quote inside doubled.
std::string csvText(std::string_view text) {
  std::string cell = "\"";
  // Example: ab"c becomes "ab""c".
  for (char c : text) {
    cell += c;
    if (c == '"') cell += '"';
  }
  return cell + '"';
}

// "#,###.00" in the English style between quote characters: "1,234.50".
std::string englishAmount(double value) { return csvText(store::formatMask(value, store::Mask::Money)); }

// An exact amount with "#.00": "1234.50".
std::string plainAmount(store::Cents amount) {
  const bool negative = amount < 0;
  // Negating in unsigned arithmetic keeps the most negative amount from overflowing. Example:
  // -12345 cents gives "-123.45" and 5 gives "0.05".
  const unsigned long long magnitude =
      negative ? 0 - static_cast<unsigned long long>(amount) : static_cast<unsigned long long>(amount);
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%s%llu.%02llu", negative ? "-" : "", magnitude / 100, magnitude % 100);
  return buffer;
}

// "#.0000".
std::string plainQuantity(double value) {
  char buffer[64];
  // Rounded to four places first, then printed with exactly four decimals.
  std::snprintf(buffer, sizeof buffer, "%.4f", store::round4(value));
  return buffer;
}

class CsvBuilder {
 public:
  void row(std::string_view text) {
    bytes_ += text;
    bytes_ += kRowEnd;
  }
  void sevenCommas() { row(kSevenCommas); }

  void header(const BudgetDocument& document, const CsvHeader& header, std::string_view title) {
    row(csvText(header.presenter));
    sevenCommas();
    sevenCommas();
    row(std::string(title) + std::string(kSevenCommas));
    row(store::cp("Edición de Baltu de este presupuesto: ") + document.edition + std::string(kSevenCommas));
    sevenCommas();
    row("FECHA: ," + document.fecha + std::string(kSixCommas));
    sevenCommas();
    row("OBRA: ," + csvText(document.obra) + std::string(kSixCommas));
    row("CONTRATO: ," + csvText(document.contrato) + std::string(kSixCommas));
    sevenCommas();
    row("TOTAL PARTIDAS: ," + std::to_string(document.lines.size()) + std::string(kSixCommas));
    sevenCommas();
    sevenCommas();
  }

  // The final total of a file: "#.00", or, beyond 15 digits, the Spanish text
  // with its note and the warning naming `what`.
  void finalTotal(std::string_view label, store::Cents amount, std::string_view what) {
    const std::string plain = plainAmount(amount);
    // 16 characters allow 15 digits plus the point, for example "1234567890123.45". A negative
    // amount with 15 digits is 17 characters, so it takes the text path.
    if (plain.size() <= 16) {
      row(std::string(label) + plain);
      return;
    }
    // The quoted display text is followed by three empty cells and the note.
    row(std::string(label) + csvText(store::moneyDisplay(amount)) + store::cp(",,, <= ¡Numero guardado como texto!"));
    store::Message message;
    message.icon = store::MessageIcon::Exclamation;
    message.text = store::cp(
                       "Excel no puede manejar números que tengan mas de 15 dígitos, incluyendo los dígitos a la "
                       "derecha del punto o coma decimal.\r\n\r\n") +
                   store::cp("El total de dígitos de ") + csvText(store::cp(what)) +
                   store::cp(" excede este límite y se guardará de manera que Excel lo ") +
                   store::cp("muestre como texto para evitar perder precisión.");
    // Each builder calls finalTotal once, so at most one warning is kept per file.
    warning_ = message;
  }

  // Moves the bytes and the warning out, which leaves the builder empty.
  CsvFile finish() { return CsvFile{std::move(bytes_), std::move(warning_)}; }

 private:
  std::string bytes_;
  std::optional<store::Message> warning_;
};

// A resource row: an empty first cell, the code with /I, then each cell, every
// cell followed by a comma.
std::string resourceRow(const CsvHeader& header, std::string_view code, std::initializer_list<std::string> cells) {
  // Example with /I: ,"C1","desc",... where every cell, the last one included, is followed by a
  // comma.
  std::string row = ",";
  if (header.sortByCode) row += csvText(code) + ",";
  for (const std::string& cell : cells) row += cell + ",";
  return row;
}

// The header block, the rows `before` the columns, the column row (with
// ",CODIGO" under /I) and seven commas.
void startResourceFile(CsvBuilder& csv, const BudgetDocument& document, const CsvHeader& header, std::string_view title,
                       std::string_view columns, std::string_view before = {}) {
  csv.header(document, header, title);
  if (!before.empty()) csv.row(before);
  csv.row(store::cp(header.sortByCode ? ",CODIGO," : ",") + store::cp(columns));
  csv.sevenCommas();
}

std::string money(store::Cents amount) { return englishAmount(store::centsToDouble(amount)); }

}  // namespace

CsvFile budgetCsv(const BudgetDocument& document, const CsvHeader& header) {
  CsvBuilder csv;
  csv.header(document, header, "PRESUPUESTO");
  csv.row(store::cp(",N°,COVENIN,DESCRIPCIÓN,UNIDAD,CANTIDAD,P. UNITARIO,TOTAL Bs."));
  csv.sevenCommas();
  // The total is the sum of each line's total rounded to cents, not a total stored in the
  // document.
  store::Cents sum = 0;
  for (const BudgetLine& line : document.lines) {
    std::string row = ",";
    for (const std::string* text : {&line.number, &line.code, &line.description, &line.unit})
      row += csvText(*text) + ",";
    for (const std::string* amount : {&line.quantity, &line.unitPrice, &line.total})
      row += englishAmount(amountValue(*amount)) + ",";
    csv.row(row);
    sum += store::round2Cents(amountValue(line.total));
  }
  csv.sevenCommas();
  std::string iva = document.ivaText;
  // Example: an I.V.A. text of 16,00 becomes 16.00. Written unquoted, its comma would otherwise
  // split the cell.
  for (char& c : iva)
    if (c == ',') c = '.';
  csv.row(",,,,I.V.A. (%):,,," + iva);
  csv.finalTotal(",,,,Total Presupuesto Bs.:,,,", sum, "TOTAL PRESUPUESTO Bs.");
  return csv.finish();
}

CsvFile materialsCsv(const BudgetDocument& document, const CsvHeader& header, const ResourceLists& lists) {
  CsvBuilder csv;
  startResourceFile(csv, document, header, "LISTADO DE MATERIALES",
                    "DESCRIPCIÓN,UNIDAD,CANTIDAD,COSTO UNITARIO,COSTO TOTAL Bs.");
  for (const MaterialRow& m : lists.materials)
    csv.row(resourceRow(header, m.code,
                        {csvText(m.description), csvText(m.unit), csvText(plainQuantity(m.quantity)),
                         englishAmount(m.unitCost), money(m.total)}));
  // The materials and transport totals each get a row, and their sum is the final total.
  const store::Cents materials = lists.materialsTotal();
  const store::Cents transport = lists.transportTotal();
  csv.row(",,,,Total Materiales Bs.:,,," + plainAmount(materials));
  csv.row(",,,,Total Transporte de Materiales Bs.:,,," + plainAmount(transport));
  csv.finalTotal(",,,,Gran Total Materiales y Transporte Bs.:,,,", materials + transport,
                 "GRAN TOTAL MATERIALES Y TRANSPORTE Bs.");
  return csv.finish();
}

CsvFile equipmentCsv(const BudgetDocument& document, const CsvHeader& header, const ResourceLists& lists) {
  CsvBuilder csv;
  startResourceFile(csv, document, header, "LISTADO DE EQUIPOS",
                    "DESCRIPCIÓN,UNIDAD,COP,COSTO EQUIPO,DIAS,COSTO UNITARIO,COSTO TOTAL Bs.");
  for (const EquipmentRow& e : lists.equipment)
    csv.row(resourceRow(
        header, e.code,
        {csvText(e.description), csvText(e.unit), csvText(store::toParsableNumber(e.cop)),
         englishAmount(e.equipmentCost), csvText(plainQuantity(e.days)), englishAmount(e.dailyCost), money(e.total)}));
  csv.finalTotal(",,,,Gran Total Equipos Bs.:,,,", lists.equipmentTotal(), "GRAN TOTAL EQUIPOS Bs.");
  return csv.finish();
}

CsvFile labourCsv(const BudgetDocument& document, const CsvHeader& header, const ResourceLists& lists,
                  const LabourSummary& summary) {
  CsvBuilder csv;
  startResourceFile(csv, document, header, "LISTADO DE MANO DE OBRA",
                    "DESCRIPCIÓN,UNIDAD,DIAS,COSTO UNITARIO,COSTO TOTAL Bs.",
                    store::cp("FECHA DE VIGENCIA SALARIO CONVENCION COLECTIVA: ") + lists.wageDate);
  for (const LabourRow& w : lists.labour)
    csv.row(resourceRow(header, w.code,
                        {csvText(w.description), csvText(w.unit), csvText(plainQuantity(w.days)), englishAmount(w.wage),
                         money(w.total)}));
  csv.row(",,,Sub total Mano de Obra Bs.:,," + plainAmount(summary.directCost));
  // Hours and days are rounded to cents so they print through plainAmount with two decimals.
  csv.row(",,,Total horas-hombre: ,," + plainAmount(store::round2Cents(summary.hours)));
  csv.row(store::cp(",,,Total días-hombre: ,,") + plainAmount(store::round2Cents(summary.days)));
  csv.row(",,,Total Mano de Obra + F.C.A.S. Bs.:,," + plainAmount(summary.withFcas));
  csv.finalTotal(",,,Total General de Mano de Obra Bs.,,", summary.generalTotal, "GRAN TOTAL MANO DE OBRA Bs.");
  return csv.finish();
}

store::Message csvNotice() {
  // Thirty-six spaces go before each example file name.
  const std::string indent(36, ' ');
  store::Message message;
  message.icon = store::MessageIcon::Information;
  message.text = store::cp(
      "SÓLO SE CONVERTIRÁN A ARCHIVOS CSV LOS DATOS DEL PRESUPUESTO, LOS LISTADOS DE MATERIALES, EQUIPOS Y MANO DE "
      "OBRA, ASÍ COMO EL RESUMEN DEL PRESUPUESTO.\r\n\r\n"
      "LOS ANÁLISIS DE PRECIOS UNITARIOS NO SERÁN CONVERTIDOS AL FORMATO CSV.\r\n\r\n"
      "Los listados y el resumen se guardarán en archivos separados, cuyo nombre será igual al que usted coloque y a "
      "los cuales se les añadira una descripción de su contenido. Por ejemplo:\r\n\r\n"
      "Archivo de Presupuesto:\r\n" +
      indent +
      "Ppto 1.CSV\r\n"
      "Listado de Materiales:\r\n" +
      indent +
      "Ppto 1-MATERIALES.CSV\r\n"
      "Listado de Equipos:\r\n" +
      indent +
      "Ppto 1-EQUIPOS.CSV\r\n"
      "Listado de Mano de Obra:\r\n" +
      indent +
      "Ppto 1-MANO DE OBRA.CSV\r\n"
      "Resumen del Presupuesto:\r\n" +
      indent + "Ppto 1-RESUMEN.CSV");
  return message;
}

std::filesystem::path resourceCsvPath(const std::filesystem::path& chosen, std::string_view suffix) {
  std::string name = chosen.filename().string();
  std::string upper = store::toUpperCp(name);  // one byte per character: the same offsets
  // Removes every ".CSV", in any case, and restarts at the same offset after each erase. Example:
  // "Ppto 1.csv.CSV" becomes "Ppto 1" before the suffix is added.
  for (std::size_t at = upper.find(".CSV"); at != std::string::npos; at = upper.find(".CSV", at)) {
    name.erase(at, 4);
    upper.erase(at, 4);
  }
  return chosen.parent_path() / (name + std::string(suffix));
}

bool exportBudgetCsv(const std::filesystem::path& chosen, const BudgetDocument& document, const CsvHeader& header,
                     const CsvResources& resources, store::UserInterface& ui) {
  // Every file is built before any is written, so each one's warning can be shown just before it
  // is saved.
  std::vector<std::pair<std::filesystem::path, CsvFile>> files;
  files.emplace_back(chosen, budgetCsv(document, header));
  if (resources.lists != nullptr) {
    const ResourceLists& lists = *resources.lists;
    if (lists.hasMaterials())
      files.emplace_back(resourceCsvPath(chosen, kMaterialsSuffix), materialsCsv(document, header, lists));
    // Equipment and labour files are only made for non-empty lists, and labour also needs its
    // summary.
    if (!lists.equipment.empty())
      files.emplace_back(resourceCsvPath(chosen, kEquipmentSuffix), equipmentCsv(document, header, lists));
    if (!lists.labour.empty() && resources.labour != nullptr)
      files.emplace_back(resourceCsvPath(chosen, kLabourSuffix), labourCsv(document, header, lists, *resources.labour));
  }
  for (const auto& [path, file] : files) {
    if (file.warning) ui.showMessage(*file.warning);
    const store::WriteResult written = store::writeFileAtomically(path, file.bytes);
    if (written.ok) continue;
    store::Message message;
    message.icon = store::MessageIcon::Error;
    message.text = store::cp("Ha ocurrido un error al intentar guardar el archivo CSV.\r\nError:") +
                   store::writeFailureText(written) + store::cp("\r\nNombre de Archivo: ") +
                   store::pathText(path.filename()) + store::cp("\r\nUbicación: ") +
                   store::pathText(path.parent_path());
    ui.showMessage(message);
    // Files already written stay on disk, and the files after the failed one are not written.
    return false;
  }
  return true;
}

}  // namespace baltu::budget
