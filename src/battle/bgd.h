// The battle driver `TBGd` (one per match, `BattleDriver`): the stage, the shared
// effects of object row 0, the round and match flow with its pictures and announcer,
// the weather and the result and continue screens.
//
// The battle manager calls, once per battle frame: DrawStage, (the fighters,)
// UpdateEffects, RoundFlow, DrawWeather. Each area lives in a file of its own.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "battle/effects.h"
#include "battle/round_flow.h"
#include "battle/services.h"
#include "platform/surface.h"

// Stage kinds 0..9 (`TBattleInfo.StageKind`).
inline constexpr int32_t kStageKinds = 10;

// The stage's background surface S0 (index 1 is not used and stays empty). Owned by
// the battle driver.
extern TSurface StageSurfaces[2];

// --- the stage detail level of a battle ----------------------------------------------
// The detail level changes how many random numbers the stages and the weather draw, so
// every machine that runs one battle must use the same level for the stage logic:
//   the local level: the host's on a network joiner (the program installs the network
//     session's choice as the source), else the setting;
//   the stage level: in a playback the level recorded in byte 2 of the replay header
//     (when not 0), else the local level. A recording stores it there.
// The picture is drawn at the lower of the two.
using StageDetailSource = uint8_t (*)();
// Returns the source installed before; nullptr puts the setting back.
StageDetailSource SetStageDetailSource(StageDetailSource source);
uint8_t LocalStageDetail();
uint8_t RecordedOrLocalStageDetail();

// One walker of stages 5 and 8.
struct TStagePasser {
  int32_t Position = 0;
  int32_t Variant = 0;
  float Scale = 1.0f;
};

// One petal of stage 8's burst.
struct TStagePetal {
  float X = 0, Y = 0;
  int32_t Kind = 0;
  float Speed = 0;
  float Angle = 0;
  uint32_t Colour = 0;
};

// One splash of stage 4's water.
struct TStageSplash {
  bool Active = false;
  int32_t Counter = 0;
  int32_t X = 0;
};

// The stages' animation state (all zero at creation unless the stage says otherwise).
struct TStageProps {
  // Stage 3: the sign cycle, the lights and the blinking point.
  int32_t SignCounter = 0;
  int32_t LightCounter = 0;
  int32_t BlinkCounter = 0;
  int32_t BlinkX = 0, BlinkY = 0;
  // Stage 4: one splash per player (index 0 unused).
  TStageSplash Splashes[3];
  // Stage 5: far passers, near passers (stage 8 too), clouds A..E and the lightning.
  TStagePasser FarPassers[4];
  TStagePasser NearPassers[3];
  float Clouds[5] = {};
  int32_t LightningTimer = 0;
  int32_t LightningX = 0, LightningY = 0;
  float LightningScale = 0;
  uint32_t LightningColour = 0;
  // Stage 8: the turning picture and the petal burst.
  int32_t Rotation = 0;
  int32_t BurstCounter = 0;
  TStagePetal Petals[11];  // 1..10
};

// Weather kinds.
constexpr int32_t wkNone = 0;
constexpr int32_t wkRain = 1;
constexpr int32_t wkFlakes = 2;

struct TWeatherParticle {
  int32_t State = 0;  // rain: 1 falling, 2 splash start, 3 splash; flakes: depth 0..3
  float PX = 0, PY = 0;
  float VX = 0, VY = 0;
  int32_t Timer = 0;
  uint32_t Colour = 0;
  int32_t GroundY = 0;
};
constexpr int32_t WeatherParticleCount = 61;

// One line of the result screen (index 0..5, one per kind of line).
struct TResultLine {
  uint8_t Shown = 0;
  int32_t Age = 0;  // frames since shown
  int32_t X = 0;    // centre x: slides in from the right, then 227
  int32_t Y = 0;    // offset below LineBaseY
  int32_t GlintTimer = 0;
  int32_t GlintX = 0;
  int32_t GlintY = 0;
};

class TBGd final : public IRoundFlowHost {
 public:
  // The driver starts zero-filled; the stage, the round pictures and the announcer
  // voices of the match are loaded here (a missing file is logged and left out).
  TBGd();
  ~TBGd() override;
  TBGd(const TBGd&) = delete;
  TBGd& operator=(const TBGd&) = delete;

  // --- once per battle frame, in this order around the fighters ---------------------
  void DrawStage();
  void UpdateEffects();
  void RoundFlow();
  void DrawWeather();

  // --- what the round flow asks of the driver -----------------------------------------
  // The support object's round reset.
  void ResetRound(bool newMatch) override;
  // One frame of the result screen and of the continue screen.
  void MatchResult() override;
  void ContinueScreen() override;

  // --- the stage (bgd_stage.cpp) ----------------------------------------------------
  // Composes the one flat 500×400 picture of the low detail level into S0.
  void ComposeLowDetailStage();
  // Stage 4's splash sound; empty on other stages.
  std::unique_ptr<IWave> StageWave;
  // Stage 4: each player's Y on the last frame (index 0 unused).
  int32_t PrevPlayerY[3] = {0, 400, 400};
  TStageProps StageProps;
  // The level of the stage logic and the level drawn (see RecordedOrLocalStageDetail).
  uint8_t StageDetail = 3;
  uint8_t PictureDetail = 3;

  // --- the weather (bgd_weather.cpp) --------------------------------------------------
  void InitWeather(int32_t kind);
  void DrawRain();
  void DrawFlakes();
  int32_t WeatherKind = wkNone;
  int32_t LastCameraX = 0;
  std::array<TWeatherParticle, WeatherParticleCount> WeatherParticles{};

  // Shared effects: row 0 of the object table, installed as the battle's effects
  // service from creation to destruction.
  TSharedEffects Effects;

  // The round and match flow with its pictures, announcer calls and phase frame;
  // its calls play through the support object's system sounds.
  TRoundFlow Round{*this};

  // --- the result and continue screens (bgd_result.cpp) -------------------------------
  // The panel centred at (x, y), with its border sweeps by PanelFrame.
  void DrawResultPanel(int32_t x, int32_t y);
  // A result line's backing and edges centred at (x, y), and the glint of line `index`.
  void DrawResultLineFrame(int32_t x, int32_t y, int32_t index);
  // Line `index` appears at offset y below LineBaseY.
  void ShowResultLine(int32_t index, int32_t y);
  // The line routines, each drawn every frame once its line is shown.
  void DrawComboHitsLine();
  void DrawComboDamageLine();
  void DrawFinishingMoveName();
  void DrawNewRecordLine();
  void DrawWinLossRecord();
  void DrawWinStreak();
  // The replay save dialog's band and texts while it is open.
  void DrawReplaySlotLine();

  int32_t MenuCursor = 0;     // result menu item 0..2; continue answer 0 yes, 1 no
  uint32_t TextColour = 0;    // result texts (Windows colour); the continue band (ARGB)
  uint8_t SaveMode = 0;       // the replay save dialog is open
  int32_t SaveSlot = 0;       // slot 0..39 of the save dialog, kept for the battle
  uint8_t SavePlayer = 0;     // the player who opened the save dialog
  uint8_t KeyLatch[3] = {};   // a held direction has moved a cursor (per player)
  TResultLine ResultLines[6];
  int32_t LineCount = 0;      // lines shown so far
  int32_t LineBaseY = 0;      // y of line 0
  int32_t PanelFrame = 0;     // the panel's sweep animation, 1..101

 private:
  void LinkEffects();
  void UnlinkEffects();
  void CreateStage();
  void DestroyStage();
  void SetUpStagePictures();
  void SetUpStageProps();
  void BlitView();
  void DrawStage1();
  void DrawStage2();
  void DrawStage3();
  void DrawStage4();
  void DrawStage5();
  void DrawStage6();
  void DrawStage8();
  IBattleEffects* previousEffects_ = nullptr;
};

// Announcer weights of character ids 0..12: a sum of 7 or more picks voice set 2.
// An id outside the table weighs 0.
int32_t AnnouncerWeight(int32_t charId);
