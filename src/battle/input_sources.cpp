#include "battle/input_sources.h"

#include "platform/input_devices.h"
#include "shell/settings.h"

namespace {

NetInputPeek net_peek = nullptr;

}  // namespace

uint8_t ReadDeviceBits(const IInputDevices& devices, const TKeyConfig& keys, int pad) {
  // Bound keys in the order up, down, left, right, buttons 1..4.
  constexpr uint8_t kKeyBits[8] = {ibUp,      ibDown,    ibLeft,    ibRight,
                                   ibButtonA, ibButtonB, ibButtonC, ibButtonD};
  uint8_t bits = 0;
  for (int k = 0; k < 8; ++k)
    if (devices.KeyDown(keys.Keys[k])) bits |= kKeyBits[k];
  if (pad < 0) return bits;

  const PadState s = devices.Pad(pad);
  for (int b = 0; b < 4; ++b) {
    const unsigned button = keys.PadButtons[b];
    if (button < 32 && (s.Buttons & (1u << button))) bits |= static_cast<uint8_t>(ibButtonA << b);
  }
  if (s.X == -1) bits |= ibLeft;
  else if (s.X == 1) bits |= ibRight;
  if (s.Y == 1) bits |= ibDown;
  else if (s.Y == -1) bits |= ibUp;
  return bits;
}

uint8_t ReadDeviceInputByte(int p) {
  const TKeyConfig& keys = KeyBindings[p];
  return ReadDeviceBits(InputDevices(), keys, keys.UsePad ? p - 1 : -1);
}

uint8_t NetInputByte(uint8_t directions, uint8_t buttons) {
  return static_cast<uint8_t>((directions & 0x0F) | ((buttons & 0x0F) << 4));
}

void SetNetInputPeek(NetInputPeek peek) { net_peek = peek; }

std::optional<uint8_t> ReadNetInputByte(int p) {
  NetInputNibbles head;
  if (!net_peek || !net_peek(p, head)) return std::nullopt;
  return NetInputByte(head.Directions, head.Buttons);
}

bool ReplayInputsRanOut() {
  return ReplayPlayback && !FightClockOn && FightFrame + 10 > Selection.InputLength;
}

bool ReplayDrivesInput() { return ReplayPlayback && (FightClockOn || ReplayInputsRanOut()); }

uint8_t ReadReplayInputByte(int p) { return ReplayInputsRanOut() ? 0 : ReplayInputAt(p, FightFrame); }
