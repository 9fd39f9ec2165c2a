// Tsarah2: the fighter class of character 7, version byte 1 — Tsarah's second version.
//
// She keeps Tsarah's body (the same sheet layout, her jump, crouch, back dash and
// landing) and fights with ice: lances, frost blades and a grabbing super. She pays no
// life for her specials and drains none in super release; instead her super release
// lets her dash keep its speed (the stage's slide count) and sheds sparkles and dust.
// Her air jumps count in Tsarah's hang fields and her claw pause in Tsarah's own.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <tuple>

#include "fighters/tsarah/tsarah.h"
#include "fighters/tsarah2/tsarah2_data.h"

// --- object kinds ----------------------------------------------------------------------

// The hit boxes of the normals 1-9 (kind n is spawned by one normal each).
constexpr int32_t s2kStandABox = 1;
constexpr int32_t s2kStandBBox = 2;
constexpr int32_t s2kStandCBox = 3;
constexpr int32_t s2kAirABox = 4;  // follows her
constexpr int32_t s2kAirBBox = 5;  // follows her
constexpr int32_t s2kAirCBox = 6;  // follows her; shatters into the landing shock
constexpr int32_t s2kSweepBox = 7;
constexpr int32_t s2kCrouchBBox = 8;
constexpr int32_t s2kCrouchABox = 9;
constexpr int32_t s2kTrailEmitter = 17;
constexpr int32_t s2kFrostBlade = 19;
constexpr int32_t s2kFrostBurst = 30;  // the blade's burst, a hit
constexpr int32_t s2kShardTrail = 18;  // ice shard trail
constexpr int32_t s2kDiveFlash = 34;   // air C's flash, follows her
constexpr int32_t s2kTrailPuff = 35;
constexpr int32_t s2kBurstRing = 36;
constexpr int32_t s2kSparkle = 37;
constexpr int32_t s2kIceShard = 38;
constexpr int32_t s2kSnow = 40;        // snow flake
constexpr int32_t s2kThrowSwing = 47;
constexpr int32_t s2kDustPuff = 64;
// The specials' and the super's kinds.
constexpr int32_t s2kColumn = 10;       // the claw rush's rising column, a hit
constexpr int32_t s2kClaw = 11;         // claw slash (drawn only)
constexpr int32_t s2kSweep = 12;        // slash sweep
constexpr int32_t s2kRisingFlash = 13;
constexpr int32_t s2kIceSpark = 14;
constexpr int32_t s2kGroundBurst = 15;
constexpr int32_t s2kClawBox = 16;      // a hit; pauses the claw slashes
constexpr int32_t s2kFlashRing = 31;
constexpr int32_t s2kFallingIce = 32;   // a hit
constexpr int32_t s2kSlashCarrier = 33; // sheds claw slashes (41)
constexpr int32_t s2kIceBlade = 39;     // a hit that follows her
constexpr int32_t s2kFlyingClaw = 41;   // a hit
constexpr int32_t s2kIceLance = 42;     // a hit; the first one traps the opponent in the ice block
constexpr int32_t s2kIceBlock = 43;
constexpr int32_t s2kImpact = 44;       // the super's finishing impact
constexpr int32_t s2kCounterBox = 45;   // a hit, once, that ignores clashes
constexpr int32_t s2kIceSpear = 46;     // a hit
constexpr int32_t s2kRapidBox = 48;     // the super's hold: hits again every seventh frame
constexpr int32_t s2kColourSpark = 49;
constexpr int32_t s2kPortrait = 61;
constexpr int32_t s2kLightBeam = 62;
constexpr int32_t s2kGatherSpark = 63;

// How one of her pictures is drawn; the defaults are her objects' common ones.
struct TPic {
  uint32_t Colour = 0xFFFFFFFF;
  float ScaleX = 1.0f;  // times the object's Direction unless Mirror is false
  float ScaleY = 1.0f;
  float Angle = 0.0f;
  int32_t Blend = BlendAdd;
  int32_t Layer = 103;
  uint8_t Filter = 0;
  bool Mirror = true;
};

// Her own fields (all zero at the start of the match, all cleared each round).
struct TSarah2Fields {
  int32_t IceBlockActive = 0;  // 1 while the ice block lives
  int32_t ThrowCount = 0;      // throws this round (the first one always slams)
  int32_t SuperCharge = 0;     // the charge the super began with
  int32_t AirHeavyHit = 0;     // 1 once the air C box has used its hit
  int32_t GuardCancelHit = 0;  // 1 once the counter dash's box has hit
  int32_t SlideTaken = 0;      // 1 while super release holds the slide count it added
  int32_t SuperWaitFrames = 0;      // frames the super has waited for the launched opponent to fall
  static constexpr auto RoundFields() {
    return std::tuple{&TSarah2Fields::IceBlockActive, &TSarah2Fields::ThrowCount,     &TSarah2Fields::SuperCharge,
                      &TSarah2Fields::AirHeavyHit,    &TSarah2Fields::GuardCancelHit, &TSarah2Fields::SlideTaken,
                      &TSarah2Fields::SuperWaitFrames};
  }
};

class Tsarah2 : public Tsarah, public TSarah2Fields {
 public:
  Tsarah2(uint8_t player, uint8_t altColour);

  // The intro's greeting by the opponent's character and version: one voice of the
  // list (a single voice plays without a draw).
  static std::span<const int32_t> Greeting(int32_t charId, int32_t variant);

 protected:
  // --- framework hooks ------------------------------------------------------------
  // Tsarah's state and move tables with her own rows in their place.
  static std::span<const TStateRow> Sarah2States();
  static std::span<const TMoveRow> Sarah2Moves();
  void StateIntro() override;
  void StateWinPose() override;
  void ClearFrameFields() override;
  void StateVoice(TStateVoice list) override;
  void ReleaseBefore() override;
  void ReleaseEnded() override;
  void ReleaseBetween() override;
  void ReleaseAfter() override;
  void ReleaseMoveFrame(int32_t move, int32_t frame) override;
  void NormalFrame(int32_t move, int32_t frame, int32_t box) override;

  // --- moves (tsarah2_moves.cpp) -------------------------------------------------------
  bool ThrowTest();
  void MoveStandC();         // 3: the throw test, then its row
  void MoveYukiyanagiAir();  // 106
  void MoveAirC();
  void MoveDiveLanding();
  // --- the throw (tsarah2_moves_throw.cpp) ------------------------------------------
  void MoveThrow();
  void ThrowGrab();
  void ThrowSlam();
  void ThrowLift();
  void MoveThrowFollowUp();
  void LeapStart();
  void LeapStep(int32_t k, int32_t trailDy16);
  // --- motion moves (tsarah2_moves_special.cpp) ------------------------------------------
  void MoveAirJump();
  void MoveBackLeap();
  // --- specials (tsarah2_moves_special.cpp, tsarah2_moves_counter.cpp) -------------
  void MoveHirensou();  // 21-23, and 106 from its frame 10
  // The claw rush's steps from frame 10 on (shared with 106), to the frame it ends.
  void ClawRush(int32_t f, bool antiAir);
  void MoveGinsenkaSelect();  // 24-26
  void MoveGinsenka();
  void MoveFalsion();
  void MoveGekkaHijin();  // 27-29
  void GekkaDive(int32_t f);
  void MoveYukiyanagi();  // 105
  // Her pose: a cell of her table, shifted, on `sheet` (−1: the sheet stays).
  void Pose(TSarah2Cell cell, int32_t shift = 0, int32_t sheet = -1);
  // The drift dust of her fast dashes (every fourth frame while she runs faster than 2).
  void DashDust();
  // --- the super (tsarah2_moves_super.cpp) -------------------------------------------
  void SuperHSKnuckle();
  void SuperStart(int32_t f);
  void SuperApproach(int32_t f);
  void SuperHold(int32_t f);
  void SuperPass(int32_t f);
  void SuperWait(int32_t f);
  void SuperFinish(int32_t f);
  // The held opponent's pose (−1: kept) and angle (× her direction); its place
  // `behind` pixels along her direction, its y and draw shift.
  void PoseVictim(int32_t pose, float angle);
  void PlaceVictim(int32_t behind, int32_t y, int32_t shiftY);

  // --- basic states (tsarah2_states.cpp) ---------------------------------------------
  void StateWalkBack();
  void StateDashForward();
  void AirDash(int32_t frame);  // the dash's frames 201 on
  void StateGuard();

  // --- objects (tsarah2_objects.cpp) -------------------------------------------------
  void UpdateShardTrail(int32_t slot);
  void UpdateSparkle2(int32_t slot);
  void InitSnow(int32_t slot, const TSpawnArgs& a);
  void UpdateSnow(int32_t slot);
  void InitDustPuff(int32_t slot, const TSpawnArgs& a);
  void UpdateDustPuff(int32_t slot);
  // One of her pictures (from its sheet) centred dx × Direction ahead of the object
  // and dy below it.
  void DrawAt(const TBattleObject& o, TSarah2Cell cell, int32_t dx, int32_t dy, const TPic& pic = {});
  // The boxes of the normals and their effects (tsarah2_objects_boxes.cpp).
  void InitBox2(int32_t slot, const TSpawnArgs& a);
  void UpdateBox2(int32_t slot);
  void UpdateAirCBox(int32_t slot);
  void InitFollower(int32_t slot, const TSpawnArgs& a);
  void InitDiveFlash(int32_t slot, const TSpawnArgs& a);
  void UpdateDiveFlash(int32_t slot);
  void UpdateTrailEmitter(int32_t slot);
  void UpdateTrailPuff(int32_t slot);
  void InitBurstRing(int32_t slot, const TSpawnArgs& a);
  void UpdateBurstRing(int32_t slot);
  void InitIceShard(int32_t slot, const TSpawnArgs& a);
  void UpdateIceShard(int32_t slot);
  // The throw's and the follow-up's objects (tsarah2_objects_throw.cpp).
  void UpdateThrowSwing(int32_t slot);
  void InitFrostBlade(int32_t slot, const TSpawnArgs& a);
  void UpdateFrostBlade(int32_t slot);
  void InitFrostBurst(int32_t slot, const TSpawnArgs& a);
  void UpdateFrostBurst(int32_t slot);
  // Her objects' strike: the hit with its push along the object's direction at the
  // object's height.
  std::optional<uint8_t> Strike(int32_t slot, THitSpec hit);
  // A follower's place from her own.
  void Follow(TBattleObject& o);
  // The specials' objects (tsarah2_objects_special.cpp).
  void InitColumn(int32_t slot, const TSpawnArgs& a);
  void UpdateColumn(int32_t slot);
  void UpdateClaw(int32_t slot);
  void InitClawBox(int32_t slot, const TSpawnArgs& a);
  void UpdateClawBox(int32_t slot);
  void InitFlashRing(int32_t slot, const TSpawnArgs& a);
  void UpdateFlashRing(int32_t slot);
  void InitFlyer(int32_t slot, const TSpawnArgs& a);  // kinds 32, 33, 42
  void UpdateFallingIce(int32_t slot);
  void UpdateSlashCarrier(int32_t slot);
  void UpdateIceLance(int32_t slot);
  // A flyer on the ground: it bursts there and goes on its next step.
  bool FlyerLanded(TBattleObject& o);
  void UpdateIceBlock(int32_t slot);
  void InitIceBlade(int32_t slot, const TSpawnArgs& a);
  void UpdateIceBlade(int32_t slot);
  void InitFlyingClaw(int32_t slot, const TSpawnArgs& a);
  void UpdateFlyingClaw(int32_t slot);
  void InitCounterBox(int32_t slot, const TSpawnArgs& a);
  void UpdateCounterBox(int32_t slot);
  void InitIceSpear(int32_t slot, const TSpawnArgs& a);
  void UpdateIceSpear(int32_t slot);
  // A claw slash's draw offset for claw step k of her claw table.
  static void ClawStep(TBattleObject& o, int32_t k);
  // One of her pictures centred at a float offset (not mirrored) from the object.
  void DrawOffset(const TBattleObject& o, TSarah2Cell cell, float dx, float dy, const TPic& pic);
  // The super's objects (tsarah2_objects_super.cpp).
  void UpdateImpact(int32_t slot);
  void InitRapidBox(int32_t slot, const TSpawnArgs& a);
  void UpdateRapidBox(int32_t slot);
  void InitColourSpark(int32_t slot, const TSpawnArgs& a);
  void UpdateColourSpark(int32_t slot);
  void UpdatePortrait(int32_t slot);
  void InitLightBeam(int32_t slot, const TSpawnArgs& a);
  void UpdateLightBeam(int32_t slot);
  void InitGatherSpark(int32_t slot, const TSpawnArgs& a);
  void UpdateGatherSpark(int32_t slot);
  // A colour particle at its float position.
  void DrawParticle(TBattleObject& o);

 private:
  static TFighterFrame Sarah2Frame();
  bool modeTwoStep_ = false;  // this frame's release step began in mode 2
};
