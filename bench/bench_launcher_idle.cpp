// The program's own windows left alone: the share of one core the whole process takes
// (every thread, the OpenGL driver's too), each measurement in a child process of its
// own (see game_child.h), on the fixture data folder, all in one run so that they can
// be compared side by side.
// - BM_LauncherIdle/1: the launcher as RunLauncher runs it, nothing touched; /0 the
//   same window drawn on every pass of a loop of 15 ms, as it was before it waited.
// - BM_NetSetupIdle/1: the network set-up dialog as the versus menu runs it, with the
//   game's session component, nothing touched (its network is serviced meanwhile);
//   /0 the same dialog drawn and serviced on every pass of a loop of 5 ms, as before.
// - BM_PausedGame/<window>: the game paused (Space) on the title menus: in the
//   640x480 window, in full screen, and in full screen with the network log panel
//   shown over it (F4).
// - BM_HostWaitingScreen/0: a host's game waiting for its guest ("来客までお待ちくだ
//   さい･･･"), its session open on the loopback address and its log window beside it,
//   nobody connected; /1 the same with a watcher connected (a session of its own in
//   another process that joined and asked to watch, as a watcher's game does: the host
//   told it nobody plays yet, and the host goes on waiting for its guest).
// - BM_WaitingWatcher: a watcher's game waiting for the next battle: joined to a host
//   (a session of its own in another process, on the loopback address) that told it
//   the players are choosing their fighters. The host and the watcher are all there is.
// - BM_LogWindowBesideBattle/0 and /1: a computer match at the game's own pace
//   (16 ms a frame), without and with the network log window open beside the game
//   window; the difference is what the log window adds.
// The windows are measured for kMeasureMs after kSettleMs (the games from when they
// pause or wait). They run on a desktop with a window manager as a player's (an X
// server in memory, Xvfb with a screen of 1920x1080, and openbox, started by the
// benchmark); without one on SDL_VIDEODRIVER's driver (offscreen when unset, which has
// no event wait of its own and looks for events every millisecond), with full screen
// skipped, each with a line saying so.
//   core_share     CPU time over wall time
//   cpu_ms_per_s   CPU milliseconds per second
//   looks_per_s    the games' looks between passes per second (each wake-up of the
//                  message loop's wait looks once or more)
//   wakeups_per_s  the games' main thread: the times a second it slept and was woken
//                  (its voluntary context switches), whatever woke it
//   watch_wakeups_per_s  the same for the thread that watches the session's socket
//                  (with a session open; the process's wake-ups are the two together,
//                  and those of the drivers' threads, if any)
//   threads_per_s  threads the game's process started a second (any thread: every one
//                  is started through pthread_create, which this program counts)
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "frontend/launcher.h"
#include "frontend/launcher_view.h"
#include "frontend/net_session.h"
#include "frontend/net_setup.h"
#include "frontend/net_views.h"
#include "game_child.h"
#include "machine_header.h"
#include "frontend/net_messages.h"
#include "frontend/shell_hooks.h"
#include "platform/clock.h"
#include "platform/event_router.h"
#include "platform/session.h"
#include "thread_starts.h"
#include "fakes/virtual_desktop.h"

namespace {

constexpr uint32_t kSettleMs = 5000, kMeasureMs = 10000;
constexpr int kSettlePasses = 120, kMeasuredPasses = 600;

virtual_desktop::Desktop& Desktop() {
  static virtual_desktop::Desktop desktop;
  return desktop;
}

// Starts the video and the folders as main() does, on the desktop when one runs.
bool StartChild() {
  process_memory::ReturnLargeBlocksAtOnce();
  if (!Desktop().Display().empty()) {
    setenv("DISPLAY", Desktop().Display().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
  }
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::string error;
  if (!video::Start(&error) || SDL_InitSubSystem(SDL_INIT_TIMER) != 0) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
  }
  files::SetExeDir(game_child::DataFolder());
  logging::SetSink([](const std::string&) {});
  return true;
}

// Runs `run` (a window's loop, which ends on the quit request) and measures the
// process from kSettleMs after its window showed (`opens`: run opens it, else it is
// open) for kMeasureMs; then the quit request ends it.
struct Window {
  double cpu0 = 0, wall0 = 0, cpu1 = 0, wall1 = 0;
  int64_t looks0 = 0, looks1 = 0, wakeups0 = 0, wakeups1 = 0, watch0 = 0, watch1 = 0, threads0 = 0, threads1 = 0;
};

// The game's looks between passes so far.
std::atomic<int64_t> g_looks{0};

Uint32 MeasureStart(Uint32, void* param) {
  auto* w = static_cast<Window*>(param);
  // The counters that read files first: their own processor time stays out of the
  // measurement (at its end they come after it).
  w->wakeups0 = thread_starts::MainThreadWakeups();
  w->watch0 = thread_starts::NamedThreadWakeups(thread_starts::kSessionWatch);
  w->threads0 = thread_starts::Started();
  w->looks0 = g_looks;
  w->cpu0 = game_child::CpuSeconds();
  w->wall0 = game_child::WallSeconds();
  return 0;
}

Uint32 MeasureEnd(Uint32, void* param) {
  auto* w = static_cast<Window*>(param);
  w->cpu1 = game_child::CpuSeconds();
  w->wall1 = game_child::WallSeconds();
  w->looks1 = g_looks;
  w->wakeups1 = thread_starts::MainThreadWakeups();
  w->watch1 = thread_starts::NamedThreadWakeups(thread_starts::kSessionWatch);
  w->threads1 = thread_starts::Started();
  evroute::Post(evroute::Posted::Quit, 0);
  return 0;
}

void StartTimers(Window& w) {
  SDL_AddTimer(kSettleMs, MeasureStart, &w);
  SDL_AddTimer(kSettleMs + kMeasureMs, MeasureEnd, &w);
}

int OnFirstWindowEvent(void* param, SDL_Event* e) {
  static bool started = false;
  if (e->type == SDL_WINDOWEVENT && !started) {
    started = true;
    StartTimers(*static_cast<Window*>(param));
  }
  return 0;
}

Window& Measured() {
  static Window w;
  return w;
}

bool Figures(game_child::Figures& out) {
  const Window& w = Measured();
  if (w.wall1 <= w.wall0) return false;
  out[0] = w.cpu1 - w.cpu0;
  out[1] = w.wall1 - w.wall0;
  out[2] = static_cast<double>(w.looks1 - w.looks0);
  out[3] = static_cast<double>(w.wakeups1 - w.wakeups0);
  out[4] = static_cast<double>(w.threads1 - w.threads0);
  out[5] = static_cast<double>(w.watch1 - w.watch0);
  return true;
}

bool Measure(const std::function<void()>& run, game_child::Figures& out, bool opens = false) {
  if (opens) SDL_AddEventWatch(OnFirstWindowEvent, &Measured());
  else StartTimers(Measured());
  run();
  return Figures(out);
}

void Report(benchmark::State& state, const game_child::Figures& f, bool looks) {
  state.SetIterationTime(f[0]);
  state.counters["core_share"] = f[0] / f[1];
  state.counters["cpu_ms_per_s"] = f[0] * 1000 / f[1];
  if (looks) {
    state.counters["looks_per_s"] = f[2] / f[1];
    state.counters["wakeups_per_s"] = f[3] / f[1];
    state.counters["watch_wakeups_per_s"] = f[5] / f[1];
    state.counters["threads_per_s"] = f[4] / f[1];
  }
}

void InChild(benchmark::State& state, const std::function<bool(game_child::Figures&)>& body, bool looks = false) {
  for (auto _ : state) {
    game_child::Figures f{};
    if (!game_child::InChild(body, f)) {
      state.SkipWithError("the window did not run");
      return;
    }
    Report(state, f, looks);
  }
  state.SetLabel(Desktop().Display().empty() ? "SDL_VIDEODRIVER's driver" : Desktop().Describe());
}

// The game in this child, on the desktop when one runs, from `script` until the quit
// request that ends the measurement: it starts kSettleMs after `ready` first holds
// between passes (the game paused or waiting), and `ready` must still hold at every
// look after that. False when the game did not run, or left that state.
bool MeasureGame(game_child::GameScript script, const std::function<bool(TForm1&)>& ready,
                 game_child::Figures& out) {
  bool started = false, held = true;
  script.XDisplay = Desktop().Display();
  script.Pass = [&](TForm1& form) {
    ++g_looks;
    const bool now = ready(form);
    if (started) {
      held = held && now;
    } else if (now) {
      started = true;
      SDL_InitSubSystem(SDL_INIT_TIMER);
      StartTimers(Measured());
    }
    return false;
  };
  std::string error;
  if (!game_child::RunGame(script, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
  }
  if (!held) std::fprintf(stderr, "the game did not stay paused or waiting\n");
  return held && Figures(out);
}

// A few lines in the network log, which is shown.
void ShowSomeLog() {
  NetWinF.Visible = true;
  NetLog("<ホスト(1P)として参加しました>");
  NetLog("<2Pの参加を待ちます>");
  NetWinF.LBox1 = {"親", "子"};
}

void BM_LauncherIdle(benchmark::State& state) {
  const bool waits = state.range(0) != 0;
  InChild(state, [waits](game_child::Figures& out) {
    if (!StartChild()) return false;
    TForm2 form(TLauncherDevices{nullptr, nullptr, game_child::DataFolder()});
    Form2 = &form;
    form.FormCreate();
    std::string error;
    auto window = TLauncherWindow::Open(form, &error);
    if (!window) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return false;
    }
    if (waits) return Measure([&] { window->Run(); }, out);
    return Measure(
        [&] {
          while (form.Result == TForm2::TResult::Open) {
            uint32_t start = clk::NowMs();
            window->Frame();
            uint32_t spent = clk::NowMs() - start;
            if (spent < 15) clk::SleepMs(15 - spent);
          }
        },
        out);
  });
}

void BM_NetSetupIdle(benchmark::State& state) {
  const bool waits = state.range(0) != 0;
  InChild(state, [waits](game_child::Figures& out) {
    if (!StartChild()) return false;
    InstallGameLinks();
    ResetGameState();
    SetDefaultSettings();
    net::TDXPlay session;
    DXPlay = &session;
    bool ok = false;
    if (waits) {
      ok = Measure([] { RunNetSetupDialog(); }, out, true);
    } else {
      TNetSetupServices& services = GameNetSetupServices();
      TNetSetF form(services);
      std::string error;
      auto view = TNetSetView::Open(form, &error);
      if (!view) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
      }
      form.FormShow();
      ok = Measure(
          [&] {
            while (form.Phase != nsClosed) {
              view->Frame();
              services.PollSession();
              clk::SleepMs(5);
            }
          },
          out);
    }
    DXPlay = nullptr;
    return ok;
  });
}

struct GameWindow {
  const char* Name;
  int32_t Mode;  // as the settings' WindowMode
  bool Panel;    // the log shown over it
};
constexpr GameWindow kPausedWindows[] = {
    {"window_640x480", 2, false}, {"full_screen", 0, false}, {"full_screen_log_panel", 0, true}};

void PausedGame(benchmark::State& state, GameWindow window) {
  InChild(
      state,
      [window](game_child::Figures& out) {
        game_child::GameScript script;
        script.WindowMode = window.Mode;
        script.Start = [window](TForm1&) {
          if (window.Panel) ShowSomeLog();
        };
        // The title menus for a second, then Space.
        return MeasureGame(
            script,
            [](TForm1& form) {
              if (FrameCounter >= 60 && !form.Paused) form.FormKeyDown(WindowKey::Space, false);
              return form.Paused != 0;
            },
            out);
      },
      true);
}

// The set-up dialog's OK, as the versus menu's network item leaves it: hosting, or
// joining to watch.
bool OpenSession(bool host, int port) {
  WaitingForGuest = 1;
  NetBattle = 0;
  if (host) {
    NetRole = nrHost;
    if (!DXPlay->Open("ホスト", net::kAnyFreePort, "127.0.0.1")) return false;
  } else {
    NetRole = nrSpectator;
    NetJoinAsk = jnAskWatch;
    if (!DXPlay->Join("127.0.0.1", port, "観戦者")) return false;
  }
  for (uint32_t start = clk::NowMs(); !NetSessionIsOpen() && clk::NowMs() - start < 10000;) {
    NetPollSessionEvents();
    clk::SleepMs(2);
  }
  return NetSessionIsOpen();
}

// Another PC's session in a process of its own (on the loopback address) that only
// services its network, at least once a second, as a waiting game does. A host tells
// whoever asks to watch that the players are choosing their fighters; a watcher asks
// the host to watch as soon as it has joined, as a watcher's game does. Never returns.
[[noreturn]] void ServePeer(net::TDXPlay& session) {
  for (net::SessionEvent ev;;) {
    session.Wait(1000);
    while (session.Poll(ev)) {
      TNetJoinMsg ask;
      if (ev.Kind == net::SessionEventKind::Open && !session.IsHost())
        session.SendMessage(session.HostPlayerId(), EncodeNetJoin({jnAskWatch, 0}));
      else if (ev.Kind == net::SessionEventKind::Close || ev.Kind == net::SessionEventKind::JoinFailed)
        _exit(1);
      else if (ev.Kind == net::SessionEventKind::Message && session.IsHost() &&
               NetMessageKind(ev.Data, nullptr) == nmJoin && DecodeNetJoin(ev.Data, ask, nullptr) &&
               ask.Code == jnAskWatch)
        session.SendMessage(ev.Player, EncodeNetJoin({jnRoomState, rsSelecting}));
    }
  }
}

// Starts a process for `serve`, which ends with the process that started it; its end of
// a pipe to it goes to `pipeEnd` (the other end is `serve`'s). -1 when it did not start.
template <typename Serve>
pid_t StartPeer(bool fromPeer, int& pipeEnd, Serve serve) {
  pipeEnd = -1;
  int fds[2];
  if (pipe(fds) != 0) return -1;
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    logging::SetSink([](const std::string&) {});  // it ends when the game's session does
    close(fds[fromPeer ? 0 : 1]);
    serve(fds[fromPeer ? 1 : 0]);
  }
  close(fds[fromPeer ? 1 : 0]);
  if (pid < 0) {
    close(fds[fromPeer ? 0 : 1]);
    return -1;
  }
  pipeEnd = fds[fromPeer ? 0 : 1];
  return pid;
}

void StopPeer(pid_t pid) {
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

// A host: its port goes to `port`; -1 when it did not start.
pid_t StartHost(int& port) {
  port = 0;
  int from = -1;
  const pid_t pid = StartPeer(true, from, [](int to) {
    net::TDXPlay session;
    int bound = 0;
    if (session.Open("ホスト", net::kAnyFreePort, "127.0.0.1")) bound = session.BoundPort();
    if (write(to, &bound, sizeof bound) != static_cast<ssize_t>(sizeof bound) || bound == 0) _exit(1);
    close(to);
    ServePeer(session);
  });
  if (pid < 0) return -1;
  const bool told = read(from, &port, sizeof port) == static_cast<ssize_t>(sizeof port) && port != 0;
  close(from);
  if (!told) {
    StopPeer(pid);
    return -1;
  }
  return pid;
}

// A watcher that joins the host whose port is written to `tell`; -1 when it did not
// start.
pid_t StartWatcher(int& tell) {
  return StartPeer(false, tell, [](int from) {
    int port = 0;
    if (read(from, &port, sizeof port) != static_cast<ssize_t>(sizeof port)) _exit(1);
    close(from);
    net::TDXPlay session;
    if (!session.Join("127.0.0.1", port, "観戦者")) _exit(1);
    ServePeer(session);
  });
}

// Argument 1: a watcher is connected to the waiting host.
void BM_HostWaitingScreen(benchmark::State& state) {
  const bool withWatcher = state.range(0) != 0;
  InChild(
      state,
      [withWatcher](game_child::Figures& out) {
        int tell = -1;
        const pid_t watcher = withWatcher ? StartWatcher(tell) : 0;
        if (watcher < 0) {
          std::fprintf(stderr, "the watcher did not start\n");
          return false;
        }
        game_child::GameScript script;
        script.WindowMode = 2;
        bool opened = false;
        int32_t looks = 0;  // on the waiting screen
        script.Start = [&opened, &tell](TForm1&) {
          opened = OpenSession(true, 0);
          if (tell < 0) return;
          const int port = opened ? DXPlay->BoundPort() : 0;
          if (write(tell, &port, sizeof port) != static_cast<ssize_t>(sizeof port)) opened = false;
          close(tell);
          tell = -1;
        };
        // Once the notice's passes are over (one look after each), and with the watcher
        // there when there is one.
        const bool ok = MeasureGame(
            script,
            [&](TForm1&) {
              return opened && WaitingForGuest && !NetBattle && ++looks > kNoticeSettlePasses &&
                     (!withWatcher || DXPlay->Players().size() == 2);
            },
            out);
        if (tell >= 0) close(tell);
        if (watcher > 0) StopPeer(watcher);
        return ok;
      },
      true);
}

void BM_WaitingWatcher(benchmark::State& state) {
  InChild(
      state,
      [](game_child::Figures& out) {
        int port = 0;
        const pid_t host = StartHost(port);
        if (host < 0) {
          std::fprintf(stderr, "the host did not start\n");
          return false;
        }
        game_child::GameScript script;
        script.WindowMode = 2;
        bool joined = false;
        script.Start = [&joined, port](TForm1&) { joined = OpenSession(false, port); };
        const bool ok = MeasureGame(
            script,
            [&joined](TForm1&) {
              return joined && NetBattle && NetRole == nrSpectator && SpectatorRoomState == rsSelecting;
            },
            out);
        StopPeer(host);
        return ok;
      },
      true);
}

// Argument 1: the log window is open beside the game window (a few lines in it).
void BM_LogWindowBesideBattle(benchmark::State& state) {
  const bool withLog = state.range(0) != 0;
  InChild(state, [withLog](game_child::Figures& out) {
    int passes = -1;
    double cpu0 = 0, wall0 = 0;
    game_child::GameScript script;
    script.XDisplay = Desktop().Display();
    script.Start = [withLog](TForm1&) {
      game_child::StartComputerMatch(game_child::kClasses[0].CharId, game_child::kClasses[0].Variant,
                                     game_child::kClasses[2].CharId, game_child::kClasses[2].Variant);
      if (withLog) ShowSomeLog();
    };
    script.Pass = [&](TForm1&) {
      if (passes < 0 && BattleRunning != 1) return false;
      ++passes;
      if (passes == kSettlePasses) {
        cpu0 = game_child::CpuSeconds();
        wall0 = game_child::WallSeconds();
      }
      if (passes < kSettlePasses + kMeasuredPasses) return false;
      out[0] = game_child::CpuSeconds() - cpu0;
      out[1] = game_child::WallSeconds() - wall0;
      out[2] = BattleRunning == 1 ? 1 : 0;
      return true;
    };
    std::string error;
    if (!game_child::RunGame(script, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return false;
    }
    return passes >= kSettlePasses + kMeasuredPasses && out[2] == 1;
  });
}

}  // namespace

int main(int argc, char** argv) {
  PrintMachineHeader(argv[0]);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const bool desktop = virtual_desktop::StartForBenchmark(Desktop(), "SDL_VIDEODRIVER's driver");
  auto add = [](const std::string& name, auto&&... run) {
    return benchmark::RegisterBenchmark(name.c_str(), run...)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
  };
  add("BM_LauncherIdle", BM_LauncherIdle)->Arg(0)->Arg(1);
  add("BM_NetSetupIdle", BM_NetSetupIdle)->Arg(0)->Arg(1);
  for (const GameWindow& window : kPausedWindows) {
    if (window.Mode == 0 && !desktop) {
      std::printf("BM_PausedGame/%s: skipped: full screen needs a desktop (%s)\n", window.Name,
                  Desktop().Reason().c_str());
      continue;
    }
    add(std::string("BM_PausedGame/") + window.Name, PausedGame, window);
  }
  add("BM_HostWaitingScreen", BM_HostWaitingScreen)->Arg(0)->Arg(1);
  add("BM_WaitingWatcher", BM_WaitingWatcher);
  add("BM_LogWindowBesideBattle", BM_LogWindowBesideBattle)->Arg(0)->Arg(1);
  std::fflush(stdout);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Desktop().Stop();
  return 0;
}
