// The pad list of the launcher's pad page: the pads found, their names and their
// state, with a fresh look on request.
#pragma once

#include <memory>
#include <string>

#include "platform/input_devices.h"

class IPadInput {
 public:
  virtual ~IPadInput() = default;
  // Looks for pads again (a pad plugged in since the last look shows up).
  virtual void Enumerate() = 0;
  virtual int Count() const = 0;
  virtual std::string Name(int pad) const = 0;  // UTF-8
  // The state of pad `pad` (0-based) now; false when there is no such pad.
  virtual bool Poll(int pad, PadState& state) = 0;
};

// The machine's pads through the joystick module: opened on creation, closed when
// the object goes (the launcher's pad component lives until the launcher hides).
std::unique_ptr<IPadInput> CreateSdlPads();
