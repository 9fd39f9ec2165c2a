// The main window on the real display (Mesa's software OpenGL under the offscreen
// video driver): passes paced at 16 ms with the limiter on and unpaced with it off,
// overlay texts in Japanese drawn onto the picture, and the window drawn again when
// it asks while the game is paused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/game_sandbox.h"
#include "media/alpha32.h"
#include "platform/bitmap.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/event_router.h"
#include "platform/files.h"
#include "platform/window_events.h"
#include "shell/display_link.h"
#include "shell/game_app.h"
#include "shell/main_window.h"
#include "shell/picture_links.h"
#include "state/game_state.h"
#include "fakes/temp_dir.h"
#include "fakes/window_pixels.h"

namespace {

class CountingClock : public IFrameClock {
 public:
  int64_t Reads = 0;
  uint32_t First = 0;
  uint32_t NowMs() override {
    uint32_t t = clk::NowMs();
    if (Reads++ == 0) First = t;
    return t;
  }
  void SleepMs(uint32_t ms) override { clk::SleepMs(ms); }
};

class MainWindowDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    DisplayOptions options;
    options.WindowMode = 1;
    display_ = CreateDisplay(options, &error);
    if (!display_) GTEST_SKIP() << "no OpenGL display: " << error;
    DDDD = display_.get();
  }
  void TearDown() override { DDDD = nullptr; }

  TGameAppParts Parts(TDisplayLink& link, int64_t passes) {
    TGameAppParts parts;
    parts.Display = &link;
    parts.MakeRenderer = [this] { return std::make_unique<TAlpha32Renderer>(&display_->RenderBackend()); };
    parts.Clock = &clock_;
    parts.QuitAfterPasses = passes;
    return parts;
  }

  GameSandbox sandbox_;
  std::unique_ptr<TDDDD> display_;
  CountingClock clock_;
};

TEST_F(MainWindowDisplay, PacedPassesAndAJapaneseOverlayText) {
  TDisplayLink link(*display_);
  TGameAppParts parts = Parts(link, 12);
  parts.AfterStart = [this](TForm1&) {
    clock_.Reads = 0;
    // A sprite under the text, and the text queued for the first drawn frame.
    Alpha32->FillRect(0xFF203040u, 0, 0, 0, 320, 240, 0);
    AddOverlayText(2, 40, 100, 12, 0x0000FFFF, 0x00000000, "ｷﾗﾒｽ 来客までお待ちください");
  };
  int32_t lastFrame = 0;
  std::string saved = sandbox_.dir / "picture.bmp";
  parts.AfterLoop = [&](TForm1& f) {
    lastFrame = f.LastFrameTime;
    f.FormKeyDown(WindowKey::Enter, false);  // the snapshot
    ASSERT_TRUE(link.SaveBitmap(saved));
  };
  ASSERT_EQ(RunGame(parts), 0);
  EXPECT_GE(static_cast<uint32_t>(lastFrame) - clock_.First, 11u * 16u);

  // The text was drawn once, over the sprite; later frames did not clear the picture.
  auto bytes = files::ReadFile(saved, kTestFileLimit);
  ASSERT_TRUE(bytes);
  auto bmp = DecodeBmp(*bytes);
  ASSERT_TRUE(bmp);
  ASSERT_EQ(bmp->Width, 320);
  ASSERT_EQ(bmp->Height, 240);
  int yellow = 0, outside = 0;
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) {
      uint32_t p = bmp->PixelARGB(x, y) & 0xFFFFFF;
      if (p == 0xFFFF00) {
        ++yellow;
        if (y < 100 || y > 100 + 20 || x < 40) ++outside;
      }
    }
  EXPECT_GT(yellow, 150);
  EXPECT_EQ(outside, 0);
  EXPECT_EQ(bmp->PixelARGB(5, 5) & 0xFFFFFF, 0x203040u);
  EXPECT_TRUE(files::Exists(ExeDir + "snap.bmp"));
}

TEST_F(MainWindowDisplay, WithoutTheLimiterNothingWaits) {
  TDisplayLink link(*display_);
  TGameAppParts parts = Parts(link, 20);
  parts.AfterStart = [this](TForm1& f) {
    f.FormKeyDown(WindowKey::Control, true);  // Ctrl with Shift: limiter off
    clock_.Reads = 0;
  };
  ASSERT_EQ(RunGame(parts), 0);
  EXPECT_EQ(clock_.Reads, 20);  // one reading per pass, none spent waiting
}

// Paused, the window that was covered and asks to be drawn again shows its last
// picture again, on either present path (OpenGL's taken while an overlay is shown),
// and the game stays paused: no pass runs, and what was drawn on the picture since is
// not shown. Without this the window keeps whatever covered it.
TEST_F(MainWindowDisplay, AWindowUncoveredWhilePausedShowsItsLastPictureAgain) {
  auto* window = static_cast<SDL_Window*>(display_->NativeWindow());
  winev::SetGameWindow(window);
  constexpr uint32_t kShown = 0x204080, kDrawnSince = 0xFF0000;
  for (const bool overGl : {false, true}) {
    SCOPED_TRACE(overGl ? "OpenGL" : "the window's surface");
    std::vector<uint32_t> onGl;  // the back buffer as the overlay finds it
    int32_t overlays = 0;
    if (overGl) {
      display_->SetPresentOverlay(
          [&] {
            ++overlays;
            onGl.assign(static_cast<size_t>(PictureWidth) * PictureHeight, 0);
            epoxy_glReadPixels(0, 0, PictureWidth, PictureHeight, kGlBgra, kGlUnsignedInt8888Rev, onGl.data());
          },
          [] { return true; });
    }
    TDisplayLink link(*display_);
    TGameAppParts parts = Parts(link, 0);
    int32_t frame = 0;
    parts.AfterStart = [&](TForm1& f) {
      f.FormKeyDown(WindowKey::Space, false);
      display_->ClearPicture(kShown);
      link.Present();
      display_->ClearPicture(kDrawnSince);
      frame = FrameCounter;
      overlays = 0;
      onGl.clear();
      if (!overGl) {  // what covered the window
        const WindowSurfaceHead* surface = WindowSurfaceOf(window);
        ASSERT_TRUE(surface);
        for (int y = 0; y < surface->h; ++y)
          for (int x = 0; x < surface->w; ++x) SurfacePixel(*surface, x, y) = 0xFF00FF00u;
      }
      const uint32_t id = evroute::WindowIdOf(window);
      ASSERT_TRUE(evroute::Post(evroute::Posted::Exposed, id));
      ASSERT_TRUE(evroute::Post(evroute::Posted::Exposed, id));
      ASSERT_TRUE(evroute::Post(evroute::Posted::Close, id));
    };
    parts.AfterLoop = [&](TForm1& f) {
      EXPECT_TRUE(f.Paused);
      EXPECT_EQ(FrameCounter, frame);
      EXPECT_EQ(display_->ReadPicture()[0], kDrawnSince);  // the picture itself is left alone
      std::vector<uint32_t> shown = onGl;
      if (overGl) {
        EXPECT_EQ(overlays, 1);  // once for the requests that came together
      } else {
        const WindowSurfaceHead* surface = WindowSurfaceOf(window);
        ASSERT_TRUE(surface);
        for (int y = 0; y < surface->h; ++y)
          for (int x = 0; x < surface->w; ++x) shown.push_back(SurfacePixel(*surface, x, y));
      }
      ASSERT_EQ(shown.size(), static_cast<size_t>(PictureWidth) * PictureHeight);
      for (size_t i = 0; i < shown.size(); ++i) ASSERT_EQ(shown[i] & 0xFFFFFF, kShown) << i;
    };
    ASSERT_EQ(RunGame(parts), 0);
    display_->SetPresentOverlay({});
  }
  winev::SetGameWindow(nullptr);
}

}  // namespace
