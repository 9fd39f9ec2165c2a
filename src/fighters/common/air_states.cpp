// The air pieces of the classes that jump twice, glide and vanish: the jump with its
// second jump, the glide, the vanishing back dash and the walking bob.
#include "fighters/common/air_states.h"

#include <algorithm>

#include "fighters/common/fighter.h"
#include "state/game_state.h"

namespace {

// The landing frames of the jump: the touch-down goes to the first, the recovery cell
// shows on the second, the fighter stands on the third.
constexpr int32_t kTouchDownFrame = 46;
constexpr int32_t kRecoveryFrame = 49;
constexpr int32_t kStandFrame = 52;
// The flight's counter stays here until the touch-down.
constexpr int32_t kFlightHold = 30;

}  // namespace

// Steps the tracker by reading up once per call: 0 waits for up to be let go, 1 waits for a fresh
// press. Release and press therefore fall in different calls, so holding up from the first jump
// does not spend the second. Returns true only on the call that starts the jump; at 3 neither test
// passes.
bool TFighter::SecondJump(int32_t& airJump, int32_t maxRank) {
  TPlayerStatus& s = Self();
  const TPlayerControl& c = Ctl();
  const bool upHeld = c.KeyUp != 0;
  if (airJump == 0 && !upHeld) {
    airJump = 1;
    return false;
  }
  if (airJump != 1 || !upHeld || c.ActionRank > maxRank) return false;
  s.Move = 0;
  s.HitPause = 0;
  EnterState(bsAirborne);
  airJump = 3;
  return true;
}

void TFighter::StateDoubleJump(const TDoubleJump& j, int32_t& airJump) {
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  const int32_t f = s.StateFrame;
  if (f >= kStandFrame) {
    EnterState(bsStand);
    return;
  }
  if (f < j.TakeOffFrame) {
    c.ActionRank = j.TakeOffRank;
    SetSpriteCell(j.TakeOffCell);
  } else if (f == j.TakeOffFrame) {
    s.JumpVelocity = j.JumpVelocity;
    s.AirTime = j.AirTime;
    // With the default speeds and SpriteDir 1, AxisX 1 gives 4, −1 gives −3 and 0 gives 0; the
    // slide's correction turns these into 3, −2 and 0.
    s.VelocityX = c.AxisX * (c.AxisX * s.SpriteDir > 0 ? j.ForwardSpeedX : j.SpeedX);
    if (j.SlideSlowsTakeOff && BattleInfo.SlideCount > 0) s.VelocityX -= c.AxisX;
    s.GravityDivisor = j.GravityDivisor;
    c.ActionRank = 0;
    s.Airborne = 1;
  } else if (f < kTouchDownFrame) {
    // Without the hold a long fall would count up to 46 and run the landing frames in the air.
    if (s.StateFrame > kFlightHold) s.StateFrame = kFlightHold;
    if (s.StateFrame == j.ClearFrame) {
      s.Invulnerable = 0;
      c.ActionRank = 0;
    }
    for (const TFlightCell& cell : j.FlightCells) {
      if (s.VelocityY < cell.MinVelocityY) continue;
      SetSpriteCell(cell.Cell);
      if (cell.Sheet >= 0) s.SheetIndex = cell.Sheet;
      break;
    }
  } else {
    s.SpriteAngle = 0.0f;
    if (f == kRecoveryFrame) SetSpriteCellShifted(j.RecoveryCell, j.RecoveryShift);
  }
  if (f > j.TakeOffFrame) {
    MoveX();
    // The frame test makes the touch-down happen once: setting StateFrame to 46 fails it on the
    // grounded frames that follow.
    if (s.Airborne == 0 && s.StateFrame < kTouchDownFrame) {
      s.StateFrame = kTouchDownFrame;
      SetSpriteCellShifted(j.TouchDownCell, j.TouchDownShift);
      s.SheetIndex = j.TouchDownSheet;
      s.VelocityX = 0;
      SystemSound("wsto.wav", 3, j.TouchDownPitch);
    }
  }
  SecondJump(airJump);
}

void TFighter::StateGlideDash(const TGlideDash& g) {
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  const int32_t f = s.StateFrame;
  const int32_t dir = s.SpriteDir;
  if (f == 1) {
    c.ActionRank = 9;
    SetSpriteCell(g.StartCell);
    if (g.StartColour) s.BodyColor = *g.StartColour;
  } else if (f == g.GlideFrame) {
    const bool slowed = g.SlideSpeed != 0 && BattleInfo.SlideCount > 0 && s.Airborne == 0;
    s.VelocityX = (slowed ? g.SlideSpeed : g.Speed) * dir;
    SetSpriteCell(g.GlideCell);
    if (g.GlideColour) s.BodyColor = *g.GlideColour;
    if (g.GlideInvulnerable) s.Invulnerable = 1;
    c.ActionRank = 1;
  } else if (f > g.GlideFrame && f <= g.GlideEnd) {
    MoveX();
    s.AirTime = -1;
    s.JumpVelocity = 0;
    // Neutral counts as released too. With the defaults, letting go on frame 13 sets the counter
    // to 40, so the next frame is 41 and the slowing starts at once.
    if (f >= g.HoldFrom && c.AxisX * dir < 1) s.StateFrame = g.GlideEnd;
  } else if (f > g.GlideEnd) {
    const int32_t late = f - g.GlideEnd;
    if (late == 1) {
      SetSpriteCell(g.SlowCell);
      s.VelocityX = 3 * dir;
      s.SheetIndex = g.SlowSheet;
      if (g.StartColour) s.BodyColor = *g.StartColour;
      if (g.GlideInvulnerable) s.Invulnerable = 0;
    } else if (late == 5) {
      if (g.StepShift) {
        SetSpriteCellShifted(g.StepCell, *g.StepShift);
      } else {
        SetSpriteCell(g.StepCell);
      }
      s.VelocityX = dir;
      s.SheetIndex = g.StepSheet;
    } else if (late == 10) {
      EnterState(bsStand);
    }
    if (late < 10 || g.MovesOnStandFrame) MoveX();
  }
  // Reads StateFrame anew instead of f, since the branches above may have changed it. A full glide
  // with the defaults leaves images on 7, 15, 23, 31, 39 and 47.
  if ((s.StateFrame & 7) == 7) {
    SpawnObject(okAfterImage, s.X - g.AfterImageBack * dir, s.Y - s.HalfHeight, 0, s.SpriteAngle);
  }
}

void TFighter::StateVanishingDash(const TVanishingDash& v) {
  TPlayerStatus& s = Self();
  const int32_t f = s.StateFrame;
  if (f == 1) {
    if (v.StopsOnStart) s.VelocityX = 0;
    Ctl().ActionRank = 9;
  }
  KeyCells(f, v.Cells);
  ColourKeys(f, v.Colours);
  if (f == v.FadeFrame) {
    s.Invulnerable = 1;
    s.Airborne = 1;
  }
  // X is moved directly, by the held direction and not by the facing; holding it through the
  // default frames 24 to 39 gives 16 × 6 = 96.
  if (f >= v.SteerFrom && f <= v.SteerTo) s.X += v.SteerSpeed * Ctl().AxisX;
  if (f == v.SettleFrame) {
    s.Invulnerable = 1;
    s.AirTime = 0;
    s.JumpVelocity = 0;
  }
  // Runs after the settle step, so SettleFrame must lie beyond FloatTo, or AirTime would go back
  // to −1 here.
  if (f >= v.FadeFrame && f <= v.FloatTo) {
    s.AirTime = -1;
    s.JumpVelocity = 0;
  }
  if (f == v.StandFrame) EnterState(bsStand);
}

void TFighter::WalkBob(std::span<const int32_t, 8> bob) {
  TPlayerStatus& s = Self();
  if (s.HitStunFrames > 23) s.HitStunFrames = 0;
  // HitStunFrames serves as the bob's clock: 24 calls make one cycle and each entry lasts three,
  // so count 10 shows entry 3. The clamp matters for a negative count.
  s.DrawShiftY = bob[static_cast<size_t>(std::clamp(s.HitStunFrames / 3, 0, 7))];
  s.HitStunFrames += 1;
}
