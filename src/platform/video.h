// Starting SDL's video: only on a display a person can see, unless a driver was named.
#pragma once

#include <string>

namespace video {

// Starts SDL's video system (one more reference; SDL_QuitSubSystem gives it back).
// SDL falls back to drivers that show nothing (offscreen, dummy) when there is no
// display; those are taken only when SDL_VIDEODRIVER names them (tests, automation).
// Otherwise false, with the reason in `error` ("no display ...").
bool Start(std::string* error);

// Whether `driver` may run under the SDL_VIDEODRIVER value `requested` (a driver name
// or a comma-separated list; null when unset).
bool DriverAllowed(const std::string& driver, const char* requested);

}  // namespace video
