// The stages on the fixture data: one stage frame (the stage and the weather queued
// and flushed to a back end that discards the quads) for each stage kind and detail
// level, and the battle driver's creation (loading the stage's pictures, or composing
// the flat picture of the lowest level), which a match pays once.
#include <benchmark/benchmark.h>

#include "battle/bgd.h"
#include "battle_bench.h"
#include "machine_header.h"

namespace {

using battle_bench::DiscardQuads;
using battle_bench::MemoryTextures;

// The renderer and the battle's canvas on the fixture data.
struct StageBench {
  StageBench() {
    logging::SetSink([](const std::string&) {});
    ResetGameState();
    SetDefaultSettings();
    files::SetExeDir(battle_bench::DataFolder());
    Alpha32 = &alpha;
    LinkBattleServices(&alpha.TextureList, nullptr);
  }
  ~StageBench() {
    UnlinkBattleServices();
    Alpha32 = nullptr;
    logging::SetSink({});
  }
  void Use(int64_t stage, int64_t detail) {
    Settings.DetailLevel = static_cast<uint8_t>(detail);
    BattleInfo.StageKind = static_cast<uint8_t>(stage);
    BattleInfo.SeedCounter = 3;
  }

  DiscardQuads backend;
  MemoryTextures device;
  TAlpha32 alpha{&backend, &device};
};

void BM_StageFrame(benchmark::State& state) {
  StageBench bench;
  bench.Use(state.range(0), state.range(1));
  TBGd driver;
  CameraX = 90, CameraY = 120;
  for (auto _ : state) {
    BattleFrame += 1;
    driver.DrawStage();
    driver.DrawWeather();
    bench.alpha.Flush();
  }
  state.counters["quads/frame"] =
      benchmark::Counter(static_cast<double>(bench.backend.count), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StageFrame)->ArgsProduct({{1, 3, 4, 5, 8}, {1, 2, 3}})->ArgNames({"stage", "detail"});

void BM_CreateDriver(benchmark::State& state) {
  StageBench bench;
  bench.Use(state.range(0), state.range(1));
  for (auto _ : state) {
    TBGd driver;
    benchmark::DoNotOptimize(StageSurfaces[0].Width());
  }
}
BENCHMARK(BM_CreateDriver)->ArgsProduct({{2, 4, 5}, {1, 3}})->ArgNames({"stage", "detail"})->Unit(benchmark::kMillisecond);

}  // namespace

KIRAMETH_BENCHMARK_MAIN();
