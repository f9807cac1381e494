// Hand-made insumo tables: a few materials, equipment and labour rows of each
// type, and the compound records behind the "C" rows.
#pragma once

#include <string>
#include <vector>

#include "store/record.h"
#include "store/tables.h"
#include "store/text.h"

namespace baltu::insumos::test {

inline store::Record material(std::string code, std::string description, std::string supplier, std::string type) {
  return store::Record::fromFields(
      {store::rightAlign(code, 8), description, "m3  ", "  1.234,50", "01/09/2011", supplier, type});
}

inline store::Record equipmentRow(std::string code, std::string description, std::string supplier, std::string type) {
  return store::Record::fromFields(
      {store::rightAlign(code, 8), description, "hr  ", "0,0012", "  9.000,00", "01/09/2011", supplier, type});
}

inline store::Record labourRow(std::string code, std::string description, std::string type) {
  return store::Record::fromFields({store::rightAlign(code, 8), description, "dia ", "    150,00", "01/09/2011", type});
}

// A compound record: `groups` (code, description, unit, quantity, cost[,
// depreciation]) in 15 slots of `size` fields from `first`, empty ones "0",
// and the total in the last field.
inline store::Record compound(std::string code, std::string description, std::size_t first, std::size_t size,
                              const std::vector<std::vector<std::string>>& groups, std::string total) {
  std::vector<std::string> fields = {store::rightAlign(code, 8), description, "m3"};
  while (fields.size() < first - 1) fields.push_back("x");
  for (std::size_t g = 0; g < 15; ++g) {
    for (std::size_t k = 0; k < size; ++k) {
      if (g < groups.size())
        fields.push_back(groups[g][k]);
      else
        fields.push_back(k == 0 ? "       0" : "");
    }
  }
  fields.push_back(total);
  return store::Record::fromFields(fields);
}

inline store::InsumoTables insumoTables() {
  store::InsumoTables t;
  t.editionName = "SEPTIEMBRE 2011";
  t.materials = {material("1", "ARENA", "AREPA C.A.", "S"), material("20", "CONCRETO", "SUMINISTROS SUR", "C"),
                 material("3", "EDF-9044 BASE", "ORVANEL", "P"), material("4", "GRAVA", "SUMINISTROS ESTE", "S"),
                 material("5", "ARENA", "OTRO", "S")};
  t.equipment = {equipmentRow("5", "WINCHE", "EQUIPOS SA", "S"), equipmentRow("6", "MEZCLADORA", "EQUIPOS SA", "C"),
                 equipmentRow("7", "GRUA", "GRUAS CA", "P")};
  t.labour = {labourRow("30", "ALBANIL", "S"), labourRow("31", "CUADRILLA", "C")};
  t.compoundMaterials = {compound("20", "CONCRETO", 4, 5,
                                  {{"       1", "ARENA", "m3", "0,5000", "617,25"},
                                   {"       4", "GRAVA", "m3", "0,8000", "987,60"},
                                   {"       5", "ARENA", "m3", "0,1000", "123,45"}},
                                  "1.728,30")};
  t.compoundEquipment = {
      compound("6", "MEZCLADORA", 5, 6, {{"       5", "WINCHE", "hr", "1,0000", "9.000,00", "0,0012"}}, "9.000,00")};
  t.compoundLabour = {compound("31", "CUADRILLA", 4, 5, {{"      30", "ALBANIL", "2,0000", "300,00", "z"}}, "300,00")};
  return t;
}

}  // namespace baltu::insumos::test
