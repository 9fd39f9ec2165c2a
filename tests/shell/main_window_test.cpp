#include "shell/main_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "fakes/game_sandbox.h"
#include "fakes/window_fakes.h"
#include "frontend/net_messages.h"
#include "platform/event_router.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/video.h"
#include "platform/window_events.h"
#include "shell/window_pump.h"
#include "state/game_state.h"
#include "fakes/temp_dir.h"

namespace {

using Strings = std::vector<std::string>;

class MainWindow : public ::testing::Test {
 protected:
  void SetUp() override { w_.Start(); }
  void TearDown() override { w_.form.reset(); }

  TForm1& form() { return *w_.form; }
  // The journal without the drawing of each pass.
  Strings Events() const {
    Strings out;
    for (const auto& e : w_.journal)
      if (e != "flush" && e != "present") out.push_back(e);
    return out;
  }
  // Runs one pass and tells whether it drew (flushed the sprites and presented).
  bool Pass() {
    size_t flushes = w_.Count("flush");
    form().AppIdle();
    return w_.Count("flush") > flushes;
  }
  void StartBattle() {
    Scene = scStartBattle;
    form().AppIdle();
    ASSERT_EQ(BattleRunning, 1);
    w_.journal.clear();
  }

  GameSandbox sandbox_;
  TempDir& dir_ = sandbox_.dir;
  Strings& log_ = sandbox_.log;
  fakes::FakeWindow w_;
};

// ---------------------------------------------------------------------------
// Start-up and shut-down

TEST_F(MainWindow, StartUpInOrder) {
  fakes::FakeWindow w;
  Settings.WindowMode = 2;
  Settings.WindowVsync = 1;
  KeyBindings[2].PadButtons[3] = 7;
  w.form = std::make_unique<TForm1>(w.Services());
  files::Delete(DataDir + "SvDat.dat");
  ASSERT_TRUE(w.form->DDDD1Init());
  EXPECT_EQ(w.journal, (Strings{"new renderer", "new title", "new support", "display clear", "present",
                                "display clear", "detach 0-7"}));
  EXPECT_EQ(w.display.Mode, 2);
  EXPECT_TRUE(w.display.Vsync);
  EXPECT_EQ(w.pads.Buttons[2][3], 7);
  EXPECT_EQ(w.form->FramePeriod, 16);
  EXPECT_EQ(w.form->LimiterOn, 1);
  EXPECT_EQ(w.form->Paused, 0);
  EXPECT_EQ(Scene, scMenus);
  EXPECT_EQ(files::ReadFile(DataDir + "SvDat.dat", kTestFileLimit)->size(), 144u);
}

TEST_F(MainWindow, StartUpWithoutTitleMenusEndsTheRun) {
  fakes::FakeWindow w;
  w.factory.FailTitle = true;
  w.form = std::make_unique<TForm1>(w.Services());
  EXPECT_FALSE(w.form->DDDD1Init());
  EXPECT_TRUE(w.form->Terminated);
}

TEST_F(MainWindow, ShutDownFreesEverything) {
  Scene = scStartStory;
  form().AppIdle();
  Scene = scStartEnding;
  form().AppIdle();
  Scene = scStartStoryBattle;
  form().AppIdle();
  w_.journal.clear();
  w_.form.reset();
  EXPECT_EQ(w_.journal, (Strings{"net queue clear", "free battle", "free story", "free ending",
                                 "free support", "free renderer"}));
  EXPECT_EQ(BattleManagerAlive, 0);
}

// ---------------------------------------------------------------------------
// The pass

TEST_F(MainWindow, ThirtyFramesDrawsCounterValuesTwoAndThreeOfEveryFour) {
  Settings.Fps30 = 1;
  Scene = 99;  // no mode: empty frames
  FrameCounter = 0;
  std::vector<int32_t> drawn;
  for (int i = 0; i < 8; ++i)
    if (Pass()) drawn.push_back(FrameCounter);
  EXPECT_EQ(drawn, (std::vector<int32_t>{2, 3, 6, 7}));
  // A skipped frame's sprites are dropped as the next frame begins; the last one's
  // are still kept.
  EXPECT_EQ(w_.Count("clear"), 3u);
  EXPECT_EQ(w_.display.Presents, 4);
}

TEST_F(MainWindow, PacingHoldsTheFramePeriod) {
  Scene = 99;
  w_.clock.Step = 1;
  form().LastFrameTime = static_cast<int32_t>(w_.clock.Now);
  uint32_t start = w_.clock.Now;
  Pass();
  EXPECT_NEAR(static_cast<uint32_t>(form().LastFrameTime), start + 16, 1);

  // Limiter off: no waiting, yet the time of the pass is kept.
  form().LimiterOn = 0;
  uint32_t before = w_.clock.Now;
  Pass();
  EXPECT_EQ(static_cast<uint32_t>(form().LastFrameTime), before);
  // Limiter on again: the next pass waits a single period from there, no burst.
  form().LimiterOn = 1;
  Pass();
  EXPECT_NEAR(static_cast<uint32_t>(form().LastFrameTime), before + 16, 1);

  // Slow motion waits longer; the clock's wrap does not matter.
  form().FramePeriod = 64;
  w_.clock.Now = 0xFFFFFFF0u;
  form().LastFrameTime = static_cast<int32_t>(0xFFFFFFF0u);
  Pass();
  EXPECT_NEAR(static_cast<uint32_t>(form().LastFrameTime), 0xFFFFFFF0u + 64u, 1);
}

TEST_F(MainWindow, TheLimiterSleepsRatherThanSpins) {
  Scene = 99;
  w_.clock.Step = 0;  // the clock moves only while the window sleeps
  for (int32_t period : {16, 64}) {
    SCOPED_TRACE(period);
    form().FramePeriod = period;
    w_.clock.Sleeps.clear();
    w_.clock.TickWaits = 0;
    w_.clock.Reads = 0;
    const uint32_t start = w_.clock.Now;
    form().LastFrameTime = static_cast<int32_t>(start);
    Pass();
    // One sleep to a millisecond before the deadline, one precise wait for the last.
    EXPECT_EQ(w_.clock.Sleeps, (std::vector<uint32_t>{static_cast<uint32_t>(period) - 1}));
    EXPECT_EQ(w_.clock.TickWaits, 1);
    EXPECT_LT(w_.clock.Reads, 10);
    EXPECT_EQ(static_cast<uint32_t>(form().LastFrameTime), start + static_cast<uint32_t>(period));
  }
}

TEST_F(MainWindow, NetworkPacing) {
  Scene = 99;
  NetBattle = 1;
  struct Case { uint8_t role; uint8_t limiter; int32_t queue; bool waits; };
  for (Case c : {Case{nrHost, 0, 1, true}, Case{nrOpponent, 1, 5, false}, Case{nrOpponent, 0, 1, true},
                 Case{nrSpectator, 1, 3, false}}) {
    NetRole = c.role;
    NetLagCount = 0;
    form().LimiterOn = c.limiter;
    NetQueueLength = c.queue;  // one record is used by the pass
    form().LastFrameTime = static_cast<int32_t>(w_.clock.Now);
    uint32_t before = w_.clock.Now;
    form().AppIdle();
    EXPECT_EQ(static_cast<uint32_t>(form().LastFrameTime) - before >= 16, c.waits) << int(c.role);
  }
}

TEST_F(MainWindow, WaitingScreenStallsThePassAtTheFrameRate) {
  WaitingForGuest = 1;
  w_.clock.Step = 0;  // the clock moves only while the window sleeps
  const uint32_t start = w_.clock.Now;
  form().LastFrameTime = static_cast<int32_t>(start);
  int32_t frames = FrameCounter, net = NetFrame;
  for (int pass = 1; pass <= 3; ++pass) {
    EXPECT_FALSE(Pass());
    // One frame period per pass, slept rather than spun.
    EXPECT_EQ(static_cast<uint32_t>(form().LastFrameTime), start + 16u * pass);
  }
  EXPECT_LT(w_.clock.Reads, 30);
  EXPECT_EQ(FrameCounter, frames);
  EXPECT_EQ(NetFrame, net);
  EXPECT_EQ(w_.display.Presents, 3);
  ASSERT_EQ(w_.display.Texts.size(), 6u);
  EXPECT_EQ(w_.display.Texts[0].Text, "来客までお待ちください･･･");
  EXPECT_EQ(w_.Count("title update"), 0u);
}

// Once its notice no longer changes the picture, the waiting screen draws nothing
// more and has the loop wait for the next event; the next wait for a guest draws it
// again.
TEST_F(MainWindow, WaitingScreenWaitsForTheNextEventOnceItsNoticeStands) {
  WaitingForGuest = 1;
  Scene = 99;
  for (int32_t pass = 0; pass < kNoticeSettlePasses; ++pass) {
    form().AppIdle();
    ASSERT_EQ(form().IdleWaitMs, 0u);
  }
  EXPECT_EQ(w_.display.Presents, kNoticeSettlePasses);
  const size_t texts = w_.display.Texts.size();
  for (int pass = 0; pass < 3; ++pass) {
    w_.clock.Sleeps.clear();
    form().AppIdle();
    EXPECT_EQ(form().IdleWaitMs, kWaitForEvent);
    EXPECT_TRUE(w_.clock.Sleeps.empty());
  }
  EXPECT_EQ(w_.display.Presents, kNoticeSettlePasses);
  EXPECT_EQ(w_.display.Texts.size(), texts);

  WaitingForGuest = 0;  // the session ended
  form().AppIdle();
  WaitingForGuest = 1;  // and a new one waits for its guest
  form().AppIdle();
  EXPECT_EQ(form().IdleWaitMs, 0u);
  EXPECT_EQ(w_.display.Presents, kNoticeSettlePasses + 2);
  EXPECT_EQ(w_.display.Texts.back().Text, kWaitingForGuestText);
}

TEST_F(MainWindow, HostStallsAfterTwentyPassesWithoutInput) {
  StartBattle();
  NetBattle = 1;
  NetRole = nrHost;
  NetLagCount = 0;  // an input message just arrived
  std::vector<int> stepped, noticed;
  for (int pass = 1; pass <= 45; ++pass) {
    size_t steps = w_.Count("battle step");
    size_t texts = w_.display.Texts.size();
    form().AppIdle();
    if (w_.Count("battle step") > steps) stepped.push_back(pass);
    if (w_.display.Texts.size() > texts) {
      EXPECT_EQ(w_.display.Texts.back().Text, "2Pが遅延しているので一時停止します");
      noticed.push_back(pass);
    }
  }
  EXPECT_EQ(stepped.size(), 20u);
  EXPECT_EQ(stepped.back(), 20);
  EXPECT_EQ(noticed.front(), 41);
  EXPECT_EQ(noticed.size(), 5u);
  EXPECT_EQ(FrameCounter, 20);  // stalled passes count nothing
  EXPECT_EQ(w_.Count("net inputs 1-2"), 20u);
}

TEST_F(MainWindow, GuestCatchUpDrawsOnlySomeFrames) {
  StartBattle();
  NetBattle = 1;
  NetRole = nrOpponent;
  // The queue length after this frame's record is popped, and the frame counter of the pass.
  struct Case { int32_t left; int32_t counter; bool drawn; };
  for (Case c : {Case{11, 7, true}, Case{11, 3, false}, Case{30, 15, true}, Case{11, 6, false},
                 Case{10, 3, true}, Case{10, 7, true}, Case{10, 5, false}, Case{1, 3, true},
                 Case{1, 2, false}, Case{0, 1, true}, Case{0, 2, true}}) {
    NetQueueLength = c.left + 1;
    FrameCounter = c.counter - 1;
    EXPECT_EQ(Pass(), c.drawn) << c.left << " " << c.counter;
    EXPECT_EQ(NetQueueLength, c.left);
  }
  EXPECT_EQ(w_.Count("net local input"), 11u);
}

// A pass with nothing to step on (an empty queue, a host waiting for its opponent)
// returns without sleeping and has the loop wait for an event: up to a frame period
// where passes are counted (the host's lag) or come at the frame rate (a guest), as
// long as a spectator's watching can go on without a message (until one comes when
// nobody has left); a pass that steps does not.
TEST_F(MainWindow, PassesWithNothingToStepOnLeaveTheWaitToTheLoop) {
  StartBattle();
  NetBattle = 1;
  struct Case { uint8_t role; int32_t queue; int32_t lag; int32_t period; uint32_t lostDue; uint32_t wait; };
  constexpr uint32_t kNone = 0, kEvent = kWaitForEvent;
  for (Case c : {Case{nrOpponent, 0, 0, 16, kEvent, 16}, Case{nrSpectator, 0, 0, 16, kEvent, kEvent},
                 Case{nrSpectator, 0, 0, 64, 2500, 2500}, Case{nrSpectator, 0, 0, 16, 0, 1},
                 Case{nrHost, 1, 20, 16, kEvent, 16}, Case{nrHost, 1, 60, 32, kEvent, 32},
                 Case{nrSpectator, 2, 0, 16, kEvent, kNone}, Case{nrHost, 1, 0, 16, kEvent, kNone}}) {
    SCOPED_TRACE(::testing::Message() << int(c.role) << " queue " << c.queue << " lag " << c.lag);
    const bool stalls = c.wait != kNone;
    NetRole = c.role;
    NetQueueLength = c.queue;
    NetLagCount = c.lag;
    w_.net.LostWatchDue = [&c](uint32_t) { return c.lostDue; };
    form().FramePeriod = c.period;
    form().LastFrameTime = static_cast<int32_t>(w_.clock.Now);
    w_.clock.Sleeps.clear();
    w_.clock.TickWaits = 0;
    int32_t frames = FrameCounter, net = NetFrame;
    w_.journal.clear();
    form().AppIdle();
    EXPECT_EQ(FrameCounter == frames, stalls);
    EXPECT_EQ(NetFrame == net, stalls);
    EXPECT_EQ(form().IdleWaitMs, c.wait);
    if (stalls) {
      EXPECT_TRUE(w_.clock.Sleeps.empty());
      EXPECT_EQ(w_.clock.TickWaits, 0);
      EXPECT_EQ(w_.Count("battle step"), 0u);
      EXPECT_EQ(w_.Count("present"), c.role == nrHost ? 1u : 0u);  // the host shows its notice
    }
  }
}

// A spectator whose battle lost a player: the stall asks, with the time stalled so
// far, whether the watching is over; once it is, the same pass takes the battle back
// to the character select, and the passes after it wait again.
TEST_F(MainWindow, SpectatorWhoseBattleLostAPlayerGoesBackToTheSelect) {
  MenuScreen = msCharSelect;
  StartBattle();
  NetBattle = 1;
  NetRole = nrSpectator;
  NetQueueLength = 0;
  w_.clock.Step = 0;
  std::vector<uint32_t> asked;
  w_.net.LostWatch = [&](uint32_t stalledMs) {
    asked.push_back(stalledMs);
    if (stalledMs < 40) return false;
    BattleRunning = 0;
    SpectatorRoomState = rsSelecting;
    return true;
  };
  w_.net.LostWatchDue = [](uint32_t stalledMs) { return stalledMs < 40 ? 40 - stalledMs : 0; };
  for (uint32_t wait : {40u, 15u}) {
    form().AppIdle();
    EXPECT_EQ(BattleRunning, 1);
    EXPECT_EQ(FrameCounter, 0);
    EXPECT_EQ(form().IdleWaitMs, wait);
    w_.clock.Now += 25;  // the loop's wait, ended early by an event the first time
  }
  form().AppIdle();
  EXPECT_EQ(asked, (std::vector<uint32_t>{0, 25, 50}));
  EXPECT_EQ(Scene, scMenus);
  EXPECT_EQ(w_.Entries("new"), (Strings{"new char select"}));
  EXPECT_EQ(w_.Count("free battle"), 1u);
  EXPECT_EQ(form().IdleWaitMs, 0u);
  EXPECT_EQ(FrameCounter, 1);
  // One frame of the select as it stands after its opening (this one has none), with
  // no player's input: the controllers are cleared before it.
  w_.net.LostWatch = nullptr;
  w_.net.LostWatchDue = nullptr;
  w_.journal.clear();
  form().AppIdle();
  EXPECT_EQ(FrameCounter, 2);
  EXPECT_EQ(Strings(w_.journal.begin(), w_.journal.begin() + 3),
            (Strings{"clear controller 1", "clear controller 2", "char select update"}));
  EXPECT_EQ(form().IdleWaitMs, 0u);
  // Then waiting for the next battle: nothing is stepped, and only a message can
  // change that.
  form().AppIdle();
  EXPECT_EQ(FrameCounter, 2);
  EXPECT_EQ(w_.Count("char select update"), 1u);
  EXPECT_EQ(form().IdleWaitMs, kWaitForEvent);
}

TEST_F(MainWindow, LowPrecisionSkipFramesNeedNoRecord) {
  StartBattle();
  NetBattle = 1;
  NetLowPrecision = 1;
  for (uint8_t role : {nrOpponent, nrSpectator}) {
    NetRole = role;
    NetQueueLength = 0;
    NetFrame = 4;  // even: a skip frame runs without a record
    w_.journal.clear();
    form().AppIdle();
    EXPECT_EQ(NetSkipFrame, 1);
    EXPECT_EQ(NetFrame, 5);
    EXPECT_EQ(w_.Count("battle step"), 1u);
    EXPECT_EQ(w_.Count("net pop"), 0u);
    EXPECT_EQ(w_.Count("net local input"), 0u);
    // The odd frame after it needs a record.
    int32_t frames = FrameCounter;
    form().AppIdle();
    EXPECT_EQ(NetSkipFrame, 0);
    EXPECT_EQ(FrameCounter, frames);
  }
  // The host runs every frame but sends the inputs only on full frames.
  NetRole = nrHost;
  NetLagCount = 0;
  NetFrame = 4;
  w_.journal.clear();
  form().AppIdle();
  form().AppIdle();
  EXPECT_EQ(w_.Count("battle step"), 2u);
  EXPECT_EQ(w_.Count("net inputs 1-2"), 1u);
}

TEST_F(MainWindow, WaitingForGuestShowsTheConnectionLine) {
  WaitingForGuest = 1;
  NetBattle = 1;
  Scene = 99;
  NetRole = nrHost;
  NetLagCount = 0;
  Pass();
  NetRole = nrSpectator;
  NetQueueLength = 4;
  FrameCounter = 2;  // a drawn frame while catching up
  Pass();
  ASSERT_EQ(w_.display.Texts.size(), 4u);
  EXPECT_EQ(w_.display.Texts[1].Text, "通信中..il");
  EXPECT_EQ(w_.display.Texts[1].X, 15);
  EXPECT_EQ(w_.display.Texts[1].Y, 224);
  EXPECT_FALSE(w_.display.Texts[1].Bold);
  EXPECT_EQ(w_.display.Texts[0].Color, 0x00225500u);  // shadow first
  EXPECT_EQ(w_.display.Texts[3].Text, "遅延値： 3");
}

// ---------------------------------------------------------------------------
// Modes and transitions

TEST_F(MainWindow, VersusBattleAndBackToTheMenus) {
  Settings.WinsPerMatch = 3;
  w_.factory.OnTitleUpdate = [] { Scene = scStartBattle; };
  form().AppIdle();  // the title confirms the battle
  form().AppIdle();  // EnterBattle
  EXPECT_EQ(w_.journal, (Strings{"title update", "flush", "present", "stop sounds", "free title", "clear",
                                 "new battle", "clear", "battle bgm", "flush", "present"}));
  EXPECT_EQ(BattleRunning, 1);
  EXPECT_EQ(Scene, scBattleToMenu);
  EXPECT_EQ(RoundsToWinMatch, 3);
  EXPECT_EQ(FrameCounter, 0);
  EXPECT_EQ(BattleManagerAlive, 1);
  EXPECT_EQ(form().TitleMenus, nullptr);

  for (int32_t menu : {msTitle, msCharSelect}) {
    if (!BattleRunning) StartBattle();
    w_.journal.clear();
    MenuScreen = menu;
    ReplayPlayback = 1;
    w_.factory.OnBattleStep = [] { BattleRunning = 0; };
    form().AppIdle();  // the battle's last frame
    form().AppIdle();  // ReturnToMenu
    const char* title = menu == msTitle ? "new title" : "new char select";
    EXPECT_EQ(Events(),  // the events of the return, in order
              (Strings{"battle step", "clear controller 1", "clear controller 2", "stop sounds", title,
                       "free battle", "clear"}));
    EXPECT_EQ(Scene, scMenus);
    EXPECT_EQ(ReplayPlayback, 0);
    EXPECT_EQ(BattleManagerAlive, 0);
    w_.factory.OnBattleStep = nullptr;
  }
}

TEST_F(MainWindow, SystemSoundCooldownsRunOutsideBattlesOnly) {
  // Outside a battle the window counts the cooldowns down once per pass; in a battle
  // the battle manager does it, so they never run twice as fast.
  w_.factory.SupportTicks = 0;
  form().AppIdle();
  form().AppIdle();
  EXPECT_EQ(w_.factory.SupportTicks, 2);
  StartBattle();
  w_.factory.SupportTicks = 0;
  form().AppIdle();
  form().AppIdle();
  EXPECT_EQ(BattleRunning, 1);
  EXPECT_EQ(w_.factory.SupportTicks, 0);
}

TEST_F(MainWindow, StoryWithBattleAndEnding) {
  MatchStats.Matches = 5;
  MatchStats.Wins[2] = 1;
  MatchStats.Streak[1] = 2;
  MatchStats.MoveUse[10] = 4;
  MatchStats.Continues = 3;
  MatchStats.DamageTaken[1] = 700;
  MatchStats.TotalFrames = 900;
  Scene = scStartStory;
  form().AppIdle();
  EXPECT_EQ(Events(), (Strings{"stop sounds", "free title", "new story", "clear"}));
  EXPECT_EQ(Scene, scStory);
  EXPECT_EQ(MatchStats.Matches + MatchStats.Wins[2] + MatchStats.Streak[1] + MatchStats.MoveUse[10], 0);
  EXPECT_EQ(MatchStats.Continues, 3);
  EXPECT_EQ(MatchStats.DamageTaken[1], 700);
  EXPECT_EQ(MatchStats.TotalFrames, 900);

  // The story's battle command.
  w_.factory.Life1 = 3000;
  w_.factory.Life2 = 9000;
  w_.factory.OnStoryUpdate = [] { Scene = scStartStoryBattle; };
  BattleInfo.StartCharge = 1000;
  FrameCounter = 50;
  w_.journal.clear();
  form().AppIdle();  // story update
  form().AppIdle();  // EnterStoryBattle
  EXPECT_EQ(w_.Entries("new"), (Strings{"new battle"}));
  EXPECT_EQ(w_.Count("battle bgm"), 0u);  // the story's music goes on
  EXPECT_EQ(Scene, scStoryBattleOver);
  EXPECT_EQ(BattleRunning, 1);
  EXPECT_EQ(BattleInfo.StartCharge, 500);
  EXPECT_EQ(FrameCounter, 0);
  EXPECT_EQ(w_.factory.HP[1], 3000);
  EXPECT_EQ(w_.factory.HP[2], 9000);
  ASSERT_NE(form().Story, nullptr);

  // The battle ends: back to the story.
  BattleRunning = 0;
  ReplayPlayback = 1;
  w_.journal.clear();
  form().AppIdle();
  EXPECT_EQ(Events(), (Strings{"stop sounds", "free battle", "clear"}));
  EXPECT_EQ(Scene, scStory);
  EXPECT_EQ(ReplayPlayback, 0);

  // The ending, with the story alive under it; the ending is given the story's player
  // (only its address is looked at here).
  const Tstory* player = reinterpret_cast<const Tstory*>(&w_);
  w_.factory.StoryObject = player;
  w_.factory.OnStoryUpdate = [] { Scene = scStartEnding; };
  w_.factory.OnEndingUpdate = [] { Scene = scEndingOver; };
  w_.journal.clear();
  for (int i = 0; i < 4; ++i) form().AppIdle();
  EXPECT_EQ(Events(), (Strings{"story update", "new ending", "ending update", "free ending"}));
  EXPECT_EQ(w_.factory.EndingStory, player);
  EXPECT_EQ(Scene, scStory);
  ASSERT_NE(form().Story, nullptr);

  // Leaving the story.
  for (int32_t menu : {msTitle, msCharSelect}) {
    if (!form().Story) {
      Scene = scStartStory;
      form().AppIdle();
    }
    MenuScreen = menu;
    w_.factory.OnStoryUpdate = [] { Scene = scLeaveStory; };
    w_.journal.clear();
    form().AppIdle();
    form().AppIdle();
    EXPECT_EQ(Events(), (Strings{"story update", "stop sounds", "free story", "clear",
                                        menu == msTitle ? "new title" : "new char select"}));
    EXPECT_EQ(Scene, scMenus);
    EXPECT_EQ(form().Story, nullptr);
  }
}

TEST_F(MainWindow, EscInAStoryBattleEndsTheStory) {
  Scene = scStartStory;
  form().AppIdle();
  Scene = scStartStoryBattle;
  form().AppIdle();
  MenuScreen = msCharSelect;
  w_.net.Open = true;
  w_.journal.clear();
  form().FormKeyDown(WindowKey::Escape, false);
  EXPECT_EQ(BattleRunning, 0);
  EXPECT_EQ(Scene, scBattleToMenuClose);
  form().AppIdle();
  EXPECT_EQ(MenuScreen, msTitle);
  EXPECT_EQ(Events(), (Strings{"clear controller 1", "clear controller 2", "net close", "free story",
                                      "clear controller 1", "clear controller 2", "stop sounds", "new title",
                                      "free battle", "clear"}));
  EXPECT_EQ(form().Story, nullptr);
  EXPECT_EQ(Scene, scMenus);
}

TEST_F(MainWindow, UnknownSceneDrawsEmptyFrames) {
  Scene = 57;
  EXPECT_TRUE(Pass());
  EXPECT_TRUE(Pass());
  EXPECT_EQ(w_.journal, (Strings{"flush", "present", "flush", "present"}));
}

TEST_F(MainWindow, NetworkBattleStartAndEnd) {
  NetBattle = 1;
  NetRole = nrHost;
  NetLagCount = 0;
  Settings.WinsPerMatch = 2;
  Scene = scStartBattle;
  BattleInfo.StageKind = 3;
  w_.net.HostStage = 8;  // the host has its own stage
  form().AppIdle();
  EXPECT_EQ(w_.Entries("net"), (Strings{"net battle start", "net inputs 1-2"}));
  EXPECT_EQ(RoundsToWinMatch, 2);
  EXPECT_EQ(BattleInfo.StageKind, 3);
  EXPECT_EQ(w_.net.HostStage, 8);  // not asked for
  w_.net.HostStage = -1;
  BattleRunning = 0;
  w_.journal.clear();
  NetLagCount = 0;
  form().AppIdle();
  EXPECT_EQ(w_.Entries("net"), (Strings{"net battle end", "net inputs 1-2"}));

  // A guest keeps the host's rounds and its picks, and sends nothing.
  NetRole = nrOpponent;
  RoundsToWinMatch = 1;
  RandomPick[1] = 5;
  RandomPick[2] = 6;
  for (int32_t scene : {scStartBattle, scBattleToMenu}) {
    Scene = scene;
    BattleRunning = 0;
    NetQueueLength = 2;
    w_.journal.clear();
    form().AppIdle();
    EXPECT_EQ(w_.Entries("net"), (Strings{"net local input", "net pop"}));
  }
  EXPECT_EQ(BattleInfo.StageKind, 3);  // no stage came from the host
  EXPECT_EQ(RoundsToWinMatch, 1);

  // Guests and spectators fight on the stage of the host's battle start, whatever
  // their own select screen chose.
  for (uint8_t role : {nrOpponent, nrSpectator}) {
    NetRole = role;
    BattleInfo.StageKind = Selection.Stage = 3;
    w_.net.HostStage = 6;
    Scene = scStartBattle;
    BattleRunning = 0;
    NetQueueLength = 2;
    form().AppIdle();
    EXPECT_EQ(BattleRunning, 1);
    EXPECT_EQ(BattleInfo.StageKind, 6);
    EXPECT_EQ(Selection.Stage, 6);
    EXPECT_EQ(w_.net.HostStage, -1);  // taken
  }
  EXPECT_EQ(RandomPick[1], 5);
  EXPECT_EQ(RandomPick[2], 6);
}

TEST_F(MainWindow, FailedModeObjectFallsBackToTheMenusOnce) {
  struct Case { const char* name; int32_t scene; bool inStory; };
  for (Case c : {Case{"battle", scStartBattle, false}, Case{"story", scStartStory, false},
                 Case{"story battle", scStartStoryBattle, true}, Case{"ending", scStartEnding, true}}) {
    SCOPED_TRACE(c.name);
    if (c.inStory) {
      Scene = scStartStory;
      form().AppIdle();
    }
    w_.factory.FailBattle = w_.factory.FailStory = w_.factory.FailEnding = true;
    MenuScreen = msTitle;
    log_.clear();
    w_.journal.clear();
    Scene = c.scene;
    form().AppIdle();
    form().AppIdle();  // no second try
    EXPECT_EQ(log_.size(), 1u);
    EXPECT_EQ(Scene, scMenus);
    EXPECT_EQ(BattleRunning, 0);
    EXPECT_EQ(form().Story, nullptr);
    EXPECT_EQ(form().Ending, nullptr);
    EXPECT_EQ(form().BattleManager, nullptr);
    ASSERT_NE(form().TitleMenus, nullptr);
    EXPECT_EQ(w_.Count("title update"), 1u);
    EXPECT_FALSE(form().Terminated);
    w_.factory.FailBattle = w_.factory.FailStory = w_.factory.FailEnding = false;
  }
  // A battle whose start throws goes the same way, with the reason in the report.
  w_.factory.ThrowBattle = true;
  log_.clear();
  Scene = scStartBattle;
  form().AppIdle();
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_NE(log_[0].find("stage picture missing"), std::string::npos);
  EXPECT_EQ(Scene, scMenus);
}

TEST_F(MainWindow, MenusThatCannotReturnEndTheRun) {
  StartBattle();
  w_.factory.FailTitle = true;
  BattleRunning = 0;
  form().AppIdle();
  EXPECT_TRUE(form().Terminated);
  EXPECT_EQ(form().BattleManager, nullptr);
}

// ---------------------------------------------------------------------------
// Window keys

TEST_F(MainWindow, SlowMotionCycles) {
  std::vector<int32_t> periods;
  for (int i = 0; i < 5; ++i) {
    form().FormKeyDown(WindowKey::F1, true);
    periods.push_back(form().FramePeriod);
  }
  EXPECT_EQ(periods, (std::vector<int32_t>{32, 64, 128, 16, 32}));
  form().FramePeriod = 50;
  form().FormKeyDown(WindowKey::F1, true);
  EXPECT_EQ(form().FramePeriod, 16);
  form().FormKeyDown(WindowKey::F1, false);
  EXPECT_EQ(form().FramePeriod, 16);
}

TEST_F(MainWindow, FunctionKeys) {
  std::vector<int32_t> modes;
  for (int i = 0; i < 4; ++i) {
    form().FormKeyDown(WindowKey::F2, false);
    modes.push_back(TrainingOptions.Mode);
  }
  EXPECT_EQ(modes, (std::vector<int32_t>{1, 2, 0, 1}));
  TrainingOptions.Mode = 3;
  form().FormKeyDown(WindowKey::F2, false);
  EXPECT_EQ(TrainingOptions.Mode, 0);

  form().FormKeyDown(WindowKey::F2, true);
  EXPECT_EQ(TestMode, 1);
  EXPECT_EQ(TrainingOptions.Mode, 0);
  form().FormKeyDown(WindowKey::F2, true);
  EXPECT_EQ(TestMode, 0);


  Settings.AllowBmpOutput = 0;
  form().FormKeyDown(WindowKey::F3, false);
  EXPECT_EQ(form().MovieRecording, 0);
  Settings.AllowBmpOutput = 1;
  form().FormKeyDown(WindowKey::F3, false);
  EXPECT_EQ(form().MovieRecording, 1);
  form().FormKeyDown(WindowKey::F3, true);
  EXPECT_EQ(form().MovieRecording, 0);

  form().FormKeyDown(WindowKey::Space, false);
  EXPECT_EQ(form().Paused, 1);
  form().FormKeyDown(WindowKey::Space, false);
  EXPECT_EQ(form().Paused, 0);
}

TEST_F(MainWindow, EscapeInEachSituation) {
  // Character select: back to the title menus.
  MenuScreen = msCharSelect;
  form().FormKeyDown(WindowKey::Escape, false);
  EXPECT_EQ(w_.journal, (Strings{"clear controller 1", "clear controller 2", "enter title"}));
  EXPECT_FALSE(form().Terminated);

  // A versus battle: it ends, and the next pass returns as MenuScreen says.
  StartBattle();
  w_.net.Open = true;
  NetBattle = 1;
  NetRole = nrHost;
  form().FormKeyDown(WindowKey::Escape, false);
  EXPECT_EQ(BattleRunning, 0);
  EXPECT_EQ(Scene, scBattleToMenu);
  EXPECT_EQ(w_.Count("net close"), 1u);
  form().AppIdle();
  EXPECT_EQ(w_.Count("new char select"), 1u);
  EXPECT_FALSE(form().Terminated);

  // Title menus, a story, an ending: the application ends.
  for (int32_t scene : {scMenus, scStory, scEnding}) {
    form().Terminated = false;
    Scene = scene;
    MenuScreen = msTitle;
    form().FormKeyDown(WindowKey::Escape, false);
    EXPECT_TRUE(form().Terminated) << scene;
  }
}

// The window's keys as SDL delivers them: a held key repeats its key-down events, and
// a modifier key going down carries its own bit among the held modifiers.
class WindowKeyEvents : public MainWindow {
 protected:
  static constexpr int32_t kEscape = 27;            // SDLK_ESCAPE
  static constexpr int32_t kLeftCtrl = 0x400000E0;  // SDLK_LCTRL
  static constexpr int32_t kLeftShift = 0x400000E1;  // SDLK_LSHIFT
  static constexpr int32_t kF1 = 0x4000003A;         // SDLK_F1
  static constexpr int32_t kF2 = 0x4000003B;         // SDLK_F2
  static constexpr uint16_t kModShift = 0x0001;     // KMOD_LSHIFT
  static constexpr uint16_t kModCtrl = 0x0040;      // KMOD_LCTRL

  void SetUp() override {
    MainWindow::SetUp();
    std::string error;
    if (!video::Start(&error)) GTEST_SKIP() << error;
    winev::SetGameWindow(nullptr);
    winev::Poll(0);
  }
  void Post(int32_t key, uint16_t mods = 0, int repeats = 0) {
    ASSERT_TRUE(evroute::Post(evroute::Posted::KeyDown, 0, key, nullptr, mods));
    for (int i = 0; i < repeats; ++i)
      ASSERT_TRUE(evroute::Post(evroute::Posted::KeyRepeat, 0, key, nullptr, mods));
  }
  void Repeat(int32_t key, int repeats) {
    for (int i = 0; i < repeats; ++i) ASSERT_TRUE(evroute::Post(evroute::Posted::KeyRepeat, 0, key));
  }
  void Pump() { pump_.PumpEvents(form(), 0); }
  TWindowEventPump pump_;
};

TEST_F(WindowKeyEvents, HeldEscLeavesTheBattleOnly) {
  StartBattle();
  Post(kEscape, 0, 3);
  Pump();
  EXPECT_EQ(BattleRunning, 0);
  EXPECT_FALSE(form().Terminated);
  // The key stays down while the menus come back, and after.
  for (int pass = 0; pass < 10; ++pass) {
    form().AppIdle();
    Repeat(kEscape, 2);
    Pump();
  }
  EXPECT_FALSE(form().Terminated);
  EXPECT_EQ(Scene, scMenus);
  EXPECT_NE(form().TitleMenus, nullptr);
  // A new press on the title menus ends the game, as Esc there does.
  Post(kEscape);
  Pump();
  EXPECT_TRUE(form().Terminated);
}

// Ctrl pressed while Shift is held toggles the limiter; Shift pressed while Ctrl is
// held does not. The Shift keys of F1 and F2 work with Ctrl held as well.
TEST_F(WindowKeyEvents, CtrlPressedWhileShiftIsHeldTogglesTheLimiter) {
  struct Press {
    int32_t key;
    uint16_t mods;  // held as it goes down, its own bit included
    int repeats;
  };
  struct Case {
    const char* name;
    std::vector<Press> presses;
    uint8_t limiter;      // afterwards; 1 at the start
    int32_t framePeriod;  // afterwards; 16 at the start
    uint8_t testMode;     // afterwards; 0 at the start
  };
  const Case cases[] = {
      {"Shift, then Ctrl", {{kLeftShift, kModShift, 0}, {kLeftCtrl, kModShift | kModCtrl, 0}}, 0, 16, 0},
      {"Ctrl, then Shift", {{kLeftCtrl, kModCtrl, 0}, {kLeftShift, kModCtrl | kModShift, 0}}, 1, 16, 0},
      {"Shift, then Ctrl, both held down", {{kLeftShift, kModShift, 5}, {kLeftCtrl, kModShift | kModCtrl, 5}}, 0, 16, 0},
      {"Ctrl alone", {{kLeftCtrl, kModCtrl, 3}}, 1, 16, 0},
      {"Shift alone", {{kLeftShift, kModShift, 3}}, 1, 16, 0},
      {"Ctrl, Shift, then F1",
       {{kLeftCtrl, kModCtrl, 0}, {kLeftShift, kModCtrl | kModShift, 0}, {kF1, kModCtrl | kModShift, 0}}, 1, 32, 0},
      {"Shift, Ctrl, then F2",
       {{kLeftShift, kModShift, 0}, {kLeftCtrl, kModShift | kModCtrl, 0}, {kF2, kModShift | kModCtrl, 0}}, 0, 16, 1},
      {"F1 with Ctrl only", {{kLeftCtrl, kModCtrl, 0}, {kF1, kModCtrl, 0}}, 1, 16, 0},
  };
  StartBattle();
  form().MovieRecording = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form().LimiterOn = 1;
    form().FramePeriod = 16;
    TestMode = 0;
    for (const Press& p : c.presses) Post(p.key, p.mods, p.repeats);
    Pump();
    EXPECT_EQ(form().LimiterOn, c.limiter);
    EXPECT_EQ(form().FramePeriod, c.framePeriod);
    EXPECT_EQ(TestMode, c.testMode);
  }
}

// Asked to wait for an event, the pump sleeps through whatever is not the game's (the
// end of a tune, another window's event): it hands that on and waits again, as long as
// the other windows allow; a key of the game window or a session event ends the wait.
TEST_F(WindowKeyEvents, AWaitingPumpWakesForTheOthersAndReturnsForTheGame) {
  constexpr int32_t kSpace = ' ';
  struct Case {
    const char* what;
    uint32_t windowsDue;  // what WindowsDueInMs answers
    bool sessionEnds;     // the second wake-up brings a session event rather than a key
  };
  const Case cases[] = {{"a key, the other windows idle", kWaitForEvent, false},
                        {"a session event, the other windows idle", kWaitForEvent, true},
                        {"a key, the other windows due in 20 ms", 20, false},
                        {"due at once: looked at again after a while, not at once", 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint32_t> waits;
    int music = 0, windows = 0, session = 0;
    pump_.PollMusic = [&] { ++music; };
    pump_.PollWindows = [&] { ++windows; };
    pump_.PollSession = [&] { ++session; };
    pump_.WindowsDueInMs = [&] { return c.windowsDue; };
    pump_.WaitEvents = [&](uint32_t ms) {
      waits.push_back(ms);
      if (waits.size() == 1) return false;  // the end of a tune, say
      if (c.sessionEnds) return true;
      EXPECT_TRUE(evroute::Post(evroute::Posted::KeyDown, 0, kSpace));
      return false;
    };
    const uint8_t paused = form().Paused;
    pump_.PumpEvents(form(), kWaitForEvent);
    const uint32_t bound = c.windowsDue == kWaitForEvent ? kWaitForEvent : std::max(c.windowsDue, kWindowLookMs);
    EXPECT_EQ(waits, (std::vector<uint32_t>{bound, bound}));
    EXPECT_EQ(form().Paused != paused, !c.sessionEnds);
    EXPECT_EQ(music, 3);  // before each wait, and once more at the end
    EXPECT_EQ(windows, 3);
    EXPECT_EQ(session, 1);
  }
}

TEST_F(MainWindow, SnapshotGoesToTheExecutableFolder) {
  form().FormKeyDown(WindowKey::Enter, false);
  ASSERT_EQ(w_.display.Saved.size(), 1u);
  EXPECT_EQ(w_.display.Saved[0], dir_.path() + "snap.bmp");
  w_.display.SaveWorks = false;
  form().FormKeyDown(WindowKey::Enter, false);
  EXPECT_EQ(log_.size(), 1u);
}

// The message loop handles events between passes, and while paused only events.
class ScriptedPump : public IEventPump {
 public:
  std::vector<std::function<void(TForm1&)>> Script;
  std::vector<uint32_t> Waits;
  void PumpEvents(TForm1& form, uint32_t waitMs) override {
    size_t n = Waits.size();
    Waits.push_back(waitMs);
    if (n < Script.size() && Script[n]) Script[n](form);
  }
};

TEST_F(MainWindow, PausedLoopStillHandlesEvents) {
  Scene = 99;
  ScriptedPump pump;
  auto space = [](TForm1& f) { f.FormKeyDown(WindowKey::Space, false); };
  pump.Script = {nullptr, space, nullptr, nullptr, space, nullptr, [](TForm1& f) { f.FormClose(); }};
  RunMessageLoop(form(), pump);
  EXPECT_EQ(pump.Waits, (std::vector<uint32_t>{0, 0, kWaitForEvent, kWaitForEvent, kWaitForEvent, 0, 0}));
  EXPECT_EQ(FrameCounter, 3);  // passes ran only before the pause and after it
}

// A guest whose queue is empty: the loop waits for the next message (here: a record
// comes during the second wait) and runs the frame as soon as it is there.
TEST_F(MainWindow, StalledLoopWaitsForTheNextMessage) {
  StartBattle();
  NetBattle = 1;
  NetRole = nrOpponent;
  NetQueueLength = 0;
  ScriptedPump pump;
  auto arrives = [](TForm1&) { NetQueueLength = 1; };
  pump.Script = {nullptr, nullptr, arrives, nullptr, [](TForm1& f) { f.FormClose(); }};
  RunMessageLoop(form(), pump);
  EXPECT_EQ(pump.Waits, (std::vector<uint32_t>{0, 16, 16, 0, 16}));
  EXPECT_EQ(FrameCounter, 1);
}

// ---------------------------------------------------------------------------
// Overlay texts and pictures

TEST_F(MainWindow, OverlayTextsDrawShadowThenTextAndFreeTheirSlots) {
  AddOverlayText(2, 100, 50, 12, 0x000000FF, 0x00FF0000, "ｷﾗﾒｽ");
  AddOverlayText(1, 10, 20, 9, 0x00FFFFFF, 0x00000000, "二");
  form().DrawOverlayTexts();
  ASSERT_EQ(w_.display.Texts.size(), 4u);
  const auto& t = w_.display.Texts;
  EXPECT_TRUE(t[0].X == 101 && t[0].Y == 51 && t[0].Color == 0x00FF0000u && t[0].Bold && t[0].Size == 12);
  EXPECT_TRUE(t[1].X == 100 && t[1].Y == 50 && t[1].Color == 0x000000FFu && t[1].Text == "ｷﾗﾒｽ");
  EXPECT_TRUE(t[2].X == 11 && t[2].Y == 21 && !t[2].Bold);
  EXPECT_EQ(OverlayTexts[0].Style + OverlayTexts[1].Style, 0);

  // Without a canvas nothing is drawn and the texts stay queued.
  AddOverlayText(1, 1, 1, 9, 0, 0, "a");
  w_.display.CanvasWorks = false;
  form().DrawOverlayTexts();
  EXPECT_EQ(OverlayTexts[0].Style, 1);
}

TEST_F(MainWindow, SixteenthTextOfAFrameIsDroppedAndSkippedFramesKeepTheirTexts) {
  Settings.Fps30 = 1;
  Scene = 99;
  FrameCounter = 0;
  for (int i = 0; i < 16; ++i) AddOverlayText(1, i, 0, 9, 0, 0, "t" + std::to_string(i));
  EXPECT_FALSE(Pass());  // counter 1: not drawn, the texts wait
  EXPECT_TRUE(w_.display.Texts.empty());
  EXPECT_TRUE(Pass());  // counter 2: drawn
  EXPECT_EQ(w_.display.Texts.size(), 30u);
  EXPECT_EQ(w_.display.Texts.back().Text, "t14");
  EXPECT_TRUE(Pass());
  EXPECT_EQ(w_.display.Texts.size(), 30u);  // drawn once only
}

TEST_F(MainWindow, DrawTextNowIsBoldBlackThenWhite) {
  form().DrawTextNow(10, 200, 9, "x");
  ASSERT_EQ(w_.display.Texts.size(), 2u);
  const auto& t = w_.display.Texts;
  EXPECT_TRUE(t[0].X == 10 && t[0].Y == 200 && t[0].Color == 0u && t[0].Bold && t[0].Size == 9);
  EXPECT_TRUE(t[1].X == 11 && t[1].Y == 202 && t[1].Color == 0x00FFFFFFu && t[1].Bold);
}

TEST_F(MainWindow, FrameBitmapsOnOddDrawnBattleFrames) {
  Settings.AllowBmpOutput = 1;
  StartBattle();
  form().FormKeyDown(WindowKey::F3, false);
  TestMode = 1;
  for (int i = 0; i < 4; ++i) form().AppIdle();  // counters 1 to 4
  ASSERT_EQ(w_.display.Saved.size(), 2u);
  EXPECT_EQ(w_.display.Saved[0], dir_.path() + "bmps/00000.bmp");
  EXPECT_EQ(w_.display.Saved[1], dir_.path() + "bmps/00001.bmp");
  EXPECT_EQ(form().BmpCounter, 2);
  // The picture is saved after the sprites and before the frame's texts.
  auto order = w_.journal;
  EXPECT_EQ(Strings(order.begin(), order.begin() + 6),
            (Strings{"battle step", "flush", "save " + dir_.path() + "bmps/00000.bmp", "text testmode",
                     "text testmode", "text Movie Rec"}));
  // Off and on again: the numbering goes on.
  form().FormKeyDown(WindowKey::F3, false);
  form().AppIdle();
  form().FormKeyDown(WindowKey::F3, false);
  form().AppIdle();
  form().AppIdle();
  EXPECT_EQ(w_.display.Saved.back(), dir_.path() + "bmps/00002.bmp");
}

// A loop that stops on a frame it did not draw (here the thirty-frames option's frame
// 5) draws that frame once, late: its sprites, the texts queued with it, the recording
// notice; but no frame bitmap, though its counter is odd. A loop that goes on instead
// drops the sprites as the next frame begins.
TEST_F(MainWindow, AStopOnAFrameNotDrawnDrawsItLateOnce) {
  Settings.AllowBmpOutput = 1;
  Settings.Fps30 = 1;
  struct Case {
    const char* name;
    std::function<void()> before;  // set up before the frame runs
    std::function<void()> stop;    // stops the loop once it has run
  };
  auto guest = [](uint8_t role) {
    return [role] {
      NetBattle = 1;
      NetRole = role;
      NetQueueLength = 1;  // the frame's own record: empty once it is used
    };
  };
  const Case cases[] = {
      {"opponent stalled", guest(nrOpponent), [this] { form().AppIdle(); }},
      {"spectator stalled", guest(nrSpectator), [this] { form().AppIdle(); }},
      {"host stalled",
       [] {
         NetBattle = 1;
         NetRole = nrHost;
         NetLagCount = 0;
       },
       [this] {
         NetLagCount = NetLagLimit;
         form().AppIdle();
       }},
      {"paused", [] {}, [this] { form().FormKeyDown(WindowKey::Space, false); }},
      {"waiting for a guest", [] {}, [this] {
         WaitingForGuest = 1;
         form().AppIdle();
       }},
  };
  StartBattle();
  form().MovieRecording = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NetBattle = WaitingForGuest = 0;
    w_.display.Saved.clear();
    c.before();
    FrameCounter = 4;
    ASSERT_FALSE(Pass());
    ASSERT_EQ(FrameCounter, 5);
    AddOverlayText(1, 10, 10, 9, 0, 0, "late");
    w_.journal.clear();
    c.stop();
    c.stop();  // the next stalled pass, the pause's end: nothing more to draw
    EXPECT_EQ(FrameCounter, 5);
    EXPECT_EQ(w_.Count("flush"), 1u);
    EXPECT_EQ(w_.Count("clear"), 0u);
    EXPECT_TRUE(w_.display.Saved.empty());
    const Strings texts = w_.Entries("text");
    EXPECT_NE(std::find(texts.begin(), texts.end(), "text Movie Rec"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "text late"), texts.end());
    ASSERT_FALSE(w_.journal.empty());
    EXPECT_EQ(w_.journal.front(), "flush");
    EXPECT_GE(w_.Count("present"), 1u);
  }

  // Going on after a frame not drawn: its sprites go before the next frame's logic.
  w_.journal.clear();
  NetBattle = WaitingForGuest = 0;
  FrameCounter = 4;
  ASSERT_FALSE(Pass());
  EXPECT_EQ(w_.journal, (Strings{"battle step"}));
  EXPECT_TRUE(Pass());
  ASSERT_GE(w_.journal.size(), 4u);
  EXPECT_EQ(Strings(w_.journal.begin(), w_.journal.begin() + 4),
            (Strings{"battle step", "clear", "battle step", "flush"}));
}

TEST_F(MainWindow, FailedFrameBitmapStopsRecordingWithOneReport) {
  Settings.AllowBmpOutput = 1;
  StartBattle();
  form().FormKeyDown(WindowKey::F3, false);
  w_.display.SaveWorks = false;
  for (int i = 0; i < 6; ++i) form().AppIdle();
  EXPECT_EQ(w_.display.Saved.size(), 1u);
  EXPECT_EQ(form().MovieRecording, 0);
  EXPECT_EQ(form().BmpCounter, 0);
  EXPECT_EQ(log_.size(), 1u);
}

TEST_F(MainWindow, NoFrameBitmapsOutsideBattles) {
  Settings.AllowBmpOutput = 1;
  Scene = 99;
  form().FormKeyDown(WindowKey::F3, false);
  for (int i = 0; i < 4; ++i) form().AppIdle();
  EXPECT_TRUE(w_.display.Saved.empty());
  EXPECT_TRUE(w_.Entries("Movie Rec").empty());
}

}  // namespace
