// Replay files: a whole round file checked before anything of it is used.
#include <cstddef>
#include <cstdint>
#include <span>

#include "battle/replay_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TReplayRound round;
  ParseReplayFile(std::span<const uint8_t>(data, size), round);
  return 0;
}
