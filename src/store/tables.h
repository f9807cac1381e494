// The in-memory tables of one edition: arrays of record strings.
#pragma once

#include <string>
#include <vector>

#include "store/component_table.h"
#include "store/table.h"

namespace baltu::store {

struct LoadOptions {
  bool sortByCode = false;  // the /I switch: tables sorted by code instead of description
};

struct InsumoTables {
  std::string editionName;  // trimmed
  Table materials;
  Table equipment;
  Table labour;
  Table compoundMaterials;
  Table compoundEquipment;
  Table compoundLabour;
};

struct GuideTables {
  Table partidas;
  ComponentTable materials;  // components, sorted by partida code
  ComponentTable equipment;
  ComponentTable labour;
};

// Field numbers of the table rows.
namespace field {
inline constexpr std::size_t kCode = 1;
inline constexpr std::size_t kDescription = 2;
inline constexpr std::size_t kUnit = 3;
// simple materials
inline constexpr std::size_t kMaterialCost = 4;
inline constexpr std::size_t kMaterialDate = 5;
inline constexpr std::size_t kMaterialSupplier = 6;
inline constexpr std::size_t kMaterialType = 7;
// simple equipment
inline constexpr std::size_t kEquipmentDepreciation = 4;
inline constexpr std::size_t kEquipmentCost = 5;
inline constexpr std::size_t kEquipmentDate = 6;
inline constexpr std::size_t kEquipmentSupplier = 7;
inline constexpr std::size_t kEquipmentType = 8;
// simple labour
inline constexpr std::size_t kLabourWage = 4;
inline constexpr std::size_t kLabourDate = 5;
inline constexpr std::size_t kLabourType = 6;
// compound materials: 15 component groups of 5 fields from F4 (code, description,
// unit, quantity, cost), then the total of the groups
inline constexpr std::size_t kCompoundMaterialFirstGroup = 4;
inline constexpr std::size_t kCompoundGroupCount = 15;
inline constexpr std::size_t kCompoundMaterialGroupSize = 5;
inline constexpr std::size_t kGroupQuantity = 3;  // within a group
inline constexpr std::size_t kGroupCost = 4;
inline constexpr std::size_t kCompoundMaterialTotal = 79;
// partidas
inline constexpr std::size_t kCovenin = 3;
inline constexpr std::size_t kPartidaUnit = 4;
inline constexpr std::size_t kRendimiento = 5;
inline constexpr std::size_t kBasePrice = 6;
inline constexpr std::size_t kRecalculatedPrice = 7;
inline constexpr std::size_t kFcas1 = 8;
inline constexpr std::size_t kFcas2 = 9;
inline constexpr std::size_t kCalculationBasis = 10;
inline constexpr std::size_t kMark = 11;
// components
inline constexpr std::size_t kComponentPartida = 1;
inline constexpr std::size_t kComponentInsumo = 2;
inline constexpr std::size_t kComponentQuantity = 3;
inline constexpr std::size_t kComponentExtra = 4;  // desperdicio or depreciation coefficient
}  // namespace field

}  // namespace baltu::store
