// The state the whole game shares: the top-level mode and battle flags, the frame and
// battle counters, the per-battle record, match statistics, menu choices, training
// options, the progress data with its file "SvDat.dat", the one-frame overlay texts,
// the network flags, the single instances and the match selection.
//
// Everything here is a plain global that lives for the whole run. The main window
// sets the start values once at start-up (InitGameState); tests call ResetGameState
// between cases.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "state/settings.h"

struct TTexture;

// ---------------------------------------------------------------------------
// Constants

// Top-level modes (`Scene`).
inline constexpr int32_t scMenus = 0;
inline constexpr int32_t scStartStory = 1;
inline constexpr int32_t scStartBattle = 2;
inline constexpr int32_t scStory = 10;
inline constexpr int32_t scBattleToMenu = 12;
inline constexpr int32_t scBattleToMenuClose = 13;
inline constexpr int32_t scStoryBattleOver = 14;
inline constexpr int32_t scLeaveStory = 21;
inline constexpr int32_t scStartStoryBattle = 22;
inline constexpr int32_t scStartEnding = 23;
inline constexpr int32_t scEnding = 30;
inline constexpr int32_t scEndingOver = 31;

// Knock-out state (`KoState`).
inline constexpr int32_t koNone = 0;
inline constexpr int32_t koDown = 1;
inline constexpr int32_t koSettled = 2;

// Battle phase (`BattlePhase`).
inline constexpr int32_t bpIntro = 0;
inline constexpr int32_t bpFight = 1;
inline constexpr int32_t bpRoundEnd = 2;
inline constexpr int32_t bpResult = 3;
inline constexpr int32_t bpContinue = 4;

// Where a battle returns to (`MenuScreen`).
inline constexpr int32_t msTitle = 0;
inline constexpr int32_t msCharSelect = 1;
inline constexpr int32_t msOptions = 2;

// Network roles (`NetRole`).
inline constexpr uint8_t nrHost = 0;
inline constexpr uint8_t nrOpponent = 1;
inline constexpr uint8_t nrSpectator = 2;

// Short names of character ids 0 to 12 (replay titles).
inline constexpr std::array<const char*, 13> CharNameTable = {
    "chain", "kanna", "chako", "takaya", "eigen", "serto", "soma",
    "sarah", "colne", "ashu", "nicoro", "eriza", "pelsona"};
// Character id shown by each of the 13 cells of the character select (14 and 15 are
// the two random cells).
inline constexpr std::array<int32_t, 13> CharGridCells = {14, 0, 1, 15, 2, 3, 4, 5, 6, 7, 8, 9, 10};
// Per player (index 0 unused): x of the face picture in the gauges, and its mirror sign.
inline constexpr std::array<int32_t, 3> HudFaceX = {0, 19, 301};
inline constexpr std::array<int32_t, 3> HudSide = {0, 1, -1};

// ---------------------------------------------------------------------------
// Records

struct TMenuChoice {
  int16_t MainMenu = 0;    // 0 story: the battle manager takes the controllers from Selection
  int16_t BattleMenu = 0;  // 0 versus, 1 training, 2 replay list
  int16_t VersusMenu = 0;  // 0 against the computer, 1 player against player, 2 computer
                           // against computer, 3 network
  int16_t SubMenu = 0;     // cursor of a sub-menu of the title menus
};

struct TBattleInfo {
  uint8_t StageKind = 0;      // stage 0..9
  int16_t SeedCounter = 0;    // the next round's random seed
  int32_t StageTop = 0;       // lowest camera y of the stage
  int32_t CameraFreeze = 0;   // frames the camera does not follow
  int32_t StageState = 0;     // stage drawer state
  uint8_t StageFlag = 0;
  int32_t SlideCount = 0;     // while above 0, fighters in neutral states keep sliding
  int32_t FlashTimer = 0;     // full-screen colour flash
  uint32_t FlashColor = 0;    // 0xAARRGGBB
  int32_t HitStop = 0;        // hit-stop frames left
  int32_t GuardHitTimer = 0;  // frames after a guarded hit
  int32_t StartCharge = 0;    // the fighters' charge at the start of a match
};

// Per-player entries are indexed by player number (index 0 unused).
struct TMatchStats {
  int32_t Matches = 0;
  int32_t Continues = 0;
  int32_t Wins[3] = {};
  int32_t Streak[3] = {};
  int32_t DamageTaken[3] = {};
  int32_t RoundFrames[10] = {};
  int32_t TotalFrames = 0;  // sum of the first eight RoundFrames
  int32_t MoveUse[11] = {};  // move-use counters of player 1
};

struct TTrainingOptions {
  int32_t Mode = 0;  // 0 setting, 1 manual, 2 auto, 3 training replay
  uint8_t AutoRecover = 0;
  int32_t DownGauge = 0;        // 600 or 300
  int32_t InitialHP = 0;        // 6000, 3000, 1000 or 100
  int32_t NoticeFrames[3] = {};  // frames the option's notice text stays (70 after a change)
  uint8_t ButtonLatch[3] = {};   // the option's button was already down
};

// One queued overlay text; its string is the same-numbered line of OverlayStrings.
struct TOverlayText {
  int32_t Style = 0;  // 0 free, 1 normal, 2 bold
  int32_t X = 0;      // top-left of the text on the 320×240 picture
  int32_t Y = 0;
  int32_t Size = 0;          // points
  uint32_t Color = 0;        // Windows colour 0x00BBGGRR
  uint32_t ShadowColor = 0;  // Windows colour 0x00BBGGRR
};

// One player's part of the match selection (16 bytes in a replay file).
struct TPlayerSetup {
  int16_t CharId = 0;      // character id 0..12
  uint8_t Variant = 0;     // 1 = second version of the character
  int16_t Controller = 0;  // 0 human, -1 training dummy, 1..5 computer level
  int16_t StartHp = 0;
  int16_t StartCharge = 0;
  int32_t StartPower = 0;
};

// The match selection, also the 56-byte head of a replay file. Players is indexed by
// player number (index 0 unused). Files are read and written field by field by the
// replay routines.
struct TMatchSetup {
  uint8_t FormatTag = 0;  // 35 ('#') whenever a file is written
  uint8_t Stage = 0;      // stage kind 0..9
  uint8_t Reserved2 = 0;
  int32_t Seed = 0;  // random seed of the round
  TPlayerSetup Players[3];
  int32_t InputLength = 0;  // input bytes per player that follow in a file
};

inline constexpr size_t kPlayerSetupSize = 16;
inline constexpr size_t kMatchSetupSize = 56;
inline constexpr uint8_t kReplayFormatTag = 35;

// ---------------------------------------------------------------------------
// Flow and counters

extern int32_t CameraX, CameraY;  // camera position in the 500×400 stage picture
extern int32_t ShakeX, ShakeY;    // screen-shake offsets
extern int32_t KoState;
extern uint16_t Winner;  // 1 or 2, the player who won the round
extern uint8_t SuperFlashActive;
extern int32_t ContinueMode;  // 0 no continue screen, 1 offered, 2 none left
extern int32_t Scene;
extern int32_t BattleRunning;  // 1 while the frame loop steps a battle
extern int32_t BattlePhase;
extern int32_t MenuScreen;
extern int32_t EndingNumber;
extern int16_t CursorCell[3];  // character-select cell, per player
extern int16_t RandomPick[3];  // character id of a confirmed random cell, per player
extern int32_t ReplaySlot;     // replay list cursor 0..39
extern std::string ReplaySlotTitle;
extern uint8_t VoicesOn;
extern uint8_t ReplayPlayback;
extern uint8_t ReplayRecording;
extern uint8_t FightClockOn;
extern int32_t FightFrame;    // frames of the current fight; index into the replay inputs
extern int32_t BattleFrame;   // battle frames; animation timing
extern int32_t FrameCounter;  // passes of the frame loop; 0 at battle start and round reset
extern uint8_t TestMode;
extern int32_t RoundNumber;
extern int32_t RoundsToWinMatch;
extern uint8_t BattleManagerAlive;

extern TMenuChoice MenuChoice;
extern TBattleInfo BattleInfo;
extern TMatchStats MatchStats;
extern TTrainingOptions TrainingOptions;

// The match selection and the replay inputs (read and written by the replay routines).
extern TMatchSetup Selection;
extern TMatchSetup ReplayTitleHeader;
extern std::vector<uint8_t> ReplayInputP1;
extern std::vector<uint8_t> ReplayInputP2;

// ---------------------------------------------------------------------------
// Network flags (the session routines give them their meaning)

extern uint8_t WaitingForGuest;  // the versus menu's network item was chosen
extern uint8_t NetBattle;        // a network opponent is in play
extern uint8_t NetRole;          // nrHost, nrOpponent, nrSpectator
extern uint8_t NetLowPrecision;
extern int32_t NetFrame;
extern uint8_t NetSkipFrame;
extern int32_t NetLagCount;
extern uint8_t NetLagLimit;
extern uint8_t NetStageCounter;
extern uint8_t SpectatorRoomState;
extern uint32_t OpponentId;
extern uint8_t RemoteReady;
extern int32_t NetQueueLength;  // records in the remote input queue

// ---------------------------------------------------------------------------
// Progress data: the 144 bytes of "SvDat.dat" in the data folder.
//   0..15   availability of character ids 0..15 (0 locked)
//   48..79  best combo hit count of ids 0..15 (int16)
//   80..111 best combo damage of ids 0..15 (int16)

inline constexpr size_t kSaveDataSize = 144;
extern uint8_t SaveData[kSaveDataSize];

// "SvDat.dat" in the progress folder (beside the data when that can be written, else
// the player's own folder), resolved case-insensitively: where it is written.
std::string SvDatPath();
// Writes SaveData to the progress file atomically. A failure leaves the old file as
// it was, is logged once for the run and returns false.
bool WriteSvDat();

enum class SvDatLoad { Loaded, WroteDefault, Damaged };
// Start-up: reads the progress file into SaveData when it exists (the progress
// folder's, else the one that came beside a read-only data folder); a missing file is
// written with the defaults in SaveData. A file that is not exactly 144 bytes (a
// larger one is refused unread), is not a regular file or cannot be read leaves
// SaveData as it is, is set aside in the progress folder ("SvDat.dat.damaged") and
// is logged once.
SvDatLoad LoadSvDat();

// ---------------------------------------------------------------------------
// Overlay texts: one-frame texts drawn over the picture after the sprites.

inline constexpr int32_t kOverlaySlots = 15;
extern TOverlayText OverlayTexts[kOverlaySlots];
extern std::string OverlayStrings[kOverlaySlots];  // UTF-8

// Queues a text for the next drawn frame in the first free slot; dropped silently
// when all 15 slots are taken. Colours are Windows colours 0x00BBGGRR.
void AddOverlayText(int32_t style, int32_t x, int32_t y, int32_t size, uint32_t color,
                    uint32_t shadowColor, std::string_view text);

// ---------------------------------------------------------------------------
// Single instances, made and freed by their owners; null while they do not exist.
// (The renderer `Alpha32` is declared with its class in media/alpha32.h.)

class TBGMs;
class TBsupport;
class TBGd;
class Tcpbattle;
extern TBGMs* MusicPlayer;       // the music player
extern TBsupport* Bsupport;      // the battle support object (main window)
extern TBGd* BattleDriver;       // made and freed with each match
extern Tcpbattle* CpuOpponent;   // made and freed with each match
extern TTexture* SysTexture;          // the system sprite sheet (owned by Bsupport)
extern TTexture* StageTextures[6];    // owned by the battle driver
extern TTexture* EffectTextures[3];   // owned by the battle driver

// ---------------------------------------------------------------------------

// Called by InitGameState with the music switches from Settings.BgmMode (music on
// unless 2, MP3 allowed only with 0). The music player installs it.
using MusicSwitchesHook = void (*)(bool enabled, bool mp3Allowed);
// Returns the hook installed before.
MusicSwitchesHook SetMusicSwitchesHook(MusicSwitchesHook hook);

// Called by InitGameState to empty the remote input queue. The session routines
// install it; without one NetQueueLength is only set to 0.
using NetQueueClearHook = void (*)();
// Returns the hook installed before.
NetQueueClearHook SetNetQueueClearHook(NetQueueClearHook hook);

// The start values of the shared state (the main window's start-up). Draws from the
// random generator: NetStageCounter, BattleInfo.SeedCounter, RandomPick 1 and 2.
void InitGameState();

// Puts every global of this module back to zero / empty (tests). Installed hooks stay.
void ResetGameState();

// A training battle: the versus cursor on the computer, the battle menu past versus,
// and no replay playing.
bool IsTrainingBattle();
