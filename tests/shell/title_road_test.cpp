// The road through the menus as a player takes it, on the real main window and frame
// loop with the program's own mode objects: title → battle menu → versus → select
// Tchain and Tkanna → stage → battle; Esc back to the select; Esc to the title →
// replay list → a stored replay starts playing. The whole road starts at the launcher,
// fights the match to its result screen, saves its replay there and plays it back.
// Pictures of the way are saved in the build folder ("title_road/") to be looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <span>
#include <string>

#include "fakes/driver_startup.h"
#include "fakes/game_road.h"
#include "fakes/laid_fixture.h"
#include "fakes/menu_rig.h"
#include "fakes/window_capture.h"
#include "battle/bgd.h"
#include "battle/fighter_base.h"
#include "battle/replay_file.h"
#include "frontend/launcher.h"
#include "frontend/launcher_view.h"
#include "fakes/window_fakes.h"
#include "shell/display_link.h"
#include "shell/game_factory.h"
#include "shell/game_links.h"
#include "shell/main_window.h"
#include "platform/display.h"
#include "shell/picture_links.h"

namespace {

// Hands the frames' quads on to the OpenGL display and notes, per frame, how many
// runs of one blend and filter the frame has and how many draws the display made of it.
class DrawCounter final : public IRenderBackend {
 public:
  explicit DrawCounter(TDDDD& gl) : gl_(gl) {}
  void DrawQuads(std::span<const TRenderQuad> quads, bool alphaTextures) override {
    int32_t runs = 0;
    for (size_t i = 0; i < quads.size(); ++i)
      if (i == 0 || quads[i].SrcBlend != quads[i - 1].SrcBlend || quads[i].DestBlend != quads[i - 1].DestBlend ||
          quads[i].Bilinear != quads[i - 1].Bilinear)
        ++runs;
    gl_.RenderBackend().DrawQuads(quads, alphaTextures);
    Frames += 1;
    if (BattleRunning == 1) BattleFrames += 1;
    MostDrawsOverRuns = std::max(MostDrawsOverRuns, gl_.LastDrawCalls() - runs);
  }
  void FrameEnded() override { gl_.RenderBackend().FrameEnded(); }
  int32_t Frames = 0, BattleFrames = 0;
  int32_t MostDrawsOverRuns = -1000000;

 private:
  TDDDD& gl_;
};

struct Road : GameRoad {
  explicit Road(bool onGl = false, bool openWindow = true) : GameRoad("title_road", onGl, openWindow) {}
};

void TitleToVersusToSelectToBattleAndBackThenAReplayPlays(Road& road) {
  ASSERT_TRUE(road.form->DDDD1Init());
  for (int id = 0; id < 16; ++id) SaveData[id] = 1;
  ASSERT_NE(road.form->TitleMenus, nullptr);
  ASSERT_NE(Alpha32, nullptr);

  road.Run(20);
  road.Shot("01_intro");
  road.Run(30);
  road.Shot("02_main_menu");
  // The options screen, and back to the title.
  road.Press(ibDown);
  road.Press(ibDown);  // story → battle → options
  road.Press(ibButtonA);
  road.Run(45);
  road.Shot("02b_options");
  road.Press(ibButtonB);
  road.Run(80);
  EXPECT_EQ(MenuScreen, msTitle);
  road.Press(ibUp);  // options → battle
  EXPECT_EQ(MenuChoice.MainMenu, mmBattle);
  road.Press(ibButtonA);
  road.Shot("03_battle_menu");
  road.Press(ibButtonA);  // versus
  road.Press(ibDown);     // vs computer → vs player
  road.Shot("04_versus_menu");
  road.Press(ibButtonA);
  road.Run(15);
  road.Shot("05_noise");
  road.Run(20);
  EXPECT_EQ(MenuScreen, msCharSelect);
  road.Run(20);
  road.Shot("06_select_opening");
  road.Run(70);
  // Player 1 stays on Tchain (cell 1), player 2 on Tkanna (cell 2).
  EXPECT_EQ(CursorCell[1], 1);
  EXPECT_EQ(CursorCell[2], 2);
  road.Press(ibRight);
  road.Press(ibLeft);
  road.Shot("07_select_grid");
  road.Press(ibButtonA, ibButtonA);
  road.Run(40);
  road.Shot("08_stage_carousel");
  road.Press(ibLeft);
  road.Run(10);
  road.Press(ibButtonA);
  road.Run(5);
  road.Shot("09_start_fade");
  road.Run(20);
  EXPECT_EQ(Selection.Players[1].CharId, 0);
  EXPECT_EQ(Selection.Players[2].CharId, 1);
  EXPECT_EQ(BattleInfo.StageKind, 1);
  EXPECT_EQ(BattleRunning, 1);
  EXPECT_EQ(BattleManagerAlive, 1);
  EXPECT_EQ(road.form->TitleMenus, nullptr);

  // The match ends (Esc stands in for the result screen): back on the select.
  road.form->FormKeyDown(WindowKey::Escape, false);
  road.Run(2);
  EXPECT_EQ(Scene, scMenus);
  EXPECT_EQ(MenuScreen, msCharSelect);
  ASSERT_NE(road.form->TitleMenus, nullptr);
  road.Run(90);
  road.Shot("10_select_again");

  // A stored match in slot 0 (as the result screen saves it), then Esc to the title.
  TMatchSetup m = Selection;
  m.FormatTag = kReplayFormatTag;
  m.Stage = 3;
  m.Players[2].Controller = 3;
  for (int p = 1; p <= 2; ++p) m.Players[p].StartHp = 6000;  // as the fight's start keeps it
  m.InputLength = 2;
  const uint8_t in1[2] = {1, 2}, in2[2] = {3, 4};
  files::CreateFolders(ReplayDir);
  ASSERT_TRUE(files::WriteFileAtomic(ReplaySlotPath(0, 1), EncodeReplayFile(m, in1, in2)));
  road.form->FormKeyDown(WindowKey::Escape, false);
  EXPECT_EQ(MenuScreen, msTitle);
  road.Run(50);
  road.Press(ibButtonA);  // battle (the main-menu cursor stayed there)
  road.Press(ibDown);
  road.Press(ibDown);     // versus → training → replay
  road.Press(ibButtonA);
  road.Run(3);
  EXPECT_EQ(ReplaySlotTitle, "chain(Man) vs kanna(Com3)");
  road.Shot("11_replay_list");
  road.Press(ibButtonA);
  EXPECT_EQ(ReplayPlayback, 1);
  EXPECT_EQ(BattleRunning, 1);
  EXPECT_EQ(BattleInfo.StageKind, 3);
  EXPECT_EQ(ReplayInputP2, (std::vector<uint8_t>{3, 4}));
}

TEST(TitleRoad, TitleToVersusToSelectToBattleAndBackThenAReplayPlays) {
  Road road;
  TitleToVersusToSelectToBattleAndBackThenAReplayPlays(road);
}

TEST(TitleRoad, TheSameRoadOnTheOpenGlDisplay) {
  std::unique_ptr<DrawCounter> counter;  // outlives the road and its renderer
  Road road(true);
  ASSERT_TRUE(road.gl);
  counter = std::make_unique<DrawCounter>(*road.gl);
  road.backend = counter.get();  // the renderer is made on DDDD1Init
  TitleToVersusToSelectToBattleAndBackThenAReplayPlays(road);
  // Menus and battle frames alike: a run of one blend and filter is split only where
  // its quads move to another page of the atlas or to a large sheet's own texture,
  // never quad by quad: a handful of draws more than runs at most.
  EXPECT_GT(counter->BattleFrames, 0);
  EXPECT_LE(counter->MostDrawsOverRuns, 8);
}

// The whole road on the OpenGL display with the complete fixture data: the launcher
// starts the game; title → versus → select Tchain and Tkanna → stage → a match fought
// to the result screen → its replay saved in slot 3 → back to the title → replay
// list → slot 3 plays back to its end.
TEST(TitleRoad, FromTheLauncherThroughABattleAndItsSavedReplay) {
  Road road(true, false);
  std::string error;
  ASSERT_TRUE(LayFixture(road.sandbox.dir.path(), &error)) << error;
  const std::string shots = road.shotFolder + "whole_";

  // The launcher: read the settings from the game's folder, show the form, start.
  {
    TForm2 launcher(TLauncherDevices{nullptr, nullptr, road.sandbox.dir.path()});
    Form2 = &launcher;
    launcher.FormCreate();
    std::unique_ptr<TLauncherWindow> window;
    {
      DriverStartUp quiet;
      window = TLauncherWindow::Open(launcher, &error);
      if (window) {
        gui::TCapture capture;
        window->Frame();
        window->Frame(&capture);
        EXPECT_TRUE(SaveWindowCapture(capture, shots + "00_launcher.bmp"));
      }
    }
    launcher.OKBtnClick();  // "ゲーム起動(&S)"
    if (window) window->Frame();
    window.reset();
    EXPECT_EQ(launcher.Result, TForm2::TResult::Started);
    Form2 = nullptr;
  }
  EXPECT_TRUE(files::Exists(ExeDir + "keys.sav"));
  EXPECT_EQ(Settings.WinsPerMatch, 2);
  EXPECT_EQ(Settings.NoRecord, 0);

  road.OpenWindow();
  ASSERT_TRUE(road.gl);
  road.shots = shots;
  ASSERT_TRUE(road.form->DDDD1Init());
  for (int id = 0; id < 16; ++id) SaveData[id] = 1;

  // Title → battle → versus → player against player.
  road.Run(50);
  road.Shot("01_title");
  road.Press(ibDown);
  road.Press(ibButtonA);
  road.Press(ibButtonA);
  road.Press(ibDown);
  road.Press(ibButtonA);
  road.Run(130);
  ASSERT_EQ(MenuScreen, msCharSelect);
  // Player 1 on Tchain's cell, player 2 on Tkanna's; both confirm; a stage.
  EXPECT_EQ(CursorCell[1], 1);
  EXPECT_EQ(CursorCell[2], 2);
  road.Shot("02_select");
  road.Press(ibButtonA, ibButtonA);
  road.Run(40);
  road.Press(ibRight);
  road.Run(10);
  road.Shot("03_stage");
  road.Press(ibButtonA);
  road.Run(30);
  ASSERT_EQ(BattleRunning, 1);
  EXPECT_EQ(Selection.Players[1].CharId, 0);
  EXPECT_EQ(Selection.Players[2].CharId, 1);
  EXPECT_EQ(ReplayRecording, 1);
  const uint8_t stage = BattleInfo.StageKind;

  // The match, fought to its end: both players walk in and attack.
  road.Run(100);
  road.Shot("04_round_call");
  int pass = 0;
  bool shotFight = false;
  while (BattleRunning == 1 && BattlePhase != bpResult && pass < 20000) {
    road.Run(1, Brawler(pass, ibRight), Brawler(pass + 20, ibLeft));
    ++pass;
    if (!shotFight && FightClockOn != 0 && FightFrame == 300) {
      road.Shot("05_fight");
      shotFight = true;
    }
  }
  ASSERT_EQ(BattlePhase, bpResult) << "the match did not end in " << pass << " passes; hp " << PlayerStatus[1].HP
                                   << " " << PlayerStatus[2].HP << " x " << PlayerStatus[1].X << " "
                                   << PlayerStatus[2].X << " round " << RoundNumber;
  const uint16_t winner = Winner;
  const int32_t rounds = RoundNumber;
  EXPECT_GE(rounds, 2);
  ASSERT_NE(BattleDriver, nullptr);

  // The result screen: the panel and the lines, then item 1 and the save dialog.
  road.Run(110);
  EXPECT_EQ(BattleDriver->Round.PhaseFrame, 100);
  EXPECT_GE(BattleDriver->LineCount, 3);
  road.Shot("06_result");
  road.Press(ibDown);
  road.Press(ibButtonA);
  ASSERT_EQ(BattleDriver->SaveMode, 1);
  for (int i = 0; i < 3; ++i) road.Press(ibRight);
  EXPECT_EQ(BattleDriver->SaveSlot, 3);
  road.Shot("07_save_dialog");
  road.Press(ibButtonA);
  EXPECT_EQ(BattleDriver->SaveMode, 0);
  for (int r = 1; r <= rounds; ++r) EXPECT_TRUE(files::Exists(ReplaySlotPath(3, r))) << r;
  // Item 2: back to the title.
  road.Press(ibDown);
  road.Press(ibDown);
  road.Press(ibButtonA);
  road.Run(30);
  road.Shot("08_result_fade");
  road.Run(30);
  EXPECT_EQ(BattleRunning, 0);
  EXPECT_EQ(MenuScreen, msTitle);
  ASSERT_NE(road.form->TitleMenus, nullptr);

  // Title → battle → replay list → slot 3 → it plays back.
  road.Run(60);
  road.Press(ibButtonA);
  road.Press(ibDown);
  road.Press(ibDown);
  road.Press(ibButtonA);
  road.Run(3);
  for (int i = 0; i < 3; ++i) road.Press(ibRight);
  EXPECT_EQ(ReplaySlot, 3);
  EXPECT_EQ(ReplaySlotTitle, "chain(Man) vs kanna(Man)");
  road.Shot("09_replay_list");
  road.Press(ibButtonA);
  road.Run(2);
  ASSERT_EQ(ReplayPlayback, 1);
  ASSERT_EQ(BattleRunning, 1);
  EXPECT_EQ(BattleInfo.StageKind, stage);
  road.Run(400);
  road.Shot("10_playback");
  int32_t lastRound = RoundNumber;
  for (pass = 0; BattleRunning == 1 && pass < 20000; ++pass) {
    lastRound = RoundNumber;
    road.Run(1, Brawler(pass, ibRight));  // the viewer's keys do not reach the fighters
  }
  EXPECT_EQ(BattleRunning, 0);
  EXPECT_EQ(lastRound, rounds);
  EXPECT_EQ(Winner, winner);
  road.Run(60);
  EXPECT_EQ(ReplayPlayback, 0);
  road.Shot("11_after_playback");
}

TEST(TitleRoad, QuitItemClosesTheWindow) {
  Road road;
  ASSERT_TRUE(road.form->DDDD1Init());
  road.Run(50);
  road.Press(ibUp);  // story → quit
  road.Run(1, ibButtonA);
  EXPECT_TRUE(road.form->Terminated);
}

}  // namespace
