/*
 * Turns an errno value into a Windows-1252 sentence in Spanish for error messages. It can also put
 * a number the user already knows in front of that sentence. Several errno values share one text,
 * and any value not listed gets a general text.
 */
#include "store/system_error.h"

#include <cerrno>

#include "store/text.h"

namespace baltu::store {

std::string systemErrorText(int error) {
  // Cases stacked without a return share one text, so EACCES and EPERM read alike.
  switch (error) {
    case EACCES:
    // The literals are UTF-8 in the source, so each goes through `cp` to become the
    // one-byte-per-character text the messages hold; accented words such as "sólo" depend on this.
    case EPERM: return cp("Acceso denegado.");
    case ENOSPC:
    case EDQUOT: return cp("No hay espacio suficiente en el disco.");
    case EROFS: return cp("El disco es de sólo lectura.");
    case ENOTDIR: return cp("Una parte de la ruta no es una carpeta.");
    case ENOENT: return cp("El sistema no puede encontrar la ruta especificada.");
    case ENAMETOOLONG: return cp("El nombre de la carpeta es demasiado largo.");
    case EISDIR: return cp("Es una carpeta, no un archivo.");
    case EIO: return cp("Error de entrada o salida en el disco.");
    case ELOOP: return cp("La ruta tiene demasiados enlaces simbólicos.");
    case EMFILE:
    case ENFILE: return cp("Hay demasiados archivos abiertos.");
    case EFBIG: return cp("El archivo es demasiado grande.");
    case ENOMEM: return cp("No hay memoria suficiente.");
    case ENXIO:
    case ENODEV: return cp("El dispositivo no está disponible.");
    case EBUSY:
    case ETXTBSY: return cp("El archivo está siendo utilizado por otro proceso.");
    case EEXIST: return cp("El archivo ya existe.");
    case EXDEV: return cp("No se puede mover el archivo a otro disco.");
    case EPIPE: return cp("La salida se cerró antes de terminar de escribir.");
    case EBADF: return cp("La salida no está abierta.");
    // Any errno not listed above, including 0, ends here.
    default: return cp("Error del sistema.");
  }
}

std::string errorNumberText(int number, int systemError) {
  // For example, `errorNumberText(75, EIO)` gives "75 - Error de entrada o salida en el disco.":
  // the number shown is free of the errno that picks the text.
  return std::to_string(number) + " - " + systemErrorText(systemError);
}

}  // namespace baltu::store
