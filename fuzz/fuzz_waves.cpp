// Wave files: the sound effects and voices, loose or taken from archives.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/sound.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    ParseWave(std::span<const uint8_t>(data, size), "fuzz.wav");
  } catch (const ESoundError&) {
  }
  return 0;
}
