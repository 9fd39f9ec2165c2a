// Battles on the fixture data folder (laid once, before any timing):
// - BM_BattleLogic/<fighter>_vs_<fighter>: logic frames per second of every pairing
//   of the built fighters (Tchain, Tchain2, Tkanna), recorded as in a versus match,
//   with the sprite queue filled and flushed to a back end that discards the quads.
//   A match that ends is restarted with the timer stopped.
// - BM_StateHash: the per-frame battle state hash, in the middle of a round.
// - BM_BattleFrameDrawn: one battle frame's quads drawn on the OpenGL display (SDL's
//   offscreen driver, Mesa's software renderer unless another is chosen) until the
//   picture is finished; the logic runs with the timer stopped. draw_calls and
//   blend_runs count the display's draws and the runs of one blend and filter in the
//   frame.
// - BM_BattleEntry: from the start of a battle (the battle manager made, its sheets
//   and sounds loaded) to its first frame drawn on the OpenGL display.
// - BM_WholeMatchPeakMemory: a whole match played, and the peak memory of the process.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/battle_links.h"
#include "battle/battle_manager.h"
#include "battle/bsupport.h"
#include "battle/records.h"
#include "battle/replay_file.h"
#include "battle/state_hash.h"
#include "fighters/fighter_factory.h"
#include "fixture/fixture.h"
#include "media/alpha32.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/input_devices.h"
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

// Textures that keep only their size.
class MemoryTextures final : public ITextureDevice {
 public:
  TTexture* CreateTexture(int32_t w, int32_t h, const uint32_t*, bool p) override {
    return new TTexture{w, h, p, 1};
  }
  void DestroyTexture(TTexture* t) override { delete t; }
};

// The fixture data folder, laid once for the whole run.
const std::string& DataFolder() {
  static const std::string folder = [] {
    const auto dir = std::filesystem::temp_directory_path() / ("kirameth-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string error;
    if (!fixture::Build(dir.string(), &error)) {
      std::fprintf(stderr, "fixture data: %s\n", error.c_str());
      std::exit(1);
    }
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(DataFolder(), ec);
    });
    return dir.string();
  }();
  return folder;
}

// Player 1 walks in and attacks, player 2 jumps now and then: key numbers 100 + k and
// 200 + k are the players' up, down, left, right and buttons 1 to 4.
class ScriptKeys final : public IInputDevices {
 public:
  bool KeyDown(int32_t key) const override {
    const int32_t p = key / 100, k = key % 100;
    if (p == 1) {
      const int32_t toward = PlayerStatus[1].X < PlayerStatus[2].X ? 3 : 2;
      return (k == toward && frame % 30 < 12) || (k == 4 && frame % 30 == 15);
    }
    return k == 0 && frame % 90 == 45;
  }
  PadState Pad(int) const override { return {}; }
  int64_t frame = 0;
};

// A built fighter: its character id and version byte.
struct FighterChoice {
  const char* Name;
  int16_t CharId;
  uint8_t Variant;
};
constexpr FighterChoice kFighters[] = {{"Tchain", 0, 0}, {"Tchain2", 0, 1}, {"Tkanna", 1, 0}};

// Everything a battle needs, with no window, sound or network.
class HeadlessBattle {
 public:
  HeadlessBattle(IRenderBackend* backend, ITextureDevice* device) : renderer(backend, device) {
    files::SetExeDir(DataFolder());
    logging::SetSink([](const std::string&) {});
    ResetGameState();
    ResetBattleRecords();
    SetDefaultSettings();
    for (int p = 1; p <= 2; ++p)
      for (int k = 0; k < 8; ++k) KeyBindings[p].Keys[k] = p * 100 + k;
    SetInputDevices(&keys);
    Alpha32 = &renderer;
    LinkBattleServices(&renderer.TextureList, nullptr);
    support = std::make_unique<TBsupport>();
    InstallFighterClasses();
  }
  ~HeadlessBattle() {
    manager.reset();
    support.reset();
    UnlinkBattleServices();
    ResetBattleServices();
    Alpha32 = nullptr;
    SetInputDevices(nullptr);
    logging::SetSink({});
  }
  void StartMatch(const FighterChoice& one, const FighterChoice& two) {
    manager.reset();
    MenuChoice.MainMenu = 1;
    MenuChoice.VersusMenu = 1;
    Selection.Players[1].CharId = one.CharId;
    Selection.Players[1].Variant = one.Variant;
    Selection.Players[2].CharId = two.CharId;
    Selection.Players[2].Variant = two.Variant;
    ReplayRecording = 1;
    RoundsToWinMatch = 2;
    BattleInfo.StartCharge = 500;
    manager = std::make_unique<TBmana>();
    BattleRunning = 1;
  }
  // One battle frame's logic; false when the match has ended.
  bool Step() {
    ++keys.frame;
    manager->Step();
    return BattleRunning == 1;
  }

  TAlpha32 renderer;
  ScriptKeys keys;
  std::unique_ptr<TBsupport> support;
  std::unique_ptr<TBmana> manager;
};

void BM_BattleLogic(benchmark::State& state, FighterChoice one, FighterChoice two) {
  DiscardQuads backend;
  MemoryTextures device;
  HeadlessBattle battle(&backend, &device);
  battle.StartMatch(one, two);
  int64_t matches = 0;
  for (auto _ : state) {
    const bool running = battle.Step();
    battle.renderer.Flush();
    if (!running) {
      state.PauseTiming();
      battle.StartMatch(one, two);
      ++matches;
      state.ResumeTiming();
    }
  }
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["matches_ended"] = static_cast<double>(matches);
  state.counters["quads_per_frame"] =
      static_cast<double>(backend.count) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}

void BM_StateHash(benchmark::State& state) {
  DiscardQuads backend;
  MemoryTextures device;
  HeadlessBattle battle(&backend, &device);
  battle.StartMatch(kFighters[0], kFighters[2]);
  for (int i = 0; i < 400; ++i) {
    battle.Step();
    battle.renderer.Clear();
  }
  for (auto _ : state) benchmark::DoNotOptimize(BattleStateHash());
}
BENCHMARK(BM_StateHash);

std::unique_ptr<TDDDD> OpenDisplay(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::string error;
  auto display = CreateDisplay({}, &error);
  if (!display) state.SkipWithError(("no display: " + error).c_str());
  return display;
}

void BM_BattleFrameDrawn(benchmark::State& state) {
  auto display = OpenDisplay(state);
  if (!display) return;
  CountingBackend backend(display->RenderBackend());
  HeadlessBattle battle(&backend, &display->TextureDevice());
  battle.StartMatch(kFighters[0], kFighters[2]);
  for (int i = 0; i < 200; ++i) {
    battle.Step();
    battle.renderer.Clear();
  }
  for (auto _ : state) {
    state.PauseTiming();
    if (!battle.Step()) battle.StartMatch(kFighters[0], kFighters[2]);
    state.ResumeTiming();
    battle.renderer.Flush();
    display->Finish();
  }
  state.counters["quads"] = static_cast<double>(backend.quads_);
  state.counters["draw_calls"] = display->LastDrawCalls();
  state.counters["blend_runs"] = backend.blendRuns;
}
BENCHMARK(BM_BattleFrameDrawn)->Unit(benchmark::kMillisecond);

void BM_BattleEntry(benchmark::State& state) {
  auto display = OpenDisplay(state);
  if (!display) return;
  HeadlessBattle battle(&display->RenderBackend(), &display->TextureDevice());
  for (auto _ : state) {
    state.PauseTiming();
    battle.manager.reset();
    battle.renderer.Flush();  // the freed sheets go with the frame
    state.ResumeTiming();
    battle.StartMatch(kFighters[0], kFighters[2]);
    battle.Step();
    battle.renderer.Flush();
    display->Present();
    display->Finish();
  }
}
BENCHMARK(BM_BattleEntry)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_WholeMatchPeakMemory(benchmark::State& state) {
  DiscardQuads backend;
  MemoryTextures device;
  int64_t frames = 0;
  for (auto _ : state) {
    HeadlessBattle battle(&backend, &device);
    battle.StartMatch(kFighters[0], kFighters[2]);
    // A match that never ends is cut off at the fight clock's cap.
    for (int32_t i = 0; i < kFightFrameCap && battle.Step(); ++i) {
      battle.renderer.Flush();
      ++frames;
    }
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["frames_per_match"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
  state.counters["peak_rss_kib"] = static_cast<double>(usage.ru_maxrss);
}
BENCHMARK(BM_WholeMatchPeakMemory)->Unit(benchmark::kMillisecond);

// Every pairing of the built fighters, both ways round.
const bool kPairsRegistered = [] {
  for (const FighterChoice& one : kFighters)
    for (const FighterChoice& two : kFighters)
      benchmark::RegisterBenchmark((std::string("BM_BattleLogic/") + one.Name + "_vs_" + two.Name).c_str(),
                                   BM_BattleLogic, one, two);
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
