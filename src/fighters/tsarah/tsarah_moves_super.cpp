// Tsarah's super (move 66): a rising grab dash; with the opponent caught, the slam
// into the stage edge, the dive into the floor and fourteen beams over the fallen
// opponent; without, it ends one frame after the edge. Its objects: the screen tint
// (47), its motes (48), the beams (49) and their cards (61).
#include <cmath>

#include "battle/effects.h"
#include "fighters/tsarah/tsarah.h"
#include "media/random.h"
#include "state/game_state.h"

namespace {

constexpr float kTurn = 6.283f;  // the game's 2π

// The beams by count: offset from the body (x times dir) and angle (times dir).
struct TBeamSpot {
  int32_t Dx, Dy;
  float Angle;
};
constexpr TBeamSpot kBeams[14] = {{10, 0, -0.22f},    {60, 0, -0.1f},     {28, -10, -0.2f},   {59, -18, -0.17f},
                                  {46, -24, -0.19f},  {26, -38, -0.21f},  {84, -40, -0.15f},  {42, -62, -0.18f},
                                  {72, -69, -0.17f},  {91, -88, -0.14f},  {42, -89, -0.25f},  {75, -98, -0.19f},
                                  {64, -112, -0.22f}, {92, -130, -0.17f}};

}  // namespace

void Tsarah::SuperReincarnation() {
  if (MoveHeld()) return;
  TPlayerStatus& s = Self();
  const int32_t f = s.MoveFrame;
  const int32_t dir = s.SpriteDir;
  int32_t& loops = s.HitStunFrames;
  if (f >= 600) {
    if (f >= 601) EndMove(bsStand);
    return;
  }
  switch (f) {
    case 1: {
      static constexpr TMoveOpening kOpening{.Sheet = 3, .Cell = SC(scSuperCast), .Shift = 0, .Rank = 99,
                                             .Recovery = 8, .Invulnerable = 1, .Name = "ﾘｲﾝｶｰﾈｰｼｮﾝ"};
      OpenMove(kOpening);
      PayLifeCost();
      loops = 0;
      Hang.SuperGrabbed = 0;
      PlayRandomVoice({20, 21});
      break;
    }
    case 5:
      s.Charge /= 2;
      StartSuperFlash();
      break;
    case 45:
      EndFlash();
      s.Invulnerable = 1;
      Flash(60, 0x88000000);
      s.SheetIndex = 2;
      Cell(scSuperReady, 0);
      SpawnAt(skBurst, 15 * s.Facing, -23, dir, 0.25f);
      s.MoveFrame = 97;
      break;
    default:
      break;
  }
  if (f >= 101 && f <= 200) {
    SuperDash(f);
  } else if (f >= 201 && f <= 300) {
    SuperSlam(f);
  } else if (f >= 301 && f <= 399) {
    SuperBeams(f);
  }
  if (s.Move != 66 || s.MoveFrame >= 600) return;
  if (f >= 101 && f <= 399) s.X += s.VelocityX;
}

// Frames 101-200: the dash that carries a caught opponent to the stage edge.
void Tsarah::SuperDash(int32_t f) {
  TPlayerStatus& s = Self();
  TPlayerStatus& o = Opp();
  const int32_t dir = s.SpriteDir;
  if (f == 101) {
    s.SheetIndex = 2;
    Cell(scCounterDash, 0);
    s.SpriteAngle = 0.12f * F32(dir);
    s.VelocityX = 20 * dir;
    s.Airborne = 1;
    Wave(swHit, 1.0f);
    SpawnObject(skSuperGrab, s.X, s.Y - 40);
    Flash(60, 0x88000000);
  }
  // She rises and moves on before the edge test: gravity has already kept X on the
  // stage this frame, so only this step can carry her past its edge. The frame's own
  // step at its end (SuperReincarnation) comes on top: the dash moves twice VelocityX.
  AirDrift(-12);
  s.X += s.VelocityX;
  if (f % 2 != 0) {
    SpawnAt(skParticle, 0, -10);
    SpawnAt(skTrail, 6 * dir, -45, dir, 0.105f);
  }
  if (Hang.SuperGrabbed != 0) {
    o.X = s.X + 32 * dir;
    o.Y = s.Y - 10;
  }
  if (!((dir > 0 && s.X > 480) || (dir < 0 && s.X < 20))) return;
  // The stage edge: she turns; without a catch the super is over.
  s.SheetIndex = 1;
  Cell(scSuperTurn, -2);
  s.SpriteAngle = 0.0f;
  s.SpriteDir = -dir;
  if (Hang.SuperGrabbed == 0) {
    s.MoveFrame = 600;
    return;
  }
  s.MoveFrame = 200;
  const int32_t nd = s.SpriteDir;
  o.SpriteDir = -nd;
  THitSpec slam = tsarah_hits::SuperSlam;
  slam.PushX *= nd;
  slam.HitY = s.Y;
  DealHit(slam);
  o.JumpVelocity = 0;
  o.GravityDivisor = 23;
  o.StunGauge = 0;
  BattleEffects->SpawnEffect(fxHitBurst, s.X - 6 * nd, s.Y - 30, s.Facing);
}

// Frames 201-300: the hover after the slam, the fast dive and the landing on the
// opponent.
void Tsarah::SuperSlam(int32_t f) {
  TPlayerStatus& s = Self();
  TPlayerStatus& o = Opp();
  const int32_t dir = s.SpriteDir;
  const float fdir = F32(dir);
  if (f <= 212) {
    s.JumpVelocity = 0;
    s.AirTime = 0;
    if (f == 212) {
      s.SheetIndex = 2;
      Cell(scLeap3, 0);
      s.GravityDivisor = 10;
      s.VelocityX = 12 * dir;
      s.MoveFrame = 250;
    }
    return;
  }
  if (f < 251) return;
  if (f == 255) {
    Cell(scSuperSlam, 0);
    s.SpriteAngle = 0.35f * fdir;
    s.VelocityX = 9 * dir;
    ForceState(bsThrown, Opponent);
    o.HitStunFrames = 0;
    o.DrawShiftY = o.DownShiftY;
    o.Airborne = 0;
    o.SpriteAngle = 0.08f * fdir;
  } else if (f == 262) {
    o.SpriteAngle = 0.12f * fdir;
  } else if (f == 296) {
    s.MoveFrame = 290;
  }
  if (s.MoveFrame >= 260) {
    o.X = s.X + 15 * dir;
    o.Y = s.Y - 20;
  }
  if (s.Airborne == 0) {
    Cell(scSuperLand, 0);
    s.SpriteAngle = 0.0f;
    o.SpriteAngle = 0.0f;
    s.VelocityX = 6 * dir;
    s.MoveFrame = 300;
    Wave(swMecha, 1.1f);
    o.Y = s.Y;
    o.HitStunFrames = 7;  // lying
  }
}

// Frames 301-399: the kneel, the poses and the fourteen beams.
void Tsarah::SuperBeams(int32_t f) {
  TPlayerStatus& s = Self();
  TPlayerStatus& o = Opp();
  const int32_t dir = s.SpriteDir;
  int32_t& loops = s.HitStunFrames;
  int32_t& beams = s.HitReaction;
  if (f <= 330) {
    if (f == 307) {
      s.SheetIndex = 3;
      Cell(scSuperKneel, -5);
      s.VelocityX = 3 * dir;
      SpawnAt(skScreenTint, 0, 0);
      Flash(40, 0xAA000000);
    } else if (f == 318) {
      Cell(scSuperPose1, 0);
      s.VelocityX = 0;
      beams = 0;
      SpawnAt(skScreenTint, 0, 0);
      Flash(160, 0xCC000000);
      PlayVoice(26, 1.0f);
    }
    o.X = s.X + dir;
    if ((f & 3) == 3) BattleEffects->SpawnEffect(fxPuff, s.X, s.Y + 3, dir);
    return;
  }
  switch (f) {
    case 340:
      Cell(scSuperPose2, 1);
      break;
    case 343:
      loops += 1;
      if (loops < 3) {
        s.MoveFrame = 337;
        Cell(scSuperPose1, 0);
      }
      break;
    case 355:
      Cell(scSuperPose3, -6);
      break;
    case 360:
      Cell(scSuperPose4, -2);
      break;
    case 365:
      Cell(scSuperPose5, -2);
      break;
    case 370:
      Cell(scSuperPose6, -4);
      break;
    case 375:
      Cell(scSuperPose5, -2);
      loops += 1;
      if (loops < 10) {
        s.MoveFrame = 365;
      } else {
        PlayerControl[Opponent].InputLocked = 0;
      }
      break;
    case 399:
      EndMove(bsStand);
      return;
    default:
      break;
  }
  if (f > 365 && f % 6 == 1 && beams < 14) {
    const TBeamSpot& b = kBeams[beams];
    SpawnAt(skBeam, b.Dx * dir, b.Dy, dir, b.Angle * F32(dir));
    beams += 1;
  }
}

// --- kinds 47, 48: the screen tint and its motes ------------------------------------------

void Tsarah::UpdateScreenTint(int32_t slot) {
  TBattleObject& o = Object(slot);
  DrawCell(9, Fade(o) + 0x00FFFFFF, SC(scTint), 160, 196, 5.2f, 2.0f, 0.0f, BlendAdd, 199);
  if (HoldObject(slot)) return;
  FreeAfter(o, 160);
  if (o.Age < 64) Fade(o) += 0x04000000;
  if (o.Age <= 119 && (o.Age & 7) == 7) {
    const int32_t up = Random(20);
    const int32_t across = Random(32);
    SpawnObject(skMote, o.X + 10 * across, 370 - 8 * up);
  }
}

void Tsarah::UpdateMote(int32_t slot) {
  TBattleObject& o = Object(slot);
  Param1(o).SetInt(o.Age & 4);
  DrawCell(6, Fade(o) + 0x00FFFFFF, SC(Param1(o).AsInt() != 0 ? scSparkle2 : scSparkle1), o.X - CameraX,
           o.Y - CameraY, F32(o.Direction), 1.0f, 0.0f, BlendAdd, 103);
  if (HoldObject(slot)) return;
  FreeAfter(o, 32);
  o.Y -= 1;
  if (o.Age < 11) Fade(o) += 0x18000000;
}

// --- kinds 49 and 61: the beams and their cards ---------------------------------------------

void Tsarah::InitBeam(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.Direction = a.P4;
  o.FxAngle = a.P5.AsFloat();
  const float reach = 24.0f * F32(o.Direction);
  o.FxVX = std::cos(kTurn * o.FxAngle) * reach;
  o.FxVY = std::sin(kTurn * o.FxAngle) * reach;
  OffsetX(o).SetInt(RoundHalfEven(o.FxVX));
  OffsetY(o).SetInt(RoundHalfEven(o.FxVY));
  const TSpawnArgs at{a.X + 2 * OffsetX(o).AsInt(), a.Y + 2 * OffsetY(o).AsInt(), a.P4, a.P5};
  PlaceBox(slot, at, 50, 80, 25, 40, 0);
  Wave(swBomb, 1.7f);
}

void Tsarah::UpdateBeam(int32_t slot) {
  TBattleObject& o = Object(slot);
  const float sx = F32(o.Direction);
  if (o.Age <= 2) {
    DrawCell(9, 0xFFFFFFFF, SC(scBeamHead), RoundHalfEven(F32(o.X) - o.FxVX) - CameraX,
             RoundHalfEven(F32(o.Y) - o.FxVY) - CameraY, sx, 1.0f, o.FxAngle, BlendAdd, 103, 1);
  } else {
    DrawCell(9, 0xFFFFFFFF - Fade(o), SC(scBeam), o.X - CameraX, o.Y - CameraY, sx, 1.0f, o.FxAngle, BlendAdd, 103, 1);
  }
  if (HoldObject(slot)) return;
  FreeFrom(o, 61);
  if (o.Age == 4) o.HitsLeft = 1;
  if (o.Age == 16) o.HitsLeft = 0;
  if (o.Age >= 49) {
    Fade(o) += 0x0C0C0000;
    if (o.Age % 5 == 2) {
      const int32_t up = Random(30);
      const int32_t across = Random(30);
      SpawnObject(skCard, o.X + OffsetX(o).AsInt() + across, o.Y + OffsetY(o).AsInt() - up, o.Direction, o.FxAngle);
    }
  }
  OwnHit(slot, tsarah_hits::Beam);
}

void Tsarah::InitCard(int32_t slot, const TSpawnArgs& a) {
  InitPlain(slot, a);
  TBattleObject& o = Object(slot);
  o.Direction = a.P4;
  o.FxAngle = F32(a.P4) * a.P5.AsFloat();
  const int32_t scale = Random(4);
  Scale(o).SetFloat(F32(scale) / 5.0f + 1.0f);
  ScaleY(o).SetFloat(1.0f);
  const int32_t step = Random(4);
  OffsetX(o).SetInt((step + 2) * o.Direction);
}

// Drifts up and across and flips over and over.
void Tsarah::UpdateCard(int32_t slot) {
  TBattleObject& o = Object(slot);
  const float scale = Scale(o).AsFloat();
  DrawCell(9, 0xFFFFFFFF, SC(scCard), o.X - CameraX, o.Y - CameraY, scale * F32(o.Direction), ScaleY(o).AsFloat(),
           o.FxAngle, BlendAdd, 103);
  if (HoldObject(slot)) return;
  FreeAfter(o, 32);
  o.X += OffsetX(o).AsInt();
  o.Y -= 2;
  Param1(o).SetInt(o.Age & 15);
  ScaleY(o).SetFloat(F32(Param1(o).AsInt() - 7) / 7.0f);
}
