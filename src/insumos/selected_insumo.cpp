/*
 * Turns a row of an insumo table into a SelectedInsumo and finds an insumo by code. insumoTable
 * picks the kind's table, findInsumoByCode scans it, and selectedInsumoOf copies that row's
 * trimmed fields, choosing the cost, date, supplier and type fields by kind; insumoTypeText gives
 * the words for a type letter.
 */
#include "insumos/selected_insumo.h"

#include <algorithm>

#include "store/text.h"

namespace baltu::insumos {

using pricing::InsumoKind;
namespace f = store::field;

// Material is also the fallback for any value outside the three cases.
const store::Table& insumoTable(const store::InsumoTables& tables, InsumoKind kind) {
  switch (kind) {
    case InsumoKind::Equipment: return tables.equipment;
    case InsumoKind::Labour: return tables.labour;
    case InsumoKind::Material: break;
  }
  return tables.materials;
}

SelectedInsumo selectedInsumoOf(InsumoKind kind, const store::Record& row) {
  // Each field is trimmed and copied, so the selection keeps its texts after the record goes.
  const auto text = [&](std::size_t n) { return std::string(store::trim(row.field(n))); };
  SelectedInsumo selected;
  selected.kind = kind;
  selected.code = text(f::kCode);
  selected.description = text(f::kDescription);
  selected.unit = text(f::kUnit);
  selected.classWord = std::string(classWord(kind));
  switch (kind) {
    case InsumoKind::Material:
      selected.cost = text(f::kMaterialCost);
      selected.date = text(f::kMaterialDate);
      selected.supplier = text(f::kMaterialSupplier);
      selected.type = text(f::kMaterialType);
      break;
    case InsumoKind::Equipment:
      selected.cost = text(f::kEquipmentCost);
      selected.date = text(f::kEquipmentDate);
      selected.supplier = text(f::kEquipmentSupplier);
      selected.depreciation = text(f::kEquipmentDepreciation);
      selected.type = text(f::kEquipmentType);
      break;
    case InsumoKind::Labour:
      selected.cost = text(f::kLabourWage);
      selected.date = text(f::kLabourDate);
      // Labour rows have no supplier field; depreciation stays empty for labour and material.
      selected.supplier = std::string(kNoSupplier);
      selected.type = text(f::kLabourType);
      break;
  }
  return selected;
}

std::optional<SelectedInsumo> findInsumoByCode(const store::InsumoTables& tables, InsumoKind kind,
                                               std::string_view code) {
  const store::Table& table = insumoTable(tables, kind);
  const std::string_view wanted = store::trim(code);
  // A linear scan; with duplicate codes the first row in table order wins.
  const auto found = std::find_if(table.begin(), table.end(),
                                  [&](const store::Record& row) { return store::trim(row.field(f::kCode)) == wanted; });
  if (found == table.end()) return std::nullopt;
  return selectedInsumoOf(kind, *found);
}

std::string insumoTypeText(std::string_view type) {
  const std::string_view letter = store::trim(type);
  if (letter == "S") return "Insumo Simple";
  if (letter == "C") return "Insumo Compuesto";
  if (letter == "P") return "Partida como Insumo";
  // The letter is compared trimmed, but other text comes back untrimmed, " X " staying " X ".
  return std::string(type);
}

}  // namespace baltu::insumos
