// Tsarah2's basic states: Tsarah's stand, walk, jump, crouch, back dash and landing on
// her own timelines, her own walk back and forward dash (with the hanging air dash),
// the guard with its crouching blink and voice, her intro greeting and win pose. The
// damage and recovery states are the framework's with her cells.
#include "battle/effects.h"
#include "fighters/tsarah2/tsarah2.h"
#include "state/game_state.h"

std::span<const TStateRow> Tsarah2::Sarah2States() {
  static constexpr TStateRow kOwn[] = {
      {bsWalkBack, Routine<&Tsarah2::StateWalkBack>()},
      {bsDashForward, Routine<&Tsarah2::StateDashForward>()},
      {bsGuard, Routine<&Tsarah2::StateGuard>()},
      {bsAirHang, nullptr},  // she never hangs in the air
  };
  static const std::vector<TStateRow> rows = JoinRows<TStateRow>(StateTable(), kOwn);
  return rows;
}

// One pixel on even frames, two on odd ones; no velocity.
void Tsarah2::StateWalkBack() {
  TPlayerStatus& s = Self();
  PlayCycle(Neutral.WalkBack, Neutral.WalkBackLength);
  s.X -= ((s.StateFrame & 1) + 1) * s.SpriteDir;
  WalkBackInput();
}

// The ground dash runs until forward is let go or down pressed, and brakes (keeping
// its speed while the stage's slide count runs); started in the air it hangs for a
// few frames, then dives forward shedding snow until it lands in the braking.
void Tsarah2::StateDashForward() {
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  if (s.StateFrame == 1) {
    s.SpriteDir = s.Facing;
    s.JumpVelocity = 0;
    s.AirTime = 0;
    SetSpriteCell(SC2(s2DashStart));
    s.SheetIndex = 2;
    s.VelocityX = 2 * s.SpriteDir;
    c.ActionRank = 6;
    if (s.Airborne != 0) {
      s.GravityDivisor = 32;
      s.StateFrame = 200;
    }
  }
  const int32_t f = s.StateFrame;
  const int32_t dir = s.SpriteDir;
  const bool sliding = BattleInfo.SlideCount > 0;
  if (f >= 2 && f <= 50) {
    static constexpr int32_t kRunSpeeds[3] = {4, 7, 0};
    DashRun(f, kRunSpeeds);
    if (c.AxisX * dir <= 0 || c.KeyDown == 1) s.StateFrame = 50;  // brakes from the next frame
    if (c.KeyUp == 1) {
      EnterState(bsAirborne);
      s.HitStunFrames = 2;  // the dash jump
    }
    if ((s.StateFrame & 3) == 3) {
      SpawnObject(okAfterImage, s.X - 20 * dir, s.Y - s.HalfHeight + s.DrawShiftY, 0, s.SpriteAngle);
    }
  } else if (f >= 51 && f <= 60) {
    DashBrake(f, sliding);
  } else if (f == 61) {
    EnterState(bsStand);
  } else if (f > 200) {
    AirDash(f);
  }
  s.X += s.VelocityX;
}

void Tsarah2::AirDash(int32_t f) {
  TPlayerStatus& s = Self();
  const int32_t dir = s.SpriteDir;
  const float facing = F32(s.Facing);
  switch (f) {
    case 201:
      s.SheetIndex = 0;
      SetSpriteCellShifted(SC2(s2AirDash1), -2);
      s.VelocityX = 0;
      break;
    case 205:
      SetSpriteCellShifted(SC2(s2AirDash2), -5);
      s.SheetIndex = 1;
      s.DrawShiftY = -8;
      s.JumpVelocity = 0;
      s.AirTime = 0;
      break;
    case 211:
      SetSpriteCellShifted(SC2(s2AirDash3), 2);
      s.SheetIndex = 2;
      s.DrawShiftY = 0;
      s.VelocityX = 7 * dir;
      s.JumpVelocity = 2;
      s.AirTime = 10;
      Wave(swMecha, 1.1f);
      SpawnObject(s2kSnow, s.X + 12 * dir, s.Y - 30, 0, facing * -0.11f);
      break;
    case 214:
      SetSpriteCellShifted(SC2(s2AirDash4), 2);
      SpawnObject(s2kSnow, s.X + 10 * dir, s.Y - 20, 0, facing * -0.08f);
      SpawnObject(s2kSnow, s.X + 14 * dir, s.Y - 26, 0, facing * -0.11f);
      break;
    case 216:
      SpawnObject(s2kSnow, s.X + 8 * dir, s.Y - 15, 0, facing * -0.09f);
      SpawnObject(s2kSnow, s.X + 10 * dir, s.Y - 22, 0, facing * -0.06f);
      break;
    default:
      break;
  }
  if (f >= 206 && f <= 210) s.AirTime = 0;  // she hangs
  if (f > 214 && (f & 1) != 0) SpawnObject(s2kShardTrail, s.X, s.Y - 36, s.SpriteDir, 0.11f);
  s.X += s.VelocityX;
  if (s.Airborne == 0) {
    s.StateFrame = 50;  // the braking of the ground dash follows
    SystemSound("wsto.wav", 3, 1.0f);
    Ctl().ActionRank = 2;
  }
  if ((s.StateFrame & 3) == 3) {
    SpawnObject(okAfterImage, s.X - 10 * dir, s.Y - s.HalfHeight + s.DrawShiftY - 8, 0, s.SpriteAngle);
  }
}

// The framework's guard; the crouching guard shows its low cell on its first two
// frames, and frame 2 may give a voice.
void Tsarah2::StateGuard() {
  RunCommonState(bsGuard);
  TPlayerStatus& s = Self();
  if (s.BasicState != bsGuard) return;
  if (s.StateFrame <= 2 && s.HitStunFrames == 1 && s.Airborne == 0) SetSpriteCell(SC2(s2CrouchGuardLow));
  if (s.StateFrame == 2) PlayRandomVoice({16, -1, -1});
}

std::span<const int32_t> Tsarah2::Greeting(int32_t charId, int32_t variant) {
  static constexpr int32_t kWary[] = {43, 44, 47};
  static constexpr int32_t kFour[] = {44, 45, 47};
  static constexpr int32_t kFirstSelf[] = {48};
  static constexpr int32_t kOthers[] = {44, 45, 46};
  if (charId == 6 || charId == 8 || charId == 10) return kWary;
  if (charId == 4) return kFour;
  if (charId == 7 && variant == 0) return kFirstSelf;
  return kOthers;  // also her own mirror match
}

// The marks over her head (intro and win pose), from sheet 3.
constexpr TAttachedSprite kMark{.Sheet = 3, .Cell = SC2(s2Mark), .Dx = 5, .Dy = -75};
constexpr TAttachedSprite kMark2{.Sheet = 3, .Cell = SC2(s2Mark2), .Dx = 3, .Dy = -72};

// The intro: a long pose, a greeting chosen by the opponent, a blinking mark over her
// head, then three cells into the stand.
void Tsarah2::StateIntro() {
  TPlayerStatus& s = Self();
  const int32_t f = s.StateFrame;
  if (f == 1) {
    s.SheetIndex = 3;
    SetSpriteCell(SC2(s2Intro1));
  } else if (f == 45) {
    const TPlayerSetup& opp = Selection.Players[Opponent];
    const std::span<const int32_t> voices = Greeting(opp.CharId, opp.Variant);
    if (voices.size() == 1) {
      PlayVoice(voices[0], 1.0f);
    } else {
      PlayRandomVoice(voices);
    }
  } else if (f >= 46 && f <= 130) {
    if ((f & 8) == 8) DrawAttached(kMark);
  } else if (f == 140) {
    SetSpriteCell(SC2(s2Intro2));
  } else if (f == 146) {
    SetSpriteCell(SC2(s2Intro3));
  } else if (f == 152) {
    SetSpriteCell(SC2(s2Intro4));
  } else if (f >= 156) {
    EnterState(bsStand);
  }
}

// The win pose: four cells, then one of three variants (kept in HitReaction) with its
// voice and blinking; the first two end on a last pose with a second mark.
void Tsarah2::StateWinPose() {
  TPlayerStatus& s = Self();
  const int32_t f = s.StateFrame;
  static constexpr TSarah2Cell kSteps[4] = {s2Win1, s2Win2, s2Win3, s2Win4};
  if (f == 40 || f == 46 || f == 52 || f == 58) {
    s.SheetIndex = 3;
    SetSpriteCellShifted(SC2(kSteps[(f - 40) / 6]), 0);
  } else if (f >= 101 && f <= 250) {
    s.HitStunFrames = f % 20;  // the blink phase
    if (f == 101) {
      static constexpr int32_t kVoice[3] = {49, 51, 54};
      static constexpr int32_t kJump[3] = {150, 122, 142};
      s.HitReaction = Random(3);
      PlayVoice(kVoice[s.HitReaction], 1.0f);
      s.StateFrame = kJump[s.HitReaction];
    }
    const bool open = s.HitStunFrames > 9;
    if (s.HitReaction >= 1) {
      SetSpriteCellShifted(SC2(s2WinWink), 0);
      if (!open) DrawAttached(kMark);
    } else {
      SetSpriteCellShifted(SC2(open ? s2Win4 : s2WinBlink), 0);
    }
  } else if (f == 270) {
    s.StateFrame = 300;
  } else if (f >= 301 && f <= 360) {
    s.HitStunFrames = f % 18;
    if (f == 301 && s.HitReaction == 0) PlayVoice(50, 1.0f);
    if (s.HitReaction <= 1) {
      s.SheetIndex = 2;
      SetSpriteCellShifted(SC2(s2WinLast), 0);
      s.DrawShiftX = 2 * s.SpriteDir;
      if (s.HitStunFrames <= 8) DrawAttached(kMark2);
    }
  }
}
