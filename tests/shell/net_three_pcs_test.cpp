// Network play between three processes of this test program on loopback: a host, an
// opponent and a spectator, each the whole game (main window, frame loop, title
// menus, character select, battles) over a silent picture (net_pcs_harness.h). They
// host and join through the set-up dialog's handlers, chat in Japanese both ways, pick
// Tchain and Tkanna, and fight whole matches; every battle frame's state hash is
// written down, and the parent test compares them. The spectator joins in each room
// state (no opponent yet, fighters being chosen, a battle running); at the end the
// opponent leaves. Two PCs play alone in two more cases: a host whose settings file
// was edited by hand, and a host and opponent with the tests' lossy relay (run by the
// parent) between them. Every wait is bounded; a child that runs out of time fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "fakes/lossy_relay.h"
#include "fakes/temp_dir.h"
#include "frontend/settings_file.h"
#include "net_pcs_harness.h"

namespace {

using namespace pcs;

// How long a child may take for the whole play, and the parent for all of them.
constexpr auto kChildTime = std::chrono::seconds(240);
constexpr auto kParentTime = std::chrono::seconds(270);

const ChildCase kChild{"NetThreePcs.Child", "KIRAMETH_NET_"};

const char* kChatOpponent = "よろしくお願いします！";
const char* kChatHost = "こちらこそ、手加減なしで。";

// The joiners' places on the board of progress (see JoinerSlot).
struct ProgressBoard {
  JoinerSlot Opponent, Spectator;
};

// The board lives in a file of the test's folder, mapped by every process.
ProgressBoard* MapProgressBoard(const std::string& folder) { return MapShared<ProgressBoard>(folder + "/progress"); }

// The opponent at the character select: picks Tkanna for player 2 and waits for the
// battle to start.
void OpponentPicksAndStarts(Pc& pc) {
  ASSERT_TRUE(pc.Until([&] { return pc.Selecting(); }));
  // The host reads the last keys this PC sent until newer ones come, and this PC
  // sees the host's frames only as they leave its queue: the fight's last steps
  // may have moved player 2's cursor on the host after the host's battle ended.
  // Back to Tkanna one step at a time, looking only once this PC has played the
  // host's frames past its last keys.
  constexpr int16_t kKannaCell = 2;
  auto settle = [&] { pc.Hold(0, NetQueueLength + 30); };
  settle();
  for (int i = 0; i < 26 && CursorCell[2] != kKannaCell && pc.TimeLeft(); ++i) {
    pc.Press(CursorCell[2] > kKannaCell ? ibLeft : ibRight);
    settle();
  }
  ASSERT_EQ(CursorCell[2], kKannaCell);
  ASSERT_TRUE(
      pc.Until([&] { return pc.Top()->Confirmed[2] != 0 || pc.Top()->SelectPhase != spFighters; }, pc.TappingA()));
  ASSERT_TRUE(pc.Until([] { return BattleRunning == 1; }));
}

// The host: opens the session, waits for the opponent, answers its chat, picks
// player 1's fighter and the stage, and fights two matches; the second only once the
// spectator is back, and its blows only once the spectator came back a second time.
void PlayHost(Pc& pc, const std::string& folder) {
  g_plan = {"ホスト", 0, false, 0, folder + "/port"};
  ASSERT_NO_FATAL_FAILURE(pc.ToNetwork());
  ASSERT_TRUE(NetIsHost());
  ASSERT_TRUE(pc.UntilLogged("<2Pの参加を待ちます>"));
  ASSERT_TRUE(pc.Until([] { return NetBattle == 1; }));
  ASSERT_TRUE(pc.UntilLogged("対戦者: " + std::string(kChatOpponent)));
  NetSendChat(kChatHost);

  for (int match = 1; match <= 2; ++match) {
    // The spectator comes back before the second match's fighters are chosen.
    if (match == 2) {
      ASSERT_TRUE(pc.UntilLogged("<観戦者さんが観戦されます>", 2));
    }
    ASSERT_NO_FATAL_FAILURE(HostPicksAndStarts(pc));
    int64_t start = pc.frames;
    if (match == 2) {
      ASSERT_TRUE(pc.Until([&] { return pc.Logged("<観戦者さんが観戦されます>") >= 3; },
                           [&] {
                             clk::SleepMs(4);  // the spectator's way back takes a while
                             return uint8_t{0};
                           }));
    }
    ASSERT_TRUE(pc.Until([] { return BattleRunning == 0; }, [&] { return Attacker(pc.frames - start); }))
        << "match " << match;
    ASSERT_TRUE(pc.Until([] { return Scene == scMenus && BattleRunning == 0; }));
  }
  // The opponent leaves; the session stays for the spectator, who leaves last.
  ASSERT_TRUE(pc.UntilLogged("<対戦者不在のため、通信対戦解除します>"));
  EXPECT_EQ(NetBattle, 0);
  EXPECT_TRUE(NetSessionIsOpen());
  ASSERT_TRUE(pc.UntilLogged("<観戦者さんが退場しました>", 3));
}

// The opponent: joins by address, says hello, picks player 2's fighter, fights, and
// leaves after the second match.
void PlayOpponent(Pc& pc, int port) {
  g_plan = {"対戦者", 1, false, port, ""};
  ASSERT_NO_FATAL_FAILURE(pc.ToNetwork());
  ASSERT_TRUE(pc.UntilLogged("<対戦者として入室しました>"));
  EXPECT_EQ(NetRole, nrOpponent);
  NetSendChat(kChatOpponent);
  ASSERT_TRUE(pc.UntilLogged("ホスト: " + std::string(kChatHost)));

  for (int match = 1; match <= 2; ++match) {
    ASSERT_NO_FATAL_FAILURE(OpponentPicksAndStarts(pc));
    int64_t start = pc.frames;
    ASSERT_TRUE(pc.Until([] { return BattleRunning == 0; }, [&] { return Wanderer(pc.frames - start); }));
    ASSERT_TRUE(pc.UntilLogged("<対戦終了: キャラ選択に戻ります>", match));
  }
  ASSERT_TRUE(pc.Until([&] { return pc.Selecting(); }));
  pc.form->FormKeyDown(WindowKey::Escape, false);  // back to the title: the session closes
  EXPECT_FALSE(NetSessionIsOpen());
}

// The spectator: joins by password before the opponent and watches the first match;
// comes back while the second match's fighters are chosen, leaves during that match
// and comes back once more while it runs; leaves when the opponent has left.
void PlaySpectator(Pc& pc, int port, const std::string& folder) {
  g_plan = {"観戦者", 2, true, port, ""};
  ASSERT_NO_FATAL_FAILURE(pc.ToNetwork());
  ASSERT_TRUE(pc.UntilLogged("<対戦者はまだ不在です>"));
  EXPECT_EQ(SpectatorRoomState, rsEmpty);
  ASSERT_TRUE(WriteText(folder + "/watching", "1"));
  ASSERT_TRUE(pc.UntilLogged("対戦者: " + std::string(kChatOpponent)));
  ASSERT_TRUE(pc.UntilLogged("ホスト: " + std::string(kChatHost)));
  ASSERT_TRUE(pc.UntilLogged("<対戦終了: キャラ選択に戻ります>"));
  ASSERT_EQ(pc.factory.Battles.size(), 1u);

  // Away and back while the fighters are chosen.
  ASSERT_TRUE(pc.Until([&] { return pc.Selecting(); }));
  pc.form->FormKeyDown(WindowKey::Escape, false);
  ASSERT_FALSE(NetSessionIsOpen());
  ASSERT_NO_FATAL_FAILURE(pc.ToNetwork());
  ASSERT_TRUE(pc.UntilLogged("<バトル開始までお待ちください>"));
  // The room state as the host told it; on a busy machine the battle's start may
  // have come in the same poll and already set the state to watching.
  EXPECT_EQ(pc.Logged("<現在キャラ選択中です>"), 1);
  ASSERT_TRUE(pc.UntilLogged("<準備が完了しました。観戦を開始します>"));
  ASSERT_TRUE(pc.Until([] { return BattleRunning == 1; }));
  pc.Hold(0, 120);

  // Away during the battle, and back while it runs.
  pc.form->FormKeyDown(WindowKey::Escape, false);
  ASSERT_FALSE(NetSessionIsOpen());
  ASSERT_TRUE(pc.Until([&] { return pc.Top() != nullptr && MenuScreen == msCharSelect; }));
  pc.form->FormKeyDown(WindowKey::Escape, false);
  ASSERT_NO_FATAL_FAILURE(pc.ToNetwork());
  ASSERT_TRUE(pc.UntilLogged("<この対戦が終わるまでお待ちください>"));
  EXPECT_EQ(pc.Logged("<現在対戦中です>"), 1);
  ASSERT_TRUE(pc.UntilLogged("<対戦が終了しました。観戦を開始します>"));
  ASSERT_TRUE(pc.UntilLogged("<対戦者さんが退場しました>"));
  EXPECT_EQ(pc.Logged("<対戦者不在のため、通信対戦解除します>"), 0);
  pc.session.Close();
  PollSessionEvents();
}

// A host whose settings file was edited by hand to "Rounds=200" (a value the options
// never offer): it plays and announces a match of three round wins, its opponent
// accepts its settings, and the file keeps what the player wrote.
void PlayEditedHost(Pc& pc, const std::string& folder) {
  SetDefaultSettings();
  Settings.WinsPerMatch = 200;
  ASSERT_TRUE(SaveSettings());
  SetDefaultSettings();
  ASSERT_TRUE(ReadKeysFile().Found);
  ASSERT_EQ(Settings.WinsPerMatch, 200);

  g_plan = {"ホスト", 0, false, 0, folder + "/port"};
  ASSERT_NO_FATAL_FAILURE(pc.ToNetwork());
  EXPECT_EQ(NetWinF.InfoLabel, "情報： 高精度, 3勝マッチ");
  ASSERT_TRUE(pc.Until([] { return NetBattle == 1; }));
  ASSERT_NO_FATAL_FAILURE(HostPicksAndStarts(pc));
  int64_t start = pc.frames;
  ASSERT_TRUE(pc.Until([] { return BattleRunning == 0; }, [&] { return Attacker(pc.frames - start); }));
  ASSERT_TRUE(pc.UntilLogged("<対戦者不在のため、通信対戦解除します>"));
  SetDefaultSettings();
  ReadKeysFile();
  EXPECT_EQ(Settings.WinsPerMatch, 200);
}

void PlayOpponentOfEditedHost(Pc& pc, int port) {
  g_plan = {"対戦者", 1, false, port, ""};
  ASSERT_NO_FATAL_FAILURE(pc.ToNetwork());
  ASSERT_TRUE(pc.UntilLogged("<対戦者として入室しました>"));
  ASSERT_TRUE(pc.Until([] { return RoundsToWinMatch != 0; }));
  EXPECT_EQ(RoundsToWinMatch, 3);  // the host's settings were taken
  EXPECT_EQ(NetWinF.InfoLabel, "情報： 高精度, 3勝マッチ");
  ASSERT_NO_FATAL_FAILURE(OpponentPicksAndStarts(pc));
  int64_t start = pc.frames;
  ASSERT_TRUE(pc.Until([] { return BattleRunning == 0; }, [&] { return Wanderer(pc.frames - start); }));
  ASSERT_TRUE(pc.UntilLogged("<対戦終了: キャラ選択に戻ります>"));
  ASSERT_TRUE(pc.Until([&] { return pc.Selecting(); }));
  pc.form->FormKeyDown(WindowKey::Escape, false);  // back to the title: the session closes
  EXPECT_FALSE(NetSessionIsOpen());
}

// Three battles in a row with the stage wheel left on random, watched by a spectator
// that came while the first battle's fighters were chosen (so it never ran the stage
// counter of that select screen); the opponent leaves in the middle of the third.

// The host: one-round matches; the first only once the spectator is there. After the
// opponent has left it stays until the spectator has seen the end.
void PlayStagesHost(Pc& pc, const std::string& folder) {
  Settings.WinsPerMatch = 1;
  g_plan = {"ホスト", 0, false, 0, folder + "/port"};
  ASSERT_NO_FATAL_FAILURE(pc.ToNetwork());
  ASSERT_TRUE(pc.Until([] { return NetBattle == 1; }));
  ASSERT_TRUE(pc.UntilLogged("<観戦者さんが観戦されます>"));
  for (int match = 1; match <= 3; ++match) {
    ASSERT_NO_FATAL_FAILURE(HostPicksAndStarts(pc));
    int64_t start = pc.frames;
    if (match == 3) break;
    ASSERT_TRUE(pc.Until([] { return BattleRunning == 0; }, [&] { return Attacker(pc.frames - start); }))
        << "match " << match;
    ASSERT_TRUE(pc.Until([] { return Scene == scMenus && BattleRunning == 0; }));
  }
  // The third battle goes on alone once the opponent has left.
  ASSERT_TRUE(pc.UntilLogged("<対戦者不在のため、通信対戦解除します>"));
  EXPECT_TRUE(NetSessionIsOpen());
  ASSERT_TRUE(pc.Until([&] { return files::Exists(folder + "/watched"); },
                       [] {
                         clk::SleepMs(1);
                         return uint8_t{0};
                       }));
}

// The opponent: two whole matches, then leaves 200 frames into the third.
void PlayStagesOpponent(Pc& pc, int port, const std::string& folder) {
  g_plan = {"対戦者", 1, false, port, ""};
  ASSERT_NO_FATAL_FAILURE(pc.ToNetwork());
  ASSERT_TRUE(pc.UntilLogged("<対戦者として入室しました>"));
  ASSERT_TRUE(WriteText(folder + "/playing", "1"));
  for (int match = 1; match <= 3; ++match) {
    ASSERT_NO_FATAL_FAILURE(OpponentPicksAndStarts(pc));
    int64_t start = pc.frames;
    if (match == 3) {
      pc.Hold(0, 200);
      break;
    }
    ASSERT_TRUE(pc.Until([] { return BattleRunning == 0; }, [&] { return Wanderer(pc.frames - start); }));
    ASSERT_TRUE(pc.UntilLogged("<対戦終了: キャラ選択に戻ります>", match));
  }
  pc.session.Close();  // the player closes the game mid-battle
  PollSessionEvents();
}

// The spectator: joins while the first fighters are chosen, watches three battles,
// and sees the third end when the opponent leaves: back on the character select,
// whose opening plays through, then one frame of the screen as it stands after it,
// then waiting for a battle, its frame loop waiting for the next event rather than
// running.
void PlayStagesSpectator(Pc& pc, int port, const std::string& folder) {
  g_plan = {"観戦者", 2, true, port, ""};
  ASSERT_NO_FATAL_FAILURE(pc.ToNetwork());
  ASSERT_TRUE(pc.UntilLogged("<現在キャラ選択中です>"));
  ASSERT_TRUE(pc.UntilLogged(kLostWatchText));
  EXPECT_EQ(pc.factory.Battles.size(), 3u);
  EXPECT_EQ(pc.Logged("<対戦者さんが退場しました>"), 1);
  EXPECT_EQ(pc.Logged("<バトル開始までお待ちください>"), 2);  // on joining, and now
  ASSERT_TRUE(pc.Until([] { return BattleRunning == 0 && Scene == scMenus; }));
  EXPECT_EQ(SpectatorRoomState, rsSelecting);
  EXPECT_EQ(NetBattle, 1);
  EXPECT_TRUE(NetSessionIsOpen());
  // Frames of its own, which leave the host's frame count as it was.
  const int32_t netFrame = NetFrame;
  ASSERT_TRUE(pc.Until([&] { return pc.Top() && pc.Top()->SelectClock >= kSelectOpeningFrames; }));
  EXPECT_EQ(MenuScreen, msCharSelect);
  EXPECT_EQ(NetFrame, netFrame);
  const int32_t frames = FrameCounter;
  pc.form->AppIdle();
  EXPECT_EQ(pc.form->IdleWaitMs, 0u);
  for (int i = 0; i < 5; ++i) {
    pc.form->AppIdle();
    EXPECT_EQ(pc.form->IdleWaitMs, kWaitForEvent);
  }
  EXPECT_EQ(FrameCounter, frames + 1);
  EXPECT_EQ(NetFrame, netFrame);
  EXPECT_EQ(pc.Top()->SelectClock, kSelectOpeningFrames);
  ASSERT_TRUE(WriteText(folder + "/watched", "1"));
}

// Over a lossy link (the parent's relay between them): the host plays a one-round
// match and stays until its opponent has left.
void PlayLossyHost(Pc& pc, const std::string& folder) {
  Settings.WinsPerMatch = 1;
  g_plan = {"ホスト", 0, false, 0, folder + "/port"};
  ASSERT_NO_FATAL_FAILURE(pc.ToNetwork());
  ASSERT_TRUE(pc.Until([] { return NetBattle == 1; }));
  ASSERT_NO_FATAL_FAILURE(HostPicksAndStarts(pc));
  int64_t start = pc.frames;
  ASSERT_TRUE(pc.Until([] { return BattleRunning == 0; }, [&] { return Attacker(pc.frames - start); }));
  ASSERT_TRUE(pc.UntilLogged("<対戦者不在のため、通信対戦解除します>"));
  EXPECT_EQ(pc.Logged("<通信が切れました>"), 0);
}

// Its opponent, joined through the relay's port: the match, then back to the title.
void PlayLossyOpponent(Pc& pc, int port) {
  g_plan = {"対戦者", 1, false, port, ""};
  ASSERT_NO_FATAL_FAILURE(pc.ToNetwork());
  ASSERT_TRUE(pc.UntilLogged("<対戦者として入室しました>"));
  ASSERT_NO_FATAL_FAILURE(OpponentPicksAndStarts(pc));
  int64_t start = pc.frames;
  ASSERT_TRUE(pc.Until([] { return BattleRunning == 0; }, [&] { return Wanderer(pc.frames - start); }));
  ASSERT_TRUE(pc.UntilLogged("<対戦終了: キャラ選択に戻ります>"));
  ASSERT_TRUE(pc.Until([&] { return pc.Selecting(); }));
  EXPECT_EQ(pc.Logged("<通信が切れました>"), 0);
  pc.form->FormKeyDown(WindowKey::Escape, false);  // back to the title: the session closes
  EXPECT_FALSE(NetSessionIsOpen());
}

TEST(NetThreePcs, Child) {
  const ChildArgs args = ReadChildArgs(kChild);
  const std::string& role = args.Role;
  if (role.empty()) GTEST_SKIP() << "one of the three PCs of NetThreePcs.FightAMatchInLockstep";
  const std::string& folder = args.Folder;
  const int port = args.Port;
  Pc pc(kChildTime);
  ProgressBoard* board = MapProgressBoard(folder);
  ASSERT_NE(board, nullptr);
  if (role == "host" || role == "stages-host") pc.joiners = {{&board->Opponent}, {&board->Spectator}};
  else if (role == "edited-host" || role == "lossy-host") pc.joiners = {{&board->Opponent}};
  else pc.own = role.find("opponent") != std::string::npos ? &board->Opponent : &board->Spectator;
  ASSERT_TRUE(pc.form->DDDD1Init());
  if (role == "host") PlayHost(pc, folder);
  else if (role == "opponent") PlayOpponent(pc, port);
  else if (role == "edited-host") PlayEditedHost(pc, folder);
  else if (role == "edited-opponent") PlayOpponentOfEditedHost(pc, port);
  else if (role == "stages-host") PlayStagesHost(pc, folder);
  else if (role == "stages-opponent") PlayStagesOpponent(pc, port, folder);
  else if (role == "stages-spectator") PlayStagesSpectator(pc, port, folder);
  else if (role == "lossy-host") PlayLossyHost(pc, folder);
  else if (role == "lossy-opponent") PlayLossyOpponent(pc, port);
  else PlaySpectator(pc, port, folder);
  pc.WriteResults(folder, role);
}

// ---------------------------------------------------------------------------
// The parent: starts the PCs and compares what they wrote.

// Starts the host, then `first` once the host has opened its session, then `second`
// once `first` has written the file `ready`; the port, 0 when the host opened none.
int StartThree(Child& host, Child& first, const std::string& ready, Child& second, const std::string& folder,
               std::chrono::steady_clock::time_point deadline) {
  int port = StartHost(kChild, host, folder, deadline);
  if (port <= 0) return 0;
  first.pid = Spawn(kChild, first.role, folder, port);
  if (first.pid > 0 && WaitForFile(folder + "/" + ready, first, deadline))
    second.pid = Spawn(kChild, second.role, folder, port);
  return port;
}

TEST(NetThreePcs, FightAMatchInLockstep) {
  TempDir dir;
  const std::string folder = dir.path();
  auto deadline = std::chrono::steady_clock::now() + kParentTime;
  std::vector<Child> children = {{"host"}, {"spectator"}, {"opponent"}};
  Child& host = children[0];
  Child& spectator = children[1];
  Child& opponent = children[2];
  auto finish = [&] { FinishChildren(children, deadline, folder); };

  ASSERT_NE(MapProgressBoard(folder), nullptr);  // laid out before any child maps it
  int port = StartThree(host, spectator, "watching", opponent, folder, deadline);
  finish();
  ASSERT_GT(port, 0) << "the host did not open a session";
  if (HasFailure()) return;

  std::vector<BattleRecord> h = ReadHashes(folder + "/host.hashes");
  std::vector<BattleRecord> o = ReadHashes(folder + "/opponent.hashes");
  std::vector<BattleRecord> s = ReadHashes(folder + "/spectator.hashes");
  ASSERT_EQ(h.size(), 2u);
  ASSERT_EQ(o.size(), 2u);
  ASSERT_EQ(s.size(), 2u);
  for (size_t b = 0; b < 2; ++b) {
    EXPECT_EQ(h[b].Header, o[b].Header) << "battle " << b;
    EXPECT_EQ(h[b].Header, s[b].Header) << "battle " << b;
    // Tchain (0) against Tkanna (1).
    EXPECT_EQ(h[b].Header.substr(h[b].Header.find(' ') + 1, 3), "0 1");
    EXPECT_EQ(h[b].Hashes.size(), o[b].Hashes.size()) << "battle " << b;
    EXPECT_EQ(FirstDifference(h[b].Hashes, o[b].Hashes), -1) << "battle " << b;
    EXPECT_EQ(FirstDifference(h[b].Hashes, s[b].Hashes), -1) << "battle " << b;
    // A whole match: someone won the rounds it takes.
    int rounds = std::atoi(h[b].Header.substr(h[b].Header.rfind(' ') + 1).c_str());
    EXPECT_GE(rounds, 2) << "battle " << b;
    EXPECT_EQ(std::max(h[b].Wins.first, h[b].Wins.second), rounds) << "battle " << b;
    EXPECT_EQ(h[b].Wins, o[b].Wins) << "battle " << b;
  }
  // The spectator watched the whole first match and the start of the second.
  EXPECT_EQ(s[0].Hashes.size(), h[0].Hashes.size());
  EXPECT_GE(s[1].Hashes.size(), 120u);
  EXPECT_LT(s[1].Hashes.size(), h[1].Hashes.size());

  // Everyone read both greetings; the spectator heard of each room state.
  const std::string hostLog = ReadText(folder + "/host.log");
  const std::string oppLog = ReadText(folder + "/opponent.log");
  const std::string specLog = ReadText(folder + "/spectator.log");
  for (const std::string* log : {&hostLog, &oppLog, &specLog}) {
    EXPECT_NE(log->find(std::string("対戦者: ") + kChatOpponent), std::string::npos);
    EXPECT_NE(log->find(std::string("ホスト: ") + kChatHost), std::string::npos);
  }
  EXPECT_NE(hostLog.find("<対戦者さんは対戦者です>"), std::string::npos);
  EXPECT_NE(hostLog.find("<対戦者さんが退場しました>"), std::string::npos);
  EXPECT_NE(specLog.find("<対戦者はまだ不在です>"), std::string::npos);
  EXPECT_NE(specLog.find("<現在キャラ選択中です>"), std::string::npos);
  EXPECT_NE(specLog.find("<現在対戦中です>"), std::string::npos);
}

// The battle header holds the stage last; every PC fights every battle on the host's
// stage, the spectator included, and the stages are the host's counter's, one after
// the other.
TEST(NetThreePcs, SpectatorSeesThePlayersStageEveryBattleAndTheirLeaving) {
  TempDir dir;
  const std::string folder = dir.path();
  auto deadline = std::chrono::steady_clock::now() + kParentTime;
  std::vector<Child> children = {{"stages-host"}, {"stages-opponent"}, {"stages-spectator"}};
  Child& host = children[0];
  Child& opponent = children[1];
  Child& spectator = children[2];

  ASSERT_NE(MapProgressBoard(folder), nullptr);
  int port = StartThree(host, opponent, "playing", spectator, folder, deadline);
  FinishChildren(children, deadline, folder);
  ASSERT_GT(port, 0) << "the host did not open a session";
  if (HasFailure()) return;

  std::vector<BattleRecord> h = ReadHashes(folder + "/stages-host.hashes");
  std::vector<BattleRecord> o = ReadHashes(folder + "/stages-opponent.hashes");
  std::vector<BattleRecord> s = ReadHashes(folder + "/stages-spectator.hashes");
  ASSERT_EQ(h.size(), 3u);
  ASSERT_EQ(o.size(), 3u);
  ASSERT_EQ(s.size(), 3u);
  auto stageOf = [](const BattleRecord& b) {
    std::istringstream in(b.Header);
    int v[7] = {};
    for (int& x : v) in >> x;
    return v[5];
  };
  for (size_t b = 0; b < 3; ++b) {
    SCOPED_TRACE(::testing::Message() << "battle " << b + 1);
    EXPECT_EQ(h[b].Header, o[b].Header);
    EXPECT_EQ(h[b].Header, s[b].Header);
    EXPECT_EQ(stageOf(s[b]), stageOf(h[b]));
    if (b > 0) {
      EXPECT_EQ(stageOf(h[b]), (stageOf(h[b - 1]) + 1) % 9);
    }
    EXPECT_EQ(FirstDifference(h[b].Hashes, s[b].Hashes), -1);
    EXPECT_EQ(FirstDifference(h[b].Hashes, o[b].Hashes), -1);
  }
  // The third battle: the spectator saw what the host sent before the opponent left.
  EXPECT_GE(s[2].Hashes.size(), 200u);
}

// Two PCs: a host (`hostRole`) and its opponent, which joins through a lossy relay on
// the host's port (kept in `relay`) when `link` says how the relay treats packets.
// Both are waited for; true when the host opened a session.
bool PlayTwo(const std::string& hostRole, const std::string& opponentRole, const std::string& folder,
             const std::optional<lossy::LinkSettings>& link, std::unique_ptr<lossy::LossyRelay>& relay) {
  auto deadline = std::chrono::steady_clock::now() + kParentTime;
  std::vector<Child> children = {{hostRole}, {opponentRole}};
  Child& host = children[0];
  Child& opponent = children[1];
  EXPECT_NE(MapProgressBoard(folder), nullptr);
  int port = StartHost(kChild, host, folder, deadline);
  if (port > 0) {
    if (link) relay = std::make_unique<lossy::LossyRelay>(port, *link, 74);
    opponent.pid = Spawn(kChild, opponentRole, folder, relay ? relay->Port() : port);
  }
  FinishChildren(children, deadline, folder);
  return port > 0;
}

// The one battle both played: the same fighters, stage and seed, a winner of `rounds`
// round wins, and the same state every frame.
void ExpectOneBattleAlike(const std::string& folder, const std::string& hostRole, const std::string& opponentRole,
                          int rounds) {
  std::vector<BattleRecord> h = ReadHashes(folder + "/" + hostRole + ".hashes");
  std::vector<BattleRecord> o = ReadHashes(folder + "/" + opponentRole + ".hashes");
  ASSERT_EQ(h.size(), 1u);
  ASSERT_EQ(o.size(), 1u);
  EXPECT_EQ(h[0].Header, o[0].Header);
  EXPECT_EQ(h[0].Header.substr(h[0].Header.rfind(' ') + 1), std::to_string(rounds));  // rounds to win
  EXPECT_EQ(std::max(h[0].Wins.first, h[0].Wins.second), rounds);
  EXPECT_EQ(h[0].Wins, o[0].Wins);
  EXPECT_EQ(h[0].Hashes.size(), o[0].Hashes.size());
  EXPECT_EQ(FirstDifference(h[0].Hashes, o[0].Hashes), -1);
}

// Two PCs: the host's settings file says "Rounds=200". Both play one match of three
// round wins in lockstep to its end.
TEST(NetTwoPcs, HostWithRounds200InItsSettingsFilePlaysAMatchToItsEnd) {
  TempDir dir;
  std::unique_ptr<lossy::LossyRelay> none;
  ASSERT_TRUE(PlayTwo("edited-host", "edited-opponent", dir.path(), std::nullopt, none))
      << "the host did not open a session";
  if (HasFailure()) return;
  ExpectOneBattleAlike(dir.path(), "edited-host", "edited-opponent", 3);
}

// Two PCs with the lossy relay between them, 150 ms each way and 15 % of the packets
// lost: the session holds, and both play the same one-round match to its end, frame
// for frame.
TEST(NetTwoPcs, BattlesAlikeOverALossyLink) {
  TempDir dir;
  lossy::LinkSettings link;
  link.DelayMs = 150;
  link.Loss = 0.15;
  std::unique_ptr<lossy::LossyRelay> relay;
  ASSERT_TRUE(PlayTwo("lossy-host", "lossy-opponent", dir.path(), link, relay)) << "the host did not open a session";
  EXPECT_GT(relay->Counts(lossy::Direction::ToTarget).Dropped, 0u);
  EXPECT_GT(relay->Counts(lossy::Direction::FromTarget).Dropped, 0u);
  if (HasFailure()) return;
  ExpectOneBattleAlike(dir.path(), "lossy-host", "lossy-opponent", 1);
}

}  // namespace
