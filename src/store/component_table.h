// One component list of a guide (its materials, equipment or labour used by
// each partida), sorted by partida code. A list read from a guide file knows
// where its section lies and builds its rows the first time they are asked
// for, reading the section then: component rows are most of what an edition
// holds, and a start-up whose base prices come from their caches reads none of
// them. Pricing can read the section's records without the rows (see
// forEachRecord).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "store/data_file.h"
#include "store/raw_fields.h"
#include "store/record.h"
#include "store/table.h"
#include "store/user_interface.h"

namespace baltu::store {

enum class ComponentKind { Material, Equipment, Labour };

// The table row of one deciphered component record.
Record componentRow(ComponentKind kind, const RawFields& fields, RecordPool& pool);
// The value field `rowField` of that row shows (parseDisplayNumber of it),
// without building the row.
double componentFieldValue(ComponentKind kind, const RawFields& fields, std::size_t rowField);

// Where a list's records lie: a section of a guide file, read again from the
// file when the rows are wanted (the file must then still be the one read at
// the start), or of the file's bytes held in memory.
struct ComponentSection {
  std::filesystem::path path;
  FileIdentity identity;
  std::shared_ptr<const std::string> heldBytes;  // the whole file, when held
  std::size_t begin = 0;                         // from the section's first byte to its last delimiter's end
  std::size_t end = 0;
  std::size_t records = 0;
  // Told when the section cannot be read (its file changed or went away since
  // the start; the list is then empty): the interface the guide was loaded
  // with, which lives as long as the program's tables.
  UserInterface* ui = nullptr;
};

class ComponentTable {
 public:
  ComponentTable() = default;
  // A list of rows already built (merged guides, tests).
  ComponentTable(Table rows) : rows_(std::move(rows)), built_(true) {}  // NOLINT: a table is a list
  ComponentTable(std::initializer_list<Record> rows) : rows_(rows), built_(true) {}
  // The records of a section, rows built on first use.
  static ComponentTable fromSection(ComponentSection section, ComponentKind kind);
  // The rows of `parts` one after the other, sorted by partida code as a stored
  // list, built on first use. The parts must outlive the list.
  static ComponentTable joined(std::vector<const ComponentTable*> parts);

  // The rows, built now if they were not. Nothing else in the program runs
  // meanwhile (it has one thread), so a const list may fill itself in.
  const Table& rows() const;
  Table& rows();
  operator const Table&() const { return rows(); }  // NOLINT: read where a table is read
  bool built() const { return built_; }
  // Whether forEachRecord reads this list's records (it is not built and
  // comes from a file's section).
  bool readsRecords() const { return !built_ && source_ == Source::Section; }
  ComponentKind kind() const { return kind_; }

  // Counted without building the rows.
  std::size_t size() const;
  bool empty() const { return size() == 0; }

  const Record& operator[](std::size_t row) const { return rows()[row]; }
  Table::const_iterator begin() const { return rows().begin(); }
  Table::const_iterator end() const { return rows().end(); }
  Table::iterator begin() { return rows().begin(); }
  Table::iterator end() { return rows().end(); }
  void push_back(Record row) { rows().push_back(std::move(row)); }
  Table::iterator insert(Table::const_iterator at, Record row) { return rows().insert(at, std::move(row)); }
  void clear() { rows().clear(); }

  // Each record deciphered and split, with the number its row has in the list
  // (built or not), in section order; the list is not built. A built list
  // gives nothing: read its rows instead. When the section cannot be read the
  // message for the user is in `failure` and the caller passes it to
  // markUnread.
  using RecordVisitor = std::function<void(std::size_t row, const RawFields& fields)>;
  void forEachRecord(const RecordVisitor& visit, std::string& failure) const;
  // Tells the user (see ComponentSection::ui) and leaves the list empty.
  void markUnread(const std::string& failure) const;

 private:
  void build() const;
  // The section's records deciphered, each a view into `text`; nothing, with
  // the message for the user in `failure`, when the section cannot be read.
  std::vector<std::string_view> readRecords(std::unique_ptr<char[]>& text, std::string& failure) const;

  mutable Table rows_;
  mutable bool built_ = false;
  ComponentSection section_;
  std::vector<const ComponentTable*> parts_;
  // Where the rows come from when they are built.
  enum class Source { Rows, Section, Joined };
  Source source_ = Source::Rows;
  ComponentKind kind_ = ComponentKind::Material;
};

}  // namespace baltu::store
