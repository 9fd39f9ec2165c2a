// Tchoin's objects of the specials: the shot with its trail and sparks (15-17), the
// beam emitter, its glow, the beam and the beam's travelling hit boxes with their
// ground sparks (31-34, 18), the ice frog with its chips (35, 36) and the daydream
// objects (37, 38).
#include <cmath>

#include "fighters/common/debris.h"
#include "fighters/tchoin/tchoin.h"
#include "fighters/tchoin/tchoin_data.h"
#include "media/alpha32.h"
#include "media/random.h"
#include "state/game_state.h"

using namespace choin;

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr float kTurn = 6.283f;  // the game's 2π

// The strikes (push per unit of Direction, hit y the object's Y) and the opponent's pause.
constexpr THitSpec Struck(THitSpec h, int32_t targetPause) {
  h.TargetPause = targetPause;
  return h;
}
constexpr THitSpec kShotHit = Struck(HitOf(bsLaunched, 128, 63, 2, 0, 2, 27, 0, 1, 3), 8);
constexpr THitSpec kBeamHit = Struck(HitOf(bsLaunched, 87, 53, 3, 0, 2, 27, 0, 1, 3), 8);
constexpr THitSpec kFrogHit = Struck(HitOf(bsLaunched, 118, 83, 3, 0, 4, 18, 0, 0, 3), 8);
constexpr THitSpec kLevelDreamHit = Struck(HitOf(bsHitStun, 91, 53, 3, 0, 2, 27, 0, 1, 3), 6);
constexpr THitSpec kRisingDreamHit = Struck(HitOf(bsLaunched, 491, 53, 3, 0, 2, 27, 0, 1, 3), 7);

// A step of 1 towards 0.
int32_t TowardZero(int32_t v) { return v > 0 ? v - 1 : (v < 0 ? v + 1 : 0); }

// The beam's direction and its drawing offset from its angle.
void AimBeam(TBattleObject& o) {
  o.FxVX = std::sin(kTurn * o.FxAngle);
  o.FxVY = -std::cos(kTurn * o.FxAngle);
  o.FxX = 65.0f * o.FxVX;
  o.FxY = 65.0f * o.FxVY;
}

}  // namespace

// --- the shot ----------------------------------------------------------------------------

void Tchoin::InitShot(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  SetHitBox(o, 28, 42, 14, 21);
  o.HitsLeft = 3;
  OffsetX(o).SetInt(a.P4 * o.Direction);
}

// Flies for 80 ages leaving a trail every fourth; hits up to three times, standing
// still for 7 frames after each.
void Tchoin::UpdateShot(int32_t slot) {
  TBattleObject& o = Object(slot);
  DrawAt(5, kWhite, ChoinCell("shot"), F32(o.X), F32(o.Y), F32(o.Direction), 1.0f, 0.0f, BlendDarken, 104);
  if (HoldObject(slot)) return;
  FreeAfter(o, 80);
  const int32_t x = o.X;
  o.X += OffsetX(o).AsInt();
  if ((o.Age & 3) == 3) SpawnObject(okTrail, x, o.Y, 0, 1.0f);
  Strike(slot, kShotHit, 7);
}

void Tchoin::UpdateTrail(int32_t slot) {
  TBattleObject& o = Object(slot);
  const float scale = Scale(o).AsFloat();
  DrawAt(5, 0x87FFFFFF - o.Color, ChoinCell("shot"), F32(o.X), F32(o.Y), scale * F32(o.Direction), scale, 0.0f,
         BlendAdd, 103, 1);
  if (HoldObject(slot)) return;
  FreeAfter(o, 19);
  Scale(o).SetFloat(scale + 0.03f);
  o.Color += 0x07000202;
}

// A spark that flies only sideways, speeding up, at its spawn height.
void Tchoin::InitShotSpark(int32_t slot, const TSpawnArgs& a) {
  InitGeneric(slot, a);
  TBattleObject& o = Object(slot);
  o.FxAngle = static_cast<float>(RandomFraction());
  const int32_t r = Random(5);
  const float speed = F32(r + 4) / 2.0f;
  Speed(o).SetFloat(speed);
  o.FxVX = std::sin(kTurn * o.FxAngle) * speed;
  o.FxX = F32(o.X);
}

void Tchoin::UpdateShotSpark(int32_t slot) {
  TBattleObject& o = Object(slot);
  FreeAfter(o, 21);
  const float scale = Scale(o).AsFloat();
  DrawAt(5, kWhite - o.Color, ChoinCell("shot spark"), o.FxX, F32(o.Y), scale * F32(o.Direction), scale, 0.0f,
         BlendAdd, 104);
  if (HoldObject(slot)) return;
  o.Color += 0x0C000C0C;
  Scale(o).SetFloat(scale * 0.96f);
  o.FxX += o.FxVX;
  o.FxVX *= 1.09f;
}

// --- the beam ----------------------------------------------------------------------------

void Tchoin::UpdateGroundSpark(int32_t slot) {
  TBattleObject& o = Object(slot);
  FreeAfter(o, 15);
  const TRect cell = (o.Age & 2) != 0 ? ChoinCell("ground spark 1") : ChoinCell("ground spark 2");
  DrawAt(5, kWhite - o.Color, cell, F32(o.X), F32(o.Y), F32(o.Direction), 1.0f, 0.0f, BlendAdd, 105);
  if (HoldObject(slot)) return;
  o.Color += 0x11090400;
}

void Tchoin::InitEmitter(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.HitsLeft = 0;
  o.FxAngle = a.P5.AsFloat();
  OffsetX(o).SetInt(a.X);
  OffsetY(o).SetInt(a.Y);
}

// The emitter follows her hand while her move is one of 24-26; at its age 5 it fires
// the beam, then tilts while the beam sweeps; every sixth age a glow.
void Tchoin::UpdateEmitter(int32_t slot) {
  TBattleObject& o = Object(slot);
  const TPlayerStatus& s = Self();
  o.X = s.X + OffsetX(o).AsInt();
  o.Y = s.Y + OffsetY(o).AsInt();
  DrawAt(0, kWhite, ChoinCell("beam emitter"), F32(o.X), F32(o.Y), F32(o.Direction), 1.0f,
         F32(o.Direction) * o.FxAngle, BlendAlpha, 102, 1);
  if (HoldObject(slot)) return;
  if (o.Age > 95 || s.Move < 24 || s.Move > 26) {
    o.Kind = 0;
  } else if (o.Age == 5) {
    SpawnObject(okBeam, OffsetX(o).AsInt(), OffsetY(o).AsInt() - 5, 0, (o.FxAngle + 0.25f) * F32(o.Direction));
  } else if (o.Age > 7 && o.Age < 26) {
    o.FxAngle -= 0.006f;
  }
  if (o.Age % 6 == 3) SpawnObject(okGlow, o.X, o.Y - 5, o.Direction, 2.5f);
}

void Tchoin::InitGlow(int32_t slot, const TSpawnArgs& a) {
  InitGeneric(slot, a);
  Object(slot).Direction = a.P4;
}

void Tchoin::UpdateGlow(int32_t slot) {
  TBattleObject& o = Object(slot);
  const float scale = Scale(o).AsFloat();
  DrawAt(5, 0x55FFFFFF + o.Color, ChoinCell("glow"), F32(o.X), F32(o.Y), scale * F32(o.Direction), scale,
         o.FxAngle, BlendAdd, 104, 1);
  if (HoldObject(slot)) return;
  FreeAfter(o, 15);
  o.FxAngle += F32(o.Direction) * 0.06f;
  Scale(o).SetFloat(scale * 0.9f);
  o.Color += 0x07000000;
}

void Tchoin::InitBeam(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  EffectSound(cwBeam, 3, 1.0f);
  o.HitsLeft = 0;
  BeamActive = 1;
  BeamSlot = slot;
  OffsetX(o).SetInt(a.X);
  OffsetY(o).SetInt(a.Y);
  o.FxAngle = a.P5.AsFloat();
  AimBeam(o);
  Scale(o).SetFloat(10.0f);
  ScaleY(o).SetFloat(1.0f);
}

// The beam grows out from her hand, flickers, sweeps down while its ages run 6 to 22
// and sends a hit box along itself every fifth age.
void Tchoin::UpdateBeam(int32_t slot) {
  TBattleObject& o = Object(slot);
  const TPlayerStatus& s = Self();
  o.X = s.X + OffsetX(o).AsInt();
  o.Y = s.Y + OffsetY(o).AsInt();
  float scale = Scale(o).AsFloat();
  float length = ScaleY(o).AsFloat();
  DrawAt(6, kWhite, ChoinCell("beam ray"), F32(o.X) + length * o.FxX, F32(o.Y) + length * o.FxY, scale, length,
         o.FxAngle, BlendAdd, 104, 1);
  if (HoldObject(slot)) return;
  if (o.Age > 49) {
    o.Kind = 0;
    BeamActive = 0;  // a newer beam's boxes go with it too
  }
  if (o.Age < 10) {
    length += 0.17f;
    scale *= 0.84f;
  } else if (o.Age <= 27) {
    scale += (o.Age & 2) != 0 ? 0.5f : -0.5f;
  } else {
    scale *= 0.83f;
  }
  Scale(o).SetFloat(scale);
  ScaleY(o).SetFloat(length);
  if (o.Age > 5 && o.Age < 23) {
    o.FxAngle -= F32(o.Direction) * 0.006f;
    AimBeam(o);
  }
  if (o.Age % 5 == 1 && o.Age < 24) SpawnObject(okBeamBox, o.X, o.Y, 0);
}

// A hit box that travels out along the beam, 16 pixels an age: along the latest beam
// (the one in BeamSlot), whichever sent it.
void Tchoin::InitBeamBox(int32_t slot, const TSpawnArgs&) {
  TBattleObject& o = Object(slot);
  SetHitBox(o, 32, 32, 16, 16);
  o.FxX = F32(o.X);
  o.FxY = F32(o.Y);
  OffsetX(o).SetInt(0);
}

void Tchoin::UpdateBeamBox(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (HoldObject(slot)) return;
  if (o.Age > 22 || BeamActive == 0) {
    o.Kind = 0;
    return;
  }
  const TBattleObject& beam = Object(BeamSlot);
  OffsetX(o).SetInt(OffsetX(o).AsInt() + 16);
  const float along = F32(OffsetX(o).AsInt());
  o.FxX = along * beam.FxVX + F32(beam.X);
  o.FxY = along * beam.FxVY + F32(beam.Y);
  o.X = RoundHalfEven(o.FxX);
  o.Y = RoundHalfEven(o.FxY);
  if (o.Y > 320 && (o.Age & 1) != 0) SpawnObject(okGroundSpark, o.X, 350, 0, 1.0f);
  Strike(slot, kBeamHit, 7);
}

// --- the ice frog ------------------------------------------------------------------------

void Tchoin::InitFrog(int32_t slot, const TSpawnArgs& a) {
  InitGeneric(slot, a);
  Object(slot).Direction = a.P4;
}

// The frog rises out of the ground (ages 1-6), stands and strikes (7-31), then breaks
// up (32-44); the age that frees it still draws it. At its age 7 it throws four ice
// chips.
void Tchoin::UpdateFrog(int32_t slot) {
  TBattleObject& o = Object(slot);
  FreeAfter(o, 44);
  DrawFrog(o);
  if (FrozenTest(o)) return;
  if (HoldObject(slot)) return;
  if (o.Age == 7) {
    SetHitBox(o, 86, 100, 43, 50);
    o.HitsLeft = 4;
    o.Color = 0;
    const int32_t rows[4][3] = {{7, 11, 320}, {5, 11, 300}, {5, 10, 280}, {5, 10, 340}};
    for (const auto& row : rows) {
      const int32_t r = Random(row[0]);
      SpawnObject(okChip, o.X + row[1] * (r - 3), row[2], 1, 1.0f);
    }
  }
  if (o.Age < 3) FillScreen(0xAA8888FF - static_cast<uint32_t>(o.Age) * 0x44000000u, BlendAdd, 109);
  if (Work(o).AsInt() > 0) {
    Work(o).SetInt(Work(o).AsInt() - 1);
    return;
  }
  if (Strike(slot, kFrogHit, 5)) Work(o).SetInt(4);
}

void Tchoin::DrawFrog(TBattleObject& o) {
  constexpr TRect kPiece[4] = {ChoinCell("frog 1"), ChoinCell("frog 2"), ChoinCell("frog 3"), ChoinCell("frog 4")};
  const int32_t age = o.Age;
  const int32_t dir = o.Direction;
  const float fd = F32(dir);
  const float s = 1.0f + F32(age) / 180.0f;
  const float x = F32(o.X);
  const auto piece = [&](int32_t i, const TRect& cell, uint32_t colour, int32_t dx, int32_t y, float scale) {
    DrawAt(5, colour, cell, x + F32(dx * dir), F32(y), scale * fd, scale, 0.0f, BlendAdd, i == 3 ? 105 : 104);
  };
  if (age <= 6) {
    const int32_t v = 100 - 13 * age;
    const int32_t e = v / 2;
    const auto cut = [v](TRect r) {
      r.Bottom -= v;
      return r;
    };
    piece(0, cut(kPiece[0]), 0xCCFFFFFF, 3 * age - 28, 315 + e, 1.0f);
    piece(1, cut(kPiece[1]), 0xCCFFFFFF, -37, 329 + e, 1.0f);
    piece(2, cut(kPiece[2]), 0xCCFFFFFF, 11 * age - 53, 338 + e, 1.0f);
    piece(3, kPiece[3], 0xDDFFFFFF, -8, 347, s);
  } else if (age <= 31) {
    piece(0, kPiece[0], kWhite, -8, 315, 1.0f);
    piece(1, kPiece[1], kWhite, -37, 329, 1.0f);
    piece(2, kPiece[2], kWhite, 22, 338, 1.0f);
    piece(3, kPiece[3], kWhite, -8, 354 - age / 4, s);
    if (age == 24) o.HitsLeft = 0;
  } else {
    const int32_t a = age - 32;
    const float t = 1.0f + F32(a) / 80.0f;
    if (o.HoldFrames == 0) o.Color += 0x12000000;
    const uint32_t fade = kWhite - o.Color;
    piece(0, kPiece[0], fade, -8, 315 - a, t);
    piece(1, kPiece[1], fade, -37, 329 - a, t);
    piece(2, kPiece[2], fade, a + 22, 338 - a, t);
    piece(3, kPiece[3], fade, -8, 354 - age / 4, s);
  }
}

// A chip flies off, tumbling, and bounces on y 380; the third bounce ends it.
void Tchoin::InitChip(int32_t slot, const TSpawnArgs&) {
  TBattleObject& o = Object(slot);
  const int32_t size = Random(5);
  Scale(o).SetFloat(F32(size + 5) / 15.0f);
  RandomFraction();  // drawn and not used
  const int32_t vx = Random(7);
  OffsetX(o).SetInt(vx - 3);
  const int32_t vy = Random(3);
  OffsetY(o).SetInt(vy - 8);
  const int32_t variant = Random(2);
  Work(o).SetInt(variant);
  Work2(o).SetInt(0);
  o.HitsLeft = 0;
  o.FxAngle = 0.0f;
}

void Tchoin::UpdateChip(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (o.Age < 91) {
    const float scale = Scale(o).AsFloat();
    const TRect cell = Work(o).AsInt() != 0 ? ChoinCell("chip 1") : ChoinCell("chip 2");
    DrawAt(5, kWhite, cell, F32(o.X), F32(o.Y), scale * F32(o.Direction), scale, o.FxAngle, BlendAdd, 103);
  } else {
    o.Kind = 0;
  }
  if (FrozenTest(o)) return;
  FallAndBounce(o, OffsetX(o), OffsetY(o), Work2(o), {.LastBounce = 3, .Spin = 0.03f});
}

// --- the daydream objects ----------------------------------------------------------------

// The two daydream objects start alike: their drift from the fight's frame counter,
// their box, a shrinking start and a random picture.
void Tchoin::InitDream(int32_t slot, int32_t vx, int32_t vy, int32_t width, int32_t height) {
  TBattleObject& o = Object(slot);
  OffsetX(o).SetInt(vx);
  OffsetY(o).SetInt(vy);
  SetHitBox(o, width, height, width / 2, height / 2);
  Scale(o).SetFloat(1.6f);
  BaseColor(o).Bits = 0;
  o.HitsLeft = 0;
  Work(o).SetInt(Random(2));
}

void Tchoin::InitLevelDream(int32_t slot, const TSpawnArgs&) {
  InitDream(slot, 11 - (FightFrame & 3), (FightFrame & 7) - 4, 32, 96);
}

void Tchoin::InitRisingDream(int32_t slot, const TSpawnArgs&) {
  InitDream(slot, (FightFrame & 7) - 3, (FightFrame & 3) - 11, 28, 94);
}

// Both daydream objects shrink into view, strike from age 6 to 24 and drift, the level
// one slowing sideways, the rising one slowing its rise; a hit slows them further.
void Tchoin::UpdateDream(int32_t slot) {
  TBattleObject& o = Object(slot);
  const bool level = o.Kind == okLevelDream;
  FreeAfter(o, 37);
  DrawDream(o);
  if (HoldObject(slot)) return;
  if (o.Age < 7) {
    Scale(o).SetFloat(Scale(o).AsFloat() - 0.1f);
    BaseColor(o).Bits += 0x22000000;
    if (o.Age == 6) {
      EffectSound(cwDream, 3, 1.0f);
      o.HitsLeft = 1;
    }
  } else {
    o.X += OffsetX(o).AsInt() * o.Direction;
    o.Y += OffsetY(o).AsInt();
    if (o.Age > 11) {
      if (level) {
        if ((o.Age & 1) != 0 && OffsetX(o).AsInt() > 0) OffsetX(o).SetInt(OffsetX(o).AsInt() - 1);
        if ((o.Age & 3) == 3) OffsetY(o).SetInt(TowardZero(OffsetY(o).AsInt()));
      } else {
        if ((o.Age & 1) != 0 && OffsetY(o).AsInt() < 0) OffsetY(o).SetInt(OffsetY(o).AsInt() + 1);
        if ((o.Age & 3) == 3) OffsetX(o).SetInt(TowardZero(OffsetX(o).AsInt()));
      }
    }
    if (o.Age == 25) o.HitsLeft = 0;
  }
  if (o.Age > 31) o.Color += 0x18000000;
  if (!Strike(slot, level ? kLevelDreamHit : kRisingDreamHit, 7)) return;
  if (level) {
    OffsetX(o).SetInt(OffsetX(o).AsInt() * 3 / 4);
  } else {
    OffsetY(o).SetInt(OffsetY(o).AsInt() * 3 / 4);
  }
}

void Tchoin::DrawDream(TBattleObject& o) {
  const float fd = F32(o.Direction);
  const bool early = o.Age < 23;
  const uint32_t colour = early ? 0x22FFFFFF + BaseColor(o).Bits : kWhite - o.Color;
  float scale = 1.0f;
  TRect cell;
  if (Work(o).AsInt() != 0) {
    cell = early ? ChoinCell("dream wide 1") : ChoinCell("dream wide 2");
  } else {
    cell = early ? ChoinCell("dream 1") : ChoinCell("dream 2");
    if (early) scale = Scale(o).AsFloat();
  }
  DrawAt(6, colour, cell, F32(o.X), F32(o.Y), scale * fd, scale, 0.0f, BlendAlpha, 104);
}
