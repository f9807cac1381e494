// The file dialogs (where to save a document, which file to open) and the
// printer dialog. Window tests answer them through the hooks below.
#pragma once

#include <QPrinter>
#include <QString>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <optional>

namespace baltu::platform {

// How a save dialog treats the name the user gives.
struct SaveFileRules {
  QString defaultSuffix;         // added to a name without an extension ("csv")
  bool confirmOverwrite = true;  // false: an existing file is replaced without a question
};

// The save dialog with `caption`, opening on `suggested` (folder and name),
// offering `filter`; nothing when the user cancels.
std::optional<std::filesystem::path> askSaveFile(QWidget* parent, const QString& caption,
                                                 const std::filesystem::path& suggested, const QString& filter,
                                                 const SaveFileRules& rules = {});

// The open dialog with `caption`, opening in `start`, offering `filter`;
// nothing when the user cancels.
std::optional<std::filesystem::path> askOpenFile(QWidget* parent, const QString& caption,
                                                 const std::filesystem::path& start, const QString& filter);

// The print dialog over `printer` (the user's choices land in it); false when cancelled.
bool askPrinter(QWidget* parent, QPrinter& printer);

// Replace the dialogs (window tests); an empty function restores a dialog.
using SaveFileAnswerer =
    std::function<std::optional<std::filesystem::path>(const QString& caption, const std::filesystem::path& suggested)>;
using OpenFileAnswerer =
    std::function<std::optional<std::filesystem::path>(const QString& caption, const std::filesystem::path& start)>;
using PrinterAnswerer = std::function<bool(QPrinter&)>;
void setSaveFileAnswerer(SaveFileAnswerer answerer);
void setOpenFileAnswerer(OpenFileAnswerer answerer);
void setPrinterAnswerer(PrinterAnswerer answerer);

// Window tests: the answerer in place while alive; the dialog comes back at
// its end, even when a failed assertion ends the test early.
class ScopedSaveFileAnswerer {
 public:
  explicit ScopedSaveFileAnswerer(SaveFileAnswerer answerer) { setSaveFileAnswerer(std::move(answerer)); }
  ~ScopedSaveFileAnswerer() { setSaveFileAnswerer({}); }
  ScopedSaveFileAnswerer(const ScopedSaveFileAnswerer&) = delete;
  ScopedSaveFileAnswerer& operator=(const ScopedSaveFileAnswerer&) = delete;
};

class ScopedOpenFileAnswerer {
 public:
  explicit ScopedOpenFileAnswerer(OpenFileAnswerer answerer) { setOpenFileAnswerer(std::move(answerer)); }
  ~ScopedOpenFileAnswerer() { setOpenFileAnswerer({}); }
  ScopedOpenFileAnswerer(const ScopedOpenFileAnswerer&) = delete;
  ScopedOpenFileAnswerer& operator=(const ScopedOpenFileAnswerer&) = delete;
};

class ScopedPrinterAnswerer {
 public:
  explicit ScopedPrinterAnswerer(PrinterAnswerer answerer) { setPrinterAnswerer(std::move(answerer)); }
  ~ScopedPrinterAnswerer() { setPrinterAnswerer({}); }
  ScopedPrinterAnswerer(const ScopedPrinterAnswerer&) = delete;
  ScopedPrinterAnswerer& operator=(const ScopedPrinterAnswerer&) = delete;
};

}  // namespace baltu::platform
