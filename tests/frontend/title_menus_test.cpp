// The title menus: intro, cursor repeat, menu choices, transitions, input by
// network role.
#include <gtest/gtest.h>

#include "frontend/topd.h"
#include "fakes/menu_rig.h"
#include "frontend/shell_hooks.h"

namespace {

using menus::MenuRig;

TEST(TitleMenus, IntroRunsFortyFiveFramesThenTheMainMenuTakesAPressAtOnce) {
  MenuRig r;
  r.Title();
  EXPECT_EQ(MenuScreen, msTitle);
  EXPECT_EQ(CursorCell[1], 1);
  EXPECT_EQ(CursorCell[2], 2);
  r.Frames(44);
  EXPECT_EQ(r.t->State, tsIntro);
  r.Frame();
  EXPECT_EQ(r.t->State, tsMainMenu);
  EXPECT_EQ(r.t->AnimClock, 45);
  MenuChoice.MainMenu = mmBattle;
  auto w = r.Frame(ibButtonA);  // the first menu frame, with the flash
  EXPECT_EQ(r.t->State, tsBattleMenu);
  EXPECT_EQ(w, std::vector<std::string>{"pi64.wav"});
}

// Holding a direction moves on the first frame and again every 30 (main menu) or 20
// (other menus) frames.
TEST(TitleMenus, CursorRepeatsEveryThirtyFramesInTheMainMenuAndTwentyInTheBattleMenu) {
  MenuRig r;
  r.ToMainMenu();
  MenuChoice.MainMenu = 0;
  std::vector<int> moves;
  for (int f = 1; f <= 61; ++f)
    if (!r.Frame(ibDown).empty()) moves.push_back(f);
  EXPECT_EQ(moves, (std::vector<int>{1, 31, 61}));
  EXPECT_EQ(MenuChoice.MainMenu, 3);
  r.Frame();
  r.Tap(ibUp);
  EXPECT_EQ(MenuChoice.MainMenu, 2);
  MenuChoice.MainMenu = 0;
  r.Tap(ibUp);  // wraps
  EXPECT_EQ(MenuChoice.MainMenu, 3);

  MenuChoice.MainMenu = mmBattle;
  r.Tap(ibButtonA);
  ASSERT_EQ(r.t->State, tsBattleMenu);
  MenuChoice.BattleMenu = 0;
  moves.clear();
  for (int f = 1; f <= 41; ++f)
    if (!r.Frame(ibDown).empty()) moves.push_back(f);
  EXPECT_EQ(moves, (std::vector<int>{1, 21, 41}));
  EXPECT_EQ(MenuChoice.BattleMenu, 0);  // three moves over three items
}

TEST(TitleMenus, BackButtonsAndTheFlashCountdown) {
  MenuRig r;
  r.ToMainMenu();
  r.Frames(3);
  r.Tap(ibButtonB);  // nothing in the main menu
  EXPECT_EQ(r.t->State, tsMainMenu);
  MenuChoice.MainMenu = mmBattle;
  r.Tap(ibButtonA);
  ASSERT_EQ(r.t->State, tsBattleMenu);
  r.Tap(ibButtonB);
  EXPECT_EQ(r.t->State, tsMainMenu);
  EXPECT_LT(r.t->AnimClock, 45);  // no second flash
  r.Frames(60);
  EXPECT_EQ(r.t->AnimClock, 0);
}

TEST(TitleMenus, MainMenuChoices) {
  MenuRig r;
  r.ToMainMenu();
  Settings.NoRecord = 1;
  MenuChoice.BattleMenu = 1;
  MenuChoice.MainMenu = mmStory;
  r.Frame(ibButtonA);
  EXPECT_EQ(Scene, scStartStory);
  EXPECT_EQ(MenuChoice.BattleMenu, 0);
  EXPECT_EQ(ReplayRecording, 0);

  Scene = scMenus;
  r.Frame();
  MenuChoice.MainMenu = mmQuit;
  r.Frame(ibButtonA);
  EXPECT_TRUE(r.t->QuitRequested);

  r.Frame();
  MenuChoice.MainMenu = mmOptions;
  r.Frame(ibButtonA);
  EXPECT_EQ(r.t->State, tsToOptions);
  for (int i = 0; i < 21; ++i) r.Frame();
  EXPECT_EQ(MenuScreen, msOptions);
}

TEST(TitleMenus, BattleAndVersusMenuChoices) {
  MenuRig r;
  r.ToMainMenu();
  MenuChoice.MainMenu = mmBattle;
  r.Tap(ibButtonA);
  // Training forces the versus cursor to the computer and records nothing.
  MenuChoice.VersusMenu = vmCpuVsCpu;
  ReplayRecording = 1;
  MenuChoice.BattleMenu = bmTraining;
  r.Frame(ibButtonA);
  EXPECT_EQ(r.t->State, tsToCharSelect);
  EXPECT_EQ(MenuChoice.VersusMenu, vmVsCpu);
  EXPECT_EQ(ReplayRecording, 0);

  // Versus with recording on.
  r.ToMainMenu();
  r.Tap(ibButtonA);
  MenuChoice.BattleMenu = bmVersus;
  r.Frame(ibButtonA);
  EXPECT_EQ(r.t->State, tsVsMenu);
  EXPECT_EQ(ReplayRecording, 1);
  r.Tap(ibButtonB);
  EXPECT_EQ(r.t->State, tsBattleMenu);
  r.Tap(ibButtonA);
  MenuChoice.VersusMenu = vmVsPlayer;
  r.Frame(ibButtonA);
  EXPECT_EQ(r.t->State, tsToCharSelect);
  auto w = r.Frame();
  EXPECT_EQ(w, std::vector<std::string>{"wpiron.wav"});
  for (int c = 2; c <= 31; ++c) r.Frame();
  EXPECT_EQ(MenuScreen, msCharSelect);
  EXPECT_EQ(r.music.FileName, DataDir + "battle2.mp3");
}

TEST(TitleMenus, NetworkItemWithoutAnOpenSessionLeavesTheMenu) {
  MenuRig r;
  r.ToMainMenu();
  MenuChoice.MainMenu = mmBattle;
  r.Tap(ibButtonA);
  MenuChoice.BattleMenu = bmVersus;
  r.Tap(ibButtonA);
  MenuChoice.VersusMenu = vmNetwork;
  static int shown;
  shown = 0;
  ShowNetSetupDialog = [] {
    ++shown;
    EXPECT_EQ(WaitingForGuest, 1);
  };
  r.Frame(ibButtonA);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(WaitingForGuest, 0);
  EXPECT_EQ(r.t->State, tsVsMenu);
  EXPECT_EQ(MenuChoice.VersusMenu, vmNetwork);
}

TEST(TitleMenus, SpectatorToldOfABattleEndEntersTheSelectOnTheNextFrame) {
  MenuRig r;
  r.ToMainMenu();
  r.t->State = tsToCharSelect;
  r.t->Clock = 0;
  r.Frames(5);
  ASSERT_NE(NetTitleSkipTransition, nullptr);
  NetTitleSkipTransition();
  auto w = r.Frame();
  EXPECT_EQ(MenuScreen, msCharSelect);
  EXPECT_EQ(w, std::vector<std::string>{"wpiron.wav"});
  EXPECT_EQ(r.t->SkipTransition, 0);
  NetTitleSetVariants(1, 0);
  EXPECT_EQ(r.t->Variant[1], 1);
  r.t.reset();
  EXPECT_EQ(NetTitleSkipTransition, nullptr);
}

// The menus take their input by network role, so every machine runs the same frames.
TEST(TitleMenus, InputByNetworkRole) {
  MenuRig r;
  r.ToMainMenu();
  NetBattle = 1;
  NetRole = nrSpectator;
  NetQueueAppend(ibDown, 0, 0, 0x1);  // player 1 down, player 2 button A
  r.Frame(ibUp, 0);                   // the local keys do not count
  EXPECT_EQ(PlayerControl[1].InputBits, ibDown);
  EXPECT_EQ(PlayerControl[2].InputBits, ibButtonA);
  EXPECT_EQ(PlayerControl[1].AxisYHold, 1);
  // A skipped frame reads nothing: the same bits again, and the hold goes on counting.
  NetSkipFrame = 1;
  NetDelayQueueClear();
  r.Frame(ibUp, 0);
  EXPECT_EQ(PlayerControl[1].InputBits, ibDown);
  EXPECT_EQ(PlayerControl[1].AxisYHold, 2);

  // The host reads player 2 from the network only against a network player.
  NetSkipFrame = 0;
  NetRole = nrHost;
  MenuChoice.VersusMenu = vmVsCpu;
  NetQueueAppend(0, ibLeft, 0, 0);
  r.Frame(ibRight, ibUp);
  EXPECT_EQ(PlayerControl[1].InputBits, ibRight);
  EXPECT_EQ(PlayerControl[2].InputBits, ibUp);
  MenuChoice.VersusMenu = vmVsPlayer;
  r.Frame(ibRight, ibUp);
  EXPECT_EQ(PlayerControl[2].InputBits, ibLeft);
}

// A picture that is missing is not drawn (no plain white quad stands in for it).
TEST(TitleMenus, MissingPicturesDrawNothing) {
  MenuRig r;
  for (const char* name : {"100.rla", "title1.bmp", "title2.bmp"}) files::Delete(DataDir + name);
  r.ToMainMenu();
  EXPECT_EQ(r.t->Background, nullptr);
  r.Frame();
  int plain = 0;
  for (const auto& e : r.Queued())
    if (!e.Texture && menus::LayerOf(e) != 90) ++plain;  // the frame lines are plain
  EXPECT_EQ(plain, 0);
  EXPECT_GT(r.renderer.QueueCount, 0);
}

}  // namespace
