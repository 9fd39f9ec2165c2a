// One place where the game's silent failures are told: a line on stderr.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace logging {

// Writes one line to stderr (or to the sink tests install).
void Line(std::string_view text);
// Writes the line only the first time `key` is seen in this run.
void Once(std::string_view key, std::string_view text);
// Replaces stderr by a sink (tests); an empty function restores stderr.
void SetSink(std::function<void(const std::string&)> sink);
// Forgets the keys of Once (tests).
void ResetOnce();

}  // namespace logging
