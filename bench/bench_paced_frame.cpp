// CPU time of the program at its own pace (the frame limiter on, 16 ms a frame), each
// measurement in a child process of its own (see game_child.h), with nothing set by
// the player: the raster threads and the way the picture reaches the window are the
// program's own choice unless LP_NUM_THREADS or SDL_FRAMEBUFFER_ACCELERATION is set
// when the benchmark starts.
//
// The windows a player picks, on a desktop with a window manager: an X server in
// memory (Xvfb) with a screen of 1920 × 1080 (KIRAMETH_BENCH_SCREEN=2560x1440 for
// another) and openbox, started by the benchmark. Without them the windows run on
// SDL's offscreen driver (which shows nothing, and so costs less than a desktop) and
// full screen is skipped, each with a line saying so.
// - BM_PacedTitle/<window>: the title menus, untouched.
// - BM_PacedBattle/<window>/Tchain_vs_Tkanna: a match of two computer players.
// <window>: window_320x240, window_640x480 (the default), full_screen.
// After 120 passes to settle, 600 passes are measured:
//   fps               pictures shown per second of wall time (62.5 when the pace holds)
//   cpu_ms_per_frame  CPU time of the whole process (every thread) per pass
//   core_share        that CPU time over the wall time: the share of one core taken
//   frame_ms          wall time per pass (16 when the pace holds)
// The time shown is the CPU time per frame. The X server's own work (copying the
// window's pixels to its screen) is its process's, not counted here.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "game_child.h"
#include "machine_header.h"
#include "fakes/virtual_desktop.h"

namespace {

constexpr int kSettlePasses = 120, kMeasuredPasses = 600;

struct Window {
  const char* Name;
  int32_t Mode;  // as the settings' WindowMode
};
constexpr Window kWindows[] = {{"window_320x240", 1}, {"window_640x480", 2}, {"full_screen", 0}};

virtual_desktop::Desktop& Desktop() {
  static virtual_desktop::Desktop desktop;
  return desktop;
}

// CPU milliseconds per frame by scene and window, for the summary.
std::map<std::string, std::map<std::string, double>>& CpuPerFrame() {
  static std::map<std::string, std::map<std::string, double>> figures;
  return figures;
}

// Measures kMeasuredPasses passes once `ready` holds and kSettlePasses have passed.
void Paced(benchmark::State& state, const char* scene, const Window& window, const std::function<void(TForm1&)>& start,
           const std::function<bool()>& ready) {
  for (auto _ : state) {
    game_child::Figures f{};
    const bool ok = game_child::InChild(
        [&](game_child::Figures& out) {
          int passes = -1;
          double cpu0 = 0, wall0 = 0;
          int64_t shown0 = 0;
          game_child::GameScript script;
          script.Start = start;
          script.WindowMode = window.Mode;
          script.XDisplay = Desktop().Display();
          script.Pass = [&](TForm1&) {
            if (passes < 0 && !ready()) return false;
            ++passes;
            if (passes == kSettlePasses) {
              cpu0 = game_child::CpuSeconds();
              wall0 = game_child::WallSeconds();
              shown0 = game_child::Presents();
            }
            if (passes < kSettlePasses + kMeasuredPasses) return false;
            out[0] = game_child::CpuSeconds() - cpu0;
            out[1] = game_child::WallSeconds() - wall0;
            out[2] = ready() ? 1 : 0;
            out[3] = static_cast<double>(game_child::Presents() - shown0);
            return true;
          };
          std::string error;
          if (!game_child::RunGame(script, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return false;
          }
          return passes >= kSettlePasses + kMeasuredPasses;
        },
        f);
    if (!ok) {
      state.SkipWithError("the game did not run its passes");
      return;
    }
    if (f[2] == 0) state.SkipWithError("the scene ended before the measurement did");
    state.SetIterationTime(f[0] / kMeasuredPasses);
    state.counters["fps"] = f[3] / f[1];
    state.counters["cpu_ms_per_frame"] = f[0] * 1000 / kMeasuredPasses;
    state.counters["core_share"] = f[0] / f[1];
    state.counters["frame_ms"] = f[1] * 1000 / kMeasuredPasses;
    CpuPerFrame()[scene][window.Name] = f[0] * 1000 / kMeasuredPasses;
  }
  state.SetLabel(Desktop().Display().empty() ? "offscreen driver" : Desktop().Describe());
}

void Title(benchmark::State& state, Window window) {
  Paced(state, "title", window, {}, [] { return Scene == scMenus; });
}

void Battle(benchmark::State& state, Window window, game_child::FighterClass one, game_child::FighterClass two) {
  Paced(
      state, "battle", window,
      [=](TForm1&) { game_child::StartComputerMatch(one.CharId, one.Variant, two.CharId, two.Variant); },
      [] { return BattleRunning == 1; });
}

}  // namespace

int main(int argc, char** argv) {
  PrintMachineHeader(argv[0]);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const bool desktop = virtual_desktop::StartForBenchmark(Desktop(), "the offscreen driver");
  const auto& one = game_child::kClasses[0];
  const auto& two = game_child::kClasses[2];
  for (const Window& window : kWindows) {
    if (window.Mode == 0 && !desktop) {
      std::printf("BM_PacedTitle/%s, BM_PacedBattle/%s: skipped: full screen needs a desktop (%s)\n", window.Name,
                  window.Name, Desktop().Reason().c_str());
      continue;
    }
    benchmark::RegisterBenchmark((std::string("BM_PacedTitle/") + window.Name).c_str(), Title, window)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark(
        (std::string("BM_PacedBattle/") + window.Name + "/" + one.Name + "_vs_" + two.Name).c_str(), Battle, window,
        one, two)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
  }
  std::fflush(stdout);
  benchmark::RunSpecifiedBenchmarks();
  // What the default window costs against the smallest.
  for (const auto& [scene, byWindow] : CpuPerFrame()) {
    const auto small = byWindow.find("window_320x240"), large = byWindow.find("window_640x480");
    if (small != byWindow.end() && large != byWindow.end() && small->second > 0)
      std::printf("%s: CPU per frame at 640x480 is %.2fx that at 320x240\n", scene.c_str(),
                  large->second / small->second);
  }
  benchmark::Shutdown();
  Desktop().Stop();
  return 0;
}
