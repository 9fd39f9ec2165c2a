// Data rows that the framework runs for every class: the normals (moves 1 to 9 and
// the air command attack), the neutral cycles, drawing by age bands and the super
// cut-in's style.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "fighters/common/object_words.h"

// One keyframe of a script: at `Frame` the cell becomes `Cell` (and the sheet
// `Sheet`, unless −1); with `Shift` the cell is set with SetSpriteCellShifted.
struct TKeyCell {
  int32_t Frame = 0;
  TRect Cell{};
  int32_t Sheet = -1;
  std::optional<int32_t> Shift{};
};

// ActionRank from a frame of a move on.
struct TRankKey {
  int32_t Frame = 0;
  int32_t Rank = 0;
};

// A normal as a row. Frame 1: the first key's cell, AddCharge(Charge), ActionRank :=
// StartRank, RecoveryTimer := Startup (0: untouched), Crouching for a crouching
// normal, a voice from Voices (one draw, when the list is not empty) and the swing
// sound when SwingFrame is 1. BoxFrame: SpawnObject(BoxKind, X + BoxDx × SpriteDir,
// Y − BoxDy, BoxArg), the swing sound (SwingFrame 0: here) and BufferWindow :=
// BoxBuffer. Every frame: the keys, the ranks, then the class's NormalFrame hook and
// the tail. Past EndFrame (an air normal also once it has landed, from LandsFrom on)
// the move ends: standing and air normals into bsStand (an air normal that lands:
// LandState), crouching ones through ReturnToCrouch. While
// HitPause runs the move holds with BufferWindow := PauseBuffer.
enum class TNormalTail : uint8_t {
  None,   // crouching normals
  Stand,  // X += VelocityX; on odd frames VelocityX steps 1 toward 0
  Drift,  // X += VelocityX every frame (the air normals keep the jump's drift)
  StandEveryFourth,  // X += VelocityX; on frames with (frame and 3) = 3 VelocityX steps 1 toward 0
};
enum class TNormalKind : uint8_t { Stand, Crouch, Air };
// A BoxBuffer that leaves BufferWindow as it is.
constexpr int32_t KeepBufferWindow = -1;
struct TNormalMove {
  int32_t Move = 0;
  TNormalKind Kind = TNormalKind::Stand;
  TNormalTail Tail = TNormalTail::None;
  int32_t PauseBuffer = 10;
  int32_t StartRank = 0;
  int32_t Startup = 0;
  int32_t Charge = 0;
  int32_t SwingFrame = 0;  // 0: with the box
  float SwingPitch = 1.0f;
  int32_t BoxFrame = 0;    // 0: no box
  int32_t BoxKind = 0;
  int32_t BoxDx = 0, BoxDy = 0;
  int32_t BoxArg = 0;
  int32_t BoxBuffer = 10;  // negative: BufferWindow stays as it is
  int32_t EndFrame = 0;
  std::span<const TKeyCell> Keys{};
  std::span<const TRankKey> Ranks{};
  std::span<const int32_t> Voices{};
  // The state an air normal ends in when it lands before its end.
  int32_t LandState = bsStand;
  int32_t LandsFrom = 2;  // an air normal ends on landing from this frame on
};

// Stand A's second slash of the air-hang fighters: A pressed again on frames From..To sends frame To on to Jump
// (cell Key, rank Rank, a voice of Voices when there are any); without it the move
// ends on SingleEnd; on SecondFrame the second slash's box (kind 1) deals Damage and
// is drawn upside down.
struct TSecondSlash {
  int32_t From, To, Jump, Rank;
  TKeyCell Key;
  int32_t SingleEnd, SecondFrame, Damage;
  std::span<const int32_t> Voices{};
};

// A looping cycle of the neutral states: from frame `From` on the cell `Cell` (sheet
// `Sheet` unless −1, shifted by `Shift` when given) and, when given, the body's bob
// DrawShiftY := BobY.
struct TCycleKey {
  int32_t From = 1;
  TRect Cell{};
  int32_t Sheet = -1;
  std::optional<int32_t> Shift{};
  std::optional<int32_t> BobY{};
};

// Drawing an object by its age: the band whose ages [From, To] hold the object's Age
// draws `Cell` of sheet `Sheet` at (X + Dx × Direction, Y + Dy) less the camera, in
// Colour − the object's Fade, scale (ScaleX × Direction, ScaleY), the object's
// FxAngle, Blend, Layer. Bands may overlap: each band that holds the age draws.
struct TAgeBand {
  int32_t From = 0, To = 0;
  int32_t Sheet = 0;
  TRect Cell{};
  int32_t Dx = 0, Dy = 0;
  uint32_t Colour = 0xFFFFFFFF;
  float ScaleX = 1.0f, ScaleY = 1.0f;
  int32_t Blend = 0;
  int32_t Layer = 102;
  uint8_t Bilinear = 0;
};

// The super cut-in (kind 52): the face picture of sheet 12.
//  Pieces: three pieces of the picture, the third panning down (the first classes).
//  Slide:  the face slides in from the side it faces away from to 70 pixels off the
//          centre, fades in and out, with a shrinking echo (Face: its source).
//  Sweep:  the face sweeps in and down, rests, and sweeps out up and across (Face).
enum class TCutInStyle : uint8_t { Pieces, Slide, Sweep };
struct TCutIn {
  TCutInStyle Style = TCutInStyle::Pieces;
  TRect Face{0, 16, 198, 256};
};
