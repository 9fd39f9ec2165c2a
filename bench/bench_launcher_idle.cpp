// The program's own windows left alone: the share of one core the whole process takes
// (every thread, the OpenGL driver's too), each measurement in a child process of its
// own (see game_child.h), on the fixture data folder.
// - BM_LauncherIdle/1: the launcher as RunLauncher runs it, nothing touched; /0 the
//   same window drawn on every pass of a loop of 15 ms, as it was before it waited.
// - BM_NetSetupIdle/1: the network set-up dialog as the versus menu runs it, with the
//   game's session component, nothing touched (its network is serviced meanwhile);
//   /0 the same dialog drawn and serviced on every pass of a loop of 5 ms, as before.
// - BM_LogWindowBesideBattle/0 and /1: a computer match at the game's own pace
//   (16 ms a frame), without and with the network log window open beside the game
//   window; the difference is what the log window adds.
// The windows are measured for kMeasureMs after kSettleMs. The driver is
// SDL_VIDEODRIVER's (offscreen when unset, which has no event wait of its own: for
// what a player's desktop does, run it on X11, e.g. on Xvfb).
//   core_share  CPU time over wall time
//   cpu_ms_per_s  CPU milliseconds per second
#include <SDL.h>
#include <benchmark/benchmark.h>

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
#include "platform/clock.h"
#include "platform/event_router.h"
#include "platform/session.h"

namespace {

constexpr uint32_t kSettleMs = 5000, kMeasureMs = 10000;
constexpr int kSettlePasses = 120, kMeasuredPasses = 600;

// Starts the video and the folders as main() does.
bool StartChild() {
  process_memory::ReturnLargeBlocksAtOnce();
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
};

Uint32 MeasureStart(Uint32, void* param) {
  auto* w = static_cast<Window*>(param);
  w->cpu0 = game_child::CpuSeconds();
  w->wall0 = game_child::WallSeconds();
  return 0;
}

Uint32 MeasureEnd(Uint32, void* param) {
  auto* w = static_cast<Window*>(param);
  w->cpu1 = game_child::CpuSeconds();
  w->wall1 = game_child::WallSeconds();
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

bool Measure(const std::function<void()>& run, game_child::Figures& out, bool opens = false) {
  static Window w;
  if (opens) SDL_AddEventWatch(OnFirstWindowEvent, &w);
  else StartTimers(w);
  run();
  if (w.wall1 <= w.wall0) return false;
  out[0] = w.cpu1 - w.cpu0;
  out[1] = w.wall1 - w.wall0;
  return true;
}

void Report(benchmark::State& state, const game_child::Figures& f) {
  state.SetIterationTime(f[0]);
  state.counters["core_share"] = f[0] / f[1];
  state.counters["cpu_ms_per_s"] = f[0] * 1000 / f[1];
}

void InChild(benchmark::State& state, const std::function<bool(game_child::Figures&)>& body) {
  for (auto _ : state) {
    game_child::Figures f{};
    if (!game_child::InChild(body, f)) {
      state.SkipWithError("the window did not run");
      return;
    }
    Report(state, f);
  }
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
BENCHMARK(BM_LauncherIdle)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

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
BENCHMARK(BM_NetSetupIdle)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// Argument 1: the log window is open beside the game window (a few lines in it).
void BM_LogWindowBesideBattle(benchmark::State& state) {
  const bool withLog = state.range(0) != 0;
  InChild(state, [withLog](game_child::Figures& out) {
    std::unique_ptr<TNetWinHost> log;
    int passes = -1;
    double cpu0 = 0, wall0 = 0;
    game_child::GameScript script;
    script.Start = [](TForm1&) {
      game_child::StartComputerMatch(game_child::kClasses[0].CharId, game_child::kClasses[0].Variant,
                                     game_child::kClasses[2].CharId, game_child::kClasses[2].Variant);
    };
    script.Pass = [&](TForm1&) {
      if (withLog && !log) {
        log = std::make_unique<TNetWinHost>(DDDD->NativeWindow(), false);
        NetWinF.Visible = true;
        NetLog("<ホスト(1P)として参加しました>");
        NetLog("<2Pの参加を待ちます>");
        NetWinF.LBox1 = {"親", "子"};
      }
      if (log) log->Service(clk::NowMs());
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
      log.reset();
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
BENCHMARK(BM_LogWindowBesideBattle)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

KIRAMETH_BENCHMARK_MAIN();
