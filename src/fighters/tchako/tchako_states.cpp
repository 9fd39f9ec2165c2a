// Tchako's basic states of her own: the idle and the walks, the jump with its back
// flip, the air jump, the hop dash and the flipping back dash, the intro and the win
// poses. The guard, just defence and damage states are the framework's with her cells.
#include "fighters/tchako/tchako.h"

#include "state/game_state.h"

namespace {

// The idle: nine cells over 85 frames.
constexpr TCycleKey kStand[] = {
    {1, ChakoCell("stand 1")},  {10, ChakoCell("stand 2")}, {19, ChakoCell("stand 3")}, {28, ChakoCell("stand 4")},
    {37, ChakoCell("stand 5")}, {46, ChakoCell("stand 2")}, {53, ChakoCell("stand 6")}, {60, ChakoCell("stand 7")},
    {69, ChakoCell("stand 8")}, {77, ChakoCell("stand 9")}};
constexpr TCycleKey kWalk[] = {{1, ChakoCell("walk 1")},  {11, ChakoCell("walk 2")}, {18, ChakoCell("walk 3")},
                               {24, ChakoCell("walk 4")}, {34, ChakoCell("walk 5")}, {40, ChakoCell("walk 6")}};
constexpr TCycleKey kWalkBack[] = {{1, ChakoCell("walk back 1")},  {11, ChakoCell("walk back 2")},
                                   {21, ChakoCell("walk back 3")}, {31, ChakoCell("walk back 4")},
                                   {41, ChakoCell("walk back 5")}, {51, ChakoCell("walk back 6")}};

float F(int32_t v) { return static_cast<float>(v); }

}  // namespace

std::span<const TStateRow> Tchako::StateTable() {
  static constexpr TStateRow kRows[] = {
      {bsStand, Routine<&Tchako::StateStand>()},
      {bsWalkForward, Routine<&Tchako::StateWalkForward>()},
      {bsWalkBack, Routine<&Tchako::StateWalkBack>()},
      {bsAirborne, Routine<&Tchako::StateGroundJump>()},
      {bsDashForward, Routine<&Tchako::StateHopDash>()},
      {bsBackDash, Routine<&Tchako::StateFlipBackDash>()},
      {bsLanding, nullptr},  // she never lands through it
      {kAirJumpState, Routine<&Tchako::StateAirJump>()},
  };
  return kRows;
}

void Tchako::StateStand() {
  Own.AirJumpState = 0;
  PlayCycle(kStand, 85);
  StandInput();
  Self().VelocityX = 0;
}

void Tchako::StateWalkForward() {
  TPlayerStatus& s = Self();
  Own.AirJumpState = 0;
  PlayCycle(kWalk, 45);
  SetVelocityX(2 * s.SpriteDir, 7);
  s.X += s.VelocityX + s.SpriteDir;
  WalkForwardInput();
}

void Tchako::StateWalkBack() {
  TPlayerStatus& s = Self();
  Own.AirJumpState = 0;
  PlayCycle(kWalkBack, 60);
  SetVelocityX(-s.SpriteDir, 7);
  s.X += s.VelocityX - (s.StateFrame & 1) * s.SpriteDir;
  WalkBackInput();
}

// The jump (state 3) and the air jump (state 51). Moving away from the opponent she
// flips by the frame; otherwise her pose follows the vertical speed.
void Tchako::StateJump(bool airJump) {
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  const int32_t takeOff = airJump ? 2 : 3;
  int32_t f = s.StateFrame;
  if (f < takeOff) {
    c.ActionRank = 8;
    SetSpriteCell(airJump ? ChakoCell("apex") : ChakoCell("crouch down"));
  } else if (f == takeOff) {
    s.JumpVelocity = -6;
    s.AirTime = airJump ? -3 : -2;
    if (airJump) {
      s.VelocityX = 3 * c.AxisX;
    } else {
      s.VelocityX = (c.AxisX * s.SpriteDir > 0 ? 4 : 3) * c.AxisX;
    }
    s.GravityDivisor = airJump ? 49 : 50;
    s.Airborne = 1;
    s.Invulnerable = 0;
    c.ActionRank = 0;
  } else if (f <= 105) {
    if (f > 100) {
      s.StateFrame = 100;
      f = 100;
    }
    if (airJump && f == 8) {
      s.Invulnerable = 0;
      c.ActionRank = 0;
    }
    const int32_t sx = s.VelocityX * s.SpriteDir;
    if (airJump ? sx != 0 : sx < 0) {
      JumpFlip(f, sx < 0 ? -1 : 1, airJump);
    } else {
      JumpPose(airJump);
    }
  } else {
    s.SpriteAngle = 0.0f;
    if (f == 109) SetSpriteCell(LandingRiseCell);
    if (f >= 112) EnterState(bsStand);
  }
  if (s.StateFrame >= takeOff && s.StateFrame < 106) {
    s.X += s.VelocityX;
    if (s.Airborne == 0 && s.StateFrame > takeOff) {
      s.StateFrame = 106;
      SetSpriteCell(JumpLandingCell);
      s.SheetIndex = 1;
      s.SpriteAngle = 0.0f;
      s.VelocityX = 0;
      SystemSound("wsto.wav", 3, 1.15f);
    }
  }
  if (airJump || s.BasicState != bsAirborne) return;
  // The air-jump tracker: up released once in the air, then pressed again.
  if (s.StateFrame >= 106) {
    Own.AirJumpState = 0;
  } else if (Own.AirJumpState == 1 && c.KeyUp == 1) {
    EnterState(kAirJumpState);
    Own.AirJumpState = 3;
  } else if (Own.AirJumpState == 0 && c.KeyUp == 0) {
    Own.AirJumpState = 1;
  }
}

// One step of her flip: 0 tucks in (at `firstAngle`), 1 to 3 turn on by 0.4, 0.6 and
// 0.8 of a turn, 4 stands upright again; `turn` is the side she turns to.
void Tchako::FlipPose(int32_t phase, float firstAngle, float turn) {
  TPlayerStatus& s = Self();
  constexpr float kAngles[5] = {0.0f, 0.4f, 0.6f, 0.8f, 0.0f};
  if (phase == 0) SetSpriteCell(ChakoCell("flip 1"));
  if (phase == 1) SetSpriteCell(ChakoCell("flip 2"));
  s.SpriteAngle = (phase == 0 ? firstAngle : kAngles[phase]) * turn;
}

// The flip of a jump by its frame: `sign` −1 backward, +1 forward (the air jump only).
void Tchako::JumpFlip(int32_t f, int32_t sign, bool airJump) {
  TPlayerStatus& s = Self();
  const int32_t first = airJump ? 3 : 4;
  const int32_t fall1 = airJump ? 36 : 31;
  const int32_t fall2 = airJump ? 46 : 41;
  if (f >= first && f <= 22) {
    FlipPose(f <= 6 ? 0 : (f - 7) / 4 + 1, 0.1f, F(sign * s.SpriteDir));
  } else if (f >= 23 && f < fall1) {
    SetSpriteCell(ChakoCell("airborne"));
  } else if (f >= fall1 && f < fall2) {
    SetSpriteCell(ChakoCell("fall 1"));
    s.SheetIndex = 1;
  } else if (f >= fall2) {
    SetSpriteCell(ChakoCell("fall 2"));
    s.SheetIndex = 1;
  }
}

// The pose of a jump by its vertical speed.
void Tchako::JumpPose(bool airJump) {
  TPlayerStatus& s = Self();
  const int32_t vy = s.VelocityY;
  if (vy >= 6) {
    SetSpriteCell(ChakoCell("fall 2"));
    s.SheetIndex = 1;
  } else if (vy >= 4) {
    SetSpriteCell(ChakoCell("fall 1"));
    s.SheetIndex = 1;
  } else if (vy >= 2) {
    SetSpriteCell(ChakoCell("airborne"));
  } else if (airJump ? vy >= 0 : vy >= -1) {
    SetSpriteCell(ChakoCell("apex"));
  } else if (airJump || s.VelocityX == 0) {
    SetSpriteCell(ChakoCell("rise"));
  } else if (s.VelocityX * s.SpriteDir > 0) {
    SetSpriteCell(ChakoCell("rise forward"));
  }
}

// The forward dash: a low hop.
void Tchako::StateHopDash() {
  TPlayerStatus& s = Self();
  const int32_t f = s.StateFrame;
  if (f == 1) {
    s.SpriteDir = s.Facing;
    s.VelocityX = 4 * s.SpriteDir;
    const bool inAir = s.Airborne != 0;
    s.AirTime = inAir ? -2 : -7;
    s.JumpVelocity = inAir ? -2 : -3;
    s.GravityDivisor = 50;
    s.Airborne = 1;
    SpawnObject(okAfterImageEmitter, 40, 0);
    Ctl().ActionRank = 6;
    SetSpriteCell(ChakoCell("dash"));
  } else if (f >= 4 && f <= 22) {
    s.VelocityX = 6 * s.SpriteDir;
    if (f == 12) Ctl().ActionRank = 1;
  } else if (f == 23) {
    s.VelocityX = 4 * s.SpriteDir;
    const int32_t dir = s.SpriteDir;
    EnterState(bsStand);
    s.SpriteDir = dir;
  }
  s.X += s.VelocityX;
}

// The back dash: a backward hop with a flip.
void Tchako::StateFlipBackDash() {
  TPlayerStatus& s = Self();
  const int32_t f = s.StateFrame;
  const float back = -F(s.SpriteDir);
  if (f == 1) {
    s.SpriteDir = s.Facing;
    SetSpriteCell(ChakoCell("landing"));
    s.SheetIndex = 1;
    s.JumpVelocity = s.Airborne != 0 ? -3 : -5;
    s.AirTime = -3;
    s.VelocityX = Ctl().AxisX * (BattleInfo.SlideCount > 0 ? 3 : 4);
    s.GravityDivisor = 44;
    s.Airborne = 1;
    Ctl().ActionRank = 6;
    return;
  }
  if (f >= 3 && f <= 27) {
    const int32_t phase = (f - 3) / 5;
    FlipPose(phase, 0.2f, back);
    if (phase == 0) s.SheetIndex = 0;
    if (phase == 2) Ctl().ActionRank = 4;
    if (phase == 4) s.VelocityX = -2 * s.SpriteDir;
  } else if (f >= 28) {
    EnterState(bsStand);
  }
  if (f >= 3) s.X += s.VelocityX;
}

// The intro: she drops in from the side with a flip.
void Tchako::StateIntro() {
  TPlayerStatus& s = Self();
  const int32_t f = s.StateFrame;
  const float face = F(s.Facing);
  if (f == 1) {
    SetSpriteCell(ChakoCell("hidden"));
    s.DrawShiftX = -100 * s.Facing;
    s.DrawShiftY = 0;
  } else if (f >= 61 && f <= 110) {
    s.DrawShiftX += 2 * s.Facing;
    if (f == 61) {
      FlipPose(0, 0.1f, face);
      s.Airborne = 1;
      s.GravityDivisor = 50;
      s.JumpVelocity = -8;
      s.AirTime = -2;
    } else if (f >= 75 && f <= 90) {
      FlipPose((f - 75) / 4 + 1, 0.1f, face);
    } else if (f >= 91) {
      SetSpriteCell(ChakoCell("airborne"));
    }
  } else if (f >= 111 && f <= 115) {
    SetSpriteCell(IntroLandingCell);
    s.SheetIndex = 1;
    if (f == 111) SystemSound("wsto.wav", 3, 1.1f);
  } else if (f >= 116 && f <= 120) {
    s.DrawShiftX = 0;
    s.DrawShiftY = 0;
  } else if (f >= 121) {
    EnterState(bsStand);
  }
}

// The win pose: a jump of joy, then one of two poses.
void Tchako::StateWinPose() {
  TPlayerStatus& s = Self();
  const int32_t f = s.StateFrame;
  if (f == 21) {
    SetSpriteCell(ChakoCell("cast"));
    s.SheetIndex = 1;
  } else if (f == 27) {
    SetSpriteCell(ChakoCell("win land"));
    s.SheetIndex = 2;
  } else if (f == 33) {
    s.JumpVelocity = -5;
    s.AirTime = -4;
    s.GravityDivisor = 66;
    s.Airborne = 1;
    PlayRandomVoice({80, 82, -1});
  } else if (f >= 34 && f <= 50) {
    if (s.Airborne == 0) {
      SetSpriteCell(ChakoCell("win land"));
      s.SheetIndex = 2;
      s.StateFrame = 79;
      return;
    }
    // The air frames repeat from 34; the rising cell goes by the frame as it now stands.
    if (f >= 40) s.StateFrame = 33;
    if (s.VelocityY < 0) {
      SetSpriteCell(s.StateFrame < 37 ? ChakoCell("win rise 1") : ChakoCell("win rise 2"));
    } else if (s.VelocityY == 1) {
      SetSpriteCell(ChakoCell("win apex"));
    } else if (s.VelocityY >= 3) {
      SetSpriteCell(ChakoCell("win fall"));
    }
  } else if (f == 80) {
    s.StateFrame = (FightFrame & 7) == 7 ? 200 : 100;
  } else if (f > 100 && f < 200) {
    if (f >= 163) s.StateFrame = 155;
    KeyCells(f, ChakoWinPoseKeys);
  } else if (f > 200) {
    KeyCells(f, ChakoWinPose2Keys);
  }
}
