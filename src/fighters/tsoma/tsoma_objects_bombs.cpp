// Tsoma's bombs and what they set off: the floating bomb that hangs until one of his
// knives touches it, its smoke and twinkles, the explosions and their flames, the
// timed bombs of the super, and the super's dash slash and knives.
//
// Words of the kinds: BaseColor the floating bomb's colour; Param1 a spin phase (14,
// 32) or a twinkle's picture (16); VY the timed bomb's fuse; OffsetX its sway, OffsetY
// its rise per frame; Scale a drawing scale; Fade the colour taken from white.
#include <span>

#include "battle/effects.h"
#include "fighters/tsoma/tsoma.h"
#include "media/random.h"
#include "state/game_state.h"

using namespace soma;

namespace {

constexpr int32_t kHangAge = 2100;  // a floating bomb hangs this long, then sinks

// A rectangle w × h centred on (x, y).
TRect Around(int32_t x, int32_t y, int32_t w, int32_t h) { return TRect{x - w / 2, y - h / 2, x + w / 2, y + h / 2}; }

struct TSpinPicture {
  int32_t Upto;  // the last phase of the band
  TRect Cell;
  int32_t Dx, Layer;
};
// The floating bomb's fall by its spin counter.
constexpr TSpinPicture kFallSpin[] = {{5, SomaCell("spin A"), 10, 99},  {10, SomaCell("spin B"), 5, 101},
                                      {15, SomaCell("spin C"), 0, 102}, {22, SomaCell("spin E"), -5, 103},
                                      {27, SomaCell("spin C"), 0, 103}, {0x7FFFFFFF, SomaCell("spin B"), 5, 103}};
// The timed bomb's spin by its phase.
constexpr TSpinPicture kTimedSpin[] = {{5, SomaCell("spin A"), 0, 99},   {10, SomaCell("spin B"), 0, 103},
                                       {15, SomaCell("spin C"), 0, 103}, {27, SomaCell("spin E"), 0, 103},
                                       {32, SomaCell("spin C"), 0, 103}, {0x7FFFFFFF, SomaCell("spin B"), 0, 103}};

const TSpinPicture& SpinOf(std::span<const TSpinPicture> table, int32_t phase) {
  for (const TSpinPicture& p : table)
    if (phase <= p.Upto) return p;
  return table.back();
}

// The timed bomb's sway for a spin phase, per unit of its Direction.
int32_t SwayOf(int32_t phase) {
  if (phase >= 34) return 1;
  if (phase >= 29) return 2;
  if (phase >= 23) return 1;
  if (phase >= 19) return 0;
  if (phase >= 11 && phase <= 14) return -2;
  return -1;
}

}  // namespace

// --- the floating bomb and its effects -------------------------------------------------------

void Tsoma::InitFloatingBomb(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  InitPlainObject(o, a);
  Own.BombCount += 1;
  BaseColor(o).Bits = Self().ReleaseMode == 2 ? 0xFF00FFFFu : 0xFFFFFFFFu;
}

void Tsoma::UpdateFloatingBomb(int32_t slot) {
  TBattleObject& o = Object(slot);
  const uint32_t tint = BaseColor(o).Bits;
  if (o.Age <= kHangAge) {
    DrawAt(o, 2, SomaCell("bomb rest"), 0, 0, tint);
  } else {
    const TSpinPicture& p = SpinOf(kFallSpin, Param1(o).AsInt());
    DrawAt(o, 2, p.Cell, p.Dx, 0, tint, 0, p.Layer);
  }
  if (HoldObject(slot)) return;
  if (o.Age <= kHangAge) {
    if ((o.Age & 7) == 7) SpawnObject(okTwinkle, o.X, o.Y, 1);
    if ((o.Age & 15) == 15) SpawnObject(okSmoke, o.X, o.Y);
  } else {
    Param1(o).SetInt(Param1(o).AsInt() + 1);
    if (Param1(o).AsInt() > 32) Param1(o).SetInt(0);
    o.Y += 1;
    if (o.Age > 2220 || o.Y > 360) {
      o.Kind = 0;
      Own.BombCount -= 1;
      return;
    }
  }
  if ((o.Age & 1) == 0) return;
  // One of his knives in flight touching it sets it off; the knife flies on.
  const TRect bomb = Around(o.X, o.Y, 20, 30);
  for (int32_t i = 0; i < KnifeEntries; ++i) {
    const TBattleObject* knife = RegisteredKnife(i);
    if (knife == nullptr || !RectsOverlap(Around(knife->X, knife->Y, 10, 20), bomb)) continue;
    SpawnObject(okExplosion, o.X, o.Y, tint == 0xFFFFFFFFu ? 0 : 7);
    Flash(5, 0x22000000);
    SystemSound(SomaWaveBomb, 3, 1.0f);
    o.Kind = 0;
    Own.BombCount -= 1;
    return;
  }
}

void Tsoma::InitSmoke(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  InitPlainObject(o, a);
  Scale(o).SetFloat(0.5f);
}

void Tsoma::UpdateSmoke(int32_t slot) {
  TBattleObject& o = Object(slot);
  DrawScaled(o, 5, SomaCell("smoke"), 0, 0, 0xFFFFFFFFu - o.Color);
  if (HoldObject(slot)) return;
  if (o.Age < 19) {
    Scale(o).SetFloat(Scale(o).AsFloat() + 0.05f);
    o.Color += 0x1F000000u;  // wraps past white after eight frames, as it always has
  } else {
    o.Kind = 0;
  }
}

void Tsoma::InitTwinkle(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  InitPlainObject(o, a);
  const int32_t picture = Random(6);
  Param1(o).SetInt(picture);
}

void Tsoma::UpdateTwinkle(int32_t slot) {
  TBattleObject& o = Object(slot);
  const int32_t w = Param1(o).AsInt();
  if (w <= 1) {
    DrawAt(o, 5, SomaCell("twinkle 1"), 0, 0, 0xFFFFFFFF, 0, 104);
  } else if (w == 2) {
    DrawAt(o, 5, SomaCell("twinkle 2"), 0, 0, 0xEEFFFFFF, 1, 104);
  } else if (w == 3) {
    DrawAt(o, 5, SomaCell("twinkle 3"), 0, 0, 0xEEFFFFFF, 0, 104);
  }
  if (HoldObject(slot)) return;
  if (o.Age > 4) {
    o.Kind = 0;
  } else if (o.Age == 3 && w < 2 && (BattleFrame & 1) == 0) {
    o.Age = 2;  // its second picture, living on
    Param1(o).SetInt(w + 2);
  }
}

// --- explosions and flames ----------------------------------------------------------------

// Kinds 17 and 33; extra1 its guard mask.
void Tsoma::InitExplosion(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.X = a.X;
  o.Y = a.Y;
  SetHitBox(o, 100, 80, 50, 40);
  o.HitsLeft = 0;
  Scale(o).SetFloat(1.0f);
  ScaleY(o).SetFloat(1.0f);
  o.GuardMask = a.P4;
}

void Tsoma::UpdateExplosion(int32_t slot) {
  TBattleObject& o = Object(slot);
  const bool super = o.Kind == okSuperExplosion;
  DrawScaled(o, 5, SomaCell("smoke"), 0, 0, (super ? 0xFFFF4444u : 0xFFFFFFFFu) - o.Color);
  if (HoldObject(slot)) return;
  if (Own.BlastPauseFrames >= 1) {  // a blast has just landed: all stand still
    o.Age -= 1;
    return;
  }
  if (o.Age < 15) {
    Scale(o).SetFloat(Scale(o).AsFloat() + 0.3f);
    o.Color += 0x11000000u;
  } else if (o.Age == 15) {
    o.Kind = 0;
  }
  const int32_t d = o.Direction;
  switch (o.Age) {
    case 1: SpawnObject(okFlame, o.X, o.Y); break;
    case 3:
      o.HitsLeft = 1;
      ShakeY = -8;
      break;
    case 5:
      if (!super) SpawnObject(okFlame, o.X + 25 * d, o.Y + 15);
      break;
    case 7: ShakeY = 0; break;
    case 9: SpawnObject(okFlame, o.X - 10 * d, o.Y - 24); break;
    case 13: SpawnObject(okFlame, o.X + 15 * d, o.Y + 8); break;
    default: break;
  }
  THitSpec hit = super ? HitSuperExplosion : HitExplosion;
  hit.HitSpark = false;
  const auto r = Strike(slot, hit);
  if (!r) return;
  Own.BlastPauseFrames = 9;
  if (*r != hrGuarded) {
    BattleEffects->SpawnEffect(3, Opp().X - 5 * d, o.Y, d);
    ScaleDamage(Opponent, super ? 96 : 90);
  }
}

void Tsoma::InitFlame(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  InitPlainObject(o, a);
  Scale(o).SetFloat(2.0f);
}

void Tsoma::UpdateFlame(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (o.Age >= 2) DrawScaled(o, 4, SomaCell("burst"), 4, -1, 0xFFFFFF44u - o.Color);
  if (HoldObject(slot)) return;
  if (Own.BlastPauseFrames >= 1) {
    o.Age -= 1;
    return;
  }
  FreeAfter(o, 17);
  o.Color += 0x0A000D03u;
  Scale(o).SetFloat(Scale(o).AsFloat() * 0.85f);
}

// --- the super's objects ------------------------------------------------------------------

// extra1 the fuse, extra2 (a float) the speed; the super sets the rise and phase after.
void Tsoma::InitTimedBomb(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  InitPlainObject(o, a);
  VY(o).SetInt(a.P4);
  o.FxVX = F32(o.Direction) * a.P5.AsFloat();
  o.FxX = F32(o.X);
  OffsetY(o).SetInt(-4);
}

void Tsoma::UpdateTimedBomb(int32_t slot) {
  TBattleObject& o = Object(slot);
  const TSpinPicture& p = SpinOf(kTimedSpin, Param1(o).AsInt());
  DrawAt(o, 2, p.Cell, 0, 0, 0xFFFFFFFF, 0, p.Layer);
  if (HoldObject(slot)) return;
  const int32_t phase = Param1(o).AsInt() + 1;
  if (phase == 38) {
    Param1(o).SetInt(0);  // the sway stays as it was
  } else {
    Param1(o).SetInt(phase);
    OffsetX(o).SetInt(SwayOf(phase) * o.Direction);
  }
  o.X += OffsetX(o).AsInt();
  if (o.Age < 31) {  // thrown
    o.Y += OffsetY(o).AsInt();
    o.FxX += o.FxVX;
    o.X = RoundHalfEven(o.FxX);
  } else {  // sinking
    o.Y += 1;
    if (o.Y > 370) o.Kind = 0;  // the fuse is still looked at this frame
  }
  // Its fuse sets it off only while the super still runs.
  if (o.Age > VY(o).AsInt() + 104 && Self().Move == mvSuper) {
    SpawnObject(okSuperExplosion, o.X, o.Y, 0);
    SystemSound(SomaWaveBomb, 3, 1.0f);
    o.Kind = 0;
  }
}

// The super's dash slash: it goes before him and, hit or guarded, tells the super.
void Tsoma::UpdateDashSlash(int32_t slot) {
  TBattleObject& o = Object(slot);
  FreeAfter(o, 8);
  if (HoldObject(slot)) return;
  o.X += 9 * o.Direction;
  const auto r = Strike(slot, HitDashSlash);
  if (!r) return;
  if (*r != hrGuarded) {
    TPlayerStatus& v = Opp();
    v.StunGauge = 0;
    v.JumpVelocity = -7;
    v.GravityDivisor = 72;
  }
  o.HoldFrames = 9;
  Own.SuperConnected = 1;
}

void Tsoma::UpdateSuperKnife(int32_t slot) {
  TBattleObject& o = Object(slot);
  DrawKnife(o);
  if (HoldObject(slot)) return;
  if (o.Age > 30) {
    o.Kind = 0;
    ReleaseKnifeSlot(KnifeEntry(o).AsInt());
  }
  FlyKnife(o);
  THitSpec hit = HitSuperKnife;
  hit.HitSpark = false;  // its hit spark is at the knife, its guard spark at the opponent
  const auto r = Strike(slot, hit);
  if (!r) return;
  if (*r != hrGuarded) {
    BattleEffects->SpawnEffect(3, o.X - 5 * o.Direction, o.Y, o.Direction);
    TPlayerStatus& v = Opp();
    v.JumpVelocity = -1;
    v.AirTime = 3;
    ScaleDamage(Opponent, 97);
  }
  o.HoldFrames = 11;
}
