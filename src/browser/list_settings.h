// The list windows' options kept in "Baltu.cfg": the search kind, the two
// one-step search boxes and "Ocultar líneas guía", shared by every list window.
#pragma once

#include "browser/partida_list.h"
#include "settings/program_settings.h"

namespace baltu::browser {

// A stored kind outside 0..2 reads as a search by description, the default.
SearchOptions storedSearchOptions(const settings::ProgramSettings& settings);
void storeSearchOptions(settings::ProgramSettings& settings, const SearchOptions& options);

bool shadingHidden(const settings::ProgramSettings& settings);
void setShadingHidden(settings::ProgramSettings& settings, bool hidden);

}  // namespace baltu::browser
