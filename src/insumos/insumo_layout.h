// The insumo list window's layout between runs: one fixed block of 709 bytes,
// "BaltuWinDlgI.cfg" in the settings folder, integers 32-bit little-endian,
// titles Windows-1252 padded with blanks. The block is kept as bytes and read
// and written field by field at its offsets.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "pricing/working_values.h"
#include "store/atomic_file.h"
#include "store/user_interface.h"

namespace baltu::insumos {

using pricing::InsumoKind;

inline constexpr std::string_view kLayoutFileName = "BaltuWinDlgI.cfg";
inline constexpr std::size_t kLayoutSize = 709;
inline constexpr std::size_t kLayoutColumns = 9;  // column indexes 0..8 of each kind

namespace layout {
inline constexpr std::size_t kFormat = 0;
inline constexpr std::size_t kOpenedFromMenu = 4;
inline constexpr std::size_t kManualMode = 8;  // "Fijar Listado y Ventana"
inline constexpr std::size_t kLeft = 12;
inline constexpr std::size_t kTop = 16;
inline constexpr std::size_t kWidth = 20;
inline constexpr std::size_t kHeight = 24;
inline constexpr std::size_t kColumnSum = 28;
inline constexpr std::size_t kKind = 32;        // 1 materials, 2 equipment, 3 labour
inline constexpr std::size_t kView = 36;        // 1 all, 2 simple, 3 compound
inline constexpr std::size_t kSearchKind = 40;  // 1 code, 2 description, 3 supplier
inline constexpr std::size_t kMaximised = 44;
inline constexpr std::size_t kRestoredLeft = 48;  // then top, width, height
inline constexpr std::size_t kReserved1 = 64;
inline constexpr std::size_t kReserved2 = 68;
inline constexpr std::size_t kHighestColumn = 72;
inline constexpr std::size_t kLastColumnOfKind = 76;  // materials, equipment, labour
inline constexpr std::size_t kColumnTable = 88;
inline constexpr std::size_t kColumnTitleSize = 15;
inline constexpr std::size_t kColumnEntrySize = 19;
inline constexpr std::size_t kManualWidths = 601;
inline constexpr std::int32_t kFormatMarker = 22;
}  // namespace layout

// The insumo kinds in the order the file and the window number them (1, 2, 3).
inline constexpr std::array<InsumoKind, 3> kInsumoKinds = {InsumoKind::Material, InsumoKind::Equipment,
                                                           InsumoKind::Labour};
int kindNumber(InsumoKind kind);                       // 1, 2, 3
std::optional<InsumoKind> kindFromNumber(int number);  // nothing outside 1..3

// Resolution bands by the screen's horizontal logical dots per inch.
enum class LayoutVariant { Standard, Compact };
struct ResolutionBand {
  int scale = 100;
  int width = 494;  // default window size in dialog units, as the record stores it
  int height = 316;
  LayoutVariant variant = LayoutVariant::Standard;
};
ResolutionBand resolutionBand(int dotsPerInch);

struct ColumnEntry {
  std::string title;  // trimmed, Windows-1252
  int width = 0;
};

// The window's place and size in dialog units.
struct WindowRect {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const WindowRect&) const = default;
};

class InsumoLayout {
 public:
  // The record of a first opening at this screen resolution.
  explicit InsumoLayout(int dotsPerInch = 96);

  const std::string& bytes() const { return bytes_; }
  // A stored file over the defaults: a shorter one fills only the beginning,
  // a longer one is cut.
  void overlay(std::string_view stored);

  std::int32_t intAt(std::size_t offset) const;
  void setIntAt(std::size_t offset, std::int32_t value);

  bool manualMode() const { return intAt(layout::kManualMode) == 1; }
  void setManualMode(bool manual) { setIntAt(layout::kManualMode, manual ? 1 : 0); }
  WindowRect window() const;
  void setWindow(const WindowRect& rect);
  bool maximised() const { return intAt(layout::kMaximised) == 1; }
  // Just before the window is maximised: the rectangle it had and the flag.
  void setMaximised(bool maximised, const WindowRect& before);
  WindowRect restoredWindow() const;

  // The stored kind, view and search kind; values out of range read as the first.
  InsumoKind kind() const;
  void setKind(InsumoKind kind) { setIntAt(layout::kKind, kindNumber(kind)); }
  int view() const;  // 1 all, 2 simple, 3 compound
  void setView(int view) { setIntAt(layout::kView, view); }
  int searchKind() const;  // 1 code, 2 description, 3 supplier
  void setSearchKind(int kind) { setIntAt(layout::kSearchKind, kind); }

  ColumnEntry column(InsumoKind kind, std::size_t index) const;
  void setColumnWidth(InsumoKind kind, std::size_t index, int width);
  // The columns the list shows for the kind: from index 1 with /I, from 2
  // without, up to the kind's last column.
  std::size_t firstShownColumn(bool withCodes) const { return withCodes ? 1 : 2; }
  std::size_t lastColumn(InsumoKind kind) const;

  // At close: the shown widths of the kind into the column table and the
  // manual-width block, and their sum at offset 28.
  void storeColumnWidths(InsumoKind kind, bool withCodes, const std::vector<int>& shownWidths);

 private:
  void setColumn(InsumoKind kind, std::size_t index, std::string_view title, int width);
  void writeManualWidths(InsumoKind kind, bool withCodes);

  std::string bytes_;
};

// Where the record lives: the settings folder ("...\ORV").
std::filesystem::path layoutFilePath(const std::filesystem::path& settingsFolder);

// Opening: the stored record over the defaults, or, without a file, the
// defaults written as the new file. A file that cannot be written or read
// gives the message of `layoutFileMessage` and the defaults.
InsumoLayout openLayout(const std::filesystem::path& settingsFolder, int dotsPerInch, store::UserInterface& ui);
// Closing: the record written whole, replacing the file; why not on failure.
store::WriteResult saveLayout(const std::filesystem::path& settingsFolder, const InsumoLayout& layout);

store::Message layoutFileMessage(const store::WriteResult& written);

}  // namespace baltu::insumos
