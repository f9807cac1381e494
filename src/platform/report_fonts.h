// The installed faces standing in for the face names the windows and reports
// use; shared by the windows and the report renderer.
#pragma once

#include <QString>

#include <string_view>

namespace baltu::platform {

// "Times New Roman" is Liberation Serif, "Courier New" Liberation Mono, every
// other name ("Arial", "MS Sans Serif") Liberation Sans.
QString fontFamilyFor(std::string_view faceName);

}  // namespace baltu::platform
