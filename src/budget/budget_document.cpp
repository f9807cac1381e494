#include "budget/budget_document.h"

#include "store/text.h"

namespace baltu::budget {

namespace {

struct GuideName {
  store::Guide guide;
  int number;
  const char* name;  // UTF-8 source text
};

constexpr GuideName kGuideNames[] = {
    {store::Guide::Guia1, 7, "Guía 1 - Edificaciones"},
    {store::Guide::Guia2, 8, "Guía 2 - Reparaciones y Mantenimiento"},
    {store::Guide::Guia3, 9, "Guía 3 - Urbanismo"},
    {store::Guide::Guia4, 40, "Guía 4 - Electromecánica"},
    {store::Guide::Guia5, 46, "Guía 5 - Vialidad"},
    {store::Guide::Guia6, 47, "Guía 6 - Eléctrica"},
    {store::Guide::Guia7, 58, "Guía 7 - Saneamiento Ambiental"},
    {store::Guide::Guia0, 12, "opción \"Guías Disponibles\""},
};

}  // namespace

const std::string& BudgetLine::field(int n) const { return const_cast<BudgetLine*>(this)->field(n); }

std::string& BudgetLine::field(int n) {
  switch (n) {
    case 1: return number;
    case 2: return code;
    case 3: return description;
    case 4: return unit;
    case 5: return quantity;
    case 6: return unitPrice;
    case 7: return total;
    case 8: return status;
    case 9: return ownMark;
    default: break;
  }
  static thread_local std::string none;
  none.clear();
  return none;
}

bool sameFields(const BudgetLine& a, const BudgetLine& b) {
  for (int n = 1; n <= 9; ++n)
    if (a.field(n) != b.field(n)) return false;
  return a.link.has_value() == b.link.has_value() && (!a.link || a.link->text() == b.link->text());
}

std::string untitledName() { return store::cp("Sin título"); }

std::string BudgetDocument::fileName() const { return file.empty() ? untitledName() : store::pathText(file); }

std::string BudgetDocument::caption() const { return "Presupuesto - " + fileName(); }

void renumberLines(std::vector<BudgetLine>& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i) lines[i].number = std::to_string(i + 1);
}

int budgetGuideNumber(store::Guide guide) {
  for (const GuideName& g : kGuideNames)
    if (g.guide == guide) return g.number;
  return 0;
}

std::optional<store::Guide> guideOfBudgetNumber(int number) {
  for (const GuideName& g : kGuideNames)
    if (g.number == number) return g.guide;
  return std::nullopt;
}

std::string budgetGuideName(int number) {
  for (const GuideName& g : kGuideNames)
    if (g.number == number) return store::cp(g.name);
  return store::cp("guía ") + std::to_string(number);
}

}  // namespace baltu::budget
