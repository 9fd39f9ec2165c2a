// The road through the menus as a player takes it, on the real main window and frame
// loop with the program's own mode objects: title → battle menu → versus → select
// Tchain and Tkanna → stage → battle; Esc back to the select; Esc to the title →
// replay list → a stored replay starts playing. Pictures of the way are saved in the
// build folder ("title_road/") to be looked at.
#include <gtest/gtest.h>

#include <string>

#include "fakes/menu_rig.h"
#include "battle/replay_file.h"
#include "fakes/window_fakes.h"
#include "shell/display_link.h"
#include "shell/game_factory.h"
#include "shell/game_links.h"
#include "shell/main_window.h"
#include "platform/display.h"
#include "shell/picture_links.h"

namespace {

struct Road {
  GameSandbox sandbox;
  SoftPicture picture;
  std::unique_ptr<TDDDD> gl;
  std::unique_ptr<TDisplayLink> glLink;
  IGameDisplay* display = &picture;
  IRenderBackend* backend = &picture;
  ITextureDevice* device = &picture;
  TDDSD sound;
  FakeMusicPlayer mp3, midi;
  TBGMs music{&mp3, &midi};
  ScriptedDevices keys;
  fakes::FakeClock clock;
  TGameFactory factory;
  TNetSessionLink net;
  TGameSoundLink soundLink;
  std::unique_ptr<TForm1> form;
  std::string shotFolder = std::string(KIRAMETH_BUILD_DIR) + "/title_road/";
  std::string shots = shotFolder;  // folder and name prefix

  // On the software picture, or on the OpenGL display (offscreen in tests).
  explicit Road(bool onGl = false) {
    if (onGl) {
      std::string error;
      gl = CreateDisplay(DisplayOptions{}, &error);
      EXPECT_TRUE(gl) << error;
      if (gl) {
        glLink = std::make_unique<TDisplayLink>(*gl);
        display = glLink.get();
        backend = &gl->RenderBackend();
        device = &gl->TextureDevice();
        shots += "gl_";
      }
    }
    menus::CopyMenuFiles();
    ResetBattleRecords();
    ResetNetSession();
    DDSD = &sound;
    MusicPlayer = &music;
    files::CreateFolders(shotFolder);
    factory.MakeRenderer = [this] { return std::make_unique<TAlpha32Renderer>(backend, device); };
    form = std::make_unique<TForm1>(TWindowServices{&clock, display, &factory, &net, &soundLink, nullptr});
  }
  ~Road() {
    form.reset();
    DDSD = nullptr;
    MusicPlayer = nullptr;
    ResetBattleRecords();
    ResetNetSession();
  }

  // Passes of the frame loop with these inputs held.
  void Run(int passes, uint8_t p1 = 0, uint8_t p2 = 0) {
    menus::Hold(keys, 1, p1);
    menus::Hold(keys, 2, p2);
    for (int i = 0; i < passes; ++i) form->AppIdle();
  }
  void Press(uint8_t p1, uint8_t p2 = 0) {
    Run(1, p1, p2);
    Run(1);
  }
  void Shot(const std::string& name) { EXPECT_TRUE(display->SaveBitmap(shots + name + ".bmp")); }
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
  road.Press(ibDown);  // story → battle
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
  Road road(true);
  ASSERT_TRUE(road.gl);
  TitleToVersusToSelectToBattleAndBackThenAReplayPlays(road);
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
