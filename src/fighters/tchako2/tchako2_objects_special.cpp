// Tchako2's objects of the special moves: the ice-fog clouds with their puffs.
#include "fighters/tchako2/tchako2.h"

#include "media/random.h"
#include "state/game_state.h"

using namespace chako2;

void Tchako2::InitFogCloud(int32_t slot, const TSpawnArgs& a) {
  InitPlain(slot, a);
  FogCount += 1;
  FogBurst = 0;
  Param1(Object(slot)).SetInt(a.P4);
}

// An ice-fog cloud (not drawn itself): it stays, creeps toward the opponent or drifts
// forward by its mode, puffs, and bursts into a pillar on request or after 360 frames:
// on the ground when it is low, hanging when it is high.
void Tchako2::UpdateFogCloud(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (HoldObject(slot)) return;
  const int32_t mode = Param1(o).AsInt();
  if (mode == 1) {
    o.X += Opp().X < o.X ? -1 : 1;
  } else if (mode == 2) {
    o.X += o.Direction;
  }
  const int32_t d = o.Direction;
  if (FogBurst != 0 || o.Age > 360) {
    if (o.Y > 339) {
      SpawnObject(okIcePillar, o.X, o.Y - 20, d, 1.0f);
    } else {
      SpawnObject(okHangingPillar, o.X, o.Y, d, 1.0f);
    }
    o.Kind = 0;
    FogCount -= 1;
  }
  if (o.Age % 5 == 1) {
    const int32_t r = Random(21);
    SpawnObject(okFogPuff, o.X + d * (3 * r - 40), o.Y + 8, d, 1.0f);
  }
  if (o.Age == 330) {
    SpawnObject(okFogPuff, o.X + 12 * d, o.Y - 10, d, 1.0f);
    SpawnObject(okFogPuff, o.X - 24 * d, o.Y - 12, d, 1.0f);
  } else if (o.Age == 345) {
    SpawnObject(okFogPuff, o.X - 4 * d, o.Y - 15, d, 1.0f);
  }
}

void Tchako2::InitFogPuff(int32_t slot, const TSpawnArgs& a) {
  InitPlain(slot, a);
  Object(slot).Direction = a.P4;
}

void Tchako2::UpdateFogPuff(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (o.Age < 31) {
    const float k = Scale(o).AsFloat();
    DrawAt(o, 3, 0xFFFFFFFFu - o.Color, Chako2Cell("fog puff"), 0, 0, F32(o.Direction) * k, k, 0.0f, BlendScreen,
           102);
  } else {
    o.Kind = 0;
  }
  if (HoldObject(slot)) return;
  if ((o.Age & 1) != 0) o.X += o.Direction;
  Scale(o).SetFloat(Scale(o).AsFloat() * 0.99f);
  o.Color += 0x08000000u;
}
