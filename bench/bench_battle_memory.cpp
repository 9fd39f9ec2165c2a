// The peak resident memory of one battle, each in a child process of its own (see
// game_child.h): the program starts on the title menus, the peak is set back to the
// resident size of that moment (/proc/self/clear_refs), and a match of two computer
// players runs unpaced to its end (at most kMaxFrames battle frames). Counters in MiB:
//   battle_peak_mib   the highest resident size during the battle: the program's whole
//                     memory (the display and the driver's code included) at its peak
//   title_rss_mib     the resident size on the title menus, before the battle
//   frames            battle frames run
// The pairings: every class against itself (the second player in the alternate
// colours) and every class against Tchain2 on either side; KIRAMETH_BENCH_PAIRINGS=all
// runs all 225.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "game_child.h"
#include "machine_header.h"

namespace {

constexpr int kMaxFrames = 1200;

void BM_BattlePeakMemory(benchmark::State& state, game_child::FighterClass one,
                         game_child::FighterClass two) {
  for (auto _ : state) {
    game_child::Figures f{};
    const bool ok = game_child::InChild(
        [&](game_child::Figures& out) {
          int frames = 0;
          bool started = false;
          game_child::GameScript script;
          script.Start = [&](TForm1& form) {
            out[1] = game_child::StatusKiB("VmRSS");
            if (!game_child::ResetPeak()) std::fprintf(stderr, "cannot reset the peak\n");
            form.LimiterOn = 0;
            game_child::StartComputerMatch(one.CharId, one.Variant, two.CharId, two.Variant);
          };
          script.Pass = [&](TForm1&) {
            if (BattleRunning == 1) {
              started = true;
              ++frames;
            }
            if (!started || (BattleRunning == 1 && frames < kMaxFrames)) return false;
            out[0] = game_child::StatusKiB("VmHWM");
            out[2] = frames;
            return true;
          };
          std::string error;
          if (!game_child::RunGame(script, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return false;
          }
          return started;
        },
        f);
    if (!ok) {
      state.SkipWithError("the battle did not run");
      return;
    }
    state.counters["battle_peak_mib"] = f[0] / 1024;
    state.counters["title_rss_mib"] = f[1] / 1024;
    state.counters["frames"] = f[2];
  }
}

const bool kRegistered = [] {
  const char* which = std::getenv("KIRAMETH_BENCH_PAIRINGS");
  const bool all = which && std::strcmp(which, "all") == 0;
  const game_child::FighterClass& anchor = game_child::kClasses[1];  // Tchain2
  for (const auto& one : game_child::kClasses)
    for (const auto& two : game_child::kClasses) {
      const bool chosen = &one == &two || &one == &anchor || &two == &anchor;
      if (!all && !chosen) continue;
      benchmark::RegisterBenchmark((std::string("BM_BattlePeakMemory/") + one.Name + "_vs_" + two.Name).c_str(),
                                   BM_BattlePeakMemory, one, two)
          ->Iterations(1)
          ->Unit(benchmark::kMillisecond);
    }
  return true;
}();

}  // namespace

KIRAMETH_BENCHMARK_MAIN();
