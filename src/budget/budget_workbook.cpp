#include "budget/budget_workbook.h"

#include <xlsxwriter.h>

#include <system_error>
#include <vector>

#include "budget/budget_totals.h"
#include "store/money.h"
#include "store/number_text.h"
#include "store/text.h"

namespace baltu::budget {
namespace {

// Bolívar amounts, quantities and the header's bold text.
struct Formats {
  lxw_format* money;
  lxw_format* moneyBold;
  lxw_format* quantity;
  lxw_format* bold;
  lxw_format* heading;
  lxw_format* title;
  lxw_format* wrap;
};

Formats makeFormats(lxw_workbook* book) {
  Formats f{};
  f.money = workbook_add_format(book);
  format_set_num_format(f.money, "#,##0.00");
  f.moneyBold = workbook_add_format(book);
  format_set_num_format(f.moneyBold, "#,##0.00");
  format_set_bold(f.moneyBold);
  f.quantity = workbook_add_format(book);
  format_set_num_format(f.quantity, "#,##0.0000");
  f.bold = workbook_add_format(book);
  format_set_bold(f.bold);
  f.heading = workbook_add_format(book);
  format_set_bold(f.heading);
  format_set_border(f.heading, LXW_BORDER_THIN);
  format_set_align(f.heading, LXW_ALIGN_CENTER);
  format_set_text_wrap(f.heading);
  f.title = workbook_add_format(book);
  format_set_bold(f.title);
  format_set_font_size(f.title, 14);
  f.wrap = workbook_add_format(book);
  format_set_text_wrap(f.wrap);
  format_set_align(f.wrap, LXW_ALIGN_VERTICAL_TOP);
  return f;
}

std::string utf8(std::string_view cp1252) { return store::toUtf8(cp1252); }

// "G12" for row 11 (0-based) of column G.
std::string cell(char column, lxw_row_t row) { return std::string(1, column) + std::to_string(row + 1); }

class Sheet {
 public:
  Sheet(lxw_workbook* book, const Formats& formats, const char* name) : formats_(formats) {
    sheet_ = workbook_add_worksheet(book, name);
    worksheet_set_paper(sheet_, 1);  // letter
    worksheet_fit_to_pages(sheet_, 1, 0);
    worksheet_set_margins(sheet_, 0.5, 0.5, 0.75, 0.75);
  }

  void text(lxw_row_t row, lxw_col_t col, std::string_view cp1252, lxw_format* format = nullptr) {
    worksheet_write_string(sheet_, row, col, utf8(cp1252).c_str(), format);
  }
  void number(lxw_row_t row, lxw_col_t col, double value, lxw_format* format) {
    worksheet_write_number(sheet_, row, col, value, format);
  }
  void formula(lxw_row_t row, lxw_col_t col, const std::string& formula, double value, lxw_format* format) {
    worksheet_write_formula_num(sheet_, row, col, formula.c_str(), format, value);
  }

  // Description, unit, quantity, unit cost and total from column `c`.
  void costRow(lxw_row_t row, lxw_col_t c, std::string_view description, std::string_view unit, double quantity,
               double cost, double total) {
    text(row, c, description, formats_.wrap);
    text(row, c + 1, unit);
    number(row, c + 2, quantity, formats_.quantity);
    number(row, c + 3, cost, formats_.money);
    number(row, c + 4, total, formats_.money);
  }

  // The header block of every sheet; returns the first free row.
  lxw_row_t header(const WorkbookContent& content, std::string_view title) {
    const BudgetDocument& d = content.document;
    text(0, 0, content.header.presenter, formats_.bold);
    text(2, 0, title, formats_.title);
    text(3, 0, store::cp("Edición de Baltu de este presupuesto: ") + d.edition);
    text(5, 0, "FECHA:", formats_.bold);
    text(5, 1, d.fecha);
    text(6, 0, "OBRA:", formats_.bold);
    text(6, 1, d.obra);
    text(7, 0, "CONTRATO:", formats_.bold);
    text(7, 1, d.contrato);
    text(8, 0, "TOTAL PARTIDAS:", formats_.bold);
    number(8, 1, static_cast<double>(d.lines.size()), nullptr);
    return 10;
  }

  // Column headings at `row`, repeated on every printed page.
  void headings(lxw_row_t row, const std::vector<std::string>& titles) {
    for (std::size_t i = 0; i < titles.size(); ++i)
      text(row, static_cast<lxw_col_t>(i), store::cp(titles[i]), formats_.heading);
    worksheet_repeat_rows(sheet_, row, row);
  }

  void widths(const std::vector<double>& widths) {
    for (std::size_t i = 0; i < widths.size(); ++i)
      worksheet_set_column(sheet_, static_cast<lxw_col_t>(i), static_cast<lxw_col_t>(i), widths[i],
                           widths[i] > 30 ? formats_.wrap : nullptr);
  }

  lxw_worksheet* sheet_;
  const Formats& formats_;
};

double money(store::Cents amount) { return store::centsToDouble(amount); }

void budgetSheet(lxw_workbook* book, const Formats& f, const WorkbookContent& content) {
  Sheet s(book, f, "Presupuesto");
  const BudgetDocument& d = content.document;
  s.widths({6, 16, 50, 8, 12, 16, 18});
  const lxw_row_t headingRow = s.header(content, "PRESUPUESTO");
  s.headings(headingRow, {"N°", "COVENIN", "DESCRIPCIÓN", "UNIDAD", "CANTIDAD", "P. UNITARIO", "TOTAL Bs."});
  lxw_row_t row = headingRow + 1;
  const lxw_row_t first = row;
  store::Cents sum = 0;
  for (const BudgetLine& line : d.lines) {
    s.text(row, 0, line.number);
    s.text(row, 1, line.code);
    s.text(row, 2, line.description, f.wrap);
    s.text(row, 3, line.unit);
    s.number(row, 4, amountValue(line.quantity), f.money);
    s.number(row, 5, amountValue(line.unitPrice), f.money);
    const store::Cents total = store::round2Cents(amountValue(line.total));
    sum += total;
    s.formula(row, 6, "=ROUND(" + cell('E', row) + "*" + cell('F', row) + ",2)", money(total), f.money);
    ++row;
  }
  ++row;
  const std::string sumRange = d.lines.empty() ? "0" : "SUM(" + cell('G', first) + ":" + cell('G', row - 2) + ")";
  const lxw_row_t subtotalRow = row;
  s.text(row, 5, "Sub-Total Presupuesto Bs.:", f.bold);
  s.formula(row, 6, "=" + sumRange, money(sum), f.moneyBold);
  ++row;
  const lxw_row_t ivaRow = row;
  s.text(row, 4, "I.V.A. (%):", f.bold);
  s.number(row, 5, content.ivaPercent, f.money);
  const store::Cents iva = store::round2Cents(money(sum) * content.ivaPercent / 100);
  s.formula(row, 6, "=ROUND(" + cell('G', subtotalRow) + "*" + cell('F', ivaRow) + "/100,2)", money(iva), f.moneyBold);
  ++row;
  s.text(row, 5, "TOTAL PRESUPUESTO Bs.:", f.bold);
  s.formula(row, 6, "=" + cell('G', subtotalRow) + "+" + cell('G', ivaRow), money(sum + iva), f.moneyBold);
}

// A resource sheet: the rows, then a total under the money column `totalColumn`.
template <typename Row, typename WriteRow>
void resourceSheet(lxw_workbook* book, const Formats& f, const WorkbookContent& content, const char* name,
                   const char* title, std::vector<std::string> titles, std::vector<double> widths,
                   const std::vector<Row>& rows, WriteRow writeRow) {
  Sheet s(book, f, name);
  const bool withCode = content.header.sortByCode;
  if (withCode) {
    titles.insert(titles.begin(), "CODIGO");
    widths.insert(widths.begin(), 10);
  }
  s.widths(widths);
  const lxw_row_t headingRow = s.header(content, title);
  s.headings(headingRow, titles);
  lxw_row_t row = headingRow + 1;
  const lxw_col_t offset = withCode ? 1 : 0;
  for (const Row& r : rows) {
    if (withCode) s.text(row, 0, r.code);
    writeRow(s, row, offset, r);
    ++row;
  }
  const char last = static_cast<char>('A' + titles.size() - 1);
  store::Cents total = 0;
  for (const Row& r : rows) total += r.total;
  s.text(row + 1, static_cast<lxw_col_t>(titles.size() - 2), "Total Bs.:", f.bold);
  s.formula(row + 1, static_cast<lxw_col_t>(titles.size() - 1),
            "=SUM(" + cell(last, headingRow + 1) + ":" + cell(last, row - 1) + ")", money(total), f.moneyBold);
}

}  // namespace

bool writeBudgetWorkbook(const std::filesystem::path& path, const WorkbookContent& content, std::string& error) {
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  lxw_workbook* book = workbook_new(temporary.c_str());
  if (book == nullptr) {
    error = store::cp("No se pudo crear el libro de Excel.");
    return false;
  }
  const Formats f = makeFormats(book);
  budgetSheet(book, f, content);
  if (content.lists != nullptr) {
    const ResourceLists& lists = *content.lists;
    if (lists.hasMaterials())
      resourceSheet(book, f, content, "Materiales", "LISTADO DE MATERIALES",
                    {"DESCRIPCIÓN", "UNIDAD", "CANTIDAD", "COSTO UNITARIO", "COSTO TOTAL Bs."}, {50, 8, 14, 16, 18},
                    lists.materials, [&](Sheet& s, lxw_row_t row, lxw_col_t c, const MaterialRow& m) {
                      s.costRow(row, c, m.description, m.unit, m.quantity, m.unitCost, money(m.total));
                    });
    if (!lists.equipment.empty())
      resourceSheet(book, f, content, "Equipos", "LISTADO DE EQUIPOS",
                    {"DESCRIPCIÓN", "UNIDAD", "COP", "COSTO EQUIPO", "DIAS", "COSTO UNITARIO", "COSTO TOTAL Bs."},
                    {44, 8, 10, 16, 10, 16, 18}, lists.equipment,
                    [&](Sheet& s, lxw_row_t row, lxw_col_t c, const EquipmentRow& e) {
                      s.text(row, c, e.description, f.wrap);
                      s.text(row, c + 1, e.unit);
                      s.number(row, c + 2, store::parseDisplayNumber(e.cop), f.quantity);
                      s.number(row, c + 3, e.equipmentCost, f.money);
                      s.number(row, c + 4, e.days, f.quantity);
                      s.number(row, c + 5, e.dailyCost, f.money);
                      s.number(row, c + 6, money(e.total), f.money);
                    });
    if (!lists.labour.empty())
      resourceSheet(book, f, content, "Mano de Obra", "LISTADO DE MANO DE OBRA",
                    {"DESCRIPCIÓN", "UNIDAD", "DIAS", "COSTO UNITARIO", "COSTO TOTAL Bs."}, {50, 8, 14, 16, 18},
                    lists.labour, [&](Sheet& s, lxw_row_t row, lxw_col_t c, const LabourRow& w) {
                      s.costRow(row, c, w.description, w.unit, w.days, w.wage, money(w.total));
                    });
  }
  const lxw_error closed = workbook_close(book);
  std::error_code ignored;
  if (closed != LXW_NO_ERROR) {
    std::filesystem::remove(temporary, ignored);
    error = store::cp(lxw_strerror(closed));
    return false;
  }
  std::error_code renamed;
  std::filesystem::rename(temporary, path, renamed);
  if (renamed) {
    std::filesystem::remove(temporary, ignored);
    error = store::cp(renamed.message());
    return false;
  }
  return true;
}

}  // namespace baltu::budget
