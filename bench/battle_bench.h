// What the battle benchmarks share: the fixture data folder, the fifteen fighter
// classes, scripted keys that make every class fight, and a battle with no window,
// sound card or network.
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/battle_links.h"
#include "battle/battle_manager.h"
#include "battle/bsupport.h"
#include "battle/input_sources.h"
#include "battle/records.h"
#include "bench_data.h"
#include "fighters/fighter_factory.h"
#include "media/alpha32.h"
#include "media/random.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/input_devices.h"
#include "platform/log.h"
#include "platform/sound.h"
#include "state/game_state.h"
#include "state/settings.h"
#include "machine_header.h"

namespace battle_bench {

using bench_data::FighterClass;
using bench_data::kClassCount;
using bench_data::kClasses;

// "<player 1>_vs_<player 2>".
inline std::string PairingName(const FighterClass& one, const FighterClass& two) {
  return std::string(one.Name) + "_vs_" + two.Name;
}

// Calls add(name, one, two) for every pairing of the classes, both ways round and
// each against itself.
template <class Add>
void ForEachPairing(Add add) {
  for (const FighterClass& one : kClasses)
    for (const FighterClass& two : kClasses) add(PairingName(one, two), one, two);
}

// A back end that counts the quads handed to it and draws nothing.
class DiscardQuads final : public IRenderBackend {
 public:
  void DrawQuads(std::span<const TRenderQuad> quads, bool) override { count += quads.size(); }
  void FrameEnded() override {}
  size_t count = 0;
};

// Textures that keep only their size.
class MemoryTextures final : public ITextureDevice {
 public:
  TTexture* CreateTexture(int32_t w, int32_t h, const uint32_t*, bool p) override {
    return new TTexture{w, h, p, 1};
  }
  void DestroyTexture(TTexture* t) override { delete t; }
};

using bench_data::DataFolder;

// Each player's keys from a hash of the frame, held for a few frames: directions,
// jumps, dashes, normals and the commands of specials all come up. Half of the time a
// player walks toward the other, so that every class closes in and rounds end by
// knock-out in a few thousand frames. Key numbers 100 + k and 200 + k are the
// players' up, down, left, right and buttons 1 to 4. Next() decides the keys of the
// next frame.
class ScriptKeys final : public IInputDevices {
 public:
  bool KeyDown(int32_t key) const override {
    const int32_t p = key / 100, k = key % 100;
    if (p < 1 || p > 2 || k < 0 || k > 7) return false;
    constexpr uint8_t kBits[8] = {ibUp, ibDown, ibLeft, ibRight, ibButtonA, ibButtonB, ibButtonC, ibButtonD};
    return (bits_[p] & kBits[k]) != 0;
  }
  PadState Pad(int) const override { return {}; }

  void Next() {
    ++frame;
    for (int32_t p = 1; p <= 2; ++p) bits_[p] = Bits(p);
  }
  int64_t frame = 0;

 private:
  uint8_t Bits(int32_t p) const {
    if (FightClockOn == 0) return 0;
    const uint64_t step = static_cast<uint64_t>(frame / (3 + p)) * 2654435761u + static_cast<uint64_t>(p) * 97u;
    const uint64_t h = (step ^ (step >> 13)) * 0x9E3779B97F4A7C15ull;
    uint8_t bits = static_cast<uint8_t>(h >> 56);
    const int32_t other = 3 - p;
    const uint8_t toward = PlayerStatus[p].X < PlayerStatus[other].X ? ibRight : ibLeft;
    if ((h >> 8) & 1) bits = static_cast<uint8_t>((bits & ~(ibLeft | ibRight)) | toward);
    if ((bits & (ibLeft | ibRight)) == (ibLeft | ibRight)) bits &= static_cast<uint8_t>(~ibLeft);
    if ((bits & (ibUp | ibDown)) == (ibUp | ibDown)) bits &= static_cast<uint8_t>(~ibUp);
    return bits;
  }
  uint8_t bits_[3] = {};
};

// Everything a battle needs, with no window, sound card or network: the renderer on
// the given back end and texture device, a silent sound component, the support object.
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
    LinkBattleServices(&renderer.TextureList, &sound);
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
  HeadlessBattle(const HeadlessBattle&) = delete;
  HeadlessBattle& operator=(const HeadlessBattle&) = delete;

  // Ends the battle before (and drops the frame's sprites, which may hold its
  // sheets), then starts a versus match of two players at the keyboard, recorded
  // as a versus match is, from the same seeds every time: every match of a pairing
  // runs the same course.
  void StartMatch(const FighterClass& one, const FighterClass& two) {
    EndMatch();
    StartMatchOnly(one, two);
  }
  void EndMatch() {
    manager.reset();
    renderer.Clear();
  }
  // The start alone (the battle's entry), after EndMatch.
  void StartMatchOnly(const FighterClass& one, const FighterClass& two) {
    ResetGameState();
    ResetBattleRecords();
    RandSeed = 1;
    MenuChoice.MainMenu = 1;
    MenuChoice.VersusMenu = 1;
    Selection.Players[1].CharId = one.CharId;
    Selection.Players[1].Variant = one.Variant;
    Selection.Players[2].CharId = two.CharId;
    Selection.Players[2].Variant = two.Variant;
    ReplayRecording = 1;
    RoundsToWinMatch = 2;
    BattleInfo.StartCharge = 500;
    BattleInfo.SeedCounter = 777;
    keys = ScriptKeys();
    manager = std::make_unique<TBmana>();
    BattleRunning = 1;
  }
  // One battle frame's logic (its sprites queued, not flushed); false once the match
  // is decided (its result screen has begun) or the battle has closed.
  bool Step() {
    keys.Next();
    manager->Step();
    return BattleRunning == 1 && BattlePhase != bpResult && BattlePhase != bpContinue;
  }

  TAlpha32 renderer;
  ScriptKeys keys;
  TDDSD sound;  // never opened: it keeps the waves and plays nothing
  std::unique_ptr<TBsupport> support;
  std::unique_ptr<TBmana> manager;
};

// The display on SDL's offscreen driver (Mesa's software renderer unless another is
// chosen), or nothing with the benchmark skipped.
inline std::unique_ptr<TDDDD> OpenDisplay(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::string error;
  auto display = CreateDisplay({}, &error);
  if (!display) state.SkipWithError(("no display: " + error).c_str());
  return display;
}

// The middle value (the mean of the two middle ones for an even count); 0 for none.
inline double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t m = v.size() / 2;
  return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// Seconds of this thread's processor time and of the wall clock.
struct Clocks {
  double Cpu = 0, Wall = 0;
  static Clocks Now() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    return {static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9, wall};
  }
  Clocks operator-(const Clocks& o) const { return {Cpu - o.Cpu, Wall - o.Wall}; }
  Clocks& operator+=(const Clocks& o) {
    Cpu += o.Cpu;
    Wall += o.Wall;
    return *this;
  }
};

// The figures of every pairing, kept for the summary that follows the benchmarks'
// own lines: for each figure its lowest and highest pairing.
class Summary {
 public:
  // `goal` is printed beside the figure's name (empty: none).
  static void Add(const std::string& figure, const std::string& goal, const std::string& pairing, double value) {
    Figure& f = Figures()[figure];
    f.Goal = goal;
    f.Values.emplace_back(value, pairing);
  }
  static void Print() {
    if (Figures().empty()) return;
    std::printf("\n%-34s %8s %28s %12s %28s %12s\n", "figure over every pairing", "pairings", "lowest", "",
                "highest", "");
    for (auto& [name, f] : Figures()) {
      const auto [lo, hi] = std::minmax_element(f.Values.begin(), f.Values.end());
      std::printf("%-34s %8zu %28s %12.5g %28s %12.5g%s%s\n", name.c_str(), f.Values.size(), lo->second.c_str(),
                  lo->first, hi->second.c_str(), hi->first, f.Goal.empty() ? "" : "   goal: ", f.Goal.c_str());
    }
    std::fflush(stdout);
  }

 private:
  struct Figure {
    std::string Goal;
    std::vector<std::pair<double, std::string>> Values;
  };
  static std::map<std::string, Figure>& Figures() {
    static std::map<std::string, Figure> figures;
    return figures;
  }
};

// The main of a battle benchmark program: the benchmarks, then the summary.
inline int RunWithSummary(int argc, char** argv) {
  PrintMachineHeader(argv[0]);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  Summary::Print();
  benchmark::Shutdown();
  return 0;
}

}  // namespace battle_bench
