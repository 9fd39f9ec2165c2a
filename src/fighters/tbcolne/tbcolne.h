// TBcolne: the fighter class of character 8, version 1, the second version of the
// character whose first version is Tcolne. She keeps Tcolne's body poses, jump with
// its second jump, landing, vanishing back dash, guard and damage cells, intro and win
// pose; her normals strike through visible effects of her own, her dash is an
// invulnerable glide, and in release mode her hits drain the opponent's charge. She
// has no voices and no face picture.
#pragma once

#include <cstdint>
#include <tuple>

#include "fighters/tcolne/tcolne.h"

// Her object kinds (21 and 51 are the framework's after-image and emitter).
constexpr int32_t bkSlash = 1;          // standing A
constexpr int32_t bkFlame = 2;          // standing B, up to three hits
constexpr int32_t bkBurst = 3;          // standing C, arms the follow-up
constexpr int32_t bkClaw = 4;           // air B, follows her
constexpr int32_t bkKickBox = 5;        // air A, follows her (not drawn)
constexpr int32_t bkCreature = 6;       // air C, falls and lands
constexpr int32_t bkJab = 7;            // crouching A
constexpr int32_t bkSweep = 8;          // crouching B and the standing C follow-up
constexpr int32_t bkPillar = 9;         // crouching C and the spring cat's pillars
constexpr int32_t bkSpark = 10;
constexpr int32_t bkParticle = 16;
constexpr int32_t bkDebris = 18;
constexpr int32_t bkUnused31 = 31;      // initialised but never updated (nothing spawns it)
constexpr int32_t bkBigShotImage = 39;  // after-image of the big phantom shot
constexpr int32_t bkTrailSpark = 40;
constexpr int32_t bkExplosionPicture = 44;
constexpr int32_t bkAmbientSpark = 47;
constexpr int32_t bkSpringCat = 41;
constexpr int32_t bkLightPillar = 46;    // the dark casket's pillars
constexpr int32_t bkFlameStrike = 11;    // the fire spirits' and the super's strikes (not drawn)
constexpr int32_t bkBeam = 12;           // a light beam, no hit
constexpr int32_t bkSpirit = 13;         // fire spirit, straight flight (an emitter, not drawn)
constexpr int32_t bkBlast = 14;          // the delayed explosion a spirit leaves
constexpr int32_t bkPhantom = 15;
constexpr int32_t bkDrill = 17;          // "Phantom 01"
constexpr int32_t bkLoopSpirit = 19;     // fire spirit, looping flight (EX and super)
constexpr int32_t bkClawStrike = 32;     // "Phantom 02"
constexpr int32_t bkShot = 33;           // "Phantom 04"'s shots: accelerating,
constexpr int32_t bkSlider = 34;         // sliding on the ground,
constexpr int32_t bkRisingShot = 35;     // rising,
constexpr int32_t bkDisc = 36;           // straight: a spinning disc
constexpr int32_t bkBolt = 37;           // and a bolt,
constexpr int32_t bkBigShot = 38;        // and the big one
constexpr int32_t bkMeteorRain = 42;     // super release's meteor spawner (not drawn)
constexpr int32_t bkMeteor = 43;
constexpr int32_t bkDive = 45;           // the super's flame dive (not drawn)
constexpr int32_t bkFlare = 48;          // the super's explosion

// The names her moves show.
inline constexpr const char* BColneNameSpringCat = "スプリングキャット";
inline constexpr const char* BColneNameDarkCasket = "ダークカスケット";
inline constexpr const char* BColneNameFireSpirit = "火精霊召喚";
inline constexpr const char* BColneNameFireSpiritEx = "EX火精霊召喚";
inline constexpr const char* BColneNamePhantom[3] = {"Phantom 01", "Phantom 02", "Phantom 04"};
inline constexpr const char* BColneNameSilentFlare = "サイレントフレア";

// Her words of an object slot besides the framework's names: a kind's integer counter
// (re-hit delay, animation phase, table index) is Param1, cleared by every spawn; a
// mode or bounce count Param2; an explosion's fade step Param3.
inline TWorkWord& Work(TBattleObject& o) { return o.Work3; }
inline TWorkWord& Work2(TBattleObject& o) { return o.Work4; }
inline TWorkWord& FadeStep(TBattleObject& o) { return o.Work5; }
// An explosion's base colour.
inline TWorkWord& Tint(TBattleObject& o) { return o.Work8; }

// Her own fields besides the first version's second-jump tracker and debris count.
struct TBcolneFields {
  // The opponent's HP as the release drain last saw it.
  int32_t OpponentHpMark = 0;
  // While above 0 no explosion hits (9 after a delayed explosion's hit, 6 after the
  // super's); counted down before her objects run.
  int32_t BlastLockFrames = 0;
  // The colour of the next delayed explosion (0..5) and of the super's explosions.
  int32_t BlastColorIndex = 0;
  int32_t FlareColorIndex = 0;
  // 1 once the standing-C burst struck the opponent, hit or guarded.
  int32_t FollowUpArmed = 0;

  static constexpr auto RoundFields() {
    return std::tuple{&TBcolneFields::BlastLockFrames, &TBcolneFields::BlastColorIndex,
                      &TBcolneFields::FlareColorIndex, &TBcolneFields::FollowUpArmed};
  }
};

class TBcolne : public Tcolne, public TBcolneFields {
 public:
  TBcolne(uint8_t player, uint8_t altColour);

 protected:
  // --- framework hooks -------------------------------------------------------------
  void ReleaseBetween() override;
  void ReleaseAfter() override;
  void BeforeObjects() override;
  // The state and move tables: her first version's states with her own in their
  // place; her own moves alone.
  static std::span<const TStateRow> BColneStates();
  static std::span<const TMoveRow> BColneMoves();
  void ReleaseMoveFrame(int32_t move, int32_t frame) override;
  // Her first version's requests, and the air recovery's, which her states make too.
  void StateVoice(TStateVoice list) override;

  // --- basic states (tbcolne_states.cpp) --------------------------------------------
  void StateStand();
  void StateWalkForward();
  void StateWalkBack();
  void StateCrouch();
  void StateAirborne();
  void StateDashForward();
  void StateBackDash();

  // --- normals (tbcolne_moves.cpp) --------------------------------------------------
  // The second jump out of air A and B (before their gate): true when it was taken.
  bool AirMoveSecondJump();
  void MoveStandA();   // 1
  void MoveStandB();   // 2
  void MoveStandC();   // 3
  void MoveCrouchA();  // 4
  void MoveCrouchB();  // 5
  void MoveCrouchC();  // 6
  void MoveAirA();     // 7
  void MoveAirB();     // 8
  void MoveAirC();     // 9

  // --- specials (tbcolne_moves_special.cpp) ------------------------------------------
  void MoveSpringCat();         // 21-23
  void MoveDarkCasket();        // 105
  void MoveFireSpiritSummon();  // 24-26
  void MovePhantom();           // 27-29
  void SuperSilentFlare();      // 66
  // A light beam (kind 12) at (x, y) with angle `angle` (already times her direction).
  void Beam(int32_t x, int32_t y, float angle);
  // The flame strikes and spirit of the EX fire spirit's and the super's second half:
  // the beam and the falling strike (`spirit` the looping spirit's x), then on
  // `backFrame` the strike that flies back toward her.
  void SpiritFinale(int32_t spiritX, int32_t finaleFrame, int32_t backFrame);
  // The column of light of super release, every frame from its 10th.
  void ReleaseColumn(int32_t frame);

  // --- objects (tbcolne_objects.cpp) ------------------------------------------------
  // Her generic initialisation: her first version's plain one without its fade words.
  void InitPlain(int32_t slot, const TSpawnArgs& a) override { InitGeneric(slot, a); }
  void InitSlash(int32_t slot, const TSpawnArgs& a);
  void InitFlame(int32_t slot, const TSpawnArgs& a);
  void InitBurstB(int32_t slot, const TSpawnArgs& a);
  void InitFollower(int32_t slot, const TSpawnArgs& a);
  void InitClaw(int32_t slot, const TSpawnArgs& a);
  void InitKickBox(int32_t slot, const TSpawnArgs& a);
  void InitCreature(int32_t slot, const TSpawnArgs& a);
  void InitSweep(int32_t slot, const TSpawnArgs& a);
  void InitPillar(int32_t slot, const TSpawnArgs& a);
  void InitUnused31(int32_t slot, const TSpawnArgs& a);
  void InitExplosionPicture(int32_t slot, const TSpawnArgs& a);
  void InitAmbientSpark(int32_t slot, const TSpawnArgs& a);
  void InitSpringCat(int32_t slot, const TSpawnArgs& a);
  void InitLightPillar(int32_t slot, const TSpawnArgs& a);
  void InitFlameStrike(int32_t slot, const TSpawnArgs& a);
  void InitBeam(int32_t slot, const TSpawnArgs& a);
  void InitBlast(int32_t slot, const TSpawnArgs& a);
  void InitDive(int32_t slot, const TSpawnArgs& a);
  void InitPhantom(int32_t slot, const TSpawnArgs& a);
  void InitDrill(int32_t slot, const TSpawnArgs& a);
  void InitClawStrike(int32_t slot, const TSpawnArgs& a);
  void InitShot(int32_t slot, const TSpawnArgs& a);

  void UpdateSlash(int32_t slot);
  void UpdateFlame(int32_t slot);
  void UpdateBurstB(int32_t slot);
  void UpdateClaw(int32_t slot);
  void UpdateKickBox(int32_t slot);
  void UpdateCreature(int32_t slot);
  void UpdateJab(int32_t slot);
  void UpdateSweep(int32_t slot);
  void UpdatePillar(int32_t slot);
  void UpdateSparkB(int32_t slot);
  void UpdateParticle(int32_t slot);
  void UpdateDebrisB(int32_t slot);
  void UpdateBigShotImage(int32_t slot);
  void UpdateTrailSpark(int32_t slot);
  void UpdateExplosionPicture(int32_t slot);
  void UpdateAmbientSpark(int32_t slot);
  void UpdateSpringCat(int32_t slot);
  void UpdateLightPillar(int32_t slot);
  void UpdateFlameStrike(int32_t slot);
  void UpdateBeam(int32_t slot);
  void UpdateSpirit(int32_t slot);
  void UpdateLoopSpirit(int32_t slot);
  void UpdateBlast(int32_t slot);
  void UpdateDive(int32_t slot);
  void UpdateFlare(int32_t slot);
  void UpdatePhantom(int32_t slot);
  void UpdateDrill(int32_t slot);
  void UpdateClawStrike(int32_t slot);
  void UpdateShot(int32_t slot);
  void UpdateSlider(int32_t slot);
  void UpdateRisingShot(int32_t slot);
  void UpdateStraightShot(int32_t slot);
  void UpdateBigShot(int32_t slot);
  void UpdateMeteorRain(int32_t slot);
  void UpdateMeteor(int32_t slot);
  // A spirit's explosion every 4 frames at a jittered point of its path.
  void DropBlast(TBattleObject& o);
  // An explosion's hit, gated by the shared lock that it sets after a hit.
  void BlastHit(int32_t slot, const TColneHit& hit, int32_t lock);
  // An explosion's spark at a random point within 40 of it.
  void BlastSpark(const TBattleObject& o, float scale);

  // Four debris pieces where a creature lands at x (b 0, 1, 1, 0 or as given).
  void LandingDebris(int32_t x, const int32_t (&b)[4], const float (&c)[4]);
  // The small ember kinds (16, 40, 47): the ember cell at (x, y), faded, at the
  // object's scale and angle, layer 104, filtered.
  void DrawEmber(TBattleObject& o, float x, float y);

 private:
  static std::span<const TKindRow> KindTable();
};
