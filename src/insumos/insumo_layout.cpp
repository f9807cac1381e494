#include "insumos/insumo_layout.h"

#include <iterator>
#include <numeric>
#include <system_error>

#include "store/atomic_file.h"
#include "store/binary_fields.h"
#include "store/data_file.h"
#include "store/system_error.h"
#include "store/text.h"

namespace baltu::insumos {
namespace {

struct DefaultColumn {
  const char* title;  // UTF-8
  int width;
};

// The column table of a first opening; index 0 repeats the code column.
constexpr DefaultColumn kDefaultColumns[3][kLayoutColumns] = {
    {{"Código", 60},
     {"Código", 60},
     {"Descripción", 395},
     {"Unidad", 70},
     {"Costo", 105},
     {"Fecha", 90},
     {"Proveedor", 310},
     {"Tipo", 35},
     {"", 0}},
    {{"Código", 60},
     {"Código", 60},
     {"Descripción", 395},
     {"Unidad", 70},
     {"Depreciación", 96},
     {"Costo", 105},
     {"Fecha", 90},
     {"Proveedor", 310},
     {"Tipo", 35}},
    {{"Código", 60},
     {"Código", 60},
     {"Descripción", 435},
     {"Unidad", 80},
     {"Costo", 115},
     {"Fecha", 100},
     {"Tipo", 45},
     {"", 0},
     {"", 0}},
};

// Column index of each slot of the manual-width block {code, description,
// unit, depreciation, cost, date, supplier, type}; 0 where the kind has none.
constexpr std::size_t kManualSlots[3][8] = {
    {1, 2, 3, 0, 4, 5, 6, 7},
    {1, 2, 3, 4, 5, 6, 7, 8},
    {1, 2, 3, 0, 4, 5, 0, 6},
};

std::size_t setIndex(InsumoKind kind) { return static_cast<std::size_t>(kindNumber(kind) - 1); }

std::size_t entryOffset(InsumoKind kind, std::size_t index) {
  return layout::kColumnTable + (setIndex(kind) * kLayoutColumns + index) * layout::kColumnEntrySize;
}

}  // namespace

int kindNumber(InsumoKind kind) {
  switch (kind) {
    case InsumoKind::Equipment: return 2;
    case InsumoKind::Labour: return 3;
    case InsumoKind::Material: break;
  }
  return 1;
}

std::optional<InsumoKind> kindFromNumber(int number) {
  if (number < 1 || number > 3) return std::nullopt;
  return kInsumoKinds[static_cast<std::size_t>(number - 1)];
}

ResolutionBand resolutionBand(int dotsPerInch) {
  if (dotsPerInch <= 96) return {100, 494, 316, LayoutVariant::Standard};
  if (dotsPerInch <= 120) return {125, 494, 261, LayoutVariant::Standard};
  if (dotsPerInch <= 144) return {150, 440, 206, LayoutVariant::Compact};
  return {200, 390, 186, LayoutVariant::Compact};
}

InsumoLayout::InsumoLayout(int dotsPerInch) : bytes_(kLayoutSize, '\0') {
  const ResolutionBand band = resolutionBand(dotsPerInch);
  setIntAt(layout::kFormat, layout::kFormatMarker);
  setWindow({0, 0, band.width, band.height});
  setIntAt(layout::kKind, 1);
  setIntAt(layout::kView, 1);
  setIntAt(layout::kSearchKind, 1);
  setIntAt(layout::kReserved2, 754);
  setIntAt(layout::kHighestColumn, static_cast<std::int32_t>(kLayoutColumns - 1));
  const std::int32_t lastColumns[3] = {7, 8, 6};
  for (std::size_t set = 0; set < 3; ++set) {
    setIntAt(layout::kLastColumnOfKind + 4 * set, lastColumns[set]);
    for (std::size_t index = 0; index < kLayoutColumns; ++index)
      setColumn(kInsumoKinds[set], index, store::cp(kDefaultColumns[set][index].title),
                kDefaultColumns[set][index].width);
  }
  for (InsumoKind kind : kInsumoKinds) writeManualWidths(kind, false);
  // The sum of the labour column widths, as a first opening leaves it.
  setIntAt(layout::kColumnSum, intAt(layout::kManualWidths + 2 * 9 * 4));
  setMaximised(false, window());
}

void InsumoLayout::overlay(std::string_view stored) {
  bytes_.replace(0, std::min(stored.size(), kLayoutSize), stored.substr(0, kLayoutSize));
}

std::int32_t InsumoLayout::intAt(std::size_t offset) const { return store::int32At(bytes_, offset); }

void InsumoLayout::setIntAt(std::size_t offset, std::int32_t value) { store::setInt32At(bytes_, offset, value); }

WindowRect InsumoLayout::window() const {
  return {intAt(layout::kLeft), intAt(layout::kTop), intAt(layout::kWidth), intAt(layout::kHeight)};
}

void InsumoLayout::setWindow(const WindowRect& rect) {
  setIntAt(layout::kLeft, rect.left);
  setIntAt(layout::kTop, rect.top);
  setIntAt(layout::kWidth, rect.width);
  setIntAt(layout::kHeight, rect.height);
}

void InsumoLayout::setMaximised(bool maximised, const WindowRect& before) {
  setIntAt(layout::kMaximised, maximised ? 1 : 0);
  setIntAt(layout::kRestoredLeft, before.left);
  setIntAt(layout::kRestoredLeft + 4, before.top);
  setIntAt(layout::kRestoredLeft + 8, before.width);
  setIntAt(layout::kRestoredLeft + 12, before.height);
}

WindowRect InsumoLayout::restoredWindow() const {
  return {intAt(layout::kRestoredLeft), intAt(layout::kRestoredLeft + 4), intAt(layout::kRestoredLeft + 8),
          intAt(layout::kRestoredLeft + 12)};
}

InsumoKind InsumoLayout::kind() const { return kindFromNumber(intAt(layout::kKind)).value_or(InsumoKind::Material); }

int InsumoLayout::view() const {
  const int view = intAt(layout::kView);
  return view >= 1 && view <= 3 ? view : 1;
}

int InsumoLayout::searchKind() const {
  const int kind = intAt(layout::kSearchKind);
  return kind >= 1 && kind <= 3 ? kind : 1;
}

ColumnEntry InsumoLayout::column(InsumoKind kind, std::size_t index) const {
  if (index >= kLayoutColumns) return {};
  const std::size_t offset = entryOffset(kind, index);
  return {std::string(store::trimRight(std::string_view(bytes_).substr(offset, layout::kColumnTitleSize))),
          intAt(offset + layout::kColumnTitleSize)};
}

void InsumoLayout::setColumn(InsumoKind kind, std::size_t index, std::string_view title, int width) {
  const std::size_t offset = entryOffset(kind, index);
  bytes_.replace(offset, layout::kColumnTitleSize,
                 store::padRight(title.substr(0, layout::kColumnTitleSize), layout::kColumnTitleSize));
  setIntAt(offset + layout::kColumnTitleSize, width);
}

void InsumoLayout::setColumnWidth(InsumoKind kind, std::size_t index, int width) {
  if (index < kLayoutColumns) setIntAt(entryOffset(kind, index) + layout::kColumnTitleSize, width);
}

std::size_t InsumoLayout::lastColumn(InsumoKind kind) const {
  const std::int32_t last = intAt(layout::kLastColumnOfKind + 4 * setIndex(kind));
  const std::int32_t fallback[3] = {7, 8, 6};
  if (last < 1 || last >= static_cast<std::int32_t>(kLayoutColumns))
    return static_cast<std::size_t>(fallback[setIndex(kind)]);
  return static_cast<std::size_t>(last);
}

void InsumoLayout::writeManualWidths(InsumoKind kind, bool withCodes) {
  const std::size_t set = setIndex(kind);
  const std::size_t block = layout::kManualWidths + set * 9 * 4;
  int sum = 0;
  for (std::size_t index = firstShownColumn(withCodes); index <= lastColumn(kind); ++index)
    sum += column(kind, index).width;
  setIntAt(block, sum);
  for (std::size_t slot = 0; slot < 8; ++slot) {
    const std::size_t index = kManualSlots[set][slot];
    setIntAt(block + 4 * (slot + 1), index == 0 ? 0 : column(kind, index).width);
  }
}

void InsumoLayout::storeColumnWidths(InsumoKind kind, bool withCodes, const std::vector<int>& shownWidths) {
  std::size_t index = firstShownColumn(withCodes);
  for (int width : shownWidths) {
    if (index > lastColumn(kind)) break;
    setColumnWidth(kind, index++, width);
  }
  writeManualWidths(kind, withCodes);
  setIntAt(layout::kColumnSum, std::accumulate(shownWidths.begin(), shownWidths.end(), 0));
}

std::filesystem::path layoutFilePath(const std::filesystem::path& settingsFolder) {
  return settingsFolder / std::string(kLayoutFileName);
}

namespace {

// "ERROR: 13 - Acceso denegado." and what the window loses.
store::Message layoutFileMessage(const std::string& errorText) {
  store::Message message;
  message.icon = store::MessageIcon::Exclamation;
  message.text = "ERROR: " + errorText + "\r\n\r\n" +
                 store::cp("No se pudo crear/leer el archivo de configuración de la ventana") + "\r\n" +
                 store::cp("de Insumos. No se guardarán los cambios en la posición y el tamaño") + "\r\n" +
                 store::cp("de la misma ni la posición y ancho de las columnas del listado.");
  return message;
}

}  // namespace

store::Message layoutFileMessage(const store::WriteResult& written) {
  return layoutFileMessage(store::writeFailureText(written));
}

InsumoLayout openLayout(const std::filesystem::path& settingsFolder, int dotsPerInch, store::UserInterface& ui) {
  InsumoLayout record(dotsPerInch);
  const std::filesystem::path path = layoutFilePath(settingsFolder);
  std::error_code error;
  if (!std::filesystem::exists(path, error)) {
    const store::WriteResult written = store::writeFileAtomically(path, record.bytes());
    if (!written.ok) ui.showMessage(layoutFileMessage(written));
    return record;
  }
  const store::FileBytes stored = store::readWholeFile(path, kLayoutSize);
  if (stored.errorNumber != 0) {
    // The system's own number and, for a folder or pipe in the file's place, what is there.
    ui.showMessage(layoutFileMessage(store::readFailureText(stored, stored.systemError)));
    return record;
  }
  record.overlay(stored.bytes);
  return record;
}

store::WriteResult saveLayout(const std::filesystem::path& settingsFolder, const InsumoLayout& layout) {
  return store::writeFileAtomically(layoutFilePath(settingsFolder), layout.bytes());
}

}  // namespace baltu::insumos
