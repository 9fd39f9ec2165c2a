// Tsoma's basic states of his own: the walks, the somersault jumps, the flying dash,
// the hop back and the win poses. Standing, crouching, guard, just defence, landing,
// recovery and the damage states are the framework's with his cells.
#include <optional>
#include <span>

#include "fighters/tsoma/tsoma.h"
#include "state/game_state.h"

using namespace soma;

namespace {

// Walking either way plays the same 37-frame cycle.
constexpr TCycleKey kWalk[] = {{1, SomaCell("walk 1")},  {8, SomaCell("walk 2")},  {14, SomaCell("walk 3")},
                               {20, SomaCell("walk 4")}, {28, SomaCell("walk 3")}, {33, SomaCell("walk 2")}};
constexpr int32_t kWalkLength = 37;

// The somersaults: from a keyframe on, the cell (when given), the body's angle (in
// turns, times SpriteDir), a step of VelocityX against the facing and the draw lift.
struct TFlipKey {
  int32_t Frame;
  std::optional<TRect> Cell;
  float Angle;
  bool Slows;
  std::optional<int32_t> ShiftY;
};
constexpr TFlipKey kFrontFlip[] = {
    {6, SomaCell("flip front"), 0.0f, false, {}},  {13, SomaCell("flip roll"), 0.13f, false, {}},
    {17, SomaCell("flip roll"), 0.28f, false, {}}, {21, SomaCell("flip roll"), 0.43f, false, {}},
    {25, {}, 0.58f, true, -1},                     {29, {}, 0.73f, false, -3},
    {33, {}, 0.88f, true, -5},                     {36, SomaCell("jump fall"), 0.0f, false, 0}};
constexpr TFlipKey kBackFlip[] = {
    {6, SomaCell("jump fall"), 0.0f, false, {}},    {12, SomaCell("flip back 1"), 0.0f, false, {}},
    {15, SomaCell("flip back 2"), -0.15f, true, {}}, {18, {}, -0.25f, false, {}},
    {22, {}, -0.375f, true, {}},                     {27, {}, -0.5f, false, {}},
    {31, {}, -0.625f, false, {}},                    {36, {}, -0.76f, false, {}},
    {41, {}, -0.89f, false, {}},                     {45, SomaCell("jump fall"), 0.0f, false, {}}};

// The flight of the jumps and the hop back goes on until landing, its frame held here.
constexpr int32_t kFlightHold = 90;

}  // namespace

std::span<const TStateRow> Tsoma::StateTable() {
  static constexpr TStateRow kRows[] = {
      {bsWalkForward, Routine<&Tsoma::StateWalkForward>()},
      {bsWalkBack, Routine<&Tsoma::StateWalkBack>()},
      {bsAirborne, Routine<&Tsoma::StateAirborne>()},
      {bsDashForward, Routine<&Tsoma::StateFlyingDash>()},
      {bsBackDash, Routine<&Tsoma::StateHopBack>()},
  };
  return kRows;
}

void Tsoma::StateWalk(bool forward) {
  TPlayerStatus& s = Self();
  PlayCycle(kWalk, kWalkLength);
  SetVelocityX((forward ? 2 : -2) * s.SpriteDir, 7);
  s.X += s.VelocityX;
  if (forward) {
    WalkForwardInput();
  } else {
    WalkBackInput();
  }
}

// The jump: a crouch before the take-off on frame 5 (the high jump after the crouching
// heavy's cancel, HitStunFrames 1, only with a lighter gravity), then a front flip
// forward, a back flip backward, no turn straight up; it lands into bsLanding.
void Tsoma::StateAirborne() {
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  const int32_t f = s.StateFrame;
  if (f <= 4) {
    c.ActionRank = 8;
    SetSpriteCell(SomaCell("prejump"));
    return;
  }
  if (f == 5) {
    s.JumpVelocity = -8;
    s.GravityDivisor = s.HitStunFrames == 1 ? 38 : 36;
    s.AirTime = -6;
    s.VelocityX = c.AxisX * 3;
    if (s.VelocityX != 0) s.VelocityX += s.SpriteDir;
    if (BattleInfo.SlideCount > 0) s.VelocityX -= c.AxisX;
    c.ActionRank = 0;
    s.Airborne = 1;
    return;
  }
  if (s.StateFrame > kFlightHold) s.StateFrame = kFlightHold;
  if (s.StateFrame == 8) {
    s.Invulnerable = 0;
    c.ActionRank = s.HitStunFrames;
  }
  const float dir = static_cast<float>(s.SpriteDir);
  const int32_t heading = s.VelocityX * s.SpriteDir;
  if (heading == 0) {
    SetSpriteCell(s.VelocityY > 0 ? SomaCell("jump fall") : SomaCell("jump rise"));
  } else {
    for (const TFlipKey& k : heading > 0 ? std::span<const TFlipKey>(kFrontFlip) : std::span<const TFlipKey>(kBackFlip)) {
      if (k.Frame != s.StateFrame) continue;
      if (k.Cell) SetSpriteCell(*k.Cell);
      s.SpriteAngle = k.Angle * dir;
      if (k.Slows) s.VelocityX -= s.SpriteDir;
      if (k.ShiftY) s.DrawShiftY = *k.ShiftY;
    }
  }
  s.X += s.VelocityX;
  // The landing is looked for only before the flight's frame is held.
  if (s.Airborne == 0 && s.StateFrame < kFlightHold) SetBasicState(bsLanding);
}

// The forward dash: a low flight (also out of the air, hovering on frames 6 to 13)
// with after-images, kicking up dust along the ground.
void Tsoma::StateFlyingDash() {
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  const int32_t f = s.StateFrame;
  const bool ground = s.Airborne == 0;
  if (f == 1) {
    s.SpriteDir = s.Facing;
    s.JumpVelocity = 0;
    s.AirTime = 0;
    SetSpriteCell(SomaCell("dash start"));
    s.VelocityX = 0;
    c.ActionRank = 6;
  } else if (f == 5) {
    c.ActionRank = 1;
    s.VelocityX = (BattleInfo.SlideCount > 0 && ground ? 1 : 5) * s.SpriteDir;
  }
  if (f >= 6 && f <= 27) {
    SetSpriteCell((f & 4) != 0 ? SomaCell("dash fly 1") : SomaCell("dash fly 2"));
    if (f <= 13) s.AirTime = 0;
  }
  if (f == 24 && ground) s.VelocityX = 3 * s.SpriteDir;
  if (f == 28) {
    SetSpriteCell(SomaCell("dash end"));
    s.VelocityX = (!ground ? 3 : BattleInfo.SlideCount > 0 ? 5 : 2) * s.SpriteDir;
  }
  if (f == 34) SetBasicState(bsStand);
  s.X += s.VelocityX;
  if ((f & 3) == 3) {
    if (f >= 6 && s.Y > 360) BattleEffects->SpawnEffect(8, s.X, s.Y, s.Facing);
    SpawnObject(okAfterImage, s.X - 20 * s.SpriteDir, s.Y - s.HalfHeight);
  }
}

// The back dash: a hop backward that lands, then a short recovery (no invulnerability).
void Tsoma::StateHopBack() {
  TPlayerStatus& s = Self();
  const int32_t f = s.StateFrame;
  if (f == 1) {
    s.VelocityX = 0;
    Ctl().ActionRank = 9;
    SetSpriteCell(SomaCell("landing"));
    s.SheetIndex = 0;
  } else if (f == 5) {
    SetSpriteCell(SomaCell("back dash hop"));
    s.JumpVelocity = -3;
    s.AirTime = 0;
    s.VelocityX = (BattleInfo.SlideCount > 0 && s.Airborne == 0 ? -4 : -6) * s.SpriteDir;
    s.Airborne = 1;
  } else if (f >= 6 && f <= 100) {
    if (f >= 16) s.VelocityX = -5 * s.SpriteDir;
    if (s.StateFrame > kFlightHold) s.StateFrame = kFlightHold;
    if (s.Airborne == 0) {
      s.StateFrame = 100;
      SystemSound("wsto.wav", 3, 1.0f);
      if (BattleInfo.SlideCount == 0) s.VelocityX = 0;
    }
  } else if (f >= 101 && f <= 104) {
    SetSpriteCell(SomaCell("landing"));
  } else if (f >= 105 && f <= 107) {
    SetSpriteCell(SomaCell("back dash end"));
  } else if (f >= 108) {
    SetBasicState(bsStand);
  }
  s.X += s.VelocityX;  // every frame, the one that stands too
}

// The win poses: a laugh, then on an odd battle frame the looping first pose, on an
// even one the second, which ends by tossing a bomb. HitStunFrames counts the loops.
void Tsoma::StateWinPose() {
  TPlayerStatus& s = Self();
  const int32_t f = s.StateFrame;
  if (f == 35) {
    s.SheetIndex = 2;
    SetSpriteCellShifted(SomaCell("win start"), -4);
    PlayRandomVoice({34, 35});
  } else if (f == 40) {
    s.HitStunFrames = 0;
    if ((BattleFrame & 1) != 0) {
      SetSpriteCellShifted(SomaCell("win first 1"), -4);
    } else {
      SetSpriteCellShifted(SomaCell("win second 1"), -4);
      s.StateFrame = 200;
    }
  } else if (f == 50) {
    SetSpriteCellShifted(SomaCell("win first 2"), 4);
  } else if (f == 53 || f == 65) {
    SetSpriteCellShifted(SomaCell("win first 3"), 5);
  } else if (f == 61) {
    SetSpriteCellShifted(SomaCell("win first 4"), 6);
  } else if (f == 69) {
    SetSpriteCellShifted(SomaCell("win first 4"), 6);
    if (s.HitStunFrames < 5) {
      s.HitStunFrames += 1;
      s.StateFrame = 61;
    }
  } else if (f == 99) {
    s.StateFrame = 70;
  } else if (f == 205) {
    SetSpriteCellShifted(SomaCell("win second 2"), -4);
    PlayRandomVoice({36, 36, -1});
  } else if (f == 208) {
    SetSpriteCellShifted(SomaCell("win second 3"), 0);
  } else if (f == 217) {
    SetSpriteCellShifted(SomaCell("win second 4"), -3);
  } else if (f == 221) {
    SetSpriteCellShifted(SomaCell("win second 5"), 2);
  } else if (f == 225) {
    SetSpriteCellShifted(SomaCell("win second 6"), 9);
    SpawnObject(okThrownBomb, s.X + 37 * s.SpriteDir, s.Y - 57);
  }
}
