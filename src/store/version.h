// The program's version, from the project's (CMake) version.
#pragma once

#include <string_view>

namespace baltu::store {

inline constexpr std::string_view kProgramVersion = BALTU_VERSION;

}  // namespace baltu::store
