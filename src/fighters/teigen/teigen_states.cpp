// Teigen's basic states of her own: the breathing idle, the walks, the jump that
// lands in place, the hopping dash and the back step, the intro and the win pose. The
// crouch, guard, just defence, landing, recovery and damage states are the
// framework's with her cells.
#include "fighters/teigen/teigen.h"
#include "state/game_state.h"

namespace {

constexpr TCycleKey kWalk[] = {{0, EigenCell("walk 1")},  {7, EigenCell("walk 2")},  {13, EigenCell("walk 3")},
                               {18, EigenCell("walk 4")}, {23, EigenCell("walk 5")}, {29, EigenCell("walk 6")},
                               {35, EigenCell("walk 7")}, {40, EigenCell("walk 4")}};
constexpr TCycleKey kWalkBack[] = {{0, EigenCell("walk back 1")},  {11, EigenCell("walk back 2")},
                                   {21, EigenCell("walk back 3")}, {31, EigenCell("walk back 4")},
                                   {41, EigenCell("walk back 5")}, {51, EigenCell("walk back 6")}};

// One step of a velocity toward 0.
void TowardZero(int32_t& v) {
  if (v > 0) {
    v -= 1;
  } else if (v < 0) {
    v += 1;
  }
}

}  // namespace

std::span<const TStateRow> Teigen::StateTable() {
  static constexpr TStateRow kRows[] = {
      {bsStand, Routine<&Teigen::StateStand>()},
      {bsWalkForward, Routine<&Teigen::StateWalkForward>()},
      {bsWalkBack, Routine<&Teigen::StateWalkBack>()},
      {bsAirborne, Routine<&Teigen::StateAirborne>()},
      {bsDashForward, Routine<&Teigen::StateHopDash>()},
      {bsBackDash, Routine<&Teigen::StateBackStep>()},
  };
  return kRows;
}

// A 54-frame breathing cycle: five cells, the body sinking and rising again.
void Teigen::StateStand() {
  TPlayerStatus& s = Self();
  const int32_t f = s.StateFrame;
  if (f >= 0 && f <= 7) {
    SetSpriteCell(EigenCell("stand 1"));
  } else if (f >= 8 && f <= 15) {
    SetSpriteCell(EigenCell("stand 2"));
  } else if (f >= 16 && f <= 27) {
    SetSpriteCell(EigenCell("stand 3"));
  } else if (f >= 28 && f <= 33) {
    SetSpriteCell(EigenCell("stand 4"));
  } else if (f >= 34 && f <= 38) {
    SetSpriteCell(EigenCell("stand 5"));
    s.DrawShiftY = 33 - f;
  } else if (f >= 49 && f <= 53) {
    s.DrawShiftY = f - 53;
  } else if (f == 54) {
    s.StateFrame = 0;
  }
  StandInput();
  if (BattleInfo.SlideCount <= 0) {
    s.VelocityX = 0;
  } else {
    ApplyVelocityX();
  }
}

void Teigen::StateWalk(bool forward) {
  TPlayerStatus& s = Self();
  if (forward) {
    PlayCycle(kWalk, 43);
    SetVelocityX(2 * s.SpriteDir, 7);
  } else {
    PlayCycle(kWalkBack, 59);
    SetVelocityX(-2 * s.SpriteDir, 7);
  }
  s.X += s.VelocityX;
  if (forward) {
    WalkForwardInput();
  } else {
    WalkBackInput();
  }
}

// The jump: take-off on frame 3 (a high jump after the crouching heavy's cancel,
// HitStunFrames 1), the flight held on frame 30, the landing played in place on frames
// 46 to 51. Her jump marker (HitStunFrames) becomes her ActionRank on frame 8.
void Teigen::StateAirborne() {
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  const int32_t f = s.StateFrame;
  if (f <= 2) {
    c.ActionRank = 8;
    SetSpriteCell(EigenCell("prejump"));
    return;
  }
  if (f == 3) {
    const bool high = s.HitStunFrames == 1;
    s.JumpVelocity = high ? -7 : -6;
    s.GravityDivisor = high ? 50 : 45;
    s.AirTime = -6;
    s.VelocityX = c.AxisX * (c.AxisX * s.SpriteDir > 0 ? 3 : 2);
    if (BattleInfo.SlideCount > 0) s.VelocityX -= c.AxisX;
    c.ActionRank = 0;
    s.Airborne = 1;
    return;
  }
  if (f <= 45) {
    if (f > 30) s.StateFrame = 30;
    if (s.StateFrame == 8) {
      s.Invulnerable = 0;
      c.ActionRank = s.HitStunFrames;
    }
    if (s.VelocityY >= 4) {
      SetSpriteCell(EigenCell("landing"));
    } else if (s.VelocityY >= 1) {
      SetSpriteCell(EigenCell("air low"));
      s.SheetIndex = 0;
    } else if (s.VelocityY >= -1) {
      SetSpriteCell(EigenCell("apex"));
      s.SheetIndex = 2;
    } else {
      SetSpriteCell(s.VelocityX * s.SpriteDir > 0 ? EigenCell("rise forward") : EigenCell("rise back"));
    }
  } else {
    s.SpriteAngle = 0.0f;
    if (f == 49) SetSpriteCell(EigenCell("prejump"));
    if (f >= 52) {
      SetBasicState(bsStand);
      return;
    }
  }
  s.X += s.VelocityX;
  if (s.Airborne == 0 && s.StateFrame <= 45) {  // touch-down
    s.StateFrame = 46;
    SetSpriteCell(EigenCell("landing"));
    s.VelocityX = 0;
    SystemSound("wsto.wav", 3, 1.15f);
  }
}

// The forward dash: a low hop (also from the air) that lands in the crouch.
void Teigen::StateHopDash() {
  TPlayerStatus& s = Self();
  const int32_t f = s.StateFrame;
  if (f == 1) {
    s.SpriteDir = s.Facing;
    s.AirTime = -3;
    s.JumpVelocity = s.Airborne != 0 ? -1 : -3;
    s.GravityDivisor = 46;
    s.Airborne = 1;
    const int32_t speed = s.ReleaseMode == 1 ? 6 : s.ReleaseMode == 2 ? 7 : 5;
    s.VelocityX = s.SpriteDir * speed;
    if (BattleInfo.SlideCount > 0) s.VelocityX -= s.SpriteDir;
    SpawnObject(okAfterImageEmitter, 40, 0);
    Ctl().ActionRank = 9;
    SetSpriteCell(EigenCell("dash"));
    return;
  }
  if (f < 5) return;
  s.X += s.VelocityX;
  if (f == 10) {
    TowardZero(s.VelocityX);
    Ctl().ActionRank = 2;
  }
  if (s.Airborne != 0) {
    if (f >= 21) {  // still up: on into the jump's fall, facing as she dashed
      const int32_t dir = s.SpriteDir;
      SetBasicState(bsStand);
      s.SpriteDir = dir;
    }
    return;
  }
  s.BasicState = bsCrouch;  // lands in the crouch, keeping the dash's rank
  s.StateFrame = 46;
  SetSpriteCell(EigenCell("landing"));
  s.VelocityX = 0;
  SystemSound("wsto.wav", 3, 1.15f);
}

// The back dash: a step back on the ground with after-images (invulnerable in release
// mode 2).
void Teigen::StateBackStep() {
  TPlayerStatus& s = Self();
  const int32_t f = s.StateFrame;
  if (f == 1) {
    s.SpriteDir = s.Facing;
    SetSpriteCell(EigenCell("dash"));
    s.VelocityX = -6 * s.SpriteDir;
    Ctl().ActionRank = 9;
    if (s.ReleaseMode == 2) s.Invulnerable = 1;
  } else if (f >= 6 && f <= 21) {
    SetSpriteCell(EigenCell("back dash"));
    s.X += s.VelocityX;
  } else if (f == 22) {
    SetBasicState(bsStand);
  }
  if (s.StateFrame % 4 == 3) SpawnObject(okAfterImage, s.X, s.Y - s.HalfHeight);
}

void Teigen::StateIntro() {
  const int32_t f = Self().StateFrame;
  if (f >= 129) {
    SetBasicState(bsStand);
    return;
  }
  SpanCells(f, {{0, EigenCell("intro 1")},
                {46, EigenCell("intro 2")},
                {54, EigenCell("intro 1")},
                {67, EigenCell("intro 2")},
                {84, EigenCell("intro 3")},
                {121, EigenCell("intro 4")}});
}

void Teigen::StateWinPose() {
  SpanCells(Self().StateFrame, {{0, EigenCell("intro 4")},
                                {11, EigenCell("intro 1")},
                                {56, EigenCell("intro 2")},
                                {64, EigenCell("intro 1")},
                                {77, EigenCell("intro 2")},
                                {94, EigenCell("intro 3")}});
}
