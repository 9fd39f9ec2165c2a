// A battle of the test fighters on three stages of the fixture data, drawn by the
// program's renderer in a real OpenGL context (the offscreen driver): the picture
// shows the far background copied from the stage surface, the stage's layers, and
// the fighters in front of them. Each picture is saved as a bitmap in the build
// folder (stage_pictures/) for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "battle/battle_links.h"
#include "battle/battle_manager.h"
#include "battle/bgd.h"
#include "battle/bsupport.h"
#include "battle/fighter_factory.h"
#include "fakes/driver_startup.h"
#include "fakes/game_sandbox.h"
#include "fakes/laid_fixture.h"
#include "fakes/test_fighter.h"
#include "media/alpha32.h"
#include "media/display_files.h"
#include "platform/display.h"
#include "platform/files.h"
#include "state/game_state.h"
#include "state/settings.h"

namespace {

bool Near(uint32_t a, uint32_t b, int32_t tolerance) {
  for (int shift = 0; shift <= 16; shift += 8) {
    const int32_t d = static_cast<int32_t>(a >> shift & 0xFF) - static_cast<int32_t>(b >> shift & 0xFF);
    if (std::abs(d) > tolerance) return false;
  }
  return true;
}

// Where the far background's copy puts S0's pixel for screen (x, y) on stages 1, 4
// and 5, with no shake; false where the copy does not reach.
bool FarPixel(int32_t stage, int32_t x, int32_t y, int32_t& sx, int32_t& sy) {
  const int32_t CX = CameraX, CY = CameraY;
  switch (stage) {
    case 1:
      sx = x + CX * 6 / 18, sy = y + CY * 3 / 16;
      return sy < 225;
    case 4:
      sx = x + CX * 4 / 9, sy = y + CY / 3;
      return y < 240 - CY;
    case 5:
      sx = x + CX * 6 / 18, sy = y + CY * 8 / 16;
      return true;
    default:
      return false;
  }
}

TEST(StagePictures, BattleOnThreeStagesThroughTheRealRenderer) {
  GameSandbox sandbox;
  std::string error;
  ASSERT_TRUE(LayFixture(sandbox.dir.path(), &error)) << error;
  std::unique_ptr<TDDDD> display;
  {
    DriverStartUp quiet;
    display = CreateDisplay(DisplayOptions{}, &error);
  }
  ASSERT_TRUE(display) << error;
  const std::string out = std::string(KIRAMETH_BUILD_DIR) + "/stage_pictures/";
  ASSERT_TRUE(files::CreateFolders(out));
  {
    TAlpha32 alpha(&display->RenderBackend(), &display->TextureDevice());
    Alpha32 = &alpha;
    DDDD = display.get();
    LinkBattleServices(&alpha.TextureList, nullptr);
    SetFighterMaker([](std::string_view, uint8_t player, uint8_t alt) -> std::unique_ptr<Tcch> {
      return std::make_unique<TTestFighter>(player, alt);
    });
    {
      TBsupport support;
      for (uint8_t stage : {uint8_t{1}, uint8_t{4}, uint8_t{5}}) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        Settings.DetailLevel = 3;
        BattleInfo.StageKind = stage;
        BattleInfo.SeedCounter = 3;  // rain on stage 1, flakes on stage 4
        MenuChoice.MainMenu = 1;
        MenuChoice.VersusMenu = 1;
        Selection.Players[1].CharId = 0;
        Selection.Players[2].CharId = 1;
        RoundsToWinMatch = 2;
        TBmana battle;
        BattleRunning = 1;
        display->ClearPicture(0xFF00FF);
        for (int f = 0; f < 160; ++f) {
          battle.Step();
          alpha.Flush();
        }
        display->Finish();
        ASSERT_TRUE(SavePicture(*display, out + "stage" + std::to_string(stage) + ".bmp"));

        const std::vector<uint32_t> picture = display->ReadPicture();
        int32_t far = 0, fighter = 0, unpainted = 0;
        for (int32_t y = 0; y < PictureHeight; ++y) {
          for (int32_t x = 0; x < PictureWidth; ++x) {
            const uint32_t c = picture[static_cast<size_t>(y) * PictureWidth + x] & 0xFFFFFFu;
            int32_t sx = 0, sy = 0;
            const TSurface& s0 = StageSurfaces[0];
            if (FarPixel(stage, x, y, sx, sy) && sx < s0.Width() && sy < s0.Height() && c == s0.Pixel(sx, sy)) ++far;
            if (Near(c, 0x3070D0, 3)) ++fighter;
            if (c == 0xFF00FF) ++unpainted;
          }
        }
        // The far background shows between the layers; the fighters stand in front.
        EXPECT_GT(far, PictureWidth * PictureHeight / 20);
        EXPECT_GT(fighter, 200);
        EXPECT_EQ(unpainted, 0);
      }
    }
    SetFighterMaker({});
    UnlinkBattleServices();
    Alpha32 = nullptr;
    DDDD = nullptr;
  }
  display.reset();
}

}  // namespace
