// Tchako: the fighter class of character 2, version 0; an ice and thunder caster with
// a bow, summoned creatures and an air jump.
//
// The second version of the character derives from this class and takes its states,
// normals, throw, stance and shared kinds with its own cells and values (the style
// members below).
#pragma once

#include <initializer_list>
#include <optional>
#include <span>

#include "fighters/common/fighter.h"
#include "fighters/tchako/tchako_data.h"
#include "fighters/tchako/tchako_kinds.h"

class Tchako : public TFighter {
 public:
  Tchako(uint8_t player, uint8_t altColour);

  static constexpr int32_t kAirJumpState = 51;
  static constexpr int32_t kStanceMove = 63;

  TChakoFields Own;


 protected:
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
  // The wave each blade of the EX summon is thrown with.
  struct TWave {
    const char* Name;
    float Pitch;
  } BladeWave{"wslash01b.wav", 1.0f};

  // --- hooks -----------------------------------------------------------------------
  bool RunState(int32_t state) override;
  bool RunMove(int32_t move) override;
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
  void JumpFlip(int32_t frame, int32_t sign, bool airJump);
  void FlipPose(int32_t phase, float firstAngle, float turn);
  void JumpPose(bool airJump);
  void StateHopDash();
  void StateFlipBackDash();

  // --- moves (tchako_moves*.cpp) -----------------------------------------------------
  void MoveAirNormal(int32_t move);
  void LowBox(int32_t slot, int32_t damage, int32_t stun, int32_t height);
  bool AirJumpFromMove(int32_t rank, bool setsRank);
  void CrouchCFrame(int32_t frame);
  void AirCFrame(int32_t frame);
  void MoveStandB();
  void MoveStandC();
  void MoveHopKick();
  void MoveDiveKick();
  void MoveThrowHop();
  void DrawThrowArm(const TRect& cell, int32_t reach, int32_t rise);
  void MoveIce();
  void MoveArrow();
  void MoveSummon();
  void MoveHardRime();
  void MoveStance();
  void MoveSuper();
  void DropPillar();
  void EndExFlashNow();

  // --- objects (tchako_objects.cpp, tchako_super_objects.cpp) ------------------------
  void DrawAt(const TBattleObject& o, int32_t sheet, uint32_t colour, const TRect& cell, int32_t dx, int32_t dy,
              float sx, float sy, float angle, int32_t blend, int32_t layer);
  void DrawStage(int32_t sheet, uint32_t colour, const TRect& cell, int32_t x, int32_t y, float sx, float sy,
                 float angle, int32_t blend, int32_t layer);
  // An object's hit: the row aimed by the object (push × Direction, its own damage,
  // stun and y where the row says so), then the pauses, hold and cooldown of a
  // contact; nothing when no hit landed.
  std::optional<uint8_t> Strike(int32_t slot, THitSpec hit, const chako::TContact& contact,
                                const TRect* box = nullptr);
  std::optional<uint8_t> StrikeWithBoltSpark(int32_t slot, THitSpec hit, const chako::TContact& contact);
  void Shards(const TBattleObject& from, int32_t count);
  void PillarShards(const TBattleObject& from, int32_t count);
  void DrawBolt(const TBattleObject& o, bool big);
  void DrawBoltGlow(TBattleObject& o, int32_t widthBase, int32_t widthDiv, uint32_t fadeStep);
  void ShakeByAge(int32_t age, std::initializer_list<int32_t> amplitudes);
  void StrikeFlash(int32_t age, uint32_t colour, uint32_t step, int32_t blend);
  void DrawSummon(const TBattleObject& o, int32_t y, bool lateFace, bool swirls);

  void InitGeneric(int32_t slot, const TSpawnArgs& a);
  void InitPlaced(int32_t slot, const TSpawnArgs& a);
  void InitBox(int32_t slot, const TSpawnArgs& a);
  void InitSpinKick(int32_t slot, const TSpawnArgs& a);
  void InitAirBox(int32_t slot, const TSpawnArgs& a);
  void InitArrow(int32_t slot, const TSpawnArgs& a);
  void InitGenericBolt(int32_t slot, const TSpawnArgs& a);
  void InitShard(int32_t slot, const TSpawnArgs& a);
  void InitPuff(int32_t slot, const TSpawnArgs& a);
  void InitExArrow(int32_t slot, const TSpawnArgs& a);
  void InitMediumSummon(int32_t slot, const TSpawnArgs& a);
  void InitExSummon(int32_t slot, const TSpawnArgs& a);
  void InitBlade(int32_t slot, const TSpawnArgs& a);
  void InitBladeImage(int32_t slot, const TSpawnArgs& a);
  void InitWindStreak(int32_t slot, const TSpawnArgs& a);

  void UpdateBox(int32_t slot);
  void UpdateSlash(int32_t slot);
  void UpdateSpinKick(int32_t slot);
  void UpdateAirBox(int32_t slot);
  void UpdateDiveWave(int32_t slot);
  void UpdateWaveTrail(int32_t slot);
  void UpdateSlideBox(int32_t slot);
  void UpdateDiveKickBox(int32_t slot);
  void UpdateHopKickBox(int32_t slot);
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
  void UpdateExSummon(int32_t slot);
  void UpdateBurst(int32_t slot);
  void UpdateBlade(int32_t slot);
  void UpdateBladeImage(int32_t slot);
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
