/*
 * Writes files by replacing them whole. PendingFile's constructor follows any links to the file
 * actually replaced, refuses what may not be written, and makes a hidden temporary beside that
 * file. write appends to the temporary; commit or commitKeepingEarlier restores the old mode and
 * owner, can sync, and renames the temporary over the target. Every step keeps only the first
 * failure in result_ through fail, which also closes and removes the temporary, so each later step
 * just returns that result.
 */
#include "store/atomic_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>

#include "store/system_error.h"
#include "store/text.h"

namespace baltu::store {
namespace {

// Links followed before giving up, as the system does.
constexpr int kLinkLimit = 40;

// The file a write to `target` replaces: the target, or the file the links in
// its place lead to. ELOOP in `error` for a circle of links.
std::filesystem::path linkedFile(std::filesystem::path target, int& error) {
  // Each turn moves to the file the link names, taking a relative name from the link's folder:
  // link "/d/a" naming "b" leads to "/d/b".
  for (int followed = 0; followed < kLinkLimit; ++followed) {
    struct stat info {};
    if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return target;
    std::error_code readError;
    const std::filesystem::path named = std::filesystem::read_symlink(target, readError);
    if (readError) {
      error = readError.value();
      return target;
    }
    target = named.is_absolute() ? named : target.parent_path() / named;
  }
  // After kLinkLimit links the walk stops with ELOOP, so a circle such as a→b→a cannot loop
  // forever.
  error = ELOOP;
  return target;
}

// Only the permission bits count, not who asks: mode 0444 gives true even for the administrator.
bool nobodyMayWrite(const struct stat& info) { return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0; }

std::filesystem::path folderOf(const std::filesystem::path& file) {
  return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

// Holds an exclusive lock on a folder while it lives: the saves that keep an
// earlier copy take their turns in it.
class FolderLock {
 public:
  explicit FolderLock(const std::filesystem::path& folder)
      : descriptor_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (descriptor_ < 0) return;
    // A lock attempt cut short by a signal is retried; the lock ends when the destructor closes
    // the descriptor.
    while (::flock(descriptor_, LOCK_EX) != 0 && errno == EINTR) {
    }
  }
  ~FolderLock() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int descriptor_;
};

// Someone else's file keeps its owner and group where the system allows it
// (the administrator's save); a user who may not give it away makes it theirs,
// in its group when they belong to it.
void keepOwner(int descriptor, uid_t owner, gid_t group) {
  // The second try changes only the group (uid -1 keeps the owner); when both tries fail, the file
  // stays the writer's and nothing is reported.
  if (::fchown(descriptor, owner, group) == 0) return;
  if (::fchown(descriptor, static_cast<uid_t>(-1), group) == 0) return;
}

}  // namespace

std::string writeFailureText(const WriteResult& result) {
  return std::to_string(result.errorNumber) + " - " +
         (result.reason.empty() ? systemErrorText(result.errorNumber) : result.reason);
}

PendingFile::PendingFile(const std::filesystem::path& target) {
  int linkError = 0;
  replaced_ = linkedFile(target, linkError);
  if (linkError != 0) {
    fail(linkError);
    return;
  }
  struct stat info {};
  if (::stat(replaced_.c_str(), &info) == 0) {
    if (!S_ISREG(info.st_mode)) {
      fail(S_ISDIR(info.st_mode) ? EISDIR : EINVAL,
           cp("No es un archivo normal: en su lugar hay ") + notRegularText(info.st_mode) + ".");
      return;
    }
    // AT_EACCESS checks the effective user; EROFS is not counted as a read-only file here.
    if (::faccessat(AT_FDCWD, replaced_.c_str(), W_OK, AT_EACCESS) != 0 && errno != EROFS) {
      fail(errno, cp("Acceso denegado: el archivo es de sólo lectura."));
      return;
    }
    // The administrator passes the access check on any file, so the bits alone must refuse it.
    if (nobodyMayWrite(info)) {
      fail(EACCES, cp("Acceso denegado: el archivo es de sólo lectura."));
      return;
    }
    exists_ = true;
    // The twelve low bits (permissions, setuid, setgid, sticky) go back on the temporary in
    // finishTemporary; a new file gets the default 0644.
    mode_ = info.st_mode & 07777;
    owner_ = info.st_uid;
    group_ = info.st_gid;
  }
  const std::filesystem::path folder = folderOf(replaced_);
  if (::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && nobodyMayWrite(info)) {
    fail(EACCES, cp("Acceso denegado: la carpeta es de sólo lectura."));
    return;
  }
  // Made in the replaced file's own folder so the rename stays on one file system, e.g.
  // ".obra.pre.XXXXXX" with the X's filled in by mkostemp.
  temporary_ = (folder / ("." + replaced_.filename().string() + ".XXXXXX")).string();
  descriptor_ = ::mkostemp(temporary_.data(), O_CLOEXEC);
  if (descriptor_ < 0) {
    // Cleared first so fail does not unlink the template name, which names no file.
    temporary_.clear();
    fail(errno);
  }
}

PendingFile::PendingFile(PendingFile&& other) noexcept
    : replaced_(std::move(other.replaced_)),
      temporary_(std::move(other.temporary_)),
      descriptor_(other.descriptor_),
      exists_(other.exists_),
      mode_(other.mode_),
      owner_(other.owner_),
      group_(other.group_),
      result_(std::move(other.result_)) {
  other.temporary_.clear();
  other.descriptor_ = -1;
}

PendingFile::~PendingFile() {
  if (descriptor_ >= 0) ::close(descriptor_);
  // A temporary still named here was never renamed, so it is deleted.
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

const WriteResult& PendingFile::fail(int error, std::string reason) {
  if (result_.ok) result_ = WriteResult{false, error, std::move(reason)};
  if (descriptor_ >= 0) ::close(descriptor_);
  descriptor_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
  return result_;
}

const WriteResult& PendingFile::write(std::string_view bytes) {
  if (!result_.ok) return result_;
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(descriptor_, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(errno);
    }
    written += static_cast<std::size_t>(n);
  }
  return result_;
}

const WriteResult& PendingFile::finishTemporary(Durability durability) {
  if (!result_.ok) return result_;
  if (::fchmod(descriptor_, mode_) != 0) return fail(errno);
  if (exists_ && (owner_ != ::geteuid() || group_ != ::getegid())) keepOwner(descriptor_, owner_, group_);
  if (durability == Durability::Synced && ::fsync(descriptor_) != 0) return fail(errno);
  // Cleared before close so a failing close does not make fail close it twice.
  const int descriptor = descriptor_;
  descriptor_ = -1;
  if (::close(descriptor) != 0) return fail(errno);
  return result_;
}

const WriteResult& PendingFile::rename() {
  if (!result_.ok) return result_;
  if (std::rename(temporary_.c_str(), replaced_.c_str()) != 0) return fail(errno);
  temporary_.clear();
  return result_;
}

const WriteResult& PendingFile::commit(Durability durability) {
  // No check is needed here: rename returns at once when finishTemporary failed.
  finishTemporary(durability);
  return rename();
}

const WriteResult& PendingFile::commitKeepingEarlier(std::string_view suffix,
                                                     const std::optional<FileIdentity>& found) {
  if (!finishTemporary(Durability::Synced).ok) return result_;
  // Held until return: the copy and the rename of one save finish before another save in this
  // folder starts either.
  const FolderLock turn(folderOf(replaced_));
  if (found) {
    const FileBytes earlier = readWholeFile(replaced_);
    // A copy is kept only when the file is still the one seen before the save; a file another save
    // wrote is replaced without one.
    if (earlier.errorNumber == 0 && earlier.identity == *found) {
      std::filesystem::path kept = replaced_;
      kept += std::string(suffix);
      const WriteResult copied = writeFileAtomically(kept, earlier.bytes);
      if (!copied.ok) return fail(copied.errorNumber, copied.reason);
    } else if (earlier.errorNumber != 0 && earlier.systemError != ENOENT) {
      return fail(earlier.systemError != 0 ? earlier.systemError : EIO);
    }
  }
  return rename();
}

WriteResult writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, Durability durability) {
  PendingFile file(path);
  file.write(bytes);
  return file.commit(durability);
}

}  // namespace baltu::store
