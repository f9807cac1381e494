// The materials, equipment and labour a budget uses, gathered from the
// analyses of its guide lines: one row per distinct insumo with its amount for
// the whole budget. The printed listings and the spreadsheet files show them.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "budget/budget_document.h"
#include "pricing/analysis.h"
#include "pricing/working_values.h"
#include "store/money.h"
#include "store/record.h"
#include "store/user_interface.h"

namespace baltu::budget {

struct MaterialRow {
  std::string code;  // trimmed
  std::string description;
  std::string unit;
  double quantity = 0;  // for the whole budget
  double unitCost = 0;
  store::Cents total = 0;
  bool transport = false;  // one of the three transport records
};

// An equipment item used with one depreciation coefficient.
struct EquipmentRow {
  std::string code;
  std::string description;
  std::string unit;
  std::string cop;  // the depreciation coefficient as the component list holds it (trimmed)
  double equipmentCost = 0;
  double days = 0;       // units × budget quantity ÷ daily output, summed over the lines
  double dailyCost = 0;  // equipment cost × coefficient
  store::Cents total = 0;
};

struct LabourRow {
  std::string code;
  std::string description;
  std::string unit;
  double days = 0;  // workers × budget quantity ÷ daily output: man-days
  double wage = 0;  // Bs. per day
  store::Cents total = 0;
};

struct ResourceLists {
  // The three transport records first ("1566" 10 %, "1570" 5 %, "1709" 1 %),
  // then the materials.
  std::vector<MaterialRow> materials;
  std::vector<EquipmentRow> equipment;
  std::vector<LabourRow> labour;
  std::string wageDate;  // the date of the first labour category gathered

  bool hasMaterials() const;  // beyond the transport records
  store::Cents materialsTotal() const;
  store::Cents transportTotal() const;
  store::Cents equipmentTotal() const;
  store::Cents labourTotal() const;
  double labourDays() const;
};

// The lines whose partida is in the guide: status other than "1", "3" and "4", with a link.
bool isGuideLine(const BudgetLine& line);

class ResourceGatherer {
 public:
  ResourceGatherer();
  // Adds the analysis of one partida used `lineQuantity` times.
  void add(const store::Record& partida, const pricing::PartidaAnalysis& analysis, double lineQuantity);
  // The lists ordered by code (/I) or by description; the transport records stay first.
  ResourceLists finish(bool sortByCode);

 private:
  ResourceLists lists_;
  // Row of each key: the trimmed code (equipment: code and coefficient).
  std::map<std::string, std::size_t> materialRows_;
  std::map<std::string, std::size_t> equipmentRows_;
  std::map<std::string, std::size_t> labourRows_;
};

// The labour listing's closing amounts.
struct LabourSummary {
  store::Cents directCost = 0;   // M
  double days = 0;               // D
  store::Cents hourCost = 0;     // M / (8 D)
  store::Cents averageWage = 0;  // M / D
  double hours = 0;              // 8 D
  double fcasPercent = 0;
  bool fcasIncludesAllowances = false;  // the FCAS1 case
  store::Cents fcasAmount = 0;          // F
  store::Cents withFcas = 0;            // M + F
  std::string cestaticketText;          // daily amounts, "#,###.00"
  std::string bonoText;
  double wholeDays = 0;            // N
  store::Cents cestaticket = 0;    // C
  double compensationPercent = 0;  // P
  store::Cents compensation = 0;   // K
  store::Cents bono = 0;           // B
  store::Cents generalTotal = 0;   // T
  store::Cents generalHourCost = 0;
  store::Cents generalAverageWage = 0;
};

enum class SummaryForm { Printed, Spreadsheet };

// `fcasPercent` is the FCAS shown (table FCAS or the budget's FCAS result).
// The spreadsheet form leaves the compensation at 0 for 5 whole days or
// fewer and counts the bono on the whole days.
LabourSummary summariseLabour(const ResourceLists& lists, const pricing::WorkingValues& values, double fcasPercent,
                              SummaryForm form);

// "Usar FCAS:" of the budget window.
enum class FcasRule { Highest, Weighted };  // "Mayor valor", "Ponderado"

// The FCAS % the labour listing shows: the table FCAS when the values use one,
// else the budget's FCAS result by `rule`, first or second by the FCAS1 case;
// two decimals.
double listingFcasPercent(const BudgetDocument& document, const pricing::WorkingValues& values, FcasRule rule);

// Whether the listing is the FCAS1 case: FCAS, cestaticket and bono all predetermined.
bool fcasOneCase(const pricing::WorkingValues& values);

}  // namespace baltu::budget

namespace baltu::budget {

class BudgetSession;

// The resource lists of a budget with the values they were priced with.
struct GatheredResources {
  ResourceLists lists;
  pricing::WorkingValues values;  // the values in use while gathering
  double fcasPercent = 0;         // listingFcasPercent
  LabourSummary summary(SummaryForm form) const { return summariseLabour(lists, values, fcasPercent, form); }
};

// Analyses every guide line of the budget with the values in use and gathers
// what they use. `eachLine`, when given, runs for every guide line in order
// while those values are in force (the printed run draws its analysis there).
using EachGuideLine = std::function<void(const BudgetLine& line, const pricing::PricingContext& context,
                                         const pricing::GuideContext& guide)>;
GatheredResources gatherResources(BudgetSession& session, FcasRule rule, bool sortByCode, store::UserInterface& ui,
                                  const EachGuideLine& eachLine = {});

}  // namespace baltu::budget
