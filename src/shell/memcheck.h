// The allocation counter: the number of the program's own C++ memory blocks that
// are alive. At the end of the run a count above 0 is reported as a leak.
#pragma once

#include <cstdint>

namespace memcheck {
int32_t LiveBlocks();
// Shows the leak warning when blocks are still alive; the program's exit calls it.
void ReportAtExit();
}  // namespace memcheck
