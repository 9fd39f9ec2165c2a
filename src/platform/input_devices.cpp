/*
 * Chooses which device object the game reads: the installed one, or a pads-only view while the
 * keyboard is taken, which leaves the installed pointer as it was.
 */
#include "platform/input_devices.h"

namespace {

class NoDevices final : public IInputDevices {
 public:
  bool KeyDown(int32_t) const override { return false; }
  PadState Pad(int) const override { return {}; }
};

NoDevices no_devices;
IInputDevices* current = &no_devices;
bool keyboard_taken = false;

// The installed devices with the keyboard released: pads still read.
class PadsOnly final : public IInputDevices {
 public:
  bool KeyDown(int32_t) const override { return false; }
  // Goes through current on each call, so devices installed while the keyboard is taken are read
  // at once.
  PadState Pad(int index) const override { return current->Pad(index); }
};
PadsOnly pads_only;

}  // namespace

IInputDevices& InputDevices() {
  if (keyboard_taken) return pads_only;
  return *current;
}

void SetKeyboardTaken(bool taken) { keyboard_taken = taken; }
bool KeyboardTaken() { return keyboard_taken; }

void SetInputDevices(IInputDevices* devices) { current = devices ? devices : &no_devices; }
