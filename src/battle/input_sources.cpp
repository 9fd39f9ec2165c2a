/*
 * Turns device, network or replay input into one byte per player, then into the keys, axes and
 * hold counts of the control record. A source writes InputBits first and DecodeInput must follow,
 * because the hold counts build on the previous frame's axes. Recording packs the decoded state
 * back into a byte. The network reader is a replaceable function pointer, and replay input depends
 * on the shared fight clock.
 */
#include "battle/input_sources.h"

#include "platform/input_devices.h"
#include "state/settings.h"

namespace {

NetInputPeek net_peek = nullptr;

}  // namespace

DeviceState ReadDeviceState(const IInputDevices& devices, const TKeyConfig& keys, int pad) {
  DeviceState s;
  for (int k = 0; k < 8; ++k) s.Held[k] = devices.KeyDown(keys.Keys[k]);
  // Without a pad the stick stays at its default of 0, so only the keys count.
  if (pad < 0) return s;
  const PadState state = devices.Pad(pad);
  for (int b = 0; b < 4; ++b) {
    const unsigned button = keys.PadButtons[b];
    // The range test keeps the shift defined for an unbound or odd button number. A pad button can
    // only add to a held key, never release it.
    if (button < 32 && (state.Buttons & (1u << button))) s.Held[4 + b] = true;
  }
  s.AxisX = state.X;
  s.AxisY = state.Y;
  return s;
}

uint8_t DeviceStateBits(const DeviceState& s) {
  // Held keys in the binding order up, down, left, right, buttons 1..4.
  constexpr uint8_t kKeyBits[8] = {ibUp,      ibDown,    ibLeft,    ibRight,
                                   ibButtonA, ibButtonB, ibButtonC, ibButtonD};
  uint8_t bits = 0;
  for (int k = 0; k < 8; ++k)
    if (s.Held[k]) bits |= kKeyBits[k];
  // Stick and keys are merged. A left key with the stick to the right sets both bits, which
  // DecodeInput then cancels.
  if (s.AxisX == -1) bits |= ibLeft;
  else if (s.AxisX == 1) bits |= ibRight;
  if (s.AxisY == 1) bits |= ibDown;
  else if (s.AxisY == -1) bits |= ibUp;
  return bits;
}

uint8_t ReadDeviceInputByte(int32_t p) {
  const TKeyConfig& keys = KeyBindings[p];
  return ReadDeviceBits(InputDevices(), keys, keys.UsePad ? p - 1 : -1);
}

void ReadDeviceInput(int32_t p) { PlayerControl[p].InputBits = ReadDeviceInputByte(p); }

uint8_t NetInputByte(uint8_t directions, uint8_t buttons) {
  return static_cast<uint8_t>((directions & 0x0F) | ((buttons & 0x0F) << 4));
}

void SetNetInputPeek(NetInputPeek peek) { net_peek = peek; }

std::optional<uint8_t> ReadNetInputByte(int32_t p) {
  NetInputNibbles head;
  if (!net_peek || !net_peek(p, head)) return std::nullopt;
  return NetInputByte(head.Directions, head.Buttons);
}

void ReadNetInput(int32_t p) {
  if (auto bits = ReadNetInputByte(p)) PlayerControl[p].InputBits = *bits;
}

bool ReplayInputsRanOut() {
  // Within a fight the battle frame keeps the clock at least 10 frames short of the
  // inputs' end or stops it there; a knock-out stops it earlier. A clock standing past
  // that mark was therefore stopped by the inputs running out. (FightFrame is 0 until
  // the clock first counts.)
  return ReplayPlayback && !FightClockOn && FightFrame > 0 && FightFrame + 10 > Selection.InputLength;
}

bool ReplayDrivesInput() { return ReplayPlayback && (FightClockOn || ReplayInputsRanOut()); }

uint8_t ReadReplayInputByte(int32_t p) { return ReplayInputsRanOut() ? 0 : ReplayInputAt(p, FightFrame); }

void ReadReplayInput(int32_t p) { PlayerControl[p].InputBits = ReadReplayInputByte(p); }

void DecodeInput(TPlayerControl& c) {
  // The old axes must be saved before they are overwritten below, since the hold counts compare
  // against them.
  const int16_t prevX = c.AxisX;
  const int16_t prevY = c.AxisY;
  const uint8_t bits = c.InputBits;
  for (int b = 0; b < 4; ++b) c.ButtonHold[b] = (bits & (ibButtonA << b)) ? c.ButtonHold[b] + 1 : 0;

  const bool up = bits & ibUp, right = bits & ibRight, left = bits & ibLeft, down = bits & ibDown;
  c.KeyLeft = (left && !right) ? 1 : 0;
  c.KeyRight = (right && !left) ? 1 : 0;
  c.KeyUp = (up && !down) ? 1 : 0;
  c.KeyDown = (down && !up) ? 1 : 0;
  c.AxisX = static_cast<int16_t>(c.KeyRight - c.KeyLeft);
  c.AxisY = static_cast<int16_t>(c.KeyDown - c.KeyUp);

  // A new direction starts at 1, so right, right, left counts 1, 2, 1. TakeHit relies on this for
  // its just-defence window of 1 to 9.
  c.AxisXHold = c.AxisX == 0 ? 0 : (c.AxisX != prevX ? 1 : c.AxisXHold + 1);
  c.AxisYHold = c.AxisY == 0 ? 0 : (c.AxisY != prevY ? 1 : c.AxisYHold + 1);
}

void DecodeInput(int32_t p) {
  DecodedInputBits[p] = PlayerControl[p].InputBits;
  DecodeInput(PlayerControl[p]);
}

uint8_t PackDecodedInput(const TPlayerControl& c) {
  uint8_t bits = 0;
  if (c.KeyUp) bits |= ibUp;
  if (c.KeyRight) bits |= ibRight;
  if (c.KeyLeft) bits |= ibLeft;
  if (c.KeyDown) bits |= ibDown;
  for (int b = 0; b < 4; ++b)
    if (c.ButtonHold[b] > 0) bits |= static_cast<uint8_t>(ibButtonA << b);
  return bits;
}

// Opposite directions are already cancelled here, so decoding the stored byte gives the same keys
// and axes again.
void RecordReplayInput(int32_t p) { StoreReplayInput(p, PackDecodedInput(PlayerControl[p])); }
