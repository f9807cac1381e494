// The program's heap made ready for start-up. Loading an edition allocates and
// frees tables of every size many times over, and touching memory the system
// has not handed out yet costs far more than the work done in it (each page is
// faulted in and zeroed one at a time). So the heap keeps what is freed, for the
// next table to reuse, and grows once, ahead of loading, in a region the system
// may back with large pages.
#pragma once

#include <cstddef>

namespace baltu::store {

// Keeps freed memory in the heap from now on and grows the heap by about
// `bytes` (only the allocator's own headers are written, so next to nothing is
// resident until used). Does nothing where the C library's allocator is not
// the one expected (another system, a sanitizer's allocator).
void reserveHeap(std::size_t bytes);

}  // namespace baltu::store
