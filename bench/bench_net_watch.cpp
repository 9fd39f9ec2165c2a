// Watchers of network play, with three copies of the program, each in a child process
// of its own as main() runs it (game_child.h: the OpenGL display and the log window
// beside it, the system clock, the game's own session over loopback), on a desktop
// with a window manager as a player's (Xvfb with openbox, started by the benchmark;
// without them on SDL_VIDEODRIVER's driver, offscreen when unset, which looks for
// events every millisecond instead of waiting for them). Each goes through the title
// menus to the network item by scripted keys; the set-up dialog's part is the session
// opened or joined as its OK would.
// - BM_WatcherAfterItsBattleLostTheOpponent: the host, then the watcher ("観戦する",
//   before any opponent), then the opponent. The host and the opponent pick their
//   fighters, and kBattleMs into the battle the opponent closes its game; the watcher
//   goes back to the character select and stands there.
// - BM_WatcherJoinedOnTheSelect: the host, then the opponent; once both stand on the
//   character select (their hands off the keys, the host sending both players' inputs
//   to everyone every frame), the watcher joins to watch, is told the players are
//   choosing and waits for their battle with the screen it joined from. After the
//   measurement the players pick their fighters and the stage; the watcher's battle
//   starts with theirs.
// The watcher's figures:
//   to_select_s  (the first case) from the opponent's close to the watcher standing on
//                the character select (its opening played, its frame loop waiting)
//   core_share   the watcher's CPU time (every thread, from /proc/<pid>/stat) over
//                wall time, for kMeasureMs from kSettleMs after it stood
//   pictures     pictures it showed meanwhile
//   wakeups_per_s  the times a second its main thread slept and was woken, from its
//                  standing to the end of the measurement
//   watch_wakeups_per_s  the same for the thread that watches its session's socket
//   threads_per_s  threads its process started a second over the same time
//   start_taken_after_host_ms, battle_after_host_ms  (the second case) from the host's
//                  select ending (its next pass sends the start message) to the watcher
//                  taking the start message, and to its battle running
// Its pictures on the way and every PC's log are written to net_watch/ beside this
// program.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "battle/input_sources.h"
#include "battle/records.h"
#include "frontend/net_messages.h"
#include "frontend/net_session.h"
#include "frontend/shell_hooks.h"
#include "frontend/topd.h"
#include "game_child.h"
#include "machine_header.h"
#include "platform/bitmap.h"
#include "platform/clock.h"
#include "platform/input_devices.h"
#include "platform/session.h"
#include "thread_starts.h"
#include "fakes/virtual_desktop.h"

namespace {

constexpr uint32_t kBattleMs = 4000, kSettleMs = 1000, kMeasureMs = 10000;
constexpr uint32_t kGiveUpMs = 120000;

enum Role { kHost, kWatcher, kOpponent };
// Which watcher: the one whose battle loses its opponent, or the one that joins while
// the players stand on the select.
enum Case { kLostOpponent, kJoinedOnSelect };
const char* const kNames[] = {"ホスト", "観戦者", "対戦者"};
const char* const kFiles[] = {"host", "watcher", "opponent"};

std::filesystem::path& Folder() {
  static std::filesystem::path folder;
  return folder;
}

// Written whole before it is there: the other processes look for it and read it at once.
void WriteText(const std::string& name, const std::string& text) {
  const std::filesystem::path path = Folder() / name, part = Folder() / (name + ".part");
  std::ofstream(part) << text;
  std::filesystem::rename(part, path);
}

bool Exists(const std::string& name) { return std::filesystem::exists(Folder() / name); }

std::string ReadText(const std::string& name) {
  std::ifstream in(Folder() / name);
  std::string s;
  std::getline(in, s);
  return s;
}

// The picture as shown, as a bitmap file.
void SavePicture(const std::string& name) {
  if (!DDDD) return;
  const std::vector<uint32_t> px = DDDD->ReadPicture();
  Bitmap bmp(PictureWidth, PictureHeight, 24);
  for (int32_t y = 0; y < bmp.Height; ++y)
    for (int32_t x = 0; x < bmp.Width; ++x) bmp.SetPixelRGB(x, y, px[static_cast<size_t>(y) * bmp.Width + x]);
  const std::vector<uint8_t> bytes = EncodeBmp(bmp);
  std::ofstream(Folder() / (name + ".bmp"), std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Player 1's keys, held by the script.
class Keys final : public IInputDevices {
 public:
  void Hold(uint8_t bits) {
    const uint8_t order[8] = {ibUp, ibDown, ibLeft, ibRight, ibButtonA, ibButtonB, ibButtonC, ibButtonD};
    held_.clear();
    for (int i = 0; i < 8; ++i)
      if (bits & order[i]) held_.insert(KeyBindings[1].Keys[i]);
  }
  bool KeyDown(int32_t key) const override { return held_.count(key) != 0; }
  PadState Pad(int) const override { return {}; }

 private:
  std::set<int32_t> held_;
};

Role g_role = kHost;
Case g_case = kLostOpponent;
int g_port = 0;


virtual_desktop::Desktop& Desktop() {
  static virtual_desktop::Desktop desktop;
  return desktop;
}

// The set-up dialog's OK: host, or join to play or to watch, and wait for the session.
void OpenOrJoin() {
  if (!DXPlay) return;
  if (g_role == kHost) {
    NetLowPrecision = 0;
    NetRole = nrHost;
    if (!DXPlay->Open(kNames[g_role], g_port, "127.0.0.1")) return;
  } else {
    NetRole = nrSpectator;
    NetJoinAsk = g_role == kOpponent ? jnAskPlay : jnAskWatch;
    if (!DXPlay->Join("127.0.0.1", g_port, kNames[g_role])) return;
  }
  for (uint32_t start = clk::NowMs(); !NetSessionIsOpen() && clk::NowMs() - start < 10000;) {
    if (NetPollSessionEvents) NetPollSessionEvents();
    clk::SleepMs(2);
  }
}

// The way from the title to the versus menu's network item: each press held for four
// passes and let go for four.
constexpr uint8_t kWalk[] = {ibDown, ibButtonA, ibButtonA, ibDown, ibDown, ibDown, ibButtonA};

struct Script {
  Keys keys;
  int64_t pass = 0;
  int64_t walked = -1;       // the pass the walk ended on
  uint32_t battleSince = 0;  // when this PC's battle started (0: none yet)
  // The watcher's way.
  bool sawBattle = false, wentBack = false;
  int64_t backPass = 0, shownAtBack = 0, shownAtStand = 0, lastShown = -1;
  uint32_t standAt = 0;
  int64_t wakeupsAtStand = 0, watchWakeupsAtStand = 0, threadsAtStand = 0;
  bool measured = false;
  uint32_t tookStartAt = 0;

  bool Pass(TForm1& form) {
    ++pass;
    if (clk::NowMs() - start > kGiveUpMs) return true;
    if (walked < 0) return Walk();
    if (g_role == kWatcher) return g_case == kLostOpponent ? Watch(form) : WatchFromTheSelect(form);
    // The host's select has ended: its battle starts with the next pass, which sends
    // the start message first.
    if (g_role == kHost && Scene == scStartBattle && BattleRunning == 0 && battleSince == 0 && !Exists("host_start_at"))
      WriteText("host_start_at", std::to_string(clk::NowMs()));
    if (BattleRunning == 1) {
      keys.Hold(0);
      if (battleSince == 0) battleSince = clk::NowMs();
      if (g_case == kLostOpponent && g_role == kOpponent && clk::NowMs() - battleSince >= kBattleMs) {
        WriteText("closed_at", std::to_string(clk::NowMs()));
        return true;  // the player closes the game
      }
    } else if (battleSince == 0) {
      if (g_case == kJoinedOnSelect && !Exists("pick")) {
        // Hands off the keys on the select until the watcher has been measured.
        keys.Hold(0);
        if (g_role == kOpponent && NetRole == nrOpponent && MenuScreen == msCharSelect && form.TitleMenus &&
            form.TitleMenus->OpeningPlayed() && !Exists("selecting"))
          WriteText("selecting", "1");
      } else {
        // The character select: A now and then picks the fighter, then the stage.
        keys.Hold((pass / 6) % 2 ? ibButtonA : 0);
      }
    }
    return pass % 30 == 0 && Exists("done");
  }

  bool Walk() {
    if (g_role != kHost && !Exists("hosting")) return false;
    if (g_case == kJoinedOnSelect && g_role == kWatcher && !Exists("selecting")) return false;
    const int64_t at = pass - 90;  // the title's intro and flash first
    if (at < 0) return false;
    const int64_t press = at / 8;
    if (press >= static_cast<int64_t>(sizeof kWalk)) {
      keys.Hold(0);
      walked = pass;
      if (!NetSessionIsOpen()) {
        std::fprintf(stderr, "%s: no session after the network item\n", kFiles[g_role]);
        return true;
      }
      if (g_role == kHost) WriteText("hosting", "1");
      return false;
    }
    keys.Hold(at % 8 < 4 ? kWalk[press] : 0);
    return false;
  }

  bool Watch(TForm1& form) {
    if (!Exists("watching") && SpectatorRoomState == rsEmpty) WriteText("watching", "1");
    if (!sawBattle) {
      if (BattleRunning == 1 && FrameCounter > 120) {
        sawBattle = true;
        SavePicture("1_battle");
      }
      return false;
    }
    if (!wentBack) {
      if (BattleRunning == 0 && SpectatorRoomState == rsSelecting && Scene == scMenus) {
        wentBack = true;
        backPass = pass;
        shownAtBack = game_child::Presents();
        SavePicture("2_way_back");
      }
      return false;
    }
    if (pass == backPass + 40) SavePicture("3_select_opening");
    if (standAt == 0) {
      // Standing: the opening played, and the pass before this look showed nothing.
      const bool stood = form.TitleMenus && form.TitleMenus->OpeningPlayed() && lastShown == game_child::Presents();
      lastShown = game_child::Presents();
      if (stood) Stand("4_select_standing", shownAtBack);
      return false;
    }
    if (!MeasurementOver()) return false;
    SavePicture("5_after_the_measurement");
    return true;
  }

  // The watcher that joined while the players stand on the select: it waits with the
  // screen it joined from until their battle starts.
  bool WatchFromTheSelect(TForm1&) {
    if (standAt == 0) {
      // Standing: told the players choose, and the pass before this look showed nothing.
      const bool stood = SpectatorRoomState == rsSelecting && lastShown == game_child::Presents();
      lastShown = game_child::Presents();
      if (stood) Stand("1_waiting", 0);
      return false;
    }
    if (!measured) {
      if (!MeasurementOver()) return false;
      measured = true;
      SavePicture("2_after_the_measurement");
      WriteText("pick", "1");
      return false;
    }
    // The host's start message taken (the watcher then starts its battle as soon as
    // the host's first frame comes).
    if (tookStartAt == 0 && SpectatorRoomState == 0) tookStartAt = clk::NowMs();
    if (BattleRunning != 1) return false;
    WriteText("watcher_start_at", std::to_string(tookStartAt) + " " + std::to_string(clk::NowMs()));
    return true;
  }

  // The watcher stands: what it has done so far is noted.
  void Stand(const std::string& picture, int64_t shownBefore) {
    standAt = clk::NowMs();
    shownAtStand = game_child::Presents();
    wakeupsAtStand = thread_starts::MainThreadWakeups();
    watchWakeupsAtStand = thread_starts::NamedThreadWakeups(thread_starts::kSessionWatch);
    threadsAtStand = thread_starts::Started();
    SavePicture(picture);
    WriteText("standing_at", std::to_string(standAt) + " " + std::to_string(shownAtStand - shownBefore));
  }

  // Once the measurement is over (and a little after), its figures are written: true.
  bool MeasurementOver() {
    if (clk::NowMs() - standAt < kSettleMs + kMeasureMs + 500) return false;
    const double seconds = static_cast<double>(clk::NowMs() - standAt) / 1000.0;
    auto perSecond = [seconds](int64_t n) { return std::to_string(static_cast<double>(n) / seconds); };
    WriteText("watched", std::to_string(game_child::Presents() - shownAtStand) + " " +
                             perSecond(thread_starts::MainThreadWakeups() - wakeupsAtStand) + " " +
                             perSecond(thread_starts::NamedThreadWakeups(thread_starts::kSessionWatch) - watchWakeupsAtStand) +
                             " " + perSecond(thread_starts::Started() - threadsAtStand));
    return true;
  }

  uint32_t start = clk::NowMs();
};

void WriteLog() {
  std::string log;
  for (const std::string& line : NetWinF.List1) log += line + "\n";
  WriteText(std::string(kFiles[g_role]) + ".log", log);
}

// One PC, in this (child) process.
int RunPc(Role role) {
  g_role = role;
  Script script;
  game_child::GameScript game;
  game.WindowMode = 1;
  game.XDisplay = Desktop().Display();
  game.Start = [&](TForm1&) {
    SetInputDevices(&script.keys);
    ShowNetSetupDialog = &OpenOrJoin;
    for (int id = 0; id < 16; ++id) SaveData[id] = 1;
  };
  game.Pass = [&](TForm1& form) { return script.Pass(form); };
  std::string error;
  const bool ran = game_child::RunGame(game, error);
  if (!ran) std::fprintf(stderr, "%s: %s\n", kFiles[role], error.c_str());
  WriteLog();
  return ran ? 0 : 1;
}

pid_t Spawn(Role role) {
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) _exit(RunPc(role));
  return pid;
}

bool WaitFor(const std::string& name, uint32_t withinMs) {
  for (uint32_t start = clk::NowMs(); clk::NowMs() - start < withinMs; clk::SleepMs(10))
    if (Exists(name)) return true;
  return false;
}

// CPU seconds of a process (user and system, every thread) from /proc/<pid>/stat.
double CpuOf(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat;
  std::getline(in, stat);
  const size_t close = stat.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(stat.substr(close + 2));
  std::string f;
  double utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> f; ++i) {
    if (i == 14) utime = std::stod(f);
    if (i == 15) stime = std::stod(f);
  }
  return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// A port nobody listens on now.
int FreePort() {
  net::TDXPlay probe;
  if (!probe.Open("probe", net::kAnyFreePort, "127.0.0.1")) return 0;
  const int port = probe.BoundPort();
  probe.Close();
  return port;
}

// The three PCs of one case, the watcher measured once it stands.
void WatchCase(benchmark::State& state, Case which) {
  g_case = which;
  for (auto _ : state) {
    std::filesystem::remove_all(Folder());
    std::filesystem::create_directories(Folder());
    game_child::DataFolder();
    g_port = FreePort();
    pid_t pids[3] = {-1, -1, -1};
    auto stop = [&](const char* why) {
      WriteText("done", "1");
      for (pid_t p : pids)
        if (p > 0) {
          for (int i = 0; i < 500 && waitpid(p, nullptr, WNOHANG) == 0; ++i) clk::SleepMs(10);
          kill(p, SIGKILL);
          waitpid(p, nullptr, 0);
        }
      if (why) state.SkipWithError(why);
    };
    pids[kHost] = Spawn(kHost);
    if (!WaitFor("hosting", 60000)) return stop("the host did not open its session");
    if (which == kLostOpponent) {
      pids[kWatcher] = Spawn(kWatcher);
      if (!WaitFor("watching", 60000)) return stop("the watcher did not join");
      pids[kOpponent] = Spawn(kOpponent);
      if (!WaitFor("closed_at", kGiveUpMs)) return stop("the opponent did not get to close its game mid-battle");
      if (!WaitFor("standing_at", 30000)) return stop("the watcher did not come to stand on the select");
    } else {
      pids[kOpponent] = Spawn(kOpponent);
      if (!WaitFor("selecting", 60000)) return stop("the players did not come to the select");
      pids[kWatcher] = Spawn(kWatcher);
      if (!WaitFor("standing_at", 60000)) return stop("the watcher did not come to wait for the players' battle");
    }
    std::istringstream standing(ReadText("standing_at"));
    uint32_t standAt = 0;
    int64_t shownOnTheWay = 0;
    standing >> standAt >> shownOnTheWay;
    clk::SleepMs(kSettleMs);
    const double cpu0 = CpuOf(pids[kWatcher]), wall0 = game_child::WallSeconds();
    clk::SleepMs(kMeasureMs);
    const double cpu1 = CpuOf(pids[kWatcher]), wall1 = game_child::WallSeconds();
    if (!WaitFor("watched", 5000)) return stop("the watcher did not finish");
    std::istringstream watched(ReadText("watched"));
    int64_t shownWaiting = 0;
    double wakeups = 0, watchWakeups = 0, threads = 0;
    watched >> shownWaiting >> wakeups >> watchWakeups >> threads;
    if (which == kJoinedOnSelect) {
      if (!WaitFor("host_start_at", 60000)) return stop("the players did not start their battle");
      if (!WaitFor("watcher_start_at", 10000)) return stop("the watcher's battle did not start with the players'");
      const auto hostAt = static_cast<int64_t>(std::stoul(ReadText("host_start_at")));
      std::istringstream watcher(ReadText("watcher_start_at"));
      int64_t tookAt = 0, battleAt = 0;
      watcher >> tookAt >> battleAt;
      state.counters["start_taken_after_host_ms"] = static_cast<double>(tookAt - hostAt);
      state.counters["battle_after_host_ms"] = static_cast<double>(battleAt - hostAt);
    } else {
      const uint32_t closedAt = static_cast<uint32_t>(std::stoul(ReadText("closed_at")));
      state.counters["to_select_s"] = static_cast<double>(standAt - closedAt) / 1000.0;
      state.counters["pictures_on_the_way"] = static_cast<double>(shownOnTheWay);
    }
    stop(nullptr);
    state.SetIterationTime(cpu1 - cpu0);
    state.counters["core_share"] = (cpu1 - cpu0) / (wall1 - wall0);
    state.counters["pictures_waiting"] = static_cast<double>(shownWaiting);
    state.counters["wakeups_per_s"] = wakeups;
    state.counters["watch_wakeups_per_s"] = watchWakeups;
    state.counters["threads_per_s"] = threads;
  }
  state.SetLabel((Desktop().Display().empty() ? std::string("SDL_VIDEODRIVER's driver") : Desktop().Describe()) +
                 "; pictures and logs in " + Folder().string());
}

}  // namespace

int main(int argc, char** argv) {
  PrintMachineHeader(argv[0]);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Folder() = std::filesystem::canonical("/proc/self/exe").parent_path() / "net_watch";
  virtual_desktop::StartForBenchmark(Desktop(), "SDL_VIDEODRIVER's driver");
  for (auto [name, which] : {std::pair{"BM_WatcherAfterItsBattleLostTheOpponent", kLostOpponent},
                             std::pair{"BM_WatcherJoinedOnTheSelect", kJoinedOnSelect}})
    benchmark::RegisterBenchmark(name, WatchCase, which)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Desktop().Stop();
  return 0;
}
