/*
 * Keeps a record as one joined text with the separator between fields, and puts each field's start
 * offset ahead of that text in the same block, so a field is read without splitting. The block is
 * either an allocation of its own or is carved from a RecordPool chunk. The chunk's header counts
 * its holders, and the chunk is freed by whichever holder lets go last: the pool or one of its
 * records. RecordBuilder lays fields out in its own buffers, and finish copies them once into a
 * Record. setField overwrites a field in place when the new value has the same width; otherwise it
 * rebuilds the whole block.
 */
#include "store/record.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>
#include <utility>

namespace baltu::store {

// Every separator ends a field, so an empty record gives one empty field and a trailing separator
// gives a trailing empty field: "aÏÏÏ" gives {"a", ""}.
std::vector<std::string> splitRecord(std::string_view record) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    std::size_t at = record.find(kFieldSeparator, start);
    if (at == std::string_view::npos) {
      fields.emplace_back(record.substr(start));
      return fields;
    }
    fields.emplace_back(record.substr(start, at - start));
    start = at + kFieldSeparator.size();
  }
}

// Skips n-1 separators; if one is missing, the record has fewer than n fields and the result is
// empty. The last field runs to the end of the record.
std::string_view fieldOf(std::string_view record, std::size_t n) {
  if (n == 0) return {};
  std::size_t start = 0;
  for (std::size_t i = 1; i < n; ++i) {
    std::size_t at = record.find(kFieldSeparator, start);
    if (at == std::string_view::npos) return {};
    start = at + kFieldSeparator.size();
  }
  std::size_t end = record.find(kFieldSeparator, start);
  return record.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

// An empty vector and a vector of one empty field both join to "", which splitRecord reads back as
// one empty field.
std::string joinRecord(const std::vector<std::string>& fields) {
  std::string out;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += kFieldSeparator;
    out += fields[i];
  }
  return out;
}

namespace {

// A record's allocation: `startBytes` of field starts, then the text.
char* allocateBlock(std::size_t bytes) { return bytes == 0 ? nullptr : static_cast<char*>(::operator new(bytes)); }

// A pool chunk starts with the count of its holders (its records and the pool
// while carving it); each block in it follows the distance back to that start.
struct ChunkHeader {
  // Set to 1 for the pool when the chunk is made, then raised once for each block carved from it.
  std::atomic<std::size_t> holders;
};
// The first block starts past these 16 bytes. Each block is preceded by 4 bytes that hold its
// offset from the chunk start.
constexpr std::size_t kChunkHeader = 16;
constexpr std::size_t kBlockOffset = 4;
constexpr std::size_t kChunkBytes = std::size_t{256} << 10;
static_assert(sizeof(ChunkHeader) <= kChunkHeader);

ChunkHeader& headerOf(char* chunk) { return *reinterpret_cast<ChunkHeader*>(chunk); }

// fetch_sub returns the previous count, so 1 means this was the last holder. acq_rel orders the
// other holders' writes before the chunk is freed.
void releaseChunk(char* chunk) {
  if (headerOf(chunk).holders.fetch_sub(1, std::memory_order_acq_rel) == 1) {
    headerOf(chunk).~ChunkHeader();
    ::operator delete(chunk);
  }
}

// Reads the offset that allocate stored just before the block and subtracts it to get the chunk
// start.
char* chunkOf(char* block) {
  std::uint32_t offset = 0;
  std::memcpy(&offset, block - kBlockOffset, sizeof offset);
  return block - offset;
}

}  // namespace

// Drops only the pool's own hold; the chunk lives on while any record carved from it remains.
RecordPool::~RecordPool() { leaveChunk(); }

void RecordPool::leaveChunk() {
  if (chunk_ != nullptr) releaseChunk(chunk_);
  chunk_ = nullptr;
  used_ = size_ = 0;
}

// Rounds the 4-byte offset plus the block up to a multiple of 4 so the next offset and block stay
// aligned. For example, 10 bytes give (4+10+3)&~3 = 16.
char* RecordPool::allocate(std::size_t bytes) {
  const std::size_t need = (kBlockOffset + bytes + 3) & ~std::size_t{3};
  if (chunk_ == nullptr || size_ - used_ < need) {
    // A record too long for a chunk gets one of its own.
    const std::size_t size = std::max(kChunkBytes, kChunkHeader + need);
    // Releases the pool's hold on the old chunk and abandons its unused tail; the chunk is freed
    // now if no record holds it.
    leaveChunk();
    chunk_ = static_cast<char*>(::operator new(size));
    new (chunk_) ChunkHeader{1};
    used_ = kChunkHeader;
    size_ = size;
  }
  char* block = chunk_ + used_ + kBlockOffset;
  const auto offset = static_cast<std::uint32_t>(used_ + kBlockOffset);
  std::memcpy(block - kBlockOffset, &offset, sizeof offset);
  used_ += need;
  // Relaxed is enough here, because the pool already holds the chunk, so the count cannot reach
  // zero meanwhile.
  headerOf(chunk_).holders.fetch_add(1, std::memory_order_relaxed);
  return block;
}

void Record::release() {
  if (block_ == nullptr) return;
  // kPooled records how the block was obtained, so it decides whether to drop a chunk holder or
  // delete the block.
  if ((fields_ & kPooled) != 0) {
    releaseChunk(chunkOf(block_));
  } else {
    ::operator delete(block_);
  }
}

Record::Record(const std::uint32_t* starts, std::size_t fields, std::string_view text, RecordPool* pool) {
  // Starts fit in 16 bits only when every start is at most 65535, which holds when the text is at
  // most 0xFFFF bytes.
  const bool wideStarts = text.size() > 0xFFFF;
  size_ = static_cast<std::uint32_t>(text.size());
  fields_ = static_cast<std::uint32_t>(fields) | (wideStarts ? kWideStarts : 0);
  // For example, 3 fields with a 20-byte text give 3*2 + 20 = 26 bytes. No fields and no text give
  // 0 bytes, and block_ then stays null.
  const std::size_t bytes = startBytes() + text.size();
  if (bytes == 0) return;
  if (pool != nullptr) {
    block_ = pool->allocate(bytes);
    fields_ |= kPooled;
  } else {
    block_ = allocateBlock(bytes);
  }
  if (wideStarts) {
    std::memcpy(block_, starts, fields * sizeof(std::uint32_t));
  } else {
    auto* narrow = reinterpret_cast<std::uint16_t*>(block_);
    for (std::size_t i = 0; i < fields; ++i) narrow[i] = static_cast<std::uint16_t>(starts[i]);
  }
  if (!text.empty()) std::memcpy(block_ + startBytes(), text.data(), text.size());
}

// Records 0 and then the position after each separator. For example, "aÏÏÏbc" gives the starts {0,
// 4}, and "" gives one start.
Record::Record(std::string_view joined) {
  std::vector<std::uint32_t> starts;
  std::size_t start = 0;
  for (;;) {
    starts.push_back(static_cast<std::uint32_t>(start));
    const std::size_t at = joined.find(kFieldSeparator, start);
    if (at == std::string_view::npos) break;
    start = at + kFieldSeparator.size();
  }
  *this = Record(starts.data(), starts.size(), joined);
}

Record Record::fromFields(const std::vector<std::string>& fields) {
  RecordBuilder builder(fields.size());
  for (const auto& f : fields) builder.add(f);
  return builder.finish();
}

// The copy gets its own allocation, so kPooled is cleared and release deletes the block directly.
Record::Record(const Record& other) : size_(other.size_), fields_(other.fields_ & ~kPooled) {
  const std::size_t bytes = other.startBytes() + other.size_;
  block_ = allocateBlock(bytes);
  if (block_ != nullptr) std::memcpy(block_, other.block_, bytes);
}

// The source is left with a null block and a zero count, so its destructor releases nothing.
Record::Record(Record&& other) noexcept
    : block_(std::exchange(other.block_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      fields_(std::exchange(other.fields_, 0)) {}

Record& Record::operator=(const Record& other) {
  // Copying first and then moving leaves this record unchanged if the allocation throws.
  if (this != &other) *this = Record(other);
  return *this;
}

Record& Record::operator=(Record&& other) noexcept {
  if (this != &other) {
    // The old block is released before the new one is taken, so the old block's chunk is not kept
    // alive.
    release();
    block_ = std::exchange(other.block_, nullptr);
    size_ = std::exchange(other.size_, 0);
    fields_ = std::exchange(other.fields_, 0);
  }
  return *this;
}

Record::~Record() { release(); }

void Record::setField(std::size_t n, std::string_view value) {
  if (n == 0) return;
  const std::size_t count = fieldCount();
  if (n <= count) {
    const std::size_t start = startOf(n - 1);
    // A field ends where the next field starts, minus the separator. For example, field 2 of
    // "aÏÏÏbc" runs from 4 to size 6, so it has width 2.
    const std::size_t end = n < count ? startOf(n) - kFieldSeparator.size() : size_;
    // Prices are rewritten at the width they have: in place.
    if (value.size() == end - start) {
      if (!value.empty()) std::memcpy(block_ + startBytes() + start, value.data(), value.size());
      return;
    }
  }
  // Otherwise the record is laid out again: its fields (empty ones added up to
  // n, an empty record counting as one empty field) with field n replaced.
  const std::size_t fields = std::max({count, n, std::size_t{1}});
  // The new text is built while field(k) still reads from the old block; the old block is released
  // only when the new record is moved in. The rebuilt record has its own allocation even if the
  // old one was pooled. For example, with 2 fields and n = 4, the record gets 4 fields and field 3
  // is empty.
  std::string text;
  std::vector<std::uint32_t> starts;
  starts.reserve(fields);
  text.reserve(size_ + value.size() + (fields - std::min(count, fields)) * kFieldSeparator.size());
  for (std::size_t k = 1; k <= fields; ++k) {
    if (k > 1) text += kFieldSeparator;
    starts.push_back(static_cast<std::uint32_t>(text.size()));
    text += k == n ? value : field(k);
  }
  *this = Record(starts.data(), starts.size(), text);
}

RecordBuilder::RecordBuilder(std::size_t expectedFields, std::size_t expectedBytes)
    : text_(inlineText_), capacity_(kInlineText), starts_(inlineStarts_), fieldCapacity_(kInlineFields) {
  // The builder stays in its inline buffers unless an expectation exceeds them; an expected field
  // count above the inline count is allocated exactly.
  if (expectedBytes > capacity_) growText(expectedBytes);
  if (expectedFields > fieldCapacity_) {
    fieldCapacity_ = expectedFields;
    starts_ = new std::uint32_t[fieldCapacity_];
  }
}

RecordBuilder::~RecordBuilder() {
  if (text_ != inlineText_) delete[] text_;
  if (starts_ != inlineStarts_) delete[] starts_;
}

void RecordBuilder::growText(std::size_t needed) {
  // At least doubles the capacity, so repeated adds stay linear overall. Only the used bytes are
  // copied.
  const std::size_t capacity = std::max(needed, 2 * capacity_);
  char* text = new char[capacity];
  if (size_ != 0) std::memcpy(text, text_, size_);
  if (text_ != inlineText_) delete[] text_;
  text_ = text;
  capacity_ = capacity;
}

void RecordBuilder::growStarts() {
  const std::size_t capacity = 2 * fieldCapacity_;
  auto* starts = new std::uint32_t[capacity];
  std::memcpy(starts, starts_, fields_ * sizeof(std::uint32_t));
  if (starts_ != inlineStarts_) delete[] starts_;
  starts_ = starts;
  fieldCapacity_ = capacity;
}

// Formats into a stack buffer and then right-aligns the result, so no string is made.
RecordBuilder& RecordBuilder::addNumber(std::string_view raw, Mask mask, std::size_t width) {
  char number[kDisplayNumberRoom];
  return addRightAligned(std::string_view(number, writeDisplayFromRaw(number, raw, mask)), width);
}

Record RecordBuilder::finish() {
  Record record(starts_, fields_, std::string_view(text_, size_));
  // Resetting the counts lets the builder be reused for the next record with the buffers it has
  // grown.
  size_ = 0;
  fields_ = 0;
  return record;
}

Record RecordBuilder::finish(RecordPool& pool) {
  Record record(starts_, fields_, std::string_view(text_, size_), &pool);
  size_ = 0;
  fields_ = 0;
  return record;
}

}  // namespace baltu::store
