/*
 * Tests the two settings files: VAdmin.cfg, which holds the administrative values, and Baltu.cfg,
 * which holds the program settings. They cover creating the defaults, saving and reading back,
 * parsing short, long or damaged administrative files, refusing values outside the accepted range,
 * and reporting failed writes. Expected bytes are built by hand from fixed offsets: six
 * predetermined doubles at 0, six user doubles at 48, then int32 modes and the FCAS source, 124
 * bytes in all. Baltu.cfg is checked as block 1, CRLF, block 2, CRLF. Each test works in its own
 * TempFolder.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "pricing/settings_files.h"
#include "pricing/working_values.h"
#include "settings/program_settings.h"
#include "store/binary_fields.h"
#include "store/text.h"
#include "support/file_size_limit.h"
#include "support/temp_folder.h"

namespace baltu::pricing {
namespace {

using settings::ProgramSettings;
using store::cp;
using store::Guide;
namespace block1 = settings::block1;

std::string readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // Reads the whole file as bytes; a missing file gives an empty string.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The allowances of this edition replace the predetermined cestaticket and bono when saving and
// reading.
Edition julio2018() { return applyEdition("JULIO 2018").value(); }  // 150.000,00 and 80.000,00

// Block 1 of a new Baltu.cfg, written out from the documented layout.
std::string documentedBlock1() {
  // The block starts all zero; only the listed ranges are set, so any other nonzero byte in the
  // written file fails the comparison.
  std::string b(settings::kBlock1Size, '\0');
  // Writes count consecutive int32 values, 4 bytes apart, starting at offset.
  auto ints = [&](std::size_t offset, std::size_t count, std::int32_t value) {
    for (std::size_t i = 0; i < count; ++i) store::setInt32At(b, offset + 4 * i, value);
  };
  // Four 260-byte text fields are filled with spaces instead of zeros.
  for (std::size_t text : {36u, 336u, 640u, 952u}) b.replace(text, 260, 260, ' ');
  ints(12, 2, 1);
  ints(296, 9, 1);
  ints(596, 10, 1);
  ints(900, 1, 3);
  ints(904, 11, 1);
  ints(1216, 7, 1);
  ints(1252, 2, 1);
  return b;
}

TEST(SettingsFilesTest, DefaultFilesHaveTheDocumentedBytes) {
  test::TempFolder folder;
  EXPECT_TRUE(settingsFilesMissing(folder.path()));
  const DefaultSettingsResult created = createDefaultSettings(folder.path());
  EXPECT_TRUE(created.adminFileWritten);
  EXPECT_TRUE(created.programFileWritten);
  EXPECT_FALSE(settingsFilesMissing(folder.path()));

  std::string admin(kAdminFileSize, '\0');
  // In the default admin file only this int32 is nonzero; every other value is 0, and every mode
  // is 0, that is Predetermined.
  store::setInt32At(admin, 112, 1);  // FCAS source: each partida
  EXPECT_EQ(readBytes(folder / "VAdmin.cfg"), admin);

  const std::string program = readBytes(folder / "Baltu.cfg");
  // Block 1 of 1268 bytes, CRLF, block 2 of 284 bytes and a final CRLF: 1556 bytes in all.
  ASSERT_EQ(program.size(), 1268u + 2 + 284 + 2);
  EXPECT_EQ(program.substr(0, 1268), documentedBlock1());
  EXPECT_EQ(program.substr(1268, 2), "\r\n");
  std::string block2(settings::kBlock2Size, '\0');
  // Block 2 is zero except for the int32 1 at its start.
  store::setInt32At(block2, 0, 1);
  EXPECT_EQ(program.substr(1270, 284), block2);
  EXPECT_EQ(program.substr(1554), "\r\n");
}

TEST(SettingsFilesTest, SavedValuesReadBackWithTheEditionsAllowances) {
  test::TempFolder folder;
  AdminValues values;
  values[AdminConcept::Administracion] = {1.25, 10.5, ValueMode::User};
  values[AdminConcept::Utilidad] = {2, 15, ValueMode::Predetermined};
  values[AdminConcept::Iva] = {3, 12, ValueMode::User};
  values[AdminConcept::Fcas] = {4, 387.38, ValueMode::User};
  // The 999 must not survive: saving writes the edition's allowance instead.
  values[AdminConcept::Cestaticket] = {999, 180, ValueMode::User};  // stale predetermined
  values[AdminConcept::Bono] = {999, 0.8, ValueMode::Predetermined};
  values.fcasSource = FcasSource::Table;
  ProgramSettings settings;
  settings.setWinchExcluded(true);
  settings.setFirstRun(false);
  settings.setGuideZeroSelected(Guide::Guia6, false);
  settings.setTextField(block1::kWhereUsedFolder, cp("/home/ana/Presupuestos Año"));
  settings.setIntField(block1::kListingOutput, 2);
  // A raw block 2 byte is set to check that block 2 comes back unchanged, not only the named
  // settings.
  store::setInt32At(settings.block2, 260, 1);

  ASSERT_TRUE(saveSettings(folder.path(), julio2018(), values, settings).ok);
  // The predetermined allowances are rewritten from the edition.
  const std::string admin = readBytes(folder / "VAdmin.cfg");
  ASSERT_EQ(admin.size(), kAdminFileSize);
  // Offsets 32 and 40 are the predetermined doubles of concepts 4 and 5, cestaticket and bono,
  // which now hold the edition's 150.000 and 80.000.
  EXPECT_EQ(store::doubleAt(admin, 32), 150000.0);
  EXPECT_EQ(store::doubleAt(admin, 40), 80000.0);

  AdminValues read;
  ProgramSettings readBack;
  const SettingsReadResult found = readSettings(folder.path(), julio2018(), read, readBack);
  EXPECT_TRUE(found.adminFileFound && found.programFileFound);
  // Only the allowances are expected to differ from what was saved, so the expectation is patched
  // before the comparison.
  values[AdminConcept::Cestaticket].predetermined = 150000;
  values[AdminConcept::Bono].predetermined = 80000;
  for (std::size_t i = 0; i < kAdminConceptCount; ++i) {
    EXPECT_EQ(read.values[i].predetermined, values.values[i].predetermined) << i;
    EXPECT_EQ(read.values[i].user, values.values[i].user) << i;
    EXPECT_EQ(read.values[i].mode, values.values[i].mode) << i;
  }
  EXPECT_EQ(read.fcasSource, FcasSource::Table);
  EXPECT_EQ(readBack.block1, settings.block1);
  EXPECT_EQ(readBack.block2, settings.block2);
  EXPECT_TRUE(readBack.winchExcluded());
  EXPECT_FALSE(readBack.firstRun());
  EXPECT_FALSE(readBack.guideZeroSelected(Guide::Guia6));
  // Guide 7 was not touched and reads back selected, so the setting of Guía 6 does not spill into
  // its neighbour.
  EXPECT_TRUE(readBack.guideZeroSelected(Guide::Guia7));
  EXPECT_FALSE(readBack.guideZeroSelected(Guide::Ed9000));
  EXPECT_EQ(readBack.textField(block1::kWhereUsedFolder), cp("/home/ana/Presupuestos Año"));
  // An unset text field reads back as an empty string, not as the spaces it is stored with.
  EXPECT_EQ(readBack.textField(block1::kSharedFolder), "");
}

TEST(SettingsFilesTest, ModesForcedDuringBasePricesAreNotSaved) {
  test::TempFolder folder;
  AdminValues values;
  values[AdminConcept::Iva].mode = ValueMode::User;
  values.fcasSource = FcasSource::Table;
  // The forced modes exist only in memory: the file must keep each concept's own mode and FCAS
  // source.
  values.forcePredetermined();
  ASSERT_TRUE(saveSettings(folder.path(), julio2018(), values, ProgramSettings{}).ok);
  AdminValues read;
  ProgramSettings settings;
  readSettings(folder.path(), julio2018(), read, settings);
  EXPECT_EQ(read[AdminConcept::Iva].mode, ValueMode::User);
  EXPECT_EQ(read.fcasSource, FcasSource::Table);
}

TEST(SettingsFilesTest, MissingFilesReadAsDefaults) {
  test::TempFolder folder;
  AdminValues values;
  values[AdminConcept::Iva] = {1, 2, ValueMode::User};
  ProgramSettings settings;
  settings.setWinchExcluded(true);
  const SettingsReadResult found = readSettings(folder.path(), julio2018(), values, settings);
  EXPECT_FALSE(found.adminFileFound || found.programFileFound);
  // Reading with no files overwrites the values already in memory with the defaults, discarding
  // the User mode set above.
  EXPECT_EQ(values[AdminConcept::Iva].mode, ValueMode::Predetermined);
  EXPECT_EQ(values.working().cestaticket, 15000000);
  EXPECT_EQ(settings.block1, ProgramSettings{}.block1);
}

// VAdmin.cfg with user values 10..60 in every row and every mode U, FCAS source table.
std::string fullAdminFile() {
  std::string bytes(kAdminFileSize, '\0');
  // Predetermined values 1..6 at 0..47 and user values 10..60 at 48..95, one double per concept.
  for (std::size_t i = 0; i < 6; ++i) {
    store::setDoubleAt(bytes, 8 * i, 1.0 + static_cast<double>(i));
    store::setDoubleAt(bytes, 48 + 8 * i, 10.0 * static_cast<double>(i + 1));
  }
  // Writes 1 into each int32 from 96 to 120; the one at 112 is the FCAS source and is set back to
  // 0 on the next line, while the other six are the modes.
  for (std::size_t offset = 96; offset < 124; offset += 4) store::setInt32At(bytes, offset, 1);
  store::setInt32At(bytes, 112, 0);
  return bytes;
}

TEST(SettingsFilesTest, ShortOrDamagedAdminFileKeepsDefaultsForWhatItLacks) {
  // Cut inside the user utilidad (56..63): the fields before it are read.
  AdminValues v = parseAdminFile(fullAdminFile().substr(0, 60));
  EXPECT_EQ(v[AdminConcept::Iva].predetermined, 3.0);
  EXPECT_EQ(v[AdminConcept::Administracion].user, 10.0);
  EXPECT_EQ(v[AdminConcept::Utilidad].user, 0.0);
  EXPECT_EQ(v[AdminConcept::Administracion].mode, ValueMode::Predetermined);
  // No FCAS source was read, so the default, each partida, stays.
  EXPECT_EQ(v.fcasSource, FcasSource::EachPartida);

  // Cut inside the FCAS source: modes before it read, the rest default.
  v = parseAdminFile(fullAdminFile().substr(0, 114));
  EXPECT_EQ(v[AdminConcept::Fcas].mode, ValueMode::User);
  EXPECT_EQ(v.fcasSource, FcasSource::EachPartida);
  EXPECT_EQ(v[AdminConcept::Cestaticket].mode, ValueMode::Predetermined);

  // Numbers that are not numbers read as 0; a longer file is read up to 124 bytes.
  std::string damaged = fullAdminFile() + "tail";
  // NaN and infinity overwrite the user administración and utilidad.
  store::setDoubleAt(damaged, 48, std::numeric_limits<double>::quiet_NaN());
  store::setDoubleAt(damaged, 56, std::numeric_limits<double>::infinity());
  v = parseAdminFile(damaged);
  EXPECT_EQ(v[AdminConcept::Administracion].user, 0.0);
  EXPECT_EQ(v[AdminConcept::Utilidad].user, 0.0);
  // The trailing "tail" is ignored, so values after the damaged ones, such as the user bono, are
  // still read.
  EXPECT_EQ(v[AdminConcept::Bono].user, 60.0);
  EXPECT_EQ(v.fcasSource, FcasSource::Table);
}

// Values a damaged VAdmin.cfg may hold that the dialog never gives: each is
// replaced by its default (0) and named; the other values are read as held.
struct AdminValueFault {
  const char* name;
  std::size_t offset;
  double value;
  const char* named;  // nullptr: accepted
};

// gtest calls this to print a parameter, so failures show the case name instead of raw bytes.
void PrintTo(const AdminValueFault& c, std::ostream* os) { *os << c.name; }

class AdminValueFaultTest : public ::testing::TestWithParam<AdminValueFault> {};

TEST_P(AdminValueFaultTest, IsReplacedByItsDefaultAndNamed) {
  const AdminValueFault& c = GetParam();
  std::string bytes = fullAdminFile();
  store::setDoubleAt(bytes, c.offset, c.value);
  // readAdminFileBytes also returns the names of refused values, which parseAdminFile does not.
  const AdminFileContents read = readAdminFileBytes(bytes);
  AdminValues expected = parseAdminFile(fullAdminFile());
  // The offset modulo 48, divided by 8, is the concept index, and offsets below 48 are
  // predetermined: 72 gives 24 / 8 = 3, the user F.C.A.S.
  AdminValue& changed = expected.values[(c.offset % 48) / 8];
  (c.offset < 48 ? changed.predetermined : changed.user) = c.named ? 0.0 : c.value;
  for (std::size_t i = 0; i < kAdminConceptCount; ++i) {
    EXPECT_EQ(read.values.values[i].predetermined, expected.values[i].predetermined) << i;
    EXPECT_EQ(read.values.values[i].user, expected.values[i].user) << i;
  }
  // Exactly one name is expected: the concept, followed by the kind of value in parentheses.
  if (c.named)
    EXPECT_EQ(read.refused, std::vector<std::string>{cp(c.named)});
  else
    EXPECT_TRUE(read.refused.empty());
}

// The cases cover too large, negative, NaN and infinite values, and show that kLargestAdminValue
// and 0 both lie inside the accepted range.
INSTANTIATE_TEST_SUITE_P(Faults, AdminValueFaultTest,
                         ::testing::Values(AdminValueFault{"HugeAdministracion", 48, 1e18, "Administración (Usuario)"},
                                           AdminValueFault{"BeyondTheMoneyField", 56, 1e13, "Utilidad (Usuario)"},
                                           AdminValueFault{"NegativeIva", 16, -12.0, "I.V.A. (Predeterminado)"},
                                           AdminValueFault{"NotANumber", 72, std::numeric_limits<double>::quiet_NaN(),
                                                           "F.C.A.S. (Usuario)"},
                                           AdminValueFault{"Infinite", 88, std::numeric_limits<double>::infinity(),
                                                           "Bono de Transporte (Usuario)"},
                                           AdminValueFault{"LargestMoneyIsKept", 48, kLargestAdminValue, nullptr},
                                           AdminValueFault{"ZeroIsKept", 80, 0.0, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsFilesTest, RefusedValuesAreToldNamingTheFile) {
  test::TempFolder folder;
  std::string bytes = fullAdminFile();
  store::setDoubleAt(bytes, 48, 1e18);
  // Only the user administración is out of range; the rest of the file is valid.
  folder.write("VAdmin.cfg", bytes);
  AdminValues values;
  ProgramSettings settings;
  const SettingsReadResult read = readSettings(folder.path(), julio2018(), values, settings);
  ASSERT_EQ(read.refusedAdminValues.size(), 1u);
  EXPECT_EQ(values[AdminConcept::Administracion].user, 0.0);
  // The message names the full path of the file, the rule for accepted values and each refused
  // value on its own indented line, with CRLF line ends.
  EXPECT_EQ(store::toUtf8(adminValuesRefusedText(folder.path(), read.refusedAdminValues)),
            "El archivo de configuración " + (folder / "VAdmin.cfg").string() +
                " tiene Valores Administrativos que no son válidos (negativos, mayores que 9.999.999.999.999,99 o "
                "que no son números):\r\n    Administración (Usuario)\r\n\r\nEn su lugar se usa el valor por "
                "defecto (0,00). Revise la Tabla de Valores Administrativos y guárdela para corregir el archivo.");
}

// A VAdmin.cfg of another size than its 124 bytes holds something else: none of
// its bytes is taken for a value, every value is its default, and the file is
// named once with what is wrong with it.
struct AdminFileSize {
  const char* name;
  std::string bytes;
};

void PrintTo(const AdminFileSize& c, std::ostream* os) { *os << c.name; }

class AdminFileSizeTest : public ::testing::TestWithParam<AdminFileSize> {};

TEST_P(AdminFileSizeTest, GivesTheDefaultsAndNamesTheFile) {
  test::TempFolder folder;
  // Whatever its size, a file of the wrong size is refused as a whole; none of its bytes is read
  // as a value.
  folder.write("VAdmin.cfg", GetParam().bytes);
  AdminValues values;
  // A User mode set beforehand must be replaced, which shows that the defaults are written over
  // existing values.
  values[AdminConcept::Iva] = {1, 2, ValueMode::User};
  ProgramSettings settings;
  const SettingsReadResult read = readSettings(folder.path(), julio2018(), values, settings);
  // The expected defaults are the ones a read from an empty folder gives, so the test does not
  // repeat the default values itself.
  const AdminValues defaults = [] {
    AdminValues v;
    ProgramSettings s;
    test::TempFolder empty;
    readSettings(empty.path(), julio2018(), v, s);
    return v;
  }();
  for (std::size_t i = 0; i < kAdminConceptCount; ++i) {
    EXPECT_EQ(values.values[i].predetermined, defaults.values[i].predetermined) << i;
    EXPECT_EQ(values.values[i].user, defaults.values[i].user) << i;
    EXPECT_EQ(values.values[i].mode, defaults.values[i].mode) << i;
  }
  EXPECT_EQ(values.fcasSource, defaults.fcasSource);
  // A file of the wrong size is reported as unusable, not as individual refused values.
  EXPECT_TRUE(read.refusedAdminValues.empty());
  ASSERT_EQ(read.unusableFiles.size(), 1u);
  EXPECT_EQ(store::toUtf8(unusableSettingsFileText(read.unusableFiles[0])),
            "El archivo de configuración " + (folder / "VAdmin.cfg").string() + " está dañado: tiene " +
                std::to_string(GetParam().bytes.size()) +
                " bytes y debe tener 124.\r\n\r\nEn su lugar se usan los valores por defecto.");
}

INSTANTIATE_TEST_SUITE_P(Sizes, AdminFileSizeTest,
                         ::testing::Values(AdminFileSize{"Empty", ""},
                                           AdminFileSize{"CutInsideTheUserValues", fullAdminFile().substr(0, 60)},
                                           AdminFileSize{"OneByteShort", fullAdminFile().substr(0, 123)},
                                           AdminFileSize{"OneByteMore", fullAdminFile() + "x"},
                                           // Read as doubles its bytes would give an I.V.A. of 2.261.634,51 %.
                                           AdminFileSize{"ThreeMebibytesOfA", std::string(3 << 20, 'A')}),
                         [](const auto& info) { return std::string(info.param.name); });

// Deleting one settings file must not cost the user the values of the other.
class OneSettingsFileMissingTest : public ::testing::TestWithParam<std::string_view> {};

TEST_P(OneSettingsFileMissingTest, OnlyTheMissingFileIsCreated) {
  test::TempFolder folder;
  AdminValues values;
  values[AdminConcept::Administracion] = {0, 17.5, ValueMode::User};
  ProgramSettings settings;
  settings.setWinchExcluded(true);
  settings.setFirstRun(false);
  ASSERT_TRUE(saveSettings(folder.path(), julio2018(), values, settings).ok);
  const std::string keptName =
      GetParam() == kAdminFileName ? std::string(settings::kProgramFileName) : std::string(kAdminFileName);
  const std::string kept = readBytes(folder / keptName);
  // The other file is kept so the check below can show it was not rewritten.
  std::filesystem::remove(folder / GetParam());

  // One missing file is enough for this to be true.
  ASSERT_TRUE(settingsFilesMissing(folder.path()));
  const DefaultSettingsResult created = createDefaultSettings(folder.path());
  // Both flags are true even though only the missing file was created; the kept file's bytes are
  // compared instead.
  EXPECT_TRUE(created.adminFileWritten);
  EXPECT_TRUE(created.programFileWritten);
  EXPECT_EQ(readBytes(folder / keptName), kept);
  EXPECT_EQ(readBytes(folder / GetParam()), GetParam() == kAdminFileName
                                                ? adminFileBytes(AdminValues{})
                                                : settings::programFileBytes(ProgramSettings{}));
}

INSTANTIATE_TEST_SUITE_P(Files, OneSettingsFileMissingTest,
                         ::testing::Values(kAdminFileName, settings::kProgramFileName),
                         [](const auto& info) { return info.param == kAdminFileName ? "VAdminCfg" : "BaltuCfg"; });

TEST(SettingsFilesTest, CodeRulesComeFromTheFlags) {
  ProgramSettings settings;
  EXPECT_FALSE(codeRules(settings).winchExcluded);
  settings.setWinchExcluded(true);
  // Each enabling flag is an int32 at an offset in block 2; the side comments give the
  // substitution each offset switches on.
  store::setInt32At(settings.block2, 12, 1);   // 4690 -> 4694
  store::setInt32At(settings.block2, 16, 2);   // 9 -> 4695: only 1 enables
  store::setInt32At(settings.block2, 272, 1);  // 1 -> 5904 (the earlier 1 -> 2122 stays off)
  store::setInt32At(settings.block2, 20, 1);   // no pair has this offset
  const CodeRules rules = codeRules(settings);
  EXPECT_TRUE(rules.winchExcluded);
  // With the winch excluded, equipment code 373 is reported as excluded; the code is passed padded
  // to 8 as stored.
  EXPECT_TRUE(isWinchExcluded(rules, InsumoKind::Equipment, "     373"));
  // The padded stored code goes in and the substitute comes back unpadded.
  EXPECT_EQ(substituteMaterial(rules, "    4690"), "4694");
  // The flag for 9 holds 2, not 1, so 9 is returned as it is.
  EXPECT_EQ(substituteMaterial(rules, "9"), "9");
  EXPECT_EQ(substituteMaterial(rules, "       1"), "5904");
  std::size_t enabled = 0;
  for (bool flag : rules.substitutionEnabled) enabled += flag ? 1 : 0;
  // Exactly the offsets 12 and 272 hold 1 and match a pair; 16 holds 2 and 20 matches none.
  EXPECT_EQ(enabled, 2u);
}

TEST(SettingsFilesTest, FailedSaveReportsAndLeavesTheOldFiles) {
  test::TempFolder folder;
  ASSERT_TRUE(createDefaultSettings(folder.path()).adminFileWritten);
  const std::string oldAdmin = readBytes(folder / "VAdmin.cfg");
  const std::string oldProgram = readBytes(folder / "Baltu.cfg");
  AdminValues values;
  values[AdminConcept::Iva] = {0, 12, ValueMode::User};
  ProgramSettings settings;
  settings.setWinchExcluded(true);

  SettingsSaveResult saved;
  {
    // The limit lasts only for this block, so the reads after it are not limited.
    const test::FileSizeLimit limit(100);  // both files fail part-way through
    saved = saveSettings(folder.path(), julio2018(), values, settings);
  }
  EXPECT_FALSE(saved.ok);
  // One message reports both failures, naming each file.
  EXPECT_NE(saved.message.find(cp("No se pudo guardar el archivo de configuración ")), std::string::npos);
  EXPECT_NE(saved.message.find("VAdmin.cfg"), std::string::npos);
  EXPECT_NE(saved.message.find("Baltu.cfg"), std::string::npos);
  EXPECT_EQ(readBytes(folder / "VAdmin.cfg"), oldAdmin);
  EXPECT_EQ(readBytes(folder / "Baltu.cfg"), oldProgram);
  // Exactly the two original files remain in the folder, so no partly written file is left next to
  // them.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 2);  // no temporary left
}

TEST(SettingsFilesTest, CreationFailsInAFolderThatCannotExist) {
  test::TempFolder folder;
  // A plain file named "plain" means no folder can be created at that path.
  folder.write("plain", "not a folder");
  const DefaultSettingsResult created = createDefaultSettings(folder / "plain");
  EXPECT_FALSE(created.adminFileWritten);
  EXPECT_FALSE(created.programFileWritten);
  // Saving into the same path fails too, and reports it through ok.
  EXPECT_FALSE(saveSettings(folder / "plain", julio2018(), AdminValues{}, ProgramSettings{}).ok);

  EXPECT_EQ(adminFileCreationFailureText(),
            cp("ERROR DE CREACION DE ARCHIVO\r\n\r\nNo se pudo crear el archivo de configuración VAdmin.cfg\r\n\r\n"
               "Esto significa que Baltu funcionará correctamente pero no\r\n"
               "podrá   guardar  la   preferencias   del  usuario  y  cualquier\r\n"
               "modificación de los Valores Administrativos."));
  EXPECT_EQ(programFileCreationFailureText(),
            cp("ERROR DE CREACION DE ARCHIVO\r\n\r\nNo se pudo crear el archivo de configuración Baltu.cfg\r\n\r\n"
               "Esto significa que Baltu funcionará correctamente pero no\r\n"
               "podrá guardar la preferencias del usuario."));
}

}  // namespace
}  // namespace baltu::pricing
