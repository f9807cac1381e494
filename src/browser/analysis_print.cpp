/*
 * Computes the print dialog's counts and its preselected option from a PartidaList. It then turns
 * the chosen PrintSelection into row positions or row pointers, in one pass over the list in list
 * order.
 */
#include "browser/analysis_print.h"

namespace baltu::browser {

PrintChoices printChoices(const PartidaList& list) {
  PrintChoices choices;
  choices.selected = list.selectedCount();
  choices.marked = 0;
  for (std::size_t row = 0; row < list.rowCount(); ++row)
    if (list.isMarked(row)) ++choices.marked;
  choices.all = list.rowCount();
  choices.selectedEnabled = choices.selected > 0;
  choices.markedEnabled = choices.marked > 0;
  // Marked wins over selected. For example, 2 selected rows and 1 marked row preselect Marked;
  // with neither, the default All is kept.
  if (choices.marked > 0)
    choices.preselected = PrintSelection::Marked;
  else if (choices.selected > 0)
    choices.preselected = PrintSelection::Selected;
  return choices;
}

std::vector<std::size_t> rowIndexesToPrint(const PartidaList& list, PrintSelection selection) {
  std::vector<std::size_t> rows;
  for (std::size_t row = 0; row < list.rowCount(); ++row) {
    const bool wanted = selection == PrintSelection::All ||
                        (selection == PrintSelection::Selected && list.isSelected(row)) ||
                        (selection == PrintSelection::Marked && list.isMarked(row));
    if (wanted) rows.push_back(row);
  }
  return rows;
}

std::vector<const store::Record*> rowsToPrint(const PartidaList& list, PrintSelection selection) {
  std::vector<const store::Record*> rows;
  // The pointers address the records that row() returns, so they hold only while the list keeps
  // those rows.
  for (std::size_t row : rowIndexesToPrint(list, selection)) rows.push_back(&list.row(row));
  return rows;
}

store::Message nothingSelectedMessage() {
  store::Message message;
  // Only the text is set; every other field keeps its default.
  message.text = "No hay partidas seleccionadas";
  return message;
}

}  // namespace baltu::browser
