// The system's reason for a failed file or folder operation, in the user's
// language, for every message that shows an error number.
#pragma once

#include <string>

namespace baltu::store {

// Windows-1252 text for an errno value ("Acceso denegado."); a general text
// for reasons a user cannot act on.
std::string systemErrorText(int error);

// "75 - Error de entrada o salida.": a number the user sees with the system's
// reason beside it. `number` is what the message has always shown (an errno, or
// the reader's own 53/70/75); `systemError` is the errno behind it.
std::string errorNumberText(int number, int systemError);
inline std::string errorNumberText(int systemError) { return errorNumberText(systemError, systemError); }

}  // namespace baltu::store
