// Tchoin's hit boxes of the normals (kinds 1 to 9, drawn only for air C and crouch C),
// the plain initialisation of her effect kinds, air C's sparkles, and the drawing
// helper of her objects.
//
// A hit box's life steps run in its table's order; freeing a box (Kind := 0) does not
// end its frame, so a box freed on its last age still strikes on that frame.
#include "fighters/tchoin/tchoin.h"
#include "fighters/tchoin/tchoin_data.h"
#include "media/alpha32.h"
#include "state/game_state.h"

using namespace choin;

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;

// The strikes of the normals' boxes (push per unit of the box's Direction, hit y the
// box's Y), with the owner's and the opponent's pauses; the A boxes count her
// HitBoxHits down.
constexpr THitSpec kStandAHit = CountingBoxHits(WithPauses(HitOf(bsHitStun, 1, 50, 2, 0, 2, 21, 0, 1, 1), 6, 7));
constexpr THitSpec kStandBHit = [] {
  THitSpec h = HitOf(bsHitStun, 240, 78, 2, 0, 4, 26, 0, 0, 2);
  h.TargetPause = 6;
  return h;
}();
constexpr THitSpec kStandCHit = WithPauses(HitOf(bsHitStun, 311, 140, 4, 0, 4, 31, 0, 1, 23), 6, 12);
constexpr THitSpec kAirAHit = WithPauses(HitOf(bsHitStun, 1, 45, 2, 0, 2, 22, 2, 1, 1), 8, 8);
constexpr THitSpec kAirBHit = WithPauses(HitOf(bsHitStun, 222, 68, 3, 0, 2, 26, 2, 1, 2), 4, 7);
constexpr THitSpec kAirCHit = WithPauses(HitOf(bsHitStun, 325, 122, 9, 0, 3, 29, 2, 1, 2), 7, 12);
constexpr THitSpec kCrouchAHit = CountingBoxHits(WithPauses(HitOf(bsHitStun, 99, 63, 3, 0, 2, 20, 5, 1, 1), 5, 7));
constexpr THitSpec kCrouchBHit = WithPauses(HitOf(bsHitStun, 112, 63, 3, 0, 3, 25, 5, 1, 2), 2, 4);
constexpr THitSpec kCrouchCHit = [] {
  THitSpec h = WithPauses(HitOf(bsLaunched, 278, 83, 2, 0, 2, 27, 5, 1, 2), 11, 12);
  h.SetsMoveHit = true;  // hit or guarded: the jump cancel's condition
  return h;
}();

}  // namespace

// The strike of an object: the hit aimed by its Direction at its Y, then its hold
// frames (hit or guarded). Returns TakeHit's result, or nothing when it did not strike.
std::optional<uint8_t> Tchoin::Strike(int32_t slot, THitSpec hit, int32_t holdFrames) {
  TBattleObject& o = Object(slot);
  hit.PushX *= o.Direction;
  hit.HitY = o.Y;
  const std::optional<uint8_t> r = HitSequence(slot, hit);
  if (r && holdFrames > 0) o.HoldFrames = holdFrames;
  return r;
}

void Tchoin::DrawAt(int32_t sheet, uint32_t colour, const TRect& cell, float x, float y, float scaleX,
                    float scaleY, float angle, int32_t blend, int32_t layer, uint8_t bilinear) {
  BattleCanvas->Draw(Tcch::Sheet(sheet), colour, static_cast<float>(cell.Left), static_cast<float>(cell.Top),
                     static_cast<float>(cell.Right), static_cast<float>(cell.Bottom), x - F32(CameraX),
                     y - F32(CameraY), scaleX, scaleY, angle, blend, layer, bilinear);
}

// --- initialisation ----------------------------------------------------------------------

// The plain start of the effect kinds (and of any kind without its own).
void Tchoin::InitGeneric(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  Work2(o).SetInt(0);
  BaseColor(o).Bits = 0;
  Scale(o) = a.P5;
  o.HitsLeft = 0;
  o.FxAngle = 0.0f;
}

void Tchoin::InitUnused10(int32_t slot, const TSpawnArgs& a) {
  InitGeneric(slot, a);
  TBattleObject& o = Object(slot);
  OffsetX(o).SetInt(a.P4 * o.Direction);
}

void Tchoin::InitStandA(int32_t slot, const TSpawnArgs&) { SetHitBox(Object(slot), 24, 22, 12, 11); }

void Tchoin::InitStandB(int32_t slot, const TSpawnArgs&) {
  TBattleObject& o = Object(slot);
  SetHitBox(o, 32, 40, 16, 20);
  o.HitsLeft = 0;
}

void Tchoin::InitStandC(int32_t slot, const TSpawnArgs&) {
  TBattleObject& o = Object(slot);
  SetHitBox(o, 38, 54, 19, 27);
  o.HitsLeft = 0;
}

void Tchoin::InitAirA(int32_t slot, const TSpawnArgs&) { SetHitBox(Object(slot), 18, 18, 9, 9); }

void Tchoin::InitAirB(int32_t slot, const TSpawnArgs&) { SetHitBox(Object(slot), 40, 32, 20, 16); }

// Its echo's fade (the tint word) is not set here: it goes on from what the slot's last
// object left in it.
void Tchoin::InitAirC(int32_t slot, const TSpawnArgs&) {
  TBattleObject& o = Object(slot);
  SetHitBox(o, 60, 100, 30, 50);
  o.HitsLeft = 0;
  Scale(o).SetFloat(1.1f);
  ScaleY(o).SetFloat(0.8f);
}

void Tchoin::InitCrouchA(int32_t slot, const TSpawnArgs&) { SetHitBox(Object(slot), 24, 22, 12, 11); }

void Tchoin::InitCrouchB(int32_t slot, const TSpawnArgs&) { SetHitBox(Object(slot), 40, 26, 20, 13); }

void Tchoin::InitCrouchC(int32_t slot, const TSpawnArgs&) {
  TBattleObject& o = Object(slot);
  SetHitBox(o, 40, 20, 20, 10);
  o.HitsLeft = 0;
}

// --- the normals' boxes ------------------------------------------------------------------

void Tchoin::UpdateStandA(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (HoldObject(slot)) return;
  FreeAfter(o, 6);
  Strike(slot, kStandAHit, 6);
}

void Tchoin::UpdateStandB(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (HoldObject(slot)) return;
  if (o.Age > 8) {
    o.Kind = 0;
  } else if (o.Age == 2) {
    o.HitsLeft = 1;
  }
  Strike(slot, kStandBHit, 7);
}

void Tchoin::UpdateStandC(int32_t slot) {
  TBattleObject& o = Object(slot);
  FreeAfter(o, 10);
  if (HoldObject(slot)) return;
  if (o.Age == 2) o.HitsLeft = 1;
  Strike(slot, kStandCHit, 8);
}

void Tchoin::UpdateAirA(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (HoldObject(slot)) return;
  FreeAfter(o, 5);
  if (Strike(slot, kAirAHit, 7)) Ctl().ActionRank -= 2;
}

// Air B's box goes as soon as she lands.
void Tchoin::UpdateAirB(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (o.Age > 8 || Self().Airborne == 0) o.Kind = 0;
  if (HoldObject(slot)) return;
  const std::optional<uint8_t> r = Strike(slot, kAirBHit, 0);
  if (!r) return;
  if (*r != hrGuarded && Opp().Juggled != 0) Opp().JumpVelocity = -3;
  Ctl().ActionRank -= 4;
}

// Air C's burst: a growing picture and a fading echo over its first ten ages.
void Tchoin::UpdateAirC(int32_t slot) {
  TBattleObject& o = Object(slot);
  FreeAfter(o, 32);
  const float dir = F32(o.Direction);
  const float scale = Scale(o).AsFloat();
  const float echo = ScaleY(o).AsFloat();
  constexpr TRect kBurst = ChoinCell("air c burst");
  DrawAt(6, 0xEEFFFFFF - o.Color, kBurst, F32(o.X), F32(o.Y), scale * dir, scale, 0.0f, BlendAdd, 103, 1);
  if (o.Age < 10) {
    DrawAt(6, kWhite - BaseColor(o).Bits, kBurst, F32(o.X), F32(o.Y), echo * dir, echo, 0.0f, BlendAdd, 104, 1);
  }
  if (HoldObject(slot)) return;
  Scale(o).SetFloat(scale + 0.04f);
  ScaleY(o).SetFloat(echo + 0.15f);
  if (o.Age > 12) {
    o.Color += 0x09000000;
  } else {
    BaseColor(o).Bits += 0x12000000;
  }
  if (o.Age == 3) o.HitsLeft = 1;
  Strike(slot, kAirCHit, 7);
}

void Tchoin::UpdateCrouchA(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (HoldObject(slot)) return;
  if (o.Age == 4) o.Kind = 0;
  Strike(slot, kCrouchAHit, 5);
}

void Tchoin::UpdateCrouchB(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (HoldObject(slot)) return;
  FreeAfter(o, 10);
  Strike(slot, kCrouchBHit, 2);
}

// Crouch C's wave creeps forward a pixel every other age; a hit scales the damage
// that follows to 80 percent.
void Tchoin::UpdateCrouchC(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (o.Age < 24) {
    if (o.Direction == 1) {
      DrawAt(1, kWhite, ChoinCell("crouch c wave right"), F32(o.X + 3), F32(o.Y), 1.0f, 1.0f, 0.0f, BlendAlpha, 103,
             1);
    } else {
      DrawAt(1, kWhite, ChoinCell("crouch c wave left"), F32(o.X + 3 * o.Direction), F32(o.Y), 1.0f, 1.0f, 0.0f,
             BlendAlpha, 103, 1);
    }
  } else {
    o.Kind = 0;
  }
  if (HoldObject(slot)) return;
  if (o.Age == 2) o.HitsLeft = 1;
  o.X += o.Direction * (o.Age & 1);
  const std::optional<uint8_t> r = Strike(slot, kCrouchCHit, 9);
  if (r && *r != hrGuarded) ScaleDamage(Opponent, 80);
}

// --- air C's sparkles --------------------------------------------------------------------

void Tchoin::UpdateSparkle(int32_t slot) {
  TBattleObject& o = Object(slot);
  FreeAfter(o, 20);
  DrawAt(5, kWhite - o.Color, ChoinCell("sparkle"), F32(o.X), F32(o.Y), 1.0f, 1.0f, o.FxAngle, BlendAdd, 104);
  if (HoldObject(slot)) return;
  o.Color += 0x0A000101;
  o.FxAngle += 0.07f;
}
