// One story frame whose every line loads a script: a 64 KiB script that begins by
// loading itself, so that the frame runs its 81 lines as 81 loads of the same file
// (the cost of FL, FC and RT when a story calls its scripts again and again).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/story.h"
#include "platform/files.h"
#include "state/game_state.h"
#include "state/settings.h"
#include "machine_header.h"

namespace {

constexpr size_t kScriptBytes = 64 << 10;

void BM_StoryFrameOfSelfLoads(benchmark::State& state) {
  std::string dir = (std::filesystem::temp_directory_path() / "kirameth-bench-XXXXXX").string();
  if (!mkdtemp(dir.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  files::SetExeDir(dir);
  files::CreateFolders(DataDir + "nov/");
  ResetGameState();
  SetDefaultSettings();
  std::string text = "FL(m_st.scs,0)\r\n";
  while (text.size() < kScriptBytes) text += "; a line of the story that is never reached\r\n";
  if (!files::WriteFileAtomic(DataDir + "nov/m_st.scs", std::vector<uint8_t>(text.begin(), text.end()))) {
    state.SkipWithError("cannot write the script");
    return;
  }
  {
    Tstory story;
    for (auto _ : state) {
      story.Update();
      if (Scene == scLeaveStory) {
        state.SkipWithError("the story stopped");
        break;
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * kStoryLinesPerFrame);
  ResetGameState();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_StoryFrameOfSelfLoads)->Unit(benchmark::kMicrosecond);

}  // namespace

KIRAMETH_BENCHMARK_MAIN();
