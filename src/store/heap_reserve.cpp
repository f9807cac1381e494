#include "store/heap_reserve.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

// A sanitizer's allocator takes the place of the C library's.
#if defined(__linux__) && defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#define BALTU_GLIBC_HEAP 1
#endif
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#undef BALTU_GLIBC_HEAP
#endif
#endif

#ifdef BALTU_GLIBC_HEAP
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace baltu::store {

#ifdef BALTU_GLIBC_HEAP

namespace {

constexpr std::size_t kLargePage = std::size_t{2} << 20;
// Blocks of the heap's own (below the allocator's largest threshold for taking
// blocks from the heap rather than mapping them apart).
constexpr std::size_t kBlock = std::size_t{16} << 20;

std::uintptr_t address(void* at) { return reinterpret_cast<std::uintptr_t>(at); }

}  // namespace

void reserveHeap(std::size_t bytes) {
  // Freed memory is neither given back nor are large blocks mapped apart (each
  // such block would be faulted in again when the next one is taken).
  mallopt(M_TRIM_THRESHOLD, 0x7FFFFFFF);
  mallopt(M_MMAP_THRESHOLD, static_cast<int>(2 * kBlock));
  void* const start = sbrk(0);
  std::vector<void*> blocks;
  blocks.reserve(bytes / kBlock + 1);
  for (std::size_t taken = 0; taken < bytes; taken += kBlock) {
    void* block = std::malloc(std::min(kBlock, bytes - taken));
    if (block == nullptr) break;
    blocks.push_back(block);
  }
  void* const end = sbrk(0);
  for (auto block = blocks.rbegin(); block != blocks.rend(); ++block) std::free(*block);
  // The heap grew contiguously: ask for large pages where whole ones fit.
  const std::uintptr_t from = (address(start) + kLargePage - 1) & ~(kLargePage - 1);
  const std::uintptr_t to = address(end) & ~(kLargePage - 1);
  if (start != reinterpret_cast<void*>(-1) && to > from)
    madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

#else

void reserveHeap(std::size_t) {}

#endif

}  // namespace baltu::store
