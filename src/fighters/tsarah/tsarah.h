// Tsarah: the fighter class of character 7 (every version byte but 1).
//
// She pays life for her specials, heals from the opponent's losses in super release,
// jumps again in the air (the third jump of a flight is weak), clings to the stage
// edge (her air hang, state 51) and dives, slashes and throws blades from it. The air
// hang and the moves around it are the framework's TAirHangFighter, which Tlucy shares;
// Tsarah2 derives from her.
#pragma once

#include <cstdint>
#include <span>
#include <tuple>

#include "fighters/common/air_hang_fighter.h"
#include "fighters/tsarah/tsarah_data.h"

// --- object kinds ----------------------------------------------------------------------

constexpr int32_t skStandABox = 1;    // stand A, both slashes
constexpr int32_t skStandBBox = 2;    // stand B, two hits
constexpr int32_t skStandCBox = 3;    // stand C
constexpr int32_t skAirABox = 4;      // air A, follows the body
constexpr int32_t skAirBBox = 5;      // air B, follows the body
constexpr int32_t skAirCBox = 6;      // air C, follows the body
constexpr int32_t skSweepBox = 7;     // crouch C, launches, two hits
constexpr int32_t skCrouchBBox = 8;   // crouch B
constexpr int32_t skCrouchABox = 9;   // crouch A
constexpr int32_t skRisingBox = 10;   // the rising slash of moves 21-23 and 36
constexpr int32_t skTrail = 11;       // slash trail
constexpr int32_t skBurst = 12;       // slash burst
constexpr int32_t skRing = 13;        // rising ring
constexpr int32_t skParticle = 14;    // spark particle
constexpr int32_t skSplash = 15;
constexpr int32_t skCloseBox = 16;    // move 37
constexpr int32_t skStreak = 17;      // flash streak
constexpr int32_t skGlint = 18;
constexpr int32_t skGroundWave = 19;  // moves 24-26
constexpr int32_t skRoller = 30;      // rolling blade emitter of moves 24-26
constexpr int32_t skBlade = 31;
constexpr int32_t skPetal = 32;       // thrown petal
constexpr int32_t skForwardBox = 33;  // moves 27-29
constexpr int32_t skLowBox = 34;      // move 28
constexpr int32_t skSmallGlint = 35;
constexpr int32_t skBigBurst = 36;    // the fan's hit burst
constexpr int32_t skSparkle = 37;
constexpr int32_t skPiece = 38;       // bouncing piece of the burst
constexpr int32_t skBoltEmitter = 39; // move 29
constexpr int32_t skBolt = 40;
constexpr int32_t skFaller = 41;      // falling blade emitter of move 39
constexpr int32_t skFan = 44;         // moves 30-32
constexpr int32_t skKickBox = 45;     // move 105
constexpr int32_t skSuperGrab = 46;
constexpr int32_t skScreenTint = 47;
constexpr int32_t skMote = 48;
constexpr int32_t skBeam = 49;
constexpr int32_t skCard = 61;

// The hits of her kinds: the slash boxes of the normals (kinds 1-9, shared with
// Tlucy, though hers count no HitBoxHits) and her rising box (kind 10).
constexpr THitSpec NotCountingBoxHits(THitSpec h) {
  h.CountsBoxHit = false;
  return h;
}
inline constexpr THitSpec TsarahBoxHits[11] = {
    SlashBoxHits[0],
    NotCountingBoxHits(SlashBoxHits[1]),
    NotCountingBoxHits(SlashBoxHits[2]),
    SlashBoxHits[3],
    SlashBoxHits[4],
    SlashBoxHits[5],
    SlashBoxHits[6],
    SlashBoxHits[7],
    SlashBoxHits[8],
    NotCountingBoxHits(SlashBoxHits[9]),
    WithPauses(HitOf(bsLaunched, 292, 97, 3, 0, 4, 25, 0, 0, 23), 4, 14),  // 10
};
namespace tsarah_hits {
constexpr THitSpec Close = WithPauses(HitOf(bsHitStun, 251, 99, -3, 0, 4, 29, 0, 0, 23), 5, 12);  // 16
constexpr THitSpec Blade = [] {  // 31
  THitSpec h = HitOf(bsHitStun, 171, 65, 3, 0, 4, 29, 0, 0, 23);
  h.TargetPause = 7;
  return h;
}();
constexpr THitSpec Petal = [] {  // 32: never active
  THitSpec h = HitOf(bsHitStun, 183, 79, 2, 0, 4, 29, 0, 0, 23);
  h.TargetPause = 7;
  return h;
}();
constexpr THitSpec Forward = WithPauses(HitOf(bsHitStun, 145, 77, 5, 0, 4, 34, 0, 1, 23), 7, 5);  // 33
constexpr THitSpec Low = WithPauses(HitOf(bsDown, 298, 220, 0, 0, 4, 25, 5, 0, 3), 5, 9);         // 34
constexpr THitSpec Bolt = [] {  // 40
  THitSpec h = HitOf(bsHitStun, 71, 51, 6, 0, 5, 31, 0, 0, 23);
  h.TargetPause = 2;
  return h;
}();
constexpr THitSpec Fan = HitOf(bsLaunched, 311, 157, 1, 0, 4, 25, 0, 0, 3);  // 44
constexpr THitSpec Beam = [] {  // 49
  THitSpec h = HitOf(bsHitStun, 181, 55, 6, 0, 4, 29, 0, 0, 23);
  h.TargetPause = 6;
  return h;
}();
// The super's slam into the stage edge (straight from the move).
constexpr THitSpec SuperSlam = HitOf(bsLaunched, 191, 50, 6, 0, 2, 22, 0, 1, 3);
}  // namespace tsarah_hits

// Her own fields (all zero at the start of the match). The opponent's HP mark and the
// spin angle last the match; the bolts' pause is cleared each round.
struct TSarahFields {
  int32_t OpponentHpMark = 0;     // the opponent's HP as the life drain last saw it
  int32_t ObjectPauseFrames = 0;  // frames the bolt emitters stand still after a bolt hit
  float SpinAngle = 0.0f;         // start angle (turns) of the next rolling emitter
  static constexpr auto RoundFields() { return std::tuple{&TSarahFields::ObjectPauseFrames}; }
};

// The neutral states' own numbers (a second version gives its own).
struct TSarahNeutral {
  std::span<const TCycleKey> Stand;
  int32_t StandLength;
  std::span<const TCycleKey> Walk;
  int32_t WalkLength;
  std::span<const TCycleKey> WalkBack;
  int32_t WalkBackLength;
  std::span<const TCycleKey> Crouch;
  std::span<const TSarahJump> Jumps;
  int32_t WalkStep = 1;  // the forward walk's pixels on even frames (one more on odd ones)
  // The back dash's flip on its frame 112 asks for up pressed on that very frame, not
  // merely held.
  bool FlipOnUpPress = false;
  // The back dash's hop (frame 9) leaves its after-image upright, not at the body's angle.
  bool HopImageUpright = false;
};

class Tsarah : public TAirHangFighter {
 public:
  Tsarah(uint8_t player, uint8_t altColour);

  TSarahFields Own;


 protected:
  // A second version's start: the bare fighter on `frame`, without her files, record
  // constants, cells or kinds.
  Tsarah(uint8_t player, uint8_t altColour, const TFighterFrame& frame);
  // Her frame on a row (hers, or a second version's).
  static TFighterFrame SarahFrame(const TFrameRow& row);
  // The cells of the framework's basic states from her table.
  void SetSarahStateCells();

  // The life of the after-image emitter of crouch C's jump cancel.
  int32_t CancelEmitterLife = 30;

  TSarahNeutral Neutral{TsarahStandCycle,    TsarahStandLength, TsarahWalkCycle,   TsarahWalkLength,
                        TsarahWalkBackCycle, TsarahWalkBackLength, TsarahCrouchCycle, TsarahJumps};

  // --- framework hooks ------------------------------------------------------------
  // The state and move tables: her own states and moves.
  static std::span<const TStateRow> StateTable();
  static std::span<const TMoveRow> MoveTable();
  void StateIntro() override;
  void StateWinPose() override;
  void StateVoice(TStateVoice list) override;
  void ReleaseBetween() override;
  void ReleaseMoveFrame(int32_t move, int32_t frame) override;
  void NormalFrame(int32_t move, int32_t frame, int32_t box) override;
  void FanHit(int32_t slot) override;

  // --- basic states (tsarah_states.cpp) ----------------------------------------------
  void StateStand();
  void StateWalkForward();
  void StateWalkBack();
  void StateAirborne();
  void StateCrouch();
  void StateDashForward();
  void StateBackDash();
  void StateLanding();
  // The ground dash's run on frames 5-35 (its cells, frame 35 going round to 5; sheet
  // 1 and rank 1 on frame 5), with the speeds (× SpriteDir) of frames 5, 10 and 20
  // (0: unchanged); its braking on frames 51-60, keeping its speed when `keepSpeed`.
  void DashRun(int32_t frame, const int32_t (&speeds)[3]);
  void DashBrake(int32_t frame, bool keepSpeed);

  // --- moves (tsarah_moves.cpp, tsarah_moves_special.cpp) ------------------------------
  // Stand A's chain request, before the hit-pause gate.
  void MoveStandA();
  void Move1();               // 1, stand A
  void MoveCrouchC();         // 6
  void MoveGinsenka();        // 30-32
  void MoveModoriSangetsu();  // 105
  void MoveHarujion();    // 21-23
  void Move36();
  void Move37();
  void Move39();
  void MoveGekkaHijin();  // 24-26
  void MoveHirensou();    // 27-29
  void SuperReincarnation();  // 66
  void SuperDash(int32_t f);
  void SuperSlam(int32_t f);
  void SuperBeams(int32_t f);
  // The rising slash from frame 29 on, shared by moves 21-23 and 36 (`second`); true
  // when the move ended or changed this frame.
  bool RisingSlash(bool second);
  // The start of a rising slash (frame 1 of 21-23, 36, 37).
  void SlashStart();
  // The landing of the rising slashes and the dash slash, frames 101-110.
  void SlashLanding();
  // The plunging strike's entry from its callers, with its jump speed.
  void PlungeStart(int32_t jumpVelocity);
  // Move 28's own script, frames 101-154.
  void LowSlash();
  // A cell of her table, shifted; an object at (X + dx, Y + dy).
  void Cell(TSarahCell role, int32_t shift);
  int32_t SpawnAt(int32_t kind, int32_t dx, int32_t dy, int32_t p4 = 0, TSpawnWord p5 = 0);

  // --- objects (tsarah_objects.cpp, tsarah_objects_special.cpp) ---------------------
  // The hit boxes of the normals and the specials' rising box (kinds 1-10).
  void InitBox(int32_t slot, const TSpawnArgs& a);
  void UpdateBox(int32_t slot);
  void InitCloseBox(int32_t slot, const TSpawnArgs& a);
  void UpdateCloseBox(int32_t slot);
  void UpdateStreak(int32_t slot);
  void UpdateSmallGlint(int32_t slot);
  void UpdateGroundWave(int32_t slot);
  void InitRoller(int32_t slot, const TSpawnArgs& a);
  void UpdateRoller(int32_t slot);
  void UpdateFaller(int32_t slot);
  void InitBlade(int32_t slot, const TSpawnArgs& a);
  void UpdateBlade(int32_t slot);
  void InitPetal(int32_t slot, const TSpawnArgs& a);
  void UpdatePetal(int32_t slot);
  void InitFollowBox(int32_t slot, const TSpawnArgs& a);
  void UpdateForwardBox(int32_t slot);
  void UpdateLowBox(int32_t slot);
  void UpdateScreenTint(int32_t slot);
  void UpdateMote(int32_t slot);
  void InitBeam(int32_t slot, const TSpawnArgs& a);
  void UpdateBeam(int32_t slot);
  void InitCard(int32_t slot, const TSpawnArgs& a);
  void UpdateCard(int32_t slot);
  bool FollowBoxStep(int32_t slot, int32_t dx, int32_t dy, int32_t life, int32_t openHits);
  void UpdateBigBurst(int32_t slot);
  void UpdateSparkle(int32_t slot);
  void InitPiece(int32_t slot, const TSpawnArgs& a);
  void UpdatePiece(int32_t slot);
  void InitBoltEmitter(int32_t slot, const TSpawnArgs& a);
  void UpdateBoltEmitter(int32_t slot);
  void InitBolt(int32_t slot, const TSpawnArgs& a);
  void UpdateBolt(int32_t slot);
  // The flying petal and bolt: start 52 pixels back along their angle; each frame the
  // float position moves `step` along it and the integer one follows, rounded.
  static void AimBack(TBattleObject& o, float angle);
  static void Fly(TBattleObject& o, float step);
  // The hit of her own special kinds: only with no Work (Param1) left to wait; push
  // times the object's direction, hit height its Y.
  std::optional<uint8_t> OwnHit(int32_t slot, const THitSpec& hit);

  // The effect waves by slot.
  void Wave(int32_t slot, float pitch) { EffectSound(slot, 3, pitch); }
};
