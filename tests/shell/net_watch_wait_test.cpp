// A watcher's game as the program runs it (RunGame: the message loop waiting between
// passes on its window and its session together), joined over loopback to a host on a
// thread of this test that tells it the players are choosing their fighters and sends
// their inputs every frame, as a host with its opponent on the select does: the watcher
// waits, and its battle starts with the host's start message.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "fakes/display_parts.h"
#include "fakes/game_sandbox.h"
#include "fakes/laid_fixture.h"
#include "frontend/net_messages.h"
#include "frontend/net_session.h"
#include "frontend/shell_hooks.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/event_router.h"
#include "platform/session.h"
#include "shell/display_link.h"
#include "shell/game_app.h"
#include "shell/main_window.h"
#include "shell/net_events.h"
#include "shell/picture_links.h"
#include "state/game_state.h"

namespace {

constexpr uint32_t kGiveUpMs = 60000;
constexpr int kInputsBeforeTheStart = 30;  // the players' frames on the select the watcher waits through

// The host: answers the watcher's request with "choosing", sends both players' inputs
// every 16 ms, and after `inputsBeforeTheStart` of them the battle start (Tchain against
// Tkanna on stage 3), then the battle's inputs, until told to stop. A host whose players
// are still away (`inputs` false) sends nothing after its answer.
class Host {
 public:
  explicit Host(bool inputs = true, int inputsBeforeTheStart = kInputsBeforeTheStart)
      : inputs_(inputs), inputsBeforeTheStart_(inputsBeforeTheStart) {
    if (!session_.Open("ホスト", net::kAnyFreePort, "127.0.0.1")) return;
    port_ = session_.BoundPort();
    thread_ = std::thread([this] { Run(); });
  }
  ~Host() {
    done_ = true;
    if (thread_.joinable()) thread_.join();
    session_.Close();
  }
  int Port() const { return port_; }
  bool StartSent() const { return startSent_; }

 private:
  void Run() {
    int sent = 0;
    uint32_t last = clk::NowMs();
    while (!done_) {
      session_.Wait(2);
      for (net::SessionEvent ev; session_.Poll(ev);) {
        TNetJoinMsg ask;
        if (ev.Kind == net::SessionEventKind::Message && NetMessageKind(ev.Data, nullptr) == nmJoin &&
            DecodeNetJoin(ev.Data, ask, nullptr) && ask.Code == jnAskWatch) {
          session_.SendMessage(ev.Player, EncodeNetJoin({jnRoomState, rsSelecting}));
          told_ = true;
        }
      }
      if (!told_ || !inputs_ || clk::NowMs() - last < 16) continue;
      last = clk::NowMs();
      if (sent++ == inputsBeforeTheStart_) {
        const TNetBattleMsg start{.Sub = nbStart, .CursorCell = {0, 1, 2}, .CharId = {0, 0, 1}, .Stage = 3};
        session_.SendMessage(net::kAllPlayers, EncodeNetBattle(start));
        startSent_ = true;
      }
      session_.SendMessage(net::kAllPlayers, EncodeNetInput(TNetInputMsg{}));
    }
  }

  net::TDXPlay session_;
  const bool inputs_;
  const int inputsBeforeTheStart_;
  int port_ = 0;
  bool told_ = false;
  std::atomic<bool> done_{false}, startSent_{false};
  std::thread thread_;
};

// The set-up dialog's OK on "観戦する", as the versus menu's network item leaves it: the
// watcher joins the host on `port`; the game ends when it cannot.
bool JoinAsWatcher(TForm1& f, int port) {
  WaitingForGuest = 1;
  NetBattle = 0;
  NetRole = nrSpectator;
  NetJoinAsk = jnAskWatch;
  if (DXPlay->Join("127.0.0.1", port, "観戦者"))
    for (uint32_t start = clk::NowMs(); !NetSessionIsOpen() && clk::NowMs() - start < 10000;) {
      PollSessionEvents();
      clk::SleepMs(2);
    }
  const bool joined = NetSessionIsOpen();
  if (!joined) f.Terminated = true;
  return joined;
}

TEST(NetWatchWait, AWatcherWaitingOnTheSelectStartsItsBattleWithTheHostsStartMessage) {
  GameSandbox sandbox;
  std::string error;
  ASSERT_TRUE(LayFixture(sandbox.dir.path(), &error)) << error;
  DisplayOptions options;
  options.WindowMode = 1;
  std::unique_ptr<TDDDD> display = CreateDisplay(options, &error);
  if (!display) GTEST_SKIP() << "no OpenGL display: " << error;
  DDDD = display.get();
  Host host;
  ASSERT_NE(host.Port(), 0);

  TDisplayLink link(*display);
  TGameAppParts parts = PartsOnDisplay(*display, link);
  TForm1* form = nullptr;
  bool joined = false, waited = false, startedAfterTheStart = false;
  const uint32_t began = clk::NowMs();
  parts.AfterStart = [&](TForm1& f) {
    form = &f;
    joined = JoinAsWatcher(f, host.Port());
  };
  // Between passes: the watcher is told the players choose and waits; the battle it
  // runs ends the game.
  parts.PollWindows = [&] {
    if (form == nullptr || form->Terminated) return;
    if (SpectatorRoomState == rsSelecting && !host.StartSent()) waited = true;
    if (BattleRunning == 1) {
      startedAfterTheStart = host.StartSent();
      form->Terminated = true;
    }
    if (clk::NowMs() - began > kGiveUpMs) form->Terminated = true;
  };
  ASSERT_EQ(RunGame(parts), 0);
  DDDD = nullptr;

  ASSERT_TRUE(joined);
  EXPECT_TRUE(waited);
  EXPECT_TRUE(host.StartSent());
  ASSERT_EQ(BattleRunning, 1) << "the watcher's battle did not start";
  EXPECT_TRUE(startedAfterTheStart);
  EXPECT_EQ(SpectatorRoomState, 0);
  EXPECT_EQ(Selection.Players[1].CharId, 0);
  EXPECT_EQ(Selection.Players[2].CharId, 1);
  EXPECT_EQ(BattleInfo.StageKind, 3);
}

// A watcher that waits on the select for the players' battle sleeps: its main thread
// wakes at most 1.2 times a second over 6 s (what its session needs meanwhile, the
// acknowledgements of the host's messages and its keep-alive, goes from the watch on its
// socket), whether the host sends nothing or both players' inputs every frame. (The
// waits that end are counted, evroute::WaitsEnded; the select's opening has played
// before the count starts.)
TEST(NetWatchWait, AWaitingWatchersMainThreadSleeps) {
  for (bool inputs : {false, true}) {
    SCOPED_TRACE(inputs ? "the host sends inputs every frame" : "the host sends nothing");
    GameSandbox sandbox;
    std::string error;
    ASSERT_TRUE(LayFixture(sandbox.dir.path(), &error)) << error;
    DisplayOptions options;
    options.WindowMode = 1;
    std::unique_ptr<TDDDD> display = CreateDisplay(options, &error);
    if (!display) GTEST_SKIP() << "no OpenGL display: " << error;
    DDDD = display.get();
    Host host(inputs, 1 << 30);
    ASSERT_NE(host.Port(), 0);

    TDisplayLink link(*display);
    TGameAppParts parts = PartsOnDisplay(*display, link);
    TForm1* form = nullptr;
    bool joined = false;
    std::atomic<bool> waiting{false}, measured{false};
    std::atomic<uint64_t> woken{0};
    const uint32_t began = clk::NowMs();
    parts.AfterStart = [&](TForm1& f) {
      form = &f;
      joined = JoinAsWatcher(f, host.Port());
    };
    // Told the players choose, the watcher plays the select's opening and waits; then
    // its waits are counted.
    std::thread counting;
    parts.PollWindows = [&] {
      if (form == nullptr || form->Terminated) return;
      if (SpectatorRoomState == rsSelecting && !waiting.exchange(true)) {
        counting = std::thread([&] {
          clk::SleepMs(4000);
          const uint64_t from = evroute::WaitsEnded();
          clk::SleepMs(6000);
          woken = evroute::WaitsEnded() - from;
          measured = true;
          evroute::Wake();
        });
      }
      if (measured || clk::NowMs() - began > kGiveUpMs) form->Terminated = true;
    };
    ASSERT_EQ(RunGame(parts), 0);
    if (counting.joinable()) counting.join();
    DDDD = nullptr;
    ASSERT_TRUE(joined);
    ASSERT_TRUE(measured);
    std::printf("the waiting watcher's waits that ended in 6 s (%s): %llu\n",
                inputs ? "inputs every frame" : "a silent host", static_cast<unsigned long long>(woken.load()));
    EXPECT_LE(woken, 7u);
  }
}

}  // namespace
