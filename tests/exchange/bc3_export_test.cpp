// Budgets and guides of a sample edition written as BC3 files: a strict
// reader accepts them, every decomposed partida recomputes to its price, the
// prices and the total are the program's, and a budget reads back. A small
// edition by default; BALTU_BC3_EDITION names another (bench/bc3_sweep runs
// these tests over a full one).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "budget/pre_file.h"
#include "cli/cli.h"
#include "exchange/budget_from_bc3.h"
#include "mkedition/sample_edition.h"
#include "sample_budget.h"
#include "store/money.h"
#include "store/number_text.h"
#include "store/text.h"
#include "strict_bc3.h"
#include "support/expected_file.h"
#include "support/temp_folder.h"

namespace baltu::test {
namespace {

namespace fs = std::filesystem;

std::int64_t cents(std::string_view displayText) {
  return store::round2Cents(store::parseDisplayNumber(store::trim(displayText)));
}

// The value after `label` on its line of the budget command's output.
std::string figureAfter(const std::string& output, const std::string& label) {
  const std::size_t at = output.find(label);
  if (at == std::string::npos) return {};
  const std::size_t start = at + label.size();
  return output.substr(start, output.find('\n', start) - start);
}

// The concepts that needed a rounding line, with their decompositions.
std::string roundedConcepts(const StrictBc3& file) {
  std::string text;
  for (const auto& [code, concept_] : file.concepts) {
    bool rounded = false;
    for (const StrictChild& child : concept_.children) rounded = rounded || child.code == "REDONDEO";
    if (!rounded) continue;
    text += code + ":";
    for (const StrictChild& child : concept_.children)
      text += " " + child.code + "(" + std::to_string(file.concepts.at(child.code).price) + ")x" +
              std::to_string(child.factor) + "x" + std::to_string(child.quantity);
    text += "\n";
  }
  return text;
}

std::string faultsOf(const StrictBc3& file) {
  std::string text;
  for (std::size_t i = 0; i < file.faults.size() && i < 10; ++i) text += file.faults[i] + "\n";
  return text;
}

class Bc3ExportTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (const char* named = std::getenv("BALTU_BC3_EDITION"); named != nullptr && *named != '\0') {
      edition_ = named;
      return;
    }
    smallEdition_ = std::make_unique<TempFolder>();
    edition_ = smallEdition_->path();
    ASSERT_TRUE(mkedition::writeSampleEdition(edition_, {}).ok());
  }
  static void TearDownTestSuite() { smallEdition_.reset(); }

  void SetUp() override { ::setenv("BALTU_COMMON_DOCUMENTS", (settings.path() / "docs").c_str(), 1); }

  int run(std::vector<std::string> args) {
    out.str("");
    err.str("");
    args.insert(args.begin(), {"-C", edition_.string()});
    return cli::runCli(args, out, err);
  }

  // The sample budget over Guía 1, saved as the program opens it (`options`)
  // and written as BC3 beside it; the command's output in `out`.
  void writeSampleBudget(const std::vector<std::string>& options) {
    ASSERT_EQ(run({"listing", "GUIA1"}), cli::kOk) << err.str();
    budget::PreFile sample = sampleBudget(out.str());
    // An own partida whose total an earlier program rounded half a cent up.
    for (budget::BudgetLine& line : sample.lines)
      if (line.isOwn()) {
        line.quantity = "12,50";
        line.unitPrice = "9.537,25";
        line.total = "119.215,63";
        break;
      }
    work.write("muestra.pre", budget::preFileBytes(sample));
    std::vector<std::string> args{"budget", (work / "muestra.pre").string(), "--save", (work / "guardado.pre").string(),
                                  "--bc3",  (work / "muestra.bc3").string()};
    args.insert(args.end(), options.begin(), options.end());
    ASSERT_EQ(run(args), cli::kOk) << err.str();
  }

  budget::PreFile savedBudget(const std::string& name) {
    auto saved = budget::readPreFile(readFile(work / name), work / name);
    EXPECT_TRUE(saved.ok());
    return saved.ok() ? saved.value() : budget::PreFile{};
  }

  static inline fs::path edition_;
  static inline std::unique_ptr<TempFolder> smallEdition_;

  TempFolder work;
  TempFolder settings;
  std::ostringstream out;
  std::ostringstream err;
};

struct BudgetCase {
  const char* name;
  std::vector<std::string> options;
};

class Bc3BudgetTest : public Bc3ExportTest, public ::testing::WithParamInterface<BudgetCase> {};

TEST_P(Bc3BudgetTest, EveryLineRecomputesToTheProgramsPriceAndTotal) {
  ASSERT_EQ(run({"listing", "GUIA1"}), cli::kOk) << err.str();
  work.write("muestra.pre", budget::preFileBytes(sampleBudget(out.str())));
  std::vector<std::string> args{"budget", (work / "muestra.pre").string(), "--save", (work / "guardado.pre").string(),
                                "--bc3",  (work / "muestra.bc3").string()};
  args.insert(args.end(), GetParam().options.begin(), GetParam().options.end());
  ASSERT_EQ(run(args), cli::kOk) << err.str();
  const std::string subtotal = figureAfter(out.str(), "Total Bs.: ");

  const StrictBc3 file = readStrictBc3(readFile(work / "muestra.bc3"));
  ASSERT_TRUE(file.faults.empty()) << faultsOf(file);
  EXPECT_EQ(file.kind, 2);
  EXPECT_EQ(file.concepts.at(file.root).price, cents(subtotal));
  EXPECT_FALSE(file.concepts.contains("REDONDEO")) << roundedConcepts(file);

  // The lines in order: the program's price and quantity, one measurement each.
  const budget::PreFile saved = savedBudget("guardado.pre");
  const StrictConcept& chapter = file.concepts.at(file.concepts.at(file.root).children.at(0).code);
  ASSERT_EQ(chapter.children.size(), saved.lines.size());
  EXPECT_EQ(file.measurements, chapter.children.size());
  std::size_t decomposed = 0;
  for (std::size_t i = 0; i < chapter.children.size(); ++i) {
    const budget::BudgetLine& line = saved.lines[i];
    const StrictConcept& partida = file.concepts.at(chapter.children[i].code);
    EXPECT_EQ(partida.price, cents(line.unitPrice)) << line.code;
    EXPECT_EQ(chapter.children[i].quantity, store::parseDisplayNumber(line.quantity)) << line.code;
    if (!partida.children.empty()) ++decomposed;
    if (line.status == "4") {
      EXPECT_TRUE(partida.children.empty()) << "propia " << line.code;
    }
  }
  // Guide lines carry their analysis; own partidas and the code the guide lacks do not.
  EXPECT_GT(decomposed, chapter.children.size() / 2);
}

INSTANTIATE_TEST_SUITE_P(ValueSets, Bc3BudgetTest,
                         ::testing::Values(BudgetCase{"ProgramValues", {"--values", "program"}},
                                           BudgetCase{"BudgetValues", {"--values", "budget"}},
                                           BudgetCase{"Recalculated", {"--recalculate"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Read back, the budget has its lines (codes in the form BC3 codes take), their
// descriptions, units, quantities and prices, and its heading.
TEST_P(Bc3BudgetTest, ReadsBackToTheSameBudget) {
  ASSERT_NO_FATAL_FAILURE(writeSampleBudget(GetParam().options));
  ASSERT_EQ(run({"budget", "--from-bc3", (work / "muestra.bc3").string(), "--save", (work / "leido.pre").string()}),
            cli::kOk)
      << err.str();
  const budget::PreFile written = savedBudget("guardado.pre");
  const budget::PreFile read = savedBudget("leido.pre");
  EXPECT_EQ(read.obra, written.obra);
  EXPECT_EQ(read.contrato, written.contrato);
  EXPECT_EQ(read.fecha, written.fecha);
  EXPECT_EQ(read.edition, written.edition);
  ASSERT_EQ(read.lines.size(), written.lines.size());
  for (std::size_t i = 0; i < read.lines.size(); ++i) {
    const budget::BudgetLine& a = read.lines[i];
    const budget::BudgetLine& b = written.lines[i];
    std::string code = b.code;
    for (char& c : code)
      if (c == '-') c = '_';  // "-" is no character of a BC3 code
    EXPECT_EQ(a.code, code);
    EXPECT_EQ(a.description, b.description) << b.code;
    EXPECT_EQ(a.unit, b.unit) << b.code;
    EXPECT_EQ(a.quantity, b.quantity) << b.code;
    EXPECT_EQ(a.unitPrice, b.unitPrice) << b.code;
    EXPECT_EQ(a.total, b.total) << b.code;
    // A line the guide lacks comes back as an own partida with its price.
    const bool guideLine = b.status.empty() || b.status == "2";
    EXPECT_EQ(a.status.empty() || a.status == "2", guideLine) << b.code;
  }
  // Opened, the same totals and I.V.A.
  ASSERT_EQ(run({"budget", (work / "guardado.pre").string()}), cli::kOk) << err.str();
  const std::string writtenTotals = out.str();
  ASSERT_EQ(run({"budget", "--from-bc3", (work / "muestra.bc3").string()}), cli::kOk) << err.str();
  EXPECT_EQ(out.str(), writtenTotals);
}

// A budget of another guide reads back with that guide named: its guide lines
// stay guide lines; a partidas-as-insumos guide is refused.
TEST_F(Bc3ExportTest, ABudgetOfAnotherGuideReadsBackWithThatGuide) {
  ASSERT_EQ(run({"listing", "GUIA2"}), cli::kOk) << err.str();
  budget::PreFile sample = sampleBudget(out.str());
  sample.guide = budget::guideInFile(store::Guide::Guia2, {});
  work.write("guia2.pre", budget::preFileBytes(sample));
  ASSERT_EQ(run({"budget", (work / "guia2.pre").string(), "--save", (work / "guardado.pre").string(), "--bc3",
                 (work / "guia2.bc3").string()}),
            cli::kOk)
      << err.str();
  ASSERT_EQ(run({"budget", "--from-bc3", (work / "guia2.bc3").string(), "--guide", "GUIA2", "--save",
                 (work / "leido.pre").string()}),
            cli::kOk)
      << err.str();
  const budget::PreFile written = savedBudget("guardado.pre");
  const budget::PreFile read = savedBudget("leido.pre");
  EXPECT_EQ(read.guide.number, written.guide.number);
  ASSERT_EQ(read.lines.size(), written.lines.size());
  // A line the guide lacks comes back as an own partida, as in Guía 1.
  auto guideLine = [](const budget::BudgetLine& line) { return line.status.empty() || line.status == "2"; };
  for (std::size_t i = 0; i < read.lines.size(); ++i)
    EXPECT_EQ(guideLine(read.lines[i]), guideLine(written.lines[i])) << i;

  EXPECT_EQ(run({"budget", "--from-bc3", (work / "guia2.bc3").string(), "--guide", "9000ED"}), cli::kFailure);
  EXPECT_NE(err.str().find("GUIA1 a GUIA7"), std::string::npos) << err.str();
}

// What the commands say when they cannot write or read.
TEST_F(Bc3ExportTest, CommandsTellWhatTheyCouldNotDo) {
  EXPECT_EQ(run({"bc3"}), cli::kUsage);
  EXPECT_EQ(err.str(), "Uso: baltu-cli bc3 GUIA [--out ARCHIVO.bc3]\n");

  EXPECT_EQ(run({"bc3", "GUIA1", "--out", (work / "no" / "base.bc3").string()}), cli::kFailure);
  EXPECT_NE(err.str().find("Ha ocurrido un error al intentar guardar el archivo."), std::string::npos) << err.str();

  ASSERT_EQ(run({"listing", "GUIA1"}), cli::kOk) << err.str();
  work.write("muestra.pre", budget::preFileBytes(sampleBudget(out.str())));
  const std::string target = (work / "no" / "muestra.bc3").string();
  EXPECT_EQ(run({"budget", (work / "muestra.pre").string(), "--bc3", target}), cli::kFailure);
  EXPECT_NE(err.str().find("No se pudo guardar el archivo " + target + " (error "), std::string::npos) << err.str();

  const std::string missing = (work / "falta.bc3").string();
  EXPECT_EQ(run({"budget", "--from-bc3", missing}), cli::kFailure);
  EXPECT_NE(err.str().find("No se pudo leer el archivo " + missing), std::string::npos) << err.str();

  // A named pipe in the file's place is refused at once, saying what stands there.
  const std::string pipe = (work / "tuberia.bc3").string();
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_EQ(run({"budget", "--from-bc3", pipe}), cli::kFailure);
  EXPECT_NE(err.str().find("en su lugar hay una tubería con nombre"), std::string::npos) << err.str();
}

// A budget read from a BC3 file is saved beside it, never over another budget.
TEST(Bc3BudgetPath, NeverTheNameOfAnotherBudget) {
  TempFolder work;
  EXPECT_EQ(exchange::budgetPathFor(work / "obra.bc3"), work / "obra.pre");
  work.write("obra.pre", "x");
  EXPECT_EQ(exchange::budgetPathFor(work / "obra.bc3"), work / "obra (2).pre");
  work.write("obra (2).pre", "x");
  EXPECT_EQ(exchange::budgetPathFor(work / "obra.bc3"), work / "obra (3).pre");
}

class Bc3GuideTest : public Bc3ExportTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(Bc3GuideTest, EveryPartidaRecomputesToItsPriceWithoutIva) {
  const std::string guide = GetParam();
  ASSERT_EQ(run({"listing", guide}), cli::kOk) << err.str();
  // The listing's recalculated prices carry the I.V.A.
  std::vector<std::int64_t> listed;
  std::istringstream listing(out.str());
  for (std::string row; std::getline(listing, row);) {
    if (row.empty() || row[0] < '1' || row[0] > '9') continue;
    std::vector<std::string> cells;
    std::istringstream cellsOf(row);
    for (std::string cell; std::getline(cellsOf, cell, ';');) cells.push_back(cell);
    if (cells.size() > 5) listed.push_back(cents(cells[5]));
  }
  ASSERT_EQ(run({"bc3", guide, "--out", (work / "base.bc3").string()}), cli::kOk) << err.str();

  const StrictBc3 file = readStrictBc3(readFile(work / "base.bc3"));
  ASSERT_TRUE(file.faults.empty()) << faultsOf(file);
  EXPECT_EQ(file.kind, 1);
  EXPECT_FALSE(file.concepts.contains("REDONDEO")) << roundedConcepts(file);
  const StrictConcept& root = file.concepts.at(file.root);
  ASSERT_EQ(root.children.size(), listed.size());
  for (std::size_t i = 0; i < listed.size(); ++i) {
    const StrictConcept& partida = file.concepts.at(root.children[i].code);
    EXPECT_FALSE(partida.children.empty()) << root.children[i].code;
    if (guide.starts_with("9000")) continue;  // priced at the direct cost
    const std::int64_t price = partida.price;
    const std::int64_t withIva = price + store::round2Cents(store::centsToDouble(price) * file.ivaPercent / 100);
    EXPECT_EQ(std::max<std::int64_t>(withIva, 1), listed[i]) << root.children[i].code;
  }
}

INSTANTIATE_TEST_SUITE_P(Guides, Bc3GuideTest,
                         ::testing::Values("GUIA1", "GUIA2", "GUIA3", "GUIA4", "GUIA5", "GUIA6", "GUIA7", "9000ED",
                                           "9000RM"));

}  // namespace
}  // namespace baltu::test
