/*
 * Reads the monotonic clock and sleeps against it, with both sleeps resuming when a signal cuts
 * them short.
 */
#include "platform/clock.h"

#include <ctime>

namespace clk {

uint32_t NowMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  uint64_t ms = static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
  return static_cast<uint32_t>(ms);
}

void SleepMs(uint32_t ms) {
  timespec ts{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
  // An interrupted nanosleep writes the time left back into ts, so the retry sleeps only the
  // remainder.
  while (nanosleep(&ts, &ts) != 0) {
  }
}

void SleepToNextMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  // The next whole millisecond of the same clock, as an absolute wake-up time.
  timespec until{now.tv_sec, (now.tv_nsec / 1000000L + 1) * 1000000L};
  // At 999.4 ms the sum is 1000000000 ns, outside the valid range, so it carries into seconds.
  if (until.tv_nsec >= 1000000000L) {
    until.tv_sec += 1;
    until.tv_nsec -= 1000000000L;
  }
  // The deadline is absolute, so a retry needs no adjusting.
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) != 0) {
  }
}

}  // namespace clk
