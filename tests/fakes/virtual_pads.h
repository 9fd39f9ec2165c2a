// Pads that SDL itself believes in: its virtual joysticks, so the game's own pad
// reader runs on them with no device attached.
//
// The object holds its own reference to SDL's joystick subsystem for its life: the
// game's reader starts and stops the subsystem as it opens and closes its pads, and
// the subsystem's end would free the virtual pads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Hat positions as SDL reports them.
namespace vhat {
inline constexpr uint8_t Centred = 0;
inline constexpr uint8_t Up = 1;
inline constexpr uint8_t Right = 2;
inline constexpr uint8_t Down = 4;
inline constexpr uint8_t Left = 8;
}  // namespace vhat

class VirtualPads {
 public:
  VirtualPads();
  ~VirtualPads();
  VirtualPads(const VirtualPads&) = delete;
  VirtualPads& operator=(const VirtualPads&) = delete;

  // False when the joystick subsystem did not start.
  bool Ready() const { return ready_; }
  // The number of pads SDL lists (real ones included).
  static int Listed();
  // Attaches a pad; false when SDL refuses. Pads are numbered from 0 in the order
  // attached (SDL lists them after any real pad).
  bool Attach(const std::string& name, int buttons, int axes, int hats);
  // Each false when the pad or the control is not there.
  bool SetButton(int pad, int button, bool down);
  bool SetAxis(int pad, int axis, int16_t value);
  bool SetHat(int pad, int hat, uint8_t position);
  // Every button up, every axis at 0, every hat centred.
  void Release(int pad);
  // Unplugs the pad.
  void Detach(int pad);
  // Hands the values set to the pads' state, as the game's reading of a pad does.
  static void Update();
  // Whether SDL queues the pads' events.
  static bool EventsQueued();

 private:
  struct Pad {
    void* Joystick = nullptr;  // SDL_Joystick*
    int Buttons = 0, Axes = 0, Hats = 0;
  };
  Pad* At(int pad);
  bool ready_ = false;
  const char* oldBackgroundHint_ = nullptr;
  std::string oldBackground_;
  std::vector<Pad> pads_;
};
