#include "insumos/insumo_list.h"

#include "insumos/selected_insumo.h"

#include "store/row_search.h"
#include "store/text.h"

namespace baltu::insumos {
namespace {

namespace f = store::field;

bool inView(const store::Record& row, InsumoKind kind, InsumoView view) {
  if (view == InsumoView::All) return true;
  const std::string_view type = store::trim(row.field(typeField(kind)));
  if (view == InsumoView::Simple) return type == "S";
  return type == "C" || type == "P";
}

const char* kindWord(InsumoKind kind) {
  switch (kind) {
    case InsumoKind::Equipment: return "Equipos";
    case InsumoKind::Labour: return "Mano de Obra";
    case InsumoKind::Material: break;
  }
  return "Materiales";
}

// " Simples", " Compuestos", " Filtrados" (labour is singular and feminine).
std::string viewWord(InsumoKind kind, InsumoView view, bool filtered) {
  const bool labour = kind == InsumoKind::Labour;
  if (filtered) return labour ? " Filtrada" : " Filtrados";
  switch (view) {
    case InsumoView::Simple: return labour ? " Simple" : " Simples";
    case InsumoView::Compound: return labour ? " Compuesta" : " Compuestos";
    case InsumoView::All: break;
  }
  return "";
}

}  // namespace

const store::Table& simpleTable(const store::InsumoTables& tables, InsumoKind kind) {
  return insumoTable(tables, kind);
}

const store::Table& compoundTable(const store::InsumoTables& tables, InsumoKind kind) {
  switch (kind) {
    case InsumoKind::Equipment: return tables.compoundEquipment;
    case InsumoKind::Labour: return tables.compoundLabour;
    case InsumoKind::Material: break;
  }
  return tables.compoundMaterials;
}

std::size_t typeField(InsumoKind kind) {
  switch (kind) {
    case InsumoKind::Equipment: return f::kEquipmentType;
    case InsumoKind::Labour: return f::kLabourType;
    case InsumoKind::Material: break;
  }
  return f::kMaterialType;
}

std::size_t searchedField(InsumoKind kind, InsumoSearchKind search) {
  switch (search) {
    case InsumoSearchKind::Code: return f::kCode;
    case InsumoSearchKind::Description: return f::kDescription;
    case InsumoSearchKind::Supplier: break;
  }
  if (kind == InsumoKind::Equipment) return f::kEquipmentSupplier;
  if (kind == InsumoKind::Labour) return f::kLabourType;
  return f::kMaterialSupplier;
}

int settingsSearchKind(InsumoSearchKind search) {
  switch (search) {
    case InsumoSearchKind::Code: return 2;
    case InsumoSearchKind::Supplier: return 1;
    case InsumoSearchKind::Description: break;
  }
  return 0;
}

InsumoList::InsumoList(const store::InsumoTables& tables) : tables_(tables) { show(kind_, view_); }

void InsumoList::show(InsumoKind kind, InsumoView view) {
  kind_ = kind;
  view_ = view;
  filtered_ = false;
  rows_.clear();
  const store::Table& table = simpleTable(tables_, kind);
  if (view == InsumoView::All) {
    rows_ = table;
  } else {
    for (const store::Record& row : table)
      if (inView(row, kind, view)) rows_.push_back(row);
  }
  inUse_ = rows_.size();
  selection_.reset(rows_.size());
  filterEnabled_ = false;
}

bool InsumoList::isSelected(std::size_t index) const { return index < inUse_ && selection_.isSelected(index); }

void InsumoList::setSelected(std::size_t index, bool selected) {
  if (index >= inUse_) return;
  selection_.set(index, selected);
  filterEnabled_ = false;
}

void InsumoList::clearSelection() {
  selection_.clear();
  filterEnabled_ = false;
}

std::vector<const store::Record*> InsumoList::selectedRows() const {
  std::vector<const store::Record*> rows;
  rows.reserve(selection_.count());
  for (std::size_t i = 0; i < inUse_; ++i)
    if (selection_.isSelected(i)) rows.push_back(&rows_[i]);
  return rows;
}

InsumoSearchOutcome InsumoList::search(std::string_view text, InsumoSearchKind kind) {
  InsumoSearchOutcome outcome;
  filterEnabled_ = false;
  if (text.empty()) {
    clearSelection();
    return outcome;
  }
  outcome.searchText = store::toUpperCp(text);
  outcome.matches = store::moveMatchesToTop(rows_, inUse_, searchedField(kind_, kind), outcome.searchText);
  if (outcome.matches == 0) {
    outcome.status = InsumoSearchStatus::NoMatch;
    return outcome;
  }
  selection_.selectFirst(outcome.matches);
  filterEnabled_ = true;
  outcome.status = InsumoSearchStatus::Found;
  return outcome;
}

bool InsumoList::filter() {
  filterEnabled_ = false;
  const std::size_t n = std::min(selection_.count(), inUse_);
  if (n == 0) return false;
  // The first n rows (the matches at the top) are kept, every one selected.
  inUse_ = n;
  filtered_ = true;
  selection_.selectFirst(n);
  return true;
}

std::string InsumoList::caption() const {
  return std::string("Insumos - Listado de ") + kindWord(kind_) + viewWord(kind_, view_, filtered_);
}

std::string InsumoList::counterLabel() const {
  return std::string("Total ") + kindWord(kind_) + viewWord(kind_, view_, filtered_) + ":";
}

std::string InsumoList::kindBanner() const {
  const bool labour = kind_ == InsumoKind::Labour;
  std::string banner = kind_ == InsumoKind::Material    ? "M A T E R I A L E S"
                       : kind_ == InsumoKind::Equipment ? "E Q U I P O S"
                                                        : "M A N O   D E   O B R A";
  if (filtered_) return banner;
  if (view_ == InsumoView::Simple) banner += labour ? "    S I M P L E " : "    S I M P L E S";
  if (view_ == InsumoView::Compound) banner += labour ? "    C O M P U E S T A" : "    C O M P U E S T O S";
  return banner;
}

std::string searchBanner(InsumoSearchKind kind) {
  switch (kind) {
    case InsumoSearchKind::Code: return store::cp("B U S C A N D O    P O R    C Ó D I G O");
    case InsumoSearchKind::Supplier: return "B U S C A N D O    P O R    P R O V E E D O R";
    case InsumoSearchKind::Description: break;
  }
  return store::cp("B U S C A N D O    P O R    D E S C R I P C I Ó N");
}

store::Message noMatchMessage(InsumoSearchKind kind, std::string_view searchText) {
  const char* prefix = kind == InsumoSearchKind::Code       ? "Búsqueda por    CODIGO DE INSUMO:    "
                       : kind == InsumoSearchKind::Supplier ? "Búsqueda por    PROVEEDOR:    "
                                                            : "Búsqueda por    DESCRIPCION DE INSUMO:    ";
  store::Message message;
  message.icon = store::MessageIcon::Exclamation;
  message.text = store::cp(prefix) + std::string(searchText) + "\r\n\r\n" +
                 store::cp("No se encuentra la cadena de búsqueda en el listado");
  return message;
}

}  // namespace baltu::insumos
