// What the analysis print dialog of a partida list offers and which rows it
// prints: the selected rows, the marked rows or every row of the list, in
// list order.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "browser/partida_list.h"
#include "store/record.h"
#include "store/user_interface.h"

namespace baltu::browser {

enum class PrintSelection { Selected = 1, Marked = 2, All = 3 };

struct PrintChoices {
  std::size_t selected = 0;  // the counts shown beside the options
  std::size_t marked = 0;
  std::size_t all = 0;
  bool selectedEnabled = false;
  bool markedEnabled = false;
  PrintSelection preselected = PrintSelection::All;
};

// Options and defaults of the dialog over the list as shown: an option without
// rows is disabled; "&Marcadas" is preselected when any row is marked, else
// "&Seleccionadas", and "&Todas" when nothing is selected or marked.
PrintChoices printChoices(const PartidaList& list);

// The rows to print for a selection, in list order: as positions in the list's
// working copy, or as the rows themselves.
std::vector<std::size_t> rowIndexesToPrint(const PartidaList& list, PrintSelection selection);
std::vector<const store::Record*> rowsToPrint(const PartidaList& list, PrintSelection selection);

// "No hay partidas seleccionadas": the direct view with nothing selected.
store::Message nothingSelectedMessage();

}  // namespace baltu::browser
