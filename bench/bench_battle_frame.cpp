// Battle frames on the fixture data folder (laid once, before any timing), for every
// pairing of the fifteen fighter classes (player 1 first), with the scripted keys of
// battle_bench.h that make both players fight until a knock-out decides the match.
//
// - BM_BattleLogic/<player 1>_vs_<player 2>: whole matches, from the first frame after
//   the battle's entry to the frame that decides the match, as a versus match is
//   recorded. Each frame runs the battle's logic (which queues its sprites) and flushes
//   the sprite queue (sorted, made into quads) to a back end that discards them. Every
//   match of a pairing runs the same course; one untimed match comes first, then three
//   timed ones, each played a second time (with the benchmark's clock stopped) with the
//   queue refusing every sprite, so that each draw call returns at once. Time and CPU
//   are per match of logic and queue. Counters, each in frames per second (the median
//   of the three matches), per second of this thread's processor time (_cpu) and of
//   the wall clock (_wall):
//     lq_fps_*     logic and sprite queue together;
//     logic_fps_*  the logic alone: the second playing (the draw helpers' corner
//                  arithmetic counts as logic);
//     queue_fps_*  the sprite queue alone (queuing, sorting, the quads made): the
//                  first playing less the second; 0 where the difference is lost in
//                  the noise of a loaded machine;
//   frames_per_match and quads_per_frame say what was run.
// - BM_StateHash: the per-frame battle state hash, in the middle of a round.
// - BM_BattleFrameDrawn: one battle frame's quads drawn on the OpenGL display (SDL's
//   offscreen driver, Mesa's software renderer unless another is chosen) until the
//   picture is finished; the logic runs with the timer stopped. draw_calls and
//   blend_runs count the display's draws and the runs of one blend and filter in the
//   frame.
// After the benchmarks, a summary gives each figure's lowest and highest pairing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "battle/replay_file.h"
#include "battle/state_hash.h"
#include "battle_bench.h"

namespace {

using namespace battle_bench;

// Forwards to the display's back end and counts the frame's runs of one blend and filter.
class CountingBackend final : public IRenderBackend {
 public:
  explicit CountingBackend(IRenderBackend& to) : to_(to) {}
  void DrawQuads(std::span<const TRenderQuad> quads, bool alphaTextures) override {
    blendRuns = 0;
    for (size_t i = 0; i < quads.size(); ++i)
      if (i == 0 || quads[i].SrcBlend != quads[i - 1].SrcBlend || quads[i].DestBlend != quads[i - 1].DestBlend ||
          quads[i].Bilinear != quads[i - 1].Bilinear)
        ++blendRuns;
    quads_ = quads.size();
    to_.DrawQuads(quads, alphaTextures);
  }
  void FrameEnded() override { to_.FrameEnded(); }
  int32_t blendRuns = 0;
  size_t quads_ = 0;

 private:
  IRenderBackend& to_;
};

// Frames per second from a time per frame; 0 for none (a queue's share lost in the
// noise of a loaded machine).
double PerSecond(double seconds) { return seconds > 0 ? 1.0 / seconds : 0.0; }

// Plays the match from its start to the frame that decides it (at most the fight
// clock's cap), each frame's sprites flushed; `queueRefuses`: with the queue refusing
// every sprite, so that the draw calls return at once and nothing is flushed. The
// frames played and the time taken.
std::pair<int64_t, Clocks> PlayMatch(HeadlessBattle& battle, bool queueRefuses) {
  TAlpha32& r = battle.renderer;
  const Clocks start = Clocks::Now();
  int64_t f = 0;
  for (bool running = true; running && f < kFightFrameCap; ++f) {
    if (queueRefuses) {
      r.QueueCount = TAlpha32::QueueSize;
      running = battle.Step();
      r.QueueCount = 0;
      r.DroppedThisFrame = 0;
    } else {
      running = battle.Step();
      r.Flush();
    }
  }
  return {f, Clocks::Now() - start};
}

void BM_BattleLogic(benchmark::State& state, FighterClass one, FighterClass two) {
  DiscardQuads backend;
  MemoryTextures device;
  HeadlessBattle battle(&backend, &device);
  // The untimed match warms the caches.
  battle.StartMatch(one, two);
  if (PlayMatch(battle, false).first == kFightFrameCap) {
    state.SkipWithError("the match did not end");
    return;
  }
  backend.count = 0;
  // Seconds per frame of each match: logic and queue, logic alone, and the queue.
  std::vector<double> cpu[3], wall[3];
  int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    battle.StartMatch(one, two);
    state.ResumeTiming();
    const auto [n, both] = PlayMatch(battle, false);
    state.PauseTiming();
    battle.StartMatch(one, two);
    const Clocks logic = PlayMatch(battle, true).second;
    state.ResumeTiming();
    frames += n;
    const double perFrame = 1.0 / static_cast<double>(n);
    const Clocks parts[3] = {both, logic, both - logic};
    for (int i = 0; i < 3; ++i) {
      cpu[i].push_back(parts[i].Cpu * perFrame);
      wall[i].push_back(parts[i].Wall * perFrame);
    }
  }
  const double n = static_cast<double>(frames);
  const std::pair<const char*, double> figures[] = {
      {"lq_fps_cpu", PerSecond(Median(cpu[0]))},
      {"lq_fps_wall", PerSecond(Median(wall[0]))},
      {"logic_fps_cpu", PerSecond(Median(cpu[1]))},
      {"logic_fps_wall", PerSecond(Median(wall[1]))},
      {"queue_fps_cpu", PerSecond(Median(cpu[2]))},
      {"queue_fps_wall", PerSecond(Median(wall[2]))},
      {"frames_per_match", n / static_cast<double>(state.iterations())},
      {"quads_per_frame", static_cast<double>(backend.count) / n},
  };
  const std::string pairing = PairingName(one, two);
  for (const auto& [name, value] : figures) {
    state.counters[name] = value;
    Summary::Add(std::string("BattleLogic ") + name, std::string_view(name) == "lq_fps_cpu" ? ">= 200000" : "",
                 pairing, value);
  }
}

void BM_StateHash(benchmark::State& state) {
  DiscardQuads backend;
  MemoryTextures device;
  HeadlessBattle battle(&backend, &device);
  battle.StartMatch(kClasses[0], kClasses[2]);
  for (int i = 0; i < 400; ++i) {
    battle.Step();
    battle.renderer.Clear();
  }
  for (auto _ : state) benchmark::DoNotOptimize(BattleStateHash());
}
BENCHMARK(BM_StateHash);

void BM_BattleFrameDrawn(benchmark::State& state) {
  auto display = OpenDisplay(state);
  if (!display) return;
  CountingBackend backend(display->RenderBackend());
  HeadlessBattle battle(&backend, &display->TextureDevice());
  battle.StartMatch(kClasses[0], kClasses[2]);
  for (int i = 0; i < 200; ++i) {
    battle.Step();
    battle.renderer.Clear();
  }
  for (auto _ : state) {
    state.PauseTiming();
    if (!battle.Step()) battle.StartMatch(kClasses[0], kClasses[2]);
    state.ResumeTiming();
    battle.renderer.Flush();
    display->Finish();
  }
  state.counters["quads"] = static_cast<double>(backend.quads_);
  state.counters["draw_calls"] = display->LastDrawCalls();
  state.counters["blend_runs"] = backend.blendRuns;
}
BENCHMARK(BM_BattleFrameDrawn)->Unit(benchmark::kMillisecond);

const bool kPairsRegistered = [] {
  ForEachPairing([](const std::string& name, const FighterClass& one, const FighterClass& two) {
    benchmark::RegisterBenchmark(("BM_BattleLogic/" + name).c_str(), BM_BattleLogic, one, two)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
  });
  return true;
}();

}  // namespace

int main(int argc, char** argv) { return RunWithSummary(argc, argv); }
