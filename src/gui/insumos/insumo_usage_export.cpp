/*
 * Runs the export of insumo usage from the GUI. It asks the user to confirm, then prepares the
 * export folder under the edition folder. It builds and writes the export while a wait cursor
 * shows, and finally either lists the files that failed or offers to open the folder. Every prompt
 * goes through store::UserInterface, and any answer other than Yes stops the flow. The building
 * and writing happen in buildInsumoUsageExport and writeInsumoUsageExport. This code only picks
 * the target folder and the guide context, and keeps events flowing while those calls run.
 */
#include "gui/insumos/insumo_usage_export.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>

#include <system_error>

#include "insumos/insumo_usage_export.h"
#include "insumos/where_used.h"
#include "platform/text_conversion.h"
#include "store/atomic_file.h"
#include "store/text.h"

namespace baltu::insumos::ui {
namespace {

using store::cp;

// A Yes/No information message under the program's caption. Both prompts use it and compare the
// answer against store::Answer::Yes.
store::Message question(std::string text) {
  return store::Message{"Baltu", std::move(text), store::MessageIcon::Information, store::MessageButtons::YesNo};
}

// Restores the arrow pointer however the export ends.
class WaitCursor {
 public:
  // The cursor is pushed once when the object is built and popped once when it is destroyed, even
  // if the block leaves by exception. Copying is deleted so that no copy can pop it a second time.
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

void runInsumoUsageExport(const std::filesystem::path& editionFolder, const store::InsumoTables& insumos,
                          const pricing::GuideSlots& guides, std::optional<store::Guide> currentGuide,
                          store::UserInterface& ui, QWidget* /*parent*/) {
  const std::filesystem::path folder = editionFolder / kUsageExportFolder;
  const std::string folderText = store::pathText(folder);
  // Any answer other than Yes, including closing the message, ends the command before anything is
  // created on disk.
  if (ui.showMessage(question(
          cp("ANTES DE EXPORTAR LOS INSUMOS USADOS EN LAS PARTIDAS DE LAS GUÍAS DISPONIBLES DEBE ANTES HABER ABIERTO "
             "TODAS LAS GUIAS\r\n\r\nPUEDE TAMBIEN ABRIR UNA O MAS GUIAS EN DONDE BUSCAR LOS INSUMOS USADOS\r\n\r\n"
             "¿Desea exportar los insumos usados en las guías?\r\n\r\n(Serán Guardados en ") +
          folderText + ")")) != store::Answer::Yes)
    return;

  // A folder that cannot be made leaves the files in the edition folder itself.
  std::error_code error;
  // The error_code overloads keep both calls from throwing. is_directory is also true for a folder
  // that already existed, in which case create_directories makes nothing.
  std::filesystem::create_directories(folder, error);
  const std::filesystem::path target = std::filesystem::is_directory(folder, error) ? folder : editionFolder;

  UsageExportWrite outcome;
  {
    WaitCursor wait;
    const store::GuideTables* context = guideContext(guides, currentGuide);
    // Lets the wait cursor show before the build starts. The callback passed to the writer does
    // the same while writing, so the window keeps repainting.
    ui.processEvents();
    outcome = writeInsumoUsageExport(target, buildInsumoUsageExport(insumos, context), [&] { ui.processEvents(); });
  }

  // A non-empty failure list lists each unwritten file with its write error, then adds
  // usageExportLeftText's account of the outcome. In that case the folder is not offered.
  if (!outcome.failed.empty()) {
    std::string text =
        cp("No se pudieron guardar los siguientes archivos en la carpeta ") + store::pathText(target) + ":\r\n";
    for (const auto& [name, written] : outcome.failed)
      text += "\r\n" + name + " (error " + store::writeFailureText(written) + ")";
    text += "\r\n\r\n" + usageExportLeftText(outcome);
    ui.showMessage(store::Message{"Baltu", text, store::MessageIcon::Error});
    return;
  }
  const std::string targetText = store::pathText(target);
  // The folder is offered only after every file was written. QUrl::fromLocalFile turns the target
  // path into a file URL for the system file browser.
  if (ui.showMessage(question(cp("Los archivos de los Insumos usados en las partidas y los insumos no usados por "
                                 "ellas han sido guardados en diferentes archivos\r\n\r\n¿Desea abrir en "
                                 "elexplorador de Windows la carpeta ") +
                              targetText + "?")) == store::Answer::Yes)
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(target.string())));
}

}  // namespace baltu::insumos::ui
