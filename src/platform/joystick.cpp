/*
 * Keeps a list of open SDL joysticks and turns their raw buttons, axes and hat into a PadState.
 * Open fills the list, Read and Name look a pad up in it, and Close empties it. Until Open has
 * run, Read finds no pad and reports a released one.
 */
#include "platform/joystick.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/log.h"

namespace joystick {
namespace {

std::vector<SDL_Joystick*> pads;
bool started = false;

SDL_Joystick* PadAt(int index) {
  if (index < 0 || static_cast<size_t>(index) >= pads.size()) return nullptr;
  return pads[static_cast<size_t>(index)];
}

}  // namespace

int AxisSign(int value) {
  if (value >= kAxisThreshold) return 1;
  if (value <= -kAxisThreshold) return -1;
  return 0;
}

int HatX(int hat) {
  const bool right = hat & SDL_HAT_RIGHT, left = hat & SDL_HAT_LEFT;
  // Opposite bits cancel to 0, as does neither bit; hat 3 (up and right) gives 1 here and -1 from
  // HatY.
  return right == left ? 0 : (right ? 1 : -1);
}

int HatY(int hat) {
  const bool down = hat & SDL_HAT_DOWN, up = hat & SDL_HAT_UP;
  return down == up ? 0 : (down ? 1 : -1);
}

PadState MakePadState(uint32_t buttons, int axisX, int axisY, int hat) {
  PadState s;
  s.Buttons = buttons;
  int x = AxisSign(axisX);
  int y = AxisSign(axisY);
  // Each axis falls back on its own: a stick pushed right with the hat up gives X = 1 and Y = -1.
  s.X = static_cast<int8_t>(x != 0 ? x : HatX(hat));
  s.Y = static_cast<int8_t>(y != 0 ? y : HatY(hat));
  return s;
}

bool Open() {
  // Keeps a second Open from listing pads twice and leaving SDL's count of subsystem starts one
  // too high.
  Close();
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
    logging::Line(std::string("pads: can not start the joystick subsystem: ") + SDL_GetError());
    return false;
  }
  started = true;
  // The pads are read by their state (Read brings it up to date); their events are
  // left out. Nobody reads them, and while they come SDL cannot wait for the next
  // window event without looking every millisecond (a paused game would not sleep).
  SDL_JoystickEventState(SDL_IGNORE);
  const int n = SDL_NumJoysticks();
  for (int i = 0; i < n; ++i) {
    SDL_Joystick* j = SDL_JoystickOpen(i);
    if (!j) {
      logging::Line("pads: can not open pad " + std::to_string(i) + ": " + SDL_GetError());
      // Later pads move down a place: if SDL's pad 0 fails, its pad 1 is read as index 0.
      continue;
    }
    pads.push_back(j);
  }
  return true;
}

void Close() {
  for (SDL_Joystick* j : pads) SDL_JoystickClose(j);
  pads.clear();
  if (started) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  started = false;
}

int Count() { return static_cast<int>(pads.size()); }

std::string Name(int index) {
  SDL_Joystick* j = PadAt(index);
  const char* name = j ? SDL_JoystickName(j) : nullptr;
  return name ? name : "";
}

PadState Read(int index) {
  SDL_Joystick* j = PadAt(index);
  if (!j) return {};
  SDL_JoystickUpdate();
  uint32_t buttons = 0;
  // Buttons has 32 bits, and shifting 1u by 32 or more is undefined.
  const int n = std::min(SDL_JoystickNumButtons(j), 32);
  for (int b = 0; b < n; ++b)
    if (SDL_JoystickGetButton(j, b)) buttons |= 1u << b;
  const int axes = SDL_JoystickNumAxes(j);
  const int x = axes > 0 ? SDL_JoystickGetAxis(j, 0) : 0;
  const int y = axes > 1 ? SDL_JoystickGetAxis(j, 1) : 0;
  const int hat = SDL_JoystickNumHats(j) > 0 ? SDL_JoystickGetHat(j, 0) : SDL_HAT_CENTERED;
  return MakePadState(buttons, x, y, hat);
}

}  // namespace joystick
