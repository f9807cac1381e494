// The byte layout shared by the .DAT files: a header of 8-byte decimal offsets,
// sections of enciphered records separated by the delimiter `"` CR LF `"`.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/failure.h"

namespace baltu::store {

inline constexpr std::string_view kRecordDelimiter = "\"\r\n\"";

// Reads a whole file. The failure message is empty; `errorNumber` says why
// (53 not found, 70 permission denied, 75 other access error) and `systemError`
// is the errno behind it. Only a regular file (or a link to one) is read:
// anything else in its place (a folder, a named pipe that would block, a link
// that leads nowhere) fails with `notRegular` saying what is there.
// What tells one content of a file from another: a part read later from the
// file is taken only while the file is still the one read whole.
struct FileIdentity {
  unsigned long long device = 0;
  unsigned long long inode = 0;
  long long size = 0;
  long long modifiedSeconds = 0;
  long long modifiedNanoseconds = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The identity of the regular file at `path` (through links), or nothing when
// there is none.
std::optional<FileIdentity> regularFileIdentity(const std::filesystem::path& path);

// What stands in a file's place when it is not a regular file, for the
// messages ("una carpeta", "una tubería con nombre"), Windows-1252; `mode` is
// the st_mode of stat().
std::string notRegularText(unsigned mode);

struct FileBytes {
  std::string bytes;
  int errorNumber = 0;
  int systemError = 0;
  std::string notRegular;  // Windows-1252, "una carpeta", ...; empty for a regular file
  FileIdentity identity;
};
// `limit` keeps only the file's start (settings files look at no more).
FileBytes readWholeFile(const std::filesystem::path& path, std::size_t limit = static_cast<std::size_t>(-1));
// The same into `file`, whose bytes keep their room: files read one after
// another into one buffer take no fresh memory each.
void readWholeFile(const std::filesystem::path& path, FileBytes& file,
                   std::size_t limit = static_cast<std::size_t>(-1));
// Bytes [begin, end) of the file into `out`, when it is still the file of
// `identity`; false when it is not, or cannot be read.
bool readFilePart(const std::filesystem::path& path, const FileIdentity& identity, std::size_t begin, std::size_t end,
                  std::unique_ptr<char[]>& out);

// The message for a data file that readWholeFile could not read, naming it.
std::string unreadableDataFileMessage(const std::string& fileName, const FileBytes& file);
// Why readWholeFile could not read a file, after the number a message shows
// ("70 - Acceso denegado.", "75 - No es un archivo normal: en su lugar hay una
// tubería con nombre."); `number` is the reader's errorNumber unless given.
std::string readFailureText(const FileBytes& file, int number);
inline std::string readFailureText(const FileBytes& file) { return readFailureText(file, file.errorNumber); }

// A byte range [begin, end) of the file, 0-based.
struct Section {
  std::size_t begin = 0;
  std::size_t end = 0;
};

// Short: shorter than its header. BadHeader: header fields that are not numbers.
// PastEnd: an offset past the end. OutOfOrder: sections that run backwards.
// InsideHeader: a section that starts or ends inside the header (a negative or
// too small offset). Incomplete: a section without its extra delimiter, or a
// file that does not end with it (a file cut short).
enum class LayoutFault { None, Short, BadHeader, PastEnd, OutOfOrder, InsideHeader, Incomplete };

struct InsumoLayout {
  LayoutFault fault = LayoutFault::None;
  std::array<Section, 6> sections{};
};
struct GuideLayout {
  LayoutFault fault = LayoutFault::None;
  std::array<Section, 4> sections{};  // partidas, materials, equipment, labour
};

inline constexpr std::size_t kInsumoHeaderLength = 56;
inline constexpr std::size_t kGuideHeaderLength = 24;
inline constexpr std::size_t kEditionNameOffset = 57;  // 0-based, 15 bytes
inline constexpr std::size_t kEditionNameLength = 15;

InsumoLayout insumoLayout(std::string_view file);
GuideLayout guideLayout(std::string_view file);
// The same from the file's header (its first kGuideHeaderLength bytes, or
// fewer), its size and `bytesOf`, which gives the file's bytes [begin, end):
// for a file not read whole, it is asked only for a few bytes at section ends.
using FileRange = std::function<std::string(std::size_t begin, std::size_t end)>;
GuideLayout guideLayout(std::string_view header, std::size_t fileSize, const FileRange& bytesOf);

// A guide file read for start-up: the header and the partida section (the
// file's bytes up to the first component section) into `file.bytes`, and of
// the rest only what the layout and the component lists' record counts need.
// A read failure is in `file` (errorNumber), else a fault in the layout.
GuideLayout readGuideFileHead(const std::filesystem::path& path, FileBytes& file,
                              std::array<std::size_t, 3>& componentRecords);

// Every record of a section, each the text before its delimiter, found in one pass.
std::vector<std::string_view> sectionRecords(std::string_view section);
// How many records sectionRecords finds.
std::size_t countSectionRecords(std::string_view section);

// Splits a deciphered record on "ÏÏÏ" into views (reusing `fields`).
void splitFields(std::string_view record, std::vector<std::string_view>& fields);

// "El archivo de datos "NAME" ..." for a layout fault.
std::string layoutFaultMessage(const std::string& fileName, LayoutFault fault);

}  // namespace baltu::store
