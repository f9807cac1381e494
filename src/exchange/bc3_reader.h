// Reading a BC3 (FIEBDC-3) file: its records checked and gathered into a
// Bc3Document. Outside bytes: every record is checked before use, and a file
// that is not a whole BC3 file gives a Spanish message naming it and the
// record at fault; nothing half-read comes out.
#pragma once

#include <filesystem>
#include <string_view>

#include "exchange/bc3_document.h"
#include "store/failure.h"

namespace baltu::exchange {

// The largest file and the longest record read; beyond, the file is refused.
inline constexpr std::size_t kLargestBc3File = 256u << 20;
inline constexpr std::size_t kLongestBc3Record = 4u << 20;

struct ReadBc3 {
  Bc3Document document;
  std::size_t unknownRecords = 0;  // records the program does not use, left out
  // ~M records holding more than one measurement line or dimensions: only
  // their totals are kept.
  std::size_t detailedMeasurements = 0;
};

store::Expected<ReadBc3> readBc3(std::string_view bytes, const std::filesystem::path& path);

}  // namespace baltu::exchange
