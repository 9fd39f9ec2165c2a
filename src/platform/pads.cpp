#include "platform/pads.h"

#include <SDL.h>

#include <vector>

#include "platform/log.h"

namespace {

// Half the axis range: a stick counts as pushed once it is past the middle of its way.
constexpr int kDeadZone = 16384;

int AxisSign(Sint16 v) { return v <= -kDeadZone ? -1 : v >= kDeadZone ? 1 : 0; }

class SdlPads final : public IPadInput {
 public:
  SdlPads() {
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
      logging::Once("pads-init", std::string("pads: no joystick support: ") + SDL_GetError());
      return;
    }
    ready_ = true;
    Enumerate();
  }
  ~SdlPads() override {
    Close();
    if (ready_) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  }

  void Enumerate() override {
    if (!ready_) return;
    Close();
    SDL_JoystickUpdate();
    int n = SDL_NumJoysticks();
    for (int i = 0; i < n; ++i) {
      if (SDL_Joystick* j = SDL_JoystickOpen(i)) pads_.push_back(j);
    }
  }
  int Count() const override { return static_cast<int>(pads_.size()); }
  std::string Name(int pad) const override {
    if (pad < 0 || pad >= Count()) return {};
    const char* name = SDL_JoystickName(pads_[pad]);
    return name ? name : "";
  }
  bool Poll(int pad, TPadState& state) override {
    state = TPadState{};
    if (pad < 0 || pad >= Count()) return false;
    SDL_JoystickUpdate();
    SDL_Joystick* j = pads_[pad];
    int buttons = SDL_JoystickNumButtons(j);
    for (int b = 0; b < 9 && b < buttons; ++b) state.Buttons[b] = SDL_JoystickGetButton(j, b) != 0;
    if (SDL_JoystickNumAxes(j) >= 2) {
      state.X = AxisSign(SDL_JoystickGetAxis(j, 0));
      state.Y = AxisSign(SDL_JoystickGetAxis(j, 1));
    }
    // A hat counts as the stick when the stick is centred.
    if (state.X == 0 && state.Y == 0 && SDL_JoystickNumHats(j) > 0) {
      Uint8 hat = SDL_JoystickGetHat(j, 0);
      state.X = (hat & SDL_HAT_LEFT) ? -1 : (hat & SDL_HAT_RIGHT) ? 1 : 0;
      state.Y = (hat & SDL_HAT_UP) ? -1 : (hat & SDL_HAT_DOWN) ? 1 : 0;
    }
    return true;
  }

 private:
  void Close() {
    for (SDL_Joystick* j : pads_) SDL_JoystickClose(j);
    pads_.clear();
  }
  bool ready_ = false;
  std::vector<SDL_Joystick*> pads_;
};

}  // namespace

std::unique_ptr<IPadInput> CreateSdlPads() { return std::make_unique<SdlPads>(); }
