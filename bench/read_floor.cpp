// The yardstick of start-up speed: reads every data file of an edition and
// deciphers every record in place, building nothing else. Prints the bytes of
// the files read and of the records deciphered, which the start-up benchmark
// sets memory against.
//   baltu_read_floor CARPETA
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "store/data_file.h"
#include "store/edition_files.h"
#include "store/guide_id.h"
#include "store/record_cipher.h"

namespace {

using namespace baltu::store;

// Deciphers every record of one section in the file's own buffer; returns the bytes.
std::size_t decipherSection(std::string& file, const Section& section) {
  const std::string_view text = std::string_view(file).substr(section.begin, section.end - section.begin);
  std::size_t bytes = 0;
  for (std::string_view record : sectionRecords(text)) {
    char* at = file.data() + (record.data() - file.data());
    dataFileCipher().apply(at, record.size());
    bytes += record.size();
  }
  return bytes;
}

struct Bytes {
  std::size_t read = 0;
  std::size_t deciphered = 0;
};

template <class Layout>
void decipherFile(const std::filesystem::path& path, Layout (*layoutOf)(std::string_view), Bytes& bytes) {
  FileBytes file = readWholeFile(path);
  if (file.errorNumber != 0) return;
  bytes.read += file.bytes.size();
  const Layout layout = layoutOf(file.bytes);
  if (layout.fault != LayoutFault::None) return;
  for (const Section& section : layout.sections) bytes.deciphered += decipherSection(file.bytes, section);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("Uso: baltu_read_floor CARPETA\n", stderr);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  const InsumoFileChoice insumos = chooseInsumoFile(folder);
  if (insumos.region == 0) {
    std::fputs("No hay archivo de insumos en la carpeta.\n", stderr);
    return 1;
  }
  Bytes bytes;
  decipherFile(folder / insumos.fileName, &insumoLayout, bytes);
  for (Guide guide : {Guide::Ed9000, Guide::Rm9000, Guide::Guia1, Guide::Guia2, Guide::Guia3, Guide::Guia4,
                      Guide::Guia5, Guide::Guia6, Guide::Guia7})
    decipherFile(folder / dataFileName(guide), &guideLayout, bytes);
  std::printf("%zu %zu\n", bytes.read, bytes.deciphered);
  return 0;
}
