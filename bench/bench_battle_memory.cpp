// A whole match's memory, for every pairing of the fifteen fighter classes (player 1
// first), each in a process of its own so that no other benchmark's memory counts.
//
// - BM_WholeMatchPeakMemory/<player 1>_vs_<player 2>: this program started again as a
//   child that makes the battle's services (renderer with a back end that discards
//   the quads and textures that keep only their size, the support object), then plays
//   one match with the scripted keys of battle_bench.h from its entry to the frame that
//   decides it. Counters: start_rss_mib, the child's resident memory before the match;
//   peak_rss_mib, its peak resident memory (VmHWM) after it; frames, the match's frames.
//   Time is the child's whole run.
// After the benchmarks, a summary gives each figure's lowest and highest pairing.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "battle/replay_file.h"
#include "battle_bench.h"

namespace {

using namespace battle_bench;

constexpr const char* kChildFlag = "--whole-match-child";

// A field of /proc/self/status in KiB, or -1.
int64_t StatusKib(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const size_t n = std::strlen(field);
  while (std::getline(status, line))
    if (line.compare(0, n, field) == 0 && line.size() > n && line[n] == ':') return std::stoll(line.substr(n + 1));
  return -1;
}

// The child: plays the match of classes `one` and `two` (indices of kClasses) and
// prints "<frames> <start KiB> <peak KiB>".
int RunChild(int one, int two, const char* folder) {
  if (one < 0 || one >= kClassCount || two < 0 || two >= kClassCount) return 2;
  DataFolder(folder);
  DiscardQuads backend;
  MemoryTextures device;
  HeadlessBattle battle(&backend, &device);
  const int64_t start = StatusKib("VmRSS");
  battle.StartMatch(kClasses[one], kClasses[two]);
  int64_t frames = 0;
  for (bool running = true; running && frames < kFightFrameCap; ++frames) {
    running = battle.Step();
    battle.renderer.Flush();
  }
  battle.EndMatch();
  std::printf("%lld %lld %lld\n", static_cast<long long>(frames), static_cast<long long>(start),
              static_cast<long long>(StatusKib("VmHWM")));
  return 0;
}

void BM_WholeMatchPeakMemory(benchmark::State& state, int one, int two) {
  std::error_code ec;
  const std::string self = std::filesystem::read_symlink("/proc/self/exe", ec).string();
  const std::string command = "'" + self + "' " + std::string(kChildFlag) + " " + std::to_string(one) + " " +
                              std::to_string(two) + " '" + DataFolder() + "'";
  long long frames = 0, start = 0, peak = 0;
  for (auto _ : state) {
    FILE* child = ::popen(command.c_str(), "r");
    if (child == nullptr) {
      state.SkipWithError("cannot start the child");
      return;
    }
    const int read = std::fscanf(child, "%lld %lld %lld", &frames, &start, &peak);
    if (::pclose(child) != 0 || read != 3) {
      state.SkipWithError("the child failed");
      return;
    }
  }
  const std::string pairing = PairingName(kClasses[one], kClasses[two]);
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["start_rss_mib"] = static_cast<double>(start) / 1024.0;
  state.counters["peak_rss_mib"] = static_cast<double>(peak) / 1024.0;
  Summary::Add("WholeMatch peak_rss_mib", "", pairing, static_cast<double>(peak) / 1024.0);
  Summary::Add("WholeMatch peak_rss_mib - start_rss_mib", "", pairing, static_cast<double>(peak - start) / 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::strcmp(argv[1], kChildFlag) == 0) return RunChild(std::atoi(argv[2]), std::atoi(argv[3]), argv[4]);
  for (int one = 0; one < kClassCount; ++one)
    for (int two = 0; two < kClassCount; ++two)
      benchmark::RegisterBenchmark(("BM_WholeMatchPeakMemory/" + PairingName(kClasses[one], kClasses[two])).c_str(),
                                   BM_WholeMatchPeakMemory, one, two)
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime()
          ->Iterations(1);
  return RunWithSummary(argc, argv);
}
