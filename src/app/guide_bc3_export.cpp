/*
 * Exports one guide as a BC3 price base. It returns quietly when pricing is missing or the guide
 * is not loaded. Otherwise it asks for a target path, builds the BC3 document under a progress
 * scope while collecting the analyses' messages, and writes the bytes atomically. A failed write
 * is reported as an error message.
 */
#include "app/guide_bc3_export.h"

#include <QDate>

#include "exchange/bc3_document.h"
#include "exchange/guide_bc3.h"
#include "platform/document_dialogs.h"
#include "platform/progress_window.h"
#include "platform/qt_user_interface.h"
#include "store/atomic_file.h"
#include "store/folders.h"
#include "store/system_error.h"
#include "store/text.h"

namespace baltu::app {

void runGuideBc3Export(startup::Program& program, store::Guide guide, platform::QtUserInterface& ui, QWidget* parent) {
  if (!program.pricing || !program.pricing->hasGuide(guide)) return;
  const std::string baseName(store::guideId(guide).baseName);
  std::optional<std::filesystem::path> chosen = platform::askSaveFile(
      parent, QString::fromUtf8("Guardar la guía como base de precios BC3 (FIEBDC-3)"),
      store::userDocumentsFolder() / (baseName + ".bc3"), QStringLiteral("Archivos BC3 (*.bc3 *.BC3)"));
  if (!chosen) return;
  // A name typed without an extension gets ".bc3": "obra" becomes "obra.bc3", while "obra.txt" is
  // kept as typed.
  if (!chosen->has_extension()) *chosen += ".bc3";

  std::optional<exchange::GuideBc3> written;
  {
    platform::ProgressScope progress(ui, QString::fromUtf8("Exportando Guía a BC3"), QStringLiteral("Partida"), parent);
    // The analyses' messages wait until the progress window is gone.
    store::DeferredMessages analysisMessages;
    const pricing::PricingContext context = program.pricing->context(analysisMessages);
    written = exchange::guideBc3(context, program.pricing->guide(guide), program.editionName,
                                 QDate::currentDate().toString(QStringLiteral("ddMMyyyy")).toStdString(), ui);
    for (const store::Message& message : analysisMessages.messages) ui.showMessage(message);
  }
  if (!written) return;  // cancelled
  // The file is written only after the progress scope has closed, so any write error appears
  // without the progress window over it.
  const store::WriteResult result = store::writeFileAtomically(*chosen, exchange::bc3Bytes(written->document));
  if (result.ok) return;
  store::Message message;
  message.icon = store::MessageIcon::Error;
  message.text = exchange::bc3WriteFailureText(*chosen, result);
  ui.showMessage(message);
}

}  // namespace baltu::app
