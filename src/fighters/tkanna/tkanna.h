// Tkanna: the fighter class of character 1 (every version byte).
//
// Besides the framework's frame, Tkanna draws a second sprite over her body every
// frame (the overlay: a flickering glint by default, which states and moves place
// pose by pose), has armour and a damage penalty in release mode 2, and tracks the
// motion back, down, forward for her guard cancel.
#pragma once

#include <cstdint>
#include <tuple>

#include "fighters/common/fighter.h"

// Tkanna's object kinds.
constexpr int32_t kkLightBox = 1;       // light normals
constexpr int32_t kkStandBBox = 2;      // standing B
constexpr int32_t kkStandCBox = 3;      // standing C, two hits, steps forward
constexpr int32_t kkAirBox = 4;         // airborne normals, follows the fighter
constexpr int32_t kkSweepBox = 5;       // crouching C, launches
constexpr int32_t kkLightBoxStrong = 6; // light normals, stronger spark
constexpr int32_t kkBlade = 10;         // blade aura of moves 21-23
constexpr int32_t kkBladeTrail = 11;
constexpr int32_t kkBladeSpark = 12;
constexpr int32_t kkSlash = 13;         // slash trail beside the body
constexpr int32_t kkSlash2 = 14;        // two-phase slash trail
constexpr int32_t kkSlash2Flipped = 15; // two-phase slash trail, flipped
constexpr int32_t kkBodyBlade = 16;     // blade drawn on the body
constexpr int32_t kkFallingBlade = 17;
constexpr int32_t kkPillar = 18;        // lightning pillar
constexpr int32_t kkRubble = 19;        // rubble thrown by the pillar
constexpr int32_t kkFang = 31;          // fang wave of moves 24-26
constexpr int32_t kkFangTrail = 32;
constexpr int32_t kkCrescent = 33;      // crescent picture
constexpr int32_t kkFangClose = 34;     // close fang hit box
constexpr int32_t kkZangetsuBox = 35;   // hit box of move 110
constexpr int32_t kkZangetsuSlash = 36; // slash picture of move 110
constexpr int32_t kkCrescentBox = 37;   // crescent hit box of moves 27-29
constexpr int32_t kkSeriesBox = 38;     // series hit box of move 66
constexpr int32_t kkBodyEcho = 39;      // after-image of the body, sliding back
constexpr int32_t kkBurst = 40;         // hit burst with debris
constexpr int32_t kkGuardCancelBox = 41;// crescent hit box of move 105
constexpr int32_t kkFinisher = 42;      // finishing pillar of move 66
constexpr int32_t kkSmoke = 43;
constexpr int32_t kkFinisherRubble = 44;
constexpr int32_t kkSpinSpark = 45;     // spinning spark
constexpr int32_t kkSlowMotion = 46;    // slow motion on the opponent
constexpr int32_t kkCinematic = 47;     // cinematic and multi-hit of move 68
constexpr int32_t kkOverlayEcho = 49;   // after-image of the overlay, sliding forward

// The overlay sheet number from which on the overlay shows the default glint.
constexpr int32_t OverlayGlintSheet = 8;
// The sheet number the default placement uses (anything from OverlayGlintSheet on).
constexpr int32_t OverlayDefaultSheet = 99;
constexpr int32_t OverlayDefaultLayer = 101;

struct TOverlaySpec;

// Tkanna's own fields (hashed every frame; the pause marks are cleared each round).
struct TKannaFields {
  // The overlay sprite.
  TRect OverlayRect{};
  int32_t OverlayLayer = OverlayDefaultLayer;
  int32_t OverlaySheet = 4;  // 0..7 a sheet slot; OverlayGlintSheet or more: the glint
  int32_t OverlayOffsetX = 0;
  int32_t OverlayOffsetY = 0;
  float OverlayScaleX = 1.0f;
  float OverlayScaleY = 1.0f;
  float OverlayAngle = 0.0f;  // turns
  // Set while a fang wave (kind 31) or a crescent box (kind 37) is in its hit pause.
  uint8_t FangPaused = 0;
  uint8_t CrescentPaused = 0;
  // HP remembered during release mode 2; a lower HP on the next frame costs a penalty.
  int32_t ReleaseHpMark = 0;

  static constexpr auto RoundFields() {
    return std::tuple{&TKannaFields::FangPaused, &TKannaFields::CrescentPaused};
  }
};

class Tkanna : public TFighter, public TKannaFields {
 public:
  Tkanna(uint8_t player, uint8_t altColour);

  // Sets the overlay's cell, offsets from the body centre, sheet, layer and angle
  // (turns); both scales become 1.0.
  void SetOverlaySprite(const TRect& cell, int32_t offsetX, int32_t offsetY, int32_t sheet, int32_t layer,
                        float angle);
  // A placement of the default glint: offsets (dx, dy), angle SpriteDir × k turns.
  void PlaceOverlay(int32_t dx, int32_t dy, float k, int32_t layer = OverlayDefaultLayer);
  // A piece of sheet 4 as the overlay, at (dx, dy) with the angle given (turns).
  void OverlayPiece(const TRect& cell, int32_t dx, int32_t dy, float angle = 0.0f, int32_t layer = 102);
  // The 1×1 cell of sheet 4 at (dx, dy): nothing visible.
  void HideOverlay(int32_t dx = 8, int32_t dy = -29, int32_t layer = 99);
  // Enters a basic state and puts the overlay back to the default glint.
  void EnterStateResetOverlay(int32_t state);
  // Queues the overlay sprite; called last in every frame.
  void DrawOverlaySprite();
  // The motion back, down, forward (ExtraMotionState 9 when complete).
  void TrackExtraMotion();
  // Lets go of a seized opponent: its input is unlocked; a victim still lying in the
  // thrown state on the ground goes down as from a normal release.

 protected:
  // --- framework hooks ------------------------------------------------------------
  void EnterState(int32_t state) override { EnterStateResetOverlay(state); }
  void AfterMotions() override { TrackExtraMotion(); }
  void ReleaseStep() override;
  void AfterDraw() override { DrawOverlaySprite(); }
  void StateIntro() override;
  void StateWinPose() override;
  void StateVoice(TStateVoice list) override;
  int32_t GuardCancelMove() override;
  void AfterCommonState(int32_t state, bool ran) override;
  // The state and move tables: her own states and moves (111 and 112 are the
  // framework's release moves, their data set in InitMoves).
  static std::span<const TStateRow> StateTable();
  static std::span<const TMoveRow> MoveTable();

 public:
  void AfterClash(int32_t kind, int32_t slot) override;

 protected:

  // --- moves (tkanna_moves*.cpp) ------------------------------------------------
  // Called once by the constructor: the data of the release moves and whatever
  // else the moves keep.
  void InitMoves();
  void NormalFrame(int32_t move, int32_t frame, int32_t box) override;  // 2 to 6, 8
  void MoveStandA();             // 1
  void MoveAirA();               // 7
  void MoveAirC();               // 9
  void MoveThrow();              // 10
  void MovePoseSequence();       // 101
  void MoveRaijin();             // 21-23
  void MoveSouga();              // 24-26
  void MoveSangetsuEx();         // 27-29
  void SuperSanzenOuka();        // 66
  void SuperOboroMai();          // 68
  void MoveSangetsu();           // 105
  void MoveZangetsuTsuiyoku();   // 110
  void ReleaseMoveFrame(int32_t move, int32_t frame) override;

 private:
  // --- pieces of the move scripts (tkanna_moves*.cpp) -------------------------------
  void Pose(const TRect& body, const TOverlaySpec& over);
  void Overlay(const TOverlaySpec& over);
  int32_t AfterImage();
  void EndAirMove(int32_t airRank);
  bool EndOnLanding(int32_t state);
  void ThrowRelease();
  void SougaFollowUp();
  void SanzenStartUp(int32_t f);
  void SanzenCatch();
  void SanzenCombo(int32_t f);
  void SanzenFinish(int32_t f);
  void OboroAfterImage();
  void OboroApproach(int32_t f);
  void OboroStrike();
  void OboroConnected(int32_t f);
  void OboroMissed(int32_t f);

 private:
  // --- basic states (tkanna_states.cpp) -------------------------------------------
  void StateStand();
  void StateWalkForward();
  void StateWalkBack();
  void StateCrouch();
  void StateAirborne();
  void StateLanding();
  void StateAirRecovery();
  void StateBackDash();
  void StateDashForward();
  // The overlay placement of the pose a framework state has just set.
  void PlaceStatePose(int32_t state);

  // --- objects (tkanna_objects.cpp, tkanna_objects_super.cpp) --------------------
  static std::span<const TKindRow> KannaKinds();
  void InitAirBox(int32_t slot, const TSpawnArgs& a);
  void InitBlade(int32_t slot, const TSpawnArgs& a);
  void InitBladeSpark(int32_t slot, const TSpawnArgs& a);
  void InitBladeTrail(int32_t slot, const TSpawnArgs& a);
  void InitBodyEcho(int32_t slot, const TSpawnArgs& a);
  void InitBurst(int32_t slot, const TSpawnArgs& a);
  void InitCinematic(int32_t slot, const TSpawnArgs& a);
  void InitCrescent(int32_t slot, const TSpawnArgs& a);
  void InitCrescentBox(int32_t slot, const TSpawnArgs& a);
  void InitCutIn(int32_t slot, const TSpawnArgs& a);
  void InitFallingBlade(int32_t slot, const TSpawnArgs& a);
  void InitFang(int32_t slot, const TSpawnArgs& a);
  void InitFangClose(int32_t slot, const TSpawnArgs& a);
  void InitFangTrail(int32_t slot, const TSpawnArgs& a);
  void InitFinisher(int32_t slot, const TSpawnArgs& a);
  void InitFinisherRubble(int32_t slot, const TSpawnArgs& a);
  void InitGuardCancelBox(int32_t slot, const TSpawnArgs& a);
  void InitLightBox(int32_t slot, const TSpawnArgs& a);
  void InitOverlayEcho(int32_t slot, const TSpawnArgs& a);
  void InitPillar(int32_t slot, const TSpawnArgs& a);
  void InitRubble(int32_t slot, const TSpawnArgs& a);
  void InitSlash(int32_t slot, const TSpawnArgs& a);
  void InitSlowMotion(int32_t slot, const TSpawnArgs& a);
  void InitSmoke(int32_t slot, const TSpawnArgs& a);
  void InitSpinSpark(int32_t slot, const TSpawnArgs& a);
  void InitStandBBox(int32_t slot, const TSpawnArgs& a);
  void InitStandCBox(int32_t slot, const TSpawnArgs& a);
  void InitSweepBox(int32_t slot, const TSpawnArgs& a);
  void UpdateBladeAura(int32_t slot);
  void UpdateBodyBlade(int32_t slot);
  void UpdateBodyEcho(int32_t slot);
  void UpdateOverlayEcho(int32_t slot);
  void UpdateNormalBox(int32_t slot);
  void UpdateStandCBox(int32_t slot);
  void UpdateAirBox(int32_t slot);
  void UpdateSweepBox(int32_t slot);
  void UpdateBlade(int32_t slot, bool onBody);
  void UpdateBladeTrail(int32_t slot);
  void UpdateBladeSpark(int32_t slot);
  void UpdateBladeSparks(TBattleObject& o);
  void UpdateSlash(int32_t slot);
  void UpdateFallingBlade(int32_t slot);
  void UpdatePillar(int32_t slot);
  void UpdateRubble(int32_t slot);
  void UpdateFang(int32_t slot);
  void UpdateFangTrail(int32_t slot);
  void UpdateFangClose(int32_t slot);
  void UpdateCrescent(int32_t slot);
  void UpdateCrescentBox(int32_t slot);
  void UpdateGuardCancelBox(int32_t slot);
  void UpdateZangetsuBox(int32_t slot);
  void UpdateZangetsuSlash(int32_t slot);
  void UpdateSeriesBox(int32_t slot);
  void UpdateEcho(int32_t slot, bool overlay);
  void UpdateBurst(int32_t slot);
  void UpdateFinisher(int32_t slot);
  void UpdateSmoke(int32_t slot);
  void UpdateFinisherRubble(int32_t slot);
  void UpdateSpinSpark(int32_t slot);
  void UpdateSlowMotion(int32_t slot);
  void UpdateCinematic(int32_t slot);
  // Draws a cell of a sheet centred at stage point (x, y) (the camera is taken off).
  void DrawAt(int32_t sheet, uint32_t colour, const TRect& cell, int32_t x, int32_t y, float scaleX, float scaleY,
              float angle, int32_t blend, int32_t layer, uint8_t bilinear = 0);
};
