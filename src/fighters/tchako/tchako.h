// Tchako: the fighter class of character 2, version 0; an ice and thunder caster with
// a bow, summoned creatures and an air jump.
//
// The second version of the character derives from this class and takes its states,
// normals, throw, stance and shared kinds with its own cells and values (the style
// members below).
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <tuple>

#include "fighters/common/fighter.h"
#include "fighters/tchako/tchako_data.h"

// Tchako's object kinds, her own fields and the hits her objects deal, as data.
//
// A hit row is in TakeHit's argument order; its push is per unit of the object's
// Direction (the routine multiplies it), and FromObject (−1) in the damage, stun or
// hit y takes the object's own Damage, Stun or Y.

// Object kinds (21, 22, 51 and 52 are the framework's).
namespace chako {
constexpr int32_t FromObject = -1;
constexpr int32_t okBox = 1;            // stand A, B and crouch A, B
constexpr int32_t okSlash = 2;          // stand C
constexpr int32_t okSpinKick = 3;       // air B
constexpr int32_t okAirBox = 4;         // air A
constexpr int32_t okDiveWave = 5;       // air C
constexpr int32_t okWaveTrail = 6;
constexpr int32_t okSlideBox = 7;       // crouch C
constexpr int32_t okDiveKickBox = 8;    // move 11
constexpr int32_t okHopKickBox = 9;     // move 12
constexpr int32_t okBow = 10;           // moves 24-26
constexpr int32_t okArrow = 11;         // moves 24, 25
constexpr int32_t okArrowTrail = 12;
constexpr int32_t okBolt = 13;          // where an arrow ends
constexpr int32_t okIceFrog = 14;       // moves 21, 22
constexpr int32_t okShard = 15;
constexpr int32_t okLandingBurst = 16;  // move 11 landing
constexpr int32_t okPuff = 17;
constexpr int32_t okExArrow = 18;       // move 26
constexpr int32_t okExSparkle = 19;
constexpr int32_t okWeakSummon = 30;    // move 27
constexpr int32_t okMediumSummon = 31;  // move 28
constexpr int32_t okExSummon = 32;      // move 29
constexpr int32_t okBurst = 33;         // where the medium summon bursts
constexpr int32_t okBlade = 34;         // thrown by the EX summon
constexpr int32_t okBladeImage = 35;
constexpr int32_t okTornado = 36;       // super
constexpr int32_t okSuperPillar = 38;   // super
constexpr int32_t okSuperBolt = 39;     // super
constexpr int32_t okRimePillar = 40;    // move 105
constexpr int32_t okIceEmitter = 41;    // move 23
constexpr int32_t okPillar = 42;        // laid by the emitter
constexpr int32_t okSidePillar = 43;    // laid by the emitter up the stage edge
constexpr int32_t okWindStreak = 44;    // super release

// A hit row that takes `cost` hits from HitsLeft (0: the hits only enable it).
constexpr THitSpec Costing(THitSpec h, int32_t cost) {
  h.HitsCost = cost;
  return h;
}

// Hits, push per Direction.
constexpr THitSpec HitBox = HitOf(bsHitStun, FromObject, FromObject, 4, FromObject, 2, 21, 0, 1, 1);  // mask: the object's
constexpr THitSpec HitSlash = HitOf(bsHitStun, 85, 63, 2, FromObject, 4, 26, 0, 0, 2);
constexpr THitSpec HitSpinKick = HitOf(bsHitStun, 91, 68, 4, FromObject, 2, 15, 2, 1, 2);
constexpr THitSpec HitAirBox = HitOf(bsHitStun, FromObject, 70, 4, FromObject, 2, 22, 2, 1, 1);  // spark: the object's
constexpr THitSpec HitDiveWave = HitOf(bsHitStun, 98, 70, 4, FromObject, 4, 18, 2, 0, 2);
constexpr THitSpec HitSlideBox = HitOf(bsDown, 186, 100, 2, FromObject, 2, 17, 5, 1, 2);
constexpr THitSpec HitDiveKickBox = HitOf(bsHitStun, 177, 75, 5, FromObject, 2, 19, 2, 1, 2);
constexpr THitSpec HitHopKickBox = HitOf(bsHitStun, 78, 89, 6, FromObject, 3, 25, 0, 1, 1);
constexpr THitSpec HitArrow = HitOf(bsHitStun, 58, 50, 4, FromObject, 4, 18, 0, 0, 2);
constexpr THitSpec HitBolt = Costing(HitOf(bsHitStun, 163, 78, 2, 450, 4, 45, 0, 0, 3), 0);  // hit y 450
constexpr THitSpec HitIceFrog = HitOf(bsLaunched, 118, 83, 3, FromObject, 4, 18, 0, 0, 3);
constexpr THitSpec HitExArrow = HitOf(bsLaunched, 61, 75, 5, FromObject, 4, 24, 0, 0, 3);
constexpr THitSpec HitWeakSummon = HitOf(bsLaunched, 97, 88, 2, FromObject, 4, 18, 0, 0, 3);
constexpr THitSpec HitMediumSummon = Costing(HitOf(bsLaunched, 113, 89, 1, FromObject, 4, 18, 0, 0, 3), 2);
constexpr THitSpec HitBurst = HitOf(bsLaunched, 127, 85, 1, FromObject, 4, 24, 0, 0, 3);
constexpr THitSpec HitBlade = HitOf(bsHitStun, 108, 60, 8, FromObject, 4, 22, 0, 0, 3);
constexpr THitSpec HitTornado = HitOf(bsLaunched, 113, 44, 1, FromObject, 4, 18, 0, 0, 3);
constexpr THitSpec HitSuperPillar = HitOf(bsLaunched, 85, 23, 8, FromObject, 4, 18, 0, 0, 3);
constexpr THitSpec HitSuperBolt = HitOf(bsLaunched, 275, 10, 2, 340, 4, 45, 0, 0, 3);  // hit y 340
constexpr THitSpec HitRimePillar = HitOf(bsLaunched, 218, 200, 8, FromObject, 4, 18, 0, 0, 3);
constexpr THitSpec HitPillar = HitOf(bsLaunched, 137, 75, 5, FromObject, 4, 18, 0, 0, 3);
constexpr THitSpec HitSidePillar = HitOf(bsDown, 112, 48, -4, FromObject, 4, 18, 0, 0, 3);
// The throw's pummels and its last kick (push per SpriteDir; hit y: her Y).
constexpr THitSpec HitThrowPummel = HitOf(bsThrown, 115, 50, 0, FromObject, 4, 24, 7, 1, 1);
constexpr THitSpec HitThrowKick = HitOf(bsThrown, 123, 200, 4, FromObject, 4, 24, 7, 1, 1);
// The super's finishing blow on the hanging opponent (push per SpriteDir; hit y: her Y − 40).
constexpr THitSpec HitSuperFinish = HitOf(bsDown, 100, 45, -6, FromObject, 2, 25, 7, 0, 3);

// The pillars of the EX ice move hold 5 frames on a clash (and all of them wait 13).
constexpr TClashReaction PillarClash{0, 5, 1, 0, false, false};

// Hit pauses (own, opponent's), object holds and hit cooldowns after a contact.
struct TContact {
  int32_t OwnPause = 0;
  int32_t OppPause = 0;
  int32_t Hold = 0;      // the object's HoldFrames
  int32_t Cooldown = 0;  // the object's Param1 (frames without a hit test)
};
constexpr TContact ContactBox{4, 5, 0, 0};
constexpr TContact ContactSlash{0, 7, 8, 3};
constexpr TContact ContactSpinKick{9, 9, 9, 0};
constexpr TContact ContactAirBox{9, 9, 0, 0};
constexpr TContact ContactDiveWave{0, 4, 4, 5};
constexpr TContact ContactSlideBox{5, 10, 0, 0};
constexpr TContact ContactDiveKickBox{9, 9, 0, 0};
constexpr TContact ContactHopKickBox{8, 8, 0, 0};
constexpr TContact ContactArrow{0, 4, 8, 0};
constexpr TContact ContactBolt{0, 8, 8, 0};
constexpr TContact ContactIceFrog{0, 8, 5, 4};
constexpr TContact ContactExArrow{0, 8, 6, 4};
constexpr TContact ContactWeakSummon{0, 8, 6, 4};
constexpr TContact ContactMediumSummon{0, 9, 12, 0};
constexpr TContact ContactBurst{0, 9, 6, 6};
constexpr TContact ContactBlade{0, 7, 0, 0};        // the blades' shared cooldown: 8
constexpr TContact ContactTornado{0, 4, 0, 5};
constexpr TContact ContactSuperPillar{0, 5, 6, 0};
constexpr TContact ContactSuperBolt{0, 11, 12, 0};
constexpr TContact ContactRimePillar{0, 8, 5, 0};
constexpr TContact ContactPillar{0, 5, 0, 0};       // the pillars' shared cooldown: 7
}  // namespace chako

// Tchako's own fields (all 0 at creation).
struct TChakoFields {
  int32_t AirJumpState = 0;  // 0 up held since leaving the ground, 1 up released in the air, 3 air jump used
  uint8_t SummonReset = 0;   // while set every live summon goes
  int32_t BladeCooldown = 0; // one hit cooldown shared by the EX summon's blades
  int32_t SuperStage = 0;    // the super's progress: 1 tornado hit, 2 pillar hit, 3 finishing bolt hit
  int32_t PillarCooldown = 0;  // one hit cooldown shared by the EX ice move's pillars
  static constexpr auto RoundFields() {
    return std::tuple{&TChakoFields::AirJumpState, &TChakoFields::PillarCooldown, &TChakoFields::SummonReset};
  }
};

class Tchako : public TFighter {
 public:
  Tchako(uint8_t player, uint8_t altColour);

  static constexpr int32_t kAirJumpState = 51;
  static constexpr int32_t kStanceMove = 63;

  TChakoFields Own;


 protected:
  // The second version: its own row, files and constant block on the same frame.
  Tchako(uint8_t player, uint8_t altColour, const TFrameRow& row, const TFighterFiles& files,
         const TConstantBlock& constants);

  // --- what the second version changes ---------------------------------------------
  // The cells the jump lands on, its recovery and the intro's landing.
  TRect JumpLandingCell = ChakoCell("landing");
  TRect LandingRiseCell = ChakoCell("landing rise");
  TRect IntroLandingCell = ChakoCell("landing");
  // The throw: the grab box's left edge (from the body's front) and width, the cell
  // of its landing, and the damage scaling of its last kick.
  struct TThrowStyle {
    int32_t GrabLeft = 11;
    int32_t GrabWidth = 22;
    TRect LandingCell = ChakoCell("throw land");
    bool ScalesDamage = true;
  } Throw;
  // The hopping kick: its startup (0: untouched) and the frame of its rank 3.
  struct THopKickStyle {
    int32_t Startup = 0;
    int32_t RankFrame = 20;
  } HopKick;
  // The stance: its cells, its special timer and its meter gain.
  struct TStanceStyle {
    std::span<const TKeyCell> Keys;
    bool SetsTimer = true;
    bool MeterGain = true;
  } Stance;
  // The summon: its cells, charge, startup and name, the frame its creature appears
  // on, its ranks and its last frame.
  struct TSummonStyle {
    std::span<const TKeyCell> Keys = chako_rows::ChakoSummonKeys;
    int32_t Charge = 30;
    int32_t Startup = 10;
    const char* Name = ChakoNameSummon;
    int32_t CallFrame = 11;
    std::array<TRankKey, 3> Ranks{{{29, 25}, {36, 15}, {62, 8}}};
    int32_t EndFrame = 69;
  } Summon;
  // The wave each blade of the EX summon is thrown with.
  struct TWave {
    const char* Name;
    float Pitch;
  } BladeWave{"wslash01b.wav", 1.0f};
  // The hit boxes of the normals: the strike box's damage and hit, the air kick's
  // sound, hit and damage scaling, the hopping kick's hit, whether a held spinning
  // kick skips its whole update (else it is still placed and drawn), and whether the
  // dive kick's box needs her in the air.
  struct TNormalBoxStyle {
    int32_t BoxDamage = 59;
    THitSpec Box = chako::HitBox;
    float AirBoxPitch = 1.1f;
    THitSpec AirBox = chako::HitAirBox;
    bool AirBoxScalesDamage = true;
    THitSpec HopKickBox = chako::HitHopKickBox;
    bool SpinKickHoldsWhole = true;
    bool DiveKickBoxNeedsAir = false;
  } Boxes;

  // --- hooks -----------------------------------------------------------------------
  // The state and move tables: her own states and moves.
  static std::span<const TStateRow> StateTable();
  static std::span<const TMoveRow> MoveTable();
  void NormalFrame(int32_t move, int32_t frame, int32_t box) override;
  void StateIntro() override;
  void StateWinPose() override;
  void StateVoice(TStateVoice list) override;
  void UpdateCutIn(int32_t slot) override;
  void ReleaseBefore() override;
  void ReleaseBetween() override;

  // --- states (tchako_states.cpp) ----------------------------------------------------
  void StateStand();
  void StateWalkForward();
  void StateWalkBack();
  void StateJump(bool airJump);
  void StateGroundJump() { StateJump(false); }
  void StateAirJump() { StateJump(true); }
  void JumpFlip(int32_t frame, int32_t sign, bool airJump);
  void FlipPose(int32_t phase, float firstAngle, float turn);
  void JumpPose(bool airJump);
  void StateHopDash();
  void StateFlipBackDash();

  // --- moves (tchako_moves*.cpp) -----------------------------------------------------
  void MoveAirNormal(int32_t move);
  void MoveAirNormalOfMove() { MoveAirNormal(Self().Move); }
  void LowBox(int32_t slot, int32_t damage, int32_t stun, int32_t height);
  bool AirJumpFromMove(int32_t rank, bool setsRank);
  void CrouchCFrame(int32_t frame);
  // Up held once the move has connected: the move ends in a jump with after-images.
  bool JumpCancelOnConnect();
  void AirCFrame(int32_t frame);
  void MoveStandB();
  void MoveStandC();
  // The standing heavy's first frame: with a direction held next to an opponent who
  // does not guard it becomes the throw.
  bool StandHeavyThrows();
  void MoveHopKick();
  void MoveDiveKick();
  void MoveThrowHop();
  void MoveIceFrog();
  void MoveSenraiArrow();
  void MoveKamikazeSummon();
  void MoveHardRime();
  void MoveChargeStance();
  void SuperTryDisaster();
  void DropPillar();

  // --- objects (tchako_objects.cpp, tchako_objects_super.cpp) ------------------------
  void DrawAt(const TBattleObject& o, int32_t sheet, uint32_t colour, const TRect& cell, int32_t dx, int32_t dy,
              float sx, float sy, float angle, int32_t blend, int32_t layer, uint8_t bilinear = 0);
  void DrawStage(int32_t sheet, uint32_t colour, const TRect& cell, int32_t x, int32_t y, float sx, float sy,
                 float angle, int32_t blend, int32_t layer, uint8_t bilinear = 0);
  // An object's hit: the row aimed by the object (push × Direction, its own damage,
  // stun and y where the row says so), then the pauses, hold and cooldown of a
  // contact; nothing when no hit landed.
  std::optional<uint8_t> Strike(int32_t slot, THitSpec hit, const chako::TContact& contact,
                                const TRect* box = nullptr);
  std::optional<uint8_t> StrikeWithBoltSpark(int32_t slot, THitSpec hit, const chako::TContact& contact);
  void Shards(const TBattleObject& from, int32_t count, int32_t kind = chako::okShard);
  // A shard's throw (size by `sizeDivisor`, speed, look) and its fall with three bounces.
  void ThrowShard(TBattleObject& o, const TSpawnArgs& a, float sizeDivisor);
  void ShardFall(TBattleObject& o);
  void PillarShards(const TBattleObject& from, int32_t count);
  void DrawBolt(const TBattleObject& o, bool big);
  void DrawBoltGlow(TBattleObject& o, int32_t widthBase, int32_t widthDiv, uint32_t fadeStep);
  void ShakeByAge(int32_t age, std::initializer_list<int32_t> amplitudes);
  void StrikeFlash(int32_t age, uint32_t colour, uint32_t step, int32_t blend);
  void DrawSummon(const TBattleObject& o, int32_t y, bool lateFace, bool swirls);
  void SummonExplodes(TBattleObject& o);
  void SummonStrike(int32_t slot, const THitSpec& hit, const chako::TContact& contact, int32_t damageScale,
                    int32_t ageAfter);

  // The routines her second version runs too take that version's names: the air B's
  // spinning kick is its air slash, the hopping kick's box its uppercut box, the EX
  // summon its kamikaze carrier and the blade's image its blade trail.
  void InitGeneric(int32_t slot, const TSpawnArgs& a);
  void InitPlaced(int32_t slot, const TSpawnArgs& a);
  void InitStrikeBox(int32_t slot, const TSpawnArgs& a);
  void InitAirSlash(int32_t slot, const TSpawnArgs& a);
  void InitAirKickBox(int32_t slot, const TSpawnArgs& a);
  void InitArrow(int32_t slot, const TSpawnArgs& a);
  void InitGenericBolt(int32_t slot, const TSpawnArgs& a);
  void InitShard(int32_t slot, const TSpawnArgs& a);
  void InitPuff(int32_t slot, const TSpawnArgs& a);
  void InitExArrow(int32_t slot, const TSpawnArgs& a);
  void InitMediumSummon(int32_t slot, const TSpawnArgs& a);
  void InitExSummon(int32_t slot, const TSpawnArgs& a);
  void InitBlade(int32_t slot, const TSpawnArgs& a);
  void InitBladeTrail(int32_t slot, const TSpawnArgs& a);
  void InitWindStreak(int32_t slot, const TSpawnArgs& a);

  void UpdateStrikeBox(int32_t slot);
  void UpdateSlash(int32_t slot);
  void UpdateAirSlash(int32_t slot);
  void UpdateAirKickBox(int32_t slot);
  void UpdateDiveWave(int32_t slot);
  void UpdateWaveTrail(int32_t slot);
  void UpdateSlideBox(int32_t slot);
  void UpdateDiveKickBox(int32_t slot);
  void UpdateUppercutBox(int32_t slot);
  void UpdateBow(int32_t slot);
  void UpdateArrow(int32_t slot);
  void UpdateArrowTrail(int32_t slot);
  void UpdateBolt(int32_t slot);
  void UpdateIceFrog(int32_t slot);
  void UpdateShard(int32_t slot);
  void UpdateLandingBurst(int32_t slot);
  void UpdatePuff(int32_t slot);
  void UpdateExArrow(int32_t slot);
  void UpdateExSparkle(int32_t slot);
  void UpdateWeakSummon(int32_t slot);
  void UpdateMediumSummon(int32_t slot);
  void UpdateKamikazeCarrier(int32_t slot);
  void UpdateBurst(int32_t slot);
  void UpdateBlade(int32_t slot);
  void UpdateBladeTrail(int32_t slot);
  void UpdateTornado(int32_t slot);
  void UpdateSuperPillar(int32_t slot);
  void UpdateSuperBolt(int32_t slot);
  void UpdateRimePillar(int32_t slot);
  void UpdateIceEmitter(int32_t slot);
  void UpdatePillar(int32_t slot);
  void UpdateWindStreak(int32_t slot);

  void AfterClash(int32_t kind, int32_t slot) override;

  // The kind table: every kind's initialiser, update and clash reaction.
  static const TKindRow KindTable[33];
};
