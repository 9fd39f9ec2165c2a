// Starting SDL's video: only on a display a person can see, unless a driver was named.
#pragma once

#include <string>

namespace video {

// Starts SDL's video system (one more reference; SDL_QuitSubSystem gives it back).
// SDL falls back to drivers that show nothing (offscreen, dummy) when there is no
// display; those are taken only when SDL_VIDEODRIVER names them (tests, automation).
// Otherwise false, with the reason in `error` ("no display ...").
bool Start(std::string* error);

// Mesa's software renderer (llvmpipe) draws with one raster thread per core unless
// LP_NUM_THREADS says otherwise. For the game's 320 × 240 picture the threads cost
// more than they give: waking them for the picture's twenty 64 × 64 tiles each frame
// took the paced title and battle from about 0.17 and 0.19 of a core (drawn on the
// calling thread) to about 0.25 and 0.29 (eight threads). So the picture is drawn on
// the calling thread unless the player set LP_NUM_THREADS. The driver reads it when
// it loads, before any window: Start calls this first. Other drivers ignore it.
void ChooseRasterThreads();

// Whether `driver` may run under the SDL_VIDEODRIVER value `requested` (a driver name
// or a comma-separated list; null when unset).
bool DriverAllowed(const std::string& driver, const char* requested);

}  // namespace video
