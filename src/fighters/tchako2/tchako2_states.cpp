// Tchako2's basic states of her own: the idle with its blink, the back walk, the
// fading back dash, the landing after the ice counter, the win pose's second pose and
// the summons' reset in the damage states. The rest are Tchako's.
#include "fighters/tchako2/tchako2.h"

#include "media/random.h"
#include "state/game_state.h"

namespace {

// The fading back dash's body colour by frame.
constexpr TColourKey kFade[] = {{4, 0xCCAAAAFF}, {8, 0x995555FF},  {12, 0x440000FF}, {16, 0x000000FF},
                              {29, 0x440000FF}, {33, 0xAA5555FF}, {39, 0xFFFFFFFF}};

}  // namespace

// Tchako's states with her own in their place.
std::span<const TStateRow> Tchako2::Chako2States() {
  static constexpr TStateRow kOwn[] = {
      {bsStand, Routine<&Tchako2::StateIdle>()},
      {bsWalkBack, Routine<&Tchako2::StateBackWalk>()},
      {bsBackDash, Routine<&Tchako2::StateFadeDash>()},
      {bsLanding, Routine<&Tchako2::StateLandingPose>()},
      {bsHitStun, Routine<&Tchako2::StateResettingSummons<bsHitStun>>()},
      {bsLaunched, Routine<&Tchako2::StateResettingSummons<bsLaunched>>()},
      {bsDown, Routine<&Tchako2::StateResettingSummons<bsDown>>()},
  };
  static const std::vector<TStateRow> rows = JoinRows<TStateRow>(StateTable(), kOwn);
  return rows;
}

// The idle: seven cells over 34 frames; every fourth loop (counted in HitStunFrames,
// which no hit state needs while she stands) blinks on the second and third.
void Tchako2::StateIdle() {
  TPlayerStatus& s = Self();
  Own.AirJumpState = 0;
  const int32_t f = s.StateFrame;
  if (f >= 34) {
    s.StateFrame = 0;
    s.HitStunFrames += 1;
  } else if ((s.HitStunFrames & 3) == 3 && f >= 7 && f <= 14) {
    ApplyKey(f <= 9 ? TKeyCell{7, Chako2Cell("blink 1"), -1, -4} : TKeyCell{10, Chako2Cell("blink 2"), -1, 0});
  } else {
    SpanCells(f, {{0, Chako2Cell("idle 1")},
                  {7, Chako2Cell("idle 2"), -1, -4},
                  {10, Chako2Cell("idle 3"), -1, 0},
                  {15, Chako2Cell("idle 4")},
                  {20, Chako2Cell("idle 5")},
                  {23, Chako2Cell("idle 6")},
                  {27, Chako2Cell("idle 7")}});
  }
  StandInput();
  s.VelocityX = 0;
}

void Tchako2::StateBackWalk() {
  TPlayerStatus& s = Self();
  Own.AirJumpState = 0;
  if (s.StateFrame >= 46) {
    s.StateFrame = 0;
  } else {
    SpanCells(s.StateFrame, {{0, Chako2Cell("walk back 1"), -1, 2},
                             {11, Chako2Cell("walk back 2"), -1, -8},
                             {18, Chako2Cell("walk back 3"), -1, -6},
                             {24, Chako2Cell("walk back 4"), -1, -4},
                             {34, Chako2Cell("walk back 5"), -1, -2},
                             {40, Chako2Cell("walk back 6"), -1, 0}});
  }
  SetVelocityX(-2 * s.SpriteDir, 7);
  s.X += s.VelocityX - s.SpriteDir;
  WalkBackInput();
}

// The back dash: she fades out, slides back unseen and unhittable, and fades in again.
void Tchako2::StateFadeDash() {
  TPlayerStatus& s = Self();
  const int32_t f = s.StateFrame;
  const int32_t d = s.SpriteDir;
  if (f == 1) {
    s.SpriteDir = s.Facing;
    SetSpriteCell(Chako2Cell("fade start"));
    s.SheetIndex = 1;
    if (s.Airborne != 0) {
      s.JumpVelocity = 0;
      s.AirTime = -3;
    }
    s.VelocityX = 0;
    Ctl().ActionRank = 99;
  }
  ColourKeys(f, kFade);
  if (f == 4) {
    SetSpriteCell(Chako2Cell("fade"));
    s.VelocityX = -4 * d;
    s.Invulnerable = 1;
    s.SheetIndex = 0;
  } else if (f == 29) {
    s.VelocityX = -2 * d;
  } else if (f == 33) {
    s.Invulnerable = 0;
    SetSpriteCell(Chako2Cell("fade end"));
    s.SheetIndex = 2;
    s.VelocityX = -d;
  } else if (f == 39) {
    EnterState(bsStand);
  }
  if (f >= 3) s.X += s.VelocityX;
}

// The landing after the ice counter (move 105).
void Tchako2::StateLandingPose() {
  TPlayerStatus& s = Self();
  const int32_t f = s.StateFrame;
  if (f == 1) {
    SetSpriteCell(Chako2Cell("landing"));
    s.SheetIndex = 1;
    s.SpriteAngle = 0.0f;
    SystemSound("wsto.wav", 3, 1.0f);
    Ctl().ActionRank = 1;
  } else if (f == 5) {
    SetSpriteCell(ChakoCell("landing rise"));
  }
  if ((f & 1) != 0 && s.VelocityX != 0) s.VelocityX += s.VelocityX > 0 ? -1 : 1;
  s.X += s.VelocityX;
  if (f == 8) EnterState(bsStand);
}

// The win pose: Tchako's jump of joy and first pose; the second is hers.
void Tchako2::StateWinPose() {
  TPlayerStatus& s = Self();
  const int32_t f = s.StateFrame;
  if (f == 80) {
    s.StateFrame = Random(2) == 0 ? 100 : 200;
  } else if (f == 201) {
    SetSpriteCell(ChakoCell("win apex"));
  } else if (f == 203) {
    SetSpriteCell(ChakoCell("win rise 1"));
  } else if (f == 205) {
    SetSpriteCell(ChakoCell("win rise 2"));
  } else if (f == 206) {
    SetSpriteCellShifted(ChakoCell("win land"), 2);
  } else if (f < 200) {
    Tchako::StateWinPose();
  }
}
