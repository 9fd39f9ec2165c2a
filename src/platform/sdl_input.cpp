// The game's input devices on a real machine: SDL2's keyboard state, read through the
// game's key numbers, and the pads opened by the joystick module.
#include <SDL.h>

#include <array>
#include <vector>

#include "platform/input_devices.h"
#include "platform/joystick.h"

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
