// Story scripts: the text of a script file split into lines and each line parsed as
// the story player reads it.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "frontend/story_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto lines = story::ScriptLines(std::span<const uint8_t>(data, size));
  if (!lines) return 0;
  for (const std::string& line : *lines) story::ParseLine(line);
  if (!lines->empty()) story::FindLabel(*lines, 0, lines->front());
  return 0;
}
