// The title object `TopD`: the screens between battles. The title with its menus, the
// options screen, the character and stage select and the replay list, one at a time
// as `MenuScreen` says. The main window creates it on entering the menus, calls
// Update once per frame and frees it when a story or a battle begins.
//
// It draws through the renderer `Alpha32` and loads its pictures through the
// renderer's texture list, plays its three waves on channel 0 of `DDSD` and its music on
// `MusicPlayer`; any of them may be missing (tests, a machine without sound), and
// then nothing is drawn, loaded or played for it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "media/utils.h"

struct TTexture;
class TDDSDWaveData;

// The network set-up dialog, shown modally from the versus menu's network item. The
// dialog's own module installs it; without one the item finds no open session and
// the menu stays.
extern void (*ShowNetSetupDialog)();

// Title states (`TopD.State` while MenuScreen is msTitle).
inline constexpr int32_t tsIntro = 0;
inline constexpr int32_t tsMainMenu = 1;
inline constexpr int32_t tsBattleMenu = 10;
inline constexpr int32_t tsVsMenu = 11;
inline constexpr int32_t tsReplayList = 13;
inline constexpr int32_t tsToCharSelect = 20;
inline constexpr int32_t tsToOptions = 21;

// Options states (`TopD.State` while MenuScreen is msOptions).
inline constexpr int32_t osFadeIn = 0;
inline constexpr int32_t osRows = 1;
inline constexpr int32_t osFadeOut = 2;

// The character select's opening: its frames before the screen takes input.
inline constexpr int32_t kSelectOpeningFrames = 80;

// Select phases (`TopD.SelectPhase`).
inline constexpr int32_t spFighters = 0;
inline constexpr int32_t spStage = 2;
inline constexpr int32_t spStarting = 3;

// Menu items.
inline constexpr int16_t mmStory = 0, mmBattle = 1, mmOptions = 2, mmQuit = 3;
inline constexpr int16_t bmVersus = 0, bmTraining = 1, bmReplay = 2;
inline constexpr int16_t vmVsCpu = 0, vmVsPlayer = 1, vmCpuVsCpu = 2, vmNetwork = 3;

// The options rows (row 7 does not exist, row 8 is the exit).
inline constexpr int32_t kOptionsExitRow = 8;
inline constexpr int32_t kParticleCount = 25;

// Centre of cell c on the select grid.
struct TCellPos {
  int32_t X, Y;
};
constexpr TCellPos CharSelCellPos(int32_t c) { return {115 + 30 * (c % 4), 52 + 39 * (c / 4)}; }
inline constexpr int32_t kGridCells = 13;

// The slot's round-1 file described in ReplaySlotTitle ("chain(Man) vs kanna(Com3)");
// false, with the title empty, when the slot holds no sound round 1.
bool DescribeReplay(int32_t slot);

class TopD {
 public:
  // On the title, at the intro (start-up, and back from a battle or story that
  // returns with MenuScreen = msTitle).
  static std::unique_ptr<TopD> CreateTitle();
  // Directly on the character select (back from a battle with MenuScreen ≠ msTitle).
  static std::unique_ptr<TopD> CreateCharSelect();
  ~TopD();  // Destroy
  TopD(const TopD&) = delete;
  TopD& operator=(const TopD&) = delete;

  // One frame: both players' input by network role, decoding, then the screen.
  void Update();
  // From the character select back to the title intro (also the window's Esc key).
  void EnterTitle();
  // False while the character select's opening plays; true on every other screen.
  bool OpeningPlayed() const;

  // Plays wave 0 (decide), 1 (refuse) or 2 (cursor) on channel 0 or 1.
  void PlaySound(int32_t channel, int32_t wave, double pitch);
  void DrawFrame();

  // Title.
  void UpdateTitle();
  void StepIntro();
  void StepMainMenu();
  void StepBattleMenu();
  void StepVsMenu();
  void StepReplayList();
  void StepToCharSelect();
  void StepToOptions();

  // Options.
  void EnterOptions();
  void UpdateOptions();
  void FadeInOptions();
  void StepOptions();
  void FadeOutOptions();
  void LeaveOptions();

  // Character and stage select.
  void EnterCharSelect();
  void UpdateCharSelect();
  void LoadPortrait(int32_t player, int32_t cell);
  void ConfirmCharacter(int32_t player);
  void StartBattle();

  // The Quit item was chosen: the program is to end (the main window asks).
  bool QuitRequested = false;

  int32_t State = 0;
  int32_t AnimClock = 0;
  int32_t Clock = 0;
  uint8_t SkipTransition = 0;
  int32_t OptionsRow = 0;

  // Character and stage select; per-player fields are indexed by player (0 unused).
  int32_t SelectClock = 0;
  int32_t SelectPhase = spFighters;
  int16_t Confirmed[3] = {};
  uint8_t Variant[3] = {};
  int32_t ConfirmFlash[3] = {};
  int32_t PortraitFade[3] = {};
  int32_t PortraitWidth[3] = {};
  TTexture* Portrait[3] = {};
  int32_t ChosenStage = 0;
  int32_t StageCount = 7;
  int32_t ButtonCCount = 0;
  int32_t BigGauge = 0;
  int32_t CarouselClock = 0;
  int32_t CarouselStep = 0;
  int32_t CarouselAngle = 0;
  int32_t CarouselDir = 0;
  float RibbonX = 400.0f;
  float RibbonAngle = -0.11f;

  struct TParticle {
    TRect Src;
    float X = 0, Y = 0, VX = 0, VY = 0;
  };
  TParticle Particles[kParticleCount];

  TTexture* Background = nullptr;  // "all02.bmp" of "100.rla"
  TTexture* PictureA = nullptr;    // "title1.bmp", "charsel.bmp" or "opt1.bmp"
  TTexture* PictureB = nullptr;    // "title2.bmp"
  TTexture* OptionsBack = nullptr; // "opt0.bmp"
  TTexture* Noise = nullptr;       // "noize.bmp"
  std::unique_ptr<TDDSDWaveData> Waves[3];

 private:
  TopD();
  void LoadCommon();
  void ResetSelect();
  void StartSelectMusic(const char* midiTune);
  void ReadInputs();
  void MoveCursors();
  void SelectButtons();
  void CarouselInput();
  void DrawSelect();
  void DrawCarousel();
  void OpeningAnimation();
  void DrawOptions();
  void InitParticles();
};

// Loading and freeing through the renderer's texture list (null when there is no
// renderer or the picture cannot be loaded). `keyAlpha` false loads the picture opaque.
TTexture* LoadMenuTexture(const std::string& name, bool keyAlpha = true);
void FreeMenuTexture(TTexture*& tex);
