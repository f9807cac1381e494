/*
 * Reads and writes the two settings files: the fixed-layout binary admin file with the
 * administrative values and modes, and the program preferences through the settings functions.
 * Reading sorts file failures into those told to the user and those passed over. An admin file of
 * the wrong size, or any value out of range, gives way to defaults. The messages for each of these
 * cases are built here. On both reading and writing, the edition's cestaticket and bono replace
 * the predetermined values of those two concepts. A save tries both files, and each failure adds
 * its own paragraph to one message.
 */
#include "pricing/settings_files.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <system_error>
#include <utility>

#include "store/atomic_file.h"
#include "store/binary_fields.h"
#include "store/data_file.h"
#include "store/money.h"
#include "store/system_error.h"
#include "store/text.h"

namespace baltu::pricing {
namespace {

using store::cp;
using store::pathText;

// VAdmin.cfg: six predetermined doubles, six user doubles, then the int32 modes
// with the FCAS source between the FCAS and cestaticket modes.
constexpr std::size_t kPredeterminedOffset = 0;
// Byte offsets: the six 8-byte predetermined doubles take 0 to 47, the user doubles 48 to 95, and
// 4-byte ints follow from 96.
constexpr std::size_t kUserOffset = 48;
// The modes of the first four concepts sit at 96 to 108, the FCAS source at 112, and the
// cestaticket and bono modes at 116 and 120.
constexpr std::array<std::size_t, kAdminConceptCount> kModeOffsets = {96, 100, 104, 108, 116, 120};
constexpr std::size_t kFcasSourceOffset = 112;

// Refuses NaN, infinities, negatives and anything over kLargestAdminValue; zero is accepted.
bool acceptedAdminValue(double value) { return std::isfinite(value) && value >= 0 && value <= kLargestAdminValue; }

// Indexed by concept in the same order as the values, to name refused entries.
constexpr std::array<const char*, kAdminConceptCount> kConceptNames = {
    "Administración", "Utilidad", "I.V.A.", "F.C.A.S.", "Cestaticket", "Bono de Transporte"};

std::string saveFailureText(const std::filesystem::path& path, const store::WriteResult& written) {
  return cp("No se pudo guardar el archivo de configuración ") + pathText(path) + "\r\n" + cp("Error N°: ") +
         store::writeFailureText(written);
}

std::string creationFailureText(std::string_view fileName, std::initializer_list<std::string_view> consequence) {
  std::string text = cp("ERROR DE CREACION DE ARCHIVO\r\n\r\nNo se pudo crear el archivo de configuración ");
  text += fileName;
  text += "\r\n";
  // The header ends in one line break and each line adds another, so a blank line separates the
  // header from the first consequence line.
  for (std::string_view line : consequence) text += "\r\n" + cp(line);
  return text;
}

// Takes the values by copy, so the caller's values are not changed.
AdminValues withEditionAllowances(AdminValues values, const Edition& edition) {
  values[AdminConcept::Cestaticket].predetermined = store::centsToDouble(edition.cestaticket);
  values[AdminConcept::Bono].predetermined = store::centsToDouble(edition.bono);
  return values;
}

}  // namespace

std::string adminFileBytes(const AdminValues& values) {
  // While base prices are computed the user's modes wait in the saved copy.
  const AdminModes modes = values.savedModes.value_or(values.modes());
  // Starts zero-filled, so any byte the loop does not set stays zero.
  std::string bytes(kAdminFileSize, '\0');
  for (std::size_t i = 0; i < kAdminConceptCount; ++i) {
    store::setDoubleAt(bytes, kPredeterminedOffset + 8 * i, values.values[i].predetermined);
    store::setDoubleAt(bytes, kUserOffset + 8 * i, values.values[i].user);
    // Stored as 1 for user and 0 for predetermined.
    store::setInt32At(bytes, kModeOffsets[i], modes.modes[i] == ValueMode::User ? 1 : 0);
  }
  store::setInt32At(bytes, kFcasSourceOffset, modes.fcasSource == FcasSource::EachPartida ? 1 : 0);
  return bytes;
}

AdminFileContents readAdminFileBytes(std::string_view bytes) {
  // Bytes past the fixed size are ignored.
  bytes = bytes.substr(0, kAdminFileSize);
  AdminFileContents read;
  AdminValues& values = read.values;
  // A refused value reads as 0, and its concept and column are listed, for example "I.V.A.
  // (Usuario)".
  auto valueAt = [&](std::size_t offset, std::size_t which, const char* column) {
    const double value = store::doubleAt(bytes, offset, 0);
    if (acceptedAdminValue(value)) return value;
    read.refused.push_back(cp(kConceptNames[which]) + " (" + column + ")");
    return 0.0;
  };
  for (std::size_t i = 0; i < kAdminConceptCount; ++i) {
    values.values[i].predetermined = valueAt(kPredeterminedOffset + 8 * i, i, "Predeterminado");
    values.values[i].user = valueAt(kUserOffset + 8 * i, i, "Usuario");
    // Any non-zero mode reads as user.
    values.values[i].mode = store::int32At(bytes, kModeOffsets[i], 0) == 0 ? ValueMode::Predetermined : ValueMode::User;
  }
  // 0 is the table; any other value reads as the default, each partida.
  values.fcasSource = store::int32At(bytes, kFcasSourceOffset, 1) == 0 ? FcasSource::Table : FcasSource::EachPartida;
  return read;
}

// Keeps the values and drops the list of refused ones.
AdminValues parseAdminFile(std::string_view bytes) { return readAdminFileBytes(bytes).values; }

bool settingsFilesMissing(const std::filesystem::path& folder) {
  // An error from exists makes it return false, so such a file counts as missing.
  std::error_code ignored;
  return !std::filesystem::exists(folder / kAdminFileName, ignored) ||
         !std::filesystem::exists(folder / settings::kProgramFileName, ignored);
}

DefaultSettingsResult createDefaultSettings(const std::filesystem::path& folder) {
  auto present = [&](std::string_view name) {
    std::error_code ignored;
    return std::filesystem::exists(folder / name, ignored);
  };
  DefaultSettingsResult result;
  // An existing file is left untouched and counts as written; only a missing one is created, from
  // default-constructed values.
  result.adminFileWritten =
      present(kAdminFileName) || store::writeFileAtomically(folder / kAdminFileName, adminFileBytes(AdminValues{})).ok;
  result.programFileWritten =
      present(settings::kProgramFileName) || settings::writeProgramFile(folder, settings::ProgramSettings{}).ok;
  return result;
}

std::string adminFileCreationFailureText() {
  return creationFailureText(kAdminFileName, {"Esto significa que Baltu funcionará correctamente pero no",
                                              "podrá   guardar  la   preferencias   del  usuario  y  cualquier",
                                              "modificación de los Valores Administrativos."});
}

std::string programFileCreationFailureText() {
  return creationFailureText(settings::kProgramFileName, {"Esto significa que Baltu funcionará correctamente pero no",
                                                          "podrá guardar la preferencias del usuario."});
}

std::string adminValuesRefusedText(const std::filesystem::path& folder, const std::vector<std::string>& refused) {
  std::string list;
  for (const std::string& name : refused) list += "\r\n    " + name;
  return cp("El archivo de configuración ") + pathText(folder / kAdminFileName) +
         cp(" tiene Valores Administrativos que no son válidos (negativos, mayores que 9.999.999.999.999,99 o que "
            "no son números):") +
         list +
         cp("\r\n\r\nEn su lugar se usa el valor por defecto (0,00). Revise la Tabla de Valores Administrativos y "
            "guárdela para corregir el archivo.");
}

std::string unusableSettingsFileText(const UnusableSettingsFile& file) {
  return cp("El archivo de configuración ") + pathText(file.path) + " " + file.reason +
         cp("\r\n\r\nEn su lugar se usan los valores por defecto.");
}

namespace {

// The bytes of a settings file that can be used; nothing, and the reason in
// `unusable`, for one that is there and cannot be read. A missing file is not
// told: start-up has just tried to create it.
std::optional<store::FileBytes> usableSettingsFile(const std::filesystem::path& path,
                                                   std::vector<UnusableSettingsFile>& unusable) {
  store::FileBytes file = settings::readSettingsFile(path);
  // Any failure is listed except a missing file, meaning ENOENT with an empty notRegular.
  if (file.errorNumber == 0) return file;
  if (file.systemError != ENOENT || !file.notRegular.empty())
    unusable.push_back({path, cp("no se pudo leer.\r\nError N°: ") + store::readFailureText(file)});
  return std::nullopt;
}

}  // namespace

SettingsReadResult readSettings(const std::filesystem::path& folder, const Edition& edition, AdminValues& values,
                                settings::ProgramSettings& settings) {
  SettingsReadResult result;
  const std::filesystem::path adminPath = folder / kAdminFileName;
  const std::optional<store::FileBytes> adminFile = usableSettingsFile(adminPath, result.unusableFiles);
  // Found means usable, not merely present.
  result.adminFileFound = adminFile.has_value();
  AdminFileContents admin;
  // The size is taken from the file's identity; a file of any other size leaves every admin value
  // at its default and lists no refused values.
  if (adminFile && adminFile->identity.size != static_cast<long long>(kAdminFileSize)) {
    // A file of another size holds something else: none of its bytes is a value.
    result.unusableFiles.push_back({adminPath, cp("está dañado: tiene ") + std::to_string(adminFile->identity.size) +
                                                   " bytes y debe tener " + std::to_string(kAdminFileSize) + "."});
  } else if (adminFile) {
    admin = readAdminFileBytes(adminFile->bytes);
  }
  result.refusedAdminValues = std::move(admin.refused);
  // Even with no usable file, the values become the defaults with the edition's allowances.
  values = withEditionAllowances(admin.values, edition);
  const std::optional<store::FileBytes> programFile =
      usableSettingsFile(folder / settings::kProgramFileName, result.unusableFiles);
  result.programFileFound = programFile.has_value();
  // When the preferences file cannot be used, the defaults replace all the preferences.
  settings = programFile ? settings::parseProgramFile(programFile->bytes) : settings::ProgramSettings{};
  return result;
}

SettingsSaveResult saveSettings(const std::filesystem::path& folder, const Edition& edition, const AdminValues& values,
                                const settings::ProgramSettings& settings) {
  SettingsSaveResult result;
  // The first failure clears ok; each later failure adds a blank line before its text, so two
  // failures give two paragraphs.
  auto note = [&](const std::filesystem::path& path, const store::WriteResult& written) {
    if (written.ok) return;
    if (!result.ok) result.message += "\r\n\r\n";
    result.ok = false;
    result.message += saveFailureText(path, written);
  };
  const std::filesystem::path adminPath = folder / kAdminFileName;
  // Both writes are tried, even when the first one fails.
  note(adminPath, store::writeFileAtomically(adminPath, adminFileBytes(withEditionAllowances(values, edition))));
  note(folder / settings::kProgramFileName, settings::writeProgramFile(folder, settings));
  return result;
}

}  // namespace baltu::pricing
