// The insumo listings: every insumo of a kind, the simple or the compound ones,
// or the rows selected in the insumo window, one fixed-pitch line per record
// under a column heading line, kinds one after another with their pages
// numbered on. Always for the preview.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "pricing/working_values.h"
#include "reports/print_job.h"
#include "store/record.h"
#include "store/tables.h"

namespace baltu::insumos {

using reports::Paper;
using reports::PrintJob;

using pricing::InsumoKind;

enum class ListingVariant { All = 1, Simple = 2, Compound = 3, Selected = 4 };

// What the dialog "Impresión de Insumos" fills.
struct InsumoListingRequest {
  std::array<bool, 3> kinds{};  // materials, equipment, labour
  ListingVariant variant = ListingVariant::All;
  Paper paper = Paper::Carta;
};

struct InsumoListingSource {
  const store::InsumoTables& tables;
  std::string editionName;  // Windows-1252
  bool withCodes = false;   // the code column (/I)
  std::filesystem::path imageFolder;
  // The insumo window: the kind it shows and its selected rows in list order.
  InsumoKind shownKind = InsumoKind::Material;
  std::vector<const store::Record*> selectedRows;
};

std::string insumoListingDocumentTitle();  // "Baltu - Vista previa - Impresión de Insumos"
// "LISTADO DE MATERIALES SIMPLES - " + edition name, ...
std::string insumoListingTitle(InsumoKind kind, ListingVariant variant, std::string_view editionName);
const std::string& insumoListingHeading(InsumoKind kind, bool withCodes);
// A record as its listing line: without the code column the code and its
// separator go; each separator becomes 2, 1 or 4 blanks; with the code column
// an equipment line loses its first character.
std::string insumoListingLine(InsumoKind kind, const store::Record& record, bool withCodes);

inline constexpr std::string_view kNoSelectionText = "No hay insumos seleccionados. Impresión detenida";

// Builds the whole listing into the job's document. Returns the end code: 4,
// or 6 when stopped (an image check, a start failure, no selected rows).
int printInsumoListing(PrintJob& job, const InsumoListingSource& source, const InsumoListingRequest& request);

}  // namespace baltu::insumos
