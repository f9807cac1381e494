/*
 * Writes a small edition into a folder for tests: an insumo file with a few materials, one
 * equipment row and two labour rows, optionally the two 9000 guides, and one numbered cost guide
 * per entry in costGuides. Each guide has four sections keyed by partida code (partidas, then
 * their materials, equipment and labour), with codes built from a prefix.
 */
#include "support/tiny_edition.h"

#include <fstream>

#include "mkedition/edition_writer.h"

namespace baltu::test {
namespace {

// Binary mode writes the bytes as given, with no line-end translation.
void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// The component codes 1, 2, 5, 30 and 31 are those of the insumo rows writeTinyEdition writes, so
// every guide refers to insumos that exist.
std::array<mkedition::RawSection, 4> guide(const std::string& prefix, const std::string& sector) {
  return {{
      {{prefix + "011005", "EXCAVACION A MANO", prefix + "311", "m3", "10", "1", "R", sector},
       {prefix + "011001", "BOTE DE TIERRA", prefix + "312", "UND", "20", "1", "R", "TRAN"}},
      {{prefix + "011005", "1", "2", "5"}, {prefix + "011001", "2", "1.5", "0"}},
      {{prefix + "011005", "5", "1", "0.01"}},
      {{prefix + "011005", "30", "1"}, {prefix + "011001", "31", "2"}},
  }};
}

}  // namespace

void writeTinyEdition(const std::filesystem::path& folder, const TinyEdition& edition) {
  std::array<mkedition::RawSection, 6> insumos;
  // The two type "P" rows carry the codes of the 9000 partidas EDF-9044 and REM-9044.
  insumos[0] = {{"CEMENTO", "SACO", "10", "DISTRIBUIDORA", "1/9/2011", "1", "S"},
                {"ARENA", "M3", "5.5", "ARENERA", "1/9/2011", "2", "S"},
                {"PARTIDA 9044 EDIFICACIONES", "M3", "0", "", "1/9/2011", "EDF-9044", "P"},
                {"PARTIDA 9044 REPARACIONES", "M3", "0", "", "1/9/2011", "REM-9044", "P"}};
  // Extra materials follow the fixed four, in the order given.
  insumos[0].insert(insumos[0].end(), edition.extraMaterials.begin(), edition.extraMaterials.end());
  insumos[1] = {{"WINCHE CABRESTANTE", "DIA", "0.00125", "1000", "EQUIPOS", "1/9/2011", "5", "S"}};
  insumos[2] = {{"ALBANIL", "DIA", "100", "1/9/2011", "30", "S"}, {"AYUDANTE", "DIA", "80", "1/9/2011", "31", "S"}};
  writeBytes(folder / edition.insumoFile, mkedition::insumoFileBytes(edition.editionName, insumos));
  if (edition.ed9000) {
    auto ed = guide("EDF-9", "EDIF");
    // The 9000ED guide keeps only partida EDF-9044, with material 1, no equipment and labour 30.
    ed[0] = {{"EDF-9044", "CONCRETO 9044", "E9044", "m3", "10", "1", "R", "EDIF"}};
    ed[1] = {{"EDF-9044", "1", "2", "0"}};
    ed[2] = {};
    ed[3] = {{"EDF-9044", "30", "1"}};
    writeBytes(folder / "9000ED.DAT", mkedition::guideFileBytes(ed));
  }
  if (edition.rm9000) {
    auto rm = guide("REM-9", "REPA");
    rm[0] = {{"REM-9044", "REPARACION 9044", "R9044", "m2", "10", "1", "R", "REPA"}};
    // REM-9044 names EDF-9044 among its materials, tying the 9000RM guide to the 9000ED one.
    rm[1] = {{"REM-9044", "EDF-9044", "1", "0"}};
    rm[2] = {};
    rm[3] = {};
    writeBytes(folder / "9000RM.DAT", mkedition::guideFileBytes(rm));
  }
  // Indexed by n - 1, so each costGuides entry must lie in 1 to 7; guide n gets prefix G<n> and
  // the n-th sector.
  static const char* sectors[] = {"EDIF", "REPA", "URBA", "ELEM", "VIAL", "ELEC", "AMBI"};
  for (int n : edition.costGuides)
    writeBytes(folder / ("GUIA" + std::to_string(n) + ".DAT"),
               mkedition::guideFileBytes(guide("G" + std::to_string(n), sectors[n - 1])));
}

}  // namespace baltu::test
