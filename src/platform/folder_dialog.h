// Asking the user for a folder with the desktop's folder dialog.
#pragma once

#include <QString>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <optional>

namespace baltu::platform {

// The folder dialog with `caption`, opening in `start`; nothing when the user cancels.
std::optional<std::filesystem::path> askForFolder(QWidget* parent, const QString& caption,
                                                  const std::filesystem::path& start);

// Replaces the dialog (window tests): gets the caption and the start folder and
// answers for the user. An empty function restores the dialog.
using FolderAnswerer =
    std::function<std::optional<std::filesystem::path>(const QString&, const std::filesystem::path&)>;
void setFolderAnswerer(FolderAnswerer answerer);

// Window tests: `answerer` in place while alive; the dialog comes back at its
// end, even when a failed assertion ends the test early.
class ScopedFolderAnswerer {
 public:
  explicit ScopedFolderAnswerer(FolderAnswerer answerer) { setFolderAnswerer(std::move(answerer)); }
  ~ScopedFolderAnswerer() { setFolderAnswerer({}); }
  ScopedFolderAnswerer(const ScopedFolderAnswerer&) = delete;
  ScopedFolderAnswerer& operator=(const ScopedFolderAnswerer&) = delete;
};

}  // namespace baltu::platform
