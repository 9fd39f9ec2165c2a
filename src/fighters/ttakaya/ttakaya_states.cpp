// Ttakaya's own basic states: the idle with its random blink and shortened loop, the
// walks that turn him away when walking back, his jump, the crouch, the run and the
// running back dash, the sliding landing, the intro and the win pose. The guard,
// damage and recovery states are the framework's with his cells.
#include "fighters/ttakaya/ttakaya.h"
#include "media/random.h"
#include "state/game_state.h"

using namespace takaya;

namespace {

// v moves 1 toward 0.
void TowardZero(int32_t& v) {
  if (v > 0) {
    v -= 1;
  } else if (v < 0) {
    v += 1;
  }
}

}  // namespace

void Ttakaya::StateStand() {
  TPlayerStatus& s = Self();
  const int32_t f = s.StateFrame;
  // The variant of the idle lives in HitReaction, free outside the hit stun.
  if (f >= 1 && f <= 10) {
    SetSpriteCell(TakayaCell("stand 1"));
  } else if (f >= 11 && f <= 20) {
    SetSpriteCell(TakayaCell("stand 2"));
  } else if (f >= 21 && f <= 30) {
    SetSpriteCell(TakayaCell("stand 3"));
  } else if (f >= 31 && f <= 34) {
    SetSpriteCell(s.HitReaction != 0 ? TakayaCell("blink") : TakayaCell("stand 2"));
  }
  if (f == 30) s.HitReaction = Random(8);
  if (f == 35) {
    const int32_t again = Random(5);
    s.StateFrame = again != 0 ? 0 : 16;  // now and then a shortened loop
  }
  StandInput();
  if (BattleInfo.SlideCount > 0) {
    ApplyVelocityX();
  } else {
    s.VelocityX = 0;
  }
}

void Ttakaya::StateWalk(bool forward) {
  TPlayerStatus& s = Self();
  // Walking back he turns away from the opponent.
  if (!forward && s.FacingLock == 0) s.SpriteDir = -s.Facing;
  if (s.StateFrame > 41) s.StateFrame = 0;
  const int32_t f = s.StateFrame;
  if (f >= 1 && f <= 6) {
    SetSpriteCell(TakayaCell("walk 1"));
  } else if (f >= 7 && f <= 13) {
    SetSpriteCell(TakayaCell("walk 2"));
  } else if (f >= 14 && f <= 34) {
    SetSpriteCell(TakayaCell("walk 3"));
  } else if (f >= 35) {
    SetSpriteCell(TakayaCell("walk 4"));
  }
  const int32_t sd = s.SpriteDir;
  if (BattleInfo.SlideCount <= 0) {
    s.VelocityX = (f <= 20 ? 3 : 2) * sd;
  } else {
    // Slippery: a faster walk slows by 1 every eighth frame towards −1..1; within that
    // band it steps 1 pixel for its first 20 frames and then stands.
    if (s.VelocityX > 1 || s.VelocityX < -1) {
      if (f % 8 == 7) s.VelocityX += s.VelocityX > 1 ? -1 : 1;
    } else {
      s.VelocityX = f <= 20 ? sd : 0;
    }
    if (f == 7) BattleEffects->SpawnEffect(8, s.X, s.Y, sd);
  }
  s.X += s.VelocityX;
  if (forward) {
    WalkForwardInput();
  } else {
    WalkBackInput();
    if (s.FacingLock == 0) s.SpriteDir = -s.Facing;
  }
}

void Ttakaya::StateAirborne() {
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  const int32_t f = s.StateFrame;
  if (f <= 2) {
    c.ActionRank = 9;
    SetSpriteCell(TakayaCell("squat"));
    return;
  }
  if (f == 3) {
    s.JumpVelocity = -7;
    s.AirTime = -6;
    s.GravityDivisor = 39;
    // A jump from a dash or with momentum keeps its speed.
    if (s.VelocityX == 0 && c.AxisX != 0) s.VelocityX = 3 * c.AxisX;
    if (s.HitStunFrames == 1) {  // the high jump
      s.VelocityX = 4 * c.AxisX;
      s.GravityDivisor = 46;
    }
    s.Airborne = 1;
    c.ActionRank = 0;
    return;
  }
  if (f <= 45) {
    if (s.StateFrame > 30) s.StateFrame = 30;
    if (s.StateFrame == 8) {
      s.Invulnerable = 0;
      c.ActionRank = 0;
    }
    SetSpriteCell(TakayaCell("airborne"));
  }
  s.X += s.VelocityX;
  if (s.Airborne == 0 && s.StateFrame <= 44) {
    s.StateFrame = 46;
    SetSpriteCell(TakayaCell("landing"));
    s.SheetIndex = 0;
    s.SpriteAngle = 0.0f;
    s.VelocityX = 0;
    SystemSound("wsto.wav", 3, Frame().JumpLandingPitch);
    return;
  }
  if (s.StateFrame == 49) SetSpriteCell(TakayaCell("landing rise"));
  if (s.StateFrame > 51) SetBasicState(bsStand);
}

void Ttakaya::StateCrouch() {
  TPlayerStatus& s = Self();
  s.Crouching = 1;
  SetSpriteCell(s.StateFrame < 5 ? TakayaCell("squat") : TakayaCell("crouch"));
  CrouchInput();
}

// The run (forward, as long as forward is held) and the back dash (he turns and runs
// off while back is held): standing still for eight frames, then the speeds by frame,
// slower to start and faster to stop while the stage is slippery.
void Ttakaya::StateRun(bool back) {
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  const int32_t f = s.StateFrame;
  if (f == 1) {
    if (back) {
      s.SpriteDir = -s.Facing;
    } else {
      s.VelocityX = 0;
    }
    SetSpriteCell(TakayaCell("run start"));
    c.ActionRank = 1;
  }
  if (f >= 9) {
    s.X += s.VelocityX;
    const bool sliding = BattleInfo.SlideCount > 0;
    const int32_t sd = s.SpriteDir;
    auto speed = [&](int32_t normal, int32_t slippery) { s.VelocityX = (sliding ? slippery : normal) * sd; };
    // The back dash is the run's timeline shortened: its phases end earlier.
    const int32_t end1 = back ? 14 : 15, end2 = back ? 20 : 21, end3 = back ? 24 : 31, end4 = back ? 28 : 37,
                  end5 = back ? 31 : 41, end6 = back ? 33 : 44;
    if (f <= end1) {
      SetSpriteCell(TakayaCell("run 1"));
      speed(7, 1);
    } else if (f <= end2) {
      SetSpriteCell(TakayaCell("run 2"));
      speed(6, 2);
    } else if (f <= end3) {
      SetSpriteCell(TakayaCell("run 3"));
    } else if (f <= end4) {
      speed(4, 3);
    } else if (f <= end5) {
      speed(3, 5);
      if (!back) c.ActionRank = 0;
    } else if (f <= end6) {
      SetSpriteCell(TakayaCell("run 2"));
      speed(2, 8);
    } else {
      SetBasicState(bsStand);
    }
    if (f % 4 == 3) BattleEffects->SpawnEffect(8, s.X, s.Y, sd);
  }
  // Letting go of the direction ends it; up on the ground jumps out of it.
  if (c.AxisX * s.SpriteDir <= 0) SetBasicState(bsStand);
  if (c.KeyUp == 1 && s.Airborne == 0) {
    SetBasicState(bsAirborne);
    s.HitReaction = 1;  // marked, but the jump reads HitStunFrames: an ordinary jump
  }
}

// A sliding landing after some moves: the fighter keeps his speed, slowing by 1 every
// second frame.
void Ttakaya::StateLanding() {
  TPlayerStatus& s = Self();
  const int32_t f = s.StateFrame;
  if (f == 1) {
    SetSpriteCell(TakayaCell("landing"));
    s.SheetIndex = 0;
    s.SpriteAngle = 0.0f;
    SystemSound("wsto.wav", 3, Frame().States.LandingPitch);
  } else if (f == 5) {
    SetSpriteCell(TakayaCell("landing rise"));
  } else if (f >= 9) {
    SetBasicState(bsStand);
  }
  if (f % 2 != 0) TowardZero(s.VelocityX);
  s.X += s.VelocityX;
}

void Ttakaya::StateIntro() {
  TPlayerStatus& s = Self();
  static constexpr TKeyCell kIntro[] = {
      {1, TakayaCell("intro stand"), 0},      {59, TakayaCell("intro 1"), 6},      {67, TakayaCell("intro 2"), 6, 5},
      {71, TakayaCell("intro 3"), 6, 1},      {75, TakayaCell("intro 4"), 6},      {79, TakayaCell("intro 5"), 6},
      {83, TakayaCell("intro 6"), 6, 5},      {89, TakayaCell("intro 7"), 6, 7},   {103, TakayaCell("intro 8"), 6, 19},
      {107, TakayaCell("intro 9"), 6, 21},    {137, TakayaCell("intro 4"), 6, 11}, {142, TakayaCell("intro 1"), 6, 5},
  };
  KeyCells(s.StateFrame, kIntro);
  if (s.StateFrame >= 146) SetBasicState(bsStand);
}

void Ttakaya::StateWinPose() {
  TPlayerStatus& s = Self();
  static constexpr TKeyCell kWin[] = {
      {1, TakayaCell("intro stand")}, {25, TakayaCell("win 2")}, {51, TakayaCell("win 3")},
      {61, TakayaCell("win 4"), 1},   {74, TakayaCell("win 5")}, {77, TakayaCell("win 6")},
  };
  if (s.StateFrame <= 100) {
    KeyCells(s.StateFrame, kWin);
    s.NoPush = 1;
  }
  s.DrawLayer = 1;
}
