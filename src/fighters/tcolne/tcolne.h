// Tcolne: the fighter class of character 8, version 0.
//
// She strikes through drawn objects rather than invisible boxes, summons birds,
// creatures and houses that act on their own, jumps a second time in the air, glides
// low for her dash and vanishes for her back dash. She has no voices and no face
// picture. In release mode a familiar hovers behind her; in super release airborne
// opponents sink faster and shadows fall across the screen.
#pragma once

#include <cstdint>
#include <tuple>

#include "fighters/common/fighter.h"

struct TColneHit;
struct TColneProp;
struct TPropRange;

// The arguments of a hit row for the object `o`: its push times the object's direction,
// its hit height the object's Y.
THitSpec ColneHitDesc(const TColneHit& hit, const TBattleObject& o);
// A particle's velocity (FxVX, FxVY) from its angle FxAngle (0 points up) and speed.
void AimParticle(TBattleObject& o, float speed);

// Her object kinds.
constexpr int32_t ckLightSlash = 1;      // standing light normal
constexpr int32_t ckMediumBurst = 2;     // standing medium normal
constexpr int32_t ckHeavyFlash = 3;      // standing heavy normal
constexpr int32_t ckAirLightBox = 4;     // air light normal, placed from the body
constexpr int32_t ckAirMediumBox = 5;    // air medium and forward medium normals, placed from the body
constexpr int32_t ckAirHeavyFlash = 6;   // air heavy normal
constexpr int32_t ckCrouchLightBox = 7;  // crouching light normal (not drawn)
constexpr int32_t ckSwipe = 8;           // crouching medium normal
constexpr int32_t ckLauncher = 9;        // crouching heavy normal
constexpr int32_t ckStreak = 10;
constexpr int32_t ckSparkle = 11;
constexpr int32_t ckSpark = 12;
constexpr int32_t ckBurst = 13;          // angled burst
constexpr int32_t ckRisingSign = 14;
constexpr int32_t ckMote = 15;
constexpr int32_t ckHatchingMote = 16;
constexpr int32_t ckTrail = 17;
constexpr int32_t ckWisp = 18;
constexpr int32_t ckDivingStrike = 19;
constexpr int32_t ckThrowMark = 20;      // the throw's object: freed at once
constexpr int32_t ckSlidingShot = 31;
constexpr int32_t ckJumper = 32;         // the five summons
constexpr int32_t ckHopper = 33;
constexpr int32_t ckShooter = 34;
constexpr int32_t ckLayer = 35;
constexpr int32_t ckLeaper = 36;
constexpr int32_t ckFlare = 40;
constexpr int32_t ckCarrier = 41;        // the glide's carrier (not drawn)
constexpr int32_t ckWing = 42;
constexpr int32_t ckLeapStrike = 43;
constexpr int32_t ckWingTrail = 44;
constexpr int32_t ckWingTrail2 = 45;
constexpr int32_t ckLeapStreak = 46;
constexpr int32_t ckWingFlash = 47;
constexpr int32_t ckFeather = 48;
constexpr int32_t ckGlideFlash = 49;
constexpr int32_t ckFallingSpark = 61;
constexpr int32_t ckBlueFlare = 62;
constexpr int32_t ckSmoke = 63;
constexpr int32_t ckHouse = 64;
constexpr int32_t ckDebris = 65;
constexpr int32_t ckTalentStrike = 66;
constexpr int32_t ckRunner = 67;
constexpr int32_t ckRunnerStrike = 68;
constexpr int32_t ckFamiliar = 70;
constexpr int32_t ckOpeningStrike = 71;
constexpr int32_t ckStrikeTrail = 72;
constexpr int32_t ckConvergingMote = 73;
constexpr int32_t ckTrap = 74;           // the super's trap (not drawn)
constexpr int32_t ckFlashBurst = 75;
constexpr int32_t ckSuperHouse = 76;
constexpr int32_t ckShadow = 77;         // falling shadow of super release

// The third fade word of the wing trails (kinds 44, 45), after BaseColor's.
inline TWorkWord& ThirdFade(TBattleObject& o) { return o.Work10; }

struct TFighterFiles;

// Her own fields (every one in the battle hash, all 0 at the start).
struct TColneFields {
  // The prop beside her: offset from her feet (x already times SpriteDir) and angle.
  int32_t PropOffsetX = 0;
  int32_t PropOffsetY = 0;
  float PropAngle = 0.0f;
  // The second jump: 0 up held since the jump, 1 up released in the air, 3 used.
  int32_t AirJumpState = 0;
  // Frames until the runner's strikes may hit again.
  int32_t HitCooldown = 0;
  // Debris pieces spawned so far (their launch speed cycles with it).
  int32_t DebrisCount = 0;
  // 1 while the release familiar is out. The familiar clears it as it goes; the round
  // reset clears it too (see Tcolne::RoundReset).
  int32_t FamiliarPresent = 0;
  // What the round-over state and the round reset clear.
  static constexpr auto RoundFields() {
    return std::tuple{&TColneFields::AirJumpState, &TColneFields::HitCooldown, &TColneFields::DebrisCount};
  }
};

class Tcolne : public TFighter, public TColneFields {
 public:
  Tcolne(uint8_t player, uint8_t altColour);

  // A new round clears the rows, so a familiar still out at the end of the last round
  // is gone: its flag goes with it, and the next super release may call one.
  void RoundReset() override {
    TFighter::RoundReset();
    FamiliarPresent = 0;
  }

 protected:
  // The construction of a later version of the character: the frame and the files
  // only; the version writes its own constants, kinds and cells.
  Tcolne(uint8_t player, uint8_t altColour, const TFighterFrame& frame, const TFighterFiles& files);

  // The cells of the common states and the keys of the release moves.
  void UseColneCells();

  // --- framework hooks -------------------------------------------------------------
  // The state and move tables: her own states and moves (a later version's first
  // dispatcher falls back to the states).
  static std::span<const TStateRow> StateTable();
  static std::span<const TMoveRow> MoveTable();
  void ReleaseBefore() override;
  void ReleaseBetween() override;
  void BeforeObjects() override;
  void StateIntro() override;
  void StateWinPose() override;
  void StateVoice(TStateVoice list) override;
  void GuardPose(bool justDefence, bool inAir) override;
  void ReleaseMoveFrame(int32_t move, int32_t frame) override;

  // Plays one of her own effect waves (cooldown 3).
  void PlayWave(int32_t slot, float pitch);

  // --- basic states (tcolne_states.cpp) -------------------------------------------
  void StateStand();
  void StateWalkForward();
  void StateWalkBack();
  void StateCrouch();
  // Crouching and the crouch's cells by frame (down, lower, crouched from frame 9).
  void CrouchCells();
  void StateLanding();
  // The framework's launched and down states with her get-up cells.
  void StateWithHerCells(int32_t state);
  void StateLaunchedCells() { StateWithHerCells(bsLaunched); }
  void StateDownCells() { StateWithHerCells(bsDown); }
  void StateJump();
  void StateGlide();
  void StateVanish();

  // --- moves (tcolne_moves.cpp, tcolne_moves_special.cpp) --------------------------
  // The prop (and hand) of the range of `ranges` that holds MoveFrame; none past the
  // last. The prop's offsets and angle of this frame stay in her fields.
  void DrawProps(std::span<const TPropRange> ranges);
  // The cells and ranks of a move's frame.
  void MoveKeys(std::span<const TKeyCell> cells, std::span<const TRankKey> ranks = {});
  // A burst (kind 13) at (x, y) with angle `angle`, turned round when `reversed`.
  int32_t Burst(int32_t x, int32_t y, float angle, bool reversed = false);
  // The air moves' landing into bsLanding, checked before their timeline: the move
  // ends and the frame's drift (X += VelocityX) is all it still does; true when she
  // landed.
  bool LandedFromAirMove();
  // The ground normals' velocity step.
  void GroundNormalSlide();
  // The after-image emitter (kind 51) of `life` frames, in its colour 0x88FFFFCC.
  void SpawnEmitter(int32_t life);
  void MoveStandA();    // 1
  void MoveStandB();    // 2
  void MoveStandC();    // 3
  void MoveCrouchA();   // 4
  void MoveCrouchB();   // 5
  void MoveCrouchC();   // 6
  void MoveAirA();      // 7
  void MoveAirB();      // 8
  void MoveAirC();      // 9
  void MoveThrow();     // 10
  void Move11();        // 11
  void MoveForwardB();  // 12
  void MoveRageCat();       // 21-23
  void MoveBirth();         // 24-26
  void MoveSummon();        // 27-29
  // The summon's close (both versions): a step back with the rank lowered to 4 and the
  // special timer at 20 on frame 45, another step on 49, the end on 54.
  void SummonRecoil();
  void MoveHiddenTalent();  // 30-32
  void MoveGlide();         // 36
  void MoveLeap();          // 37
  void MoveTriDisaster();   // 66
  void MoveHouses();        // 105

  // --- objects (tcolne_objects*.cpp) ------------------------------------------------
  // The plain initialisation every kind without its own gets: the part both versions
  // share (the second parameter word, the scale from b, no hits), then her two fade
  // words cleared (her second version leaves them).
  virtual void InitPlain(int32_t slot, const TSpawnArgs& a);
  void InitGeneric(int32_t slot, const TSpawnArgs& a);
  void InitNormalBoxA(int32_t slot, const TSpawnArgs& a);
  void InitBox2Type(int32_t slot, const TSpawnArgs& a);
  void InitHeavyFlash(int32_t slot, const TSpawnArgs& a);
  void InitAirLightBox(int32_t slot, const TSpawnArgs& a);
  void InitAirMediumBox(int32_t slot, const TSpawnArgs& a);
  void InitAirHeavyFlash(int32_t slot, const TSpawnArgs& a);
  void InitSwipe(int32_t slot, const TSpawnArgs& a);
  void InitLauncher(int32_t slot, const TSpawnArgs& a);
  void InitStreak(int32_t slot, const TSpawnArgs& a);
  void InitMote(int32_t slot, const TSpawnArgs& a);
  void InitTrail(int32_t slot, const TSpawnArgs& a);
  void InitWisp(int32_t slot, const TSpawnArgs& a);
  void InitDivingStrike(int32_t slot, const TSpawnArgs& a);
  void InitSlidingShot(int32_t slot, const TSpawnArgs& a);
  void InitFlareType(int32_t slot, const TSpawnArgs& a);
  void InitWing(int32_t slot, const TSpawnArgs& a);
  void InitLeapStrike(int32_t slot, const TSpawnArgs& a);
  void InitFeather(int32_t slot, const TSpawnArgs& a);
  void InitHouse(int32_t slot, const TSpawnArgs& a);
  void InitDebris(int32_t slot, const TSpawnArgs& a);
  void InitTalentStrike(int32_t slot, const TSpawnArgs& a);
  void InitRunnerStrike(int32_t slot, const TSpawnArgs& a);
  void InitFamiliar(int32_t slot, const TSpawnArgs& a);
  void InitOpeningStrike(int32_t slot, const TSpawnArgs& a);
  void InitStrikeTrail(int32_t slot, const TSpawnArgs& a);
  void InitConvergingMote(int32_t slot, const TSpawnArgs& a);
  void InitTrap(int32_t slot, const TSpawnArgs& a);
  void InitFlashBurst(int32_t slot, const TSpawnArgs& a);
  void InitSuperHouse(int32_t slot, const TSpawnArgs& a);

  void UpdateLightSlash(int32_t slot);
  void UpdateMediumBurst(int32_t slot);
  void UpdateHeavyFlash(int32_t slot);
  void UpdateAirLightBox(int32_t slot);
  void UpdateAirMediumBox(int32_t slot);
  void UpdateAirHeavyFlash(int32_t slot);
  void UpdateCrouchLightBox(int32_t slot);
  void UpdateSwipe(int32_t slot);
  void UpdateLauncher(int32_t slot);
  void UpdateStreak(int32_t slot);
  void UpdateSparkle(int32_t slot);
  void UpdateSpark(int32_t slot);
  void UpdateBurst(int32_t slot);
  void UpdateMote(int32_t slot);
  void UpdateWisp(int32_t slot);
  void UpdateFlare(int32_t slot);

  void UpdateDivingStrike(int32_t slot);
  void UpdateCarrier(int32_t slot);
  void UpdateWing(int32_t slot);
  void UpdateLeapStrike(int32_t slot);
  void UpdateWingTrail(int32_t slot);
  void UpdateWingTrail2(int32_t slot);
  void UpdateLeapStreak(int32_t slot);
  void UpdateWingFlash(int32_t slot);
  void UpdateFeather(int32_t slot);
  void UpdateGlideFlash(int32_t slot);
  void UpdateTalentStrike(int32_t slot);
  void UpdateRunner(int32_t slot);
  void UpdateRunnerStrike(int32_t slot);

  void UpdateRisingSign(int32_t slot);
  void UpdateHatchingMote(int32_t slot);
  void UpdateTrail(int32_t slot);
  void UpdateSlidingShot(int32_t slot);
  void UpdateJumper(int32_t slot);
  void UpdateHopper(int32_t slot);
  void UpdateShooter(int32_t slot);
  void UpdateLayer(int32_t slot);
  void UpdateLeaper(int32_t slot);
  void UpdateFallingSpark(int32_t slot);
  void UpdateBlueFlare(int32_t slot);
  void UpdateSmoke(int32_t slot);
  void UpdateHouse(int32_t slot);
  void UpdateDebris(int32_t slot);
  void UpdateFamiliar(int32_t slot);
  void UpdateOpeningStrike(int32_t slot);
  void UpdateStrikeTrail(int32_t slot);
  void UpdateConvergingMote(int32_t slot);
  void UpdateTrap(int32_t slot);
  void UpdateFlashBurst(int32_t slot);
  void UpdateSuperHouse(int32_t slot);
  void UpdateShadow(int32_t slot);

  // The hit sequence of her hitting kinds: the clash and body tests, TakeHit, the
  // sparks, both pauses, then the object's HoldFrames (`hold`, −1: not written); the
  // result, or nothing when no hit landed. The first form takes a kind's hit row.
  std::optional<uint8_t> ColneHit(int32_t slot, const TColneHit& hit);
  std::optional<uint8_t> ColneHit(int32_t slot, const THitSpec& desc, int32_t hold);
  // Draws a cell at a stage point (the camera taken off), by float centre.
  void DrawAt(int32_t sheet, uint32_t colour, const TRect& cell, float x, float y, float scaleX, float scaleY,
              float angle, int32_t blend, int32_t layer, uint8_t bilinear = 0);
  // The look of the burst-shaped strikes (kinds 9, 19, 66, 68): freed and not drawn
  // past `life`; the burst at (dx1 × dir, dy1) up to age `firstTo`, then the fading
  // burst at (dx2 × dir, dy2); additive, layer 103, scale (scaleX × dir, scaleY).
  void DrawBurstStrike(TBattleObject& o, int32_t life, int32_t firstTo, int32_t dx1, int32_t dy1, int32_t dx2,
                       int32_t dy2, float scaleX, float scaleY);
  // Spawns the summon of table `table` (0 A, 1 B, 2 C) at entry `index`.
  void SpawnSummon(int32_t table, int32_t index, int32_t x, int32_t y);
  // A house's landing: the quake, the sound, four pieces of debris and the smoke.
  void HouseLands(int32_t x);
  // A mote's flight after its pause test: it shrinks, fades, slows on odd ages from
  // its seventh frame and goes at age 28.
  void MoveMote(TBattleObject& o);
  // A debris piece's flight after its pause test: it falls, bounces at y 380 and goes
  // at its second bounce.
  void MoveDebris(TBattleObject& o);

 private:
  static std::span<const TKindRow> KindTable();
};
