// The small budget the command tests open: the partida U311 of Guía 3 and a
// line the guide lacks, two of each at 50,00, with an I.V.A. of 10 % in its values.
#pragma once

#include <array>
#include <string>

#include "budget/pre_file.h"
#include "store/guide_id.h"

namespace baltu::test {

inline budget::PreFile twoLineBudget(const std::string& edition, int guide = 9, const std::array<bool, 7>& merged = {},
                                     const char* lineTotal = "100,00") {
  budget::PreFile file;
  file.guide = budget::guideInFile(store::Guide::Guia0, merged);
  file.guide.merged = guide == 12;
  file.guide.number = guide;
  file.edition = edition;
  file.obra = "Obra";
  file.values.values = {0, 0, 10, 0, 0, 0};
  file.values.texts = {"0,00", "0,00", "10,00", "0,00", "0,00", "0,00"};
  for (const char* code : {"U311", "X999"}) {
    budget::BudgetLine line;
    line.code = code;
    line.description = "d";
    line.unit = "m2";
    line.quantity = "2,00";
    line.unitPrice = "50,00";
    line.total = lineTotal;
    file.lines.push_back(line);
  }
  file.subtotal = "200";
  file.region = "RE01";
  return file;
}

}  // namespace baltu::test
