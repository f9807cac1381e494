#include "platform/folder_dialog.h"

#include <QFile>
#include <QFileDialog>

namespace baltu::platform {
namespace {

FolderAnswerer& folderAnswerer() {
  static FolderAnswerer answerer;
  return answerer;
}

}  // namespace

void setFolderAnswerer(FolderAnswerer answerer) { folderAnswerer() = std::move(answerer); }

std::optional<std::filesystem::path> askForFolder(QWidget* parent, const QString& caption,
                                                  const std::filesystem::path& start) {
  if (folderAnswerer()) return folderAnswerer()(caption, start);
  const QString folder =
      QFileDialog::getExistingDirectory(parent, caption, QFile::decodeName(start.c_str()), QFileDialog::ShowDirsOnly);
  if (folder.isEmpty()) return std::nullopt;
  return std::filesystem::path(QFile::encodeName(folder).toStdString());
}

}  // namespace baltu::platform
