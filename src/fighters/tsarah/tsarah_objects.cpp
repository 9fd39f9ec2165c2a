// Tsarah's hit boxes of the normals and the specials' rising box (kinds 1-10), and the
// fan's hit of her dive.
//
// Words of her boxes: ScaleY the slash's vertical scale (1, and 9; -1 for the second
// slash of stand A), OffsetX/OffsetY the offset from the body of the air boxes (4-6).
#include "fighters/tsarah/tsarah.h"
#include "state/game_state.h"

namespace {

constexpr int32_t kLayer = 103;

// What differs between the boxes: the box, its life, the ages that open and close
// it, the frames it holds after a hit or a guard, and its slash by age.
struct TBoxRow {
  int32_t W, H, AX, AY;
  int32_t Life;
  int32_t OpenAge, OpenHits;  // HitsLeft := OpenHits at OpenAge (0: never)
  int32_t CloseAge;           // HitsLeft := 0 at this age (0: never)
  int32_t HoldFrames;
  std::span<const TAgeBand> Bands;
};

constexpr TAgeBand Band(int32_t from, int32_t to, TSarahCell cell, int32_t dx, int32_t dy, uint32_t colour = 0xFFFFFFFF,
                        int32_t blend = BlendAdd, float scaleY = 1.0f, int32_t layer = kLayer, uint8_t bilinear = 0) {
  return TAgeBand{from, to, SCSheet(cell), SC(cell), dx, dy, colour, 1.0f, scaleY, blend, layer, bilinear};
}
constexpr int32_t kOld = 1 << 20;

constexpr TAgeBand kStandA[] = {Band(0, 3, scLightSlash1, 1, 0), Band(4, 6, scLightSlash2, 11, 1),
                                Band(7, kOld, scLightSlash3, 23, 0)};
constexpr TAgeBand kStandB[] = {Band(0, 4, scSwing1, -6, 6), Band(5, 7, scSwing2, 1, 1), Band(8, kOld, scSwing3, 6, -10)};
constexpr TAgeBand kStandC[] = {Band(0, 3, scHeavySlash1, -35, -29), Band(4, 7, scHeavySlash2, -4, -10),
                                Band(8, 10, scHeavySlash3, -6, -8), Band(11, kOld, scHeavySlash4, -5, 4)};
// Drawn upside down at a quarter turn (scale y -1, FxAngle 0.25 × D).
constexpr TAgeBand kAirA[] = {Band(0, 2, scLightSlash1, -1, -15, 0xFFFFFFFF, BlendAdd, -1.0f),
                              Band(3, 5, scLightSlash2, 1, -12, 0xFFFFFFFF, BlendAdd, -1.0f),
                              Band(6, kOld, scLightSlash2, 1, -12, 0x8844FFFF, BlendAdd, -1.0f)};
constexpr TAgeBand kAirB[] = {Band(0, 3, scAirSlash1, 7, 8), Band(4, kOld, scAirSlash2, 6, -1)};
constexpr TAgeBand kAirC[] = {Band(0, 3, scAirArc1, 12, -14, 0xFFFFFFFF, BlendAlpha),
                              Band(4, 6, scAirArc2, 4, -12, 0xFFFFFFFF, BlendAlpha),
                              Band(7, 9, scAirArc3, -2, -9, 0xFFFFFFFF, BlendAlpha),
                              Band(10, kOld, scAirArc4, -3, -6, 0xFFFFFFFF, BlendAlpha)};
// The sweep: its flash on layer 103 and the swing over it on 104, filtered.
constexpr TAgeBand kSweep[] = {
    Band(0, 3, scSweepFlash1, 0, 0),
    Band(4, 6, scSweepFlash2, 0, 0),
    Band(7, 9, scSweepFlash2, 0, 0, 0xFFBBFFFF, BlendAdd, 1.3f),
    Band(10, kOld, scSweepFlash2, 0, 0, 0xFF88FFFF, BlendAdd, 1.5f),
    Band(0, 4, scSwing1, 0, 0, 0xFFFFFFFF, BlendAdd, 1.0f, 104, 1),
    Band(5, 8, scSwing2, 0, 0, 0xFFCCFFFF, BlendAdd, 1.0f, 104, 1),
    Band(9, kOld, scSwing3, 0, 0, 0xFF99FFFF, BlendAdd, 1.0f, 104, 1),
};
constexpr TAgeBand kCrouchB[] = {Band(0, kOld, scKick, -10, -12, 0xFFFFFFFF, BlendAlpha)};
constexpr TAgeBand kCrouchA[] = {Band(0, 3, scLowSlash, 6, 0), Band(4, kOld, scLowSlashFade, 11, -5)};

// Kinds 1 to 10 by kind.
constexpr TBoxRow kBoxes[11] = {
    {},
    {50, 28, 25, 14, 10, 0, 0, 4, 4, kStandA},
    {36, 66, 18, 33, 14, 0, 0, 5, 5, kStandB},
    {48, 40, 24, 20, 17, 5, 1, 9, 8, kStandC},
    {18, 28, 9, 14, 7, 0, 0, 4, 0, kAirA},
    {34, 34, 17, 17, 6, 0, 0, 0, 0, kAirB},
    {54, 28, 27, 14, 12, 0, 0, 6, 9, kAirC},
    {48, 34, 24, 17, 12, 2, 2, 8, 6, kSweep},
    {30, 16, 15, 8, 7, 2, 1, 0, 9, kCrouchB},
    {50, 28, 25, 14, 7, 0, 0, 4, 6, kCrouchA},
    {28, 68, 14, 34, 6, 0, 0, 0, 4, {}},
};

bool FollowsBody(int32_t kind) { return kind == skAirABox || kind == skAirBBox || kind == skAirCBox; }
// The slashes whose vertical scale is the object's own.
bool OwnScaleY(int32_t kind) { return kind == skStandABox || kind == skCrouchABox; }

}  // namespace

void Tsarah::InitBox(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  const TBoxRow& row = kBoxes[o.Kind];
  const TPlayerStatus& s = Self();
  o.X = a.X;
  o.Y = a.Y;
  SetHitBox(o, row.W, row.H, row.AX, row.AY);
  ScaleY(o).SetFloat(1.0f);
  Scale(o).SetFloat(1.0f);
  if (OwnScaleY(o.Kind)) {
    o.Damage = TsarahBoxHits[skStandABox].Damage;
    o.Stun = TsarahBoxHits[skStandABox].Stun;
  }
  if (row.OpenAge != 0) o.HitsLeft = 0;
  if (o.Kind == skStandBBox) o.HitsLeft = 2;
  if (o.Kind == skSweepBox) o.GuardMask = 5;
  if (o.Kind == skRisingBox) o.HitsLeft = a.P4 == 23 ? 2 : 1;
  if (FollowsBody(o.Kind)) {
    OffsetX(o).SetInt(a.X - s.X);
    OffsetY(o).SetInt(a.Y - s.Y);
    if (o.Kind == skAirABox) o.FxAngle = 0.25f * F32(o.Direction);
  }
}

void Tsarah::UpdateBox(int32_t slot) {
  TBattleObject& o = Object(slot);
  const int32_t kind = o.Kind;
  const TBoxRow& row = kBoxes[kind];
  DrawAgeBands(o, row.Bands, OwnScaleY(kind) ? ScaleY(o).AsFloat() : 1.0f);
  if (HoldObject(slot)) return;
  TPlayerStatus& s = Self();
  const int32_t d = o.Direction;
  if (FollowsBody(kind)) {
    o.X = s.X + OffsetX(o).AsInt();
    o.Y = s.Y + OffsetY(o).AsInt();
  }
  if (kind == skRisingBox) {
    o.X += 4 * d;
    o.Y -= 15;
  }
  FreeAfter(o, row.Life);
  if (row.OpenAge != 0 && o.Age == row.OpenAge) o.HitsLeft = row.OpenHits;
  if (row.CloseAge != 0 && o.Age == row.CloseAge) o.HitsLeft = 0;
  if ((kind == skStandABox || kind == skStandBBox) && o.Age == (kind == skStandABox ? 8 : 10)) Fade(o) = 0x66AA0000;
  if (kind == skStandCBox && o.Age == 14) Fade(o) = 0x66AA0000;

  THitSpec hit = TsarahBoxHits[kind];
  hit.PushX *= d;
  hit.HitY = o.Y;
  if (kind == skStandABox) {
    hit.Damage = o.Damage;
    hit.Stun = o.Stun;
    hit.GuardMask = static_cast<uint8_t>(o.GuardMask);
  }
  const std::optional<uint8_t> r = HitSequence(slot, hit);
  if (!r) return;
  if (row.HoldFrames != 0) o.HoldFrames = row.HoldFrames;
  if (kind != skRisingBox) {
    SlashBoxAfterHit(o, *r);
  } else if (*r != hrGuarded) {
    Opp().JumpVelocity = -8;
    ScaleDamage(Opponent, 92);
  }
}

// The fan of the dive: one hit, after which its Work stops it; the opponent's hit
// pause is set to 7 before the hit and to 38 after a hit that lands.
void Tsarah::FanHit(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (o.HitsLeft < 1 || Param1(o).AsInt() != 0) return;
  if (CheckObjectClash(slot) || !HitsOpponentBody(o.Box())) return;
  o.HitsLeft -= 1;
  Opp().HitPause = 7;
  THitSpec hit = tsarah_hits::Fan;
  hit.PushX *= o.Direction;
  hit.HitY = o.Y;
  const std::optional<uint8_t> r = StrikeWithoutClash(slot, hit);
  if (r && *r != hrGuarded) {
    TPlayerStatus& opp = Opp();
    opp.JumpVelocity = -5;
    opp.GravityDivisor = 45;
    opp.HitPause = 38;
    Wave(swBomb, 1.4f);
    SpawnObject(skBigBurst, opp.X + 12 * o.Direction, opp.Y - 50, 1);
  }
  o.HoldFrames = 5;
  Param1(o).SetInt(3);
}
