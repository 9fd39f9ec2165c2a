// The input sources of a battle: each produces one frame of one player's input as an
// input byte, which decoding then turns into the player's control record.
//
// Input byte: bit 0 up, bit 1 right, bit 2 left, bit 3 down, bits 4..7 buttons A..D.
// It is the format of the control record's InputBits and of the replay input arrays;
// the network carries it as a direction nibble and a button nibble.
#pragma once

#include <cstdint>
#include <optional>

#include "battle/replay_file.h"

class IInputDevices;
struct TKeyConfig;

constexpr uint8_t ibUp = 0x01;
constexpr uint8_t ibRight = 0x02;
constexpr uint8_t ibLeft = 0x04;
constexpr uint8_t ibDown = 0x08;
constexpr uint8_t ibButtonA = 0x10;  // buttons B, C, D follow in bits 5, 6, 7
constexpr uint8_t ibButtonB = 0x20;
constexpr uint8_t ibButtonC = 0x40;
constexpr uint8_t ibButtonD = 0x80;
constexpr uint8_t ibDirections = 0x0F;

// --- Devices ---

// The keyboard by the eight bound keys (up, down, left, right, buttons 1..4) and,
// when `pad` is 0 or more, that pad: its bound buttons and its stick.
uint8_t ReadDeviceBits(const IInputDevices& devices, const TKeyConfig& keys, int pad);

// Player p's input from the installed devices with KeyBindings[p]; player p's pad
// (pad p − 1) is read too while its UsePad is set.
uint8_t ReadDeviceInputByte(int p);

// --- Network ---

// A direction nibble and a button nibble as an input byte; only the low four bits of
// each count.
uint8_t NetInputByte(uint8_t directions, uint8_t buttons);

// The head record of the remote input queue, as seen by one player.
struct NetInputNibbles {
  uint8_t Directions = 0;
  uint8_t Buttons = 0;
};
// Fills `out` with player p's bytes of the queue's head record without removing it;
// false when the queue is empty.
using NetInputPeek = bool (*)(int p, NetInputNibbles& out);
// Installs the queue's reader (nullptr: an always empty queue).
void SetNetInputPeek(NetInputPeek peek);

// Player p's input from the remote queue; nothing when the queue is empty (the player
// then keeps last frame's input).
std::optional<uint8_t> ReadNetInputByte(int p);

// --- Replay ---

// True once a playback's recorded inputs have run out (the fight clock stopped short
// of their end). From then on both players get neutral input, not their devices or
// the computer.
bool ReplayInputsRanOut();

// Whether the replay decides this frame's input: during playback while the fight
// clock runs, and after the recorded inputs have run out. (Before the clock starts
// and after a round's knock-out the players' controller types decide, as they did
// while the match was recorded.)
bool ReplayDrivesInput();

// Player p's recorded input at the current FightFrame; neutral (0) once the
// recording has run out.
uint8_t ReadReplayInputByte(int p);

// --- Decoding and recording, on a player's control record ---

// Turns the record's InputBits into its button hold counts, direction keys (opposite
// directions pressed together cancel), axes and axis hold counts.
template <class Control>
void DecodeInput(Control& c) {
  const auto prevX = c.AxisX;
  const auto prevY = c.AxisY;
  const uint8_t bits = c.InputBits;
  for (int b = 0; b < 4; ++b) c.ButtonHold[b] = (bits & (ibButtonA << b)) ? c.ButtonHold[b] + 1 : 0;

  const bool up = bits & ibUp, right = bits & ibRight, left = bits & ibLeft, down = bits & ibDown;
  c.KeyLeft = (left && !right) ? 1 : 0;
  c.KeyRight = (right && !left) ? 1 : 0;
  c.KeyUp = (up && !down) ? 1 : 0;
  c.KeyDown = (down && !up) ? 1 : 0;
  c.AxisX = static_cast<decltype(c.AxisX)>(c.KeyRight - c.KeyLeft);
  c.AxisY = static_cast<decltype(c.AxisY)>(c.KeyDown - c.KeyUp);

  c.AxisXHold = c.AxisX == 0 ? 0 : (c.AxisX != prevX ? 1 : c.AxisXHold + 1);
  c.AxisYHold = c.AxisY == 0 ? 0 : (c.AxisY != prevY ? 1 : c.AxisYHold + 1);
}

// The decoded state packed as an input byte (what a recording stores): directions
// from the keys after cancelling, buttons held.
template <class Control>
uint8_t PackDecodedInput(const Control& c) {
  uint8_t bits = 0;
  if (c.KeyUp) bits |= ibUp;
  if (c.KeyRight) bits |= ibRight;
  if (c.KeyLeft) bits |= ibLeft;
  if (c.KeyDown) bits |= ibDown;
  for (int b = 0; b < 4; ++b)
    if (c.ButtonHold[b] > 0) bits |= static_cast<uint8_t>(ibButtonA << b);
  return bits;
}

// The sources writing a player's control record (p's record is PlayerControl[p]).
template <class Control>
void ReadDeviceInput(int p, Control& c) {
  c.InputBits = ReadDeviceInputByte(p);
}
template <class Control>
void ReadNetInput(int p, Control& c) {
  if (auto bits = ReadNetInputByte(p)) c.InputBits = *bits;
}
template <class Control>
void ReadReplayInput(int p, Control& c) {
  c.InputBits = ReadReplayInputByte(p);
}

// Records player p's decoded input of this fight frame (called after decoding while
// recording and while the fight clock runs).
template <class Control>
void RecordReplayInput(int p, const Control& c) {
  StoreReplayInput(p, PackDecodedInput(c));
}
