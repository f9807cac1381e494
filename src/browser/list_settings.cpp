/*
 * Reads and writes the list windows' search and shading options as integer fields of settings
 * block 1, with booleans stored as 1 and 0.
 */
#include "browser/list_settings.h"

namespace baltu::browser {

namespace b1 = settings::block1;

SearchOptions storedSearchOptions(const settings::ProgramSettings& settings) {
  SearchOptions options;
  const std::int32_t kind = settings.intField(b1::kPartidaSearchKind);
  // A kind outside 0..2 leaves the default kind of SearchOptions in place.
  if (kind >= 0 && kind <= 2) options.kind = static_cast<SearchKind>(kind);
  // Only exactly 1 reads as true; any other stored number reads as false.
  options.oneStep = settings.intField(b1::kOneStepSearch) == 1;
  options.keepText = settings.intField(b1::kKeepSearchText) == 1;
  return options;
}

void storeSearchOptions(settings::ProgramSettings& settings, const SearchOptions& options) {
  // The kind is stored as its enum value, the same 0..2 range that storedSearchOptions accepts.
  settings.setIntField(b1::kPartidaSearchKind, static_cast<std::int32_t>(options.kind));
  settings.setIntField(b1::kOneStepSearch, options.oneStep ? 1 : 0);
  settings.setIntField(b1::kKeepSearchText, options.keepText ? 1 : 0);
}

bool shadingHidden(const settings::ProgramSettings& settings) { return settings.intField(b1::kListShadingHidden) == 1; }

void setShadingHidden(settings::ProgramSettings& settings, bool hidden) {
  settings.setIntField(b1::kListShadingHidden, hidden ? 1 : 0);
}

}  // namespace baltu::browser
