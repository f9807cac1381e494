/*
 * Sums the materials, equipment and labour used by the unit-price analyses of a budget's guide
 * lines into one row per distinct item, and derives the labour listing's closing amounts.
 * gatherResources puts the values in use in force, analyses each guide line and feeds the result
 * to a ResourceGatherer. The gatherer's add merges rows through code-keyed index maps, and its
 * finish returns a sorted copy; the FCAS percent is then chosen from the gathered values and the
 * rule. summariseLabour works only on finished lists and working values, so the printed and
 * spreadsheet summaries share one computation that differs only by SummaryForm.
 */
#include "budget/budget_resources.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>

#include "budget/budget_session.h"
#include "budget/budget_totals.h"
#include "store/number_text.h"
#include "store/tables.h"
#include "store/text.h"

namespace baltu::budget {
namespace {

namespace line = pricing::line;

std::string trimmed(std::string_view text) { return std::string(store::trim(text)); }

double number(std::string_view text) { return store::parseDisplayNumber(text); }

// Days of work a partida line takes: its quantity over the daily output (the
// analysis prices per day and divides by the output; no output leaves it per day).
double workDays(const store::Record& partida, double lineQuantity) {
  // The output is rounded to three decimals first; a zero, negative or unparsable output gives the
  // quantity itself. For example, quantity 30 with output 7.5 gives 4 days.
  const double rendimiento = store::round3(number(partida.field(store::field::kRendimiento)));
  return rendimiento > 0 ? lineQuantity / rendimiento : lineQuantity;
}

// Index of the row with `key`, adding one made by `make` when there is none.
template <typename Row, typename Make>
Row& rowFor(std::vector<Row>& rows, std::map<std::string, std::size_t>& index, const std::string& key, Make make) {
  // try_emplace stores the index the row will take (rows.size()) only for a new key, and `make`
  // runs only then. The first occurrence of a code therefore fixes its description, unit and cost;
  // later analyses only add to its amounts.
  const auto [at, added] = index.try_emplace(key, rows.size());
  if (added) rows.push_back(make());
  return rows[at->second];
}

struct TransportRecord {
  const char* code;
  const char* description;
  int percent;
};
// These three rows always occupy the first slots of `materials`. add credits them by matching
// percent, so a "%" line whose marker is not 10, 5 or 1 adds to none of them.
constexpr TransportRecord kTransport[] = {{"1566", "TRANSPORTE DE MATERIALES (10%)", 10},
                                          {"1570", "TRANSPORTE DE MATERIALES (5%)", 5},
                                          {"1709", "TRANSPORTE DE MATERIALES (1%)", 1}};

template <typename Row>
void sortRows(typename std::vector<Row>::iterator first, typename std::vector<Row>::iterator last, bool byCode) {
  // stable_sort keeps first-gathered order among equal keys. Codes are right-aligned to 8
  // characters before comparing, so codes of different lengths line up at their last character.
  std::stable_sort(first, last, [byCode](const Row& a, const Row& b) {
    if (byCode) return store::rightAlign(a.code, 8) < store::rightAlign(b.code, 8);
    return a.description < b.description;
  });
}

}  // namespace

// A line needs a link and must not be marked not found, added-not-found or own; only these lines
// are analysed and gathered.
bool isGuideLine(const BudgetLine& line) {
  return line.link.has_value() && line.status != status::kNotFound && line.status != status::kAddedNotFound &&
         line.status != status::kOwn;
}

// The constructor always adds the transport rows, so this is true only once some other material
// has been gathered.
bool ResourceLists::hasMaterials() const { return materials.size() > std::size(kTransport); }

// Transport rows are excluded here and summed apart in transportTotal; together the two cover
// every material row.
store::Cents ResourceLists::materialsTotal() const {
  store::Cents sum = 0;
  for (const MaterialRow& row : materials)
    if (!row.transport) sum += row.total;
  return sum;
}

store::Cents ResourceLists::transportTotal() const {
  store::Cents sum = 0;
  for (const MaterialRow& row : materials)
    if (row.transport) sum += row.total;
  return sum;
}

store::Cents ResourceLists::equipmentTotal() const {
  store::Cents sum = 0;
  for (const EquipmentRow& row : equipment) sum += row.total;
  return sum;
}

store::Cents ResourceLists::labourTotal() const {
  store::Cents sum = 0;
  for (const LabourRow& row : labour) sum += row.total;
  return sum;
}

double ResourceLists::labourDays() const {
  double sum = 0;
  for (const LabourRow& row : labour) sum += row.days;
  return sum;
}

// Each transport row starts with a zero total and unit "%", so finish can skip these rows by
// position.
ResourceGatherer::ResourceGatherer() {
  for (const TransportRecord& t : kTransport) {
    MaterialRow row;
    row.code = t.code;
    row.description = t.description;
    row.unit = "%";
    row.transport = true;
    lists_.materials.push_back(row);
  }
}

void ResourceGatherer::add(const store::Record& partida, const pricing::PartidaAnalysis& analysis,
                           double lineQuantity) {
  for (const store::Record& m : analysis.materials) {
    const std::string unit = trimmed(m.field(line::kUnit));
    if (unit == "%") {
      // Only the line the analysis priced the transport on carries an amount.
      const int percent = pricing::transportMarker(m.field(line::kDescription));
      // Each line's transport amount is rounded before it is added, so the transport totals are
      // sums of rounded per-line amounts.
      const store::Cents amount = store::round2Cents(number(m.field(line::kTotal)) * lineQuantity);
      for (std::size_t t = 0; t < std::size(kTransport); ++t)
        if (kTransport[t].percent == percent) lists_.materials[t].total += amount;
      continue;
    }
    const std::string code = trimmed(m.field(line::kCode));
    MaterialRow& row = rowFor(lists_.materials, materialRows_, code, [&] {
      return MaterialRow{code, trimmed(m.field(line::kDescription)), unit, 0, number(m.field(line::kCost)), 0, false};
    });
    // The quantity accumulates unrounded, and the total is recomputed from it on every add.
    // Rounding therefore happens once on the whole quantity: three lines of 0.333 at cost 10 give
    // 0.999 × 10 = 9.99, not three rounded parts.
    row.quantity += number(m.field(line::kQuantity)) * lineQuantity;
    row.total = store::round2Cents(row.quantity * row.unitCost);
  }
  // Computed once per partida line and shared by its equipment and labour rows.
  const double days = workDays(partida, lineQuantity);
  for (const store::Record& e : analysis.equipment) {
    const std::string code = trimmed(e.field(line::kCode));
    const std::string cop = trimmed(e.field(line::kExtra));
    // The key joins code and coefficient with a tab, so the same equipment used with two
    // coefficients gives two rows.
    EquipmentRow& row = rowFor(lists_.equipment, equipmentRows_, code + '\t' + cop, [&] {
      const double cost = number(e.field(line::kCost));
      // The daily cost is the cost times the coefficient read as a number; cost 1000 with
      // coefficient 0.002 gives 2 per day.
      return EquipmentRow{
          code, trimmed(e.field(line::kDescription)), trimmed(e.field(line::kUnit)), cop, cost, 0, cost * number(cop),
          0};
    });
    row.days += number(e.field(line::kQuantity)) * days;
    row.total = store::round2Cents(row.days * row.dailyCost);
  }
  for (const store::Record& w : analysis.labour) {
    const std::string code = trimmed(w.field(line::kCode));
    // Stays empty until a labour record with a non-empty date arrives; the first such date is kept
    // for the rest of the run.
    if (lists_.wageDate.empty()) lists_.wageDate = trimmed(w.field(line::kExtra));
    LabourRow& row = rowFor(lists_.labour, labourRows_, code, [&] {
      return LabourRow{code, trimmed(w.field(line::kDescription)), trimmed(w.field(line::kUnit)),
                       0,    number(w.field(line::kCost)),         0};
    });
    row.days += number(w.field(line::kQuantity)) * days;
    row.total = store::round2Cents(row.days * row.wage);
  }
}

// Works on a copy, so the gatherer's rows and index maps stay valid and finish could be called
// again. The first std::size(kTransport) material rows are left out of the sort.
ResourceLists ResourceGatherer::finish(bool sortByCode) {
  ResourceLists lists = lists_;
  sortRows<MaterialRow>(lists.materials.begin() + std::size(kTransport), lists.materials.end(), sortByCode);
  sortRows<EquipmentRow>(lists.equipment.begin(), lists.equipment.end(), sortByCode);
  sortRows<LabourRow>(lists.labour.begin(), lists.labour.end(), sortByCode);
  return lists;
}

bool fcasOneCase(const pricing::WorkingValues& values) {
  return values.fcasSource == pricing::FcasSource::EachPartida &&
         values.cestaticketMode == pricing::ValueMode::Predetermined &&
         values.bonoMode == pricing::ValueMode::Predetermined;
}

// A table FCAS wins outright. Otherwise the pair comes from the highest or weighted rule, and its
// first member is used in the FCAS1 case and the second in any other case. Both results are
// rounded to two decimals.
double listingFcasPercent(const BudgetDocument& document, const pricing::WorkingValues& values, FcasRule rule) {
  if (values.fcasSource == pricing::FcasSource::Table) return store::round2(values.fcas);
  const FcasPair pair = rule == FcasRule::Highest ? highestFcas(document) : weightedFcas(document);
  return store::round2(fcasOneCase(values) ? pair.first : pair.second);
}

namespace {

// An amount taken to two decimals.
store::Cents cents(double value) { return store::round2Cents(value); }
// Converts cents back to a plain amount so ratios and percentages work on Bs. values.
double money(store::Cents amount) { return store::centsToDouble(amount); }
// x / y, 0 when y is 0 (a budget without labour days).
double ratio(double x, double y) { return y != 0 ? x / y : 0; }

}  // namespace

// Works from M, the direct labour cost, and D, the labour days, through the FCAS amount and,
// outside the FCAS1 case, the cestaticket, compensation and bono.
LabourSummary summariseLabour(const ResourceLists& lists, const pricing::WorkingValues& values, double fcasPercent,
                              SummaryForm form) {
  LabourSummary s;
  s.directCost = lists.labourTotal();
  s.days = lists.labourDays();
  const double m = money(s.directCost);
  // ratio returns 0 for zero days, so a budget without labour gets zero hour and day costs instead
  // of a division by zero.
  s.hourCost = cents(ratio(m, 8 * s.days));
  s.averageWage = cents(ratio(m, s.days));
  s.hours = 8 * s.days;
  s.fcasPercent = fcasPercent;
  s.fcasIncludesAllowances = fcasOneCase(values);
  // The FCAS amount applies to M alone; for example, M = 10000 at 150 % gives 15000.
  s.fcasAmount = cents(m * fcasPercent / 100);
  s.withFcas = s.directCost + s.fcasAmount;
  s.cestaticketText = store::moneyDisplay(values.cestaticket);
  s.bonoText = store::moneyDisplay(values.bono);
  s.generalTotal = s.withFcas;
  // In the FCAS1 case the FCAS already includes the allowances, so the general total stays at M +
  // F.
  if (!s.fcasIncludesAllowances) {
    // Whole days are the labour days rounded up; 12.3 days give 13.
    const double n = std::ceil(s.days);
    s.wholeDays = n;
    s.cestaticket = cents(money(values.cestaticket) * n);
    // The printed form computes a compensation from one whole day upward, while the spreadsheet
    // form needs more than 5 days. For example, n = 3 in printed form gives w = 0, q = 0.10, r2 =
    // 1 and P = 33.33333.
    const bool noCompensation = n <= 0 || (form == SummaryForm::Spreadsheet && n <= 5);
    if (!noCompensation) {
      const double w = std::floor(n / 5);
      const double r = 2 * w;
      const double q = store::round2((r + n) / 30.42);
      const double r2 = std::ceil(1.42 * q + r);
      // The percentage is rounded to five decimals. For n = 12: w = 2, r = 4, q = round2(16 /
      // 30.42) = 0.53, r2 = ceil(0.7526 + 4) = 5, and P = 100 × 5/12 = 41.66667.
      s.compensationPercent = std::round(100 * ((n + r2) / n - 1) * 100000) / 100000;
    }
    // The compensation is P percent of the cestaticket amount C, not of the daily cestaticket
    // value.
    s.compensation = cents(s.compensationPercent * money(s.cestaticket) / 100);
    // The bono counts whole days in the spreadsheet form and fractional days in the printed form.
    s.bono = cents(money(values.bono) * (form == SummaryForm::Spreadsheet ? n : s.days));
    s.generalTotal = s.withFcas + s.cestaticket + s.compensation + s.bono;
  }
  const double t = money(s.generalTotal);
  // Same ratios as for M, now over the general total T; they are 0 when there are no labour days.
  s.generalHourCost = cents(ratio(t, 8 * s.days));
  s.generalAverageWage = cents(ratio(t, s.days));
  return s;
}

}  // namespace baltu::budget

namespace baltu::budget {

// The analysis loop and `eachLine` run inside withValuesInUse, so the budget's values apply during
// them and are restored afterwards. `values` is copied from the context while those values are in
// force. Because of that copy, the FCAS percent worked out after the restore still follows the
// values the lines were priced with.
GatheredResources gatherResources(BudgetSession& session, FcasRule rule, bool sortByCode, store::UserInterface& ui,
                                  const EachGuideLine& eachLine) {
  GatheredResources gathered;
  ResourceGatherer gatherer;
  session.withValuesInUse([&] {
    const pricing::PricingSession& pricing = session.environment().pricing;
    const pricing::PricingContext context = pricing.context(ui);
    const pricing::GuideContext& guide = pricing.guide(session.environment().guide);
    gathered.values = context.user;
    for (const BudgetLine& line : session.document().lines) {
      if (!isGuideLine(line)) continue;
      // Each guide line is analysed anew with the values in force; `eachLine` runs after the line
      // has been added.
      gatherer.add(*line.link, pricing::analysePartida(context, guide, *line.link), amountValue(line.quantity));
      if (eachLine) eachLine(line, context, guide);
    }
  });
  gathered.lists = gatherer.finish(sortByCode);
  gathered.fcasPercent = listingFcasPercent(session.document(), gathered.values, rule);
  return gathered;
}

}  // namespace baltu::budget
