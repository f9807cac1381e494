// Which folder the desktop program starts in: the edition's own files are read
// from it. Installed, the program is started from the desktop's menu in the home
// folder, so the folder comes from the command line, else the current folder when
// it holds an edition, else the last edition folder that started, else the user.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/atomic_file.h"

namespace baltu::startup {

// "/I", "/M" or "/P" in any case; every other word of the command line is a folder.
bool isSwitchWord(std::string_view word);

struct CommandLine {
  std::vector<std::string> switchWords;         // as typed, for parseSwitches
  std::optional<std::filesystem::path> folder;  // the first word that is not a switch
  std::vector<std::string> extraWords;          // further words, not used
};

CommandLine splitCommandLine(const std::vector<std::string>& arguments);

// Any of the edition's data files (insumo files, 9000 guides, cost guides) stands
// in the folder. A folder with part of an edition still holds it: start-up then
// names what is missing.
bool holdsEdition(const std::filesystem::path& folder);

// The file in the settings folder that keeps the last edition folder that started.
std::filesystem::path rememberedFolderFile(const std::filesystem::path& settingsFolder);

// The folder kept there, when the file holds one.
std::optional<std::filesystem::path> rememberedEditionFolder(const std::filesystem::path& settingsFolder);

// Keeps `folder` (absolute) for the next start; rewrites the file only when it
// changes. A path with a line break is not kept (it could not be read back).
store::WriteResult rememberEditionFolder(const std::filesystem::path& settingsFolder,
                                         const std::filesystem::path& folder);

enum class FolderSource { Argument, Current, Remembered, Chosen, Cancelled };

struct EditionFolderChoice {
  std::filesystem::path folder;
  FolderSource source = FolderSource::Current;
};

// Asks the user for an edition folder; nothing when the user cancels.
using AskForFolder = std::function<std::optional<std::filesystem::path>()>;

// The folder argument (relative to the current folder); else the current folder
// when it holds an edition; else the remembered folder when it still holds one;
// else the user's answer. Cancelled keeps the current folder, so start-up ends
// with its message about the missing edition.
EditionFolderChoice chooseEditionFolder(const std::optional<std::filesystem::path>& argument,
                                        const std::filesystem::path& currentFolder,
                                        const std::filesystem::path& settingsFolder, const AskForFolder& ask);

}  // namespace baltu::startup
