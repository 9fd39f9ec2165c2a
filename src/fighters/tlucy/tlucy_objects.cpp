// Tlucy's objects: the hit boxes of her normals (kinds 1-9), which deal the air-hang
// fighters' slash hits and draw her slashes from sheets 5 and 6, and the dive's hit.
//
// Words of her boxes: ScaleY the slash's vertical scale (kinds 1 and 9; −1 for the
// second slash of stand A), OffsetX/OffsetY the offset from the body of the attached
// boxes (4-6).
#include "fighters/tlucy/tlucy.h"
#include "state/game_state.h"

namespace {

constexpr int32_t kOld = 1 << 20;

constexpr TAgeBand Band(int32_t from, int32_t to, TRect cell, int32_t sheet, int32_t dx, int32_t dy,
                        uint32_t colour = 0xFFFFFFFF, int32_t blend = BlendAdd, float scaleX = 1.0f,
                        float scaleY = 1.0f, int32_t layer = 103, uint8_t bilinear = 0) {
  return TAgeBand{from, to, sheet, cell, dx, dy, colour, scaleX, scaleY, blend, layer, bilinear};
}

constexpr TAgeBand kStandA[] = {Band(0, 3, LC("LightSlash1"), 5, 1, 0), Band(4, 6, LC("LightSlash2"), 5, 11, 1),
                                Band(7, kOld, LC("LightSlash3"), 5, 23, 0)};
constexpr TAgeBand kStandB[] = {Band(0, 4, LC("Swing1"), 5, -6, 6), Band(5, 7, LC("Swing2"), 5, 1, 1),
                                Band(8, kOld, LC("Swing3"), 5, 6, -10)};
constexpr TAgeBand kStandC[] = {Band(0, 3, LC("HeavySlash1"), 5, -35, -29), Band(4, 7, LC("HeavySlash2"), 5, -4, -10),
                                Band(8, 10, LC("HeavySlash3"), 5, -6, -8), Band(11, kOld, LC("HeavySlash4"), 5, -5, 4)};
// Upside down at a quarter turn (FxAngle 0.25 × D from the initialiser).
constexpr TAgeBand kAirA[] = {Band(0, 2, LC("LightSlash1"), 5, -1, -15, 0xFFFFFFFF, BlendAdd, 1.0f, -1.0f),
                              Band(3, 5, LC("LightSlash2"), 5, 1, -12, 0xFFFFFFFF, BlendAdd, 1.0f, -1.0f),
                              Band(6, kOld, LC("LightSlash2"), 5, 1, -12, 0x8844FFFF, BlendAdd, 1.0f, -1.0f)};
constexpr TAgeBand kAirB[] = {Band(0, 3, LC("AirSlash1"), 5, 7, 8), Band(4, kOld, LC("AirSlash2"), 5, 6, -1)};
constexpr TAgeBand kAirC[] = {Band(0, 3, LC("AirArc1"), 6, 12, -14, 0xFFFFFFFF, BlendAlpha),
                              Band(4, 6, LC("AirArc2"), 6, 4, -12, 0xFFFFFFFF, BlendAlpha),
                              Band(7, 9, LC("AirArc3"), 6, -2, -9, 0xFFFFFFFF, BlendAlpha),
                              Band(10, kOld, LC("AirArc4"), 6, -3, -6, 0xFFFFFFFF, BlendAlpha)};
// The sweep's flash (mirrored, narrowing and stretching as it goes) ...
constexpr TAgeBand kSweepFlash[] = {
    Band(0, 3, LC("SweepFlash1"), 6, 13, -6, 0xFFFFFFFF, BlendAdd, -1.0f),
    Band(4, 6, LC("SweepFlash2"), 6, 13, -6, 0xFFFFFFFF, BlendAdd, -1.0f),
    Band(7, 9, LC("SweepFlash2"), 6, 18, -9, 0xFFBBFFFF, BlendAdd, -0.6f, 1.3f),
    Band(10, kOld, LC("SweepFlash2"), 6, 19, -13, 0xFF88FFFF, BlendAdd, -0.3f, 1.5f)};
// ... and its swing over it, tilted, filtered.
constexpr TAgeBand kSweepSwing[] = {
    Band(0, 4, LC("Swing1"), 5, -16, -14, 0xFFFFFFFF, BlendAdd, -1.0f, 1.0f, 104, 1),
    Band(5, 8, LC("Swing2"), 5, -16, -14, 0xFFCCFFFF, BlendAdd, -1.0f, 1.0f, 104, 1),
    Band(9, kOld, LC("Swing3"), 5, -16, -14, 0xFF99FFFF, BlendAdd, -1.0f, 1.0f, 104, 1)};
constexpr TAgeBand kCrouchB[] = {Band(0, kOld, LC("Kick"), 6, -10, -12, 0xFFFFFFFF, BlendAlpha)};
constexpr TAgeBand kCrouchA[] = {Band(0, 3, LC("LowSlash"), 5, 6, 0), Band(4, kOld, LC("LowSlashFade"), 5, 11, -5)};

// What differs between the boxes: the box, its life, the ages that open and close
// it, the frames it holds after a hit or a guard (0: none), the age its last slash
// starts fading (0: never), and its slash by age.
struct TBoxRow {
  int32_t W, H, AX, AY;
  int32_t Life;
  int32_t OpenAge, OpenHits;  // HitsLeft := OpenHits at OpenAge (0: never)
  int32_t CloseAge;           // HitsLeft := 0 at this age (0: never)
  int32_t HoldFrames;
  int32_t FadeAge;
  std::span<const TAgeBand> Bands;
};
constexpr TBoxRow kBoxes[10] = {
    {},
    {50, 28, 25, 14, 10, 0, 0, 4, 4, 8, kStandA},
    {36, 66, 18, 33, 14, 0, 0, 5, 5, 10, kStandB},
    {48, 40, 24, 20, 17, 5, 1, 9, 8, 14, kStandC},
    {18, 28, 9, 14, 7, 0, 0, 4, 0, 0, kAirA},
    {34, 34, 17, 17, 6, 0, 0, 0, 0, 0, kAirB},
    {54, 28, 27, 14, 12, 0, 0, 6, 9, 0, kAirC},
    {48, 34, 24, 17, 12, 2, 2, 8, 6, 0, kSweepFlash},
    {30, 16, 15, 8, 7, 2, 1, 0, 9, 0, kCrouchB},
    {50, 28, 25, 14, 7, 0, 0, 4, 6, 0, kCrouchA},
};
constexpr uint32_t kSlashFade = 0x66AA0000;
constexpr uint32_t kKickFadeStep = 0x11080000;

bool Attached(int32_t kind) { return kind >= 4 && kind <= 6; }
bool OwnScaleY(int32_t kind) { return kind == 1 || kind == 9; }

}  // namespace

void Tlucy::InitBox(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  const TBoxRow& row = kBoxes[o.Kind];
  const TPlayerStatus& s = Self();
  o.X = a.X;
  o.Y = a.Y;
  SetHitBox(o, row.W, row.H, row.AX, row.AY);
  ScaleY(o).SetFloat(1.0f);
  o.Damage = SlashBoxHits[o.Kind].Damage;
  o.HitsLeft = row.OpenAge != 0 ? 0 : (o.Kind == 2 ? 2 : 1);
  if (Attached(o.Kind)) {
    OffsetX(o).SetInt(a.X - s.X);
    OffsetY(o).SetInt(a.Y - s.Y);
    if (o.Kind == 4) o.FxAngle = 0.25f * F32(o.Direction);
  }
}

void Tlucy::UpdateBox(int32_t slot) {
  TBattleObject& o = Object(slot);
  const int32_t kind = o.Kind;
  const TBoxRow& row = kBoxes[kind];
  const int32_t d = o.Direction;
  DrawAgeBands(o, row.Bands, OwnScaleY(kind) ? ScaleY(o).AsFloat() : 1.0f);
  if (kind == 7) {
    TBattleObject tilted = o;
    tilted.FxAngle = 0.45f * F32(d);
    DrawAgeBands(tilted, kSweepSwing);
  }
  if (HoldObject(slot)) return;
  TPlayerStatus& s = Self();
  if (Attached(kind)) {
    o.X = s.X + OffsetX(o).AsInt();
    o.Y = s.Y + OffsetY(o).AsInt();
  }
  FreeAfter(o, row.Life);
  if (row.OpenAge != 0 && o.Age == row.OpenAge) o.HitsLeft = row.OpenHits;
  if (row.CloseAge != 0 && o.Age == row.CloseAge) o.HitsLeft = 0;
  if (row.FadeAge != 0 && o.Age == row.FadeAge) Fade(o) = kSlashFade;
  if (kind == 8) Fade(o) += kKickFadeStep;

  THitSpec hit = SlashBoxHits[kind];
  hit.Damage = o.Damage;
  hit.PushX *= d;
  hit.HitY = o.Y;
  const std::optional<uint8_t> r = HitSequence(slot, hit);
  if (!r) return;
  if (row.HoldFrames != 0) o.HoldFrames = row.HoldFrames;
  SlashBoxAfterHit(o, *r);
}

// The dive's hit (kind 34): once, launching; its lock (Param1) keeps it from hitting
// again.
void Tlucy::FanHit(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (o.HitsLeft < 1 || Param1(o).AsInt() != 0) return;
  THitSpec hit = HitOf(bsLaunched, 311, 157, o.Direction, o.Y, 4, 25, 0, 0, 3);
  hit.TargetPause = 9;
  const std::optional<uint8_t> r = HitSequence(slot, hit);
  if (!r) return;
  if (*r != hrGuarded) Opp().JumpVelocity = -8;
  o.HoldFrames = 5;
  Param1(o).SetInt(3);
}
