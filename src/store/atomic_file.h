// The one way the program writes a file: whole, to a temporary file in the
// target's folder, then renamed over the old one. A failed write leaves the old
// file intact.
//
// What stands in the target's place decides what happens:
// - nothing, or a regular file the user may write: replaced; an existing file
//   keeps its permissions (and its owner and group where the system lets us);
// - a symbolic link: written through, the file it names is replaced in its own
//   folder and the link stays a link;
// - a regular file nobody may write (no write permission bit at all, or one the
//   system would not let the user write): refused, even for the administrator,
//   who can write anything and so must be stopped by what the file says;
// - a folder, a named pipe, a device, a socket: refused.
// A folder that no one may write into is refused the same way.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "store/data_file.h"

namespace baltu::store {

struct WriteResult {
  bool ok = true;
  int errorNumber = 0;  // errno of the failing step
  std::string reason;   // Windows-1252; empty when the system's text for errorNumber says it
};

// "13 - Acceso denegado: el archivo es de sólo lectura.": the number and the
// reason of a failed write, as the write-error messages show them.
std::string writeFailureText(const WriteResult& result);

// Synced: the bytes reach the disk before the file takes the name, so a crash
// leaves the old file or the new one. Unsynced skips that wait (tens of
// milliseconds a file on some disks) for files the program checks when it reads
// them and makes again when they are damaged, such as the base-price caches.
enum class Durability { Synced, Unsynced };

// A file being written: the target is checked and a temporary file made beside
// the file it names; the bytes go to the temporary, which takes the target's
// name only on commit. Dropped uncommitted, the temporary is removed. Several
// pending files committed one after another replace a set of files only once
// every one of them is written whole.
class PendingFile {
 public:
  explicit PendingFile(const std::filesystem::path& target);
  ~PendingFile();
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;
  PendingFile(PendingFile&& other) noexcept;
  PendingFile& operator=(PendingFile&&) = delete;

  // The first failure so far (ok while none).
  const WriteResult& result() const { return result_; }
  // The file that is replaced: the target, or the file a link in its place names.
  const std::filesystem::path& replaced() const { return replaced_; }

  // Appends to the temporary.
  const WriteResult& write(std::string_view bytes);
  // Gives the temporary the replaced file's name.
  const WriteResult& commit(Durability durability = Durability::Synced);
  // The same, after keeping the file it replaces as the replaced file's name
  // followed by `suffix` ("obra.pre.bak") when that file is still the one
  // found before the save began (`found`): a save that another save overtook
  // keeps no copy of that other save's file. Saves through this call in one
  // folder take their turns, so each copy is kept whole.
  const WriteResult& commitKeepingEarlier(std::string_view suffix, const std::optional<FileIdentity>& found);

 private:
  const WriteResult& fail(int error, std::string reason = {});
  const WriteResult& finishTemporary(Durability durability);
  const WriteResult& rename();

  std::filesystem::path replaced_;
  std::string temporary_;
  int descriptor_ = -1;
  bool exists_ = false;
  unsigned mode_ = 0644;
  unsigned owner_ = 0;
  unsigned group_ = 0;
  WriteResult result_;
};

WriteResult writeFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                Durability durability = Durability::Synced);

}  // namespace baltu::store
