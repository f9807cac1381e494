#include "platform/document_dialogs.h"

#include <QFileDialog>
#include <QPrintDialog>

namespace baltu::platform {

namespace {
SaveFileAnswerer& saveFileAnswerer() {
  static SaveFileAnswerer answerer;
  return answerer;
}
OpenFileAnswerer& openFileAnswerer() {
  static OpenFileAnswerer answerer;
  return answerer;
}
PrinterAnswerer& printerAnswerer() {
  static PrinterAnswerer answerer;
  return answerer;
}
}  // namespace

void setSaveFileAnswerer(SaveFileAnswerer answerer) { saveFileAnswerer() = std::move(answerer); }
void setOpenFileAnswerer(OpenFileAnswerer answerer) { openFileAnswerer() = std::move(answerer); }
void setPrinterAnswerer(PrinterAnswerer answerer) { printerAnswerer() = std::move(answerer); }

std::optional<std::filesystem::path> askSaveFile(QWidget* parent, const QString& caption,
                                                 const std::filesystem::path& suggested, const QString& filter) {
  if (saveFileAnswerer()) return saveFileAnswerer()(caption, suggested);
  const QString chosen =
      QFileDialog::getSaveFileName(parent, caption, QString::fromStdString(suggested.string()), filter);
  if (chosen.isEmpty()) return std::nullopt;
  return std::filesystem::path(chosen.toStdString());
}

std::optional<std::filesystem::path> askOpenFile(QWidget* parent, const QString& caption,
                                                 const std::filesystem::path& start, const QString& filter) {
  if (openFileAnswerer()) return openFileAnswerer()(caption, start);
  const QString chosen = QFileDialog::getOpenFileName(parent, caption, QString::fromStdString(start.string()), filter);
  if (chosen.isEmpty()) return std::nullopt;
  return std::filesystem::path(chosen.toStdString());
}

bool askPrinter(QWidget* parent, QPrinter& printer) {
  if (printerAnswerer()) return printerAnswerer()(printer);
  QPrintDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace baltu::platform
