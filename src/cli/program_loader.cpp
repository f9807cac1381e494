#include "cli/program_loader.h"

#include "store/text.h"

namespace baltu::cli {

std::unique_ptr<startup::Program> loadProgram(const Invocation& invocation, store::UserInterface& ui) {
  startup::StartupOptions options;
  options.startFolder = invocation.folder;
  options.arguments = invocation.switchWords;
  return startup::runStartup(options, ui);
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

std::optional<store::Guide> searchedGuide(const startup::Program& program, const std::string& name,
                                          std::ostream& err) {
  if (name != "9000") return loadedGuide(program, name, err);
  if (program.guide(store::Guide::Merged9000) == nullptr) {
    err << "La guía 9000 (9000ED y 9000RM juntas) no está disponible en esta edición.\n";
    return std::nullopt;
  }
  return store::Guide::Merged9000;
}

}  // namespace baltu::cli
