// The insumo detail windows: a column of captions beside one label of values,
// the compound insumo's component list with its count and total, the
// where-used button and "Ayu&da" / "&Cerrar". The partida list's detail of an
// insumo line is the same window with its own texts.
#pragma once

#include <functional>

#include <optional>
#include <string>
#include <vector>

#include "insumos/insumo_detail.h"
#include "insumos/selected_insumo.h"
#include "insumos/where_used.h"

class QWidget;

namespace baltu::insumos::ui {

// Everything one detail window shows (Windows-1252 texts).
struct DetailWindowContent {
  std::string caption;
  std::vector<std::string> captions;
  std::string valueColumn;
  int helpContext = kDetailHelpContext;
  std::string whereUsedText;
  // "&Listar partidas en las que se utiliza este insumo": opens the where-used
  // view owned by the detail window; without it the button is disabled.
  std::function<void(QWidget* owner)> listWhereUsed;
  bool compound = false;  // with the component list below
  std::string componentTitle;
  std::string countLabel;
  std::string totalLabel;
  std::vector<ComponentColumn> columns;
  std::vector<std::vector<std::string>> components;
};

// Shows the window modally over `parent`.
void runDetailWindow(const DetailWindowContent& content, QWidget* parent);

// What a row of the insumo list window opens: the window's texts, and for the
// simple and compound windows the where-used search that sets the button
// (into `selected`). The partida-as-insumo window runs no search.
DetailWindowContent detailWindowContent(const InsumoDetail& detail, SelectedInsumo& selected,
                                        const pricing::GuideSlots& guides, std::optional<store::Guide> current,
                                        WhereUsedMode mode);

}  // namespace baltu::insumos::ui
