#include "reports/where_used_files.h"

#include <gtest/gtest.h>

#include <sstream>

#include "insumos/where_used.h"
#include "store/text.h"
#include "support/expected_file.h"

namespace baltu::reports {
namespace {

using pricing::InsumoKind;
using store::Guide;
using store::Record;
using test::expectSameFile;
using test::fileText;

Record partida(const char* code, const char* description, const char* covenin) {
  return Record::fromFields({code, description, covenin, "m3", "  12,500", "  1.000,00", "  1.100,00", " 387,38",
                             " 301,50", "unid./1/1", "0"});
}

Record use(const char* partidaCode, const char* insumoCode) {
  return Record::fromFields({partidaCode, store::rightAlign(insumoCode, 8), "1,00", "0"});
}

store::GuideTables guideWith(std::vector<Record> partidas, std::vector<Record> materials) {
  store::GuideTables g;
  g.partidas = std::move(partidas);
  g.materials = std::move(materials);
  return g;
}

insumos::SelectedInsumo cement() {
  insumos::SelectedInsumo s;
  s.kind = InsumoKind::Material;
  s.code = "101";
  s.description = "CEMENTO GRIS";
  s.unit = "saco";
  s.cost = "2.250,10";
  s.date = "11/11/2018";
  s.supplier = "AGREGADOS DEL SUR, C.A.";
  s.classWord = "Material";
  s.type = "S";
  return s;
}

// GUIA1 and GUIA6 installed, the other cost guides missing; 9000ED without the insumo.
pricing::GuideSlots slots() {
  pricing::GuideSlots g;
  g[static_cast<std::size_t>(Guide::Guia1)] =
      guideWith({partida("E3111001", "CONCRETO", "E311000010"), partida("E3111002", "LOSA", "E311000020")},
                {use("E3111001", "101"), use("E3111002", "101")});
  g[static_cast<std::size_t>(Guide::Guia6)] =
      guideWith({partida("L7110003", "TENDIDO \"A\"", "L711000030")}, {use("L7110003", "101")});
  g[static_cast<std::size_t>(Guide::Ed9000)] = guideWith({partida("EDF00001", "X", "EDF00001")}, {});
  return g;
}

WhereUsedContext context(WhereUsedView view) {
  WhereUsedContext c;
  c.view = view;
  c.editionName = "DICIEMBRE 2018";
  return c;
}

const std::vector<std::string> kTop = {
    "DICIEMBRE 2018 - Guía Referencial de Costos de Construcción",
    " ",
    "Descripción:         CEMENTO GRIS",
    "Tipo de Insumo:      Insumo Simple",
    "Clase:               Material",
    "Fecha actualización: 11/11/2018",
    "Unidad:              saco",
    "Costo:               2.250,10",
    "Proveedor:           AGREGADOS DEL SUR, C.A.",
    " "};

std::vector<std::string> withTop(std::string first, std::vector<std::string> rest) {
  std::vector<std::string> lines = {std::move(first)};
  lines.insert(lines.end(), kTop.begin(), kTop.end());
  lines.insert(lines.end(), rest.begin(), rest.end());
  return lines;
}

TEST(WhereUsedFiles, MultipleCsvLeavesOutMissingGuidesAndNumbersRowsOn) {
  insumos::SelectedInsumo s = cement();
  const pricing::GuideSlots g = slots();
  insumos::searchAllGuides(s, g);
  WhereUsedContext c = context(WhereUsedView::Multiple);
  c.installed = insumos::installedWhereUsedGuides(g);
  std::ostringstream out;
  EXPECT_EQ(writeWhereUsedCsv(out, s, c), ListingEnd::Completed);
  const std::string heading = "Nº;COVENIN;UNIDAD;RENDIMIENTO;P.U. BASE;P.U. RECALCULADO;F.C.A.S.1;F.C.A.S.2;DESCRIPCION;";
  expectSameFile(out.str(),
                 fileText(withTop("REPORTE: Insumo en Partidas - Vista Múltiple",
                                  {"Total Partidas utilizando este insumo: 3", " ", "Guía 1 - Edificaciones ", " ",
                                   ";TOTAL PARTIDAS UTILIZANDO ESTE INSUMO EN ESTA GUIA: 2", " ", heading,
                                   "1;E311000010;m3;  12,500;  1.000,00;  1.100,00; 387,38; 301,50;CONCRETO",
                                   "2;E311000020;m3;  12,500;  1.000,00;  1.100,00; 387,38; 301,50;LOSA", " ",
                                   "GUIA 6 - Eléctrica ", " ",
                                   ";TOTAL PARTIDAS UTILIZANDO ESTE INSUMO EN ESTA GUIA: 1", " ", heading,
                                   "3;L711000030;m3;  12,500;  1.000,00;  1.100,00; 387,38; 301,50;TENDIDO \"\"A\"\"",
                                   " ", "Partidas como Insumo - Edificaciones", " ",
                                   ";NO HAY PARTIDAS UTILIZANDO ESTE INSUMO", " ",
                                   "Partidas como Insumo - Reparaciones", " ",
                                   ";NO HAY PARTIDAS UTILIZANDO ESTE INSUMO", " "})));
}

TEST(WhereUsedFiles, SimpleTextOfGuideSixWithSwitchedOffFields) {
  insumos::SelectedInsumo s = cement();
  const pricing::GuideSlots g = slots();
  insumos::searchOneGuide(s, *g[static_cast<std::size_t>(Guide::Guia6)]);
  WhereUsedContext c = context(WhereUsedView::Simple);
  c.guide = Guide::Guia6;
  c.sortByCode = true;  // /I: both codes are written
  c.partidaCodeOffered = true;
  c.options.unit = c.options.rendimiento = false;  // line 3 keeps only the code
  c.options.basePrice = c.options.recalculatedPrice = false;  // line 4 has nothing left and is not written
  c.options.supplier = false;
  c.refreshRecalculatedPrice = [](Guide, Record&) { FAIL() << "the recalculated price is not written"; };
  std::ostringstream out;
  writeWhereUsedText(out, s, c);
  std::vector<std::string> lines = withTop("REPORTE: Insumo en Partidas - Vista Simple", {});
  lines.insert(lines.begin() + 3, "Código del Insumo:   101");
  lines.erase(lines.end() - 2);  // no supplier line
  for (const char* line : {"Total Partidas utilizando este insumo: 1", " ", "Guía 6 - Eléctrica",
                           "---------------------------------", " ",
                           "TOTAL PARTIDAS UTILIZANDO ESTE INSUMO EN ESTA GUIA: 1", " ", " ", "    Partida Nº: 1",
                           "              CODIGO: L7110003", "              CODIGO: L711000030",
                           "           F.C.A.S.1: 387,38     F.C.A.S.2: 301,50", " ", "    DESCRIPCION: ",
                           "    TENDIDO \"A\""})
    lines.emplace_back(line);
  lines.push_back("    " + std::string(74, '_'));
  lines.emplace_back(" ");
  expectSameFile(out.str(), fileText(lines));
}

TEST(WhereUsedFiles, RecalculatedPriceIsBroughtUpToDateOutsideTheNineThousandGuides) {
  insumos::SelectedInsumo s = cement();
  s.results = {partida("E3111001", "CONCRETO", "E311000010"), partida("EDF00001", "X", "EDF00001")};
  s.totalCount = 2;
  WhereUsedContext c = context(WhereUsedView::Simple);
  c.options.covenin = c.options.unit = c.options.rendimiento = c.options.basePrice = false;
  c.options.fcas1 = c.options.fcas2 = c.options.description = false;
  std::vector<Guide> refreshed;
  c.refreshRecalculatedPrice = [&](Guide guide, Record& row) {
    refreshed.push_back(guide);
    row.setField(store::field::kRecalculatedPrice, "9,99");
  };
  std::ostringstream out;
  writeWhereUsedCsv(out, s, c);
  EXPECT_NE(out.str().find("\r\n1;9,99;\r\n2;  1.100,00;\r\n"), std::string::npos);
  EXPECT_EQ(refreshed, std::vector<Guide>{Guide::Guia1});
}

TEST(WhereUsedFiles, NothingFoundSentence) {
  insumos::SelectedInsumo s = cement();
  EXPECT_EQ(store::toUtf8(whereUsedNothingFoundText(s, WhereUsedView::Simple, true)),
            "Este insumo: \r\n\r\nCódigo: 101\r\n\"CEMENTO GRIS\"\r\n\r\n"
            "NO está siendo utilizado en ninguna partida de esta guía.");
  EXPECT_EQ(store::toUtf8(whereUsedNothingFoundText(s, WhereUsedView::Multiple, false)),
            "Este insumo: \r\n\r\n\"CEMENTO GRIS\"\r\n\r\n"
            "NO está siendo utilizado en ninguna partida de las guías disponibles.");
}

}  // namespace
}  // namespace baltu::reports
