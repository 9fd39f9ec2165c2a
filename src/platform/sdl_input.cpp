// The game's input devices on a real machine: SDL2's keyboard state, read through the
// game's key numbers, and the pads opened by the joystick module; and SDL's text input,
// on only while a text field has the keyboard (text_input.h).
#include <SDL.h>

#include <algorithm>
#include <array>
#include <vector>

#include "platform/input_devices.h"
#include "platform/joystick.h"
#include "platform/text_input.h"

namespace {

class SdlInputDevices final : public IInputDevices {
 public:
  explicit SdlInputDevices(int32_t (*keyFromScancode)(int)) {
    for (int s = 0; s < SDL_NUM_SCANCODES; ++s) {
      const int32_t key = keyFromScancode ? keyFromScancode(s) : 0;
      if (key > 0 && key < static_cast<int32_t>(scancodes_.size()))
        scancodes_[static_cast<size_t>(key)].push_back(s);
    }
  }

  bool KeyDown(int32_t key) const override {
    if (key <= 0 || key >= static_cast<int32_t>(scancodes_.size())) return false;
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    if (!state) return false;
    for (int s : scancodes_[static_cast<size_t>(key)])
      if (s < count && state[s]) return true;
    return false;
  }

  PadState Pad(int index) const override { return joystick::Read(index); }

 private:
  std::array<std::vector<int>, 256> scancodes_;  // by key number
};

}  // namespace

std::unique_ptr<IInputDevices> CreateSdlInputDevices(int32_t (*keyFromScancode)(int scancode)) {
  return std::make_unique<SdlInputDevices>(keyFromScancode);
}

namespace textin {
namespace {

// The windows whose text field is active (few: one per form at most).
std::vector<SDL_Window*>& ActiveFields() {
  static std::vector<SDL_Window*> windows;
  return windows;
}

// On only while the window with the keyboard (`focus`) has an active field.
void Apply(SDL_Window* focus) {
  const auto& fields = ActiveFields();
  const bool wanted = focus != nullptr && std::find(fields.begin(), fields.end(), focus) != fields.end();
  if (wanted == (SDL_IsTextInputActive() == SDL_TRUE)) return;
  if (wanted) SDL_StartTextInput();
  else SDL_StopTextInput();
}

// Called by SDL as each event comes, before it is queued: a window that takes the
// keyboard decides at once, before the keys that follow it are read.
int OnEvent(void*, SDL_Event* e) {
  if (e->type != SDL_WINDOWEVENT) return 1;
  if (e->window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
    Apply(SDL_GetWindowFromID(e->window.windowID));
  } else if (e->window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
    SDL_Window* focus = SDL_GetKeyboardFocus();
    Apply(focus != nullptr && SDL_GetWindowID(focus) == e->window.windowID ? nullptr : focus);
  }
  return 1;
}

}  // namespace

void Follow() {
  // SDL forgets its watches when its events stop with the video; a second one is never
  // added.
  SDL_DelEventWatch(OnEvent, nullptr);
  SDL_AddEventWatch(OnEvent, nullptr);
  Apply(SDL_GetKeyboardFocus());
}

void SetFieldActive(void* sdlWindow, bool active) {
  auto* window = static_cast<SDL_Window*>(sdlWindow);
  auto& fields = ActiveFields();
  const auto at = std::find(fields.begin(), fields.end(), window);
  if (active && at == fields.end()) fields.push_back(window);
  if (!active && at != fields.end()) fields.erase(at);
  Apply(SDL_GetKeyboardFocus());
}

bool On() { return SDL_IsTextInputActive() == SDL_TRUE; }

}  // namespace textin
