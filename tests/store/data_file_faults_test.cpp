#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

#include "mkedition/edition_writer.h"
#include "store/data_file.h"
#include "store/guide_file.h"
#include "store/insumo_file.h"
#include "store/text.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

#include <unistd.h>

namespace baltu::store {
namespace {

std::string sampleGuide() {
  return mkedition::guideFileBytes({{{{"E1011005", "PICO", "E3", "UND", "1", "1", "U", "EDIF"}},
                                     {{"E1011005", "1", "1", "0"}},
                                     {{"E1011005", "5", "1", "1"}},
                                     {{"E1011005", "30", "1"}}}});
}

std::string sampleInsumos() {
  std::array<mkedition::RawSection, 6> s;
  s[0] = {{"CEMENTO", "SACO", "10", "X", "1/1/2018", "1", "S"}};
  return mkedition::insumoFileBytes("DICIEMBRE 2018", s);
}

// A guide with two labour rows, so that a cut can fall between them.
std::string twoLabourRowGuide() {
  return mkedition::guideFileBytes({{{{"E1011005", "PICO", "E3", "UND", "1", "1", "U", "EDIF"}},
                                     {{"E1011005", "1", "1", "0"}},
                                     {},
                                     {{"E1011005", "30", "1"}, {"E1011005", "31", "2"}}}});
}

std::string withHeaderNumber(std::string bytes, std::size_t index, const char* number) {
  bytes.replace(index * 8, 8, number);
  return bytes;
}

// The header offset `index` moved by `delta` bytes.
std::string withHeaderShifted(std::string bytes, std::size_t index, long long delta) {
  const long long moved = std::stoll(bytes.substr(index * 8, 8)) + delta;
  char number[16];
  std::snprintf(number, sizeof number, "%8lld", moved);
  bytes.replace(index * 8, 8, number);
  return bytes;
}

// What stands under the file's name: the bytes, or something that is not a file.
enum class Place { Bytes, Folder, Pipe, BrokenLink };

struct Defect {
  const char* name;
  const char* file;  // "GUIA1.DAT" or "INSUMOS.DAT"
  std::string bytes;
  const char* reason;
  Place place = Place::Bytes;
};

void putInPlace(const test::TempFolder& folder, const Defect& defect) {
  const std::filesystem::path path = folder / defect.file;
  switch (defect.place) {
    case Place::Bytes: folder.write(defect.file, defect.bytes); break;
    case Place::Folder: std::filesystem::create_directory(path); break;
    case Place::Pipe: ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0) << errno; break;
    case Place::BrokenLink: std::filesystem::create_symlink(folder / "nowhere", path); break;
  }
}

std::vector<Defect> defects() {
  const std::string guide = sampleGuide();
  const std::string insumos = sampleInsumos();
  const std::string twoRows = twoLabourRowGuide();
  return {
      {"GuideShorterThanHeader", "GUIA1.DAT", guide.substr(0, 10), "es más corto que su cabecera"},
      {"GuideTruncated", "GUIA1.DAT", guide.substr(0, guide.size() / 2), "más allá del final del archivo"},
      {"GuideHeaderNotNumbers", "GUIA1.DAT", withHeaderNumber(guide, 1, "12ab    "), "no contiene posiciones válidas"},
      {"GuideHeaderBlank", "GUIA1.DAT", withHeaderNumber(guide, 0, "        "), "no contiene posiciones válidas"},
      {"GuideSectionsOutOfOrder", "GUIA1.DAT", withHeaderNumber(guide, 1, "       3"), "no están en orden"},
      {"GuideNegativeOffset", "GUIA1.DAT", withHeaderNumber(guide, 0, "     -30"), "dentro de la cabecera"},
      {"GuideFirstOffsetInsideHeader", "GUIA1.DAT", withHeaderNumber(guide, 0, "       1"), "dentro de la cabecera"},
      {"GuideLaterOffsetNegative", "GUIA1.DAT", withHeaderNumber(guide, 2, "      -8"), "no están en orden"},
      {"GuideCutInsideLastRecord", "GUIA1.DAT", twoRows.substr(0, twoRows.size() - 12), "no termina donde debe"},
      {"GuideCutAfterARecordOfTheLastSection", "GUIA1.DAT", twoRows.substr(0, twoRows.size() - 4),
       "no termina donde debe"},
      {"GuideLastByteMissing", "GUIA1.DAT", twoRows.substr(0, twoRows.size() - 2), "no termina donde debe"},
      {"GuideMaterialSectionWithoutItsDelimiter", "GUIA1.DAT", withHeaderShifted(guide, 1, -4),
       "no termina donde debe"},
      {"GuidePartidaSectionWithoutItsDelimiter", "GUIA1.DAT", withHeaderShifted(guide, 0, -4), "no termina donde debe"},
      {"GuideIsAFolder", "GUIA1.DAT", "", "no es un archivo normal: en su lugar hay una carpeta", Place::Folder},
      {"GuideIsANamedPipe", "GUIA1.DAT", "", "en su lugar hay una tubería con nombre", Place::Pipe},
      {"GuideIsABrokenLink", "GUIA1.DAT", "", "en su lugar hay un enlace que no lleva a ninguna parte",
       Place::BrokenLink},
      {"InsumosShorterThanName", "INSUMOS.DAT", insumos.substr(0, 60), "es más corto que su cabecera"},
      {"InsumosTruncated", "INSUMOS.DAT", insumos.substr(0, insumos.size() - 5), "más allá del final del archivo"},
      {"InsumosHeaderNotNumbers", "INSUMOS.DAT", withHeaderNumber(insumos, 6, "x       "),
       "no contiene posiciones válidas"},
      {"InsumosSectionInsideName", "INSUMOS.DAT", withHeaderNumber(insumos, 0, "       2"), "dentro de la cabecera"},
      {"InsumosSectionWithoutItsDelimiter", "INSUMOS.DAT", withHeaderShifted(insumos, 1, -4), "no termina donde debe"},
      {"InsumosIsAFolder", "INSUMOS.DAT", "", "en su lugar hay una carpeta", Place::Folder},
      {"InsumosIsANamedPipe", "INSUMOS.DAT", "", "en su lugar hay una tubería con nombre", Place::Pipe},
      {"InsumosIsABrokenLink", "INSUMOS.DAT", "", "en su lugar hay un enlace que no lleva a ninguna parte",
       Place::BrokenLink},
  };
}

class DataFileDefectTest : public ::testing::TestWithParam<Defect> {};

TEST_P(DataFileDefectTest, GivesAMessageNamingTheFileAndNoTables) {
  const Defect& defect = GetParam();
  test::TempFolder folder;
  test::ScriptedUi ui;
  putInPlace(folder, defect);
  std::string message;
  if (std::string_view(defect.file) == "GUIA1.DAT") {
    auto loaded = loadGuideFile(
        folder / defect.file, Guide::Guia1, {},
        [](const PartidaBeingRead&) { return std::optional<PartidaFcas>(PartidaFcas{}); }, ui);
    ASSERT_FALSE(loaded.ok());
    message = loaded.failure().message;
  } else {
    auto loaded = loadInsumoFile(folder / defect.file, {}, ui);
    ASSERT_FALSE(loaded.ok());
    message = loaded.failure().message;
  }
  EXPECT_NE(message.find(std::string("El archivo de datos \"") + defect.file + "\""), std::string::npos)
      << toUtf8(message);
  EXPECT_NE(message.find(cp(defect.reason)), std::string::npos) << toUtf8(message);
}

INSTANTIATE_TEST_SUITE_P(Defects, DataFileDefectTest, ::testing::ValuesIn(defects()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DataFileReadErrorTest, MissingInsumoFileGivesTheReadingLoopMessageWithItsFolder) {
  test::TempFolder folder;
  test::ScriptedUi ui;
  auto loaded = loadInsumoFile(folder / "INSUMOS.DAT", {}, ui);
  ASSERT_FALSE(loaded.ok());
  const std::string& message = loaded.failure().message;
  EXPECT_EQ(message.substr(0, message.find("\r\n")),
            "ERR:53 Bucle de  lectura  de Insumos A (El sistema no puede encontrar la ruta especificada.)");
  EXPECT_NE(message.find("\r\n\r\n" + pathText(folder.path().lexically_normal()) + "\r\n\r\n"), std::string::npos)
      << toUtf8(message);
  EXPECT_EQ(message.find("C:\\"), std::string::npos);
  EXPECT_TRUE(ui.progress.empty());
}

TEST(DataFileReadErrorTest, UnreadableGuideShowsTheSystemsReasonBesideTheNumber) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  test::TempFolder folder;
  test::ScriptedUi ui;
  folder.write("GUIA1.DAT", sampleGuide());
  std::filesystem::permissions(folder / "GUIA1.DAT", std::filesystem::perms::none);
  auto loaded = loadGuideFile(
      folder / "GUIA1.DAT", Guide::Guia1, {},
      [](const PartidaBeingRead&) { return std::optional<PartidaFcas>(PartidaFcas{}); }, ui);
  ASSERT_FALSE(loaded.ok());
  EXPECT_EQ(toUtf8(loaded.failure().message),
            "No se pudo leer el archivo de datos \"GUIA1.DAT\".\r\n\r\nError N°: 70 - Acceso denegado.");
}

TEST(DataFileReadErrorTest, ReadErrorMessageNamesTheFileAndTheSystemsReason) {
  FileBytes file;
  file.errorNumber = 75;
  file.systemError = EIO;
  EXPECT_EQ(toUtf8(unreadableDataFileMessage("GUIA2.DAT", file)),
            "No se pudo leer el archivo de datos \"GUIA2.DAT\".\r\n\r\nError N°: 75 - Error de entrada o salida en el "
            "disco.");
}

// The file may end with the extra delimiter whole or less its last byte (as
// the line-oriented original leaves it); both keep every record.
TEST(DataFileEndingTest, LastSectionEndsWithTheDelimiterWholeOrLessItsLastByte) {
  const std::string whole = twoLabourRowGuide();
  for (const std::string& bytes : {whole, whole.substr(0, whole.size() - 1)}) {
    test::ScriptedUi ui;
    auto loaded = loadGuideBytes(
        bytes, "GUIA1.DAT", Guide::Guia1, {},
        [](const PartidaBeingRead&) { return std::optional<PartidaFcas>(PartidaFcas{}); }, ui);
    ASSERT_TRUE(loaded.ok()) << toUtf8(loaded.failure().message);
    EXPECT_EQ(loaded.value().labour.size(), 2u);
    EXPECT_EQ(loaded.value().partidas.size(), 1u);
  }
}

// A guide file is read at start-up in parts (its header, partidas, section
// tails and counts through a small window): the layout and the record counts
// must be those of the whole bytes, for files cut anywhere, sections longer
// than the window and delimiters as overlapping as they come.
TEST(GuideFileHeadTest, GivesTheLayoutAndCountsOfTheWholeFile) {
  std::vector<std::string> files = {std::string(kRecordDelimiter)};
  // Shifting every record by one to four bytes puts a delimiter across a window's edge.
  for (const std::string pad : {"", "x", "xx", "xxx"}) {
    mkedition::RawSection many;
    for (int i = 0; i < 5000; ++i) many.push_back({"E1011005", std::to_string(i), "1.5", "0"});
    many.front()[1] += pad;
    files.push_back(mkedition::guideFileBytes(
        {{{{"E1011005", "PICO", "E3", "UND", "1", "1", "U", "EDIF"}}, many, {{"E1011005", "5", "1", "1"}}, many}}));
  }
  const std::string small = sampleGuide();
  for (std::size_t cut = 0; cut <= small.size(); ++cut) files.push_back(small.substr(0, cut));
  test::TempFolder folder;
  for (const std::string& bytes : files) {
    folder.write("GUIA1.DAT", bytes);
    FileBytes head;
    std::array<std::size_t, 3> counts{};
    const GuideLayout read = readGuideFileHead(folder / "GUIA1.DAT", head, counts);
    const GuideLayout whole = guideLayout(bytes);
    ASSERT_EQ(head.errorNumber, 0);
    ASSERT_EQ(read.fault, whole.fault) << bytes.size();
    if (whole.fault != LayoutFault::None) continue;
    EXPECT_EQ(head.bytes, bytes.substr(0, whole.sections[1].begin));
    for (std::size_t k = 0; k < 3; ++k) {
      const Section& section = whole.sections[k + 1];
      EXPECT_EQ(read.sections[k + 1].begin, section.begin);
      EXPECT_EQ(counts[k],
                sectionRecords(std::string_view(bytes).substr(section.begin, section.end - section.begin)).size())
          << bytes.size() << " " << k;
    }
  }
}

// Each record is the text before its delimiter; text after the last one is no record.
TEST(SectionRecordsTest, EveryRecordIsTheTextBeforeItsDelimiter) {
  const std::string d(kRecordDelimiter);
  const struct {
    std::string section;
    std::vector<std::string_view> records;
  } cases[] = {
      {"", {}},
      {"sin delimitador", {}},
      {d, {""}},
      {"a" + d, {"a"}},
      {"a" + d + "bc" + d + d, {"a", "bc", ""}},
      {"a" + d + "cola", {"a"}},
      {"\"\r" + d + "\n\"" + d, {"\"\r", "\n\""}},
  };
  for (const auto& c : cases) EXPECT_EQ(sectionRecords(c.section), c.records) << c.section;
}

// Separators are taken from the left without overlapping; one or two separator
// bytes alone belong to the field.
TEST(SplitFieldsTest, SeparatorsAreTakenFromTheLeft) {
  const std::string s(kFieldSeparator);
  const std::string b = "\xCF";
  const struct {
    std::string record;
    std::vector<std::string> fields;
  } cases[] = {
      {"", {""}},
      {"a", {"a"}},
      {s, {"", ""}},
      {"1" + s + "E1011001" + s + s + "5", {"1", "E1011001", "", "5"}},
      {b + "a" + b + b + "c", {b + "a" + b + b + "c"}},
      {b + s + "x" + s + b + b, {"", b + "x", b + b}},
      {s + b + "y", {"", b + "y"}},
      {s + s, {"", "", ""}},
      {"abcdefghij" + s + "k", {"abcdefghij", "k"}},
  };
  std::vector<std::string_view> fields{"resto"};
  for (const auto& c : cases) {
    splitFields(c.record, fields);
    EXPECT_EQ(std::vector<std::string>(fields.begin(), fields.end()), c.fields) << visibleText(c.record);
  }
}

}  // namespace
}  // namespace baltu::store
