#include "store/record.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

namespace baltu::store {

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
void freeBlock(char* block) { ::operator delete(block); }

thread_local RecordBuilder::Buffers sharedBuffers;

}  // namespace

Record::Record(const std::uint32_t* starts, std::size_t fields, std::string_view text) {
  const bool wideStarts = text.size() > 0xFFFF;
  size_ = static_cast<std::uint32_t>(text.size());
  fields_ = static_cast<std::uint32_t>(fields) | (wideStarts ? kWideStarts : 0);
  block_ = allocateBlock(startBytes() + text.size());
  if (block_ == nullptr) return;
  if (wideStarts) {
    std::memcpy(block_, starts, fields * sizeof(std::uint32_t));
  } else {
    auto* narrow = reinterpret_cast<std::uint16_t*>(block_);
    for (std::size_t i = 0; i < fields; ++i) narrow[i] = static_cast<std::uint16_t>(starts[i]);
  }
  if (!text.empty()) std::memcpy(block_ + startBytes(), text.data(), text.size());
}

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

Record::Record(const Record& other) : size_(other.size_), fields_(other.fields_) {
  const std::size_t bytes = other.startBytes() + other.size_;
  block_ = allocateBlock(bytes);
  if (block_ != nullptr) std::memcpy(block_, other.block_, bytes);
}

Record::Record(Record&& other) noexcept
    : block_(std::exchange(other.block_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      fields_(std::exchange(other.fields_, 0)) {}

Record& Record::operator=(const Record& other) {
  if (this != &other) *this = Record(other);
  return *this;
}

Record& Record::operator=(Record&& other) noexcept {
  if (this != &other) {
    freeBlock(block_);
    block_ = std::exchange(other.block_, nullptr);
    size_ = std::exchange(other.size_, 0);
    fields_ = std::exchange(other.fields_, 0);
  }
  return *this;
}

Record::~Record() { freeBlock(block_); }

void Record::setField(std::size_t n, std::string_view value) {
  if (n == 0) return;
  const std::size_t count = fieldCount();
  if (n <= count) {
    const std::size_t start = startOf(n - 1);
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

RecordBuilder::RecordBuilder(std::size_t expectedFields, std::size_t expectedBytes) : buffers_(&own_) {
  if (!sharedBuffers.inUse) {
    buffers_ = &sharedBuffers;
    buffers_->inUse = true;
    buffers_->text.clear();
    buffers_->starts.clear();
  }
  buffers_->starts.reserve(expectedFields);
  buffers_->text.reserve(expectedBytes);
}

RecordBuilder::~RecordBuilder() {
  if (buffers_ == &sharedBuffers) sharedBuffers.inUse = false;
}

void RecordBuilder::startField() {
  if (!buffers_->starts.empty()) buffers_->text += kFieldSeparator;
  buffers_->starts.push_back(static_cast<std::uint32_t>(buffers_->text.size()));
}

RecordBuilder& RecordBuilder::add(std::string_view field) {
  startField();
  buffers_->text += field;
  return *this;
}

RecordBuilder& RecordBuilder::addNumber(std::string_view raw, Mask mask, std::size_t width) {
  startField();
  appendDisplayFromRaw(buffers_->text, raw, mask, width);
  return *this;
}

Record RecordBuilder::finish() {
  Record record(buffers_->starts.data(), buffers_->starts.size(), buffers_->text);
  buffers_->text.clear();
  buffers_->starts.clear();
  return record;
}

}  // namespace baltu::store
