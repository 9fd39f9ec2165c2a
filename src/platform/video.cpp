/*
 * Starts SDL's video and rejects a driver that shows nothing unless the user asked for it. Start
 * sets the environment and hints first, since they are read as video comes up, then checks which
 * driver SDL picked. Only an accepted driver gets text input following and X error handling; a
 * rejected one is shut down again. The name checks also answer whether a window would be seen.
 */
#include "platform/video.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

#include "platform/text_input.h"
#include "platform/x_errors.h"

namespace video {

namespace {

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (SDL_tolower(static_cast<unsigned char>(a[i])) != SDL_tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

bool Invisible(std::string_view driver) { return SameName(driver, "offscreen") || SameName(driver, "dummy"); }

bool ShowsNothing(const char* running, const char* requested, bool desktop) {
  // Once a driver runs, it alone decides; the request and the desktop variables count only before
  // that.
  if (running) return Invisible(running);
  return (requested && Invisible(requested)) || !desktop;
}

bool ShowsNothing() {
  return ShowsNothing(SDL_GetCurrentVideoDriver(), SDL_GetHint(SDL_HINT_VIDEODRIVER),
                      std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"));
}

// A visible driver passes whatever was requested. An invisible one must be in the list, compared
// without case or surrounding spaces: "x11, Dummy" allows dummy but not offscreen.
bool DriverAllowed(const std::string& driver, const char* requested) {
  if (!Invisible(driver)) return true;
  std::string_view list = requested ? requested : "";
  while (!list.empty()) {
    size_t comma = list.find(',');
    std::string_view name = list.substr(0, comma);
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    if (SameName(name, driver)) return true;
    list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
  }
  return false;
}

// The final 0 tells setenv to leave an existing value alone.
void ChooseRasterThreads() { setenv("LP_NUM_THREADS", "1", 0); }

bool Start(std::string* error) {
  ChooseRasterThreads();
  // A window's surface stays the window system's own (X11's shared memory), not a
  // texture of an SDL renderer: the display shows the picture through it on a software
  // renderer. The player's SDL_FRAMEBUFFER_ACCELERATION still wins.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = std::string("no display: ") + SDL_GetError();
    return false;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  // The name is copied because the error message still needs it after the video system has been
  // shut down.
  std::string name = driver ? driver : "";
  if (DriverAllowed(name, SDL_GetHint(SDL_HINT_VIDEODRIVER))) {
    textin::Follow();
    xerrors::Tolerate();
    return true;
  }
  // Gives back the reference taken above, so a failed Start leaves none behind.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (error)
    *error = "no display: neither DISPLAY nor WAYLAND_DISPLAY leads to one (SDL could only offer its \"" +
             name + "\" driver, which shows nothing)";
  return false;
}

}  // namespace video
