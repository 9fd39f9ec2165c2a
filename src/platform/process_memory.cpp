#include "platform/process_memory.h"

#include <malloc.h>

namespace process_memory {

namespace {
constexpr int kOwnMappingFrom = 256 * 1024;
// Setting the mapping threshold also stops the C library from raising the trim
// threshold with it (to twice the mapping threshold), which would otherwise stay at
// 128 KiB: a block under 256 KiB freed at the heap's top would then be cut from the
// heap and fetched again each time it is made, a system call and a page fault per page
// every frame. At twice the mapping threshold no single heap block can do that.
constexpr int kTrimFrom = 2 * kOwnMappingFrom;
}  // namespace

void ReturnLargeBlocksAtOnce() {
  mallopt(M_MMAP_THRESHOLD, kOwnMappingFrom);
  mallopt(M_TRIM_THRESHOLD, kTrimFrom);
}

}  // namespace process_memory
