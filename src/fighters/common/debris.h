// Debris that falls and bounces off the floor (rocks, shards, broken pieces): one
// parameterised step that a kind's update runs after its own drawing and pause test.
#pragma once

#include <cstdint>

#include "battle/records.h"

struct TDebrisFall {
  int32_t Floor = 380;           // the floor's y
  int32_t LastBounce = 2;        // the bounce that ends the piece
  float Spin = 0.0f;             // FxAngle step
  bool SpinOnOddFrames = false;  // the spin only on the frames that fall faster
};

// One frame: x by vx × Direction, y by vy; on odd ages vy grows by 1; below the floor
// the piece stands on it and bounces back up at half its speed less one, the bounce
// counted in `bounces`; it is gone (Kind 0) on the last bounce.
inline void FallAndBounce(TBattleObject& o, TWorkWord& vx, TWorkWord& vy, TWorkWord& bounces, const TDebrisFall& d) {
  o.X += vx.AsInt() * o.Direction;
  o.Y += vy.AsInt();
  if (o.Age % 2 != 0) {
    vy.SetInt(vy.AsInt() + 1);
    if (d.SpinOnOddFrames) o.FxAngle += d.Spin;
  }
  if (o.Y > d.Floor) {
    o.Y = d.Floor;
    vy.SetInt(-(vy.AsInt() / 2) - 1);
    bounces.SetInt(bounces.AsInt() + 1);
    if (bounces.AsInt() >= d.LastBounce) o.Kind = 0;
  }
  if (!d.SpinOnOddFrames) o.FxAngle += d.Spin;
}
