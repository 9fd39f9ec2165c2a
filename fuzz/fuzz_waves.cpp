// Wave files: the sound effects and voices, loose or taken from archives. The
// reader's line for each refused wave is dropped.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/log.h"
#include "platform/sound.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    logging::SetSink([](const std::string&) {});
    return true;
  }();
  (void)quiet;
  try {
    ParseWave(std::span<const uint8_t>(data, size), "fuzz.wav");
  } catch (const ESoundError&) {
  }
  return 0;
}
