// The game's clock: milliseconds of CLOCK_MONOTONIC, wrapping in 32 bits like the
// system time the game was written against.
#pragma once

#include <cstdint>

namespace clk {
uint32_t NowMs();
// Sleeps the calling thread for about `ms` milliseconds.
void SleepMs(uint32_t ms);
// Sleeps until NowMs moves on to its next value: the end of the current millisecond,
// to within the scheduler's wake-up latency (no spinning).
void SleepToNextMs();
}  // namespace clk
