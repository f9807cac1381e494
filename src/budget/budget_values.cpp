#include "budget/budget_values.h"

namespace baltu::budget {

using pricing::AdminConcept;
using pricing::ValueMode;

BudgetValues budgetValuesOf(const pricing::AdminValues& values) {
  BudgetValues result;
  for (std::size_t k = 0; k < pricing::kAdminConceptCount; ++k) {
    const auto which = static_cast<AdminConcept>(k);
    result.values[k] = values[which].working();
    result.texts[k] = values.workingText(which);
    result.modes[k] = static_cast<int>(values[which].mode);
  }
  result.fcasSource = values.fcasSource == pricing::FcasSource::EachPartida ? 1 : 0;
  return result;
}

pricing::AdminValues withBudgetValues(const pricing::AdminValues& program, const BudgetValues& values) {
  pricing::AdminValues result = program;
  if (!values.known) return result;
  for (std::size_t k = 0; k < pricing::kAdminConceptCount; ++k) {
    pricing::AdminValue& value = result.values[k];
    value.mode = values.modes[k] != 0 ? ValueMode::User : ValueMode::Predetermined;
    (value.mode == ValueMode::User ? value.user : value.predetermined) = values.values[k];
  }
  result.fcasSource = values.fcasSource != 0 ? pricing::FcasSource::EachPartida : pricing::FcasSource::Table;
  return result;
}

BudgetValues budgetValuesFromChoice(const pricing::AdminValues& program, const pricing::AdminChoice& choice) {
  pricing::AdminValues chosen = program;
  chosen.applyChoice(choice);
  return budgetValuesOf(chosen);
}

std::array<ValueFrameText, 6> valueFrameTexts(const BudgetValues& values) {
  std::array<ValueFrameText, 6> texts;
  for (std::size_t k = 0; k < texts.size(); ++k)
    texts[k] = values.known ? ValueFrameText{values.texts[k], true} : ValueFrameText{"?  ", true};
  if (!values.known || values.fcasSource == 0) return texts;
  const auto at = [](AdminConcept which) { return static_cast<std::size_t>(which); };
  texts[at(AdminConcept::Fcas)] = {"por partida", false};
  if (values.modes[at(AdminConcept::Fcas)] == 0 && values.modes[at(AdminConcept::Cestaticket)] == 0 &&
      values.modes[at(AdminConcept::Bono)] == 0) {
    texts[at(AdminConcept::Cestaticket)] = {"en FCAS1", false};
    texts[at(AdminConcept::Bono)] = {"en FCAS1", false};
  }
  return texts;
}

}  // namespace baltu::budget
