// The air hang and the moves and objects around it, shared by the classes that have
// them.
#include "fighters/common/air_hang_fighter.h"

#include <algorithm>
#include <cmath>

#include "battle/effects.h"
#include "fighters/common/own_fields.h"
#include "media/random.h"
#include "state/game_state.h"

namespace {

// Runs the frame-counted moves of fighters that can hang in the air, and the hit boxes and fading
// pictures those moves spawn. The four travelling moves read MoveFrame, apply what that frame sets
// and then step the body; a dive or wall leap that reaches the stage edge ends in the hang, and a
// button there starts the dive again. For objects, an Init routine fills a slot and its Update
// routine runs it frame by frame, with pictures drawn before their hold test. Both sides share the
// class's HangCells, HangKinds and HangEffects, and the grab box reports its catch through
// Hang.SuperGrabbed. HitStunFrames also carries the jump kind into the airborne state and the
// request for a second slash.
constexpr float kTurn = 6.283f;  // the game's 2π

}  // namespace

// The cost can take the last life: from 101 HP it leaves 1 HP and adds 50 RedDamage, while from
// 100 or less it leaves 0 and adds none. The HP test must follow the subtraction for that to hold.
void TAirHangFighter::PayLifeCost() {
  TPlayerStatus& s = Self();
  if (s.ReleaseMode == 1) return;
  s.HP = std::max(s.HP - 100, 0);
  if (s.HP > 0) s.RedDamage += 50;
}

TAirHangFighter::TAirHangFighter(uint8_t player, uint8_t altColour, const TFighterFrame& frame)
    : TFighter(player, altColour, frame) {
  OwnFields(Hang);
}

// --- pieces ----------------------------------------------------------------------------

TBattleObject& TAirHangFighter::PlaceBox(int32_t slot, const TSpawnArgs& a, int32_t w, int32_t h, int32_t ax,
                                         int32_t ay, int32_t hitsLeft) {
  TBattleObject& o = Object(slot);
  o.X = a.X;
  o.Y = a.Y;
  SetHitBox(o, w, h, ax, ay);
  o.HitsLeft = hitsLeft;
  return o;
}

int32_t TAirHangFighter::SpawnNear(const TBattleObject& o, int32_t kind, int32_t dx, int32_t dy, int32_t p4,
                                   TSpawnWord p5) {
  return SpawnObject(kind, o.X + dx * o.Direction, o.Y + dy, p4, p5);
}

void TAirHangFighter::BodyAfterImage() {
  const TPlayerStatus& s = Self();
  SpawnObject(okAfterImage, s.X + s.DrawShiftX * s.SpriteDir, s.Y - s.HalfHeight, 0, s.SpriteAngle);
}

void TAirHangFighter::AfterImageEmitter(int32_t life) {
  Fade(Object(SpawnObject(okAfterImageEmitter, life, 0))) = 0x88FFFFCC;
}

void TAirHangFighter::FaceOpponent() {
  TPlayerStatus& s = Self();
  if (Opp().X > s.X) {
    s.Facing = 1;
  } else if (Opp().X < s.X) {
    s.Facing = -1;
  }
}

// Works on a copy because the caller's spec is const. OwnBudget leaves the counting to the caller,
// so a box using this must lower its own counter after each contact, as UpdateKick does with
// Param1.
std::optional<uint8_t> TAirHangFighter::StrikeWithoutClash(int32_t slot, const THitSpec& hit) {
  THitSpec own = hit;
  own.OwnBudget = true;
  return HitSequence(slot, own);
}

// Callers repeat this on each frame that should drift, which pins AirTime at 1. A move that wants
// a falling arc instead sets AirTime to 0 and picks a GravityDivisor, as the wall leap does on
// frame 6 and the counter dash on frame 36.
void TAirHangFighter::AirDrift(int32_t v) {
  Self().JumpVelocity = v;
  Self().AirTime = 1;
}

// --- state 51 --------------------------------------------------------------------------

void TAirHangFighter::StateAirHang() {
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  const int32_t f = s.StateFrame;
  if (f <= 8) {
    if (f == 1) {
      s.SheetIndex = 1;
      SetSpriteCellShifted(HangCells.Hang, 0);
      SystemSound("wsto.wav", 3, 1.1f);
      c.ActionRank = 9;
    }
    AirDrift(0);
  } else {
    AirDrift(1);
    // Landing returns at once, so the dive test at the end cannot start a move from the ground.
    if (s.Airborne == 0) {
      EnterState(bsLanding);
      return;
    }
    // Forward is measured against SpriteDir: the product is positive only when the stick points
    // the way the sprite faces.
    if (c.AxisX * s.SpriteDir > 0) {
      if (c.KeyUp > 0) {
        // Y grows downwards, so the smaller values are the higher ones: at Y 119 the jump is kind
        // 3, at Y 120 it is kind 2. The kind reaches the airborne state in HitStunFrames, written
        // after EnterState.
        const int32_t kind = s.Y < 120 ? 3 : 2;
        EnterState(bsAirborne);
        s.HitStunFrames = kind;
      } else {
        EnterState(bsDashForward);
      }
    } else if (f >= 20) {
      EnterState(bsStand);
      s.GravityDivisor = 30;
    }
  }
  // Also on a frame that has just left the hang: a button dives again.
  if ((c.ButtonHold[0] == 1 || c.ButtonHold[1] == 1 || c.ButtonHold[2] == 1) && s.Meter > 0) {
    SpendMeter(s.SpecialCost[1][4]);
    StartMove(30);
  }
}

// --- moves -----------------------------------------------------------------------------

void TAirHangFighter::MoveAirJump() {
  if (MoveHeld()) return;
  TPlayerStatus& s = Self();
  if (s.MoveFrame == 1) {
    OpenMove({.Sheet = 2, .Cell = HangCells.AirJump, .Shift = 0, .Rank = 15, .SpecialTimer = 6});
    s.SpriteDir = -s.SpriteDir;
  } else if (s.MoveFrame == 5) {
    s.Move = 0;
    EnterState(bsAirborne);
    s.HitStunFrames = 3;
    // Counted on frame 5, when the jump really starts; a turn broken off before then adds nothing.
    Hang.AirJumpCount += 1;
  }
}

// Frames 1 to 28 set the pictures and slow the leap from 11 pixels a frame to 4; frames from 101
// on are the landing. The body is invulnerable on frames 1 to 10. A leap that has not landed by
// frame 61 ends there.
void TAirHangFighter::MoveWallLeap() {
  if (MoveHeld()) return;
  TPlayerStatus& s = Self();
  const int32_t f = s.MoveFrame;
  const int32_t dir = s.SpriteDir;
  const float fdir = F32(dir);
  const auto glint = [&](int32_t dy, float angle) { SpawnObject(HangKinds.Glint, s.X, s.Y + dy, 0, angle); };
  switch (f) {
    case 1:
      s.SheetIndex = 2;
      SetSpriteCellShifted(HangCells.Leap[0], 0);
      s.SpriteDir = -s.SpriteDir;  // away from the opponent
      s.Charge = std::max(s.Charge - 20, 0);
      s.Invulnerable = 1;
      Ctl().ActionRank = 15;
      s.SpecialTimer = 99;
      break;
    case 6:
      SetSpriteCellShifted(HangCells.Leap[1], 0);
      s.Airborne = 1;
      // The higher the start, the smaller the rise: Y 90 gives -3, Y 120 gives -6 and Y 200 gives
      // -10.
      s.JumpVelocity = s.Y < 100 ? -3 : s.Y < 150 ? -6 : -10;
      s.AirTime = 0;
      s.GravityDivisor = 18;
      s.VelocityX = 7 * dir;
      EffectSound(7, 3, 1.1f);
      glint(-35, -0.13f);
      Opp().WallPushBack = 0;
      break;
    case 11:
      SetSpriteCellShifted(HangCells.Leap[2], 0);
      s.VelocityX = 11 * dir;
      s.Invulnerable = 0;
      glint(-25, -0.06f);
      break;
    case 16:
      SetSpriteCellShifted(HangCells.Leap[3], 0);
      s.VelocityX = 9 * dir;
      glint(-25, 0.0f);
      break;
    case 20:
      SetSpriteCellShifted(HangCells.Leap[4], 0);
      s.SpriteAngle = 0.24f * fdir;
      s.VelocityX = 6 * dir;
      glint(-23, 0.07f);
      break;
    case 24:
      SetSpriteCellShifted(HangCells.Leap[5], 0);
      s.SpriteAngle = 0.26f * fdir;
      glint(-20, 0.12f);
      s.VelocityX = 4 * dir;
      break;
    case 28:
      SetSpriteCellShifted(HangCells.Leap[6], 0);
      s.SpriteAngle = 0.08f * fdir;
      break;
    case 101:
      s.SheetIndex = 1;
      SetSpriteCellShifted(HangCells.LeapLanding, 0);
      s.DrawShiftY = 0;
      // dir was read before the flip on the next line, so the landing slides on in the leap's
      // direction while the sprite turns back.
      s.VelocityX = 2 * dir;
      s.SpriteDir = -s.SpriteDir;
      s.SpriteAngle = 0.0f;
      Ctl().ActionRank = 9;
      SystemSound("wsto.wav", 3, 1.0f);
      break;
    default:
      break;
  }
  // Parks the counter at 100 so that the next frame is 101 and opens the landing. f keeps this
  // frame's number, so the tests below still see the flight frame.
  if (f >= 21 && f < 100 && s.Airborne == 0) s.MoveFrame = 100;
  s.X += s.VelocityX;
  // The sign of VelocityX matters: a fighter outside the limit but moving back in does not cling.
  // The return keeps the EndMove below from replacing the hang.
  if (f >= 15 && ((s.VelocityX < 0 && s.X < StageMinX) || (s.VelocityX > 0 && s.X > StageMaxX))) {
    EndMove(bsAirHang);
    return;
  }
  if ((f > 60 && f < 100) || f > 106) EndMove();
}

// Two phases share one counter: up to 100 the body flies 6 pixels down a frame, and from 101 it
// slides along the ground. Landing jumps the counter to 100, so the flight's length depends on the
// starting height and the slide's does not.
void TAirHangFighter::MoveDive(const TDiveMove& m) {
  if (MoveHeld()) return;
  TPlayerStatus& s = Self();
  const int32_t f = s.MoveFrame;
  const int32_t dir = s.SpriteDir;
  if (f == 1) {
    s.SheetIndex = 2;
    SetSpriteCellShifted(HangCells.Dive[0], 0);
    s.Airborne = 1;
    AddCharge(15);
    Ctl().ActionRank = 30;
    MoveName = m.Name;
    PayLifeCost();
    s.VelocityX = 6 * dir;
    EffectSound(2, 3, 1.4f);
    SpawnObject(HangKinds.Fan, s.X + 25 * dir, s.Y - 32);
  } else if (f == 4) {
    SetSpriteCellShifted(HangCells.Dive[1], 0);
    s.SpriteAngle = 0.25f * F32(dir);
    s.VelocityX = 24 * dir;
    if (!m.Voices.empty()) PlayRandomVoice(m.Voices);
  }
  if (f <= 100) {
    AirDrift(6);
    s.X += s.VelocityX;
    if (f % 2 != 0) BodyAfterImage();
    // Landing is tested before the edge, so a dive that touches down on the same frame as it
    // passes the limit slides instead of hanging.
    if (s.Airborne == 0) {
      s.MoveFrame = 100;
    } else if ((s.VelocityX < 0 && s.X < StageMinX) || (s.VelocityX > 0 && s.X > StageMaxX)) {
      EndMove(bsAirHang);  // it clings to the stage edge
    }
    return;
  }
  switch (f) {
    case 101:
      SystemSound("wsto.wav", 3, 1.0f);
      s.SheetIndex = 1;
      SetSpriteCellShifted(HangCells.DiveLanding[0], 0);
      s.DrawShiftY = 5;
      // The slide slows in steps: 3 frames of 14, 6 of 9, 4 of 5, then 1 a frame, which makes 42 +
      // 54 + 20 + 6 = 122 pixels by the end of frame 119.
      s.VelocityX = 14 * dir;
      s.SpriteAngle = 0.0f;
      s.SpecialTimer = 15;
      break;
    case 104:
      SetSpriteCellShifted(HangCells.DiveLanding[1], 0);
      s.DrawShiftY = 2;
      s.VelocityX = 9 * dir;
      Ctl().ActionRank = m.LandingRank;
      if (m.LandingTurns) FaceOpponent();
      break;
    case 110:
      s.VelocityX = 5 * dir;
      break;
    case 114:
      s.VelocityX = dir;
      break;
    default:
      break;
  }
  if (f > 119) EndMove();  // the frame still takes its step
  s.X += s.VelocityX;
  if (f % 2 != 0) BattleEffects->SpawnEffect(8, s.X, s.Y + 3, dir);
}

// Steps back 36 pixels over frames 1 to 9, dashes 170 forward by frame 19 (7 × 20 + 3 × 10),
// hovers and turns, dashes 158 back by frame 34 (7 × 20 + 2 × 9), then falls until it lands. There
// is no frame limit on the fall: only Airborne reaching 0 ends the move.
void TAirHangFighter::MoveCounterDash(const TCounterMove& m) {
  if (MoveHeld()) return;
  TPlayerStatus& s = Self();
  const int32_t f = s.MoveFrame;
  const int32_t dir = s.SpriteDir;
  const float fdir = F32(dir);
  const auto burst = [&] { SpawnObject(HangKinds.Burst, s.X + 15 * s.Facing, s.Y - 23, dir, 0.25f); };
  const auto dash = [&] {
    AirDrift(-5);
    s.X += s.VelocityX;
    if (f % 2 != 0) {
      BodyAfterImage();
      SpawnObject(HangKinds.Trail, s.X + 6 * s.SpriteDir, s.Y - 45, s.SpriteDir, 0.153f);
    }
  };
  if (f == 1) {
    s.SheetIndex = 2;
    SetSpriteCell(HangCells.Counter[0]);
    MoveName = m.Name;
    Ctl().ActionRank = 25;
    s.Invulnerable = 1;
    PayLifeCost();
  }
  if (f <= 9) {
    // The order shows on frame 6, where the burst is placed from X: stepping first puts it after
    // six steps (24 pixels), stepping after the keys puts it after five (20).
    if (!m.StepsBackAfterKeys) s.X -= 4 * dir;  // a step back
    if (f == 6) {
      SetSpriteCellShifted(HangCells.Counter[1], 0);
      burst();
      if (!m.Voices.empty()) PlayRandomVoice(m.Voices);
    }
    if (m.StepsBackAfterKeys) s.X -= 4 * dir;
  } else if (f <= 19) {
    if (f == 10) {
      SetSpriteCellShifted(HangCells.Counter[2], 0);
      s.SpriteAngle = 0.1f * fdir;
      s.VelocityX = 20 * dir;
      s.Airborne = 1;
      EffectSound(4, 3, 1.0f);
      SpawnObject(HangKinds.Kick, s.X, s.Y - 40);
    } else if (f == 17) {
      SetSpriteCellShifted(HangCells.Counter[3], 0);
      s.SpriteAngle = 0.0f;
      s.VelocityX = 10 * dir;
    }
    dash();
  } else if (f <= 25) {
    if (f == 20) {
      s.SheetIndex = 1;
      SetSpriteCellShifted(HangCells.CounterTurn, 0);
      s.VelocityX = 0;
      // dir is read again from SpriteDir on each frame, so this flip alone sends the second dash
      // and the fall the other way.
      s.SpriteDir = -s.SpriteDir;
    }
    AirDrift(0);
  } else if (f <= 34) {
    if (f == 26) {
      s.SheetIndex = 2;
      SetSpriteCellShifted(HangCells.Counter[2], 0);
      s.SpriteAngle = 0.1f * fdir;
      s.VelocityX = 20 * dir;  // back the other way
      EffectSound(4, 3, 1.0f);
      burst();
      SpawnObject(HangKinds.Kick, s.X, s.Y - 40);
    } else if (f == 33) {
      SetSpriteCellShifted(HangCells.Counter[3], 0);
      s.SpriteAngle = 0.0f;
      s.VelocityX = 9 * dir;
      if (m.SecondDashEndsInvulnerability) s.Invulnerable = 0;
    }
    dash();
  } else {
    switch (f) {
      case 36:
        SetSpriteCellShifted(HangCells.CounterFall[0], 0);
        s.SpriteAngle = 0.25f * fdir;
        s.VelocityX = 5 * dir;
        s.AirTime = 0;
        s.GravityDivisor = 38;
        break;
      case 40:
        s.SpriteAngle = 0.5f * fdir;
        s.VelocityX = 3 * dir;
        break;
      case 44:
        s.SpriteAngle = 0.75f * fdir;
        s.VelocityX = 2 * dir;
        break;
      case 48:
        s.SpriteAngle = 0.0f;
        break;
      case 52:
        SetSpriteCellShifted(HangCells.CounterFall[1], 0);
        s.SpriteAngle = -0.08f * fdir;
        break;
      case 56:
        SetSpriteCellShifted(HangCells.CounterFall[2], 0);
        s.SpriteAngle = 0.0f;
        break;
      default:
        break;
    }
    s.X += s.VelocityX;
    if (s.Airborne == 0) EndMove(bsLanding);
  }
}

// --- the normals ------------------------------------------------------------------------

void TAirHangFighter::SecondSlashRequest(const TSecondSlash& m) {
  TPlayerStatus& s = Self();
  if (Ctl().ButtonHold[0] == 1 && s.MoveFrame >= m.From && s.MoveFrame <= m.To) s.HitStunFrames = 1;
}

void TAirHangFighter::SlashNormalFrame(int32_t move, int32_t frame, int32_t box, const TSecondSlash& m,
                                       int32_t emitterLife) {
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  switch (move) {
    case 1:
      // The request is tested before SingleEnd, so it wins should the two frames be equal. Without
      // a request the move plays on to SingleEnd; with one it skips to frame Jump, from where
      // SecondFrame can spawn the second box.
      if (frame == m.To && s.HitStunFrames == 1) {
        s.MoveFrame = m.Jump;
        ApplyKey(m.Key);
        c.ActionRank = m.Rank;
        if (!m.Voices.empty()) PlayRandomVoice(m.Voices);
      } else if (frame == m.SingleEnd) {
        EndMove(bsStand);
      } else if (frame == m.SecondFrame) {
        TBattleObject& o = Object(SpawnObject(1, s.X + 18 * s.SpriteDir, s.Y - 53));
        o.Damage = m.Damage;
        ScaleY(o).SetFloat(-1.0f);
        SystemSound("wkaze1.wav", 3, 1.18f);
      }
      break;
    case 4:
      if (box != NoSlot) {
        // The anchor is half the width, so the narrowed box stays centred on the object.
        TBattleObject& o = Object(box);
        o.Width = 36;
        o.AnchorX = 18;
      }
      break;
    case 6:
      if (frame >= 14 && c.KeyUp > 0 && s.MoveHit != 0) {
        SetBasicState(bsAirborne);
        s.JumpVelocity = -6;
        s.Move = 0;
        s.HitStunFrames = 1;
        AfterImageEmitter(emitterLife);
        c.ActionRank = 9;
      }
      break;
    case 8:
      // The rank falls by 4 over the whole move if both frames are reached, whether or not
      // anything was hit.
      if (frame == 11 || frame == 18) c.ActionRank -= 2;
      break;
    default:
      break;
  }
}

void TAirHangFighter::SlashBoxAfterHit(const TBattleObject& o, uint8_t result) {
  TPlayerStatus& opp = Opp();
  switch (o.Kind) {
    case 4:
    case 5:
      // No test of the result: a guarded air hit lowers the rank as much as a clean one.
      Ctl().ActionRank -= 2;
      break;
    case 6:
      if (result == hrLaunched) opp.VelocityX = 7 * o.Direction;
      break;
    case 7:
      if (result != hrGuarded) {
        opp.JumpVelocity = -5;
        ScaleDamage(Opponent, 85);
      }
      break;
    default:
      break;
  }
}

// --- the shared kinds ------------------------------------------------------------------

void TAirHangFighter::InitPlain(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  Fade(o) = 0;
  o.X = a.X;
  o.Y = a.Y;
  Scale(o).SetFloat(a.P5.AsFloat());
  o.HitsLeft = 0;
  o.FxAngle = 0.0f;
}

void TAirHangFighter::InitSlash(int32_t slot, const TSpawnArgs& a) {
  InitPlain(slot, a);
  TBattleObject& o = Object(slot);
  o.Direction = a.P4;
  // Multiplying by the direction mirrors the angle: P5 0.25 gives 0.25 facing right and -0.25
  // facing left. InitPlain has also put P5 in Scale, which the trail and the burst do not read.
  o.FxAngle = F32(a.P4) * a.P5.AsFloat();
}

void TAirHangFighter::UpdateTrail(int32_t slot) {
  TBattleObject& o = Object(slot);
  DrawCell(7, 0xFFFFFFFF - Fade(o), HangCells.Trail, o.X - CameraX, o.Y - CameraY, -F32(o.Direction), 1.0f, o.FxAngle,
           BlendAdd, 104, HangEffects.TrailFilter);
  if (!EffectGoesOn(slot, 19)) return;
  if (SparksPaused()) {
    o.Age -= 1;
    return;
  }
  // Fade is subtracted from a packed colour as one number, so no byte may grow past the one it is
  // taken from. Ages 6 to 19 give 14 steps: 14 × 0x11 = 0xEE and 14 × 0x12 = 0xFC, both within
  // 0xFF. A longer life needs a smaller step.
  if (o.Age >= 6) Fade(o) += 0x11120000;
}

void TAirHangFighter::UpdateBurst(int32_t slot) {
  TBattleObject& o = Object(slot);
  // Each stage: its picture, offset and the strength of its additive copy.
  struct Stage {
    int32_t To, Cell, Dx, Dy;
    uint32_t Add;
  };
  constexpr Stage kStages[] = {{4, 0, 21, 0, 0xAAFFFFFF}, {8, 1, 7, -17, 0x66FFFFFF}, {12, 2, 2, -8, 0x44FFFFFF},
                               {16, 3, -14, -8, 0x22FFFFFF}};
  const int32_t d = o.Direction;
  const float sx = F32(d);
  if (o.Age >= 17) {
    const int32_t x = o.X + 14 * d - CameraX, y = o.Y - 6 - CameraY;
    DrawCell(7, 0x11FFFFFF, HangCells.Burst[0], x, y, sx, 1.0f, o.FxAngle, BlendAlpha, 103);
    DrawCell(7, 0x88FFFFFF - Fade(o), HangCells.Burst[0], x, y, sx, 1.0f, o.FxAngle, BlendAdd, 104);
  } else {
    for (const Stage& st : kStages) {
      // The first stage whose To is not below Age is drawn and the loop stops, so the table must
      // stay in rising order: Age 5 passes the stage ending at 4 and takes the one ending at 8.
      if (o.Age > st.To) continue;
      const int32_t x = o.X + st.Dx * d - CameraX, y = o.Y + st.Dy - CameraY;
      const int32_t layer = st.Cell == 1 ? HangEffects.BurstSecondLayer : 103;
      DrawCell(7, 0x88FFFFFF - Fade(o), HangCells.Burst[st.Cell], x, y, sx, 1.0f, o.FxAngle, BlendAlpha, layer);
      DrawCell(7, st.Add, HangCells.Burst[st.Cell], x, y, sx, 1.0f, o.FxAngle, BlendAdd, layer + 1);
      break;
    }
  }
  if (!EffectGoesOn(slot, 22)) return;
  if (SparksPaused()) {
    // Takes back the frame's ageing, so the stage picture stands still along with the fade.
    o.Age -= 1;
    return;
  }
  if (o.Age >= 5) Fade(o) += 0x05060000;
}

void TAirHangFighter::InitRing(int32_t slot, const TSpawnArgs& a) {
  InitPlain(slot, a);
  ScaleY(Object(slot)).SetFloat(1.0f);
}

void TAirHangFighter::UpdateRing(int32_t slot) {
  TBattleObject& o = Object(slot);
  // The rise comes from Age and is not stored: at age 10 the ring is drawn 20 pixels above its Y.
  // Only its height is stretched, by 0.04 a frame.
  DrawCell(7, 0xFFFFFFFF - Fade(o), HangCells.Ring, o.X - CameraX, o.Y - 2 * o.Age - CameraY, F32(o.Direction),
           ScaleY(o).AsFloat(), 0.0f, BlendAdd, 104);
  if (!EffectGoesOn(slot, 24)) return;
  Fade(o) += 0x07000000;
  ScaleY(o).SetFloat(ScaleY(o).AsFloat() + 0.04f);
}

namespace {

// A particle's velocity from its angle and speed: along the angle, up at angle 0.
void AimParticle(TBattleObject& o) {
  // Angles are fractions of a turn: 0.25 gives a velocity of (speed, 0), to the right. The cosine
  // is negated because Y grows downwards.
  const float speed = Speed(o).AsFloat();
  o.FxVX = std::sin(kTurn * o.FxAngle) * speed;
  o.FxVY = -std::cos(kTurn * o.FxAngle) * speed;
}

}  // namespace

void TAirHangFighter::InitParticle(int32_t slot, const TSpawnArgs& a) {
  InitPlain(slot, a);
  TBattleObject& o = Object(slot);
  Scale(o).SetFloat(1.2f);
  o.FxX = F32(o.X);
  o.FxY = F32(o.Y);
  // The fraction is drawn before the speed; swapping the two draws would change the results from a
  // given seed and break agreement between recorded and replayed matches.
  const double r = RandomFraction();
  const double d = o.Direction;
  // With Direction 1 and r 0.4, P4 0 gives 0.1 + 0.45 = 0.55 of a turn, a mostly downward course,
  // while any other P4 gives -0.1, up and slightly to the left.
  o.FxAngle = static_cast<float>(a.P4 == 0 ? (r / 4 + 0.45) * d : r / 4 * -d);
  const int32_t extra = Random(3);
  Speed(o).SetFloat(F32(4 + extra));
  AimParticle(o);
}

void TAirHangFighter::UpdateParticle(int32_t slot) {
  TBattleObject& o = Object(slot);
  const float scale = Scale(o).AsFloat();
  DrawCell(7, 0xFFFFFFFF - Fade(o), HangCells.Particle, RoundHalfEven(o.FxX) - CameraX, RoundHalfEven(o.FxY) - CameraY,
           scale * F32(o.Direction), scale, o.FxAngle, BlendAdd, 104, 1);
  if (EffectHeld(slot)) return;
  Scale(o).SetFloat(scale * 0.97f);
  o.FxX += o.FxVX;
  o.FxY += o.FxVY;
  Fade(o) += 0x04050000;
  // This ending stands in for the life test of the other pictures. Equality is enough because the
  // age moves by one at a time.
  if (o.Age == 28) {
    o.Kind = 0;
    return;
  }
  if (o.Age > 6 && o.Age % 2 != 0) {
    // Odd ages 7 to 27 brake eleven times, leaving about 5 percent of the speed. The velocity is
    // derived from Speed, so AimParticle must run again after each change.
    Speed(o).SetFloat(Speed(o).AsFloat() * 0.76f);
    AimParticle(o);
  }
}

void TAirHangFighter::UpdateSplash(int32_t slot) {
  TBattleObject& o = Object(slot);
  const float scale = Scale(o).AsFloat();
  const float sx = scale * F32(o.Direction);
  const int32_t d = o.Direction;
  // Offsets are multiplied by the direction, so the splash is mirrored as a whole and not just
  // picture by picture.
  const auto draw = [&](int32_t cell, int32_t dx, int32_t dy, float scaleX, uint32_t colour, int32_t blend) {
    DrawCell(6, colour, HangCells.Splash[cell], o.X + dx * d - CameraX, o.Y + dy - CameraY, scaleX, scale, 0.0f, blend,
             103);
  };
  if (o.Age <= 4) {
    draw(0, -1, 0, HangEffects.SplashMirrorsYoung ? -sx : sx, 0xFFFFFFFF, BlendScreen);
  } else if (o.Age <= 7) {
    draw(1, 3, -3, sx, 0xFFFFFFFF, BlendAdd);
  } else if (o.Age <= 10) {
    draw(2, 5, -6, sx, 0xFFFFFFFF, BlendAdd);
  } else {
    draw(2, 6, -7, sx, 0xDD44FFFF, BlendAdd);
  }
  if (!EffectGoesOn(slot, 14)) return;
  Scale(o).SetFloat(scale + 0.04f);
  o.Y -= 1;
  if (o.Age % 2 != 0) o.X += d;
}

void TAirHangFighter::InitAngled(int32_t slot, const TSpawnArgs& a) {
  InitPlain(slot, a);
  TBattleObject& o = Object(slot);
  o.FxAngle = F32(o.Direction) * a.P5.AsFloat();
}

// The caller must match Life and Step so that no byte of Fade outgrows the colour: the glint's 16
// steps of 0x0A reach 0xA0.
void TAirHangFighter::UpdateFading(int32_t slot, const TFadingSprite& f) {
  TBattleObject& o = Object(slot);
  DrawCell(f.Sheet, 0xFFFFFFFF - Fade(o), f.Cell, o.X + f.Dx * o.Direction - CameraX, o.Y - CameraY,
           f.ScaleX * F32(o.Direction), 1.0f, o.FxAngle, BlendAdd, f.Layer);
  if (!EffectGoesOn(slot, f.Life)) return;
  Fade(o) += f.Step;
}

// HoldObject is not called at all for a class with Hold off.
bool TAirHangFighter::EffectHeld(int32_t slot) { return HangEffects.Hold && HoldObject(slot); }

// True does not mean the object is still alive: on the frame that frees it the caller still takes
// its last fade or move. With a life of 19, an object of age 20 on a held frame goes at once under
// FreeBeforeHold, and otherwise stays until the hold ends.
bool TAirHangFighter::EffectGoesOn(int32_t slot, int32_t life) {
  TBattleObject& o = Object(slot);
  if (HangEffects.FreeBeforeHold) FreeAfter(o, life);
  if (EffectHeld(slot)) return false;
  if (!HangEffects.FreeBeforeHold) FreeAfter(o, life);
  return true;
}

void TAirHangFighter::UpdateGlint(int32_t slot) {
  UpdateFading(slot, TFadingSprite{6, HangCells.Glint, 0, 1.0f, 104, 16, 0x0A0A0000});
}

namespace {

constexpr THitSpec kKickHit = [] {
  THitSpec h = WithPauses(HitOf(bsLaunched, 114, 65, 0, 0, 2, 22, 0, 1, 23), 10, 11);
  h.OwnBudget = true;
  return h;
}();
// PushX and HitY depend on where the box is and which way it faces, so UpdateSuperGrab writes them
// into a copy on each frame.
constexpr THitSpec kSuperGrabHit = HitOf(bsLaunched, 134, 129, 0, 0, 4, 29, 0, 0, 23);

}  // namespace

void TAirHangFighter::InitKick(int32_t slot, const TSpawnArgs& a) {
  PlaceBox(slot, a, 50, 38, 25, 19, 0);
}

// Rises forward from age 3 with a budget of two hits, taking no clash test.
void TAirHangFighter::UpdateKick(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (HoldObject(slot)) return;
  FreeAfter(o, 8);
  if (o.Age >= 3) {
    o.X += 16 * o.Direction;
    o.Y -= 4;
  }
  if (o.Age == 3) Param1(o).SetInt(2);
  if (Param1(o).AsInt() < 1) return;
  THitSpec hit = kKickHit;
  hit.HitY = o.Y;
  // The optional tests for contact, not for the kind of result, so a guarded hit uses up the
  // budget too.
  if (StrikeWithoutClash(slot, hit)) Param1(o).SetInt(Param1(o).AsInt() - 1);
}

void TAirHangFighter::InitFan(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = PlaceBox(slot, a, 58, 30, 29, 15, 0);
  Param1(o).SetInt(a.P4);
}

// Flies down and ahead of the dive; once the dive has landed or ended it lives five
// frames more.
void TAirHangFighter::UpdateFan(int32_t slot) {
  TBattleObject& o = Object(slot);
  const int32_t d = o.Direction;
  DrawCell(7, 0xAAFFFFFF - Fade(o), HangCells.Trail, o.X + 6 * d - CameraX, o.Y - 10 - CameraY, -F32(d), 1.0f,
           0.25f * F32(d), BlendAdd, 104);
  if (HoldObject(slot)) return;
  const TPlayerStatus& s = Self();
  // The age test lets this happen once. Without it the age would be set back to 36 on each later
  // frame and the fan would never reach its end at 40.
  if (o.Age <= 35 && (s.Y > 368 || s.Move < 30 || s.Move > 32)) o.Age = 36;
  FreeAfter(o, 40);
  if (o.Age >= 2) {
    if (o.Age % 2 != 0) SpawnNear(o, HangKinds.Trail, -10, -16, d, 0.25f * F32(d));
    o.X += 18 * d;
    o.Y += 6;
  }
  if (o.Age == 4 || o.Age == 7) SpawnNear(o, HangKinds.Burst, -25, 23, d, 0.25f);
  if (o.Age == 2) {
    // The fan starts with no hits and gets its single one here, at age 2, although FanHit is
    // called on every frame that is not held.
    o.HitsLeft = 1;
    SpawnNear(o, HangKinds.Burst, -28, 12, -d, 0.25f);
  }
  if (o.Age % 3 == 1) SpawnObject(HangKinds.Particle, o.X, o.Y - 10, 1);
  FanHit(slot);
}

void TAirHangFighter::InitSuperGrab(int32_t slot, const TSpawnArgs& a) {
  PlaceBox(slot, a, 48, 48, 24, 24, 1);
}

// Rides the super's dash in front of the body; a hit that is not guarded catches the
// opponent, held in the thrown state until the super lets go.
void TAirHangFighter::UpdateSuperGrab(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (HoldObject(slot)) return;
  // SuperGrabbed must be 0 again before another super spawns its box, or that box removes itself
  // on its first update without testing for a hit.
  if (Hang.SuperGrabbed != 0) {  // the super holds its catch: the box goes at once
    o.Kind = 0;
    return;
  }
  FreeAfter(o, 8);  // its last frame still grabs
  TPlayerStatus& s = Self();
  o.X = s.X + 5 * o.Direction;
  o.Y = s.Y - 26;
  THitSpec hit = kSuperGrabHit;
  hit.PushX = o.Direction;
  hit.HitY = o.Y;
  const std::optional<uint8_t> r = HitSequence(slot, hit);
  // The empty result has to be tested first, since reading an optional without a value is
  // undefined. In both cases the box stays and tries again next frame while its life and hits
  // last.
  if (!r || *r == hrGuarded) return;
  Hang.SuperGrabbed = 1;
  ForceState(bsThrown, Opponent);
  Opp().SpriteDir = -o.Direction;
  // Written after ForceState, so the thrown state starts from 0 whatever stun the hit has just
  // set.
  Opp().HitStunFrames = 0;
  s.NoPush = 1;
  s.Invulnerable = 1;
  HoldVictim(SuperGrabRelease);
}
