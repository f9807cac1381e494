// One partida's analysis in two editions, line beside line, each line marked
// when the other edition's analysis lacks it or holds it with another quantity
// or cost.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "startup/startup.h"
#include "store/guide_id.h"

namespace baltu::compare {

struct AnalysisLine {
  std::string code;
  std::string description;
  std::string quantity;  // display form, as the analysis shows them
  std::string cost;
  std::string total;
  bool changed = false;
};

struct AnalysisSection {
  std::vector<AnalysisLine> older;
  std::vector<AnalysisLine> newer;
};

struct AnalysisPair {
  AnalysisSection materials;
  AnalysisSection equipment;
  AnalysisSection labour;
  std::string olderRendimiento;  // empty when the edition lacks the partida
  std::string newerRendimiento;
};

// The partida of `guide` with the trimmed code `code` in either program.
AnalysisPair analysisPair(const startup::Program& older, const startup::Program& newer, store::Guide guide,
                          const std::string& code);

}  // namespace baltu::compare
