// Feeds arbitrary bytes to the insumo window's layout record as a stored
// "BaltuWinDlgI.cfg", reads every field the window reads and stores widths back.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "insumos/insumo_layout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace baltu::insumos;
  InsumoLayout record(96);
  record.overlay(std::string_view(reinterpret_cast<const char*>(data), size));
  if (record.bytes().size() != kLayoutSize) __builtin_trap();
  (void)record.window();
  (void)record.restoredWindow();
  (void)record.kind();
  if (record.view() < 1 || record.view() > 3 || record.searchKind() < 1 || record.searchKind() > 3) __builtin_trap();
  for (InsumoKind kind : kInsumoKinds) {
    const std::size_t last = record.lastColumn(kind);
    if (last >= kLayoutColumns) __builtin_trap();
    for (std::size_t index = 0; index <= last; ++index) (void)record.column(kind, index);
    record.storeColumnWidths(kind, size % 2 == 0, {100, 50, 70, 80, 90, 30, 20, 10});
  }
  if (record.bytes().size() != kLayoutSize) __builtin_trap();
  return 0;
}
