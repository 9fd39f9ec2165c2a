#include "platform/message_box.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace ui {

void ShowMessageBox(std::string_view text, std::string_view caption, MessageIcon icon) {
  std::fprintf(stderr, "kirameth: [%.*s] %.*s\n", static_cast<int>(caption.size()), caption.data(),
               static_cast<int>(text.size()), text.data());
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  bool headless = (driver && std::string(driver) == "offscreen") ||
                  (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"));
  if (headless) return;
  Uint32 flags = icon == MessageIcon::Error     ? SDL_MESSAGEBOX_ERROR
                 : icon == MessageIcon::Warning ? SDL_MESSAGEBOX_WARNING
                                                : SDL_MESSAGEBOX_INFORMATION;
  SDL_ShowSimpleMessageBox(flags, std::string(caption).c_str(), std::string(text).c_str(), nullptr);
}

}  // namespace ui
