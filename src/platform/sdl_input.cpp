// The game's input devices on a real machine: SDL2's keyboard state, read through the
// game's key numbers, and the pads opened by the joystick module; and SDL's text input,
// on only while a text field has the keyboard (text_input.h).
#include <SDL.h>

#include <algorithm>
#include <array>
#include <deque>
#include <mutex>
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

// A key that went down while text input was off, as SDL queued it.
struct TKeyWithoutText {
  Uint32 Window, Timestamp;
  SDL_Scancode Scancode;
  Uint8 Repeat;
  bool operator==(const TKeyWithoutText&) const = default;
};
// The keys are told before their windows' readers get to them, most within a frame;
// the game window's are never asked for and go as the list fills.
constexpr size_t kKeysKept = 64;

TKeyWithoutText KeyOf(const SDL_KeyboardEvent& key) {
  return TKeyWithoutText{key.windowID, key.timestamp, key.keysym.scancode, key.repeat};
}

std::mutex& KeysLock() {
  static std::mutex lock;
  return lock;
}
std::deque<TKeyWithoutText>& KeysWithoutText() {
  static std::deque<TKeyWithoutText> keys;
  return keys;
}

// Called by SDL as each event comes, before it is queued: a window that takes the
// keyboard decides at once, before the keys that follow it are read; a key notes
// whether text input was off as it came (SDL then sends no text for it).
int OnEvent(void*, SDL_Event* e) {
  if (e->type == SDL_KEYDOWN && SDL_IsTextInputActive() == SDL_FALSE) {
    std::lock_guard lock(KeysLock());
    auto& keys = KeysWithoutText();
    if (keys.size() >= kKeysKept) keys.pop_front();
    keys.push_back(KeyOf(e->key));
  }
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

bool CameWithoutText(const SDL_Event& keyDown) {
  if (keyDown.type != SDL_KEYDOWN) return false;
  std::lock_guard lock(KeysLock());
  auto& keys = KeysWithoutText();
  const auto at = std::find(keys.begin(), keys.end(), KeyOf(keyDown.key));
  if (at == keys.end()) return false;
  keys.erase(at);
  return true;
}

}  // namespace textin
