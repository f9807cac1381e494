// Every file the program writes, against what a user's worst day puts in the
// target's place: a full disk, a read-only folder or file, a link, a named
// pipe, a folder, a missing folder. baltu-cli's writers run as baltu-cli runs
// them, with the module's PDF and workbook writers.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "budget/pre_file.h"
#include "budget/presenter_settings.h"
#include "cli/cli.h"
#include "cli/render_module.h"
#include "insumos/insumo_layout.h"
#include "insumos/insumo_usage_export.h"
#include "pricing/settings_files.h"
#include "store/atomic_file.h"
#include "store/data_file.h"
#include "store/text.h"
#include "support/file_size_limit.h"
#include "support/temp_folder.h"
#include "support/tiny_edition.h"

namespace baltu::cli {
namespace {

namespace fs = std::filesystem;

// The target's contents before each write. After a failed write, finding exactly these bytes
// proves the old file was left whole.
constexpr std::string_view kOldBytes = "VIEJO\r\n";

std::string bytesOf(const fs::path& path) { return store::readWholeFile(path).bytes; }

// What a writer did: whether it says it wrote, and what it told the user (UTF-8).
struct Outcome {
  // True only when the writer reports success. For CLI writers that means the exit code was kOk.
  bool ok = false;
  // Writers that are not part of baltu-cli leave this at kOk.
  int exitCode = kOk;  // baltu-cli's, for its writers
  std::string message;
};

struct World {
  test::TempFolder edition;
  test::TempFolder settings;
  // A one-line budget written by SetUp into the settings folder. "IN" in a writer's arguments
  // stands for it.
  fs::path budget;  // a budget of the edition to write out
  // A full disk for the module's PDF and workbook writers: the room they find
  // for a file, only while they write, as the pages they draw carry images
  // written earlier. The limit stands in for the disk: it also counts the
  // workbook's zip in memory, so that row fails inside the library, with the
  // system's reason all the same.
  std::optional<rlim_t> moduleRoom;
};

struct Writer {
  const char* name;
  std::string fileName;  // the target's name in the folder the writer is given
  bool makesItsFolder;   // a missing folder is made, not a failure
  bool ofBaltuCli;       // a failure ends baltu-cli with kFailure
  bool ofTheModule;      // written by the module's PDF or workbook writer
  // Writes the writer's file into `folder` and reports what happened.
  std::function<Outcome(World&, const fs::path& folder)> write;
};

// Runs baltu-cli in the edition folder with the module's report measure, PDF writer, budget
// workbook writer and table workbook writer. Each module writer takes the size limit from
// world.moduleRoom for the length of its call only. The outcome is OK only for kOk, and err
// becomes the message.
Outcome cliRun(World& world, std::vector<std::string> args) {
  std::ostringstream out;
  std::ostringstream err;
  args.insert(args.begin(), {"-C", world.edition.path().string()});
  const int code = runCli(
      args, out, err, [&err] { return loadedReportMeasure(err); },
      [&](const reports::PageDocument& document, const fs::path& file) {
        std::optional<test::FileSizeLimit> full;
        if (world.moduleRoom) full.emplace(*world.moduleRoom);
        return loadedPdfWriter(document, file, err);
      },
      ProcessEnd::Later,
      [&](const fs::path& file, const budget::WorkbookContent& content, std::string& error) {
        std::optional<test::FileSizeLimit> full;
        if (world.moduleRoom) full.emplace(*world.moduleRoom);
        return loadedWorkbookWriter(file, content, error, err);
      },
      [&](const fs::path& file, const reports::DataTable& table, std::string_view sheetName, std::string& error) {
        std::optional<test::FileSizeLimit> full;
        if (world.moduleRoom) full.emplace(*world.moduleRoom);
        return loadedTableWorkbookWriter(file, table, sheetName, error, err);
      });
  return {code == kOk, code, err.str()};
}

// A CLI writer's arguments are `before`, then the target path, then `after`. The placeholders IN
// and EDITION become the budget file and the edition folder. A writer counts as the module's when
// its option is --pdf or --xlsx.
Writer cliWriter(const char* name, std::string fileName, std::vector<std::string> before,
                 std::vector<std::string> after = {}) {
  const bool ofTheModule = before.back() == "--pdf" || before.back() == "--xlsx";
  return {name, fileName, false, true, ofTheModule, [=](World& world, const fs::path& folder) {
            std::vector<std::string> args = before;
            for (std::string& arg : args) {
              if (arg == "IN") arg = world.budget.string();
              if (arg == "EDITION") arg = world.edition.path().string();
            }
            args.push_back((folder / fileName).string());
            args.insert(args.end(), after.begin(), after.end());
            return cliRun(world, args);
          }};
}

// The message is converted to UTF-8 only on failure. A successful write carries an empty message.
Outcome fromWrite(const store::WriteResult& written, std::string message) {
  return {written.ok, kOk, written.ok ? std::string() : store::toUtf8(message)};
}

// The test indices the cases into this list, so its order fixes each case's number. Every call
// builds a new list, and each entry's write function captures nothing from the list.
std::vector<Writer> writers() {
  const std::string usageFile = insumos::usageFileNames(pricing::InsumoKind::Material)[0];
  return {
      cliWriter("BudgetSave", "obra.pre", {"budget", "IN", "--save"}),
      cliWriter("BudgetCsv", "obra.csv", {"budget", "IN", "--csv"}),
      cliWriter("Workbook", "obra.xlsx", {"budget", "IN", "--xlsx"}),
      cliWriter("BudgetPdf", "obra.pdf", {"budget", "IN", "--pdf"}),
      cliWriter("ComparisonWorkbook", "comparacion.xlsx", {"compare", "EDITION", "EDITION", "--xlsx"}),
      cliWriter("BudgetBc3", "obra.bc3", {"budget", "IN", "--bc3"}),
      cliWriter("GuideBc3", "guia.bc3", {"bc3", "GUIA1", "--out"}),
      cliWriter("ListingPdf", "listado.pdf", {"listing", "GUIA1", "--pdf"}),
      cliWriter("ListingOut", "listado.csv", {"listing", "GUIA1", "--out"}),
      cliWriter("WhereUsedOut", "usos.csv", {"where-used", "labour", "30", "--all", "--out"}),
      {"UsageExport", usageFile, true, true, false,
       [](World& world, const fs::path& folder) {
         // usage-export takes a folder, not a file. It is the only writer that makes a missing
         // folder. The target is the file it writes for material insumos.
         return cliRun(world, {"/I", "/M", "usage-export", "GUIA1", "--out", folder.string()});
       }},
      {"SettingsFiles", std::string(pricing::kAdminFileName), false, false, false,
       [](World&, const fs::path& folder) {
         const pricing::SettingsSaveResult saved = pricing::saveSettings(
             folder, pricing::applyEdition("SEPTIEMBRE 2011").value(), pricing::AdminValues{}, {});
         return Outcome{saved.ok, kOk, store::toUtf8(saved.message)};
       }},
      {"LayoutFile", std::string(insumos::kLayoutFileName), false, false, false,
       [](World&, const fs::path& folder) {
         const store::WriteResult written = insumos::saveLayout(folder, insumos::InsumoLayout(96));
         return fromWrite(written, insumos::layoutFileMessage(written).text);
       }},
      {"PresenterFile", std::string(budget::kPresenterFileName), false, false, false,
       [](World&, const fs::path& folder) {
         const store::WriteResult written = budget::savePresenterName(folder, "ANA PEREZ");
         return fromWrite(written, store::writeFailureText(written));
       }},
  };
}

enum class Place { FullDisk, ReadOnlyFolder, ReadOnlyFile, Link, Pipe, Folder, MissingFolder };

struct Hostile {
  const char* name;
  Place place;
  const char* reason;  // what the message says, UTF-8; none when the write goes through
};

// A null reason means the write is expected to go through.
constexpr Hostile kHostile[] = {
    {"FullDisk", Place::FullDisk, "El archivo es demasiado grande."},
    {"ReadOnlyFolder", Place::ReadOnlyFolder, "Acceso denegado: la carpeta es de sólo lectura."},
    {"ReadOnlyFile", Place::ReadOnlyFile, "Acceso denegado: el archivo es de sólo lectura."},
    {"Link", Place::Link, nullptr},
    {"Pipe", Place::Pipe, "No es un archivo normal: en su lugar hay una tubería con nombre."},
    {"Folder", Place::Folder, "No es un archivo normal: en su lugar hay una carpeta."},
    {"MissingFolder", Place::MissingFolder, "El sistema no puede encontrar la ruta especificada."},
};

// The temporary files left behind in `folder` (hidden names).
std::vector<std::string> temporariesIn(const fs::path& folder) {
  std::vector<std::string> found;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(".")) found.push_back(name);
  }
  return found;
}

// The parameter is a writer's index into writers() and one hostile place.
class HostileTarget : public ::testing::TestWithParam<std::tuple<std::size_t, Hostile>> {
 protected:
  void SetUp() override {
    ::setenv("BALTU_COMMON_DOCUMENTS", (world.settings.path() / "docs").c_str(), 1);
    test::writeTinyEdition(world.edition.path());
    budget::PreFile file;
    // The budget has one line, X999, at 2,00 × 50,00 = 100,00, on the tiny edition as SEPTIEMBRE
    // 2011.
    file.guide = budget::guideInFile(store::Guide::Guia1, {});
    file.edition = "SEPTIEMBRE 2011";
    file.obra = "Obra";
    budget::BudgetLine line;
    line.code = "X999";
    line.description = "Excavación";
    line.unit = "m3";
    line.quantity = "2,00";
    line.unitPrice = "50,00";
    line.total = "100,00";
    file.lines.push_back(line);
    file.subtotal = "100";
    file.region = "RE01";
    world.budget = world.settings.path() / "entrada.pre";
    world.settings.write("entrada.pre", budget::preFileBytes(file));
  }

  // Owner rights are given back to the target and its folder after the read-only cases. The
  // error_code overloads keep a missing target or folder from throwing.
  void TearDown() override {
    std::error_code error;
    fs::permissions(target.parent_path(), fs::perms::owner_all, fs::perm_options::add, error);
    fs::permissions(target, fs::perms::owner_write, fs::perm_options::add, error);
  }

  World world;
  test::TempFolder scratch;
  fs::path target;
};

TEST_P(HostileTarget, LeavesTheOldFileAndSaysWhy) {
  const Writer writer = writers()[std::get<0>(GetParam())];
  const Hostile hostile = std::get<1>(GetParam());
  const fs::path folder = scratch / "destino";
  const fs::path elsewhere = scratch / "otra";
  fs::create_directories(elsewhere);
  target = folder / writer.fileName;
  // The MissingFolder case must not create the folder, so that writers which do not make it fail
  // with the path message.
  if (hostile.place != Place::MissingFolder) fs::create_directories(folder);
  // Writes kOldBytes at the target through a path relative to scratch.
  const auto oldFile = [&] { scratch.write(fs::relative(target, scratch.path()).string(), std::string(kOldBytes)); };

  Outcome outcome;
  switch (hostile.place) {
    case Place::FullDisk: {
      // As much room as the file needs, less one byte: learnt from a write elsewhere.
      const fs::path clean = scratch / "limpia";
      fs::create_directories(clean);
      ASSERT_TRUE(writer.write(world, clean).ok);
      const auto size = fs::file_size(clean / writer.fileName);
      // The new file must be larger than the old bytes. Then finding kOldBytes afterwards can only
      // mean the old file was kept.
      ASSERT_GT(size, kOldBytes.size() + 1);
      oldFile();
      if (writer.ofTheModule) {
        // Module writers get nine tenths of the size. For a 1000-byte file that is 900, which
        // leaves a margin for the zip's size changing between runs.
        world.moduleRoom = size * 9 / 10;  // the workbook's zip varies by a byte or two with the time
        outcome = writer.write(world, folder);
      } else {
        // Other writers get exactly one byte too few. For a 1000-byte file the limit is 999. It
        // lasts only for this write.
        const test::FileSizeLimit limit(size - 1);
        outcome = writer.write(world, folder);
      }
      break;
    }
    case Place::ReadOnlyFolder:
      oldFile();
      fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
      outcome = writer.write(world, folder);
      break;
    case Place::ReadOnlyFile:
      oldFile();
      fs::permissions(target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
      outcome = writer.write(world, folder);
      break;
    case Place::Link:
      scratch.write("otra/" + writer.fileName, std::string(kOldBytes));
      // The relative link resolves from destino to ../otra, so the write lands in scratch/otra.
      fs::create_symlink(fs::path("..") / "otra" / writer.fileName, target);
      outcome = writer.write(world, folder);
      break;
    case Place::Pipe:
      ASSERT_EQ(::mkfifo(target.c_str(), 0644), 0);
      outcome = writer.write(world, folder);
      break;
    case Place::Folder:
      fs::create_directories(target);
      outcome = writer.write(world, folder);
      break;
    case Place::MissingFolder: outcome = writer.write(world, folder); break;
  }

  // A write goes through when the place has no reason, or when the folder is missing and the
  // writer makes it.
  const bool goesThrough =
      hostile.reason == nullptr || (hostile.place == Place::MissingFolder && writer.makesItsFolder);
  if (goesThrough) {
    EXPECT_TRUE(outcome.ok) << outcome.message;
    EXPECT_EQ(outcome.exitCode, kOk);
  } else {
    EXPECT_FALSE(outcome.ok);
    // Only baltu-cli's writers carry an exit code, and a failure must end with kFailure.
    if (writer.ofBaltuCli) {
      EXPECT_EQ(outcome.exitCode, kFailure);
    }
    EXPECT_NE(outcome.message.find(hostile.reason), std::string::npos) << outcome.message;
    // The message gives the user the reason, and must not contain an "[ERROR]" tag.
    EXPECT_EQ(outcome.message.find("[ERROR]"), std::string::npos) << outcome.message;
  }

  struct stat info {};
  switch (hostile.place) {
    case Place::FullDisk:
    case Place::ReadOnlyFolder:
    // All three refusals must leave the old bytes in place.
    case Place::ReadOnlyFile: EXPECT_EQ(bytesOf(target), kOldBytes); break;
    case Place::Link:
      // Written through: the link stays, the file it names holds the new bytes.
      EXPECT_TRUE(fs::is_symlink(target));
      EXPECT_NE(bytesOf(elsewhere / writer.fileName), kOldBytes);
      EXPECT_FALSE(bytesOf(elsewhere / writer.fileName).empty());
      EXPECT_EQ(temporariesIn(elsewhere), std::vector<std::string>{});
      break;
    case Place::Pipe:
      // lstat is used because it does not follow the name, so the check sees the pipe itself still
      // in place.
      ASSERT_EQ(::lstat(target.c_str(), &info), 0);
      EXPECT_TRUE(S_ISFIFO(info.st_mode));
      break;
    case Place::Folder: EXPECT_TRUE(fs::is_directory(target)); break;
    // After a missing-folder write, the folder exists only for a writer that makes its own.
    case Place::MissingFolder: EXPECT_EQ(fs::exists(folder), writer.makesItsFolder); break;
  }
  // Wherever the destination folder exists, no hidden temporary file may be left in it, whether
  // the write went through or failed.
  if (fs::exists(folder)) {
    EXPECT_EQ(temporariesIn(folder), std::vector<std::string>{});
  }
}

// Every writer runs against every hostile place. Test names join the two names, for example
// BudgetCsv_Pipe.
INSTANTIATE_TEST_SUITE_P(EveryWriter, HostileTarget,
                         ::testing::Combine(::testing::Range<std::size_t>(0, writers().size()),
                                            ::testing::ValuesIn(kHostile)),
                         [](const ::testing::TestParamInfo<HostileTarget::ParamType>& info) {
                           return std::string(writers()[std::get<0>(info.param)].name) + "_" +
                                  std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace baltu::cli
