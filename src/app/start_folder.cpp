/*
 * Turns the desktop command line into a start. answerInformationRequest handles the help and
 * version words, which end the program early. desktopStartOptions splits the arguments and picks
 * the edition folder through startup::chooseEditionFolder, with a folder dialog as the last
 * choice, then packs the result into StartupOptions. rememberStartFolder runs after a start that
 * worked and stores the folder that was used.
 */
#include "app/start_folder.h"

#include "platform/folder_dialog.h"
#include "store/folders.h"
#include "store/version.h"

namespace baltu::app {

bool answerInformationRequest(const std::vector<std::string>& arguments, std::ostream& out) {
  // Words are checked in order and the first information word wins, so "--help --version" prints
  // only the usage.
  for (const std::string& word : arguments) {
    if (word == "--version") {
      out << "baltu " << store::kProgramVersion << "\n";
      return true;
    }
    if (word == "--help" || word == "-h") {
      out << "Uso: baltu [CARPETA] [/I] [/M] [/P]\n"
             "\n"
             "Inicia Baltu con la edición que está en CARPETA. Sin CARPETA, con la edición de la\n"
             "carpeta actual; si en ella no hay ninguna, con la última carpeta de edición con la que\n"
             "Baltu se inició; si tampoco la hay, pregunta por la carpeta.\n"
             "\n"
             "  /I         insumos y partidas ordenados por código\n"
             "  /M         entradas adicionales del menú (junto con /I)\n"
             "  /P         presupuestos\n"
             "  --help     muestra esta ayuda\n"
             "  --version  muestra la versión\n";
      return true;
    }
  }
  // No arguments, or no information word among them, means a normal start.
  return false;
}

startup::StartupOptions desktopStartOptions(const std::vector<std::string>& arguments,
                                            const std::filesystem::path& currentFolder,
                                            const std::filesystem::path& commonDocuments,
                                            startup::FolderSource* source) {
  const startup::CommandLine line = startup::splitCommandLine(arguments);
  // The dialog is passed as a callback, so it opens only if chooseEditionFolder calls it.
  const startup::EditionFolderChoice choice = startup::chooseEditionFolder(
      line.folder, currentFolder, store::commonDataFolder(commonDocuments),
      [&] { return platform::askForFolder(nullptr, QString::fromUtf8(kEditionFolderCaption), currentFolder); });
  // The caller may pass no pointer when it does not need the source.
  if (source != nullptr) *source = choice.source;
  startup::StartupOptions options;
  options.startFolder = choice.folder;
  options.commonDocumentsFolder = commonDocuments;
  // Only the switch words go on; the folder word was used up by the choice above.
  options.arguments = line.switchWords;
  return options;
}

void rememberStartFolder(const startup::Program& program) {
  // Only a convenience for the next start: when it cannot be written the next
  // start asks again, so nothing is shown.
  startup::rememberEditionFolder(program.commonDataFolder, program.startFolder);
}

}  // namespace baltu::app
