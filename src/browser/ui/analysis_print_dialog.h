// "Baltu - Imprimir Análisis de Precios": which partidas of a list to print
// (selected, marked, all, each with its count) and where (screen or printer).
#pragma once

#include <optional>

#include "browser/analysis_print.h"
#include "reports/print_job.h"

class QWidget;

namespace baltu::browser::ui {

struct AnalysisPrintRequest {
  PrintSelection selection = PrintSelection::All;
  reports::Destination destination = reports::Destination::Screen;
};

// Shows the dialog modally over the choices of a list; the request when the
// user pressed "Im&primir A.P.U.", nothing on "&Cancelar". The partidas-as-insumos
// lists have no "Imprimir &Listado" and their help button reads "Ayu&da".
std::optional<AnalysisPrintRequest> runAnalysisPrintDialog(const PrintChoices& choices, bool partidasAsInsumos,
                                                           QWidget* parent);

}  // namespace baltu::browser::ui
