#include "shell/game_app.h"

#include <gtest/gtest.h>

#include "fakes/game_sandbox.h"
#include "fakes/window_fakes.h"
#include "platform/clock.h"
#include "shell/main_window.h"
#include "state/game_state.h"

namespace {

// The system clock, counting its reads.
class CountingClock : public IFrameClock {
 public:
  int64_t Reads = 0;
  uint32_t First = 0, Last = 0;
  uint32_t NowMs() override {
    Last = clk::NowMs();
    if (Reads++ == 0) First = Last;
    return Last;
  }
  void SleepMs(uint32_t ms) override { clk::SleepMs(ms); }
};

class GameApp : public ::testing::Test {
 protected:
  GameSandbox sandbox_;
  fakes::FakeWindow w_;
  CountingClock clock_;
  TGameAppParts Parts(int64_t passes) {
    TGameAppParts parts;
    parts.Display = &w_.display;
    parts.MakeRenderer = [this] { return w_.factory.CreateRenderer(); };
    parts.Pads = &w_.pads;
    parts.Clock = &clock_;
    parts.QuitAfterPasses = passes;
    return parts;
  }
};

TEST_F(GameApp, RunsPacedWithTheLimiterAndUnpacedWithout) {
  TGameAppParts parts = Parts(10);
  parts.AfterStart = [this](TForm1&) { clock_.Reads = 0; };
  int32_t lastFrame = 0;
  parts.AfterLoop = [&](TForm1& f) { lastFrame = f.LastFrameTime; };
  EXPECT_EQ(RunGame(parts), 0);
  EXPECT_GE(static_cast<uint32_t>(lastFrame) - clock_.First, 9u * 16u);
  EXPECT_EQ(w_.display.Presents, 1 + 10);  // start-up, then every pass
  EXPECT_EQ(MusicPlayer, nullptr);

  parts.AfterStart = [this](TForm1& f) {
    f.LimiterOn = 0;
    clock_.Reads = 0;
  };
  EXPECT_EQ(RunGame(parts), 0);
  EXPECT_EQ(clock_.Reads, 10);  // one reading per pass: nothing waits
}

TEST_F(GameApp, EscapeOnTheTitleEndsTheGame) {
  TGameAppParts parts = Parts(0);
  parts.AfterStart = [](TForm1& f) { f.FormKeyDown(WindowKey::Escape, false); };
  EXPECT_EQ(RunGame(parts), 0);
  EXPECT_EQ(w_.display.Presents, 1);  // no pass ran
}

TEST_F(GameApp, RendererThatCannotStartEndsTheRunWithAnError) {
  TGameAppParts parts = Parts(5);
  parts.MakeRenderer = [] { return std::unique_ptr<ISpriteRenderer>(); };
  EXPECT_EQ(RunGame(parts), 1);
}

}  // namespace
