#include "platform/input_devices.h"

namespace {

class NoDevices final : public IInputDevices {
 public:
  bool KeyDown(int32_t) const override { return false; }
  PadState Pad(int) const override { return {}; }
};

NoDevices no_devices;
IInputDevices* current = &no_devices;

}  // namespace

IInputDevices& InputDevices() { return *current; }

void SetInputDevices(IInputDevices* devices) { current = devices ? devices : &no_devices; }
