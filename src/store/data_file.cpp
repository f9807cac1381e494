#include "store/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include "store/record.h"
#include "store/system_error.h"
#include "store/text.h"

namespace baltu::store {
namespace {

// A header number: 8 ASCII bytes, blanks allowed around the digits.
std::optional<long long> headerNumber(std::string_view file, std::size_t index) {
  std::string_view text = trim(file.substr(index * 8, 8));
  if (text.empty() || text.size() > 8) return std::nullopt;
  bool negative = text.front() == '-';
  if (negative || text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  long long value = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return std::nullopt;
    value = value * 10 + (ch - '0');
  }
  return negative ? -value : value;
}

// Absolute 1-based positions Pi = oi + header length; fault when unreadable or past the end.
template <std::size_t N>
LayoutFault readPositions(std::string_view header, std::size_t fileSize, std::size_t headerLength,
                          std::array<long long, N>& positions) {
  if (fileSize < headerLength || header.size() < headerLength) return LayoutFault::Short;
  for (std::size_t i = 0; i < N; ++i) {
    auto number = headerNumber(header, i);
    if (!number) return LayoutFault::BadHeader;
    positions[i] = *number + static_cast<long long>(headerLength);
  }
  for (long long p : positions)
    if (p > static_cast<long long>(fileSize)) return LayoutFault::PastEnd;
  return LayoutFault::None;
}

// A section from 1-based first..last inclusive; fault when it runs backwards.
bool makeSection(long long first, long long last, Section& section) {
  if (first < 1 || last < first - 1) return false;
  section.begin = static_cast<std::size_t>(first - 1);
  section.end = static_cast<std::size_t>(last);
  return true;
}

// The bytes at a section's end that tell whether it ends as it should.
constexpr std::size_t kSectionTailLength = 8;

// True when a text of `size` bytes (a section with the four bytes after it)
// whose last bytes are `tail` ends with the section's extra delimiter: the
// text is that delimiter alone (an empty section) or it follows the last
// record's own delimiter.
bool endsWithExtraDelimiter(std::size_t size, std::string_view tail) {
  if (size == kRecordDelimiter.size()) return tail == kRecordDelimiter;
  if (size < 2 * kRecordDelimiter.size() || tail.size() < 2 * kRecordDelimiter.size()) return false;
  return tail.substr(tail.size() - kRecordDelimiter.size()) == kRecordDelimiter &&
         tail.substr(tail.size() - 2 * kRecordDelimiter.size(), kRecordDelimiter.size()) == kRecordDelimiter;
}

bool endsWithExtraDelimiter(std::string_view text) {
  return endsWithExtraDelimiter(text.size(), text.substr(text.size() - std::min(text.size(), kSectionTailLength)));
}

int readerErrorNumber(int error) { return error == ENOENT ? 53 : error == EACCES ? 70 : 75; }

std::size_t nextDelimiter(std::string_view section, std::size_t from);

}  // namespace

namespace {

FileIdentity identityOf(const struct stat& info) {
  return FileIdentity{static_cast<unsigned long long>(info.st_dev), static_cast<unsigned long long>(info.st_ino),
                      static_cast<long long>(info.st_size), static_cast<long long>(info.st_mtim.tv_sec),
                      static_cast<long long>(info.st_mtim.tv_nsec)};
}

struct FileCloser {
  int fd;
  ~FileCloser() { ::close(fd); }
};

}  // namespace

std::string notRegularText(unsigned mode) {
  if (S_ISDIR(mode)) return "una carpeta";
  if (S_ISFIFO(mode)) return cp("una tubería con nombre");
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "un dispositivo";
  if (S_ISSOCK(mode)) return "un socket";
  return "un archivo especial";
}

std::optional<FileIdentity> regularFileIdentity(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return identityOf(info);
}

FileBytes readWholeFile(const std::filesystem::path& path, std::size_t limit) {
  FileBytes result;
  readWholeFile(path, result, limit);
  return result;
}

namespace {

void failRead(FileBytes& result, int error) {
  result.bytes.clear();
  result.systemError = error;
  result.errorNumber = readerErrorNumber(error);
}

// Opens a data file for reading, or says in `result` why it cannot be read
// (and gives -1). Its identity goes into `result`.
int openDataFile(const std::filesystem::path& path, FileBytes& result) {
  result.bytes.clear();
  result.errorNumber = 0;
  result.systemError = 0;
  result.notRegular.clear();
  result.identity = FileIdentity{};
  // Not blocking: a named pipe in the file's place would wait for a writer forever.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    struct stat link {};
    if (error == ENOENT && ::lstat(path.c_str(), &link) == 0)
      result.notRegular = "un enlace que no lleva a ninguna parte";
    failRead(result, error);
    return -1;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    const int error = errno;
    ::close(fd);
    failRead(result, error);
    return -1;
  }
  if (!S_ISREG(info.st_mode)) {
    result.notRegular = notRegularText(info.st_mode);
    ::close(fd);
    failRead(result, EINVAL);
    return -1;
  }
  result.identity = identityOf(info);
  return fd;
}

// Bytes [begin, begin + size) of an open file into `out`; false on a read
// error (errno says which) or a file shorter than that.
bool readAt(int fd, std::size_t begin, std::size_t size, char* out) {
  for (std::size_t done = 0; done < size;) {
    const ssize_t got = ::pread(fd, out + done, size - done, static_cast<off_t>(begin + done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      if (got == 0) errno = EIO;
      return false;
    }
    done += static_cast<std::size_t>(got);
  }
  return true;
}

// Records of the section [begin, end) of an open file, read through a small
// buffer; nothing when it cannot be read.
constexpr std::size_t kCountWindow = 1 << 16;
static_assert(kCountWindow > kRecordDelimiter.size());

std::optional<std::size_t> countRecordsInFile(int fd, std::size_t begin, std::size_t end, std::string& window) {
  std::size_t count = 0;
  std::size_t next = begin;  // where the next delimiter may start
  for (std::size_t at = begin; at < end;) {
    const std::size_t size = std::min(kCountWindow, end - at);
    if (!readAt(fd, at, size, window.data())) return std::nullopt;
    const std::string_view text(window.data(), size);
    for (std::size_t found = nextDelimiter(text, next - at); found != std::string_view::npos;
         found = nextDelimiter(text, next - at)) {
      ++count;
      next = at + found + kRecordDelimiter.size();
    }
    if (at + size == end) break;
    // Windows overlap by all but one byte of a delimiter, so that one across
    // their edge is seen whole in the next.
    at += size - (kRecordDelimiter.size() - 1);
    next = std::max(next, at);
  }
  return count;
}

}  // namespace

void readWholeFile(const std::filesystem::path& path, FileBytes& result, std::size_t limit) {
  const int fd = openDataFile(path, result);
  if (fd < 0) return;
  const FileCloser closer{fd};
  const auto size = static_cast<std::size_t>(result.identity.size);
  if (size > 0) result.bytes.reserve(std::min(size, limit));
  char buffer[1 << 16];
  while (result.bytes.size() < limit) {
    const ssize_t got = ::read(fd, buffer, std::min(sizeof buffer, limit - result.bytes.size()));
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      return failRead(result, errno);
    }
    result.bytes.append(buffer, static_cast<std::size_t>(got));
  }
}

GuideLayout readGuideFileHead(const std::filesystem::path& path, FileBytes& result,
                              std::array<std::size_t, 3>& componentRecords) {
  const int fd = openDataFile(path, result);
  if (fd < 0) return {};
  const FileCloser closer{fd};
  const auto fileSize = static_cast<std::size_t>(result.identity.size);
  bool readFailed = false;
  const auto readRange = [&](std::size_t begin, std::size_t end) {
    std::string bytes(end - begin, '\0');
    if (!readFailed && !readAt(fd, begin, bytes.size(), bytes.data())) {
      failRead(result, errno);
      readFailed = true;
    }
    return bytes;
  };
  const std::string header = readRange(0, std::min(fileSize, kGuideHeaderLength));
  const GuideLayout layout = guideLayout(header, fileSize, readRange);
  if (readFailed || layout.fault != LayoutFault::None) return layout;
  // The header and the partida section; the component sections are only counted.
  result.bytes.resize(layout.sections[1].begin);
  if (!readAt(fd, 0, result.bytes.size(), result.bytes.data())) {
    failRead(result, errno);
    return layout;
  }
  std::string window(kCountWindow, '\0');
  for (std::size_t k = 0; k < componentRecords.size(); ++k) {
    const Section& section = layout.sections[k + 1];
    const std::optional<std::size_t> records = countRecordsInFile(fd, section.begin, section.end, window);
    if (!records) {
      failRead(result, errno);
      return layout;
    }
    componentRecords[k] = *records;
  }
  return layout;
}

bool readFilePart(const std::filesystem::path& path, const FileIdentity& identity, std::size_t begin, std::size_t end,
                  std::unique_ptr<char[]>& out) {
  out.reset();
  if (end < begin) return false;
  FileBytes opened;
  const int fd = openDataFile(path, opened);
  if (fd < 0) return false;
  const FileCloser closer{fd};
  if (!(opened.identity == identity)) return false;
  // Not filled first: every byte is read over.
  out = std::make_unique_for_overwrite<char[]>(end - begin);
  if (readAt(fd, begin, end - begin, out.get())) return true;
  out.reset();
  return false;
}

std::string unreadableDataFileMessage(const std::string& fileName, const FileBytes& file) {
  if (!file.notRegular.empty())
    return cp("El archivo de datos \"") + fileName + cp("\" no es un archivo normal: en su lugar hay ") +
           file.notRegular + ".\r\n\r\nInstale los archivos de datos y vuelva a intentarlo.";
  return cp("No se pudo leer el archivo de datos \"") + fileName + cp("\".\r\n\r\nError N°: ") +
         errorNumberText(file.errorNumber, file.systemError);
}

std::string readFailureText(const FileBytes& file, int number) {
  if (file.notRegular.empty()) return errorNumberText(number, file.systemError);
  return std::to_string(number) + cp(" - No es un archivo normal: en su lugar hay ") + file.notRegular + ".";
}

InsumoLayout insumoLayout(std::string_view file) {
  InsumoLayout layout;
  if (file.size() < kEditionNameOffset + kEditionNameLength) {
    layout.fault = LayoutFault::Short;
    return layout;
  }
  std::array<long long, 7> p{};
  layout.fault = readPositions(file, file.size(), kInsumoHeaderLength, p);
  if (layout.fault != LayoutFault::None) return layout;
  if (p[0] < static_cast<long long>(kEditionNameOffset + kEditionNameLength)) {
    layout.fault = LayoutFault::InsideHeader;
    return layout;
  }
  for (std::size_t k = 0; k < 6; ++k) {
    if (!makeSection(p[k] + 1, p[k + 1] - 4, layout.sections[k])) {
      layout.fault = LayoutFault::OutOfOrder;
      return layout;
    }
  }
  for (const Section& section : layout.sections) {
    if (!endsWithExtraDelimiter(file.substr(section.begin, section.end + kRecordDelimiter.size() - section.begin))) {
      layout.fault = LayoutFault::Incomplete;
      return layout;
    }
  }
  return layout;
}

GuideLayout guideLayout(std::string_view file) {
  return guideLayout(file.substr(0, kGuideHeaderLength), file.size(),
                     [&](std::size_t begin, std::size_t end) { return std::string(file.substr(begin, end - begin)); });
}

GuideLayout guideLayout(std::string_view header, std::size_t fileSize, const FileRange& bytesOf) {
  GuideLayout layout;
  std::array<long long, 3> p{};
  layout.fault = readPositions(header, fileSize, kGuideHeaderLength, p);
  if (layout.fault != LayoutFault::None) return layout;
  // The partida section starts after the header and the opening quote (byte 25).
  if (p[0] < 26) {
    layout.fault = LayoutFault::InsideHeader;
    return layout;
  }
  const auto size = static_cast<long long>(fileSize);
  const bool ordered =
      makeSection(26, p[0], layout.sections[0]) && makeSection(p[0] + 1, p[1] - 4, layout.sections[1]) &&
      makeSection(p[1] + 1, p[2] - 4, layout.sections[2]) && makeSection(p[2] + 1, size - 1, layout.sections[3]);
  if (!ordered) {
    layout.fault = LayoutFault::OutOfOrder;
    return layout;
  }
  // The partida section's range holds its extra delimiter; the next two are
  // followed by theirs. The last section runs to the end of the file less one
  // byte: the file ends with the extra delimiter, whole or less its last byte.
  const Section& a = layout.sections[0];
  const Section& b = layout.sections[1];
  const Section& c = layout.sections[2];
  // The last bytes of a range, cut at the end of the file.
  const auto tailOf = [&](std::size_t begin, std::size_t end) {
    end = std::min(end, fileSize);
    return bytesOf(std::max(std::min(begin, end), end - std::min(end, kSectionTailLength)), end);
  };
  const auto endsWell = [&](std::size_t begin, std::size_t end) {
    return endsWithExtraDelimiter(std::min(end, fileSize) - std::min(begin, fileSize), tailOf(begin, end));
  };
  const auto lastBegin = static_cast<std::size_t>(p[2]);
  const std::size_t lastSize = fileSize - lastBegin;
  const std::string last = tailOf(lastBegin, fileSize);
  const std::string_view cutDelimiter = kRecordDelimiter.substr(0, kRecordDelimiter.size() - 1);
  const std::string_view lastView = last;
  const bool lastComplete = endsWithExtraDelimiter(lastSize, last) ||
                            (lastSize == cutDelimiter.size() && lastView == cutDelimiter) ||
                            (lastSize >= kRecordDelimiter.size() + cutDelimiter.size() &&
                             lastView.substr(lastView.size() - cutDelimiter.size()) == cutDelimiter &&
                             lastView.substr(lastView.size() - cutDelimiter.size() - kRecordDelimiter.size(),
                                             kRecordDelimiter.size()) == kRecordDelimiter);
  const bool complete =
      endsWell(a.begin, a.end) && endsWell(b.begin, b.end + 4) && endsWell(c.begin, c.end + 4) && lastComplete;
  if (!complete) layout.fault = LayoutFault::Incomplete;
  return layout;
}

namespace {

// Where the next delimiter at or after `from` starts, or npos; as
// section.find(kRecordDelimiter, from). Enciphered bytes make any byte of the
// delimiter common, so its line feed is looked for and the rest checked around it.
std::size_t nextDelimiter(std::string_view section, std::size_t from) {
  static_assert(kRecordDelimiter == "\"\r\n\"");
  const char* const begin = section.data();
  const char* const end = begin + section.size();
  for (const char* at = begin + std::min(from + 2, section.size()); at < end;) {
    const auto* lineFeed = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
    if (lineFeed == nullptr || lineFeed + 1 >= end) return std::string_view::npos;
    if (lineFeed[-2] == '"' && lineFeed[-1] == '\r' && lineFeed[1] == '"')
      return static_cast<std::size_t>(lineFeed - 2 - begin);
    at = lineFeed + 1;
  }
  return std::string_view::npos;
}

}  // namespace

std::vector<std::string_view> sectionRecords(std::string_view section) {
  std::vector<std::string_view> records;
  std::size_t position = 0;
  for (std::size_t at = nextDelimiter(section, 0); at != std::string_view::npos;
       at = nextDelimiter(section, position)) {
    records.push_back(section.substr(position, at - position));
    position = at + kRecordDelimiter.size();
  }
  return records;
}

std::size_t countSectionRecords(std::string_view section) {
  std::size_t count = 0;
  for (std::size_t at = nextDelimiter(section, 0); at != std::string_view::npos;
       at = nextDelimiter(section, at + kRecordDelimiter.size()))
    ++count;
  return count;
}

void splitFields(std::string_view record, std::vector<std::string_view>& fields) {
  fields.clear();
  // Separators are taken from the left and do not overlap, as a search from
  // each field's start finds them. The third byte of a place tells first: when
  // it is not the separator's byte, no separator starts at any of the three.
  const char* const data = record.data();
  const std::size_t size = record.size();
  const char separator = kFieldSeparator.front();
  static_assert(kFieldSeparator.size() == 3);
  std::size_t start = 0;
  std::size_t i = 0;
  while (i + 3 <= size) {
    if (data[i + 2] != separator) {
      i += 3;
    } else if (data[i] == separator && data[i + 1] == separator) {
      fields.emplace_back(data + start, i - start);
      i += 3;
      start = i;
    } else {
      ++i;
    }
  }
  fields.emplace_back(data + start, size - start);
}

std::string layoutFaultMessage(const std::string& fileName, LayoutFault fault) {
  std::string reason;
  switch (fault) {
    case LayoutFault::None: return {};
    case LayoutFault::Short: reason = "está incompleto: es más corto que su cabecera."; break;
    case LayoutFault::BadHeader: reason = "está dañado: su cabecera no contiene posiciones válidas."; break;
    case LayoutFault::PastEnd:
      reason = "está incompleto o dañado: su cabecera señala posiciones más allá del final del archivo.";
      break;
    case LayoutFault::OutOfOrder: reason = "está dañado: las secciones de su cabecera no están en orden."; break;
    case LayoutFault::InsideHeader:
      reason = "está dañado: su cabecera señala una sección que empieza o termina dentro de la cabecera.";
      break;
    case LayoutFault::Incomplete:
      reason =
          "está incompleto o dañado: una de sus secciones no termina donde debe (el archivo puede estar "
          "cortado).";
      break;
  }
  return cp("El archivo de datos \"") + fileName +
         cp("\" " + reason + "\r\n\r\nInstale los archivos de datos y vuelva a intentarlo.");
}

}  // namespace baltu::store
