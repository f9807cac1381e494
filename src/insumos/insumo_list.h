// The insumo list window's working state: the rows of one kind's simple table
// in one view (all, simple, compound, or the rows kept by a filter), the
// selection by row position, the search by code, description or supplier and
// the filter. The window only shows what this holds; the loaded tables are
// never reordered.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "pricing/working_values.h"
#include "store/row_selection.h"
#include "store/tables.h"
#include "store/user_interface.h"

namespace baltu::insumos {

using pricing::InsumoKind;

// The "Mostrar" options, numbered as the layout file stores them.
enum class InsumoView { All = 1, Simple = 2, Compound = 3 };
// The "Buscar por:" options, numbered as the layout file stores them.
enum class InsumoSearchKind { Code = 1, Description = 2, Supplier = 3 };

// The kind's simple table (every row the window lists) and compound table.
const store::Table& simpleTable(const store::InsumoTables& tables, InsumoKind kind);
const store::Table& compoundTable(const store::InsumoTables& tables, InsumoKind kind);
// The type field of a simple row: F7 materials, F8 equipment, F6 labour.
std::size_t typeField(InsumoKind kind);
// The field a search reads: F1, F2, or the supplier (F6 materials, F7
// equipment; labour has none, so its type field F6).
std::size_t searchedField(InsumoKind kind, InsumoSearchKind search);
// The search kind as the program settings store it: code 2, description 0, supplier 1.
int settingsSearchKind(InsumoSearchKind search);

enum class InsumoSearchStatus { EmptyText, NoMatch, Found };

struct InsumoSearchOutcome {
  InsumoSearchStatus status = InsumoSearchStatus::EmptyText;
  std::string searchText;  // upper-cased, as the no-match message shows it
  std::size_t matches = 0;
};

class InsumoList {
 public:
  explicit InsumoList(const store::InsumoTables& tables);

  // Fills the list with the view of the kind, in table order; clears the
  // filter and the selection.
  void show(InsumoKind kind, InsumoView view);

  InsumoKind kind() const { return kind_; }
  InsumoView view() const { return view_; }
  bool filtered() const { return filtered_; }
  std::size_t rowCount() const { return inUse_; }
  const store::Record& row(std::size_t index) const { return rows_.at(index); }

  // Selection by row position, as the list control holds it. Every change the
  // user makes disables "&Filtrar búsqueda".
  bool isSelected(std::size_t index) const;
  std::size_t selectedCount() const { return selection_.count(); }
  void setSelected(std::size_t index, bool selected);
  void clearSelection();
  // The selected rows in list order.
  std::vector<const store::Record*> selectedRows() const;

  // Whether "&Filtrar búsqueda" is enabled: only right after a search that found something.
  bool filterEnabled() const { return filterEnabled_; }
  void disableFilter() { filterEnabled_ = false; }

  // "&Buscar" over the rows of the view: the matches move to the top in their
  // order and are selected, the rest sorted by the searched field.
  InsumoSearchOutcome search(std::string_view text, InsumoSearchKind kind);
  // "&Nueva Búsqueda": nothing selected.
  void newSearch() { clearSelection(); }
  // "&Filtrar búsqueda": the selected rows (at the top) become the filtered
  // view, all of them selected; false and nothing changed when none is selected.
  bool filter();

  // "Insumos - Listado de Materiales Simples", ...
  std::string caption() const;
  // "Total Materiales Simples:", ...
  std::string counterLabel() const;
  // "M A T E R I A L E S    S I M P L E S", ... (the filtered view shows the kind alone).
  std::string kindBanner() const;

 private:
  const store::InsumoTables& tables_;
  InsumoKind kind_ = InsumoKind::Material;
  InsumoView view_ = InsumoView::All;
  bool filtered_ = false;
  std::vector<store::Record> rows_;
  std::size_t inUse_ = 0;
  store::RowSelection selection_;
  bool filterEnabled_ = false;
};

// "B U S C A N D O    P O R    C Ó D I G O", ... (Windows-1252).
std::string searchBanner(InsumoSearchKind kind);
store::Message noMatchMessage(InsumoSearchKind kind, std::string_view searchText);

}  // namespace baltu::insumos
