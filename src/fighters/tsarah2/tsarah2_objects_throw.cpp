// Tsarah2's objects of the throw and its follow-up dash: the slam's swing (47), the
// frost blades the dash leaves (19) and the bursts they turn into (30).
#include <cmath>

#include "fighters/tsarah2/tsarah2.h"
#include "media/random.h"
#include "state/game_state.h"

namespace {
constexpr float kTurn = 6.283f;
}  // namespace

// Kind 47: the slam's swing, a quarter turn over and stretched, in four pictures.
void Tsarah2::UpdateThrowSwing(int32_t slot) {
  TBattleObject& o = Object(slot);
  const TPic pic{.ScaleX = -1.0f, .ScaleY = 1.5f, .Angle = 0.25f * F32(o.Direction), .Blend = BlendAlpha};
  if (o.Age >= 7) {
    DrawAt(o, s2ThrowSwing4, -3, -6, pic);
  } else if (o.Age >= 5) {
    DrawAt(o, s2ThrowSwing3, -2, -9, pic);
  } else if (o.Age >= 3) {
    DrawAt(o, s2ThrowSwing2, 4, -12, pic);
  } else {
    DrawAt(o, s2ThrowSwing1, 12, -14, pic);
  }
  if (!HoldObject(slot) && o.Age > 8) o.Kind = 0;
}

// Kind 19: a blade that tilts as it hangs; at Age 13 it bursts along the angle it
// was spawned at. Its spawn's p4 is the age it starts at.
void Tsarah2::InitFrostBlade(int32_t slot, const TSpawnArgs& a) {
  InitPlain(slot, a);
  TBattleObject& o = Object(slot);
  o.FxAngle = F32(o.Direction) * a.P5.AsFloat();
  Speed(o).SetFloat(o.FxAngle);
  o.Age = a.P4;
}

void Tsarah2::UpdateFrostBlade(int32_t slot) {
  TBattleObject& o = Object(slot);
  FreeAfter(o, 50);
  DrawAt(o, s2FrostBlade, 0, 0, {.Colour = 0xFFFFFFFF - Fade(o), .Angle = o.FxAngle, .Filter = 1});
  if (HoldObject(slot)) return;
  o.FxAngle -= 0.01f;
  if (o.Age == 13) {
    SpawnObject(s2kFrostBurst, o.X, o.Y, o.Direction, Speed(o).AsFloat());
  } else if (o.Age > 32) {
    Fade(o) += 0x0A0A0000;
  }
}

// Kind 30: 40 pixels out along its angle, it grows back towards its centre over four
// frames, hits once from Age 5 and sheds sparkles; a clash removes it.
void Tsarah2::InitFrostBurst(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  const float c = a.P5.AsFloat();
  o.Direction = a.P4;
  o.FxAngle = c;
  o.FxVX = std::cos(kTurn * c) * 40.0f * F32(o.Direction);
  o.FxVY = std::sin(kTurn * c) * 40.0f * F32(o.Direction);
  const int32_t ox = RoundHalfEven(o.FxVX);
  const int32_t oy = RoundHalfEven(o.FxVY);
  o.X = a.X + ox;
  o.Y = a.Y + oy;
  OffsetX(o).SetInt(ox / 3);
  OffsetY(o).SetInt(oy / 3);
  SetHitBox(o, 40, 26, 20, 13);
  o.HitsLeft = 0;
  Wave(swFreeze, 1.0f);
}

void Tsarah2::UpdateFrostBurst(int32_t slot) {
  TBattleObject& o = Object(slot);
  FreeAfter(o, 33);
  // Its trail is drawn back along its offset (not mirrored).
  const int32_t ox = OffsetX(o).AsInt() * o.Direction;
  const int32_t oy = OffsetY(o).AsInt();
  const TPic pic{.Colour = 0xFFFFFFFF - Fade(o), .Angle = o.FxAngle, .Layer = 104, .Filter = 1};
  if (o.Age <= 2) {
    DrawAt(o, s2Frost1, -2 * ox, -2 * oy, pic);
  } else if (o.Age <= 4) {
    DrawAt(o, s2Frost2, -ox, -oy, pic);
  } else {
    DrawAt(o, s2Frost3, 0, 0, pic);
  }
  if (HoldObject(slot)) return;
  if (o.Age == 5) {
    o.HitsLeft = 1;
  } else if (o.Age > 20) {
    Fade(o) += 0x10080500;
    o.HitsLeft = 0;
  }
  if (o.Age < 30 && o.Age % 8 == 7) {
    const int32_t r1 = Random(21);
    const int32_t r2 = Random(21);
    SpawnObject(s2kSparkle, o.X - 30 + 3 * r2, o.Y - 30 + 3 * r1, 0, 1.0f);
  }
  if (CheckObjectClash(slot)) return;  // whatever its hits; a clash removes it
  if (o.HitsLeft < 1) return;
  THitSpec hit = WithPauses(HitOf(bsHitStun, 156, 60, 4, 0, 4, 29, 0, 0, 23), 0, 11);
  hit.OwnerPause.reset();
  hit.BodyTestOnly = true;  // its gate and clash test ran above
  const std::optional<uint8_t> r = Strike(slot, hit);
  if (!r) return;
  if (*r != hrGuarded) ScaleDamage(Opponent, 90);
  o.HoldFrames = 2;
}
