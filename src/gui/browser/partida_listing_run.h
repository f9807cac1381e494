// "Imprimir &Listado" of a partida list's print dialog: the listing options,
// kept in the settings, then the listing of the dialog's selection as a text
// or CSV file, in the preview or on the printer.
#pragma once

#include <filesystem>
#include <string>

#include "browser/analysis_print.h"
#include "browser/partida_list.h"
#include "platform/qt_user_interface.h"
#include "pricing/pricing_session.h"
#include "reports/print_job.h"
#include "store/guide_id.h"

class QWidget;

namespace baltu::browser::ui {

struct PartidaListingSources {
  pricing::PricingSession& session;
  const PartidaList& list;
  store::Guide guide;
  bool withCodes = false;              // the /I switch
  std::string editionName;             // Windows-1252
  std::filesystem::path reportImages;  // the folder the report images were written to
  std::filesystem::path dataFolder;    // where the save dialog starts
};

// Runs the options dialog (its output starts as the print dialog's
// destination), keeps the options and runs the listing. True when the listing
// ran to its end: not after the dialog's cancel, a failed or cancelled save, or
// a stopped print.
bool runPartidaListing(const PartidaListingSources& sources, PrintSelection selection, reports::Destination destination,
                       platform::QtUserInterface& ui, QWidget* parent);

}  // namespace baltu::browser::ui
