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

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "battle/records.h"
#include "frontend/net_messages.h"
#include "machine_header.h"
#include "net_pcs.h"
#include "platform/bitmap.h"
#include "platform/clock.h"
#include "thread_starts.h"

namespace {

using namespace net_pcs;

constexpr uint32_t kBattleMs = 4000, kSettleMs = 1000, kMeasureMs = 10000;
constexpr uint32_t kGiveUpMs = 120000;

// Which watcher: the one whose battle loses its opponent, or the one that joins while
// the players stand on the select.
enum Case { kLostOpponent, kJoinedOnSelect };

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

Case g_case = kLostOpponent;

struct Script {
  Keys keys;
  int64_t pass = 0;
  int64_t walked = -1;       // the pass the walk ended on
  uint32_t battleSince = 0;  // when this PC's battle started (0: none yet)
  // The watcher's way.
  bool sawBattle = false, wentBack = false;
  int64_t backPass = 0, shownAtBack = 0, shownAtStand = 0, lastShown = -1;
  std::atomic<uint32_t> standAt{0};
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
    if (!WalkToTheNetworkItem(keys, pass - 90)) return false;
    walked = pass;
    if (!NetSessionIsOpen()) {
      std::fprintf(stderr, "%s: no session after the network item\n", kFiles[g_role]);
      return true;
    }
    if (g_role == kHost) WriteText("hosting", "1");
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

// One PC, in this (child) process. The script looks between the passes, and a waiting
// game has none and wakes only for what it needs: the script's own clock wakes it once
// a second for a look, but never while the watcher's wake-ups are measured (from its
// standing to the end of the measurement, woken once then).
int RunWatchPc(Role role) {
  Script script;
  return RunPcWithLooks(role, script.keys, [&](TForm1& form) { return script.Pass(form); }, [&] {
    const uint32_t stood = script.standAt, now = clk::NowMs();
    const uint32_t over = stood + kSettleMs + kMeasureMs + 600;
    return role == kWatcher && stood != 0 && static_cast<int32_t>(over - now) > 0;
  });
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
      EndPcs(pids);
      if (why) state.SkipWithError(why);
    };
    pids[kHost] = Spawn([] { return RunWatchPc(kHost); });
    if (!WaitFor("hosting", 60000)) return stop("the host did not open its session");
    if (which == kLostOpponent) {
      pids[kWatcher] = Spawn([] { return RunWatchPc(kWatcher); });
      if (!WaitFor("watching", 60000)) return stop("the watcher did not join");
      pids[kOpponent] = Spawn([] { return RunWatchPc(kOpponent); });
      if (!WaitFor("closed_at", kGiveUpMs)) return stop("the opponent did not get to close its game mid-battle");
      if (!WaitFor("standing_at", 30000)) return stop("the watcher did not come to stand on the select");
    } else {
      pids[kOpponent] = Spawn([] { return RunWatchPc(kOpponent); });
      if (!WaitFor("selecting", 60000)) return stop("the players did not come to the select");
      pids[kWatcher] = Spawn([] { return RunWatchPc(kWatcher); });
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
  net_pcs::Folder() = std::filesystem::canonical("/proc/self/exe").parent_path() / "net_watch";
  virtual_desktop::StartForBenchmark(net_pcs::Desktop(), "SDL_VIDEODRIVER's driver");
  for (auto [name, which] : {std::pair{"BM_WatcherAfterItsBattleLostTheOpponent", kLostOpponent},
                             std::pair{"BM_WatcherJoinedOnTheSelect", kJoinedOnSelect}})
    benchmark::RegisterBenchmark(name, WatchCase, which)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  net_pcs::Desktop().Stop();
  return 0;
}
