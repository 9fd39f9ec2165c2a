// The TakeHit arguments of a recorded hit, compared and printed as one value: new
// state, damage, stun, push, hit y, push decay, hit-stun frames, guard mask, wall
// push-back.
#pragma once

#include <cstdint>
#include <ostream>

#include "fighters/common/fighter.h"

struct HitArgs {
  int32_t NewState, Damage, Stun, PushX, HitY, PushDecay, StunFrames, GuardMask, WallPushBack;
  friend bool operator==(const HitArgs&, const HitArgs&) = default;
};

inline HitArgs ArgsOf(const THitSpec& h) {
  return {h.NewState, h.Damage, h.Stun, h.PushX, h.HitY, h.PushDecay, h.StunFrames, h.GuardMask, h.WallPushBack};
}

inline void PrintTo(const HitArgs& a, std::ostream* os) {
  *os << "{" << a.NewState << ", " << a.Damage << ", " << a.Stun << ", " << a.PushX << ", " << a.HitY << ", "
      << a.PushDecay << ", " << a.StunFrames << ", " << a.GuardMask << ", " << a.WallPushBack << "}";
}
