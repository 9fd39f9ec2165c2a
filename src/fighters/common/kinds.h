// A fighter's kind table: one row per object kind it owns, naming the kind's
// initialiser, its per-frame update and its clash reaction. The framework's spawner,
// object loop and clash dispatch read the table; the common kinds 21, 22, 51 and 52
// are the framework's own and need no row.
#pragma once

#include <cstdint>
#include <span>

#include "fighters/common/object_words.h"

class TFighter;

// The four arguments of a spawn after the kind.
struct TSpawnArgs {
  int32_t X = 0;
  int32_t Y = 0;
  int32_t P4 = 0;
  TSpawnWord P5 = 0;
};

// A clash reaction of the catalogue: what happens to the own object and its owner
// when it meets an opponent's object.
struct TClashReaction {
  int32_t OwnerHitPause = 0;       // 0: unchanged
  int32_t HoldFrames = 0;          // 0: unchanged
  int32_t HitsLost = 1;
  int32_t OwnerHitStunFrames = 0;  // 0: unchanged
  bool Destroy = false;            // the object goes
  bool FreeAtZero = false;         // the object goes once it has no hits left
  bool KeepsLastHit = false;       // a hit is lost only while more than one is left
  int32_t Variant = -1;            // the object's Variant becomes this (−1: unchanged)
};
// The catalogue (the pause is 13 frames unless a class says otherwise).
constexpr TClashReaction ClashOwnerPause{13, 0, 1, 0, false, false};    // a normal's hit box
constexpr TClashReaction ClashObjectPause{0, 13, 1, 0, false, false};   // most projectiles
constexpr TClashReaction ClashHoldOnly{0, 13, 0, 0, false, false};      // holds, loses no hit
constexpr TClashReaction ClashHoldOrFree{0, 13, 1, 0, false, true};     // holds; goes at zero hits
constexpr TClashReaction ClashPauseAndDestroy{0, 5, 0, 0, true, false}; // holds 5, goes
constexpr TClashReaction ClashDestroy{0, 0, 0, 0, true, false};         // goes at once
// A reaction with another pause (the same shape, other frames).
constexpr TClashReaction WithPause(TClashReaction r, int32_t frames) {
  if (r.OwnerHitPause != 0) r.OwnerHitPause = frames;
  if (r.HoldFrames != 0) r.HoldFrames = frames;
  return r;
}

using TKindInit = void (TFighter::*)(int32_t slot, const TSpawnArgs& args);
using TKindUpdate = void (TFighter::*)(int32_t slot);

// One row of a kind table. A row without an update frees its object on the next
// pass; without a clash reaction the kind ignores clashes (TFighter::AfterClash still
// runs for a class's extras).
struct TKindRow {
  int32_t Kind = 0;
  TKindInit Init = nullptr;
  TKindUpdate Update = nullptr;
  const TClashReaction* Clash = nullptr;
};

// A derived class's member as a row entry: Init<&Tchain::InitFlame>() and so on.
template <auto M>
constexpr TKindInit Init() {
  return static_cast<TKindInit>(M);
}
template <auto M>
constexpr TKindUpdate Update() {
  return static_cast<TKindUpdate>(M);
}
