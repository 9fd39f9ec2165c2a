// Network play in one process: a host, an opponent and spectators, each a "PC" with
// its own copy of the shared globals, talking over loopback sessions on ports the
// system chooses. Every wait is a poll loop with a bounded count.
#include "shell/net_events.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <list>
#include <memory>

#include "frontend/net_messages.h"
#include "frontend/net_session.h"
#include "frontend/shell_hooks.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/session.h"
#include "shell/game_factory.h"
#include "shell/game_links.h"
#include "shell/main_window.h"
#include "state/game_state.h"

namespace {

constexpr int kMaxPolls = 4000;
using Bytes = std::vector<uint8_t>;

// Everything one PC keeps in globals that the network code reads or writes.
struct PcState {
  uint8_t WaitingForGuest = 0, NetBattle = 0, NetRole = 0, NetLowPrecision = 0, NetSkipFrame = 0;
  int32_t NetFrame = 0, NetLagCount = 0;
  uint8_t NetLagLimit = 20, NetStageCounter = 0, SpectatorRoomState = 0, RemoteReady = 0;
  uint32_t OpponentId = 0;
  int32_t NetQueueLength = 0;
  TNetInputRec* Head = nullptr;
  TNetInputRec* Tail = nullptr;
  uint8_t LastDirs = 0, LastButtons = 0;
  int32_t ResendCount = 0;
  uint8_t DetailLevel = 0, JoinAsk = 0;
  TNetFollow Follow;
  TNetWinF Win;
  int32_t Scene = 0, BattleRunning = 0, MenuScreen = 0, RoundsToWinMatch = 0;
  int16_t CursorCell[3] = {}, RandomPick[3] = {};
  TBattleInfo BattleInfo;
  TMatchSetup Selection;
  TGameSettings Settings;
  std::string Overlay0;

  void Save() {
    WaitingForGuest = ::WaitingForGuest; NetBattle = ::NetBattle; NetRole = ::NetRole;
    NetLowPrecision = ::NetLowPrecision; NetSkipFrame = ::NetSkipFrame; NetFrame = ::NetFrame;
    NetLagCount = ::NetLagCount; NetLagLimit = ::NetLagLimit; NetStageCounter = ::NetStageCounter;
    SpectatorRoomState = ::SpectatorRoomState; RemoteReady = ::RemoteReady;
    OpponentId = ::OpponentId; NetQueueLength = ::NetQueueLength;
    Head = NetQueueHead; Tail = NetQueueTail;
    LastDirs = NetLastSentDirs; LastButtons = NetLastSentButtons; ResendCount = NetResendCount;
    DetailLevel = NetDetailLevel; JoinAsk = NetJoinAsk; Follow = NetFollow; Win = NetWinF;
    Scene = ::Scene; BattleRunning = ::BattleRunning; MenuScreen = ::MenuScreen;
    RoundsToWinMatch = ::RoundsToWinMatch;
    std::copy(std::begin(::CursorCell), std::end(::CursorCell), CursorCell);
    std::copy(std::begin(::RandomPick), std::end(::RandomPick), RandomPick);
    BattleInfo = ::BattleInfo; Selection = ::Selection; Settings = ::Settings;
    Overlay0 = OverlayStrings[0];
  }
  void Load() const {
    ::WaitingForGuest = WaitingForGuest; ::NetBattle = NetBattle; ::NetRole = NetRole;
    ::NetLowPrecision = NetLowPrecision; ::NetSkipFrame = NetSkipFrame; ::NetFrame = NetFrame;
    ::NetLagCount = NetLagCount; ::NetLagLimit = NetLagLimit; ::NetStageCounter = NetStageCounter;
    ::SpectatorRoomState = SpectatorRoomState; ::RemoteReady = RemoteReady;
    ::OpponentId = OpponentId; ::NetQueueLength = NetQueueLength;
    NetQueueHead = Head; NetQueueTail = Tail;
    NetLastSentDirs = LastDirs; NetLastSentButtons = LastButtons; NetResendCount = ResendCount;
    NetDetailLevel = DetailLevel; NetJoinAsk = JoinAsk; NetFollow = Follow; NetWinF = Win;
    ::Scene = Scene; ::BattleRunning = BattleRunning; ::MenuScreen = MenuScreen;
    ::RoundsToWinMatch = RoundsToWinMatch;
    std::copy(std::begin(CursorCell), std::end(CursorCell), ::CursorCell);
    std::copy(std::begin(RandomPick), std::end(RandomPick), ::RandomPick);
    ::BattleInfo = BattleInfo; ::Selection = Selection; ::Settings = Settings;
    for (auto& t : OverlayTexts) t = TOverlayText{};
    for (auto& s : OverlayStrings) s.clear();
    OverlayStrings[0] = Overlay0;
    if (!Overlay0.empty()) OverlayTexts[0].Style = 1;
  }
};

struct Pc {
  std::string name;
  net::TDXPlay session;
  PcState state;
};

class NetPlay : public ::testing::Test {
 protected:
  std::list<Pc> pcs;
  Pc* active = nullptr;

  void SetUp() override {
    ResetGameState();
    ResetNetSession();
    NetShowMessage = [](std::string_view text) { Boxes().emplace_back(text); };
    Boxes().clear();
    logging::SetSink([](const std::string&) {});
  }
  void TearDown() override {
    for (Pc& pc : pcs) {
      With(pc, [&] {
        pc.session.Close();
        NetDelayQueueClear();
      });
    }
    DXPlay = nullptr;
    NetShowMessage = nullptr;
    NetTitleSetVariants = nullptr;
    NetTitleSkipTransition = nullptr;
    SetNetInputBitsSource(nullptr);
    SetNetDeviceReader(nullptr);
    logging::SetSink({});
    ResetNetSession();
    ResetGameState();
  }
  static std::vector<std::string>& Boxes() {
    static std::vector<std::string> boxes;
    return boxes;
  }

  Pc& NewPc(const std::string& name) {
    pcs.emplace_back();
    pcs.back().name = name;
    pcs.back().state.Settings.WinsPerMatch = 2;
    pcs.back().state.Settings.DetailLevel = 3;
    pcs.back().state.WaitingForGuest = 1;  // the versus menu's network item was chosen
    return pcs.back();
  }
  // Runs fn with pc's globals in place.
  void With(Pc& pc, const std::function<void()>& fn) {
    pc.state.Load();
    DXPlay = &pc.session;
    active = &pc;
    fn();
    pc.state.Save();
    DXPlay = nullptr;
    active = nullptr;
  }
  void PollAll() {
    for (Pc& pc : pcs) With(pc, [] { PollSessionEvents(); });
  }
  bool Until(const std::function<bool()>& done) {
    for (int i = 0; i < kMaxPolls; ++i) {
      PollAll();
      if (done()) return true;
      clk::SleepMs(1);
    }
    return false;
  }
  static bool Logged(const Pc& pc, const std::string& line) { return Times(pc, line) > 0; }
  static int Times(const Pc& pc, const std::string& line) {
    const auto& l = pc.state.Win.List1;
    return static_cast<int>(std::count(l.begin(), l.end(), line));
  }
  bool UntilLogged(const Pc& pc, const std::string& line) {
    return Until([&] { return Logged(pc, line); });
  }

  Pc& Host(uint8_t lowPrecision = 0) {
    Pc& h = NewPc("ホスト");
    h.state.NetLowPrecision = lowPrecision;
    h.state.RandomPick[1] = 3;
    h.state.RandomPick[2] = 5;
    h.state.NetStageCounter = 4;
    h.state.Settings.DetailLevel = 2;
    With(h, [&] { EXPECT_TRUE(h.session.Open(h.name, net::kAnyFreePort, "127.0.0.1")); });
    EXPECT_TRUE(UntilLogged(h, "<2Pの参加を待ちます>"));
    return h;
  }
  Pc& Joiner(Pc& host, const std::string& name, uint8_t ask, const std::string& lastLine) {
    Pc& j = NewPc(name);
    j.state.JoinAsk = ask;
    With(j, [&] { EXPECT_TRUE(j.session.Join("127.0.0.1", host.session.BoundPort(), name)); });
    EXPECT_TRUE(UntilLogged(j, lastLine)) << name;
    return j;
  }
  // One pass of the host's frame loop as far as the network goes: skip test, frame
  // count, and the input sends of the menus and of the frame loop itself.
  void HostPass(Pc& host) {
    With(host, [] {
      NetSkipFrame = (NetFrame % 2 == 0 && NetLowPrecision == 1) ? 1 : 0;
      ++NetFrame;
      if (NetSkipFrame == 0) {
        NetSendInputs(1, 2);  // the title object's update
        NetSendInputs(1, 2);  // after the frame's logic
      }
    });
  }
};

uint32_t IdOf(Pc& pc) { return pc.session.LocalPlayerId(); }

TEST_F(NetPlay, HostOpponentAndSpectatorsThroughASession) {
  Pc& host = Host();
  EXPECT_EQ(host.state.NetRole, nrHost);
  EXPECT_EQ(host.state.NetBattle, 0);
  EXPECT_EQ(host.state.NetQueueLength, 1);
  EXPECT_TRUE(host.state.Win.PasswordShown);
  EXPECT_TRUE(host.state.Win.Visible);
  EXPECT_EQ(host.state.Win.InfoLabel, "情報： 高精度, 2勝マッチ");
  EXPECT_TRUE(Logged(host, "<ホスト(1P)として参加しました>"));
  EXPECT_EQ(host.state.Win.LBox1, std::vector<std::string>{"ホスト"});

  // A spectator before any opponent follows the host at once.
  Pc& watcher = Joiner(host, "観戦者", jnAskWatch, "<対戦者はまだ不在です>");
  EXPECT_EQ(watcher.state.NetRole, nrSpectator);
  EXPECT_EQ(watcher.state.NetBattle, 1);
  EXPECT_EQ(watcher.state.OpponentId, IdOf(host));
  EXPECT_EQ(watcher.state.SpectatorRoomState, rsEmpty);
  EXPECT_FALSE(watcher.state.Win.PasswordShown);
  EXPECT_TRUE(Logged(watcher, "<ホストさんがオーナー(1P)です>"));
  EXPECT_TRUE(Logged(watcher, "<観戦者として入室しました>"));
  EXPECT_EQ(watcher.state.RoundsToWinMatch, 2);
  EXPECT_EQ(watcher.state.RandomPick[1], 3);
  EXPECT_EQ(watcher.state.RandomPick[2], 5);
  EXPECT_EQ(watcher.state.NetStageCounter, 4);
  EXPECT_EQ(watcher.state.DetailLevel, 2);
  EXPECT_EQ(watcher.state.Win.InfoLabel, "情報： 高精度, 2勝マッチ");
  EXPECT_TRUE(Logged(host, "<観戦者さんが入室しました>"));
  EXPECT_TRUE(Logged(host, "<観戦者さんが観戦されます>"));

  Pc& opp = Joiner(host, "対戦者", jnAskPlay, "<対戦者として入室しました>");
  EXPECT_EQ(opp.state.NetRole, nrOpponent);
  ASSERT_TRUE(UntilLogged(host, "<バトルを開始します>"));
  EXPECT_TRUE(Logged(host, "<対戦者さんは対戦者です>"));
  EXPECT_EQ(host.state.OpponentId, IdOf(opp));
  EXPECT_EQ(host.state.NetBattle, 1);
  ASSERT_TRUE(UntilLogged(watcher, "<対戦者さんが入室しました>"));
  EXPECT_EQ(watcher.state.Win.LBox1, (std::vector<std::string>{"ホスト", "観戦者", "対戦者"}));

  // A second player asking to play watches and is told that fighters are being chosen.
  Pc& late = Joiner(host, "遅刻", jnAskPlay, "<バトル開始までお待ちください>");
  EXPECT_TRUE(Logged(late, "<対戦者として入室できませんでした>"));
  EXPECT_TRUE(Logged(late, "<観戦者として入室します>"));
  EXPECT_TRUE(Logged(late, "<現在キャラ選択中です>"));
  EXPECT_EQ(late.state.SpectatorRoomState, rsSelecting);
  EXPECT_EQ(late.state.NetRole, nrSpectator);
  EXPECT_TRUE(Logged(host, "<遅刻さんが対戦者として入室しようとしました>"));
  EXPECT_TRUE(Logged(host, "<･･･が、既に対戦者が居るので観戦者として扱います>"));
  EXPECT_EQ(host.state.OpponentId, IdOf(opp));

  // Inputs: followed by the spectator and the opponent, ignored by the waiting one.
  SetNetInputBitsSource([](int p) -> uint8_t { return p == 1 ? 0x95 : 0x2A; });
  HostPass(host);
  ASSERT_TRUE(Until([&] { return watcher.state.NetQueueLength == 1 && opp.state.NetQueueLength == 1; }));
  ASSERT_NE(watcher.state.Head, nullptr);
  EXPECT_EQ(watcher.state.Head->Dirs1, 0x5);
  EXPECT_EQ(watcher.state.Head->Buttons1, 0x9);
  EXPECT_EQ(watcher.state.Head->Dirs2, 0xA);
  EXPECT_EQ(watcher.state.Head->Buttons2, 0x2);
  EXPECT_EQ(late.state.NetQueueLength, 0);

  // The opponent's input reaches the host's single record.
  SetNetDeviceReader([] {
    TNetDeviceState s;
    s.Keys[3] = true;  // right
    s.Keys[5] = true;  // button 2
    return s;
  });
  host.state.NetLagCount = 15;
  With(opp, [] { NetSendLocalInput(); });
  ASSERT_TRUE(Until([&] { return host.state.NetLagCount == 0; }));
  EXPECT_EQ(host.state.NetQueueLength, 1);
  EXPECT_EQ(host.state.Head->Dirs2, 0x2);
  EXPECT_EQ(host.state.Head->Buttons2, 0x2);

  // Chat in Japanese reaches everyone else; an empty line only the sender's log.
  With(watcher, [] { NetSendChat("がんばれ！\x01"); });
  for (Pc* pc : {&host, &opp, &late}) ASSERT_TRUE(UntilLogged(*pc, "観戦者: がんばれ！ "));
  EXPECT_TRUE(Logged(watcher, "観戦者: がんばれ！ "));
  With(opp, [] { NetSendChat(""); });
  With(opp, [] { NetSendChat("ok"); });
  ASSERT_TRUE(UntilLogged(host, "対戦者: ok"));
  EXPECT_FALSE(Logged(host, "対戦者: "));
  EXPECT_TRUE(Logged(opp, "対戦者: "));

  // Settings sent again.
  host.state.Settings.WinsPerMatch = 3;
  host.state.NetLowPrecision = 1;
  With(host, [&] { NetSendSettings(IdOf(watcher)); });
  ASSERT_TRUE(Until([&] { return watcher.state.RoundsToWinMatch == 3; }));
  EXPECT_EQ(watcher.state.Win.InfoLabel, "情報： 低精度, 3勝マッチ");
  host.state.NetLowPrecision = 0;

  // Battle start: the waiting spectator starts watching with the host's choices.
  uint8_t titleVariants[2] = {9, 9};
  static uint8_t* variantsOut = titleVariants;
  NetTitleSetVariants = [](uint8_t a, uint8_t b) {
    variantsOut[0] = a;
    variantsOut[1] = b;
  };
  With(host, [&] {
    CursorCell[1] = 4;
    CursorCell[2] = 12;
    Selection.Players[1].CharId = 2;
    Selection.Players[2].CharId = 10;
    Selection.Players[1].Variant = 1;
    Selection.Players[2].Variant = 0;
    BattleInfo.StageKind = 6;
    BattleInfo.SeedCounter = 1234;
    BattleInfo.StartCharge = 1000;
    NetSendBattleStart();
    BattleRunning = 1;
  });
  ASSERT_TRUE(UntilLogged(late, "<準備が完了しました。観戦を開始します>"));
  EXPECT_EQ(late.state.SpectatorRoomState, 0);
  EXPECT_EQ(late.state.Scene, scStartBattle);
  EXPECT_EQ(late.state.MenuScreen, msCharSelect);
  EXPECT_EQ(late.state.CursorCell[1], 4);
  EXPECT_EQ(late.state.CursorCell[2], 12);
  EXPECT_EQ(late.state.Selection.Players[1].CharId, 2);
  EXPECT_EQ(late.state.Selection.Players[2].CharId, 10);
  EXPECT_EQ(late.state.Selection.Players[1].Variant, 1);
  EXPECT_EQ(late.state.Selection.Stage, 6);
  EXPECT_EQ(late.state.BattleInfo.StageKind, 6);
  EXPECT_EQ(late.state.BattleInfo.StartCharge, 1000);
  EXPECT_EQ(late.state.BattleInfo.SeedCounter, 1234);
  EXPECT_EQ(late.state.Overlay0, "Please Wait...");
  EXPECT_EQ(titleVariants[0], 1);
  EXPECT_EQ(titleVariants[1], 0);
  ASSERT_TRUE(Until([&] { return opp.state.BattleInfo.SeedCounter == 1234; }));
  EXPECT_EQ(opp.state.Scene, scMenus);  // the opponent gets there through its own menus
  EXPECT_EQ(opp.state.BattleInfo.StageKind, 0);
  // The host's stage waits for the battle each of them starts.
  for (Pc* pc : {&opp, &watcher, &late}) {
    ASSERT_TRUE(Until([&] { return pc->state.BattleInfo.SeedCounter == 1234; })) << pc->name;
    EXPECT_EQ(pc->state.Follow.HostStage, 6) << pc->name;
  }

  // A spectator joining during the battle waits for its end.
  Pc& later = Joiner(host, "後から", jnAskWatch, "<この対戦が終わるまでお待ちください>");
  EXPECT_EQ(later.state.SpectatorRoomState, rsFighting);
  EXPECT_TRUE(Logged(later, "<現在対戦中です>"));

  // Battle end: new random picks everywhere.
  static bool skipped = false;
  NetTitleSkipTransition = [] { skipped = true; };
  With(host, [&] {
    BattleRunning = 0;
    CursorCell[1] = 1;
    CursorCell[2] = 2;
    RandomPick[1] = 6;
    RandomPick[2] = 7;
    NetSendBattleEnd();
  });
  ASSERT_TRUE(UntilLogged(later, "<対戦が終了しました。観戦を開始します>"));
  EXPECT_TRUE(skipped);
  EXPECT_EQ(later.state.SpectatorRoomState, 0);
  for (Pc* pc : {&opp, &watcher, &late}) {
    ASSERT_TRUE(UntilLogged(*pc, "<対戦終了: キャラ選択に戻ります>")) << pc->name;
    EXPECT_EQ(pc->state.Follow.HostStage, -1) << pc->name;  // not for a later battle
    EXPECT_EQ(pc->state.RandomPick[1], 6);
    EXPECT_EQ(pc->state.RandomPick[2], 7);
    EXPECT_EQ(pc->state.CursorCell[2], 2);
  }

  // The opponent leaves: the host's network battle ends, the session stays.
  uint32_t oppId = IdOf(opp);
  With(opp, [&] { opp.session.Close(); });
  ASSERT_TRUE(UntilLogged(host, "<対戦者不在のため、通信対戦解除します>"));
  EXPECT_TRUE(Logged(host, "<対戦者さんが退場しました>"));
  EXPECT_EQ(host.state.NetBattle, 0);
  EXPECT_EQ(host.state.WaitingForGuest, 0);
  EXPECT_EQ(host.state.OpponentId, oppId);
  EXPECT_TRUE(host.session.Opened());
  ASSERT_TRUE(UntilLogged(watcher, "<対戦者さんが退場しました>"));
  EXPECT_FALSE(Logged(watcher, "<対戦者不在のため、通信対戦解除します>"));
  EXPECT_EQ(opp.state.OpponentId, 0u);
  EXPECT_EQ(opp.state.NetBattle, 0);
  EXPECT_EQ(opp.state.NetQueueLength, 0);
  EXPECT_EQ(opp.state.Head, nullptr);

  // After the opponent has left, asking to play is refused.
  Pc& third = Joiner(host, "三人目", jnAskPlay, "<バトル開始までお待ちください>");
  EXPECT_TRUE(Logged(third, "<対戦者として入室できませんでした>"));

  // The host goes away: the connection is lost for everyone else.
  With(host, [&] { host.session.Close(); });
  EXPECT_EQ(host.state.NetBattle, 0);
  ASSERT_TRUE(UntilLogged(watcher, "<通信が切れました>"));
  for (int i = 0; i < 20; ++i) PollAll();  // the session's close event after its host's departure
  for (Pc* pc : {&host, &watcher}) {
    EXPECT_EQ(Times(*pc, "<通信が切れました>"), 1) << pc->name;
    EXPECT_TRUE(pc->state.Win.LBox1.empty()) << pc->name;
    EXPECT_FALSE(pc->state.Win.InSession) << pc->name;
  }
  EXPECT_TRUE(Logged(watcher, "<ホストさんが退場しました>"));
  EXPECT_TRUE(Logged(watcher, "<対戦者不在のため、通信対戦解除します>"));
  ASSERT_TRUE(Until([&] { return watcher.state.OpponentId == 0; }));
  EXPECT_EQ(watcher.state.NetBattle, 0);
  EXPECT_EQ(watcher.state.WaitingForGuest, 0);
  EXPECT_EQ(watcher.state.NetQueueLength, 0);
  EXPECT_EQ(watcher.state.Head, nullptr);
}

// A spectator watching a battle when a player leaves. It cannot tell the opponent
// from another spectator: the host's inputs tell. It plays what it has, then ends the
// battle and waits for the next one: at once when nobody but the host is left who
// could have been playing, else once the host's inputs have stayed away long enough;
// never when the host goes on.
TEST_F(NetPlay, SpectatorWhoseBattleLosesAPlayer) {
  struct Case {
    const char* name;
    bool secondWatcher;    // another spectator is there
    bool opponentLeaves;   // else the other spectator leaves
    bool endsAtOnce, endsAfterTheWait;
  };
  for (Case c : {Case{"the opponent, nobody else there", false, true, true, true},
                 Case{"the opponent, another spectator there", true, true, false, true},
                 Case{"the other spectator", true, false, false, false}}) {
    SCOPED_TRACE(c.name);
    Pc& host = Host();
    Pc& watcher = Joiner(host, "観戦者", jnAskWatch, "<対戦者はまだ不在です>");
    Pc* other = c.secondWatcher ? &Joiner(host, "観戦者2", jnAskWatch, "<対戦者はまだ不在です>") : nullptr;
    Pc& opp = Joiner(host, "対戦者", jnAskPlay, "<対戦者として入室しました>");
    ASSERT_TRUE(Until([&] { return host.state.NetBattle == 1 && watcher.state.Win.LBox1.size() == (other ? 4u : 3u); }));
    watcher.state.BattleRunning = 1;  // watching a battle
    watcher.state.Scene = scBattleToMenu;
    HostPass(host);
    ASSERT_TRUE(Until([&] { return watcher.state.NetQueueLength == 1; }));

    Pc& leaver = c.opponentLeaves ? opp : *other;
    With(leaver, [&] { leaver.session.Close(); });
    ASSERT_TRUE(UntilLogged(watcher, "<" + leaver.name + "さんが退場しました>"));
    if (!c.opponentLeaves) {
      HostPass(host);  // the host goes on
      ASSERT_TRUE(Until([&] { return watcher.state.NetQueueLength == 2; }));
    }
    auto ends = [&](uint32_t stalledMs) {
      bool ended = false;
      With(watcher, [&] { ended = EndLostWatch(stalledMs); });
      return ended;
    };
    // The inputs it has are played first: the frame loop asks only with an empty queue.
    bool ended = ends(0);
    EXPECT_EQ(ended, c.endsAtOnce);
    if (!ended) {
      ended = ends(kLostWatchWaitMs - 1) || ends(kLostWatchWaitMs);
      EXPECT_EQ(ended, c.endsAfterTheWait);
    }
    EXPECT_EQ(ends(kLostWatchWaitMs), false);  // once
    EXPECT_EQ(Logged(watcher, kLostWatchText), ended);
    EXPECT_EQ(Logged(watcher, "<バトル開始までお待ちください>"), ended);
    EXPECT_EQ(watcher.state.BattleRunning, ended ? 0 : 1);
    EXPECT_EQ(watcher.state.Scene, scBattleToMenu);  // the frame loop's way back to the menus
    EXPECT_EQ(watcher.state.SpectatorRoomState, ended ? rsSelecting : 0);
    EXPECT_EQ(watcher.state.NetQueueLength == 0, ended);
    EXPECT_EQ(watcher.state.NetBattle, 1);  // still in the session, waiting for a battle
    EXPECT_TRUE(watcher.session.Opened());
    EXPECT_FALSE(Logged(watcher, "<対戦者不在のため、通信対戦解除します>"));

    for (Pc& pc : pcs) With(pc, [&] {
        pc.session.Close();
        NetDelayQueueClear();
      });
    pcs.clear();
  }
}

// Esc ends a player's session, in a battle or on the character select: its log
// window says so once, shows no players, and its chat line takes no text until the
// next session opens. The window stays up.
TEST_F(NetPlay, EscEndsTheSessionInTheLogWindow) {
  struct Case {
    const char* who;  // the host, the opponent or the spectator presses Esc
    bool inBattle;    // else on the character select
  };
  for (Case c : {Case{"ホスト", true}, Case{"ホスト", false}, Case{"対戦者", true}, Case{"対戦者", false},
                 Case{"観戦者", true}, Case{"観戦者", false}}) {
    SCOPED_TRACE(::testing::Message() << c.who << (c.inBattle ? ", in a battle" : ", on the select"));
    Pc& host = Host();
    Pc& opp = Joiner(host, "対戦者", jnAskPlay, "<対戦者として入室しました>");
    Pc& watcher = Joiner(host, "観戦者", jnAskWatch, "<現在キャラ選択中です>");
    ASSERT_TRUE(Until([&] { return host.state.Win.LBox1.size() == 3u && opp.state.Win.LBox1.size() == 3u; }));
    Pc& pc = c.who == host.name ? host : c.who == opp.name ? opp : watcher;
    pc.state.Win.Edit1 = "書きかけ";
    With(pc, [&] {
      TGameFactory factory;
      TNetSessionLink link;
      TForm1 form(TWindowServices{nullptr, nullptr, &factory, &link, nullptr, nullptr});
      if (c.inBattle) {
        BattleRunning = 1;
      } else {
        MenuScreen = msCharSelect;
        form.TitleMenus = factory.CreateCharSelect();
      }
      form.FormKeyDown(WindowKey::Escape, false);
      EXPECT_FALSE(pc.session.Opened());
    });
    ASSERT_TRUE(UntilLogged(pc, "<通信が切れました>"));
    for (int i = 0; i < 20; ++i) PollAll();
    const TNetWinF& win = pc.state.Win;
    EXPECT_EQ(Times(pc, "<通信が切れました>"), 1);
    EXPECT_TRUE(win.LBox1.empty());
    EXPECT_TRUE(win.Visible);
    EXPECT_FALSE(win.InSession);
    EXPECT_EQ(win.Edit1, "");
    EXPECT_EQ(pc.state.NetBattle, 0);
    EXPECT_EQ(pc.state.WaitingForGuest, 0);
    // Nobody else's session ended with it, unless it was the host's.
    for (Pc* other : {&host, &opp, &watcher}) {
      if (other == &pc) continue;
      if (&pc == &host) {
        ASSERT_TRUE(UntilLogged(*other, "<通信が切れました>")) << other->name;
      }
      EXPECT_EQ(Times(*other, "<通信が切れました>"), &pc == &host ? 1 : 0) << other->name;
      EXPECT_EQ(other->state.Win.InSession, &pc != &host) << other->name;
    }

    // A new session takes chat again.
    if (&pc == &host) {
      With(pc, [&] { EXPECT_TRUE(pc.session.Open(pc.name, net::kAnyFreePort, "127.0.0.1")); });
      ASSERT_TRUE(UntilLogged(pc, "<2Pの参加を待ちます>"));
    } else {
      pc.state.JoinAsk = jnAskWatch;
      With(pc, [&] { EXPECT_TRUE(pc.session.Join("127.0.0.1", host.session.BoundPort(), pc.name)); });
      ASSERT_TRUE(Until([&] { return pc.state.Win.InSession && pc.state.Win.LBox1.size() == 3u; }));
    }
    EXPECT_TRUE(pc.state.Win.InSession);
    With(pc, [] { NetSendChat("ただいま"); });
    EXPECT_TRUE(Logged(pc, pc.name + ": ただいま"));

    for (Pc& each : pcs) {
      With(each, [&] {
        each.session.Close();
        NetDelayQueueClear();
      });
    }
    pcs.clear();
  }
}

TEST_F(NetPlay, QueueLimitClosesTheSession) {
  Pc& host = Host();
  Pc& watcher = Joiner(host, "観戦者", jnAskWatch, "<対戦者はまだ不在です>");
  Pc& opp = Joiner(host, "対戦者", jnAskPlay, "<対戦者として入室しました>");
  ASSERT_TRUE(Until([&] { return host.state.NetBattle == 1; }));
  With(watcher, [] {
    for (int i = 0; i < kNetQueueLimit; ++i) NetQueueAppend(0, 0, 0, 0);
  });
  // With the limit queued one more is still taken.
  HostPass(host);
  ASSERT_TRUE(Until([&] { return watcher.state.NetQueueLength == kNetQueueLimit + 1; }));
  EXPECT_TRUE(Boxes().empty());
  EXPECT_TRUE(watcher.session.Opened());

  // Three more at once: the first that finds the queue full closes the session,
  // and nothing after it is looked at.
  HostPass(host);
  HostPass(host);
  HostPass(host);
  ASSERT_TRUE(Until([&] { return !watcher.session.Opened() && watcher.state.NetQueueLength == 0; }));
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"<観戦の遅延が20秒を超えました！>", "<一旦切断します>"}));
  EXPECT_EQ(Times(watcher, "<通信が切れました>"), 1);
  EXPECT_EQ(watcher.state.NetBattle, 0);
  EXPECT_EQ(watcher.state.Head, nullptr);
  // The opponent keeps playing.
  ASSERT_TRUE(Until([&] { return opp.state.NetQueueLength == 4; }));
  ASSERT_TRUE(UntilLogged(host, "<観戦者さんが退場しました>"));
  EXPECT_EQ(host.state.NetBattle, 1);
}

TEST_F(NetPlay, LockstepSendsOneInputPerHostPass) {
  for (uint8_t low : {0, 1}) {
    SCOPED_TRACE(low ? "low precision" : "high precision");
    Pc& host = Host(low);
    Pc& opp = Joiner(host, "対戦者", jnAskPlay, "<対戦者として入室しました>");
    Pc& watcher = Joiner(host, "観戦者", jnAskWatch, "<現在キャラ選択中です>");
    ASSERT_TRUE(Until([&] { return host.state.NetBattle == 1; }));
    static int pass = 0;
    pass = 0;
    SetNetInputBitsSource([](int p) -> uint8_t { return static_cast<uint8_t>(p == 1 ? pass : 0); });
    for (pass = 1; pass <= 10; ++pass) HostPass(host);
    int expected = low ? 5 : 10;
    ASSERT_TRUE(Until([&] { return opp.state.NetQueueLength == expected; }));
    // Nothing more is on its way.
    for (int i = 0; i < 50; ++i) PollAll();
    EXPECT_EQ(opp.state.NetQueueLength, expected);
    // With low precision only frames whose count before the pass is odd send:
    // passes 2, 4, 6, 8 and 10.
    std::vector<int> got;
    for (TNetInputRec* r = opp.state.Head; r; r = r->Next) got.push_back(r->Dirs1 | r->Buttons1 << 4);
    std::vector<int> want;
    for (int p = 1; p <= 10; ++p)
      if (!low || p % 2 == 0) want.push_back(p);
    EXPECT_EQ(got, want);
    EXPECT_EQ(watcher.state.NetQueueLength, 0);  // it waits for the next battle
    TearDown();
    pcs.clear();
    SetUp();
  }
}

TEST_F(NetPlay, OpponentResendsAnUnchangedInputEveryFifthCall) {
  Pc& host = NewPc("ホスト");
  With(host, [&] { ASSERT_TRUE(host.session.Open(host.name, net::kAnyFreePort, "127.0.0.1")); });
  Pc& opp = NewPc("対戦者");
  opp.state.JoinAsk = jnAskPlay;
  With(opp, [&] { ASSERT_TRUE(opp.session.Join("127.0.0.1", host.session.BoundPort(), "対戦者")); });
  // The host side is polled by hand here, to see what arrives and in which order.
  // After each call the opponent sends a chat line naming the call, so that every
  // input can be told which call sent it.
  std::vector<std::vector<uint8_t>> inputs;
  std::vector<int> sentOn;
  int lastMarker = 0;
  auto pump = [&] {
    With(opp, [] { PollSessionEvents(); });
    net::SessionEvent ev;
    while (host.session.Poll(ev)) {
      if (ev.Kind != net::SessionEventKind::Message || ev.Data.size() < 8) continue;
      if (ev.Data[4] == nmInput) {
        inputs.push_back(ev.Data);
        sentOn.push_back(lastMarker + 1);
      } else if (ev.Data[4] == nmChat) {
        lastMarker = std::stoi(std::string(ev.Data.begin() + 7, ev.Data.begin() + 7 + ev.Data[6]));
      }
    }
  };
  for (int i = 0; i < kMaxPolls && opp.state.NetBattle == 0; ++i) {
    pump();
    clk::SleepMs(1);
  }
  ASSERT_EQ(opp.state.NetBattle, 1);

  static TNetDeviceState device;
  device = {};
  device.Keys[0] = true;  // up
  device.Keys[4] = true;  // button 1
  SetNetDeviceReader([] { return device; });
  for (int call = 1; call <= 14; ++call) {
    if (call == 12) device.Keys[0] = false;
    With(opp, [&] {
      NetSendLocalInput();
      NetSendChat(std::to_string(call));
    });
  }
  for (int i = 0; i < kMaxPolls && lastMarker < 14; ++i) {
    pump();
    clk::SleepMs(1);
  }
  ASSERT_EQ(lastMarker, 14);
  EXPECT_EQ(sentOn, (std::vector<int>{1, 6, 11, 12}));
  ASSERT_FALSE(inputs.empty());
  // Player 2's fields carry the input; player 1's are 0.
  EXPECT_EQ(inputs[0], (std::vector<uint8_t>{0, 0, 0, 0, 1, 0, 0, 0x1, 0, 0x1, 0, 0}));
  EXPECT_EQ(inputs.back()[7], 0);
}

// Hostile or misdirected messages change nothing.
TEST_F(NetPlay, HostileMessagesAreDroppedWithoutEffect) {
  constexpr uint32_t kHost = 77, kOpp = 55, kOther = 99;
  TNetHostSettingsMsg hs;
  hs.WinsPerMatch = 3;
  Bytes goodHs = EncodeNetHostSettings(hs);
  TNetBattleMsg bm;
  bm.CharId[1] = 3;
  Bytes goodStart = EncodeNetBattle(bm);
  TNetInputMsg im;
  im.Dirs[1] = 1;
  Bytes goodInput = EncodeNetInput(im);
  auto with = [](Bytes b, size_t at, uint8_t v) {
    b.at(at) = v;
    return b;
  };
  struct Case {
    const char* what;
    bool atHost;
    uint32_t sender;
    Bytes data;
    int32_t battleRunning = 0;
  };
  const Case cases[] = {
      {"short input", false, kHost, Bytes(goodInput.begin(), goodInput.end() - 2)},
      {"unknown kind", false, kHost, with(goodInput, 4, 9)},
      {"first word", false, kHost, with(goodInput, 2, 1)},
      {"bad direction bits", false, kHost, with(goodInput, 6, 0xF0)},
      {"bad rounds", false, kHost, with(goodHs, 7, 0)},
      {"bad pick", false, kHost, with(goodHs, 9, 40)},
      {"bad stage counter", false, kHost, with(goodHs, 14, 200)},
      {"bad character", false, kHost, with(goodStart, 9, 77)},
      {"bad stage", false, kHost, with(goodStart, 13, 10)},
      {"bad room state", false, kHost, EncodeNetJoin({jnRoomState, 3})},
      {"input from a spectator", false, kOther, goodInput},
      {"settings from a spectator", false, kOther, goodHs},
      {"forged battle start", false, kOther, goodStart},
      {"forged acceptance", false, kOther, EncodeNetJoin({jnAccepted, 0})},
      {"forged room state", false, kOther, EncodeNetJoin({jnRoomState, rsFighting})},
      {"join request at a joiner", false, kOther, EncodeNetJoin({jnAskPlay, 0})},
      {"battle start during a battle", false, kHost, goodStart, 1},
      {"input at the host from a spectator", true, kOther, goodInput},
      {"input at the host with bad bits", true, kOpp, with(goodInput, 9, 0x10)},
      {"reply at the host", true, kOpp, EncodeNetJoin({jnRefused, 0})},
      {"settings at the host", true, kOpp, goodHs},
      {"battle message at the host", true, kOpp, goodStart},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pc pc;
    PcState& s = pc.state;
    s.WaitingForGuest = 1;
    s.NetBattle = 1;
    s.BattleRunning = c.battleRunning;
    if (c.atHost) {
      s.NetRole = nrHost;
      s.OpponentId = kOpp;
      s.NetLagCount = 9;
    } else {
      s.NetRole = nrSpectator;
      s.OpponentId = kHost;
      s.SpectatorRoomState = 1;  // waiting: a battle start would take effect
    }
    s.Load();
    if (c.atHost) NetQueueAppend(1, 2, 3, 4);
    s.Save();
    PcState before = s;
    s.Load();
    DXPlay1Message(c.sender, c.data);
    s.Save();
    EXPECT_EQ(s.NetRole, before.NetRole);
    EXPECT_EQ(s.NetBattle, before.NetBattle);
    EXPECT_EQ(s.OpponentId, before.OpponentId);
    EXPECT_EQ(s.SpectatorRoomState, before.SpectatorRoomState);
    EXPECT_EQ(s.NetLagCount, before.NetLagCount);
    EXPECT_EQ(s.NetQueueLength, before.NetQueueLength);
    EXPECT_EQ(s.RoundsToWinMatch, before.RoundsToWinMatch);
    EXPECT_EQ(s.RandomPick[1], before.RandomPick[1]);
    EXPECT_EQ(s.NetStageCounter, before.NetStageCounter);
    EXPECT_EQ(s.Scene, before.Scene);
    EXPECT_EQ(s.BattleInfo.SeedCounter, before.BattleInfo.SeedCounter);
    EXPECT_EQ(s.Selection.Players[1].CharId, before.Selection.Players[1].CharId);
    EXPECT_TRUE(s.Win.List1.empty());
    if (c.atHost) {
      ASSERT_NE(s.Head, nullptr);
      EXPECT_EQ(s.Head->Dirs1, 1);
      EXPECT_EQ(s.Head->Buttons2, 4);
    }
    s.Load();
    NetDelayQueueClear();
  }
}

// A host that sends bytes 11 to 13 as reserved zeros still delivers its rounds,
// precision, random picks and stage counter; the joiner keeps its own detail level.
// A host that sends its level has it used.
TEST_F(NetPlay, HostSettingsWithTheReservedBytesZeroAreTaken) {
  constexpr uint32_t kHost = 77;
  TNetHostSettingsMsg hs;
  hs.WinsPerMatch = 3;
  hs.LowPrecision = 1;
  hs.RandomPick[1] = 5;
  hs.RandomPick[2] = 2;
  hs.StageCounter = 6;
  for (const uint8_t sent : {uint8_t{0}, uint8_t{1}}) {
    SCOPED_TRACE(static_cast<int>(sent));
    hs.DetailLevel = sent;
    Bytes data = EncodeNetHostSettings(hs);
    data.at(12) = data.at(13) = 0;
    Pc& pc = NewPc("joiner");
    pc.state.NetRole = nrOpponent;
    pc.state.NetBattle = 1;
    pc.state.OpponentId = kHost;
    pc.state.Settings.DetailLevel = 2;
    With(pc, [&] {
      DXPlay1Message(kHost, data);
      EXPECT_EQ(RoundsToWinMatch, 3);
      EXPECT_EQ(NetLowPrecision, 1);
      EXPECT_EQ(RandomPick[1], 5);
      EXPECT_EQ(RandomPick[2], 2);
      EXPECT_EQ(NetStageCounter, 6);
      EXPECT_EQ(BattleDetailLevel(), sent == 0 ? 2 : 1);
    });
  }
}

TEST(NetPassword, CodecAndItsEdges) {
  EXPECT_EQ(ByteToPassLetters(0), "AA");
  EXPECT_EQ(ByteToPassLetters(255), "PP");
  EXPECT_EQ(ByteToPassLetters(0xA7), "KH");
  const std::array<uint8_t, 4> addrs[] = {{10, 0, 0, 1}, {172, 16, 254, 3}, {255, 255, 255, 255}, {0, 0, 0, 0}};
  for (const auto& a : addrs) {
    std::string dotted = std::to_string(a[0]) + "." + std::to_string(a[1]) + "." +
                         std::to_string(a[2]) + "." + std::to_string(a[3]);
    EXPECT_EQ(PassLettersToIp(NetPassword(a)), dotted);
  }
  EXPECT_EQ(PassLettersToIp("AKAAAAAB"), "10.0.0.1");
  EXPECT_EQ(PassLettersToIp("AKAAAAA"), "");
  EXPECT_EQ(PassLettersToIp("AKAAAAABXYZ"), "10.0.0.1");
  // Lower case decodes to other bytes, modulo 256: 'a' is 32 above 'A'.
  EXPECT_EQ(PassLettersToIp("aaAAAAAA"), "32.0.0.0");  // (32 × 16 + 32) mod 256
  // Below "A" wraps as well: '0' is 17 below.
  EXPECT_EQ(PassLettersToIp("A0AAAAAA"), "239.0.0.0");
}

TEST(NetLocalInput, KeysAndStick) {
  TNetDeviceState s;
  uint8_t d = 0, b = 0;
  s.Keys[0] = s.Keys[7] = true;  // up, button 4
  NetLocalInputBytes(s, d, b);
  EXPECT_EQ(d, 0x1);
  EXPECT_EQ(b, 0x8);
  s = {};
  s.AxisX = -1;
  s.AxisY = 1;
  NetLocalInputBytes(s, d, b);
  EXPECT_EQ(d, 0x4 | 0x8);
  s.AxisX = 1;
  s.AxisY = -1;
  s.Keys[1] = true;  // down held while the stick points up: both
  NetLocalInputBytes(s, d, b);
  EXPECT_EQ(d, 0x2 | 0x1 | 0x8);
}

TEST(NetQueue, PopOnlyInNetworkModeAndClearFreesAll) {
  ResetGameState();
  ResetNetSession();
  for (int i = 0; i < 3; ++i) NetQueueAppend(static_cast<uint8_t>(i), 0, 0, 0);
  NetDelayQueuePop();
  EXPECT_EQ(NetQueueLength, 3);  // not in network mode
  WaitingForGuest = 1;
  NetDelayQueuePop();
  EXPECT_EQ(NetQueueLength, 2);
  EXPECT_EQ(NetQueueHead->Dirs1, 1);
  NetSessionClosed();
  EXPECT_EQ(NetQueueLength, 0);
  EXPECT_EQ(NetQueueHead, nullptr);
  EXPECT_EQ(NetQueueTail, nullptr);
  NetDelayQueuePop();
  EXPECT_EQ(NetQueueLength, 0);
  // The start-up reset empties the queue too.
  NetQueueAppend(0, 0, 0, 0);
  InitGameState();
  EXPECT_EQ(NetQueueHead, nullptr);
  ResetGameState();
}

}  // namespace
