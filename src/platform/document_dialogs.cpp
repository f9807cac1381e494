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
                                                 const std::filesystem::path& suggested, const QString& filter,
                                                 const SaveFileRules& rules) {
  std::optional<std::filesystem::path> chosen;
  if (saveFileAnswerer()) {
    chosen = saveFileAnswerer()(caption, suggested);
  } else {
    QFileDialog dialog(parent, caption, QString::fromStdString(suggested.string()), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!rules.confirmOverwrite) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
      chosen = std::filesystem::path(dialog.selectedFiles().front().toStdString());
  }
  if (!chosen || chosen->empty()) return std::nullopt;
  if (!rules.defaultSuffix.isEmpty() && !chosen->has_extension() && !chosen->filename().empty())
    chosen->replace_extension(rules.defaultSuffix.toStdString());
  return chosen;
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
