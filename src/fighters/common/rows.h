// Data rows that the framework runs for every class: the normals (moves 1 to 9 and
// the air command attack), the neutral cycles, drawing by age bands and the super
// cut-in's style.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "fighters/common/object_words.h"

// One keyframe of a script: at `Frame` (through `To` when it lies beyond) the cell
// becomes `Cell` (and the sheet `Sheet`, unless −1); with `Shift` the cell is set with
// SetSpriteCellShifted, the draw shift measured by SpriteDir or, with ShiftByFacing,
// by Facing.
struct TKeyCell {
  int32_t Frame = 0;
  TRect Cell{};
  int32_t Sheet = -1;
  std::optional<int32_t> Shift{};
  int32_t To = 0;
  bool ShiftByFacing = false;
};

// ActionRank from a frame of a move on (set again on each frame through `To` when it
// lies beyond); with Drop the rank falls by `Rank` instead.
struct TRankKey {
  int32_t Frame = 0;
  int32_t Rank = 0;
  int32_t To = 0;
  bool Drop = false;
};

// BodyColor := Colour on Frame.
struct TColourKey {
  int32_t Frame = 0;
  uint32_t Colour = 0xFFFFFFFF;
};

// A step of a move: on frames From..To, X += N × SpriteDir (ByFacing: × Facing).
struct TStepKey {
  int32_t From = 0, To = 0;
  int32_t N = 0;
  bool ByFacing = false;
};

// A normal as a row. Frame 1: the first key's cell, AddCharge(Charge), ActionRank :=
// StartRank, RecoveryTimer := Startup (0: untouched), Crouching for a crouching
// normal, a voice from Voices (one draw, when the list is not empty) and the swing
// sound when SwingFrame is 1. BoxFrame: SpawnObject(BoxKind, X + BoxDx × SpriteDir,
// Y − BoxDy, BoxArg), the swing sound (SwingFrame 0: here) and BufferWindow :=
// BoxBuffer (a raw box spawns at (BoxDx, BoxDy) as given: the kind places itself by
// its owner) with BoxWords written into it. On VoiceFrame, when it is not 1, a voice from Voices after the box.
// Every frame: the keys, the ranks, frame 1, the swing, the box, the voice, the steps,
// then the class's NormalFrame hook and the tail. Past EndFrame (an air normal also
// once it has landed, from LandsFrom on) the move ends: standing and air normals into
// bsStand (an air normal that lands: LandState), crouching ones through
// ReturnToCrouch; with TailOnEnd the end frame (not a landing) still runs the tail, with
// TailOnLanding the frame of a landing that ends it. With LandsAfterKeys a landing ends
// the move only after that frame's keys, ranks, frame-1 writes, swing, box, voice, steps
// and hook (then its tail). While HitPause runs the move holds with BufferWindow :=
// PauseBuffer.
enum class TNormalTail : uint8_t {
  None,   // crouching normals
  Stand,  // X += VelocityX; on odd frames VelocityX steps 1 toward 0
  Drift,  // X += VelocityX every frame (the air normals keep the jump's drift)
  StandEveryFourth,  // X += VelocityX; on frames with (frame and 3) = 3 VelocityX steps 1 toward 0
  Velocity,          // ApplyVelocityX: X += VelocityX, slowing on every fourth fight frame
};
enum class TNormalKind : uint8_t { Stand, Crouch, Air };
// Words a normal writes into its box right after the spawn; −1 leaves the kind's own.
// A Width puts the box's AnchorX at half of it.
struct TBoxWords {
  int32_t Damage = -1, Stun = -1, GuardMask = -1, Width = -1;
};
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
  // An air normal ends on landing from this frame on (0: from the frame its fighter's
  // frame gives its air normals).
  int32_t LandsFrom = 0;
  int32_t VoiceFrame = 1;
  bool BoxRaw = false;
  std::span<const TStepKey> Steps{};
  bool TailOnEnd = false;
  TBoxWords BoxWords{};
  bool TailOnLanding = false;
  // The landing test comes after the frame's own work instead of before it.
  bool LandsAfterKeys = false;
};
// A normal whose tail runs on every frame it does not hold, the one it ends on
// included, whether it ends past its last frame or on landing.
constexpr TNormalMove TailToTheEnd(TNormalMove m) {
  m.TailOnEnd = true;
  m.TailOnLanding = true;
  return m;
}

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

// The path of the face of a super cut-in (kind 52) over its 40 frames, in three
// phases: coming in (ages 0 to 9), resting (10 to 30) and going out (31 on). X is
// measured from the screen centre 160 against the object's Direction; the fade
// (Fade, subtracted from white) comes in from (10 − Age) × InFadeStep, is 0 at rest,
// and grows by 0x16000000 a frame going out.
struct TCutInPath {
  int32_t InX = 0, InStepX = 0;    // coming in: X = 160 − Direction × (InX + InStepX × Age)
  int32_t RestX = 0;               // resting: X = 160 − Direction × RestX
  int32_t OutX = 0, OutStepX = 0;  // going out: X = 160 − Direction × (OutX + OutStepX × Age); 0, 0: rests
  bool MovesY = false;             // false: Y is left alone and the face drawn at DrawY
  int32_t DrawY = 120;
  int32_t InY = 0, InStepY = 0;  // coming in: Y = InY + InStepY × Age
  int32_t RestY = 0;             // resting: Y = RestY; going out: Y = RestY − OutStepY × (Age − 30)
  int32_t OutStepY = 0;
  uint32_t InFadeStep = 0x18000000;
  bool Mirrored = false;  // drawn facing away (x scale −Direction)
  bool Echo = false;      // ages 11 to 25: an echo of scale (45 − Age) / 20 on the layer above
  // Where the object keeps its scale (1.0 at rest), or nowhere; with ZoomFrom the scale
  // coming in is (ZoomFrom − Age) / ZoomDiv and the face is drawn at the kept scale,
  // otherwise at 1.0.
  TWorkWord TBattleObject::*ScaleWord = nullptr;
  int32_t ZoomFrom = 0, ZoomDiv = 1;
};

// The slide: in from the side the face looks away from to 70 pixels off the centre,
// where it stays, with the shrinking echo.
constexpr TCutInPath SlidePath() {
  TCutInPath p;
  p.InX = 10;
  p.InStepX = 6;
  p.RestX = 70;
  p.Echo = true;
  return p;
}
// The sweep: in and down, a rest, out up and across, the face mirrored.
constexpr TCutInPath SweepPath() {
  TCutInPath p;
  p.InX = 120;
  p.InStepX = -10;
  p.RestX = 20;
  p.OutX = 375;
  p.OutStepX = -12;
  p.MovesY = true;
  p.InY = 105;
  p.InStepY = 3;
  p.RestY = 135;
  p.OutStepY = 5;
  p.InFadeStep = 0x16000000;
  p.Mirrored = true;
  p.ScaleWord = &TBattleObject::Work9;  // Scale
  return p;
}

// The super cut-in (kind 52): the face picture of sheet 12.
//  Pieces: three pieces of the picture, the third panning down (the first classes).
//  Slide:  SlidePath with Face as its source.
//  Sweep:  SweepPath with Face.
//  Path:   the class's own Path with Face.
enum class TCutInStyle : uint8_t { Pieces, Slide, Sweep, Path };
struct TCutIn {
  TCutInStyle Style = TCutInStyle::Pieces;
  TRect Face{0, 16, 198, 256};
  TCutInPath Path{};
};
