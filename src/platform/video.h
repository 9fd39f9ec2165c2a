// Starting SDL's video: only on a display a person can see, unless a driver was named.
#pragma once

#include <string>
#include <string_view>

namespace video {

// Starts SDL's video system (one more reference; SDL_QuitSubSystem gives it back).
// SDL falls back to drivers that show nothing (offscreen, dummy) when there is no
// display; those are taken only when SDL_VIDEODRIVER names them (tests, automation).
// Otherwise false, with the reason in `error` ("no display ...").
bool Start(std::string* error);

// Mesa's software renderer (llvmpipe) draws with one raster thread per core unless
// LP_NUM_THREADS says otherwise. For the game's 320 × 240 picture (twenty 64 × 64
// tiles) eight threads cost more than they give: the paced title and battle took
// about 4 ms of CPU a frame with them, about 3 with one thread. Drawing on the
// calling thread (0) costs no less, and on a busy machine it made the frames late
// (20 ms in place of 16). So one raster thread unless the player set LP_NUM_THREADS.
// The driver reads it when it loads, before any window: Start calls this first.
// Other drivers ignore it.
void ChooseRasterThreads();

// Whether `driver` may run under the SDL_VIDEODRIVER value `requested` (a driver name
// or a comma-separated list; null when unset).
bool DriverAllowed(const std::string& driver, const char* requested);

// Whether the video driver of this name opens no window anyone sees (offscreen, dummy).
bool Invisible(std::string_view driver);

// Whether a window opened now would reach no one: the running video driver shows
// nothing, or, before video starts, SDL_VIDEODRIVER names such a driver or there is
// no display at all. Messages then go to the terminal only.
bool ShowsNothing();
// The same from its inputs: the running driver (null before video starts), the
// SDL_VIDEODRIVER value (null when unset), and whether DISPLAY or WAYLAND_DISPLAY is set.
bool ShowsNothing(const char* running, const char* requested, bool desktop);

}  // namespace video
