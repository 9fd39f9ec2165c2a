#include "platform/message_box.h"

#include <SDL.h>

#include <cstdio>
#include <string>

#include "platform/video.h"

namespace ui {

void ShowMessageBox(std::string_view text, std::string_view caption, MessageIcon icon) {
  std::fprintf(stderr, "kirameth: [%.*s] %.*s\n", static_cast<int>(caption.size()), caption.data(),
               static_cast<int>(text.size()), text.data());
  // A driver that shows nothing has no message box either (SDL's own would reach for
  // a desktop the program is not on).
  if (video::ShowsNothing()) return;
  Uint32 flags = icon == MessageIcon::Error     ? SDL_MESSAGEBOX_ERROR
                 : icon == MessageIcon::Warning ? SDL_MESSAGEBOX_WARNING
                                                : SDL_MESSAGEBOX_INFORMATION;
  SDL_ShowSimpleMessageBox(flags, std::string(caption).c_str(), std::string(text).c_str(), nullptr);
}

}  // namespace ui
