// Battle entry on the fixture data folder, for every pairing of the fifteen fighter
// classes (player 1 first), on the OpenGL display (SDL's offscreen driver, Mesa's
// software renderer unless another is chosen).
//
// - BM_BattleEntry/<player 1>_vs_<player 2>: from the start of a battle (the battle
//   manager made: its stage, both fighters' sheets and sounds loaded, the textures
//   made on the display) to its first frame drawn and the picture finished. The battle
//   before is ended untimed. One display serves the whole run, as in the game; an
//   untimed battle entered first warms up its drawing. Time is the wall clock, CPU the whole process's processor
//   time (the driver's threads too), both per entry. Counters, each the median of the
//   entries, in milliseconds:
//     entry_ms_wall / entry_ms_cpu  the whole entry;
//     textures_ms_wall              of it, the display's texture device making textures
//                                   (the upload to OpenGL);
//     first_frame_ms_wall           of it, the first frame's logic, drawing and finish;
//   and entry_ms_wall_max, the slowest entry.
// After the benchmarks, a summary gives each figure's lowest and highest pairing.
#include <benchmark/benchmark.h>

#include <vector>

#include "battle_bench.h"

namespace {

using namespace battle_bench;

// Forwards to the display's texture device and adds up the wall time it takes.
class TimedTextures final : public ITextureDevice {
 public:
  explicit TimedTextures(ITextureDevice& to) : to_(to) {}
  TTexture* CreateTexture(int32_t w, int32_t h, const uint32_t* argb, bool p) override {
    const auto start = std::chrono::steady_clock::now();
    TTexture* t = to_.CreateTexture(w, h, argb, p);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return t;
  }
  void DestroyTexture(TTexture* t) override { to_.DestroyTexture(t); }
  double seconds = 0;

 private:
  ITextureDevice& to_;
};

// The one display of the run, as the game keeps one for all its battles; its
// drawing is warmed up by the first battle entered.
std::unique_ptr<TDDDD>& SharedDisplay() {
  static std::unique_ptr<TDDDD> display;
  return display;
}

void BM_BattleEntry(benchmark::State& state, FighterClass one, FighterClass two) {
  if (!SharedDisplay()) {
    SharedDisplay() = OpenDisplay(state);
    if (!SharedDisplay()) return;
    HeadlessBattle warm(&SharedDisplay()->RenderBackend(), &SharedDisplay()->TextureDevice());
    warm.StartMatch(one, two);
    warm.Step();
    warm.renderer.Flush();
    SharedDisplay()->Present();
    SharedDisplay()->Finish();
    warm.EndMatch();
  }
  TDDDD* display = SharedDisplay().get();
  TimedTextures textures(display->TextureDevice());
  HeadlessBattle battle(&display->RenderBackend(), &textures);
  std::vector<double> wall, cpu, upload, firstFrame;
  for (auto _ : state) {
    state.PauseTiming();
    battle.EndMatch();
    display->Finish();
    textures.seconds = 0;
    state.ResumeTiming();
    timespec c0{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &c0);
    const auto start = std::chrono::steady_clock::now();
    battle.StartMatchOnly(one, two);
    const auto made = std::chrono::steady_clock::now();
    battle.Step();
    battle.renderer.Flush();
    display->Present();
    display->Finish();
    const auto end = std::chrono::steady_clock::now();
    timespec c1{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &c1);
    wall.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    cpu.push_back(static_cast<double>(c1.tv_sec - c0.tv_sec) * 1e3 + static_cast<double>(c1.tv_nsec - c0.tv_nsec) * 1e-6);
    upload.push_back(textures.seconds * 1e3);
    firstFrame.push_back(std::chrono::duration<double, std::milli>(end - made).count());
  }
  battle.EndMatch();
  const std::string pairing = PairingName(one, two);
  const std::pair<const char*, double> figures[] = {
      {"entry_ms_wall", Median(wall)},
      {"entry_ms_cpu", Median(cpu)},
      {"textures_ms_wall", Median(upload)},
      {"first_frame_ms_wall", Median(firstFrame)},
      {"entry_ms_wall_max", wall.empty() ? 0 : *std::max_element(wall.begin(), wall.end())},
  };
  for (const auto& [name, value] : figures) {
    state.counters[name] = value;
    Summary::Add(std::string("BattleEntry ") + name, std::string_view(name) == "entry_ms_wall_max" ? "<= 150" : "",
                 pairing, value);
  }
}

const bool kPairsRegistered = [] {
  ForEachPairing([](const std::string& name, const FighterClass& one, const FighterClass& two) {
    benchmark::RegisterBenchmark(("BM_BattleEntry/" + name).c_str(), BM_BattleEntry, one, two)
        ->Unit(benchmark::kMillisecond)
        ->MeasureProcessCPUTime()
        ->UseRealTime()
        ->Iterations(3);
  });
  return true;
}();

}  // namespace

int main(int argc, char** argv) {
  const int result = RunWithSummary(argc, argv);
  SharedDisplay().reset();
  return result;
}
