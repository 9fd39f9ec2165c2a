/*
 * Holds the game's shared state as plain globals, with the routines that set it up, clear it,
 * queue overlay texts and keep the progress data on disk. InitGameState reads Settings and fills
 * SaveData with defaults; LoadSvDat then replaces those from the file or leaves them standing, so
 * it has to run afterwards. The music player and the network queue are reached through two hooks,
 * which are called only while installed.
 */
#include "state/game_state.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

#include "media/random.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/progress_files.h"

int32_t CameraX, CameraY;
int32_t ShakeX, ShakeY;
int32_t KoState;
uint16_t Winner;
uint8_t SuperFlashActive;
int32_t ContinueMode;
int32_t Scene;
int32_t BattleRunning;
int32_t BattlePhase;
int32_t MenuScreen;
int32_t EndingNumber;
int16_t CursorCell[3];
int16_t RandomPick[3];
int32_t ReplaySlot;
std::string ReplaySlotTitle;
uint8_t VoicesOn;
uint8_t ReplayPlayback;
uint8_t ReplayRecording;
uint8_t FightClockOn;
int32_t FightFrame;
int32_t BattleFrame;
int32_t FrameCounter;
uint8_t TestMode;
int32_t RoundNumber;
int32_t RoundsToWinMatch;
uint8_t BattleManagerAlive;

TMenuChoice MenuChoice;
TBattleInfo BattleInfo;
TMatchStats MatchStats;
TTrainingOptions TrainingOptions;

TMatchSetup Selection;
TMatchSetup ReplayTitleHeader;
std::vector<uint8_t> ReplayInputP1;
std::vector<uint8_t> ReplayInputP2;

uint8_t WaitingForGuest;
uint8_t NetBattle;
uint8_t NetRole;
uint8_t NetLowPrecision;
int32_t NetFrame;
uint8_t NetSkipFrame;
int32_t NetLagCount;
uint8_t NetLagLimit;
uint8_t NetStageCounter;
uint8_t SpectatorRoomState;
uint32_t OpponentId;
uint8_t RemoteReady;
int32_t NetQueueLength;

uint8_t SaveData[kSaveDataSize];

TOverlayText OverlayTexts[kOverlaySlots];
std::string OverlayStrings[kOverlaySlots];

// Static storage starts these pointers as null, which is what "does not exist" means to their
// users.
TBGMs* MusicPlayer;
TBsupport* Bsupport;
TBGd* BattleDriver;
Tcpbattle* CpuOpponent;
TTexture* SysTexture;
TTexture* StageTextures[6];
TTexture* EffectTextures[3];

namespace {
MusicSwitchesHook g_musicSwitches = nullptr;
NetQueueClearHook g_netQueueClear = nullptr;

void SetDefaultSaveData() {
  std::memset(SaveData, 0, sizeof SaveData);
  // Fills byte by byte: ids 0 to 9 get the value 2, while ids 10 to 15 stay 0 (locked) and the
  // combo records stay 0.
  std::memset(SaveData, 2, 10);  // characters 0 to 9 available
}
}  // namespace

MusicSwitchesHook SetMusicSwitchesHook(MusicSwitchesHook hook) {
  // Handing back the old hook lets a caller restore it later; passing null uninstalls, as
  // InitGameState tests the pointer before calling.
  return std::exchange(g_musicSwitches, hook);
}
NetQueueClearHook SetNetQueueClearHook(NetQueueClearHook hook) {
  return std::exchange(g_netQueueClear, hook);
}

// Settings must be loaded before this runs, since the voice and music switches come from it.
// Globals not named here, such as BattlePhase and TrainingOptions, keep the values they have.
void InitGameState() {
  BattleInfo.StartCharge = 500;

  WaitingForGuest = 0;
  if (g_netQueueClear) g_netQueueClear();
  NetQueueLength = 0;

  Scene = scMenus;
  EndingNumber = 0;
  BattleRunning = 0;
  ContinueMode = 0;

  NetLagLimit = 20;
  // The four Random calls in this function share one generator, so adding, removing or moving one
  // changes what the later ones return for the same seed.
  NetStageCounter = static_cast<uint8_t>(Random(8));
  BattleInfo.SeedCounter = static_cast<int16_t>(Random(32768));

  TestMode = 0;
  VoicesOn = Settings.NoVoice == 0 ? 1 : 0;

  MenuChoice.MainMenu = 0;
  MenuChoice.VersusMenu = 0;
  MenuChoice.SubMenu = 0;

  MatchStats = TMatchStats{};
  SetDefaultSaveData();

  RandomPick[1] = static_cast<int16_t>(Random(8));
  RandomPick[2] = static_cast<int16_t>(Random(8));

  ReplayPlayback = 0;
  ReplayRecording = 0;
  FightClockOn = 0;

  // BgmMode 0 gives (true, true), 1 gives (true, false) and 2 gives (false, false).
  if (g_musicSwitches) g_musicSwitches(BgmModeInRange() != 2, BgmModeInRange() == 0);
}

// Clears to zero, not to the start values: NetLagLimit becomes 0 instead of 20. The instance and
// texture pointers are left alone because their owners set and clear them.
void ResetGameState() {
  CameraX = CameraY = ShakeX = ShakeY = 0;
  KoState = koNone;
  Winner = 0;
  SuperFlashActive = 0;
  ContinueMode = Scene = BattleRunning = BattlePhase = MenuScreen = EndingNumber = 0;
  std::fill(std::begin(CursorCell), std::end(CursorCell), int16_t{0});
  std::fill(std::begin(RandomPick), std::end(RandomPick), int16_t{0});
  ReplaySlot = 0;
  ReplaySlotTitle.clear();
  VoicesOn = ReplayPlayback = ReplayRecording = FightClockOn = 0;
  FightFrame = BattleFrame = FrameCounter = 0;
  TestMode = 0;
  RoundNumber = RoundsToWinMatch = 0;
  BattleManagerAlive = 0;

  MenuChoice = TMenuChoice{};
  BattleInfo = TBattleInfo{};
  MatchStats = TMatchStats{};
  TrainingOptions = TTrainingOptions{};
  Selection = TMatchSetup{};
  ReplayTitleHeader = TMatchSetup{};
  ReplayInputP1.clear();
  ReplayInputP2.clear();

  WaitingForGuest = NetBattle = NetRole = NetLowPrecision = NetSkipFrame = 0;
  NetFrame = NetLagCount = 0;
  NetLagLimit = NetStageCounter = SpectatorRoomState = RemoteReady = 0;
  OpponentId = 0;
  NetQueueLength = 0;

  // No default progress is put back here, so all character ids are locked until SaveData is filled
  // again.
  std::memset(SaveData, 0, sizeof SaveData);
  for (int32_t i = 0; i < kOverlaySlots; ++i) {
    OverlayTexts[i] = TOverlayText{};
    OverlayStrings[i].clear();
  }
}

bool IsTrainingBattle() {
  // BattleMenu 2, the replay list, also passes the middle test, so ReplayPlayback decides whether
  // a battle started from there counts as training.
  return MenuChoice.VersusMenu == 0 && MenuChoice.BattleMenu > 0 && ReplayPlayback == 0;
}

void AddOverlayText(int32_t style, int32_t x, int32_t y, int32_t size, uint32_t color,
                    uint32_t shadowColor, std::string_view text) {
  for (int32_t i = 0; i < kOverlaySlots; ++i) {
    // Style doubles as the in-use mark. A text queued with style 0 would leave its slot free, and
    // the next call would overwrite it.
    if (OverlayTexts[i].Style != 0) continue;
    // The braces fill the fields by position, so this line must follow the order of the members in
    // TOverlayText.
    OverlayTexts[i] = TOverlayText{style, x, y, size, color, shadowColor};
    OverlayStrings[i].assign(text);
    return;
  }
}

std::string SvDatPath() { return files::Resolve(files::Join(files::ProgressFolder(), "SvDat.dat")); }

bool WriteSvDat() {
  std::string path = SvDatPath();
  if (files::WriteFileAtomic(path, SaveData, sizeof SaveData)) return true;
  logging::Once("svdat-write", "Kirameth: cannot write the progress file " + path +
                                   "; progress of this run is not saved");
  return false;
}

SvDatLoad LoadSvDat() {
  std::string path = files::ProgressFileToRead("SvDat.dat");
  if (!files::Exists(path)) {
    // SaveData must already hold the defaults here. The result is WroteDefault even when the write
    // fails; WriteSvDat logs that case.
    WriteSvDat();
    return SvDatLoad::WroteDefault;
  }
  // The progress data is the file's first 144 bytes; whatever follows them is left
  // unread (and the next write leaves the file at 144 bytes).
  files::ReadFailure failure = files::ReadFailure::None;
  // No size limit is needed, as only the head is read however long the file is.
  const std::optional<files::FileReader> file =
      files::FileReader::Open(path, std::numeric_limits<uint64_t>::max(), &failure);
  // Reading into a local buffer first keeps a read that fails halfway from leaving SaveData partly
  // overwritten.
  uint8_t head[kSaveDataSize];
  // A 200-byte file loads from its first 144 bytes; a 143-byte one goes on to the damaged path
  // below.
  if (file && file->Size() >= kSaveDataSize && file->ReadAt(0, head, kSaveDataSize)) {
    std::memcpy(SaveData, head, kSaveDataSize);
    return SvDatLoad::Loaded;
  }
  // The damaged file is set aside in the progress folder, so that it can be looked at
  // and the next progress written is a sound file: moved there when it lies there,
  // copied when it came beside a read-only data folder.
  std::string aside = SvDatPath() + ".damaged";
  bool kept = path == SvDatPath() ? files::Rename(path, aside) : files::Copy(path, aside);
  // The missing reader is tested first because the later cases call Size() on it, and only then
  // does the failure code hold the reason. A 100-byte file is reported as "is 100 bytes instead of
  // 144".
  std::string why = !file                            ? files::Describe(failure)
                    : file->Size() < kSaveDataSize ? "is " + std::to_string(file->Size()) + " bytes instead of 144"
                                                   : "cannot be read";
  logging::Once("svdat-damaged", "Kirameth: the progress file " + path + " " + why +
                                     "; the default progress is used" +
                                     (kept ? " and the file is kept as " + aside : ""));
  // SaveData is untouched on this path, and no new file is written until the next WriteSvDat.
  return SvDatLoad::Damaged;
}
