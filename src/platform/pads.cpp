/*
 * Forwards the pad page's calls to the joystick module, keeping no pad list or state of its own.
 */
#include "platform/pads.h"

#include "platform/joystick.h"

namespace {

class SdlPads final : public IPadInput {
 public:
  SdlPads() { joystick::Open(); }
  ~SdlPads() override { joystick::Close(); }

  void Enumerate() override { joystick::Open(); }
  int Count() const override { return joystick::Count(); }
  std::string Name(int pad) const override { return joystick::Name(pad); }
  bool Poll(int pad, PadState& state) override {
    // Overwritten even when `pad` is out of range, so false does not leave the caller's old state.
    state = joystick::Read(pad);
    return pad >= 0 && pad < joystick::Count();
  }
};

}  // namespace

std::unique_ptr<IPadInput> CreateSdlPads() { return std::make_unique<SdlPads>(); }
