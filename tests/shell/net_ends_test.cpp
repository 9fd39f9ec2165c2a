// How a network session ends, on every PC, with whole games: three processes of this
// test program (a host, an opponent and a watcher), each the program as its entry runs
// it (RunGame: the main window on an OpenGL display with the log window beside it, the
// message loop waiting on its windows and its session, the system clock), walked from
// the title to the versus menu's network item by scripted keys and through the set-up
// dialog's handlers; the joiners reach the host through the tests' relay. The opponent
// and the host stand on the character select (or fight), the watcher waits there for
// their battle (or for its end); then one PC's player closes its window (the close
// request the desktop sends), presses Esc, or the host's process is stopped for a while
// and goes on. The game writes its lines on the terminal (here each PC's standard error,
// in a file): every PC whose session ended, or whose host lost a player, says there
// why, once, and no PC says that anything ended that goes on.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "fakes/display_parts.h"
#include "fakes/laid_fixture.h"
#include "fakes/lossy_relay.h"
#include "fakes/temp_dir.h"
#include "net_pcs_harness.h"
#include "platform/display.h"
#include "platform/event_router.h"
#include "platform/window_events.h"
#include "shell/game_app.h"

namespace {

using namespace pcs;

const ChildCase kChild{"NetEnds.Child", "KIRAMETH_ENDS_"};

// How long the parent may take for a case, and a PC to get where the case needs it.
constexpr auto kParentTime = std::chrono::seconds(180);
constexpr auto kStepTime = std::chrono::seconds(60);
constexpr int32_t kEscapeKey = 27;  // SDL's key code of Esc

// ---------------------------------------------------------------------------
// A PC, in a child process.

// The way from the title to the versus menu's network item: each press held for four
// passes and let go for four, from pass 90 on (the title's intro and flash first).
// True once the network item has been chosen.
bool WalkToTheNetworkItem(ScriptedDevices& keys, int64_t pass) {
  constexpr uint8_t kWalk[] = {ibDown, ibButtonA, ibButtonA, ibDown, ibDown, ibDown, ibButtonA};
  const int64_t at = pass - 90;
  if (at < 0) return false;
  const int64_t press = at / 8;
  if (press >= static_cast<int64_t>(std::size(kWalk))) return true;
  menus::Hold(keys, 1, at % 8 < 4 ? kWalk[press] : 0);
  return false;
}

// Between the passes of the PC's message loop: the walk, the fighters picked when the
// parent says "fight", and what the PC tells the parent, each once, by a file of the
// test's folder:
//   <role>.in        it stands where the case wants it: the host with both joiners in
//                    its session, the opponent accepted on the select, the watcher told
//                    how the room stands
//   <role>.fighting  its battle runs
//   <role>.fewer     a player of its session left it
//   <role>.alone     it is the only player left in its session
//   <role>.ended     its session, open before, is over
//   <role>.short     it keeps a silent peer only as long as <folder>/lost_after says
//                    (written once every PC is in: until then each waits the game's time,
//                    as a busy machine's PCs may go unserviced for seconds as they start
//                    up, join and open their windows)
class Script {
 public:
  Script(std::string role, std::string folder) : role_(std::move(role)), folder_(std::move(folder)) {}
  ScriptedDevices keys;

  void Pass() {
    ++pass_;
    // A PC in a session may wait for it and run no more passes of its own.
    if (!walked_ && !(walked_ = WalkToTheNetworkItem(keys, pass_) || NetSessionIsOpen())) return;
    const bool fight = role_ != "watcher" && BattleRunning == 0 && MenuScreen == msCharSelect &&
                       files::Exists(folder_ + "/fight");
    menus::Hold(keys, 1, fight && (pass_ / 6) % 2 ? ibButtonA : 0);
    if (BattleRunning == 1) Tell("fighting");

    const bool open = NetSessionIsOpen();
    const size_t players = open ? DXPlay->Players().size() : 0;
    if (role_ == "host" && players == 3) Tell("in");
    if (role_ == "opponent" && NetRole == nrOpponent && MenuScreen == msCharSelect) Tell("in");
    if (role_ == "watcher" && std::count(NetWinF.List1.begin(), NetWinF.List1.end(), "<観戦者として入室しました>"))
      Tell("in");
    if (open && players > most_) most_ = players;
    if (open && players < most_) Tell("fewer");
    if (open && players == 1 && most_ > 1) Tell("alone");
    if (open) wasOpen_ = true;
    if (wasOpen_ && !open) Tell("ended");
    if (open && !shortened_ && files::Exists(folder_ + "/lost_after")) {
      shortened_ = true;
      DXPlay->SetTimeouts(static_cast<uint32_t>(std::stoul(ReadText(folder_ + "/lost_after"))), 10000);
      Tell("short");
    }
  }

 private:
  void Tell(const std::string& what) {
    if (std::find(told_.begin(), told_.end(), what) != told_.end()) return;
    told_.push_back(what);
    WriteText(folder_ + "/" + role_ + "." + what, "1");
  }
  const std::string role_, folder_;
  int64_t pass_ = 0;
  bool walked_ = false, wasOpen_ = false, shortened_ = false;
  size_t most_ = 0;
  std::vector<std::string> told_;
};

// The parent's orders to a PC, read on a thread of its own and given as the desktop
// gives them, into SDL's queue for the game window: <role>.act says "close" (the
// window's close button) or "esc" (the key pressed and let go); "done" closes every
// PC's window. A shorter wait for silent peers wakes the loop, which takes it up.
void FollowOrders(const std::string& role, const std::string& folder, uint32_t window, const std::atomic<bool>& over) {
  bool acted = false, woken = false;
  while (!over) {
    clk::SleepMs(20);
    if (!woken && files::Exists(folder + "/lost_after")) {
      woken = true;
      evroute::Wake();
    }
    const std::string act = folder + "/" + role + ".act";
    if (!acted && files::Exists(act)) {
      acted = true;
      if (ReadText(act) == "esc") {
        evroute::Post(evroute::Posted::KeyDown, window, kEscapeKey);
        evroute::Post(evroute::Posted::KeyUp, window, kEscapeKey);
      } else {
        evroute::Post(evroute::Posted::Close, window);
      }
    }
    if (files::Exists(folder + "/done")) {
      evroute::Post(evroute::Posted::Close, window);
      return;
    }
  }
}

TEST(NetEnds, Child) {
  const ChildArgs args = ReadChildArgs(kChild);
  if (args.Role.empty()) GTEST_SKIP() << "one of the three PCs of the NetEnds cases";
  GameSandbox sandbox;
  std::string error;
  ASSERT_TRUE(LayFixture(sandbox.dir.path(), &error)) << error;
  logging::SetSink({});  // the game's lines on its terminal
  DisplayOptions options;
  options.WindowMode = 1;
  std::unique_ptr<TDDDD> display = CreateDisplay(options, &error);
  ASSERT_TRUE(display) << error;
  DDDD = display.get();
  winev::SetGameWindow(display->NativeWindow());

  if (args.Role == "host") g_plan = {"ホスト", 0, false, 0, args.Folder + "/port"};
  else if (args.Role == "opponent") g_plan = {"対戦者", 1, false, args.Port, ""};
  else g_plan = {"観戦者", 2, false, args.Port, ""};
  Script script(args.Role, args.Folder);
  std::atomic<bool> over{false};
  std::thread orders(FollowOrders, args.Role, args.Folder, evroute::WindowIdOf(display->NativeWindow()),
                     std::cref(over));
  {
    TNetLogJoin log(*display, false);
    TDisplayLink link(*display);
    TGameAppParts parts = PartsOnDisplay(*display, link);
    log.Join(parts);
    parts.AfterStart = [&](TForm1&) {
      SetInputDevices(&script.keys);
      ShowNetSetupDialog = &PlayTheDialog;
    };
    parts.PollWindows = [&, logWindow = parts.PollWindows] {
      logWindow();
      script.Pass();
    };
    EXPECT_EQ(RunGame(parts), 0);
  }
  over = true;
  orders.join();
  ShowNetSetupDialog = nullptr;
  winev::SetGameWindow(nullptr);
  DDDD = nullptr;
}

// ---------------------------------------------------------------------------
// The parent.

enum class End { HostCloses, HostEsc, OpponentCloses, WatcherCloses, HostFrozen };
enum Pc { kHost, kOpponent, kWatcher };
const char* const kRoles[] = {"host", "opponent", "watcher"};

struct EndCase {
  const char* Name;
  bool Fight;  // the players fight (the watcher waits for their battle's end), else they choose
  lossy::LinkSettings Link;  // the relay's, each way
  End How;
  // The start of each line each PC must write on its terminal saying that something
  // ended, in order (each once); none of its other lines may say so. Empty for a PC
  // whose session goes on, which shows that it saw the player go.
  std::vector<std::string> Said[3];
};

// The lines of a PC's terminal that say a session or a connection ended.
std::vector<std::string> EndLines(const std::string& terminal) {
  std::vector<std::string> ends;
  std::istringstream in(terminal);
  for (std::string line; std::getline(in, line);)
    for (const char* text : {"network: lost the connection", "network: the host left", "network: the connection to",
                             "network: could not join"})
      if (line.find(text) != std::string::npos) {
        ends.push_back(line);
        break;
      }
  return ends;
}

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.Name; }

class NetEnds : public ::testing::TestWithParam<EndCase> {};

TEST_P(NetEnds, EveryPcWhoseSessionEndsSaysWhy) {
  const EndCase& c = GetParam();
  TempDir dir;
  const std::string folder = dir.path();
  const auto deadline = std::chrono::steady_clock::now() + kParentTime;
  auto by = [] { return std::chrono::steady_clock::now() + kStepTime; };
  // The frozen host: its joiners give up on it after 4 s, and it goes on 6 s after it
  // stopped (the game's 10 s and 15 s, shorter).
  constexpr uint32_t kFrozenMs = 6000;
  std::vector<Child> children = {{kRoles[kHost]}, {kRoles[kOpponent]}, {kRoles[kWatcher]}};
  // However the case ends, no PC outlives it.
  const std::shared_ptr<void> endAll(nullptr, [&](void*) { WaitForChildren(children, std::chrono::steady_clock::now()); });
  auto see = [&](Pc pc, const std::string& what) {
    return WaitForFile(folder + "/" + kRoles[pc] + "." + what, children[pc], by());
  };
  auto terminal = [&](Pc pc) { return ReadText(folder + "/" + kRoles[pc] + ".out"); };

  const int port = StartHost(kChild, children[kHost], folder, by());
  ASSERT_GT(port, 0) << terminal(kHost);
  lossy::LossyRelay relay(port, c.Link, 74);
  children[kOpponent].pid = Spawn(kChild, kRoles[kOpponent], folder, relay.Port());
  ASSERT_TRUE(see(kOpponent, "in")) << terminal(kOpponent);
  if (c.Fight) {
    ASSERT_TRUE(WriteText(folder + "/fight", "1"));
    ASSERT_TRUE(see(kHost, "fighting")) << terminal(kHost);
    ASSERT_TRUE(see(kOpponent, "fighting")) << terminal(kOpponent);
  }
  children[kWatcher].pid = Spawn(kChild, kRoles[kWatcher], folder, relay.Port());
  ASSERT_TRUE(see(kWatcher, "in")) << terminal(kWatcher);
  ASSERT_TRUE(see(kHost, "in")) << terminal(kHost);

  switch (c.How) {
    case End::HostCloses: ASSERT_TRUE(WriteText(folder + "/host.act", "close")); break;
    case End::HostEsc: ASSERT_TRUE(WriteText(folder + "/host.act", "esc")); break;
    case End::OpponentCloses: ASSERT_TRUE(WriteText(folder + "/opponent.act", "close")); break;
    case End::WatcherCloses: ASSERT_TRUE(WriteText(folder + "/watcher.act", "close")); break;
    case End::HostFrozen:
      ASSERT_TRUE(WriteText(folder + "/lost_after", "4000"));
      for (Pc pc : {kHost, kOpponent, kWatcher}) ASSERT_TRUE(see(pc, "short")) << terminal(pc);
      kill(children[kHost].pid, SIGSTOP);
      clk::SleepMs(kFrozenMs);
      kill(children[kHost].pid, SIGCONT);
      break;
  }
  // Each PC that stays has found out: its session is over, or a player has gone (the
  // frozen host: both). What it wrote by then is its say on this end.
  const bool hostGone = c.How == End::HostCloses || c.How == End::HostEsc;
  std::string said[3];
  for (Pc pc : {kHost, kOpponent, kWatcher}) {
    const bool acted = (pc == kHost && hostGone) || (pc == kOpponent && c.How == End::OpponentCloses) ||
                       (pc == kWatcher && c.How == End::WatcherCloses);
    if (!acted) {
      const char* found = pc == kHost ? (c.How == End::HostFrozen ? "alone" : "fewer") : !c.Said[pc].empty() ? "ended" : "fewer";
      EXPECT_TRUE(see(pc, found)) << kRoles[pc] << " did not find out (" << found << ")";
    }
    said[pc] = terminal(pc);
  }
  ASSERT_TRUE(WriteText(folder + "/done", "1"));
  FinishChildren(children, deadline, folder);

  for (Pc pc : {kHost, kOpponent, kWatcher}) {
    SCOPED_TRACE(std::string(kRoles[pc]) + "'s terminal:\n" + said[pc]);
    const std::vector<std::string> ends = EndLines(said[pc]);
    ASSERT_EQ(ends.size(), c.Said[pc].size());
    for (size_t i = 0; i < ends.size(); ++i)
      EXPECT_TRUE(ends[i].starts_with(c.Said[pc][i])) << ends[i] << "\nwhere the line wanted is\n" << c.Said[pc][i];
  }
}

const std::string kHostLeft = "kirameth: network: the host left the session";
const std::string kHostSilent = "kirameth: network: the connection to the host was lost: nothing came from it for 4 s";
const std::string kLostPlayer = "kirameth: network: lost the connection to 127.0.0.1:";

lossy::LinkSettings Clean() {
  lossy::LinkSettings link;
  link.DelayMs = 20;
  return link;
}

lossy::LinkSettings Lossy() {
  lossy::LinkSettings link;
  link.DelayMs = 150;
  link.Loss = 0.15;
  return link;
}

INSTANTIATE_TEST_SUITE_P(
    Ends, NetEnds,
    ::testing::Values(
        EndCase{"TheHostClosesItsWindowWhileTheWatcherWaitsForTheFighters", false, Clean(), End::HostCloses,
                {{}, {kHostLeft}, {kHostLeft}}},
        EndCase{"TheHostClosesItsWindowWhileTheWatcherWaitsForTheBattlesEndOverALossyLink", true, Lossy(),
                End::HostCloses, {{}, {kHostLeft}, {kHostLeft}}},
        EndCase{"TheHostPressesEscInItsBattle", true, Clean(), End::HostEsc, {{}, {kHostLeft}, {kHostLeft}}},
        EndCase{"TheOpponentClosesItsWindow", false, Clean(), End::OpponentCloses, {}},
        EndCase{"TheWatcherClosesItsWindow", false, Clean(), End::WatcherCloses, {}},
        EndCase{"TheHostIsFrozenLongerThanItsJoinersWait", false, Clean(), End::HostFrozen,
                {{kLostPlayer, kLostPlayer}, {kHostSilent}, {kHostSilent}}}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
