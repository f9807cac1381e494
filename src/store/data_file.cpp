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
LayoutFault readPositions(std::string_view file, std::size_t headerLength, std::array<long long, N>& positions) {
  if (file.size() < headerLength) return LayoutFault::Short;
  for (std::size_t i = 0; i < N; ++i) {
    auto number = headerNumber(file, i);
    if (!number) return LayoutFault::BadHeader;
    positions[i] = *number + static_cast<long long>(headerLength);
  }
  for (long long p : positions)
    if (p > static_cast<long long>(file.size())) return LayoutFault::PastEnd;
  return LayoutFault::None;
}

// A section from 1-based first..last inclusive; fault when it runs backwards.
bool makeSection(long long first, long long last, Section& section) {
  if (first < 1 || last < first - 1) return false;
  section.begin = static_cast<std::size_t>(first - 1);
  section.end = static_cast<std::size_t>(last);
  return true;
}

// True when `text` (a section with the four bytes after it) ends with the
// section's extra delimiter: the text is that delimiter alone (an empty section)
// or it follows the last record's own delimiter.
bool endsWithExtraDelimiter(std::string_view text) {
  if (text == kRecordDelimiter) return true;
  if (text.size() < 2 * kRecordDelimiter.size()) return false;
  return text.substr(text.size() - kRecordDelimiter.size()) == kRecordDelimiter &&
         text.substr(text.size() - 2 * kRecordDelimiter.size(), kRecordDelimiter.size()) == kRecordDelimiter;
}

// What stands in a data file's place when it is not a regular file.
std::string notRegularText(mode_t mode) {
  if (S_ISDIR(mode)) return "una carpeta";
  if (S_ISFIFO(mode)) return cp("una tubería con nombre");
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "un dispositivo";
  if (S_ISSOCK(mode)) return "un socket";
  return "un archivo especial";
}

int readerErrorNumber(int error) { return error == ENOENT ? 53 : error == EACCES ? 70 : 75; }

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

FileBytes readWholeFile(const std::filesystem::path& path, std::size_t limit) {
  FileBytes result;
  readWholeFile(path, result, limit);
  return result;
}

void readWholeFile(const std::filesystem::path& path, FileBytes& result, std::size_t limit) {
  result.bytes.clear();
  result.errorNumber = 0;
  result.systemError = 0;
  result.notRegular.clear();
  result.identity = FileIdentity{};
  auto fail = [&](int error) {
    result.bytes.clear();
    result.systemError = error;
    result.errorNumber = readerErrorNumber(error);
  };
  // Not blocking: a named pipe in the file's place would wait for a writer forever.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    struct stat link {};
    if (error == ENOENT && ::lstat(path.c_str(), &link) == 0)
      result.notRegular = "un enlace que no lleva a ninguna parte";
    return fail(error);
  }
  const FileCloser closer{fd};
  struct stat info {};
  if (::fstat(fd, &info) != 0) return fail(errno);
  if (!S_ISREG(info.st_mode)) {
    result.notRegular = notRegularText(info.st_mode);
    return fail(EINVAL);
  }
  result.identity = identityOf(info);
  if (info.st_size > 0) result.bytes.reserve(std::min(static_cast<std::size_t>(info.st_size), limit));
  char buffer[1 << 16];
  while (result.bytes.size() < limit) {
    const ssize_t got = ::read(fd, buffer, std::min(sizeof buffer, limit - result.bytes.size()));
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      return fail(errno);
    }
    result.bytes.append(buffer, static_cast<std::size_t>(got));
  }
}

bool readFilePart(const std::filesystem::path& path, const FileIdentity& identity, std::size_t begin, std::size_t end,
                  std::string& out) {
  out.clear();
  if (end < begin) return false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  const FileCloser closer{fd};
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || !(identityOf(info) == identity)) return false;
  out.resize(end - begin);
  for (std::size_t done = 0; done < out.size();) {
    const ssize_t got = ::pread(fd, out.data() + done, out.size() - done, static_cast<off_t>(begin + done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      out.clear();
      return false;
    }
    done += static_cast<std::size_t>(got);
  }
  return true;
}

std::string unreadableDataFileMessage(const std::string& fileName, const FileBytes& file) {
  if (!file.notRegular.empty())
    return cp("El archivo de datos \"") + fileName + cp("\" no es un archivo normal: en su lugar hay ") +
           file.notRegular + ".\r\n\r\nInstale los archivos de datos y vuelva a intentarlo.";
  return cp("No se pudo leer el archivo de datos \"") + fileName + cp("\".\r\n\r\nError N°: ") +
         errorNumberText(file.errorNumber, file.systemError);
}

InsumoLayout insumoLayout(std::string_view file) {
  InsumoLayout layout;
  if (file.size() < kEditionNameOffset + kEditionNameLength) {
    layout.fault = LayoutFault::Short;
    return layout;
  }
  std::array<long long, 7> p{};
  layout.fault = readPositions(file, kInsumoHeaderLength, p);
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
  GuideLayout layout;
  std::array<long long, 3> p{};
  layout.fault = readPositions(file, kGuideHeaderLength, p);
  if (layout.fault != LayoutFault::None) return layout;
  // The partida section starts after the header and the opening quote (byte 25).
  if (p[0] < 26) {
    layout.fault = LayoutFault::InsideHeader;
    return layout;
  }
  const auto size = static_cast<long long>(file.size());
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
  const std::string_view last = file.substr(static_cast<std::size_t>(p[2]));
  const std::string_view cutDelimiter = kRecordDelimiter.substr(0, kRecordDelimiter.size() - 1);
  const bool lastComplete = endsWithExtraDelimiter(last) || last == cutDelimiter ||
                            (last.size() >= kRecordDelimiter.size() + cutDelimiter.size() &&
                             last.substr(last.size() - cutDelimiter.size()) == cutDelimiter &&
                             last.substr(last.size() - cutDelimiter.size() - kRecordDelimiter.size(),
                                         kRecordDelimiter.size()) == kRecordDelimiter);
  const bool complete = endsWithExtraDelimiter(file.substr(a.begin, a.end - a.begin)) &&
                        endsWithExtraDelimiter(file.substr(b.begin, b.end + 4 - b.begin)) &&
                        endsWithExtraDelimiter(file.substr(c.begin, c.end + 4 - c.begin)) && lastComplete;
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
