#include "state/game_state.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "fakes/bounded_run.h"
#include "fakes/game_sandbox.h"
#include "fakes/scoped_env.h"
#include "media/random.h"
#include "platform/files.h"
#include "platform/log.h"
#include "fakes/temp_dir.h"
#include "platform/progress_files.h"

namespace {

class GameState : public ::testing::Test {
 protected:
  GameSandbox sandbox_;
  TempDir& dir_ = sandbox_.dir;
  std::vector<std::string>& log_ = sandbox_.log;
};

std::vector<uint8_t> DefaultSvDat() {
  std::vector<uint8_t> bytes(144, 0);
  for (int i = 0; i < 10; ++i) bytes[i] = 2;
  return bytes;
}

TEST_F(GameState, InitGameStateSetsTheStartValues) {
  Scene = 13;
  BattleRunning = 1;
  ContinueMode = 2;
  EndingNumber = 4;
  TestMode = 1;
  WaitingForGuest = 1;
  NetQueueLength = 7;
  ReplayPlayback = ReplayRecording = FightClockOn = 1;
  MatchStats.Wins[1] = 3;
  MatchStats.MoveUse[10] = 9;
  MenuChoice = {1, 2, 3, 4};
  Settings.NoVoice = 1;

  RandSeed = 1234;
  InitGameState();

  // The draws come in a fixed order: stage counter, seed counter, then both picks.
  RandSeed = 1234;
  int32_t stage = Random(8);
  int32_t seed = Random(32768);
  int32_t pick1 = Random(8);
  int32_t pick2 = Random(8);
  EXPECT_EQ(NetStageCounter, stage);
  EXPECT_EQ(BattleInfo.SeedCounter, seed);
  EXPECT_EQ(RandomPick[1], pick1);
  EXPECT_EQ(RandomPick[2], pick2);

  EXPECT_EQ(BattleInfo.StartCharge, 500);
  EXPECT_EQ(Scene, 0);
  EXPECT_EQ(BattleRunning, 0);
  EXPECT_EQ(ContinueMode, 0);
  EXPECT_EQ(EndingNumber, 0);
  EXPECT_EQ(TestMode, 0);
  EXPECT_EQ(WaitingForGuest, 0);
  EXPECT_EQ(NetQueueLength, 0);
  EXPECT_EQ(NetLagLimit, 20);
  EXPECT_EQ(VoicesOn, 0);
  EXPECT_EQ(ReplayPlayback + ReplayRecording + FightClockOn, 0);
  EXPECT_EQ(MatchStats.Wins[1], 0);
  EXPECT_EQ(MatchStats.MoveUse[10], 0);
  // The battle menu cursor is kept; the other three are cleared.
  EXPECT_EQ(MenuChoice.MainMenu, 0);
  EXPECT_EQ(MenuChoice.BattleMenu, 2);
  EXPECT_EQ(MenuChoice.VersusMenu, 0);
  EXPECT_EQ(MenuChoice.SubMenu, 0);
  EXPECT_EQ(std::vector<uint8_t>(SaveData, SaveData + 144), DefaultSvDat());

  Settings.NoVoice = 0;
  InitGameState();
  EXPECT_EQ(VoicesOn, 1);
}

bool g_music[2];
int g_queueCleared;

TEST_F(GameState, InitGameStateSetsTheMusicSwitchesAndEmptiesTheQueue) {
  auto musicBefore = SetMusicSwitchesHook([](bool on, bool mp3) { g_music[0] = on, g_music[1] = mp3; });
  auto queueBefore = SetNetQueueClearHook([] { ++g_queueCleared; });
  struct Case { uint8_t mode; bool on, mp3; };
  for (Case c : {Case{0, true, true}, Case{1, true, false}, Case{2, false, false}}) {
    Settings.BgmMode = c.mode;
    g_queueCleared = 0;
    InitGameState();
    EXPECT_EQ(g_music[0], c.on) << int(c.mode);
    EXPECT_EQ(g_music[1], c.mp3) << int(c.mode);
    EXPECT_EQ(g_queueCleared, 1);
  }
  SetMusicSwitchesHook(musicBefore);  // the program's own hooks stay for the other tests
  SetNetQueueClearHook(queueBefore);
}

TEST_F(GameState, IsTrainingBattle) {
  struct Case { int16_t versus, battle; uint8_t playback; bool training; };
  for (Case c : {Case{0, 1, 0, true}, Case{0, 2, 0, true}, Case{0, 0, 0, false},
                 Case{1, 1, 0, false}, Case{0, 1, 1, false}}) {
    MenuChoice.VersusMenu = c.versus;
    MenuChoice.BattleMenu = c.battle;
    ReplayPlayback = c.playback;
    EXPECT_EQ(IsTrainingBattle(), c.training) << c.versus << " " << c.battle << " " << int(c.playback);
  }
}

TEST_F(GameState, OverlayQueueTakesFifteenTextsAndDropsTheRest) {
  for (int i = 0; i < 16; ++i)
    AddOverlayText(1 + (i & 1), i, 2 * i, 9, 0x00FFFFFF, 0x00444400, "text" + std::to_string(i));
  for (int i = 0; i < 15; ++i) {
    EXPECT_EQ(OverlayTexts[i].Style, 1 + (i & 1));
    EXPECT_EQ(OverlayTexts[i].X, i);
    EXPECT_EQ(OverlayTexts[i].Y, 2 * i);
    EXPECT_EQ(OverlayStrings[i], "text" + std::to_string(i));
  }
  // A freed slot is taken again first, whatever its number.
  OverlayTexts[6].Style = 0;
  AddOverlayText(2, 50, 60, 12, 0x000000FF, 0, "戻り");
  EXPECT_EQ(OverlayTexts[6].X, 50);
  EXPECT_EQ(OverlayTexts[6].Color, 0x000000FFu);
  EXPECT_EQ(OverlayStrings[6], "戻り");
}

TEST_F(GameState, MissingProgressFileIsWrittenWithTheDefaults) {
  InitGameState();
  EXPECT_EQ(LoadSvDat(), SvDatLoad::WroteDefault);
  auto bytes = files::ReadFile(DataDir + "SvDat.dat", kTestFileLimit);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(*bytes, DefaultSvDat());
  EXPECT_TRUE(log_.empty());
}

TEST_F(GameState, ProgressFileIsReadWholeAndFoundInAnyCase) {
  std::vector<uint8_t> stored(144);
  for (int i = 0; i < 144; ++i) stored[i] = static_cast<uint8_t>(i * 7);
  dir_.Write("dat/svdat.DAT", stored);
  InitGameState();
  EXPECT_EQ(LoadSvDat(), SvDatLoad::Loaded);
  EXPECT_EQ(std::vector<uint8_t>(SaveData, SaveData + 144), stored);

  SaveData[12] = 2;  // the story unlocks a character
  EXPECT_TRUE(WriteSvDat());
  stored[12] = 2;
  EXPECT_EQ(*files::ReadFile(dir_ / "dat/svdat.DAT", kTestFileLimit), stored);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "dat/SvDat.dat"));  // no second file
}

TEST_F(GameState, DamagedProgressFileKeepsTheDefaultsAndIsMovedAside) {
  for (size_t size : {0u, 143u}) {
    SCOPED_TRACE(size);
    std::vector<uint8_t> damaged(size, 0x5A);
    dir_.Write("dat/SvDat.dat", damaged);
    log_.clear();
    logging::ResetOnce();
    InitGameState();
    EXPECT_EQ(LoadSvDat(), SvDatLoad::Damaged);
    EXPECT_EQ(std::vector<uint8_t>(SaveData, SaveData + 144), DefaultSvDat());
    EXPECT_FALSE(files::Exists(dir_ / "dat/SvDat.dat"));
    EXPECT_EQ(*files::ReadFile(dir_ / "dat/SvDat.dat.damaged", kTestFileLimit), damaged);
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_NE(log_[0].find("SvDat.dat"), std::string::npos);
  }
  // The next start finds no progress file and writes the defaults.
  InitGameState();
  EXPECT_EQ(LoadSvDat(), SvDatLoad::WroteDefault);
}

// A progress file longer than the progress data gives its first 144 bytes, however
// long it is (the rest is never read), and stays where it is.
TEST_F(GameState, ALongerProgressFileGivesItsFirst144Bytes) {
  std::vector<uint8_t> head(144);
  for (int i = 0; i < 144; ++i) head[i] = static_cast<uint8_t>(i * 5 + 1);
  struct Maker { const char* what; std::function<void()> make; };
  const Maker makers[] = {
      {"145 bytes", [&] { std::vector<uint8_t> b = head; b.push_back(0x5A); dir_.Write("dat/SvDat.dat", b); }},
      {"1 GiB", [&] { dir_.WriteSparse("dat/SvDat.dat", head, uint64_t{1} << 30); }},
  };
  for (const Maker& m : makers) {
    SCOPED_TRACE(m.what);
    m.make();
    logging::ResetOnce();
    log_.clear();
    EXPECT_TRUE(RunBounded(
        [&] {
          InitGameState();
          return LoadSvDat() == SvDatLoad::Loaded && std::vector<uint8_t>(SaveData, SaveData + 144) == head;
        },
        size_t{4} << 20, std::chrono::seconds(30)));
    EXPECT_TRUE(files::Exists(dir_ / "dat/SvDat.dat"));
    EXPECT_FALSE(files::Exists(dir_ / "dat/SvDat.dat.damaged"));
  }
  InitGameState();
  EXPECT_EQ(LoadSvDat(), SvDatLoad::Loaded);
  EXPECT_EQ(std::vector<uint8_t>(SaveData, SaveData + 144), head);
  EXPECT_TRUE(log_.empty());
}

// A progress file that is a pipe is never read: start-up goes on at once with the
// defaults, and the pipe is moved aside, not copied.
TEST_F(GameState, APipeForAProgressFileIsMovedAsideUnread) {
  dir_.MakeFifo("dat/SvDat.dat");
  logging::ResetOnce();
  InitGameState();
  EXPECT_TRUE(RunBounded([] { return LoadSvDat() == SvDatLoad::Damaged; }, size_t{4} << 20, std::chrono::seconds(30)));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "dat/SvDat.dat"));
  EXPECT_EQ(std::filesystem::status(dir_ / "dat/SvDat.dat.damaged").type(), std::filesystem::file_type::fifo);
}

TEST_F(GameState, UnreadableProgressFileIsReportedAndStartUpGoesOn) {
  files::CreateFolders(DataDir + "SvDat.dat");  // a folder where the file should be
  InitGameState();
  EXPECT_EQ(LoadSvDat(), SvDatLoad::Damaged);
  EXPECT_EQ(std::vector<uint8_t>(SaveData, SaveData + 144), DefaultSvDat());
  EXPECT_EQ(log_.size(), 1u);
}

TEST_F(GameState, FailedProgressWriteIsReportedOnce) {
  files::CreateFolders(DataDir + "SvDat.dat");  // the file cannot take the folder's place
  EXPECT_FALSE(WriteSvDat());
  EXPECT_FALSE(WriteSvDat());
  EXPECT_EQ(log_.size(), 1u);
}

// A data folder that cannot be written (installed, shared) leaves the progress in the
// player's own folder, and it is read back from there; progress that came with the
// data is the start.
TEST_F(GameState, ReadOnlyDataFolderKeepsProgressInThePlayersFolder) {
  TempDir home;
  ScopedEnv xdg("XDG_DATA_HOME", home.path().c_str());
  const std::string own = home / "kirameth/";
  std::vector<uint8_t> shipped = DefaultSvDat();
  shipped[10] = 2;  // the data came with character 10 open
  dir_.Write("dat/SvDat.dat", shipped);
  ASSERT_EQ(::chmod(DataDir.c_str(), 0555), 0);
  struct Writable {
    ~Writable() { ::chmod(DataDir.c_str(), 0755); }
  } restore;

  InitGameState();
  EXPECT_EQ(LoadSvDat(), SvDatLoad::Loaded);
  EXPECT_EQ(std::vector<uint8_t>(SaveData, SaveData + 144), shipped);
  SaveData[11] = 2;  // the story unlocks a character
  EXPECT_TRUE(WriteSvDat());
  EXPECT_EQ(files::ProgressFolder(), own);  // and so the rounds being recorded

  std::vector<uint8_t> progressed = shipped;
  progressed[11] = 2;
  EXPECT_EQ(*files::ReadFile(own + "SvDat.dat", kTestFileLimit), progressed);
  EXPECT_EQ(*files::ReadFile(DataDir + "SvDat.dat", kTestFileLimit), shipped);  // the data is left alone

  // The next start reads the player's copy.
  InitGameState();
  EXPECT_EQ(LoadSvDat(), SvDatLoad::Loaded);
  EXPECT_EQ(std::vector<uint8_t>(SaveData, SaveData + 144), progressed);
  // The player is told once where the progress went.
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_NE(log_[0].find(own), std::string::npos);
}

}  // namespace
