#include "budget/budget_workbook.h"

#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "budget/budget_totals.h"
#include "budget/workbook_file.h"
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
  lxw_format* percent;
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
  f.percent = workbook_add_format(book);
  format_set_num_format(f.percent, "0.00000");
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
std::string cell(lxw_col_t column, lxw_row_t row) { return cell(static_cast<char>('A' + column), row); }

// The formula that brings `cents`, an amount in cents computed with the
// program's very operations (so the spreadsheet's doubles are the program's),
// to whole cents as the program does: to the nearest, a tie to the even one;
// the result in Bs. A spreadsheet's ROUND rounds half away from zero and may
// read its argument to 15 digits only, so the fraction beyond the whole cents
// is taken apart first (subtracting the truncated cents leaves it exact): a
// fraction of exactly one half goes to the even neighbour (twice the rounded
// half), any other to the nearest (ROUND of the fraction alone).
std::string halfEvenCents(const std::string& cents) {
  const std::string whole = "TRUNC(" + cents + ")";
  const std::string fraction = cents + "-" + whole;
  return "IF(ABS(" + fraction + ")=0.5,2*ROUND(" + cents + "/2,0)," + whole + "+ROUND(" + fraction + ",0))/100";
}

// The sum of amounts in Bs. as the exact sum of their cents: the sum's double
// is the program's, for the products that follow it.
std::string sumOfCents(const std::string& range) { return "ROUND(SUM(" + range + "),2)"; }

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
    s.formula(row, 6, "=" + halfEvenCents(cell('E', row) + "*" + cell('F', row) + "*100"), money(total), f.money);
    ++row;
  }
  ++row;
  const std::string sumRange = d.lines.empty() ? "0" : sumOfCents(cell('G', first) + ":" + cell('G', row - 2));
  const lxw_row_t subtotalRow = row;
  s.text(row, 5, "Sub-Total Presupuesto Bs.:", f.bold);
  s.formula(row, 6, "=" + sumRange, money(sum), f.moneyBold);
  ++row;
  const lxw_row_t ivaRow = row;
  s.text(row, 4, "I.V.A. (%):", f.bold);
  s.number(row, 5, content.ivaPercent, f.money);
  const store::Cents iva = store::round2Cents(money(sum) * content.ivaPercent / 100);
  s.formula(row, 6, "=" + halfEvenCents(cell('G', subtotalRow) + "*" + cell('F', ivaRow) + "/100*100"), money(iva),
            f.moneyBold);
  ++row;
  s.text(row, 5, "TOTAL PRESUPUESTO Bs.:", f.bold);
  s.formula(row, 6, "=" + cell('G', subtotalRow) + "+" + cell('G', ivaRow), money(sum + iva), f.moneyBold);
}

// Where a resource sheet's rows went: rows [first, end), the description in
// column `offset` (after the code column), the money total in column `last`.
struct ResourceRows {
  lxw_row_t first;
  lxw_row_t end;
  lxw_col_t offset;
  lxw_col_t last;
  store::Cents total;  // the sum of the rows

  std::string range() const { return cell(last, first) + ":" + cell(last, end - 1); }
};

// A resource sheet: the rows, then its closing rows by `close(sheet, rows)`.
template <typename Row, typename WriteRow, typename Close>
void resourceSheet(lxw_workbook* book, const Formats& f, const WorkbookContent& content, const char* name,
                   const char* title, std::vector<std::string> titles, std::vector<double> widths,
                   const std::vector<Row>& rows, WriteRow writeRow, Close close) {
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
  store::Cents total = 0;
  for (const Row& r : rows) {
    if (withCode) s.text(row, 0, r.code);
    writeRow(s, row, offset, r);
    total += r.total;
    ++row;
  }
  close(s, ResourceRows{headingRow + 1, row, offset, static_cast<lxw_col_t>(titles.size() - 1), total});
}

// "Total Bs.:" and the sum of the rows.
void closeWithSum(Sheet& s, const ResourceRows& rows) {
  s.text(rows.end + 1, rows.last - 1, "Total Bs.:", s.formats_.bold);
  s.formula(rows.end + 1, rows.last, "=SUM(" + rows.range() + ")", money(rows.total), s.formats_.moneyBold);
}

// The closing rows of the printed labour listing, to its general total: the
// direct cost, the F.C.A.S. and, unless the F.C.A.S. includes them, the
// cestaticket, its compensation and the bono. Each amount is a formula over
// the cells of its factors (days, Bs. per day, a percentage) in the program's
// order of operations, rounded to cents as the program rounds.
void closeLabour(Sheet& s, const ResourceRows& rows, const GatheredResources& gathered) {
  const LabourSummary summary = gathered.summary(SummaryForm::Printed);
  const Formats& f = s.formats_;
  const lxw_col_t label = rows.offset;
  const auto unit = static_cast<lxw_col_t>(label + 1);
  const auto days = static_cast<lxw_col_t>(label + 2);
  const auto rate = static_cast<lxw_col_t>(label + 3);  // Bs. per day, or a percentage
  lxw_row_t row = rows.end + 1;
  // The row's label and amount; returns the amount's cell.
  const auto amount = [&](const char* text, const std::string& formula, store::Cents value) {
    s.text(row, label, store::cp(text), f.bold);
    s.formula(row, rows.last, "=" + formula, money(value), f.moneyBold);
    return cell(rows.last, row++);
  };
  const auto percent = [&](double value, lxw_format* format) {
    s.text(row, unit, "%");
    s.number(row, rate, value, format);
    return cell(rate, row);
  };
  // Bs. per day times the days of the row's days cell, in cents.
  const auto perDay = [&](store::Cents daily) {
    s.number(row, rate, money(daily), f.money);
    return cell(rate, row) + "*" + cell(days, row) + "*100";
  };

  const std::string direct = amount("Sub-total Mano de Obra Bs.:", sumOfCents(rows.range()), summary.directCost);
  s.text(row, label, store::cp("Total días-hombre:"), f.bold);
  s.number(row, days, summary.days, f.quantity);
  const std::string manDays = cell(days, row++);
  const bool included = summary.fcasIncludesAllowances;
  const std::string fcasPercent = percent(summary.fcasPercent, f.money);
  const std::string fcas = amount(included ? "F.C.A.S. (Incluye bonos) Bs.:" : "F.C.A.S. (No incluye bonos) Bs.:",
                                  halfEvenCents(direct + "*" + fcasPercent + "/100*100"), summary.fcasAmount);
  const std::string withFcas = amount("Total Mano de Obra + F.C.A.S. Bs.:", direct + "+" + fcas, summary.withFcas);
  std::string total;
  if (included) {
    for (const auto& [text, daily] :
         {std::pair{"Cestaticket (Incluído en F.C.A.S.) Bs.:", gathered.values.cestaticket},
          std::pair{"Bono de Transporte (Incluído en F.C.A.S.) Bs.:", gathered.values.bono}}) {
      s.text(row, label, store::cp(text), f.bold);
      s.number(row, rate, money(daily), f.money);
      s.text(row++, rows.last, "incluido en FCAS");
    }
    total =
        amount("Total Cestaticket + Bono de Transporte + Mano de Obra + F.C.A.S. Bs.:", withFcas, summary.generalTotal);
  } else {
    s.number(row, days, summary.wholeDays, nullptr);
    const std::string cestaticket =
        amount("Cestaticket Socialista Bs.:", halfEvenCents(perDay(gathered.values.cestaticket)), summary.cestaticket);
    const std::string compensation =
        amount("Factor de Compensación del Cestaticket Socialista Bs.:",
               halfEvenCents(percent(summary.compensationPercent, f.percent) + "*" + cestaticket + "/100*100"),
               summary.compensation);
    s.formula(row, days, "=" + manDays, summary.days, f.quantity);
    const std::string bono =
        amount("Bono de Transporte Bs.:", halfEvenCents(perDay(gathered.values.bono)), summary.bono);
    total = amount("Total Cestaticket + F.C.C.S. + Bono de Transporte + Mano de Obra + F.C.A.S. Bs.:",
                   withFcas + "+" + cestaticket + "+" + compensation + "+" + bono, summary.generalTotal);
  }
  ++row;
  amount("Total General de Mano de Obra Bs.:", total, summary.generalTotal);
}

// The budget sheet, then the resource sheets when gathered.
void budgetSheets(lxw_workbook* book, const WorkbookContent& content) {
  const Formats f = makeFormats(book);
  budgetSheet(book, f, content);
  if (content.resources != nullptr) {
    const ResourceLists& lists = content.resources->lists;
    if (lists.hasMaterials())
      resourceSheet(
          book, f, content, "Materiales", "LISTADO DE MATERIALES",
          {"DESCRIPCIÓN", "UNIDAD", "CANTIDAD", "COSTO UNITARIO", "COSTO TOTAL Bs."}, {50, 8, 14, 16, 18},
          lists.materials,
          [&](Sheet& s, lxw_row_t row, lxw_col_t c, const MaterialRow& m) {
            s.costRow(row, c, m.description, m.unit, m.quantity, m.unitCost, money(m.total));
          },
          closeWithSum);
    if (!lists.equipment.empty())
      resourceSheet(
          book, f, content, "Equipos", "LISTADO DE EQUIPOS",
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
          },
          closeWithSum);
    if (!lists.labour.empty())
      resourceSheet(
          book, f, content, "Mano de Obra", "LISTADO DE MANO DE OBRA",
          {"DESCRIPCIÓN", "UNIDAD", "DIAS", "COSTO UNITARIO", "COSTO TOTAL Bs."}, {50, 8, 14, 16, 18}, lists.labour,
          [&](Sheet& s, lxw_row_t row, lxw_col_t c, const LabourRow& w) {
            s.costRow(row, c, w.description, w.unit, w.days, w.wage, money(w.total));
          },
          [&](Sheet& s, const ResourceRows& rows) { closeLabour(s, rows, *content.resources); });
  }
}

}  // namespace

bool writeBudgetWorkbook(const std::filesystem::path& path, const WorkbookContent& content, std::string& error) {
  return writeWorkbookFile(
      path, [&](lxw_workbook* book) { budgetSheets(book, content); }, error);
}

}  // namespace baltu::budget
