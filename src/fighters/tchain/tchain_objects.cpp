// Tchain's object kinds and clash reactions.
//
// Words of the kinds: the hit-effect kind of kinds 3 and 4 in Work14 (cleared by the
// spawner, so a kind-4 box whose move sets none sparks as kind 0); kind 4's y offset
// in Param2.
#include "fighters/tchain/tchain.h"

namespace {

constexpr int32_t tkLightBox = 1;
constexpr int32_t tkAirBox = 4;
constexpr int32_t tkSpinBox = 6;

void SetBox(TBattleObject& o, int32_t w, int32_t h, int32_t ax, int32_t ay) {
  o.Width = w;
  o.Height = h;
  o.AnchorX = ax;
  o.AnchorY = ay;
}

}  // namespace

bool Tchain::InitObject(int32_t kind, int32_t slot, int32_t x, int32_t y, int32_t, TSpawnWord) {
  TBattleObject& o = Object(slot);
  const TPlayerStatus& s = Self();
  switch (kind) {
    case tkLightBox:
      o.X = x;
      o.Y = y;
      SetBox(o, 40, 40, 20, 20);
      o.Damage = 65;
      o.Stun = 65;
      return true;
    case tkAirBox:
      o.X = s.X + 30 * o.Direction;
      o.Y = s.Y - 10;
      SetBox(o, 40, 20, 20, 10);
      o.Damage = x;
      Param2(o).SetInt(y);
      SystemSound("wkaze1.wav", 3, 1.1f);
      return true;
    case tkSpinBox:
      o.X = s.X + 30 * o.Direction;
      o.Y = s.Y - 33;
      SetBox(o, 40, 68, 20, 34);
      return true;
    default:
      return false;
  }
}

bool Tchain::UpdateObject(int32_t kind, int32_t slot) {
  switch (kind) {
    case tkLightBox:
      UpdateLightBox(slot);
      return true;
    case tkAirBox:
      UpdateAirBox(slot);
      return true;
    case tkSpinBox:
      UpdateSpinBox(slot);
      return true;
    default:
      return false;
  }
}

std::optional<TClashReaction> Tchain::ClashReactionOf(int32_t kind) {
  switch (kind) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 6:
      return ClashOwnerPause;
    case 5:
    case 15:
      return TClashReaction{5, 13, 1, 0, false};
    case 10:
      return TClashReaction{13, 0, 1, 2, false};
    case 12:
    case 31:
    case 32:
      return ClashObjectPause;
    case 16:
      return TClashReaction{0, 5, 0, 0, false};
    default:
      return std::nullopt;
  }
}

// Kinds 1, 4 and 6 are invisible: the freeze test, the lifetime (the freeing frame
// still tests), the movement, the hit sequence.
void Tchain::UpdateLightBox(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (FrozenTest(o)) return;
  if (o.Age > 4) o.Kind = 0;
  THitSpec hit;
  hit.Damage = o.Damage;
  hit.Stun = o.Stun;
  hit.PushX = 4 * o.Direction;
  hit.HitY = o.Y;
  hit.StunFrames = 18;
  hit.GuardMask = o.GuardMask;
  if (!HitSequence(slot, hit)) return;
  Self().HitPause = 5;
  Opp().HitPause = 6;
}

void Tchain::UpdateAirBox(int32_t slot) {
  TBattleObject& o = Object(slot);
  const TPlayerStatus& s = Self();
  if (FrozenTest(o)) return;
  if (o.Age > 5) o.Kind = 0;
  o.X = s.X + 30 * o.Direction;
  o.Y = s.Y + Param2(o).AsInt();
  THitSpec hit;
  hit.Damage = o.Damage;
  hit.Stun = 50;
  hit.PushX = 4 * o.Direction;
  hit.HitY = o.Y;
  hit.StunFrames = 16;
  hit.GuardMask = 2;
  hit.Spark = o.Work14.AsInt();
  if (!HitSequence(slot, hit)) return;
  Self().HitPause = 9;
  Opp().HitPause = 9;
  Ctl().ActionRank -= 2;
}

void Tchain::UpdateSpinBox(int32_t slot) {
  TBattleObject& o = Object(slot);
  const TPlayerStatus& s = Self();
  if (FrozenTest(o)) return;
  if (o.Age > 5) o.Kind = 0;
  o.X = s.X + 20 * o.Direction;
  o.Y = s.Y - 33;
  THitSpec hit;
  hit.Damage = 216;
  hit.Stun = 129;
  hit.PushX = 6 * o.Direction;
  hit.HitY = o.Y;
  hit.StunFrames = 29;
  hit.GuardMask = 2;
  hit.Spark = 3;
  const std::optional<uint8_t> r = HitSequence(slot, hit);
  if (!r) return;
  if (*r != hrGuarded) {
    ScaleDamage(Opponent, 95);
    if (*r == hrLaunched) Opp().JumpVelocity = 8;
  }
  Self().HitPause = 9;
  Opp().HitPause = 9;
  Ctl().ActionRank -= 2;
}
