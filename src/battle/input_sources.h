// The input sources of a battle: each produces one frame of one player's input as an
// input byte in the player's control record (PlayerControl[p].InputBits), which
// decoding then turns into the record's keys, axes and hold counts.
//
// Input byte: bit 0 up, bit 1 right, bit 2 left, bit 3 down, bits 4..7 buttons A..D.
// It is the format of the control record's InputBits and of the replay input arrays;
// the network carries it as a direction nibble and a button nibble.
//
// Each source comes in two forms: one that returns the byte (menus, the network
// sender, tests) and one that writes player p's control record (the fighters' input
// fetch, the support object).
#pragma once

#include <cstdint>
#include <optional>

#include "battle/records.h"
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

// What the devices hold of one key configuration: the eight bound keys in the binding
// order (up, down, left, right, buttons 1..4; a button also counts as held while its
// bound pad button is) and the pad's stick (−1, 0, +1; y +1 is down).
struct DeviceState {
  bool Held[8] = {};
  int AxisX = 0;
  int AxisY = 0;
};
// Reads the keyboard and, when `pad` is 0 or more, that pad.
DeviceState ReadDeviceState(const IInputDevices& devices, const TKeyConfig& keys, int pad);
// The input byte of a device state: the held keys, then the stick (x −1 adds left,
// else +1 adds right; y +1 adds down, else −1 adds up).
uint8_t DeviceStateBits(const DeviceState& s);
inline uint8_t ReadDeviceBits(const IInputDevices& devices, const TKeyConfig& keys, int pad) {
  return DeviceStateBits(ReadDeviceState(devices, keys, pad));
}

// Player p's input from the installed devices with KeyBindings[p]; player p's pad
// (pad p − 1) is read too while its UsePad is set.
uint8_t ReadDeviceInputByte(int32_t p);
void ReadDeviceInput(int32_t p);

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
using NetInputPeek = bool (*)(int32_t p, NetInputNibbles& out);
// Installs the queue's reader (nullptr: an always empty queue).
void SetNetInputPeek(NetInputPeek peek);

// Player p's input from the remote queue; nothing when the queue is empty.
std::optional<uint8_t> ReadNetInputByte(int32_t p);
// With an empty queue the record keeps last frame's input (the player repeats it).
void ReadNetInput(int32_t p);

// --- Replay ---

// True once a playback's recorded inputs have run out (the battle frame stopped the
// fight clock at their end) until the next round resets the clock. Meanwhile both
// players get neutral input, not their devices or the computer.
bool ReplayInputsRanOut();

// Whether the replay decides this frame's input: during playback while the fight
// clock runs, and after the recorded inputs have run out. (Before the clock starts
// and after a round's knock-out the players' controller types decide, as they did
// while the match was recorded.)
bool ReplayDrivesInput();

// Player p's recorded input at the current FightFrame; neutral (0) once the
// recording has run out.
uint8_t ReadReplayInputByte(int32_t p);
void ReadReplayInput(int32_t p);

// --- Decoding and recording ---

// Turns the record's InputBits into its button hold counts, direction keys (opposite
// directions pressed together cancel), axes and axis hold counts.
void DecodeInput(TPlayerControl& c);
void DecodeInput(int32_t p);

// The decoded state packed as an input byte (what a recording stores): directions
// from the keys after cancelling, buttons held.
uint8_t PackDecodedInput(const TPlayerControl& c);

// Records player p's decoded input at FightFrame (called after decoding while
// recording and while the fight clock runs).
void RecordReplayInput(int32_t p);
