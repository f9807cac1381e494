/*
 * Builds the rows of a guide's component lists. A ComponentTable is either already built, a file
 * section read later, or a join of other lists. The first call to rows() runs build once: a
 * section's records are read and deciphered by readRecords, split into fields, made into rows by
 * componentRow and sorted by partida code. forEachRecord gives pricing the same records with their
 * row numbers without building anything. A section that cannot be read leaves the list empty and
 * built, and markUnread tells the user.
 */
#include "store/component_table.h"

#include "store/data_file.h"
#include "store/number_text.h"
#include "store/record_cipher.h"
#include "store/tables.h"
#include "store/text.h"

namespace baltu::store {
namespace {

// The three kinds differ in their masks: material has a Quantity third field and a fourth kept as
// read, equipment has Money and Depreciation, and labour has only three fields.
Record materialComponentRow(const RawFields& f, RecordPool& pool) {
  return RecordBuilder(4, rowBytes(f))
      .add(raw(f, 1))
      .addRightAligned(trim(raw(f, 2)), 8)
      .addNumber(raw(f, 3), Mask::Quantity, 14)
      .add(raw(f, 4))
      .finish(pool);
}

Record equipmentComponentRow(const RawFields& f, RecordPool& pool) {
  return RecordBuilder(4, rowBytes(f))
      .add(raw(f, 1))
      .addRightAligned(trim(raw(f, 2)), 8)
      .addNumber(raw(f, 3), Mask::Money, 7)
      .addNumber(raw(f, 4), Mask::Depreciation, 7)
      .finish(pool);
}

Record labourComponentRow(const RawFields& f, RecordPool& pool) {
  return RecordBuilder(3, rowBytes(f))
      .add(raw(f, 1))
      .addRightAligned(trim(raw(f, 2)), 8)
      .addNumber(raw(f, 3), Mask::Money, 7)
      .finish(pool);
}

// Raw field 1 (the partida code) of a deciphered record, as splitFields reads it.
std::string_view firstField(std::string_view record) {
  // Raw field 0 comes before the first separator; a record with no separator gives an empty key.
  const std::size_t start = record.find(kFieldSeparator);
  if (start == std::string_view::npos) return {};
  const std::string_view rest = record.substr(start + kFieldSeparator.size());
  return rest.substr(0, rest.find(kFieldSeparator));
}

const char* listName(ComponentKind kind) {
  switch (kind) {
    case ComponentKind::Material: return "materiales";
    case ComponentKind::Equipment: return "equipos";
    case ComponentKind::Labour: return "mano de obra";
  }
  return "";
}

}  // namespace

Record componentRow(ComponentKind kind, const RawFields& fields, RecordPool& pool) {
  switch (kind) {
    case ComponentKind::Material: return materialComponentRow(fields, pool);
    case ComponentKind::Equipment: return equipmentComponentRow(fields, pool);
    case ComponentKind::Labour: return labourComponentRow(fields, pool);
  }
  // Reached only for a value outside the enum, which is built as a labour row.
  return labourComponentRow(fields, pool);
}

double componentFieldValue(ComponentKind kind, const RawFields& fields, std::size_t rowField) {
  // Row fields 3 and 4 are raw fields 3 and 4, as the row builders above lay them out.
  if (rowField != field::kComponentQuantity && rowField != field::kComponentExtra) return 0;
  const std::string_view text = raw(fields, rowField);
  Mask mask = Mask::Money;
  if (kind == ComponentKind::Material) {
    // That field went into the row unmasked, so its value is read straight from the raw text.
    if (rowField == field::kComponentExtra) return parseDisplayNumber(text);  // kept as read
    mask = Mask::Quantity;
  } else if (kind == ComponentKind::Labour && rowField == field::kComponentExtra) {
    return 0;  // a labour row has no fourth field
  } else if (rowField == field::kComponentExtra) {
    mask = Mask::Depreciation;
  }
  return displayedValueOfRaw(text, mask);
}

ComponentTable ComponentTable::fromSection(ComponentSection section, ComponentKind kind) {
  ComponentTable table;
  table.section_ = std::move(section);
  table.source_ = Source::Section;
  table.kind_ = kind;
  return table;
}

ComponentTable ComponentTable::joined(std::vector<const ComponentTable*> parts) {
  ComponentTable table;
  table.parts_ = std::move(parts);
  table.source_ = Source::Joined;
  return table;
}

std::size_t ComponentTable::size() const {
  // A section gives the count taken when the file was read, and a join adds up its parts' counts,
  // so no rows are built just to count them.
  if (built_ || source_ == Source::Rows) return rows_.size();
  if (source_ == Source::Section) return section_.records;
  std::size_t total = 0;
  for (const ComponentTable* part : parts_) total += part->size();
  return total;
}

std::vector<std::string_view> ComponentTable::readRecords(std::unique_ptr<char[]>& text, std::string& failure) const {
  const ComponentSection& s = section_;
  if (s.heldBytes != nullptr) {
    // A bad range gives the user a message instead of reading outside the held string.
    if (s.begin > s.end || s.end > s.heldBytes->size()) {
      failure = cp("Los datos de la lista de ") + listName(kind_) + cp(" están dañados.");
      return {};
    }
    text = std::make_unique_for_overwrite<char[]>(s.end - s.begin);
    s.heldBytes->copy(text.get(), s.end - s.begin, s.begin);
  } else if (!readFilePart(s.path, s.identity, s.begin, s.end, text)) {
    failure = cp("El archivo de datos \"") + pathText(s.path.filename()) +
              cp("\" ha cambiado o ya no se puede leer desde que Baltu se inició: no se pudo leer su lista de ") +
              listName(kind_) + cp(".\r\n\r\nCierre Baltu y vuelva a iniciarlo.");
    return {};
  }
  const std::string_view section(text.get(), s.end - s.begin);
  std::vector<std::string_view> records = sectionRecords(section);
  const RecordCipher& cipher = dataFileCipher();
  // Each record is deciphered in place at its own offset in text; the delimiters between records
  // stay as they were.
  for (std::string_view record : records) cipher.apply(text.get() + (record.data() - section.data()), record.size());
  return records;
}

const Table& ComponentTable::rows() const {
  if (!built_) build();
  return rows_;
}

Table& ComponentTable::rows() {
  if (!built_) build();
  return rows_;
}

void ComponentTable::markUnread(const std::string& failure) const {
  // Marking the list built keeps a failed list from being read again on every call to rows().
  built_ = true;
  rows_.clear();
  if (section_.ui == nullptr) return;
  Message message;
  message.text = failure;
  message.icon = MessageIcon::Exclamation;
  section_.ui->showMessage(message);
}

void ComponentTable::build() const {
  built_ = true;
  if (source_ == Source::Rows) return;
  if (source_ == Source::Joined) {
    std::size_t total = 0;
    for (const ComponentTable* part : parts_) total += part->size();
    rows_.reserve(total);
    // Each part's begin() builds that part first if needed; the copied rows are then sorted
    // together.
    for (const ComponentTable* part : parts_) rows_.insert(rows_.end(), part->begin(), part->end());
    sortTable(rows_, field::kComponentPartida);
    return;
  }
  std::unique_ptr<char[]> text;
  std::string failure;
  const std::vector<std::string_view> records = readRecords(text, failure);
  if (!failure.empty()) return markUnread(failure);
  rows_.reserve(records.size());
  // Component rows are many and short: their blocks come from chunks of the list's own.
  RecordPool pool;
  RawFields fields;
  for (std::string_view record : records) {
    splitFields(record, fields);
    rows_.push_back(componentRow(kind_, fields, pool));
  }
  sortTable(rows_, field::kComponentPartida);
}

void ComponentTable::forEachRecord(const RecordVisitor& visit, std::string& failure) const {
  // A list that is built or joined gives nothing here.
  if (!readsRecords()) return;
  std::unique_ptr<char[]> text;
  const std::vector<std::string_view> records = readRecords(text, failure);
  if (!failure.empty()) return;
  // The rows are sorted by partida code, as the list's rows would be.
  std::vector<std::string_view> keys;
  keys.reserve(records.size());
  for (std::string_view record : records) keys.push_back(firstField(record));
  // rowAt inverts the order: with keys ["B","A"], order is [1,0] and rowAt is [1,0], so record 0
  // is row 1. An empty order leaves each record at its section position.
  const std::vector<std::size_t> order = stableOrder(keys);
  std::vector<std::size_t> rowAt;
  if (!order.empty()) {
    rowAt.resize(order.size());
    for (std::size_t row = 0; row < order.size(); ++row) rowAt[order[row]] = row;
  }
  RawFields fields;
  for (std::size_t i = 0; i < records.size(); ++i) {
    splitFields(records[i], fields);
    visit(rowAt.empty() ? i : rowAt[i], fields);
  }
}

}  // namespace baltu::store
