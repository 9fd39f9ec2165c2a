// CPU time of the program at its own pace (the frame limiter on, 16 ms a frame), each
// measurement in a child process of its own (see game_child.h), with nothing set by
// the player: the raster threads are the program's own choice unless LP_NUM_THREADS
// is set when the benchmark starts.
// - BM_PacedTitle: the title menus, untouched.
// - BM_PacedBattle/<class>_vs_<class>: a match of two computer players.
// After 120 passes to settle, 600 passes are measured:
//   cpu_ms_per_frame  CPU time of the whole process (every thread) per pass
//   core_share        that CPU time over the wall time: the share of one core taken
//   frame_ms          wall time per pass (16 when the pace holds)
// The time shown is the CPU time per frame.
#include <benchmark/benchmark.h>

#include <string>

#include "game_child.h"

namespace {

constexpr int kSettlePasses = 120, kMeasuredPasses = 600;

// Measures kMeasuredPasses passes once `ready` holds and kSettlePasses have passed.
void Paced(benchmark::State& state, const std::function<void(TForm1&)>& start, const std::function<bool()>& ready) {
  for (auto _ : state) {
    game_child::Figures f{};
    const bool ok = game_child::InChild(
        [&](game_child::Figures& out) {
          int passes = -1;
          double cpu0 = 0, wall0 = 0;
          game_child::GameScript script;
          script.Start = start;
          script.Pass = [&](TForm1&) {
            if (passes < 0 && !ready()) return false;
            ++passes;
            if (passes == kSettlePasses) {
              cpu0 = game_child::CpuSeconds();
              wall0 = game_child::WallSeconds();
            }
            if (passes < kSettlePasses + kMeasuredPasses) return false;
            out[0] = game_child::CpuSeconds() - cpu0;
            out[1] = game_child::WallSeconds() - wall0;
            out[2] = ready() ? 1 : 0;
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
    state.counters["cpu_ms_per_frame"] = f[0] * 1000 / kMeasuredPasses;
    state.counters["core_share"] = f[0] / f[1];
    state.counters["frame_ms"] = f[1] * 1000 / kMeasuredPasses;
  }
}

void BM_PacedTitle(benchmark::State& state) {
  Paced(state, {}, [] { return Scene == scMenus; });
}
BENCHMARK(BM_PacedTitle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PacedBattle(benchmark::State& state, game_child::FighterClass one, game_child::FighterClass two) {
  Paced(
      state,
      [=](TForm1&) { game_child::StartComputerMatch(one.CharId, one.Variant, two.CharId, two.Variant); },
      [] { return BattleRunning == 1; });
}
BENCHMARK_CAPTURE(BM_PacedBattle, Tchain_vs_Tkanna, game_child::kClasses[0], game_child::kClasses[2])
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
