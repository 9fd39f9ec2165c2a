// A fighter class drawn through the real renderer (OpenGL under the offscreen driver)
// with the fixture's sheets: poses run frame by frame, the last frame of each read
// back, checked for a body where the fighter stands and saved under the build
// folder's "pictures" for a look.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/live_services.h"
#include "fakes/battle_fakes.h"
#include "fakes/driver_startup.h"
#include "fakes/temp_dir.h"
#include "fixture/fixture.h"
#include "media/alpha32.h"
#include "media/texture_list.h"
#include "platform/bitmap.h"
#include "platform/display.h"
#include "platform/files.h"
#include "state/game_state.h"

inline constexpr uint32_t kPictureBackground = 0x304050;

template <class F>
class FighterPictures : public BattleTest {
 protected:
  struct Pose {
    const char* Name;
    std::function<void()> Enter;
    int Frames;
    uint8_t Held;
    std::function<bool()> Done;
  };

  void SetUp() override {
    BattleTest::SetUp();
    savedExe_ = ExeDir;
    std::string error;
    ASSERT_TRUE(fixture::Build(dir.path(), &error)) << error;
    files::SetExeDir(dir.path());
    {
      DriverStartUp quiet;
      display = CreateDisplay(DisplayOptions{}, &error);
    }
    if (!display) GTEST_SKIP() << "no display: " << error;
    alpha = std::make_unique<TAlpha32>(&display->RenderBackend(), &display->TextureDevice());
    Alpha32 = alpha.get();
    textures = std::make_unique<TTextureList>(display->TextureDevice());
    live = std::make_unique<TRendererCanvas>(*textures);
    BattleCanvas = live.get();
  }
  void TearDown() override {
    f1.reset();
    f2.reset();
    BattleCanvas = &canvas;
    live.reset();
    textures.reset();
    Alpha32 = nullptr;
    alpha.reset();
    display.reset();
    files::SetExeDir(savedExe_);
    BattleTest::TearDown();
  }

  // Runs `frames` frames of both fighters (player 1 with `p1` held), or fewer once
  // `done` holds, keeping only the last frame's picture.
  std::vector<uint32_t> Shoot(int frames, uint8_t p1, const std::function<bool()>& done) {
    for (int i = 0; i < frames && !(done && done()); ++i) {
      input.Push(1, p1);
      input.Push(2, 0);
      ++BattleFrame;
      ++FightFrame;
      display->ClearPicture(kPictureBackground);
      f1->Tick();
      f2->Tick();
      alpha->Flush();
    }
    return display->ReadPicture();
  }

  // Shoots each pose with player 1 standing at x 180 on the ground, expects his body
  // drawn where he stands, and saves "<prefix>_<pose>.bmp" and "<prefix>_strip.bmp".
  void ShootStrip(const std::string& prefix, const std::vector<Pose>& poses) {
    TPlayerStatus& s = PlayerStatus[1];
    const std::string folder = std::string(KIRAMETH_BUILD_DIR) + "/pictures/";
    files::CreateFolders(folder);
    Bitmap strip(PictureWidth * static_cast<int32_t>(poses.size()), PictureHeight, 24);
    int32_t n = 0;
    for (const Pose& pose : poses) {
      SCOPED_TRACE(pose.Name);
      s.X = 180;
      s.Y = GroundY;
      s.Airborne = 0;
      pose.Enter();
      const std::vector<uint32_t> picture = Shoot(pose.Frames, pose.Held, pose.Done);
      // The body is drawn where the fighter stands: not all background around it.
      int32_t drawn = 0;
      const int32_t sx = s.X - CameraX;
      for (int32_t y = 100; y < PictureHeight; ++y)
        for (int32_t x = sx - 40; x < sx + 40; ++x)
          drawn += (picture[static_cast<size_t>(y) * PictureWidth + x] & 0xFFFFFF) != kPictureBackground;
      EXPECT_GT(drawn, 400);
      Bitmap one(PictureWidth, PictureHeight, 24);
      for (int32_t y = 0; y < PictureHeight; ++y)
        for (int32_t x = 0; x < PictureWidth; ++x) {
          const uint32_t rgb = picture[static_cast<size_t>(y) * PictureWidth + x] & 0xFFFFFF;
          one.SetPixelRGB(x, y, rgb);
          strip.SetPixelRGB(n * PictureWidth + x, y, rgb);
        }
      std::string name = pose.Name;
      for (char& ch : name) ch = ch == ' ' ? '_' : ch;
      EXPECT_TRUE(files::WriteFileAtomic(folder + prefix + "_" + name + ".bmp", EncodeBmp(one)));
      ++n;
    }
    EXPECT_TRUE(files::WriteFileAtomic(folder + prefix + "_strip.bmp", EncodeBmp(strip)));
  }

  TempDir dir;
  std::string savedExe_;
  std::unique_ptr<TDDDD> display;
  std::unique_ptr<TAlpha32> alpha;
  std::unique_ptr<TTextureList> textures;
  std::unique_ptr<TRendererCanvas> live;
  std::unique_ptr<F> f1, f2;
};
