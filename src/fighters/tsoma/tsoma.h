// Tsoma: the fighter class of character 6 (both version bytes); a knife thrower and
// bomber who somersaults through the air. His thrown knives are kept in a registry so
// that the floating bombs he leaves on the stage can find them and go off.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <tuple>
#include <utility>

#include "fighters/common/fighter.h"
#include "fighters/tsoma/tsoma_data.h"

namespace soma {

// Object kinds (21, 22, 51 and 52 are the framework's).
constexpr int32_t okSlashBox = 1;     // stand A, crouch A
constexpr int32_t okKickBox = 2;      // stand B
constexpr int32_t okBurst = 3;        // the thrown bomb's burst
constexpr int32_t okAirABox = 4;      // relative boxes: air A,
constexpr int32_t okAirBBox = 5;      // air B and the air knife toss,
constexpr int32_t okAirCBox = 6;      // air C
constexpr int32_t okLauncherBox = 7;  // crouch C
constexpr int32_t okSweepBox = 8;     // crouch B
constexpr int32_t okKnife = 9;
constexpr int32_t okSpark = 10;
constexpr int32_t okTrail = 11;
constexpr int32_t okThrownBomb = 13;
constexpr int32_t okFloatingBomb = 14;
constexpr int32_t okSmoke = 15;
constexpr int32_t okTwinkle = 16;
constexpr int32_t okExplosion = 17;
constexpr int32_t okFlame = 18;
constexpr int32_t okDashSlash = 30;
constexpr int32_t okSuperKnife = 31;
constexpr int32_t okTimedBomb = 32;
constexpr int32_t okSuperExplosion = 33;

// A timed bomb of the super: its place from him (x by facing), fuse, speed, and the
// rise per frame and spin phase written after the spawn (unset: the spawn's own).
struct TTimedBomb {
  int32_t Dx, Dy, Fuse;
  float Speed;
  std::optional<int32_t> Rise, Phase;
};

// The words of his kinds besides the common names: a knife's registry entry.
inline TWorkWord& KnifeEntry(TBattleObject& o) { return Param4(o); }

constexpr THitSpec TargetPaused(THitSpec h, int32_t target) {
  h.TargetPause = target;
  return h;
}

// Hits in TakeHit's order; the push is per unit of the object's Direction and the hit
// height is the object's Y (both set by Strike). FromObject takes the object's own
// damage, stun or guard mask.
constexpr int32_t FromObject = -1;
constexpr uint8_t MaskFromObject = 0xFF;
constexpr THitSpec HitSlash = CountingBoxHits(
    WithPauses(HitOf(bsHitStun, FromObject, FromObject, 4, 0, 2, 21, MaskFromObject, 1, 4), 6, 8));
constexpr THitSpec HitKick =
    CountingBoxHits(WithPauses(HitOf(bsHitStun, 136, 82, 4, 0, 2, 23, MaskFromObject, 1, 4), 8, 10));
constexpr THitSpec HitAirA = WithPauses(HitOf(bsHitStun, 95, 45, 4, 0, 2, 22, 2, 1, 1), 9, 11);
constexpr THitSpec HitAirB = WithPauses(HitOf(bsHitStun, 114, 65, 4, 0, 2, 22, 2, 1, 2), 9, 11);
constexpr THitSpec HitAirC = WithPauses(HitOf(bsHitStun, 191, 99, 2, 0, 3, 25, 2, 1, 3), 9, 11);
constexpr THitSpec HitLauncher = [] {
  THitSpec h = WithPauses(HitOf(bsLaunched, 225, 123, 2, 0, 2, 27, 5, 1, 2), 8, 11);
  h.SetsMoveHit = true;
  return h;
}();
constexpr THitSpec HitSweep = WithPauses(HitOf(bsHitStun, 149, 103, 2, 0, 3, 27, 5, 1, 4), 9, 10);
constexpr THitSpec HitBurst = WithPauses(HitOf(bsHitStun, 130, 83, 6, 0, 3, 34, MaskFromObject, 1, 3), 4, 7);
constexpr THitSpec HitExplosion = TargetPaused(HitOf(bsLaunched, 345, 65, 3, 0, 3, 25, MaskFromObject, 1, 3), 6);
constexpr THitSpec HitSuperExplosion = TargetPaused(HitOf(bsLaunched, 224, 54, 2, 0, 3, 25, 0, 1, 3), 6);
constexpr THitSpec HitDashSlash = TargetPaused(HitOf(bsLaunched, 112, 83, -2, 0, 3, 34, MaskFromObject, 1, 3), 8);
constexpr THitSpec HitSuperKnife = TargetPaused(HitOf(bsLaunched, 93, 40, 2, 0, 3, 24, 4, 1, 3), 2);
constexpr THitSpec HitKnife = [] {
  THitSpec h = HitOf(bsLaunched, 151, 82, 3, 0, 3, 24, 0, 1, 23);
  h.TargetPause = 7;
  return h;
}();

// The colour word of his after-image emitter (kind 51).
constexpr uint32_t SomaEmitterColour = 0x88FFFFCC;

// Entries of the knife registry.
constexpr int32_t KnifeEntries = 16;
constexpr int32_t NoEntry = -1;

}  // namespace soma

// Tsoma's own fields. The knife registry holds the object slots of his knives in
// flight (−1: a free entry); the bomb count, the blast pause and the super's connected
// flag are his objects' shared counters. A fresh round starts with all of them empty.
struct TSomaFields {
  std::array<int32_t, soma::KnifeEntries> KnifeSlots{-1, -1, -1, -1, -1, -1, -1, -1,
                                                     -1, -1, -1, -1, -1, -1, -1, -1};
  int32_t BombCount = 0;         // floating bombs on the stage
  int32_t BlastPauseFrames = 0;  // explosions and flames stand still while above 0
  int32_t SuperConnected = 0;    // the super's dash slash met the opponent
  static constexpr auto RoundFields() {
    return std::tuple{&TSomaFields::KnifeSlots, &TSomaFields::BombCount, &TSomaFields::BlastPauseFrames,
                      &TSomaFields::SuperConnected};
  }
};

class Tsoma : public TFighter {
 public:
  Tsoma(uint8_t player, uint8_t altColour);

  TSomaFields Own;

  // The knife registry: the first free entry takes `slot` (entries in index order);
  // NoEntry when all sixteen are taken (nothing changes then).
  int32_t AllocKnifeSlot(int32_t slot);
  // Gives an entry back (NoEntry or an entry out of range: nothing).
  void ReleaseKnifeSlot(int32_t entry);
  // The knife an entry names, while its slot still holds a knife; nullptr otherwise
  // (a free entry, or a slot freed and taken by another kind).
  TBattleObject* RegisteredKnife(int32_t entry);

 protected:
  // --- hooks -------------------------------------------------------------------------
  // The state and move tables: his own states and moves.
  static std::span<const TStateRow> StateTable();
  static std::span<const TMoveRow> MoveTable();
  void StateWinPose() override;
  void StateVoice(TStateVoice list) override;
  void ReleaseBefore() override;

  void NormalFrame(int32_t move, int32_t frame, int32_t box) override;
  void AfterClash(int32_t kind, int32_t slot) override;
  // The blast pause counts down once a pass, before the first slot.
  void BeforeObjects() override {
    if (Own.BlastPauseFrames > 0) Own.BlastPauseFrames -= 1;
  }

  // --- moves (tsoma_moves.cpp) ----------------------------------------------------------
  void AirCFrame(int32_t frame);
  void AirKnifeFrame(int32_t frame);

  // --- specials and super (tsoma_moves_special.cpp) ------------------------------------
  void Move21();  // 21-23, the vanishing hop
  void MoveAimingKnife();
  void Move27();  // 27-29, the floating-bomb toss
  void MoveJackknife();
  void SuperDesperadoDance();
  void SuperStart(int32_t frame);
  void SuperDash(int32_t frame);
  void SuperBackFlip(int32_t frame);
  void SuperKnifeDance(int32_t frame);
  void ThrowTimedBomb(const soma::TTimedBomb& bomb);

  // --- states (tsoma_states.cpp) -------------------------------------------------------
  void StateWalk(bool forward);
  void StateWalkForward() { StateWalk(true); }
  void StateWalkBack() { StateWalk(false); }
  void StateAirborne();
  void StateFlyingDash();
  void StateHopBack();

  // --- objects (tsoma_objects.cpp) -----------------------------------------------------
  void InitBox(int32_t slot, const TSpawnArgs& a);
  void InitRelativeBox(int32_t slot, const TSpawnArgs& a);
  void InitLauncherBox(int32_t slot, const TSpawnArgs& a);
  void InitSweepBox(int32_t slot, const TSpawnArgs& a);
  void InitBurst(int32_t slot, const TSpawnArgs& a);
  void InitKnife(int32_t slot, const TSpawnArgs& a);
  void InitSpark(int32_t slot, const TSpawnArgs& a);
  void InitKnifeTrail(int32_t slot, const TSpawnArgs& a);
  void UpdateSlashBox(int32_t slot);
  void UpdateKickBox(int32_t slot);
  void UpdateAirABox(int32_t slot);
  void UpdateAirBBox(int32_t slot);
  void UpdateAirCBox(int32_t slot);
  void UpdateLauncherBox(int32_t slot);
  void UpdateSweepBox(int32_t slot);
  void UpdateBurst(int32_t slot);
  void UpdateKnife(int32_t slot);
  void UpdateSpark(int32_t slot);
  void UpdateKnifeTrail(int32_t slot);
  void UpdateThrownBomb(int32_t slot);
  // The bombs and what they set off (tsoma_objects_bombs.cpp).
  void InitFloatingBomb(int32_t slot, const TSpawnArgs& a);
  void InitSmoke(int32_t slot, const TSpawnArgs& a);
  void InitTwinkle(int32_t slot, const TSpawnArgs& a);
  void InitExplosion(int32_t slot, const TSpawnArgs& a);
  void InitFlame(int32_t slot, const TSpawnArgs& a);
  void InitTimedBomb(int32_t slot, const TSpawnArgs& a);
  void UpdateFloatingBomb(int32_t slot);
  void UpdateSmoke(int32_t slot);
  void UpdateTwinkle(int32_t slot);
  void UpdateExplosion(int32_t slot);  // also the super's (UpdateSuperExplosion)
  void UpdateFlame(int32_t slot);
  void UpdateTimedBomb(int32_t slot);
  void UpdateDashSlash(int32_t slot);
  void UpdateSuperKnife(int32_t slot);

  // The plain start of most effects: no fade, at the spawn point, scale from the
  // spawn's second word, no hits, no turn.
  static void InitPlainObject(TBattleObject& o, const TSpawnArgs& a);
  // An additive cell at (dx, dy) from the object scaled by its Scale (x by Direction).
  void DrawScaled(const TBattleObject& o, int32_t sheet, const TRect& cell, int32_t dx, int32_t dy, uint32_t colour);

  // An object's hit from its row: push times its Direction, hit height its Y, its own
  // damage, stun or guard mask where the row says so; nothing when no hit landed.
  std::optional<uint8_t> Strike(int32_t slot, THitSpec hit);
  // A relative box follows its owner at its stored offset.
  void Follow(TBattleObject& o);
  // One cell of an object's sheet at (dx, dy) from it (dx by its Direction), less the
  // camera, in `colour`, scale (Direction, 1).
  void DrawAt(const TBattleObject& o, int32_t sheet, const TRect& cell, int32_t dx, int32_t dy,
              uint32_t colour = 0xFFFFFFFF, int32_t blend = 0, int32_t layer = 103);
  // A knife's flight, floor bounce and trail (kinds 9 and 31).
  void FlyKnife(TBattleObject& o);
  void DrawKnife(const TBattleObject& o);
  // Spawns a knife (kind 9 or 31) and, with `hits` false, takes its hit away.
  void ThrowKnife(int32_t kind, int32_t dx, int32_t dy, int32_t speed, float angle, bool hits);
  // A pair of sparks (kind 10) at (dx, dy) from him, dx by SpriteDir, leaving his way.
  void Sparks(std::initializer_list<std::pair<int32_t, int32_t>> at);

  static const TKindRow KindTable[];
  static const size_t KindCount;
};
