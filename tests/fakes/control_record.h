// The fields of a player's control record that the input sources, decoding and
// recording work on, for tests of those routines alone.
#pragma once

#include <cstdint>

struct ControlFields {
  int16_t KeyRight = 0, KeyLeft = 0, KeyUp = 0, KeyDown = 0;
  int16_t AxisX = 0, AxisY = 0;
  int32_t AxisXHold = 0, AxisYHold = 0;
  int32_t ButtonHold[4] = {};
  uint8_t InputBits = 0;
};
