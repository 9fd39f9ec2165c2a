#include "shell/game_app.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "fakes/game_sandbox.h"
#include "fakes/window_fakes.h"
#include "frontend/net_session.h"
#include "platform/clock.h"
#include "platform/event_router.h"
#include "platform/session.h"
#include "platform/video.h"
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

// The host waits for a guest with nobody connected: its waiting screen stands and the
// loop sleeps until an event. はい to the log window's question closes the session;
// that closing is itself the event, and the game goes on at once on the menus, the
// session's state cleared. (Should the loop sleep on, a wake from another thread ends
// the wait long after, and the test says so.)
TEST_F(GameApp, ClosingTheSessionFromTheLogWindowEndsTheWaitForAGuest) {
  std::string error;
  if (!video::Start(&error)) GTEST_SKIP() << "no events to wait for: " << error;
  TGameAppParts parts = Parts(kNoticeSettlePasses + 20);
  bool opened = false;
  parts.AfterStart = [&opened](TForm1& f) {
    f.LimiterOn = 0;  // the notice's passes unpaced
    opened = DXPlay->Open("親", net::kAnyFreePort, "127.0.0.1");
    WaitingForGuest = 1;
  };
  int answered = 0;
  parts.PollWindows = [&answered] {
    // The log window between passes, once the waiting screen sleeps for an event:
    // the question, answered はい.
    if (answered > 0 || Form1 == nullptr || Form1->IdleWaitMs != kWaitForEvent) return;
    ++answered;
    EXPECT_TRUE(NetWinF.Visible);
    NetWinF.FormCloseQuery();
    NetWinF.CloseAnswer(true);
  };
  bool ended = false;
  parts.AfterLoop = [&ended](TForm1&) { ended = WaitingForGuest == 0 && !DXPlay->Opened() && NetBattle == 0; };
  std::atomic<bool> done{false}, woken{false};
  std::thread watch([&done, &woken] {
    for (int i = 0; i < 1000 && !done; ++i) clk::SleepMs(10);
    if (done) return;
    woken = true;
    evroute::Wake();
  });
  EXPECT_EQ(RunGame(parts), 0);
  done = true;
  watch.join();
  EXPECT_TRUE(opened);
  EXPECT_EQ(answered, 1);
  EXPECT_FALSE(woken) << "the waiting screen slept on after the session closed";
  EXPECT_TRUE(ended);
  EXPECT_FALSE(NetWinF.Visible);
  ResetNetSession();
}

TEST_F(GameApp, RendererThatCannotStartEndsTheRunWithAnError) {
  TGameAppParts parts = Parts(5);
  parts.MakeRenderer = [] { return std::unique_ptr<ISpriteRenderer>(); };
  EXPECT_EQ(RunGame(parts), 1);
}

}  // namespace
