// Battle frames per second: a match of two test fighters (the fighters every
// character uses until its own class lands), recorded, with the sprite renderer
// queueing every quad and a back end that discards them: the logic cost of one
// battle frame. A second run plays a whole recorded match and reports the peak
// memory of the process.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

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
#include "fighters/fighter_factory.h"
#include "media/alpha32.h"
#include "media/texture_list.h"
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

class MemoryTextures final : public ITextureDevice {
 public:
  TTexture* CreateTexture(int32_t w, int32_t h, const uint32_t*, bool p) override {
    live.push_back(std::make_unique<TTexture>(TTexture{w, h, p, 1}));
    return live.back().get();
  }
  void DestroyTexture(TTexture*) override {}
  std::vector<std::unique_ptr<TTexture>> live;
};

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

// Everything a battle needs, with no window, sound or network.
class HeadlessBattle {
 public:
  HeadlessBattle() : renderer(&backend), textures(device) {
    folder = std::filesystem::temp_directory_path() / ("kirameth-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "dat");
    files::SetExeDir(folder.string());
    logging::SetSink([](const std::string&) {});
    ResetGameState();
    ResetBattleRecords();
    SetDefaultSettings();
    for (int p = 1; p <= 2; ++p)
      for (int k = 0; k < 8; ++k) KeyBindings[p].Keys[k] = p * 100 + k;
    SetInputDevices(&keys);
    Alpha32 = &renderer;
    LinkBattleServices(&textures, nullptr);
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
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  void StartMatch() {
    manager.reset();
    MenuChoice.MainMenu = 1;
    MenuChoice.VersusMenu = 1;
    ReplayRecording = 1;
    RoundsToWinMatch = 2;
    BattleInfo.StartCharge = 500;
    manager = std::make_unique<TBmana>();
    BattleRunning = 1;
  }
  // One battle frame; a new match starts when one ends. False when a match ended.
  bool Frame() {
    ++keys.frame;
    manager->Step();
    renderer.Flush();
    if (BattleRunning == 1) return true;
    StartMatch();
    return false;
  }

  std::filesystem::path folder;
  DiscardQuads backend;
  MemoryTextures device;
  TAlpha32 renderer;
  TTextureList textures;
  ScriptKeys keys;
  std::unique_ptr<TBsupport> support;
  std::unique_ptr<TBmana> manager;
};

void BM_BattleFrame(benchmark::State& state) {
  HeadlessBattle battle;
  battle.StartMatch();
  int64_t matches = 0;
  for (auto _ : state) matches += battle.Frame() ? 0 : 1;
  state.SetItemsProcessed(state.iterations());
  state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                           benchmark::Counter::kIsRate);
  state.counters["matches"] = static_cast<double>(matches);
}
BENCHMARK(BM_BattleFrame);

void BM_WholeMatchPeakMemory(benchmark::State& state) {
  int64_t frames = 0;
  for (auto _ : state) {
    HeadlessBattle battle;
    battle.StartMatch();
    // A match that never ends is cut off at the fight clock's cap.
    for (int32_t i = 0; i < kFightFrameCap && battle.Frame(); ++i) ++frames;
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["frames_per_match"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
  state.counters["peak_rss_kib"] = static_cast<double>(usage.ru_maxrss);
}
BENCHMARK(BM_WholeMatchPeakMemory)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
