// Record strings: the fields of one record joined by "ÏÏÏ" (three 0xCF bytes).
// A Record keeps the joined bytes and the start of every field, so reading a field
// costs nothing and code that reads the joined text sees exactly the stored record.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "store/number_text.h"

namespace baltu::store {

inline constexpr std::string_view kFieldSeparator = "\xCF\xCF\xCF";

std::vector<std::string> splitRecord(std::string_view record);
// Field n (1-based) of a joined record; empty when the record has fewer fields.
std::string_view fieldOf(std::string_view record, std::size_t n);
// Joins with the separator and never appends a trailing one.
std::string joinRecord(const std::vector<std::string>& fields);

class RecordPool;

class Record {
 public:
  Record() = default;
  explicit Record(std::string_view joined);
  static Record fromFields(const std::vector<std::string>& fields);
  Record(const Record& other);
  Record(Record&& other) noexcept;
  Record& operator=(const Record& other);
  Record& operator=(Record&& other) noexcept;
  ~Record();

  std::string_view text() const { return {textData(), size_}; }
  std::size_t fieldCount() const { return fields_ & kFieldMask; }
  // Field n (1-based); empty when the record has fewer fields.
  std::string_view field(std::size_t n) const {
    const std::size_t count = fieldCount();
    if (n == 0 || n > count) return {};
    const std::size_t start = startOf(n - 1);
    const std::size_t end = n < count ? startOf(n) - kFieldSeparator.size() : size_;
    return {textData() + start, end - start};
  }
  // Replaces field n, adding empty fields first when the record is shorter.
  void setField(std::size_t n, std::string_view value);

 private:
  friend class RecordBuilder;
  // One block holds where every field starts, then the text: two bytes a
  // start for a text shorter than 64 KiB (every record of the data files),
  // four bytes beyond. An edition's records are mostly short component rows,
  // so this keeps them to about half of what a string and a vector took.
  // The block is one allocation of its own, or carved from a RecordPool chunk
  // (kPooled), which it keeps alive until the record goes.
  static constexpr std::uint32_t kWideStarts = 0x80000000u;
  static constexpr std::uint32_t kPooled = 0x40000000u;
  static constexpr std::uint32_t kFieldMask = 0x3FFFFFFFu;

  Record(const std::uint32_t* starts, std::size_t fields, std::string_view text, RecordPool* pool = nullptr);
  void release();
  bool wide() const { return (fields_ & kWideStarts) != 0; }
  std::size_t startBytes() const { return fieldCount() * (wide() ? 4 : 2); }
  std::size_t startOf(std::size_t i) const {
    if (wide()) return reinterpret_cast<const std::uint32_t*>(block_)[i];
    return reinterpret_cast<const std::uint16_t*>(block_)[i];
  }
  const char* textData() const { return block_ == nullptr ? "" : block_ + startBytes(); }

  char* block_ = nullptr;
  std::uint32_t size_ = 0;
  std::uint32_t fields_ = 0;  // count, with kWideStarts and kPooled
};

// Hands out record blocks from large chunks instead of one allocation each, for
// tables of many short records. Every chunk counts the records carved from it
// and is freed with the last of them, so records taken from a pool may be moved
// anywhere and outlive the pool; a copy of one takes an allocation of its own.
class RecordPool {
 public:
  RecordPool() = default;
  RecordPool(const RecordPool&) = delete;
  RecordPool& operator=(const RecordPool&) = delete;
  ~RecordPool();

 private:
  friend class Record;
  // A block of `bytes`, 4-byte aligned, whose chunk has counted it.
  char* allocate(std::size_t bytes);
  void leaveChunk();

  char* chunk_ = nullptr;  // the chunk being carved, held by the pool too
  std::size_t used_ = 0;
  std::size_t size_ = 0;
};

// Builds a record field by field without splitting and joining again. The
// fields are laid out in the builder's own room (on the stack for the usual
// short rows, taken from the heap only for long ones) and copied once at the
// end, so the record holds no more bytes than it needs.
class RecordBuilder {
 public:
  explicit RecordBuilder(std::size_t expectedFields = 0, std::size_t expectedBytes = 0);
  RecordBuilder(const RecordBuilder&) = delete;
  RecordBuilder& operator=(const RecordBuilder&) = delete;
  ~RecordBuilder();

  RecordBuilder& add(std::string_view field) {
    char* at = startField(field.size());
    if (!field.empty()) std::memcpy(at, field.data(), field.size());
    size_ += field.size();
    return *this;
  }
  // Adds a field with leading blanks up to `width` (a longer field is kept whole).
  RecordBuilder& addRightAligned(std::string_view field, std::size_t width) {
    const std::size_t blanks = field.size() < width ? width - field.size() : 0;
    char* at = startField(blanks + field.size());
    std::memset(at, ' ', blanks);
    if (!field.empty()) std::memcpy(at + blanks, field.data(), field.size());
    size_ += blanks + field.size();
    return *this;
  }
  // Adds a field of raw decimal text as a display number of the mask and width.
  RecordBuilder& addNumber(std::string_view raw, Mask mask, std::size_t width);
  Record finish();
  // The record with its block carved from the pool.
  Record finish(RecordPool& pool);

 private:
  // Starts a field with room for `bytes` more; returns where its bytes go.
  char* startField(std::size_t bytes) {
    if (fields_ == fieldCapacity_) growStarts();
    const std::size_t separator = fields_ == 0 ? 0 : kFieldSeparator.size();
    if (capacity_ - size_ < separator + bytes) growText(size_ + separator + bytes);
    char* at = text_ + size_;
    if (separator != 0) {
      std::memcpy(at, kFieldSeparator.data(), kFieldSeparator.size());
      at += kFieldSeparator.size();
    }
    size_ += separator;
    starts_[fields_++] = static_cast<std::uint32_t>(size_);
    return at;
  }
  void growText(std::size_t needed);
  void growStarts();

  static constexpr std::size_t kInlineText = 256;
  static constexpr std::size_t kInlineFields = 16;

  char* text_;
  std::size_t size_ = 0;
  std::size_t capacity_;
  std::uint32_t* starts_;
  std::size_t fields_ = 0;
  std::size_t fieldCapacity_;
  char inlineText_[kInlineText];
  std::uint32_t inlineStarts_[kInlineFields];
};

}  // namespace baltu::store
