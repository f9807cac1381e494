#include "gui/browser/listing_file_export.h"

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QVBoxLayout>

#include <optional>
#include <sstream>

#include "platform/document_dialogs.h"
#include "platform/progress_window.h"
#include "platform/screen.h"
#include "platform/shell.h"
#include "store/atomic_file.h"
#include "store/system_error.h"
#include "store/text.h"

namespace baltu::browser::ui {
namespace {

// Listings up to this long are saved behind a small window shown for a moment.
constexpr std::size_t kSmallListing = 15;
constexpr int kSmallListingPauseMs = 1000;

// "Listado de partidas" with "Guardando partidas ....", for about a second.
void showSmallSavingWindow(QWidget* parent) {
  QDialog window(parent);
  window.setObjectName(QStringLiteral("listingSavingWindow"));
  window.setWindowTitle(QStringLiteral("Listado de partidas"));
  window.setWindowIcon(platform::programIcon());
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(new QLabel(QStringLiteral("Guardando partidas ....")));
  window.show();
  QElapsedTimer shown;
  shown.start();
  while (shown.elapsed() < kSmallListingPauseMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

}  // namespace

store::Message listingSaveFailureMessage(const std::filesystem::path& file, const store::WriteResult& written) {
  std::string folder = store::pathText(file.parent_path());
  if (folder.empty() || folder.back() != '/') folder += '/';
  store::Message message;
  message.caption.clear();
  message.text = "Ha ocurrido un error al intentar guardar el archivo.\r\nError: " + store::writeFailureText(written) +
                 "\r\nNombre de Archivo: " + store::pathText(file.filename()) + store::cp("\r\nUbicación: ") + folder;
  return message;
}

bool exportListingFile(const store::Table& partidas, const std::vector<std::size_t>& rows, ListingContext context,
                       const std::filesystem::path& dataFolder, platform::QtUserInterface& ui, QWidget* parent) {
  const bool csv = context.options.output == ListingOutput::CsvFile;
  platform::SaveFileRules rules;
  rules.defaultSuffix = csv ? QStringLiteral("csv") : QStringLiteral("txt");
  rules.confirmOverwrite = false;
  const std::optional<std::filesystem::path> file =
      platform::askSaveFile(parent, QStringLiteral("Guardar Listado de Partidas"), dataFolder,
                            csv ? QStringLiteral("*.csv (*.csv *.CSV)") : QStringLiteral("*.txt (*.txt *.TXT)"), rules);
  if (!file) return false;

  std::ostringstream bytes;
  ListingEnd end = ListingEnd::Completed;
  {
    std::optional<platform::ProgressScope> progress;
    if (existingRows(partidas, rows).size() > kSmallListing) {
      progress.emplace(ui, QStringLiteral("Guardando Listado de Partidas"), QStringLiteral("Guardando partida "),
                       parent);
      context.progress = &ui;
    } else {
      showSmallSavingWindow(parent);
      context.progress = nullptr;
    }
    end = csv ? writePartidaListingCsv(bytes, partidas, rows, context)
              : writePartidaListingText(bytes, partidas, rows, context);
  }
  // After Cancel the rows written so far are saved all the same.
  const store::WriteResult written = store::writeFileAtomically(*file, bytes.str());
  if (!written.ok) {
    ui.showMessage(listingSaveFailureMessage(*file, written));
    return false;
  }
  if (end == ListingEnd::Stopped) return false;
  if (context.options.openWhenSaved)
    platform::openDocument(*file, csv ? platform::DocumentKind::Spreadsheet : platform::DocumentKind::Text, ui);
  return true;
}

}  // namespace baltu::browser::ui
