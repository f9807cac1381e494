/*
 * Builds an Excel workbook with libxlsxwriter inside an anonymous in-memory file, then writes the
 * finished bytes with store::writeFileAtomically. MemoryFile owns a memfd descriptor and offers it
 * as a /proc/self/fd path, so the library can open it by name. writeWorkbookFile creates that
 * file, lets the caller's `fill` add sheets, and closes the workbook to finish the zip. It then
 * reads the bytes back and writes the target. Each failure along the way becomes an error text
 * from store::writeFailureText.
 */
#include "budget/workbook_file.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "store/atomic_file.h"
#include "store/text.h"

namespace baltu::budget {
namespace {

// A file that lives in memory, named for libraries that write to a file name.
class MemoryFile {
 public:
  // errno is captured at once, because later calls could overwrite the reason memfd_create failed.
  MemoryFile() : descriptor_(::memfd_create("baltu-libro", MFD_CLOEXEC)), error_(descriptor_ < 0 ? errno : 0) {}
  ~MemoryFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  bool ok() const { return descriptor_ >= 0; }
  int errorNumber() const { return error_; }
  // The path names this process's descriptor, so it only opens the file while the object lives and
  // ok() is true.
  std::string name() const { return "/proc/self/fd/" + std::to_string(descriptor_); }
  // What was written to it; false, with errno, when it cannot be read.
  bool read(std::string& bytes) const {
    struct stat info {};
    if (::fstat(descriptor_, &info) != 0) return false;
    bytes.resize(static_cast<std::size_t>(info.st_size));
    // The loop keeps reading until the size fstat reported is filled. Interrupted reads are
    // retried, and an early end of data counts as EIO.
    for (std::size_t done = 0; done < bytes.size();) {
      const ssize_t got = ::pread(descriptor_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {
        if (got == 0) errno = EIO;
        return false;
      }
      done += static_cast<std::size_t>(got);
    }
    return true;
  }

 private:
  int descriptor_;
  int error_;
};

}  // namespace

bool writeWorkbookFile(const std::filesystem::path& path, const std::function<void(lxw_workbook*)>& fill,
                       std::string& error) {
  const MemoryFile zipped;
  lxw_workbook* book = zipped.ok() ? workbook_new(zipped.name().c_str()) : nullptr;
  if (book == nullptr) {
    // With a working memory file, a null workbook is reported as ENOMEM. Otherwise the
    // memfd_create reason is used.
    error = store::writeFailureText({false, zipped.ok() ? ENOMEM : zipped.errorNumber(), {}});
    return false;
  }
  fill(book);
  // errno is cleared so that a value left by an earlier call is not taken as the reason
  // workbook_close failed.
  errno = 0;
  const lxw_error closed = workbook_close(book);
  if (closed != LXW_NO_ERROR) {
    // The system's reason when a step of the library's failed for one.
    const int systemError = closed == LXW_ERROR_MEMORY_MALLOC_FAILED ? ENOMEM : errno;
    // A library failure with no system reason is reported as EIO, with the program's own text
    // about building the workbook.
    error =
        store::writeFailureText({false, systemError != 0 ? systemError : EIO,
                                 systemError != 0 ? std::string() : store::cp("No se pudo armar el libro de Excel.")});
    return false;
  }
  std::string bytes;
  const store::WriteResult written =
      zipped.read(bytes) ? store::writeFileAtomically(path, bytes) : store::WriteResult{false, errno, {}};
  if (!written.ok) error = store::writeFailureText(written);
  return written.ok;
}

}  // namespace baltu::budget
