// What the game reads of the keyboard and the pads each frame, behind one small
// interface so that tests can script it.
#pragma once

#include <cstdint>
#include <memory>

// One pad as the game sees it.
struct PadState {
  uint32_t Buttons = 0;  // bit n: pad button n is held
  int8_t X = 0;          // −1 left, 0 centre, +1 right
  int8_t Y = 0;          // −1 up, 0 centre, +1 down
};

class IInputDevices {
 public:
  virtual ~IInputDevices() = default;
  // Whether the key with this key number (the number the settings file stores) is held.
  virtual bool KeyDown(int32_t key) const = 0;
  // Pad `index` (0 = the first joystick); a pad that is not there reads as released
  // and centred.
  virtual PadState Pad(int index) const = 0;
};

// The devices the game reads. Until the main window installs its own, nothing is held.
IInputDevices& InputDevices();
// Installs `devices` (not owned); nullptr goes back to no devices.
void SetInputDevices(IInputDevices* devices);

// While a text edit of another window (the network log window's chat line) has the
// keyboard, the game reads no keys: every key reads as released; pads still read.
void SetKeyboardTaken(bool taken);
bool KeyboardTaken();

// The keyboard and pads of the machine through SDL2 (pads as the joystick module
// opened them). `keyFromScancode` maps an SDL scancode to the game's key number (0 for
// keys the game has no number for).
std::unique_ptr<IInputDevices> CreateSdlInputDevices(int32_t (*keyFromScancode)(int scancode));
