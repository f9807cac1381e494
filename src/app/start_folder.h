// The desktop program's command line: `baltu [CARPETA] [/I] [/M] [/P]`, its
// --help and --version, and the edition folder it starts in.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "startup/edition_folder.h"
#include "startup/startup.h"

namespace baltu::app {

// The caption of the folder dialog shown when no edition folder is known.
inline constexpr const char* kEditionFolderCaption = "Seleccione la carpeta de la edición";

// "--help" / "-h" or "--version" on the command line: writes the usage or the
// version (UTF-8) and returns true; the program then ends without a window.
bool answerInformationRequest(const std::vector<std::string>& arguments, std::ostream& out);

// Start-up options for the command line, started in `currentFolder` with the
// settings under `commonDocuments`: the switch words, and the edition folder
// (startup::chooseEditionFolder, asking with the folder dialog). `source` tells
// where the folder came from.
startup::StartupOptions desktopStartOptions(const std::vector<std::string>& arguments,
                                            const std::filesystem::path& currentFolder,
                                            const std::filesystem::path& commonDocuments,
                                            startup::FolderSource* source = nullptr);

// After a start that worked: its folder is the one used the next time no other is given.
void rememberStartFolder(const startup::Program& program);

}  // namespace baltu::app
