#include "cli/program_loader.h"

#include "store/text.h"

namespace baltu::cli {
namespace {

// Volatile, so that the store is kept and leak checkers see the programs
// reachable: one for most commands, two for a comparison of editions.
startup::Program* volatile keptToExit[2] = {nullptr, nullptr};

}  // namespace

void ProgramRelease::operator()(startup::Program* program) const {
  if (processEnd == ProcessEnd::Later) {
    delete program;
    return;
  }
  for (startup::Program* volatile& kept : keptToExit) {
    if (kept == nullptr) {
      kept = program;
      return;
    }
  }
  delete program;
}

LoadedProgram loadProgram(const Invocation& invocation, store::UserInterface& ui) {
  startup::StartupOptions options;
  options.startFolder = invocation.folder;
  options.arguments = invocation.switchWords;
  return LoadedProgram(startup::runStartup(options, ui).release(), ProgramRelease{invocation.processEnd});
}

LoadedProgram loadProgramReadOnly(const Invocation& invocation, const std::filesystem::path& folder,
                                  store::UserInterface& ui) {
  startup::StartupOptions options;
  options.startFolder = folder;
  options.arguments = invocation.switchWords;
  options.readOnly = true;
  return LoadedProgram(startup::runStartup(options, ui).release(), ProgramRelease{invocation.processEnd});
}

std::optional<CommandProgram> loadCommandProgram(const Invocation& invocation, store::UserInterface& ui,
                                                 std::ostream& err, GuideNames names, const std::string& guideName) {
  CommandProgram loaded{loadProgram(invocation, ui), std::nullopt};
  if (!loaded.program) return std::nullopt;
  if (names == GuideNames::None) return loaded;
  loaded.guide = names == GuideNames::Loaded ? loadedGuide(*loaded.program, guideName, err)
                                             : searchedGuide(*loaded.program, guideName, err);
  if (!loaded.guide) return std::nullopt;
  return loaded;
}

std::optional<store::Guide> loadedGuide(const startup::Program& program, const std::string& name, std::ostream& err) {
  const auto guide = store::guideFromBaseName(name);
  if (!guide) {
    err << "Guía desconocida: " << name << " (GUIA1 ... GUIA7, 9000ED, 9000RM)\n";
    return std::nullopt;
  }
  if (program.guide(*guide) == nullptr) {
    err << "La guía " << name << " no está disponible en esta edición.\n";
    return std::nullopt;
  }
  return guide;
}

void reportMoneyOverflow(const store::MoneyOverflowWatch& watch, store::Guide guide, store::UserInterface& ui) {
  if (watch.overflowed())
    ui.showMessage(store::Message{"Baltu", store::moneyOverflowMessage(store::dataFileName(guide)),
                                  store::MessageIcon::Exclamation});
}

std::optional<store::Guide> searchedGuide(const startup::Program& program, const std::string& name, std::ostream& err) {
  if (name != "9000") return loadedGuide(program, name, err);
  if (program.guide(store::Guide::Merged9000) == nullptr) {
    err << "La guía 9000 (9000ED y 9000RM juntas) no está disponible en esta edición.\n";
    return std::nullopt;
  }
  return store::Guide::Merged9000;
}

}  // namespace baltu::cli
