// The allocation counter: the number of the program's own C++ memory blocks that
// are alive. At the end of the run a count above 0 is reported as a leak.
#pragma once

#include <cstdint>

namespace memcheck {
int32_t LiveBlocks();
// The program came to its end through its entry's return, its objects freed: from
// then on the count tells what it forgot to free.
void EndedNormally();
// Shows the leak warning when blocks are still alive; the program's exit calls it.
// Only after a normal end: an end from within (Xlib's handler of a lost display ends
// the program with everything alive) tells nothing of the sort.
void ReportAtExit();
}  // namespace memcheck
