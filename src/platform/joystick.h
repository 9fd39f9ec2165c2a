// Joysticks (pads) through SDL2: each pad's buttons and its stick as −1, 0, +1.
//
// Pads are opened once at start-up; a pad plugged in later is seen after a restart.
// Their state is brought up to date as it is read; SDL's pad events are left out.
#pragma once

#include <cstdint>
#include <string>

#include "platform/input_devices.h"

namespace joystick {

// An axis counts as pushed from half its travel on.
constexpr int kAxisThreshold = 16384;

// An axis value (−32768 … 32767) as −1, 0 or +1.
int AxisSign(int value);
// A hat position (bits 1 up, 2 right, 4 down, 8 left) as x and y directions.
int HatX(int hat);
int HatY(int hat);
// A pad's state from its raw values: the stick's direction on each axis, or the
// hat's while the stick is centred on that axis.
PadState MakePadState(uint32_t buttons, int axisX, int axisY, int hat);

// Starts SDL's joystick subsystem and opens every pad found; false when the
// subsystem can not start (the game then runs without pads).
bool Open();
// Closes every pad and stops the subsystem.
void Close();
int Count();
// The pad's name, empty for a pad that is not there.
std::string Name(int index);
// The pad's state now; released and centred for a pad that is not there.
PadState Read(int index);

}  // namespace joystick
