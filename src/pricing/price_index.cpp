/*
 * Builds the lookup structures that pricing uses over the guide and insumo tables. KeyTable is an
 * open-addressing hash table from text keys to row or block numbers, and it keeps the first value
 * inserted for each key; CodeIndex wraps one over a table's codes. InsumoIndex and CostCache read
 * the percent units and costs of insumo rows once per row. On first use, ComponentIndex groups a
 * component list's rows by partida key, built from the loaded rows or from raw records. It then
 * serves each partida's rows and parsed entries, and dropCache returns it to the unbuilt state so
 * that the next query rebuilds it.
 */
#include "pricing/price_index.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>
#include <numeric>

#include "store/number_text.h"
#include "store/text.h"

namespace baltu::pricing {
namespace {

// Packs the key's first bytes into one word. A key shorter than 8 fills the low bytes in order and
// leaves the rest zero, so the word together with the length identifies a short key completely.
std::uint64_t headOf(std::string_view key) {
  std::uint64_t head = 0;
  if (key.size() >= sizeof head) {
    std::memcpy(&head, key.data(), sizeof head);
  } else {
    for (std::size_t i = 0; i < key.size(); ++i) head |= std::uint64_t{static_cast<unsigned char>(key[i])} << (8 * i);
  }
  return head;
}

// Short keys hash by their word (a 64-bit mix); longer ones by all their bytes.
std::uint64_t hashOf(std::string_view key, std::uint64_t head) {
  // A short key mixes its word plus its length, so "A" and "A" followed by a zero byte hash apart.
  // A fixed multiply and xor-shift sequence then spreads the bits over the whole word.
  std::uint64_t x = key.size() <= sizeof head ? head + key.size() : std::hash<std::string_view>{}(key);
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9;
  x ^= x >> 27;
  x *= 0x94d049bb133111eb;
  x ^= x >> 31;
  return x;
}

// True when the trimmed unit field is exactly "%".
bool hasPercentUnit(const store::Record& material) { return store::trim(material.field(store::field::kUnit)) == "%"; }

}  // namespace

// The first 8 characters of the row's text, or all of it when the text is shorter.
std::string_view leftEight(const store::Record& row) { return std::string_view(row.text()).substr(0, 8); }

// For keys of 8 bytes or fewer, head and length decide the match; longer keys are also compared
// with their stored text.
bool KeyTable::holds(std::size_t at, std::string_view key, std::uint64_t head) const {
  const Slot& slot = slots_[at];
  if (slot.head != head || slot.keyLength != key.size()) return false;
  return key.size() <= sizeof head || keyAt(at) == key;
}

void KeyTable::reserve(std::size_t keys) {
  // Asks for at least twice the key count and at least 16, rounded up to a power of two so that
  // probing can wrap with a mask; for example, 100 keys ask for 256 slots. The table never
  // shrinks.
  const std::size_t wanted = std::bit_ceil(std::max<std::size_t>(keys * 2, 16));
  if (wanted <= slots_.size()) return;
  std::vector<Slot> oldSlots = std::move(slots_);
  std::vector<std::size_t> oldStarts = std::move(keyStarts_);
  slots_.assign(wanted, Slot{});
  keyStarts_.assign(wanted, 0);
  // Rehashes every occupied slot into the new array. keys_ is untouched, so each saved start still
  // points at its key's text.
  for (std::size_t i = 0; i < oldSlots.size(); ++i) {
    if (oldSlots[i].value == kEmpty) continue;
    const std::string_view key = std::string_view(keys_).substr(oldStarts[i], oldSlots[i].keyLength);
    std::size_t at = slotFor(hashOf(key, oldSlots[i].head));
    while (slots_[at].value != kEmpty) at = (at + 1) & (slots_.size() - 1);
    slots_[at] = oldSlots[i];
    keyStarts_[at] = oldStarts[i];
  }
}

void KeyTable::insertFirst(std::string_view key, std::size_t value) {
  // A value or key length above kMaxValue cannot fit the 32-bit slot fields, so the key is dropped
  // without notice.
  if (value > kMaxValue || key.size() > kMaxValue) return;
  // Keeps the table at most half full, so a probe always reaches an empty slot; with 16 slots, the
  // ninth key grows the table to 32.
  if ((count_ + 1) * 2 > slots_.size()) reserve(std::max<std::size_t>(count_ + 1, slots_.size()));
  const std::uint64_t head = headOf(key);
  std::size_t at = slotFor(hashOf(key, head));
  // Linear probe; if an equal key is already present, it keeps its first value.
  for (; slots_[at].value != kEmpty; at = (at + 1) & (slots_.size() - 1))
    if (holds(at, key, head)) return;
  slots_[at] = Slot{head, static_cast<std::uint32_t>(key.size()), static_cast<std::uint32_t>(value)};
  // The key's text is appended to keys_, and the slot remembers where it starts.
  keyStarts_[at] = keys_.size();
  keys_ += key;
  ++count_;
}

std::optional<std::size_t> KeyTable::find(std::string_view key) const {
  // Also covers a table that was never reserved, whose slot array is empty.
  if (count_ == 0) return std::nullopt;
  const std::uint64_t head = headOf(key);
  for (std::size_t at = slotFor(hashOf(key, head)); slots_[at].value != kEmpty; at = (at + 1) & (slots_.size() - 1))
    if (holds(at, key, head)) return slots_[at].value;
  return std::nullopt;
}

// Keyed by each row's first 8 characters; among rows that share them, the first row wins.
CodeIndex CodeIndex::byLeftEight(const store::Table& table) {
  CodeIndex index;
  index.rows_.reserve(table.size());
  for (std::size_t i = 0; i < table.size(); ++i) index.rows_.insertFirst(leftEight(table[i]), i);
  return index;
}

// Keyed by each row's trimmed code field; among duplicates, the first row wins.
CodeIndex CodeIndex::byTrimmedCode(const store::Table& table) {
  CodeIndex index;
  index.rows_.reserve(table.size());
  for (std::size_t i = 0; i < table.size(); ++i)
    index.rows_.insertFirst(store::trim(table[i].field(store::field::kCode)), i);
  return index;
}

InsumoIndex::InsumoIndex(const store::InsumoTables& tables)
    : materials(CodeIndex::byLeftEight(tables.materials)),
      equipment(CodeIndex::byLeftEight(tables.equipment)),
      labour(CodeIndex::byLeftEight(tables.labour)),
      materialsByTrimmedCode(CodeIndex::byTrimmedCode(tables.materials)),
      materialCosts(tables.materials, store::field::kMaterialCost),
      equipmentCosts(tables.equipment, store::field::kEquipmentCost),
      labourWages(tables.labour, store::field::kLabourWage) {
  // One flag per material row, read now so that isPercentMaterial need not trim the unit field on
  // each call.
  percentMaterials_.reserve(tables.materials.size());
  for (const store::Record& material : tables.materials) percentMaterials_.push_back(hasPercentUnit(material));
}

bool InsumoIndex::isPercentMaterial(std::size_t row, const store::Record& material) const {
  // A row beyond the stored flags is checked from its record.
  return row < percentMaterials_.size() ? percentMaterials_[row] : hasPercentUnit(material);
}

// A row inside the cache is parsed on its first request and the value kept; a row outside the
// cache is parsed on every call.
double CostCache::costOf(std::size_t row, const store::Record& insumo) const {
  if (row >= costs_.size()) return store::parseDisplayNumber(insumo.field(field_));
  Cost& cost = costs_[row];
  if (!cost.read) cost = Cost{store::parseDisplayNumber(insumo.field(field_)), true};
  return cost.value;
}

// Makes the row's next costOf parse its field again, so a changed cost is picked up.
void CostCache::forget(std::size_t row) const {
  if (row < costs_.size()) costs_[row].read = false;
}

namespace {

// A row's left 8 as a word whose integer order is the text's byte order: the
// bytes big-endian, zero-filled, then the length (a shorter text sorts first).
struct OrderKey {
  std::uint64_t word = 0;
  std::size_t length = 0;

  // Only the first 8 bytes enter the word, each shifted in from the right so that the first byte
  // ends up highest. "AB" and "AB" followed by a zero byte get the same word and are told apart by
  // length, the shorter first.
  explicit OrderKey(std::string_view text) : length(text.size()) {
    for (std::size_t i = 0; i < 8; ++i)
      word = (word << 8) | (i < text.size() ? static_cast<unsigned char>(text[i]) : 0u);
  }
  friend bool operator==(const OrderKey&, const OrderKey&) = default;
  friend bool operator<(const OrderKey& a, const OrderKey& b) {
    return a.word != b.word ? a.word < b.word : a.length < b.length;
  }
};

}  // namespace

// Only remembers the list; nothing is grouped until the first query.
ComponentIndex::ComponentIndex(const store::ComponentTable& components, Extra extra)
    : list_(&components), extra_(extra) {}

// Returns the index to its unbuilt state, so the next query calls build again.
void ComponentIndex::dropCache() const {
  built_ = false;
  // Assigned fresh vectors: "= {}" would only empty them and keep their room.
  rows_ = std::vector<std::uint32_t>();
  blocks_ = std::vector<Block>();
  blockOf_ = KeyTable{};
  entries_ = std::vector<ComponentEntry>();
  blockRead_ = std::vector<bool>();
  longCodes_ = std::vector<std::pair<std::uint32_t, std::string>>();
}

namespace {

using RowKey = std::array<char, 8>;

// A row's key (leftEight) from its text.
std::uint8_t keyOfRow(const store::Record& row, RowKey& key) {
  // Copies up to 8 bytes. A shorter row leaves the rest of the key unset, and the returned length
  // says how much of it counts.
  const std::string_view text = leftEight(row);
  text.copy(key.data(), text.size());
  return static_cast<std::uint8_t>(text.size());
}

// The key the row built from a record would have: F1, the separator and F2
// right-aligned to 8 start every component row, so it is always 8 long.
std::uint8_t keyOfRecord(const store::RawFields& fields, RowKey& key) {
  // Bytes past the eighth are dropped, both by put and by the padding loop.
  std::size_t n = 0;
  const auto put = [&](std::string_view text) {
    for (std::size_t i = 0; i < text.size() && n < key.size(); ++i) key[n++] = text[i];
  };
  put(store::raw(fields, 1));
  put(store::kFieldSeparator);
  const std::string_view code = store::trim(store::raw(fields, 2));
  // Blanks before the trimmed F2 right-align it to 8, as in the row text; a code of 8 or more
  // characters gets no blanks.
  for (std::size_t blanks = code.size(); blanks < 8 && n < key.size(); ++blanks) key[n++] = ' ';
  put(code);
  return static_cast<std::uint8_t>(n);
}

void setCode(ComponentEntry& entry, std::string_view code) {
  // A code too long for the inline array is flagged and not copied; insumoCode later finds it
  // through longCodes_ or the row.
  entry.longCode = code.size() > entry.code.size();
  if (entry.longCode) return;
  code.copy(entry.code.data(), code.size());
  entry.codeLength = static_cast<std::uint8_t>(code.size());
}

}  // namespace

void ComponentIndex::build() const {
  // Set first, so an absent or unreadable list still counts as built and simply has no blocks.
  built_ = true;
  if (list_ == nullptr) return;
  if (list_->readsRecords()) {
    std::string failure;
    buildFromRecords(failure);
    // The list is told that its section failed; the index stays empty.
    if (!failure.empty()) list_->markUnread(failure);
    return;
  }
  const store::Table& components = list_->rows();
  // A list too long for 32-bit row numbers could not be held in memory.
  const std::size_t count = std::min<std::size_t>(components.size(), KeyTable::kMaxValue);
  // Keys are collected by row here; entries are parsed later by entriesOf, one block at a time.
  std::vector<RowKey> keys(count);
  std::vector<std::uint8_t> lengths(count);
  for (std::size_t i = 0; i < count; ++i) lengths[i] = keyOfRow(components[i], keys[i]);
  group(keys, lengths);
}

void ComponentIndex::buildFromRecords(std::string& failure) const {
  built_ = true;
  const std::size_t count = std::min<std::size_t>(list_->size(), KeyTable::kMaxValue);
  std::vector<RowKey> keys(count);
  std::vector<std::uint8_t> lengths(count);
  // Filled inside the callback, indexed by row number; rows past count are ignored.
  entries_.assign(count, ComponentEntry{});  // by row until the rows are grouped
  const store::ComponentKind kind = list_->kind();
  list_->forEachRecord(
      [&](std::size_t row, const store::RawFields& fields) {
        if (row >= count) return;
        lengths[row] = keyOfRecord(fields, keys[row]);
        ComponentEntry& entry = entries_[row];
        entry.row = static_cast<std::uint32_t>(row);
        entry.quantity = store::componentFieldValue(kind, fields, store::field::kComponentQuantity);
        if (extra_ == Extra::Read)
          entry.extra = store::componentFieldValue(kind, fields, store::field::kComponentExtra);
        const std::string_view code = store::trim(store::raw(fields, 2));
        setCode(entry, code);
        if (entry.longCode) longCodes_.emplace_back(static_cast<std::uint32_t>(row), std::string(code));
      },
      failure);
  if (!failure.empty()) {  // its section could not be read: the list is empty
    keys.clear();
    lengths.clear();
    longCodes_.clear();
    entries_.clear();
  }
  // Sorted by row, so that insumoCode can binary-search it.
  std::sort(longCodes_.begin(), longCodes_.end());
  group(keys, lengths);
  // Entries by position in rows_: the rows themselves unless a partida's rows were apart.
  bool inPlace = true;
  // Stays true only when the grouping moved no row.
  for (std::size_t i = 0; i < rows_.size() && inPlace; ++i) inPlace = rows_[i] == i;
  if (!inPlace) {
    std::vector<ComponentEntry> byRow = std::move(entries_);
    entries_.resize(rows_.size());
    // Moves each entry to its row's position in rows_; for example, rows_ of 0, 2, 1 puts row 2's
    // entry second.
    for (std::size_t i = 0; i < rows_.size(); ++i) entries_[i] = byRow[rows_[i]];
  }
  // Every entry was already read from the records, so no block needs reading later.
  blockRead_.assign(blocks_.size(), true);
}

// Appends to blocks_, so it relies on blocks_ being empty, as it is after construction or
// dropCache.
void ComponentIndex::group(const std::vector<RowKey>& keys, const std::vector<std::uint8_t>& lengths) const {
  const std::size_t count = keys.size();
  const auto keyAt = [&](std::size_t row) { return std::string_view(keys[row].data(), lengths[row]); };
  std::vector<OrderKey> order;
  order.reserve(count);
  for (std::size_t i = 0; i < count; ++i) order.emplace_back(keyAt(i));
  rows_.resize(count);
  std::iota(rows_.begin(), rows_.end(), std::uint32_t{0});
  // A list out of order still gives each code's rows in list order.
  if (!std::is_sorted(order.begin(), order.end()))
    std::stable_sort(rows_.begin(), rows_.end(), [&](std::uint32_t a, std::uint32_t b) { return order[a] < order[b]; });
  // Each run of equal keys in rows_ becomes one block; for example, keys A, B, A give rows_ 0, 2,
  // 1 and the blocks [0,2) and [2,3).
  for (std::size_t begin = 0; begin < rows_.size();) {
    std::size_t end = begin + 1;
    while (end < rows_.size() && order[rows_[end]] == order[rows_[begin]]) ++end;
    blocks_.push_back(Block{begin, end});
    begin = end;
  }
  blockOf_.reserve(blocks_.size());
  // Maps each block's key, taken from the block's first row, to the block number.
  for (std::size_t b = 0; b < blocks_.size(); ++b) blockOf_.insertFirst(keyAt(rows_[blocks_[b].begin]), b);
}

std::optional<std::size_t> ComponentIndex::blockOf(std::string_view partidaCode) const {
  // The first query of any kind builds the index.
  if (!built_) build();
  const std::optional<std::size_t> block = blockOf_.find(partidaCode);
  // Rejects a found value that does not name a block.
  if (!block || *block >= blocks_.size()) return std::nullopt;
  return block;
}

std::span<const std::uint32_t> ComponentIndex::rowsOf(std::string_view partidaCode) const {
  const std::optional<std::size_t> block = blockOf(partidaCode);
  if (!block) return {};
  const Block& range = blocks_[*block];
  // The partida's row numbers, in list order.
  return std::span<const std::uint32_t>(rows_).subspan(range.begin, range.end - range.begin);
}

void ComponentIndex::readEntries(const Block& range) const {
  const store::Table& components = list_->rows();
  for (std::size_t i = range.begin; i < range.end; ++i) {
    ComponentEntry& entry = entries_[i];
    entry.row = rows_[i];
    // A row number past the table is skipped, and its entry holds only the row.
    if (entry.row >= components.size()) continue;
    const store::Record& use = components[entry.row];
    // Both numbers are read in display form from the row's fields.
    entry.quantity = store::parseDisplayNumber(use.field(store::field::kComponentQuantity));
    if (extra_ == Extra::Read) entry.extra = store::parseDisplayNumber(use.field(store::field::kComponentExtra));
    setCode(entry, store::trim(use.field(store::field::kComponentInsumo)));
  }
}

std::span<const ComponentEntry> ComponentIndex::entriesOf(std::string_view partidaCode) const {
  const std::optional<std::size_t> block = blockOf(partidaCode);
  if (!block) return {};
  const Block& range = blocks_[*block];
  // First use on the rows path: one entry per row, with every block marked unread. The records
  // path has already filled the entries.
  if (entries_.empty()) {
    entries_.resize(rows_.size());
    blockRead_.assign(blocks_.size(), false);
  }
  // Each block is parsed once; later calls return the stored entries.
  if (!blockRead_[*block]) {
    readEntries(range);
    blockRead_[*block] = true;
  }
  return std::span<const ComponentEntry>(entries_).subspan(range.begin, range.end - range.begin);
}

std::string_view ComponentIndex::insumoCode(const ComponentEntry& entry) const {
  // A short code lives inside the entry itself.
  if (!entry.longCode) return std::string_view(entry.code.data(), entry.codeLength);
  if (!longCodes_.empty()) {
    // Records path: the row's code is found in the sorted list, or an empty view is returned when
    // it is absent.
    const auto found = std::lower_bound(longCodes_.begin(), longCodes_.end(), entry.row,
                                        [](const auto& code, std::uint32_t row) { return code.first < row; });
    return found != longCodes_.end() && found->first == entry.row ? std::string_view(found->second)
                                                                  : std::string_view();
  }
  // Rows path: the code is read again from the component row's insumo field and trimmed; an
  // unknown row gives an empty view.
  if (list_ == nullptr || entry.row >= list_->size()) return {};
  return store::trim((*list_)[entry.row].field(store::field::kComponentInsumo));
}

// Drops all three component indexes; each one rebuilds on its next query.
void GuideIndex::dropCaches() const {
  materials.dropCache();
  equipment.dropCache();
  labour.dropCache();
}

// Only the equipment index reads each component's extra field.
GuideIndex::GuideIndex(const store::GuideTables& tables)
    : materials(tables.materials), equipment(tables.equipment, ComponentIndex::Extra::Read), labour(tables.labour) {}

}  // namespace baltu::pricing
