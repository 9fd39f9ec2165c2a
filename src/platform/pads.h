// Joysticks as the launcher and the game's input see them: a list of pads with
// names, nine buttons and the sign of each stick axis past a dead zone.
#pragma once

#include <memory>
#include <string>

struct TPadState {
  bool Buttons[9] = {};  // buttons 0..8
  int X = 0;             // -1 left, 0 centre, +1 right
  int Y = 0;             // -1 up, 0 centre, +1 down
};

class IPadInput {
 public:
  virtual ~IPadInput() = default;
  // Looks for pads again (a pad plugged in since the last look shows up).
  virtual void Enumerate() = 0;
  virtual int Count() const = 0;
  virtual std::string Name(int pad) const = 0;  // UTF-8
  // The state of pad `pad` (0-based) now; false when there is no such pad.
  virtual bool Poll(int pad, TPadState& state) = 0;
};

// Pads through SDL's joystick support (initialised on first use).
std::unique_ptr<IPadInput> CreateSdlPads();
