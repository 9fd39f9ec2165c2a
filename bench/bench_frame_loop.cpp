// One pass of the frame loop with the limiter off, in the menus, over services that
// do nothing: the cost of the loop itself (passes per second).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/clock.h"
#include "platform/files.h"
#include "fakes/null_display.h"
#include "shell/game_factory.h"
#include "shell/main_window.h"
#include "state/game_state.h"
#include "machine_header.h"

namespace {

class Clock : public IFrameClock {
 public:
  uint32_t NowMs() override { return clk::NowMs(); }
  void SleepMs(uint32_t ms) override { clk::SleepMs(ms); }
};

class Renderer : public ISpriteRenderer {
 public:
  void Flush() override {}
  void Clear() override {}
};

void BM_EmptyPass(benchmark::State& state) {
  std::string dir = (std::filesystem::temp_directory_path() / "kirameth-bench-XXXXXX").string();
  if (!mkdtemp(dir.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  files::SetExeDir(dir);  // the progress file goes there
  files::CreateFolders(DataDir);
  ResetGameState();
  SetDefaultSettings();
  Clock clock;
  NullDisplay display;
  TGameFactory factory;
  factory.MakeRenderer = [] { return std::make_unique<Renderer>(); };
  TForm1 form(TWindowServices{&clock, &display, &factory, nullptr, nullptr, nullptr});
  form.DDDD1Init();
  form.LimiterOn = 0;
  for (auto _ : state) form.AppIdle();
  state.SetItemsProcessed(state.iterations());
  ResetGameState();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_EmptyPass);

}  // namespace

KIRAMETH_BENCHMARK_MAIN();
