// The printed where-used report: the insumo block, then the partidas found
// (one guide, or every guide in sections), flowing over Carta pages with a
// continuation heading and the page number at the foot of each page.
#pragma once

#include <filesystem>
#include <string>

#include "insumos/selected_insumo.h"
#include "insumos/where_used_files.h"
#include "reports/print_job.h"

namespace baltu::insumos {

using reports::PrintJob;

// "Insumo en Partidas - " + edition name: the document title and the heading of continuation pages.
std::string whereUsedReportTitle(std::string_view editionName);

// Draws the report into the job (screen or printer by the options) and ends
// the document; returns its end code. Printer and 10 results or more: each
// result shows "Preparando datos por Partida k de n" in the progress window,
// whose Cancel stops the report.
int printWhereUsedReport(PrintJob& job, const insumos::SelectedInsumo& insumo, const WhereUsedContext& context,
                         const std::filesystem::path& imageFolder);

}  // namespace baltu::insumos
