// Two hand-made editions whose differences are known: each cause of a price
// change alone on one partida, a partida re-analysed, one gone and one new.
#include "compare/edition_comparison.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "compare/analysis_pair.h"
#include "compare/change_list.h"
#include "compare/comparison_files.h"
#include "mkedition/edition_writer.h"
#include "pricing/price_passes.h"
#include "store/number_text.h"
#include "store/text.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"
#include "support/tiny_edition.h"

namespace baltu::compare {
namespace {

using mkedition::RawSection;

struct Costs {
  std::string cemento = "10", arena = "5.5", mezcladora = "1000", albanil = "100", ayudante = "80";
};

// GUIA1 partidas: G1011001 materials only, G1011002 equipment only, G1011003
// labour only, G1011004 all three (its cement quantity given); with `withOld`
// G1011005 and the material it uses (3 GRAVA), with `withNew` G1011006 and its
// material (4 CAL).
void writeEdition(const std::filesystem::path& folder, const std::string& name, const Costs& costs,
                  const std::string& cementQuantity, bool withOld, bool withNew) {
  test::TinyEdition tiny;
  tiny.editionName = name;
  tiny.costGuides = {};
  test::writeTinyEdition(folder, tiny);
  std::array<RawSection, 6> insumos;
  insumos[0] = {{"CEMENTO", "SACO", costs.cemento, "DISTRIBUIDORA", "1/9/2011", "1", "S"},
                {"ARENA", "M3", costs.arena, "ARENERA", "1/9/2011", "2", "S"},
                {"PARTIDA 9044 EDIFICACIONES", "M3", "0", "", "1/9/2011", "EDF-9044", "P"},
                {"PARTIDA 9044 REPARACIONES", "M3", "0", "", "1/9/2011", "REM-9044", "P"}};
  if (withOld) insumos[0].push_back({"GRAVA", "M3", "7", "ARENERA", "1/9/2011", "3", "S"});
  if (withNew) insumos[0].push_back({"CAL", "SACO", "4", "DISTRIBUIDORA", "1/9/2011", "4", "S"});
  insumos[1] = {{"MEZCLADORA", "DIA", "0.00125", costs.mezcladora, "EQUIPOS", "1/9/2011", "6", "S"}};
  insumos[2] = {{"ALBANIL", "DIA", costs.albanil, "1/9/2011", "30", "S"},
                {"AYUDANTE", "DIA", costs.ayudante, "1/9/2011", "31", "S"}};
  std::ofstream(folder / "INSUMOS.DAT", std::ios::binary) << mkedition::insumoFileBytes(name, insumos);

  auto partida = [](const std::string& code, const std::string& description) {
    return mkedition::RawRecord{code, description, "C" + code.substr(1), "m3", "10", "1", "R", "EDIF"};
  };
  std::array<RawSection, 4> guide;
  guide[0] = {partida("G1011001", "SOLO MATERIALES"), partida("G1011002", "SOLO EQUIPOS"),
              partida("G1011003", "SOLO MANO DE OBRA"), partida("G1011004", "TODO; CON \"ANALISIS\"")};
  guide[1] = {{"G1011001", "1", "2", "5"}, {"G1011004", "1", cementQuantity, "0"}, {"G1011004", "2", "1", "0"}};
  guide[2] = {{"G1011002", "6", "1", "1"}, {"G1011004", "6", "1", "1"}};
  guide[3] = {{"G1011003", "30", "1"}, {"G1011004", "30", "2"}, {"G1011004", "31", "1"}};
  if (withOld) {
    guide[0].push_back(partida("G1011005", "SE ELIMINA"));
    guide[1].push_back({"G1011005", "3", "3", "0"});
  }
  if (withNew) {
    guide[0].push_back(partida("G1011006", "NUEVA"));
    guide[1].push_back({"G1011006", "4", "4", "0"});
  }
  std::ofstream(folder / "GUIA1.DAT", std::ios::binary) << mkedition::guideFileBytes(guide);
}

class EditionComparisonTest : public ::testing::Test {
 protected:
  // The older edition with the costs of Costs{}, cement quantity 2 and the
  // partida that goes; the newer with `newerCosts`, `cementQuantity` and the new partida.
  void load(const std::string& olderName, const std::string& newerName, const Costs& newerCosts,
            const std::string& cementQuantity = "2") {
    writeEdition(olderFolder.path(), olderName, Costs{}, "2", true, false);
    writeEdition(newerFolder.path(), newerName, newerCosts, cementQuantity, false, true);
    older = loadReadOnly(olderFolder.path());
    newerProgram = loadReadOnly(newerFolder.path());
    ASSERT_TRUE(older && newerProgram);
  }

  // Every cost moved, the same edition name (so the same F.C.A.S. and allowances).
  void loadMovedCosts(const std::string& cementQuantity = "2") {
    Costs newer;
    newer.cemento = "11.5";
    newer.mezcladora = "1150";
    newer.albanil = "112";
    load("DICIEMBRE 2018", "DICIEMBRE 2018", newer, cementQuantity);
  }

  std::unique_ptr<startup::Program> loadReadOnly(const std::filesystem::path& folder) {
    startup::StartupOptions options;
    options.startFolder = folder;
    options.commonDocumentsFolder = documents.path();
    options.readOnly = true;
    options.availableMemoryMb = [] { return 1000LL; };
    return startup::runStartup(options, ui);
  }

  // The unit price the program itself gives the partida (its recalculated price).
  store::Cents programPrice(startup::Program& program, const std::string& code) {
    pricing::PricingSession& pricing = *program.pricing;
    for (store::Record row : program.guides[static_cast<std::size_t>(store::Guide::Guia1)]->partidas)
      if (store::trim(row.field(store::field::kCode)) == code)
        return store::round2Cents(store::parseDisplayNumber(
            pricing::recalculatePartida(pricing.context(ui), pricing.guide(store::Guide::Guia1), row)));
    ADD_FAILURE() << "no partida " << code;
    return 0;
  }

  std::map<std::string, PartidaChange> byCode() {
    std::map<std::string, PartidaChange> changes;
    for (PartidaChange& c : comparePartidas(*older, *newerProgram)) changes[c.code] = c;
    return changes;
  }

  test::TempFolder olderFolder, newerFolder, documents;
  test::ScriptedUi ui;
  std::unique_ptr<startup::Program> older, newerProgram;
};

TEST_F(EditionComparisonTest, EachCauseAloneMovesOnlyItsPartOfTheSplit) {
  ASSERT_NO_FATAL_FAILURE(loadMovedCosts());
  const auto changes = byCode();
  struct Case {
    std::string code;
    store::Cents PriceSplit::*moved;
  };
  for (const Case& c : {Case{"G1011001", &PriceSplit::materials}, Case{"G1011002", &PriceSplit::equipment},
                        Case{"G1011003", &PriceSplit::labour}}) {
    SCOPED_TRACE(c.code);
    const PartidaChange& change = changes.at(c.code);
    ASSERT_TRUE(change.inBoth());
    EXPECT_EQ(*change.olderPrice, programPrice(*older, c.code));
    EXPECT_EQ(*change.newerPrice, programPrice(*newerProgram, c.code));
    EXPECT_GT(change.difference(), 0);
    EXPECT_EQ(change.split.*c.moved, change.difference());
    EXPECT_EQ(change.split.total(), change.difference());
  }
}

TEST_F(EditionComparisonTest, AReanalysedPartidaSplitsEveryCauseAndAddsUpToTheCent) {
  ASSERT_NO_FATAL_FAILURE(loadMovedCosts("2.5"));
  const PartidaChange change = byCode().at("G1011004");
  EXPECT_EQ(*change.olderPrice, programPrice(*older, "G1011004"));
  EXPECT_EQ(*change.newerPrice, programPrice(*newerProgram, "G1011004"));
  EXPECT_GT(change.split.materials, 0);
  EXPECT_GT(change.split.equipment, 0);
  EXPECT_GT(change.split.labour, 0);
  EXPECT_GT(change.split.analysis, 0);  // 2.5 sacks of cement where there were 2
  EXPECT_EQ(change.split.total(), change.difference());
}

TEST_F(EditionComparisonTest, TheGuidesFcasOfAnotherEditionIsPartOfTheAnalysis) {
  ASSERT_NO_FATAL_FAILURE(load("NOVIEMBRE 2018", "DICIEMBRE 2018", Costs{}));
  const PartidaChange labourOnly = byCode().at("G1011003");
  EXPECT_EQ(*labourOnly.newerPrice, programPrice(*newerProgram, "G1011003"));
  EXPECT_NE(labourOnly.difference(), 0);
  EXPECT_EQ(labourOnly.split.analysis, labourOnly.difference());
  EXPECT_EQ(labourOnly.split.labour, 0);  // same wages, same allowances
}

TEST_F(EditionComparisonTest, PartidasOfOneEditionOnlyComeAfterTheChangesWithOnePrice) {
  ASSERT_NO_FATAL_FAILURE(loadMovedCosts("2.5"));
  const std::vector<PartidaChange> changes = comparePartidas(*older, *newerProgram);
  ASSERT_EQ(changes.size(), 6u);
  for (std::size_t k = 0; k + 1 < 4; ++k) EXPECT_GE(changes[k].difference(), changes[k + 1].difference());
  EXPECT_EQ(changes[4].code, "G1011006");
  EXPECT_FALSE(changes[4].olderPrice);
  EXPECT_EQ(*changes[4].newerPrice, programPrice(*newerProgram, "G1011006"));
  EXPECT_EQ(changes[5].code, "G1011005");
  EXPECT_EQ(*changes[5].olderPrice, programPrice(*older, "G1011005"));
  EXPECT_FALSE(changes[5].newerPrice);
}

TEST_F(EditionComparisonTest, InsumosChangedUnchangedNewAndGone) {
  ASSERT_NO_FATAL_FAILURE(loadMovedCosts());
  std::map<std::string, InsumoChange> changes;
  for (InsumoChange& c : compareInsumos(older->insumos, newerProgram->insumos)) changes[c.code] = c;
  EXPECT_EQ(changes.at("1").difference(), 150);
  EXPECT_EQ(*changePercent(changes.at("1").olderCost, changes.at("1").newerCost), 15.0);
  EXPECT_EQ(changes.at("2").difference(), 0);
  EXPECT_EQ(changes.at("6").kind, pricing::InsumoKind::Equipment);
  EXPECT_EQ(changes.at("6").difference(), 15000);
  EXPECT_EQ(changes.at("30").kind, pricing::InsumoKind::Labour);
  EXPECT_EQ(changes.at("30").difference(), 1200);
  EXPECT_EQ(changes.at("31").difference(), 0);
  EXPECT_EQ(*changes.at("3").olderCost, 700);
  EXPECT_FALSE(changes.at("3").newerCost);
  EXPECT_EQ(*changes.at("4").newerCost, 400);
  EXPECT_FALSE(changes.at("4").olderCost);
}

TEST_F(EditionComparisonTest, CsvRowsHoldBothPricesTheChangeAndItsSplitInDisplayForm) {
  ASSERT_NO_FATAL_FAILURE(loadMovedCosts("2.5"));
  const std::vector<PartidaChange> changes = comparePartidas(*older, *newerProgram);
  std::ostringstream csv;
  writePartidaComparisonCsv(csv, changes);
  std::istringstream lines(csv.str());
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line,
            "GUIA;COVENIN;DESCRIPCION;UNIDAD;PRECIO ANTERIOR;PRECIO NUEVO;DIFERENCIA;DIFERENCIA %;MATERIALES;EQUIPOS;"
            "MANO DE OBRA;ANALISIS\r");
  std::size_t rows = 0;
  while (std::getline(lines, line)) {
    const PartidaChange& c = changes[rows++];
    const std::string difference = c.inBoth() ? amountText(c.difference()) : "";
    auto part = [&](store::Cents amount) { return c.inBoth() ? amountText(amount) : std::string(); };
    const std::string description = c.code == "G1011004" ? "\"TODO; CON \"\"ANALISIS\"\"\"" : c.description;
    EXPECT_EQ(line, "GUIA1;" + c.covenin + ";" + description + ";m3;" + amountText(c.olderPrice) + ";" +
                        amountText(c.newerPrice) + ";" + difference + ";" +
                        percentText(changePercent(c.olderPrice, c.newerPrice)) + ";" + part(c.split.materials) + ";" +
                        part(c.split.equipment) + ";" + part(c.split.labour) + ";" + part(c.split.analysis) + "\r");
  }
  EXPECT_EQ(rows, changes.size());
}

TEST_F(EditionComparisonTest, ListSortedByAColumnAndSearched) {
  ASSERT_NO_FATAL_FAILURE(loadMovedCosts("2.5"));
  std::vector<PartidaChange> changes = comparePartidas(*older, *newerProgram);
  sortChanges(changes, ChangeColumn::Materials, false);
  for (std::size_t k = 0; k + 1 < 4; ++k) EXPECT_LE(changes[k].split.materials, changes[k + 1].split.materials);
  EXPECT_FALSE(changes[4].inBoth());  // one edition only: last either way
  sortChanges(changes, ChangeColumn::Covenin, true);
  EXPECT_EQ(changes.front().covenin, "C1011006");

  EXPECT_EQ(visibleRows(changes, {}, "SOLO", SearchBy::Description).size(), 3u);
  EXPECT_EQ(visibleRows(changes, {}, "C1011004", SearchBy::Covenin).size(), 1u);
  ChangeFilter onlyLarge;
  onlyLarge.thresholdPercent = 1000;
  EXPECT_EQ(visibleRows(changes, onlyLarge, "", SearchBy::Description).size(), 2u);  // those of one edition
  ChangeFilter otherGuide;
  otherGuide.guide = store::Guide::Guia2;
  EXPECT_TRUE(visibleRows(changes, otherGuide, "", SearchBy::Description).empty());
}

TEST_F(EditionComparisonTest, TwoAnalysesSideBySideMarkTheLinesThatChanged) {
  ASSERT_NO_FATAL_FAILURE(loadMovedCosts("2.5"));
  const AnalysisPair pair = analysisPair(*older, *newerProgram, store::Guide::Guia1, "G1011004");
  ASSERT_EQ(pair.materials.older.size(), 2u);
  ASSERT_EQ(pair.materials.newer.size(), 2u);
  for (const auto* side : {&pair.materials.older, &pair.materials.newer})
    for (const AnalysisLine& line : *side) EXPECT_EQ(line.changed, line.code == "1") << line.code;  // cement
  ASSERT_EQ(pair.labour.older.size(), 2u);
  for (const AnalysisLine& line : pair.labour.newer) EXPECT_EQ(line.changed, line.code == "30") << line.code;

  const AnalysisPair gone = analysisPair(*older, *newerProgram, store::Guide::Guia1, "G1011005");
  EXPECT_TRUE(gone.materials.newer.empty());
  ASSERT_EQ(gone.materials.older.size(), 1u);
  EXPECT_TRUE(gone.materials.older[0].changed);
  EXPECT_TRUE(gone.newerRendimiento.empty());
}

TEST(ComparisonNumbers, DisplayFormOfAmountsAndPercents) {
  EXPECT_EQ(amountText(123450), "1.234,50");
  EXPECT_EQ(amountText(-320), "-3,20");
  EXPECT_EQ(amountText(std::nullopt), "");
  EXPECT_EQ(percentText(5.25), "5,25");
  EXPECT_EQ(percentText(-0.4), "-0,40");
  EXPECT_EQ(percentText(std::nullopt), "");
  EXPECT_FALSE(changePercent(0, 10));
}

TEST(ReadOnlyStartup, WritesNoCacheNoSettingsAndNoFolder) {
  test::TempFolder edition, documents;
  test::writeTinyEdition(edition.path());
  const auto filesIn = [](const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
  };
  const auto before = filesIn(edition.path());
  test::ScriptedUi ui;
  startup::StartupOptions options;
  options.startFolder = edition.path();
  options.commonDocumentsFolder = documents.path() / "Documentos";
  options.readOnly = true;
  options.availableMemoryMb = [] { return 1000LL; };
  const auto program = startup::runStartup(options, ui);
  ASSERT_NE(program, nullptr);
  EXPECT_EQ(filesIn(edition.path()), before);
  EXPECT_FALSE(std::filesystem::exists(documents.path() / "Documentos"));
  ASSERT_TRUE(program->basePrices[0]);
  EXPECT_EQ(program->basePrices[0]->source, pricing::BasePriceSource::ComputedReadOnly);
  EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
}  // namespace baltu::compare
