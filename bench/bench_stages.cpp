// The stages on the fixture data: one stage frame (the stage and the weather queued
// and flushed to a back end that discards the quads) for each stage kind and detail
// level, and the battle driver's creation (loading the stage's pictures, or composing
// the flat picture of the lowest level), which a match pays once.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/battle_links.h"
#include "battle/bgd.h"
#include "fixture/fixture.h"
#include "media/alpha32.h"
#include "media/texture_list.h"
#include "platform/files.h"
#include "platform/log.h"
#include "state/game_state.h"
#include "state/settings.h"

namespace {

class DiscardQuads final : public IRenderBackend {
 public:
  void DrawQuads(std::span<const TRenderQuad> quads, bool) override { count += quads.size(); }
  void FrameEnded() override {}
  size_t count = 0;
};

class MemoryTextures final : public ITextureDevice {
 public:
  TTexture* CreateTexture(int32_t w, int32_t h, const uint32_t*, bool p) override {
    live.push_back(std::make_unique<TTexture>(TTexture{w, h, p, 1}));
    return live.back().get();
  }
  void DestroyTexture(TTexture*) override {}
  std::vector<std::unique_ptr<TTexture>> live;
};

// The fixture data in a folder of its own, built once and removed at exit.
struct FixtureFolder {
  FixtureFolder() {
    path = (std::filesystem::temp_directory_path() / ("kirameth-bench-stages-" + std::to_string(::getpid()))).string();
    std::string error;
    if (!fixture::Build(path, &error)) throw std::runtime_error(error);
  }
  ~FixtureFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string path;
};

const std::string& Fixture() {
  static FixtureFolder folder;
  return folder.path;
}

// The renderer and the battle's canvas on the fixture data.
struct StageBench {
  StageBench() {
    logging::SetSink([](const std::string&) {});
    ResetGameState();
    SetDefaultSettings();
    files::SetExeDir(Fixture());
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

BENCHMARK_MAIN();
