// The fighter framework: the one frame every fighter class runs.
//
// A fighter class derives from TFighter, hands it its frame parameters (TFighterFrame)
// and fills in the hooks: its object kinds, clash reactions, moves, and the few steps
// a fighter adds to the frame. The per-frame operation, the input step, the object
// row with the common kinds 21, 22, 51 and 52, the hit sequence of an attacking
// object and the dispatchers live here once.
#pragma once

#include <cstdint>
#include <climits>
#include <initializer_list>
#include <optional>
#include <span>
#include <vector>

#include "battle/fighter_base.h"
#include "fighters/common/arith.h"
#include "fighters/common/attached_sprite.h"
#include "fighters/common/cell_table.h"
#include "fighters/common/files.h"
#include "fighters/common/frame_rows.h"
#include "fighters/common/kinds.h"
#include "fighters/common/object_words.h"
#include "fighters/common/opening.h"
#include "fighters/common/routines.h"
#include "fighters/common/rows.h"

// Common object kinds of every fighter.
constexpr int32_t okAfterImage = 21;
constexpr int32_t okRisingAfterImage = 22;
constexpr int32_t okAfterImageEmitter = 51;
constexpr int32_t okCutIn = 52;

// What SpawnObject returns when the row is full: a slot outside the row. Object(NoSlot)
// is a scratch slot; writes to it change nothing and it is never updated or drawn.
constexpr int32_t NoSlot = -1;

// The numbers of the common basic states that differ between fighters; the defaults
// are Tchain's. Frame numbers count from 1, as the state routines see StateFrame. The
// crouch, jump and guard numbers are its TStateSettings (frame_rows.h).
struct TStateParams : TStateSettings {
  // bsStand (its cycle: TFighterFrame::StandStarts): the slide while SlideCount
  // runs. bsWalk*: the cycle's last frame and frames per cell; speeds and
  // approach masks; WalkHalfStep adds (FightFrame and 1) pixels forward (back: less).
  bool StandSlides = true;
  int32_t WalkLastFrame = 41;
  int32_t WalkCellFrames = 7;
  int32_t WalkSpeed = 2, WalkMask = 7;
  int32_t WalkBackSpeed = 2, WalkBackMask = 7;
  bool WalkHalfStep = false;
  // bsAirborne: the take-off frame (the pre-jump cell before it, with PreJumpRank
  // when set); its velocities, air time, speeds and pre-jump rank are TStateSettings'.
  // The frame that ends the recovery's invulnerability is
  // TFighterFrame::AirborneClearFrame.
  int32_t JumpFrame = 3;
  // bsJustDefence: the guard cancel's cost (whether it needs meter above 0 is
  // TFighterFrame::GuardCancelNeedsMeter).
  int32_t GuardCancelCost = 40000;
  // bsLanding: the frame it stands on; ActionRank 1 on its first frame; the sound's pitch.
  int32_t LandingEndFrame = 7;
  bool LandingSetsRank = true;
  float LandingPitch = 1.0f;
  // bsDown: the VelocityY that shows the flight cell, and whether it gets up through
  // the crouch and rise cells (else it keeps the lying cell to the end). Its tilt and
  // lying shift are TFighterFrame::DownTilt and DownLyingShiftY.
  int32_t DownFlightVelocityY = 5;
  bool DownGetUpCells = true;
};

// What differs between fighters in the frame, the object row and ReturnToCrouch (the
// values a row gives as they stand are its TFrameSettings, frame_rows.h).
struct TFighterFrame : TFrameSettings {
  // The numbers of the common basic states.
  TStateParams States;
  // Release mode 2: gauge drained per frame; the rising after-image aura on odd
  // FightFrame values (some fighters have none), upright or at the body's angle; the
  // common core also in release mode 1 (it drains only in mode 2).
  int32_t ReleaseDrain = 9;
  bool ReleaseAura = true;
  bool AuraTilted = false;
  bool ReleaseCoreInAnyMode = false;
  // The emitter's after-images and kinds 21/22 take the body's angle (otherwise they
  // are drawn upright).
  bool AfterImagesTilt = false;
  // The two HUD pieces.
  THudPieces Hud;
  // Added to the body's centre y (a few fighters draw it one pixel lower), and to
  // the shadow's.
  int32_t BodyLift = 0;
  int32_t ShadowLift = 0;
  // ReturnToCrouch: the fully crouched cell, set plain or with SetSpriteCellShifted(0),
  // and the crouch state's frame to resume at.
  TRect CrouchCell{300, 145, 350, 200};
  bool CrouchCellShifted = false;
  int32_t CrouchHoldFrame = 5;
  // Words the spawner clears besides the common fields (FxAngle always).
  bool SpawnClearsWork14 = true;
  bool SpawnClearsParam1 = false;
  bool SpawnClearsFade = false;
  // The spawner sets X := x and Y := y before the kind's initialiser, and takes the
  // object's Direction from Facing instead of SpriteDir.
  bool SpawnSetsPosition = false;
  bool SpawnDirFromFacing = false;
  // The landing sound's pitch when the jump lands (bsLanding's is States.LandingPitch).
  float JumpLandingPitch = 1.0f;
  // The super cut-in's style and face.
  TCutIn CutIn;
  // The damage states and the air recovery.
  float DownTilt = 0.145f;           // knock-down tilt while VelocityY is 1
  int32_t DownLyingShiftY = 9;       // draw shift of the lying cell after a knock-down
  std::optional<int32_t> LaunchLyingShiftY;  // after a launch; unset: DownShiftY
  int32_t AirRecoveryJump = -5;
  int32_t AirRecoveryAirTime = -3;
  int32_t AirRecoveryGravity = 36;
  std::optional<TRect> AirRecoveryCell;  // unset: the pre-jump cell
};

// The frame of a class from its row: every value the row holds, the cells it names
// taken from the class's cell table `cells`; the rest keeps the defaults above.
TFighterFrame FrameFromRow(const TFrameRow& row, std::span<const TCellRole> cells = {});

// A gate that several kinds share (fields of the owner): a cooldown, no hit while it
// runs (tested before the hits-left and clash tests, or after the clash test, which
// then still runs), set to CooldownAfter by a hit; and a budget of hits, no hit while
// it is 0 (tested after the clash test), one taken by a hit. A hit guarded counts.
struct THitGate {
  int32_t* Cooldown = nullptr;
  int32_t CooldownAfter = 0;
  bool CooldownAfterClash = false;
  int32_t* Budget = nullptr;
};

// The values of one object's hit (the arguments of TakeHit after the target, and the
// sparks). HitsCost is what a hit takes from HitsLeft.
struct THitSpec {
  int32_t NewState = bsHitStun;
  int32_t Damage = 0;
  int32_t Stun = 0;
  int32_t PushX = 0;
  int32_t HitY = 0;
  int32_t PushDecay = 2;
  int32_t StunFrames = 18;
  uint8_t GuardMask = 0;
  uint8_t WallPushBack = 1;
  int32_t Spark = 1;       // effect kind of the hit spark
  int32_t HitsCost = 1;
  std::optional<int32_t> SparkY;  // y of both sparks; the object's Y when unset
  std::optional<int32_t> SparkX;  // x of both sparks; 5 behind the opponent when unset
  std::optional<int32_t> SparkDir;  // direction of the hit spark; the object's when unset
  std::optional<int32_t> SparkBack;  // the hit spark this far behind the opponent (5 when unset)
  bool HitSpark = true;            // false: no spark on a hit (a guard spark still shows)
  int32_t MinHitsForBody = 1;      // hits left needed for the body test (clashes need 1)
  bool BodyTestOnly = false;       // no hits-left and no clash test before the body test
  // After the spark, hit or guarded: the owner's and the opponent's HitPause, the
  // owner's BufferWindow, and MoveHit := 1 (the connected flag); unset: untouched.
  std::optional<int32_t> OwnerPause;
  std::optional<int32_t> TargetPause;
  std::optional<int32_t> Buffer;
  bool SetsMoveHit = false;
  // Each hit, guarded or not, counts the owner's HitBoxHits down by one (before TakeHit).
  bool CountsBoxHit = false;
  // The kind keeps its own hit budget: no HitsLeft gate or cost and no clash test.
  bool OwnBudget = false;
  // A cooldown or budget shared with other kinds (none when its fields are unset).
  THitGate Gate{};
};
// A hit description behind a shared gate.
constexpr THitSpec Gated(THitSpec h, const THitGate& gate) {
  h.Gate = gate;
  return h;
}
// A hit description that counts the owner's HitBoxHits down.
constexpr THitSpec CountingBoxHits(THitSpec h) {
  h.CountsBoxHit = true;
  return h;
}
// A hit description with its two pauses.
constexpr THitSpec WithPauses(THitSpec h, int32_t owner, int32_t target) {
  h.OwnerPause = owner;
  h.TargetPause = target;
  return h;
}
// A hit description in TakeHit's argument order, with the hit spark.
constexpr THitSpec HitOf(int32_t newState, int32_t damage, int32_t stun, int32_t pushX, int32_t hitY, int32_t decay,
                         int32_t frames, uint8_t mask, uint8_t wall, int32_t spark) {
  THitSpec h;
  h.NewState = newState;
  h.Damage = damage;
  h.Stun = stun;
  h.PushX = pushX;
  h.HitY = hitY;
  h.PushDecay = decay;
  h.StunFrames = frames;
  h.GuardMask = mask;
  h.WallPushBack = wall;
  h.Spark = spark;
  return h;
}

// The two release moves every fighter has, as data: the toggle (111) switches release
// mode 0 <-> 1 at ToggleFrame; the super release (112) starts mode 2 at StartFrame and
// ends its flash at FlashEndFrame. Each ends (back to bsStand) on its EndFrame.
struct TReleaseMoves {
  std::vector<TKeyCell> ToggleKeys;
  int32_t ToggleFrame = 4;
  int32_t ToggleEndFrame = 16;
  bool ToggleSetsSpecialTimer = true;
  std::vector<TKeyCell> SuperKeys;
  int32_t SuperVoiceFrame = 0;  // 0: no voice
  int32_t SuperVoice = -1;
  int32_t SuperStartFrame = 10;
  int32_t SuperFlashEndFrame = 40;
  int32_t SuperEndFrame = 49;
  bool SuperSetsSpecialTimer = true;
};

// The throw (move 10) as data, for the fighters whose throw is a grab: the cells by
// frame; the grab test on GrabFrame with a box GrabWidth × GrabHeight standing on the
// ground GrabReach in front of the thrower; on a grab the move jumps to ThrowFrame with
// the opponent held HoldDistance in front; the opponent's stun gauge falls by 1 on
// the frames StunDrainFrom..StunDrainTo; the move ends on WhiffEndFrame (the grab
// missed) or EndFrame. What the throw does besides is the fighter's ThrowMoveFrame.
struct TThrowMove {
  bool Present = false;  // false: no common throw, move 10 ends at once
  std::vector<TKeyCell> Keys;
  int32_t GrabFrame = 6;
  int32_t GrabReach = 5;
  int32_t GrabWidth = 22;
  int32_t GrabHeight = 20;
  int32_t ThrowFrame = 108;
  int32_t HoldDistance = 23;
  int32_t StunDrainFrom = 109;
  int32_t StunDrainTo = 131;
  int32_t WhiffEndFrame = 38;
  int32_t EndFrame = 161;
};

// The sprite cells of the common basic states, by role. Sheet 0 unless said.
struct TStateCells {
  TRect Stand[5]{};            // stand cycle (TFighterFrame::StandStarts)
  TRect Walk[6]{};             // walk cycle, 7 frames each (walking back: reversed)
  TRect CrouchDown[2]{};       // crouching down, frames 1-2 and 3-5
  TRect PreJump{};             // before take-off and in the air recovery
  TRect RiseA{}, RiseB{};      // in the air, by direction and vertical speed
  TRect Fall{};                // falling fast, sheet 1
  TRect Rise{};                // half crouch: landing, sliding, getting up
  TRect Roll[4]{};             // forward dash on the ground
  TRect RollEnd{};
  TRect AirDash{};             // sheet 1
  TRect BackDash{};            // sheet 1
  TRect BackDashRecovery[2]{};
  TRect StandGuard{}, CrouchGuard{};
  TRect H1{}, H2{}, B1{}, B2{}, C1{}, C2{};  // hit poses: high, body, crouching
  TRect Flight{}, Tumble{};
  TRect ShortBody{};           // thrown pose 6
  TRect ThrownLying{};         // thrown pose 7
  TRect ThrownBack{};          // thrown pose 8 (with TFighterFrame::ThrownPoses 9)
  TRect LyingLaunch{};         // lying after a launch
  TRect LyingDown{};           // lying after a knock-down
  // Where a class has a cell of its own for a pose the common states take from a
  // shared role; unset: the shared role.
  std::optional<TRect> GetUp[2];         // getting up after a launch (the crouch cell, Rise)
  std::optional<TRect> DownTumble[2];    // tumbling after a knock-down (B1, B2)
  std::optional<TRect> ThrownPose[9];    // the poses of the thrown state
  std::optional<TRect> JustDefence;      // the standing just defence (StandGuard)
  std::optional<TRect> CrouchJustDefence;  // the crouching just defence (CrouchGuard)
  std::optional<TRect> CrouchGuardBlink; // alternates with CrouchGuard every two battle frames
  int32_t StandGuardSheet = 0;           // the sheet of the standing guard
  std::optional<TRect> HitSlide{};       // the hit stun's slide (Rise)
  // The guard in the air (GuardStance 1); unset: the standing or crouching guard.
  std::optional<TRect> AirGuard{};
  std::optional<TRect> LaunchBounce;     // the first landing after a launch (Flight)
};

// The air pieces (fighters/common/air_states.h).
struct TDoubleJump;
struct TGlideDash;
struct TVanishingDash;

// The voice lists the basic states play (each one PlayRandomVoice draw).
enum class TStateVoice { HitWhileBusy, Hit, LaunchKo, Launch, JustDefence, AirRecovery, Knockdown };

struct TConstantBlock;

class TFighter : public Tcch {
 public:
  TFighter(uint8_t player, uint8_t altColour, const TFighterFrame& frame);

  void Tick() override;
  void OnClash(int32_t ownSlot, int32_t otherSlot) override;
  // The round reset: the class's per-round fields (ClearRoundFields) and the victim
  // hold. bsRoundOver clears the per-round fields too.
  void RoundReset() override;
  // The framework's own fields (the victim hold) after the base's, then the classes'
  // own-fields structs (OwnFields) in the order they were handed over; a class that
  // keeps fields outside such a struct adds them after calling this.
  void HashOwnFields(TStateHasher& h) const override;

  // Spawns an object into the first free slot of the row: common initialisation,
  // then the kind's initialiser. Returns the slot, or NoSlot when the row is full.
  int32_t SpawnObject(int32_t kind, int32_t x, int32_t y, int32_t p4 = 0, TSpawnWord p5 = 0);
  // The fighter's object in `slot`; the scratch slot for NoSlot or any number outside
  // the row (cleared on every call).
  TBattleObject& Object(int32_t slot);
  // A spawn kept to steer the object later: Live gives the object while its slot
  // still holds the kind it was spawned as, else nullptr (freed, reused, or the row
  // was full).
  struct TSlotRef {
    int32_t Slot = NoSlot;
    int32_t Kind = 0;
  };
  TSlotRef SpawnRef(int32_t kind, int32_t x, int32_t y, int32_t p4 = 0, TSpawnWord p5 = 0) {
    return TSlotRef{SpawnObject(kind, x, y, p4, p5), kind};
  }
  TBattleObject* Live(const TSlotRef& ref);
  // Frees every object of the kinds; counts the live objects of the kinds.
  void FreeKinds(std::initializer_list<int32_t> kinds);
  int32_t CountKinds(std::initializer_list<int32_t> kinds) const;
  void UpdateObjects();

  void ProcessInput();
  void ReturnToCrouch();
  void UpdateState();
  void UpdateMove();

  const TFighterFrame& Frame() const { return frame_; }
  // The data of moves 111 and 112; a fighter fills it in its constructor.
  TReleaseMoves ReleaseMoves;
  // The cells of the common basic states; a fighter fills it in its constructor.
  TStateCells StateCells;
  // The data of the throw; a fighter with a grab throw fills it in its constructor.
  TThrowMove ThrowMove;
  // The victim hold (HoldVictim): the holding move (0: none), the frame it lets go
  // on, the freezing move (0: none).
  int32_t VictimHeldBy = 0;
  int32_t VictimReleaseFrame = 0;
  int32_t VictimFrozenBy = 0;

 protected:
  // The routine of a move that does nothing: a fighter put in one (no command starts
  // it) stays in it, its frame counting on, until a hit, a forced state or the round's
  // reset clears it. A move with no routine at all ends at once.
  void MoveHold() {}
  // The fighter's kind table: its kinds' initialisers, updates and clash reactions.
  // A kind without a row has no initialiser (its slot is freed at the spawn with
  // TFighterFrame::FreeKindWithoutInit, else on the next pass) and ignores clashes.
  // A row for the cut-in (52) gives it the class's own initialiser; its update stays
  // UpdateCutIn.
  void SetKinds(std::span<const TKindRow> kinds);
  std::span<const TKindRow> Kinds() const { return kinds_; }
  const TKindRow* KindRow(int32_t kind) const;
  // Runs the initialiser of the kind's row; false when it has none.
  bool RunKindInit(int32_t kind, int32_t slot, const TSpawnArgs& args);
  // The fighter's state and move tables (routines.h): the routines of its own states
  // and moves, run before the framework's common ones.
  void SetStates(std::span<const TStateRow> states) { states_ = states; }
  void SetMoves(std::span<const TMoveRow> moves) { moves_ = moves; }
  // Hands over a class's own-fields struct (a member or base of the class; see
  // own_fields.h, which defines this): hashed every frame, its per-round fields
  // cleared with ClearRoundFields. A second version hands over its own struct after
  // its first version's.
  template <class T>
  void OwnFields(T& fields);
  // Clears the per-round fields of every own-fields struct, then ClearRoundFields.
  void ResetRoundFields();

  // --- hooks ------------------------------------------------------------------------
  // A class's extra after any clash of its object in `slot` (of `kind` as it was met).
  virtual void AfterClash(int32_t /*kind*/, int32_t /*slot*/) {}
  // The routine of a basic state; false when the state has none. The framework's own
  // runs the class's state table, else the common basic states (then
  // AfterCommonState). A class lists its states in its table (SetStates); the
  // override stays only for the classes not yet moved onto the table.
  virtual bool RunState(int32_t state);
  // After a common basic state ran for a state the class's table does not name
  // (`ran`: the framework has a routine for it): the class's touch to its pose.
  virtual void AfterCommonState(int32_t /*state*/, bool /*ran*/) {}
  // The common basic states alone, without the class's table or AfterCommonState: for
  // a class's state that wraps the common routine.
  bool RunCommonState(int32_t state);
  // The fighter's own states: the intro (default: straight to bsStand), the win pose
  // (default: holds), the own fields a new round clears; a state's voice list; a
  // system wave of the battle support object.
  virtual void StateIntro() { SetBasicState(bsStand); }
  virtual void StateWinPose() {}
  virtual void ClearRoundFields() {}
  // The class's per-frame own fields, cleared by the state step on every logic frame
  // without a move (after the facing, before the state routine or its hit pause).
  virtual void ClearFrameFields() {}
  virtual void StateVoice(TStateVoice list);
  // Plays a wave named by file through the support object's system sounds: one of
  // its system waves, or one of the fighter's effect waves loaded with
  // LoadNamedEffectWave. An unknown name plays nothing.
  virtual void SystemSound(const char* wave, int32_t cooldown, float pitch);
  // The routine of a move; false when the move has none (the move ends). The
  // framework's own runs the class's move table (SetMoves), else the common moves
  // 10, 111 and 112; the override stays only for the classes not yet on the table.
  virtual bool RunMove(int32_t move);
  // The common moves alone (10, 111 and 112), without the class's table: for a second
  // version whose own dispatcher must not fall back to its first version's moves.
  bool RunCommonMove(int32_t move);
  // Per-frame additions of a fighter to moves 111 and 112 (after the common keys).
  virtual void ReleaseMoveFrame(int32_t /*move*/, int32_t /*frame*/) {}
  // Per-frame additions of a fighter to the throw (after the cells and the grab).
  virtual void ThrowMoveFrame(int32_t /*frame*/) {}
  // Per-frame additions of a class to a normal run from its row (after its keys and
  // ranks, before its tail); `box` is the slot spawned this frame or NoSlot.
  virtual void NormalFrame(int32_t /*move*/, int32_t /*frame*/, int32_t /*box*/) {}
  // The super cut-in, kind 52 (the face picture in sheet 12 sliding in and out).
  virtual void UpdateCutIn(int32_t slot);
  // One frame of a cut-in face on its path (the styles other than Pieces).
  void RunCutInPath(TBattleObject& o, const TCutInPath& path, const TRect& face);
  // Steps a fighter adds: after UpdateMotions in the input step; the requested move
  // before it starts; the HUD after the two common pieces; after UpdateObjects.
  virtual void AfterMotions() {}
  virtual int32_t AdjustRequestedMove(int32_t move) { return move; }
  // Whether the input step may start a dash this frame (a double tap with the rank
  // at 0); a class narrows it, for example to the ground outside release mode.
  virtual bool MayDash() { return true; }
  virtual void DrawHudExtras() {}
  virtual void AfterObjects() {}
  // At the start of the object pass, before the first slot runs (a class's counters
  // that its objects read).
  virtual void BeforeObjects() {}
  // The release-mode step after the move step: ReleaseBefore, the common core
  // (drain, ReleaseDrained, the end of mode 2 with ReleaseEnded, ReleaseBetween, the
  // aura), then ReleaseAfter. A fighter adds its steps through these hooks.
  virtual void ReleaseStep();
  virtual void ReleaseBefore() {}
  virtual void ReleaseDrained() {}
  virtual void ReleaseEnded() {}
  virtual void ReleaseBetween() {}
  virtual void ReleaseAfter() {}
  // Every basic-state entry of the framework's states, input step and move ends.
  virtual void EnterState(int32_t state) { SetBasicState(state); }
  // After the body, its colour overlay and its shadow are queued.
  virtual void AfterDraw() {}
  // The move the guard cancel starts.
  virtual int32_t GuardCancelMove() { return mvGuardCancel; }
  // The pose of the guard and the just defence (cell, sheet and GuardStance), set
  // before the just defence's cancel test; `inAir` only in the guard. Default: the
  // class's StateCells.
  virtual void GuardPose(bool justDefence, bool inAir);

  // Deals one object's hit to the opponent (Tcch::TakeHit with the hit description's arguments).
  virtual uint8_t DealHit(const THitSpec& hit);

  // --- pieces for the fighters' routines ---------------------------------------------
  // A launcher's cancel: with up held after its hit connected, the move ends in the
  // high jump (HitStunFrames 1 selects it) with the after-image emitter and rank 40;
  // otherwise ActionRank is `rankOtherwise`.
  void HighJumpCancel(int32_t rankOtherwise);
  // The common release-mode step (drain, end, aura) with its inner hooks.
  void ReleaseCore();
  // The fighter base's settings of a row: gravity default, default and airborne
  // cells, the airborne start frame.
  void ApplyRowSettings(const TFrameRow& row);
  // Writes a constant block (constants.h) into the fighter's player record: every
  // slot a field's block covers (index 0 of the record's tables is left alone).
  void ApplyConstants(const TConstantBlock& block);
  // The hit sequence of an attacking object: clash test, body test, TakeHit on the
  // opponent and the spark. Returns TakeHit's result, or nothing when no hit landed
  // (no hits left, a clash, or no contact). `box` replaces the object's own box.
  std::optional<uint8_t> HitSequence(int32_t slot, const THitSpec& hit, const TRect* box = nullptr);
  // Pause tests of the objects: the owner's ObjectsFrozen (Age −= 1); that, then the
  // object's HoldFrames (HoldFrames −= 1, Age −= 1).
  bool FrozenTest(TBattleObject& o);
  bool FrozenOrHeld(TBattleObject& o);
  // The end of an object's life: once its Age has passed `life` (FreeAfter) or reached
  // `age` (FreeFrom) its slot is free. Freeing never ends the update that frees: the
  // rest of it still runs this frame (a hit box still hits on the frame its life runs
  // out, an emitter still drops what it drops then), and the next pass skips the slot.
  // A kind whose own rule ends its update there returns where it frees itself.
  static void FreeAfter(TBattleObject& o, int32_t life) {
    if (o.Age > life) o.Kind = 0;
  }
  static void FreeFrom(TBattleObject& o, int32_t age) { FreeAfter(o, age - 1); }
  // A move routine's hold while HitPause runs: counts HitPause down, takes back the
  // frame step and, with a `buffer`, widens BufferWindow to it; true while holding.
  bool MoveHeld(std::optional<int32_t> buffer = std::nullopt);
  // The body steps n pixels forward (X), or leans n pixels forward (DrawShiftX), by
  // SpriteDir.
  void StepForward(int32_t n) { Self().X += n * Self().SpriteDir; }
  void LeanForward(int32_t n) { Self().DrawShiftX = n * Self().SpriteDir; }
  // The high jump out of a move whose hit connected, with up held: the move ends in
  // bsAirborne with HitStunFrames 1 (the high jump) and ActionRank `rank`, with the
  // after-image emitter of `emitterLife` frames when `emitter`; false (nothing changed)
  // otherwise.
  bool HighJumpOut(bool emitter, int32_t rank = 40, int32_t emitterLife = 999);
  // The grab of a throw: when the opponent is not juggled and `box` meets its body,
  // seizes it (locked, forced into bsThrown in pose 2, placed holdDistance in front,
  // hit spark) and jumps the move to throwFrame; false when the grab misses.
  bool GrabOpponent(const TRect& box, int32_t throwFrame, int32_t holdDistance);
  // The grab without its test: the opponent seized as above, the hit spark
  // sparkAhead × Facing from the opponent's new x, sparkRise above the thrower's feet.
  void SeizeOpponent(int32_t throwFrame, int32_t holdDistance, int32_t sparkAhead = -5, int32_t sparkRise = 40);
  // The hold of a throw: the thrower neither pushes nor can be hit, the opponent is
  // held (its input shut out) in the thrown state for two frames of stun.
  void HoldOpponentThrown();
  // Ends the running move into a basic state.
  void EndMove(int32_t state = bsStand);
  // Runs a normal from its row (one frame; the move routine of moves 1-9 and 11).
  void RunNormal(const TNormalMove& m);
  void RunNormalTail(const TNormalMove& m, int32_t frame);
  // A special, super or system move's first frame from its row (fighters/common/opening.h);
  // true for the EX move (its flash has started).
  bool OpenMove(const TMoveOpening& o);
  // One frame of a neutral cycle of `length` frames: past it, StateFrame := 0 and no
  // cell this frame (false); otherwise the cell (and bob) of the key whose span holds
  // StateFrame (true).
  bool PlayCycle(std::span<const TCycleKey> keys, int32_t length);
  // The air pieces of the classes that jump twice (fighters/common/air_states.h): the
  // airborne state with its second jump, the second jump out of a move (the tracker
  // `airJump`: 0 up held since the jump, 1 up released in the air, 3 used; with up
  // pressed again while ActionRank <= maxRank the move ends in a fresh jump, tracker 3,
  // true), the gliding forward dash, the vanishing back dash, and the forward walk's
  // bob (a counter in HitStunFrames over 24 frames, DrawShiftY from `bob`).
  void StateDoubleJump(const TDoubleJump& jump, int32_t& airJump);
  bool SecondJump(int32_t& airJump, int32_t maxRank = INT32_MAX);
  void StateGlideDash(const TGlideDash& glide);
  void StateVanishingDash(const TVanishingDash& dash);
  void WalkBob(std::span<const int32_t, 8> bob);
  // Draws the bands of `bands` that hold the object's age (their y scales times
  // `scaleY`).
  void DrawAgeBands(const TBattleObject& o, std::span<const TAgeBand> bands, float scaleY = 1.0f);
  // A sprite attached to the body (attached_sprite.h): at its anchor, offset and angle by
  // SpriteDir, x scale by SpriteDir or Facing.
  void DrawAttached(const TAttachedSprite& sprite);
  // A sprite attached to object `o`: at o.X, o.Y, offset, angle and x scale by its Direction.
  void DrawAttached(const TAttachedSprite& sprite, const TBattleObject& o);
  // The rows of `spans` that hold `frame`, in order.
  void DrawSpans(int32_t frame, std::span<const TSpriteSpan> spans);
  // The screen: a flash of `frames` frames in `colour`; a full-screen quad this frame.
  static void Flash(int32_t frames, uint32_t colour);
  static void FillScreen(uint32_t colour, int32_t blend, int32_t layer);
  // An EX move's flash lets the objects move again while it goes on: SuperFlashActive
  // and both fighters' ObjectsFrozen cleared.
  static void ThawFlashObjects();
  // The victim hold. A grab that locks the opponent marks the hold with the running
  // move (HoldVictim) and lets go by LetVictimGo at its own release; a move that
  // freezes the opponent marks it with FreezeVictim and ends it with UnfreezeVictim.
  // Every frame after the objects, a hold whose move has ended (a hit, a knock-out,
  // the round end) or run past `releaseFrame` lets the opponent go (ReleaseVictim:
  // input unlocked; still thrown on the ground, knocked down), and a freeze whose move
  // has ended is lifted.
  void HoldVictim(int32_t releaseFrame = INT32_MAX);
  void LetVictimGo();
  virtual void ReleaseVictim();
  void FreezeVictim();
  void UnfreezeVictim();
  // Runs every frame after the objects.
  void GuardVictim();
  // Keyframe helpers: the cell (and sheet) of the key whose frame is `frame`; the cell
  // of the span [From, next key) that holds `frame`.
  void KeyCells(int32_t frame, std::span<const TKeyCell> keys);
  void KeyCells(int32_t frame, std::initializer_list<TKeyCell> keys) {
    KeyCells(frame, std::span<const TKeyCell>(keys.begin(), keys.size()));
  }
  void SpanCells(int32_t frame, std::initializer_list<TKeyCell> keys);
  void ApplyKey(const TKeyCell& key);
  // The ranks of the keys that hold `frame`; the body colour of the key whose frame it is.
  void RankKeys(int32_t frame, std::span<const TRankKey> ranks);
  void ColourKeys(int32_t frame, std::span<const TColourKey> keys);
  // Queues one sprite from a sheet slot with the common arguments.
  void DrawCell(int32_t sheet, uint32_t colour, const TRect& cell, int32_t cx, int32_t cy, float scaleX,
                float scaleY, float angle, int32_t blend, int32_t layer, uint8_t bilinear = 0);
  // Loads effect wave `slot` from DataDir + `name` and lets SystemSound find it by name.
  void LoadNamedEffectWave(int32_t slot, const char* name);
  // Plays effect wave `slot` through the support object's system sounds (a wave named
  // like a system wave is still the fighter's own here).
  void EffectSound(int32_t slot, int32_t cooldown, float pitch);
  // Loads a class's files: the sheets (body sheets with the alternate colours when
  // `altColour` is 1), the effect waves by name, the voices.
  void LoadFiles(const TFighterFiles& files, uint8_t altColour);

 private:
  void DrawFrame();
  void UpdateAfterImage(int32_t slot, bool rising);
  void UpdateEmitter(int32_t slot);
  // The common basic states.
  void StateStand();
  void StateWalk(bool forward);
  void StateCrouch();
  void StateAirborne();
  void StateLanding();
  void StateAirRecovery();
  void StateBackDash();
  void StateDashForward();
  void StateGuard();
  void StateJustDefence();
  void StateHitStun();
  void StateThrown();
  void StateLaunched();
  void StateDown();
  void MoveX();
  void DecayVelocityX();
  void AttackerPush(int32_t num = 1, int32_t den = 1, bool needsMove = true);
  void WallBounce();
  void GetUp(int32_t lyingFrame, bool cells = true);
  void MoveToggleRelease();
  void MoveSuperRelease();
  void MoveThrow();

  // An own-fields struct, type-erased: its hash and its round clear.
  struct TFieldBlock {
    void* Fields = nullptr;
    void (*Hash)(const void*, TStateHasher&) = nullptr;
    void (*ClearRound)(void*) = nullptr;
  };
  void AddFieldBlock(const TFieldBlock& block);

  TFighterFrame frame_;
  std::span<const TKindRow> kinds_;
  std::span<const TStateRow> states_;
  std::span<const TMoveRow> moves_;
  std::vector<TFieldBlock> fieldBlocks_;
  int32_t passEnd_ = 0;  // during UpdateObjects: the end of the slots the pass runs
  TBattleObject scratch_{};
  const char* effectWaveNames_[EffectWaveCount] = {};
};
