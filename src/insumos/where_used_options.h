// The choices of the where-used files and report: which insumo and partida
// fields they carry, the file type and where the report goes. Kept in block 1
// of Baltu.cfg as 32-bit integers (1 on, 0 off).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "settings/program_settings.h"

namespace baltu::insumos {

struct WhereUsedOptions {
  // partida fields
  bool partidaCode = true;  // offered only with /I or from the partidas-as-insumos list
  bool covenin = true;
  bool description = true;
  bool unit = true;
  bool rendimiento = true;
  bool basePrice = true;
  bool recalculatedPrice = true;
  bool fcas1 = true;
  bool fcas2 = true;
  bool openWhenSaved = false;
  // insumo fields
  bool insumoCode = true;  // offered only with /I
  bool insumoDescription = true;
  bool cost = true;
  bool depreciation = true;
  bool insumoUnit = true;
  bool lastUpdate = true;
  bool type = true;
  bool supplier = true;
  bool toScreen = true;  // else the printer
  bool textFile = true;  // else CSV

  bool operator==(const WhereUsedOptions&) const = default;
};

// Reads the options; a field beyond a short block keeps its default, any value
// but 0 is on.
WhereUsedOptions readWhereUsedOptions(std::string_view block1);
// Writes every option into block 1; fields that do not fit are not written.
void writeWhereUsedOptions(const WhereUsedOptions& options, std::string& block1);

}  // namespace baltu::insumos
