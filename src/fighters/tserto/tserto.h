// Tserto: the fighter class of character 5 (both versions).
//
// Besides the framework's frame, Tserto follows the opponent's HP in release mode:
// every point the opponent loses there also drains its charge (and, in mode 2, its
// meter). Its moves: the nine normals and the throw, the roll switch, the
// neck-hanging throw, the thousand spear with its follow-ups, the air slash, the guard
// cancel, the super and the release moves; and the objects of all of them.
#pragma once

#include <cstdint>
#include <tuple>

#include "fighters/common/fighter.h"

// Tserto's object kinds and the hits its objects deal, as data.
//
// A hit row is in TakeHit's argument order; its push is per unit of the object's
// Direction (the routine multiplies it) and its hit y is the object's Y.
namespace serto {

// Object kinds (21, 22, 51 and 52 are the framework's).
constexpr int32_t okLightBox = 1;     // stand A and crouch A
constexpr int32_t okMediumBox = 2;    // stand B
constexpr int32_t okStandSlash = 3;   // stand C: a drawn trail, two hits
constexpr int32_t okAirABox = 4;      // air A, follows the body
constexpr int32_t okAirBSlash = 5;    // air B, follows the body
constexpr int32_t okAirCSlash = 6;    // air C, follows the body, launches
constexpr int32_t okSweepBox = 7;     // crouch C
constexpr int32_t okLowSlash = 8;     // crouch B and move 11: a drawn trail
constexpr int32_t okNeckGrab = 9;     // the grab box of moves 24-26
constexpr int32_t okRollGrab = 10;    // the grab box of moves 21-23
constexpr int32_t okDust = 11;        // dust burst, no hit
constexpr int32_t okThrust = 12;      // the spear's thrust
constexpr int32_t okExThrust = 13;    // the EX spear's thrust
constexpr int32_t okPillar = 14;      // the air slash's pillar blow
constexpr int32_t okFlame = 15;       // rising flame of the pillars, no hit
constexpr int32_t okDualPillar = 16;  // the pillar blow of move 11 and the dual slash
constexpr int32_t okFallingBlade = 17;
constexpr int32_t okGroundBlast = 18;  // the falling blade's and the counter's blast
constexpr int32_t okFlameColumn = 19;  // no hit
constexpr int32_t okHoldGuard = 20;    // lets a held opponent go when the hold is cut short
constexpr int32_t okSuperBlast = 30;
constexpr int32_t okSpark = 31;

// Hits, push per Direction, hit y the object's Y. The light box takes its damage,
// stun and guard mask from the object (crouch A makes it stronger and low).
constexpr THitSpec HitLightBox = WithPauses(HitOf(bsHitStun, 0, 0, 4, 0, 2, 21, 0, 1, 1), 6, 8);
constexpr THitSpec HitMediumBox = WithPauses(HitOf(bsHitStun, 125, 82, 4, 0, 2, 23, 0, 1, 2), 8, 10);
constexpr THitSpec HitStandSlash = WithPauses(HitOf(bsHitStun, 112, 83, 5, 0, 3, 27, 0, 1, 4), 9, 10);
constexpr THitSpec HitAirA = WithPauses(HitOf(bsHitStun, 74, 45, 4, 0, 2, 22, 2, 1, 1), 9, 11);
constexpr THitSpec HitAirB = WithPauses(HitOf(bsHitStun, 126, 79, 4, 0, 2, 25, 2, 1, 4), 9, 11);
constexpr THitSpec HitAirC = WithPauses(HitOf(bsLaunched, 201, 139, 1, 0, 2, 25, 2, 1, 23), 9, 11);
constexpr THitSpec HitSweep = WithPauses(HitOf(bsLaunched, 201, 123, 2, 0, 2, 27, 5, 1, 2), 8, 9);
constexpr THitSpec HitLowSlash = WithPauses(HitOf(bsHitStun, 142, 103, 3, 0, 3, 27, 0, 1, 4), 7, 9);
constexpr THitSpec HitNeckGrab = HitOf(bsThrown, 184, 140, 0, 0, 4, 20, 0, 1, 3);
constexpr THitSpec HitRollGrab = HitOf(bsThrown, 184, 60, 0, 0, 4, 20, 0, 1, 3);
constexpr THitSpec HitThrust = WithPauses(HitOf(bsHitStun, 84, 58, 1, 0, 2, 24, 4, 1, 3), 3, 6);
constexpr THitSpec HitExThrust = WithPauses(HitOf(bsHitStun, 124, 60, 1, 0, 2, 24, 4, 1, 3), 3, 6);
constexpr THitSpec HitPillar = HitOf(bsLaunched, 178, 70, 3, 0, 3, 24, 4, 1, 3);
constexpr THitSpec HitDualPillar = HitOf(bsHitStun, 243, 110, 8, 0, 3, 24, 4, 1, 3);
constexpr THitSpec HitGroundBlast = HitOf(bsLaunched, 188, 92, 5, 0, 3, 24, 4, 1, 3);
constexpr THitSpec HitSuperBlast = HitOf(bsLaunched, 137, 74, 9, 0, 2, 35, 2, 0, 3);

// The throws of the specials, dealt by the moves themselves: push per unit (SpriteDir
// for the switch, Facing for the neck-hanging throws), hit y the thrower's Y. The EX
// neck-hanging throw stuns harder.
constexpr THitSpec HitSwitchThrow = HitOf(bsThrown, 261, 260, -8, 0, 4, 24, 7, 1, 0);
constexpr THitSpec HitNeckSlam = HitOf(bsThrown, 225, 220, -3, 0, 4, 24, 7, 1, 0);
constexpr THitSpec HitNeckFling = HitOf(bsThrown, 171, 231, -8, 0, 4, 24, 7, 1, 0);
constexpr int32_t NeckFlingExStun = 288;

// A hit row aimed by the object: its push times Direction, its hit y the object's Y.
inline THitSpec Aimed(THitSpec h, const TBattleObject& o) {
  h.PushX *= o.Direction;
  h.HitY = o.Y;
  return h;
}

}  // namespace serto

// Its own fields, all 0 at the start.
struct TSertoFields {
  // The roll switch's grab box caught the opponent; read and cleared by moves 21-23.
  uint8_t GrabConnected = 0;
  // Frames the impact of the big ground blows holds the flames.
  uint8_t ImpactPause = 0;
  // The opponent's HP as last seen in release mode.
  int32_t HpMark = 0;
  // The speed a held opponent is let go with when the holding move is left early.
  int32_t FlingSpeed = 0;
  static constexpr auto RoundFields() {
    return std::tuple{&TSertoFields::GrabConnected, &TSertoFields::ImpactPause, &TSertoFields::FlingSpeed};
  }
};

class Tserto : public TFighter, public TSertoFields {
 public:
  Tserto(uint8_t player, uint8_t altColour);

 protected:
  // The opponent-HP rule after the common release core.
  void ReleaseAfter() override;
  // The state and move tables: its own states and moves.
  static std::span<const TStateRow> StateTable();
  static std::span<const TMoveRow> MoveTable();
  void AfterCommonState(int32_t state, bool ran) override;
  void StateIntro() override;
  void StateWinPose() override;
  void StateVoice(TStateVoice list) override;
  void NormalFrame(int32_t move, int32_t frame, int32_t box) override;
  void ThrowMoveFrame(int32_t frame) override;
  void ReleaseMoveFrame(int32_t move, int32_t frame) override;

 private:
  // --- objects (tserto_objects.cpp) -------------------------------------------------
  static const TKindRow Kinds[22];
  // A piece of a slash drawn at the object, offset dx ahead by its Direction (and its x
  // scale turned with it) and dy down.
  void DrawPiece(const TBattleObject& o, int32_t sheet, const TRect& cell, uint32_t colour, int32_t dx, int32_t dy,
                 float scaleX = 1.0f, float scaleY = 1.0f, float angle = 0.0f);
  void FollowOwner(TBattleObject& o);
  void Seize(const TBattleObject& o, int32_t recoveryDelay, int32_t pose, float tilt);
  void InitLightBox(int32_t slot, const TSpawnArgs& a);
  void InitMediumBox(int32_t slot, const TSpawnArgs& a);
  void InitSlash(int32_t slot, const TSpawnArgs& a);
  void InitLowSlash(int32_t slot, const TSpawnArgs& a);
  void InitAirBox(int32_t slot, const TSpawnArgs& a);
  void InitAirSlash(int32_t slot, const TSpawnArgs& a);
  void InitSweep(int32_t slot, const TSpawnArgs& a);
  void InitGrab(int32_t slot, const TSpawnArgs& a);
  void InitHoldGuard(int32_t slot, const TSpawnArgs& a);
  void UpdateLightBox(int32_t slot);
  void UpdateMediumBox(int32_t slot);
  void UpdateStandSlash(int32_t slot);
  void UpdateLowSlash(int32_t slot);
  void UpdateAirA(int32_t slot);
  void UpdateAirB(int32_t slot);
  void UpdateAirC(int32_t slot);
  void UpdateSweep(int32_t slot);
  void UpdateNeckGrab(int32_t slot);
  void UpdateRollGrab(int32_t slot);
  void UpdateHoldGuard(int32_t slot);

  // --- objects of the specials and the super (tserto_objects_special.cpp) -------------
  // An additive piece centred at (cx, cy) on screen; sheet -1 draws an untextured quad.
  void DrawAt(int32_t sheet, const TRect& cell, uint32_t colour, float cx, float cy, float scaleX, float scaleY,
              float angle, int32_t layer, uint8_t bilinear = 0);
  void DrawImpactFlash(const TBattleObject& o);
  void CountImpactPause();
  void InitProp(int32_t slot, const TSpawnArgs& a);
  void InitDust(int32_t slot, const TSpawnArgs& a);
  void InitSpark(int32_t slot, const TSpawnArgs& a);
  void InitThrust(int32_t slot, const TSpawnArgs& a);
  void InitExThrust(int32_t slot, const TSpawnArgs& a);
  void InitPillar(int32_t slot, const TSpawnArgs& a);
  void InitFlame(int32_t slot, const TSpawnArgs& a);
  void InitFallingBlade(int32_t slot, const TSpawnArgs& a);
  void InitGroundBlast(int32_t slot, const TSpawnArgs& a);
  void InitFlameColumn(int32_t slot, const TSpawnArgs& a);
  void InitSuperBlast(int32_t slot, const TSpawnArgs& a);
  void UpdateDust(int32_t slot);
  void UpdateSpark(int32_t slot);
  void UpdateThrust(int32_t slot);
  void UpdateExThrust(int32_t slot);
  void UpdatePillar(int32_t slot);
  void UpdateFlame(int32_t slot);
  void UpdateFallingBlade(int32_t slot);
  void UpdateGroundBlast(int32_t slot);
  void UpdateFlameColumn(int32_t slot);
  void UpdateSuperBlast(int32_t slot);

  // --- moves (tserto_moves.cpp) ------------------------------------------------------
  void SetThrowData();
  bool StandCThrows();
  void MoveStandC();

  // --- specials, guard cancel, super, release moves (tserto_moves_special.cpp) --------
  void SetReleaseData();
  void LiftFlashFreeze();
  // A throw's hit dealt by the move: its push times `dir`, its hit y the thrower's Y.
  THitSpec MoveHit(THitSpec h, int32_t dir) const;
  void DashWave();
  void AfterImage();
  void MoveGuardCancel();
  void MoveRollSwitch();
  void RollFrame(int32_t f);
  void SwitchFrame(int32_t f);
  void MoveNeckThrow();
  void NeckDashFrame(int32_t f);
  void NeckLightFrame(int32_t f);
  void NeckHeavyFrame(int32_t f);
  bool SpearFollowUp();
  void MoveSpear();
  void MoveAirSlash();
  void AimFrame(int32_t f);
  void MoveSuper();

  // --- states (tserto_states.cpp) ---------------------------------------------------
  void StateStandCycle();
  void StateWalkCycle(bool forward);
  void StateWalkForwardCycle() { StateWalkCycle(true); }
  void StateWalkBackCycle() { StateWalkCycle(false); }
  void StateDash();
  void StateBackDashHop();
  // The cells the common states take from a role this class splits in two.
  void AdjustStateCell(int32_t state);
};
