// The seven insumo detail windows: which one a row opens, its captions and
// values, how the insumo's code is found when the code column is hidden, and
// the component list of a compound insumo with its count and total.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "insumos/selected_insumo.h"
#include "pricing/working_values.h"
#include "store/record.h"
#include "store/tables.h"

namespace baltu::insumos {

using pricing::InsumoKind;

enum class DetailWindow {
  MaterialSimple,
  MaterialCompound,
  MaterialPartida,  // a partida used as a material
  EquipmentSimple,
  EquipmentCompound,
  LabourSimple,
  LabourCompound,
};

inline constexpr std::size_t kShownValueLimit = 100;
inline constexpr int kDetailHelpContext = 10144;
inline constexpr int kPartidaDetailHelpContext = 10150;
inline constexpr std::string_view kListUsesText = "&Listar partidas en las que se utiliza este insumo";
inline constexpr std::string_view kNoUsesText = "No hay partidas utilizando este insumo";

// The texts a row hands over: F1 (with /I) or F2 up to the type field, each
// cut to 100 characters.
std::vector<std::string> shownValues(InsumoKind kind, const store::Record& row, bool withCodes);

// The window for the kind and the type (the last shown value, trimmed);
// nothing for any other type.
std::optional<DetailWindow> detailWindowFor(InsumoKind kind, std::string_view type);
std::string detailCaption(DetailWindow window);  // "Detalle de Material Simple", ...
bool isCompound(DetailWindow window);
InsumoKind kindOf(DetailWindow window);

struct ComponentColumn {
  std::string title;  // Windows-1252, trailing blanks kept
  int width = 0;
  int alignment = 0;  // 0 left, 1 centre, 2 right
};

struct InsumoDetail {
  DetailWindow window = DetailWindow::MaterialSimple;
  std::string caption;
  std::vector<std::string> captions;  // "Código: ", "Descripción: ", ...
  std::vector<std::string> values;    // one per caption, each preceded by a blank
  std::string code;                   // for the where-used search
  std::string description;

  // Compound windows only.
  std::string componentTitle;  // "Materiales que componen este Insumo"
  std::string countLabel;      // "Total Materiales:  3"
  std::string totalLabel;      // "Costo Total:  1.234,56"
  std::vector<ComponentColumn> columns;
  std::vector<std::vector<std::string>> components;  // one row per group, fields as stored

  // The value label: the values one per line.
  std::string valueColumn() const;
};

// Everything a detail window shows for the row, or nothing when the row's
// type opens no window. `row` is the clicked row of the kind's simple table.
std::optional<InsumoDetail> buildInsumoDetail(const store::InsumoTables& tables, InsumoKind kind,
                                              const store::Record& row, bool withCodes);

// The insumo "&Listar partidas en las que se utiliza este insumo" lists: the
// record of the kind's table that holds the code the window found at opening,
// so that the listing and the button's count are about the same insumo (without
// /I two insumos of one description both name the first). The clicked row when
// no record holds that code.
SelectedInsumo listedInsumo(const store::InsumoTables& tables, const InsumoDetail& detail,
                            const store::Record& clicked);

}  // namespace baltu::insumos
