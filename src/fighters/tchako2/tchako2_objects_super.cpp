// Tchako2's objects of the summon and the super: the kamikaze bomb and flier (their
// burst, puff, blade carrier, blades and trails are Tchako's), the astral flare over
// the whole stage, its light streaks and sparks.
#include "fighters/tchako2/tchako2.h"

#include "media/random.h"
#include "media/utils.h"
#include "state/game_state.h"

using namespace chako;
using namespace chako2;

namespace {

// The summons' strike: two hits at a time; a hit raises the opponent's damage scale.
constexpr THitSpec HitKamikaze = Costing(HitOf(bsLaunched, 93, 76, 1, FromObject, 4, 18, 0, 0, 3), 2);
constexpr TContact ContactKamikaze{0, 9, 12, 0};
// The flare: no spark of its own on a hit (a flare spark instead), a guard spark 40
// above the opponent's feet.
constexpr THitSpec HitFlare = [] {
  THitSpec h = HitOf(bsHitStun, 89, 49, 4, FromObject, 4, 28, 0, 0, 3);
  h.HitSpark = false;
  return h;
}();

}  // namespace

void Tchako2::InitKamikaze(int32_t slot, const TSpawnArgs& a) {
  InitIceBox(slot, a);
  Object(slot).FxY = F32(a.Y);
}

// The bomb (30) and the flier (31): the bomb rises, turns and falls to rest on the
// ground, the flier climbs forward; both float away once off the stage. A hit sets a
// short fuse (age 699) that a new summon does not cut; they explode at age 701.
void Tchako2::UpdateKamikaze(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (o.Age > 700) {
    SummonExplodes(o);
    return;
  }
  if ((o.Age >= 621 && o.Age <= 690) || (Own.SummonReset != 0 && o.Age <= 690)) {
    o.Kind = 0;
    return;
  }
  const bool bomb = o.Kind == okKamikazeBomb;
  if (Self().ObjectsFrozen != 0 || o.HoldFrames > 0) {
    o.Age -= 1;
  } else {
    const bool onStage = o.X >= 0 && o.X <= 500;
    if (bomb) {
      if (onStage) {
        o.X += o.Direction;
        if (o.FxY <= 370.0f) o.FxY += o.Age <= 32 ? F32(o.Age - 16) / 16.0f : 2.0f;
      } else {
        o.FxY -= 0.5f;
        if (o.FxY < 0.0f) o.Age = 620;
      }
      o.Y = static_cast<int32_t>(o.FxY);
      if (o.Age == 10) o.HitsLeft = 2;
    } else {
      if (onStage) {
        o.X += o.Direction;
        o.Y -= 1;
      } else {
        o.Y += 1;
        if (o.Y > 370) o.Age = 620;
      }
      if (o.Age == 16) o.HitsLeft = 2;
    }
    o.FxAngle += 0.04f;
  }
  DrawSummon(o, bomb ? static_cast<int32_t>(o.FxY) : o.Y, false, false);
  SummonStrike(slot, HitKamikaze, ContactKamikaze, 105, 699);
}

void Tchako2::InitKamikazeCarrier(int32_t slot, const TSpawnArgs& a) {
  InitObject(slot, a);
  Own.BladeCooldown = 0;
}

void Tchako2::InitAstralFlare(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.X = 250;
  o.Y = 200;
  Scale(o).Bits = a.P5.Bits;
  o.HitsLeft = 0;
  Param2(o).SetInt(50);
  Param3(o).SetInt(0);
  SetHitBox(o, 500, 400, 250, 200);
}

// The astral flare: a great light falls from the top of the screen, grows and lights
// the screen; from age 30 it hits wherever the opponent stands, at most 23 times and
// at least 6 frames apart, with streaks shooting up the screen and sparkles around the
// opponent.
void Tchako2::UpdateAstralFlare(int32_t slot) {
  TBattleObject& o = Object(slot);
  const int32_t age = o.Age;
  const float scale = Scale(o).AsFloat();
  uint32_t overlay = 0;
  if (age < 35) {
    Param1(o).SetInt(RoundHalfEven(scale * 50.0f));
    DrawCell(4, 0xCCFFFFFF, Chako2Cell("flare"), 160, Param1(o).AsInt() - Param2(o).AsInt(), F32(o.Direction) * scale,
             -scale, 0.0f, BlendScreen, 150);
    overlay = 0x01FFFF88u + static_cast<uint32_t>(age) * 0x03000000u;
  } else {
    overlay = 0xDDFFFF88u - o.Color;
  }
  FillScreen(overlay, BlendAdd, 150);
  if (HoldObject(slot)) return;
  if (Param2(o).AsInt() > 0) Param2(o).SetInt(Param2(o).AsInt() - 1);
  if (scale < 4.0f) Scale(o).SetFloat(scale * 1.09f);
  if (age >= 191) {
    o.Kind = 0;
  } else if (age >= 31) {
    if ((age & 3) == 3) {
      const int32_t sx = 5 * Random(67);
      SpawnObject(okFlareStreak, sx - 10, 300, 0, 1.0f);
      const TPlayerStatus& opp = Opp();
      const int32_t dy = 2 * Random(61);
      const int32_t dx = 4 * Random(61);
      SpawnObject(okSparkle, opp.X - 120 + dx, opp.Y - dy, 0, 5.0f);
    }
    if (age < 150) {
      ShakeY = (age & 2) != 0 ? -2 : 2;
    } else if (age == 150) {
      ShakeY = 0;
    } else {
      o.Color += 0x05000000u;
    }
  }
  if (age == 30) o.HitsLeft = 23;
  if (Param3(o).AsInt() >= 1) {
    Param3(o).SetInt(Param3(o).AsInt() - 1);
    return;
  }
  THitSpec hit = HitFlare;
  hit.SparkY = Opp().Y - 40;
  const std::optional<uint8_t> r = Strike(slot, hit, TContact{0, 4, 0, 0});
  if (!r) return;
  if (*r != hrGuarded) {
    const TPlayerStatus& opp = Opp();
    const int32_t dy = 2 * RandomSigned(20);
    const int32_t dx = 2 * RandomSigned(20);
    SpawnObject(okFlareSpark, opp.X + dx, opp.Y + dy, 0, 3.0f);
  }
  Param3(o).SetInt(5);
}

// A light streak shooting up the screen for 20 frames.
void Tchako2::UpdateFlareStreak(int32_t slot) {
  TBattleObject& o = Object(slot);
  DrawCell(4, 0xFFFFFFFF, Chako2Cell("flare streak"), o.X, o.Y, F32(o.Direction), 1.0f, 0.0f, BlendAlpha, 151);
  if (HoldObject(slot)) return;
  if (o.Age < 21) {
    o.Y -= 24;
  } else {
    o.Kind = 0;
  }
}

// A flare spark flies off in an upward fan, shrinking.
void Tchako2::InitFlareSpark(int32_t slot, const TSpawnArgs& a) {
  InitObject(slot, a);
  TBattleObject& o = Object(slot);
  SystemSound("wbisi.wav", 3, 1.0f);
  o.FxX = F32(o.X);
  o.FxY = F32(o.Y);
  const int32_t turn = 32 + Random(64);
  Param1(o).SetInt(turn);
  o.FxVX = static_cast<float>(Cos256(turn) * 8.0);
  o.FxVY = static_cast<float>(-Sin256(turn) * 8.0);
}

void Tchako2::UpdateFlareSpark(int32_t slot) {
  TBattleObject& o = Object(slot);
  const float k = Scale(o).AsFloat();
  DrawAt(o, 4, 0xFFFFFFFFu - static_cast<uint32_t>(o.Age) * 0x08000505u, Chako2Cell("flare spark"), 0, 0,
         F32(o.Direction) * k, k, 0.0f, BlendAlpha, 151);
  if (HoldObject(slot)) return;
  if (o.Age < 25) {
    o.FxX += o.FxVX;
    o.FxY += o.FxVY;
    o.X = RoundHalfEven(o.FxX);
    o.Y = RoundHalfEven(o.FxY);
    Scale(o).SetFloat(k * 0.9f);
  } else {
    o.Kind = 0;
  }
}
