#include "platform/process_memory.h"

#include <malloc.h>

namespace process_memory {

void ReturnLargeBlocksAtOnce() { mallopt(M_MMAP_THRESHOLD, 256 * 1024); }

}  // namespace process_memory
