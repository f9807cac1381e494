// "Baltu - Imprimir Análisis de Precios": which partidas of a list to print
// (selected, marked, all, each with its count) and where (screen or printer).
#pragma once

#include <functional>
#include <optional>

#include "browser/analysis_print.h"
#include "reports/print_job.h"

class QWidget;

namespace baltu::browser::ui {

struct AnalysisPrintRequest {
  PrintSelection selection = PrintSelection::All;
  reports::Destination destination = reports::Destination::Screen;
};

// "Imprimir &Listado": runs the partida listing of the dialog's current choice;
// true when it ran to its end, which closes the dialog as well.
using ListingRunner = std::function<bool(const AnalysisPrintRequest& choice)>;

// Shows the dialog modally over the choices of a list; the request when the
// user pressed "Im&primir A.P.U.", nothing on "&Cancelar" or after a complete
// listing. Without a listing runner (the partidas-as-insumos lists) there is no
// "Imprimir &Listado" and the help button reads "Ayu&da".
std::optional<AnalysisPrintRequest> runAnalysisPrintDialog(const PrintChoices& choices, const ListingRunner& runListing,
                                                           QWidget* parent);

}  // namespace baltu::browser::ui
