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
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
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

// Runs this program again as the child for classes `one` and `two` (no shell between:
// the data folder's path is an argument as it stands) and reads its line of figures.
bool RunChildProcess(int one, int two, long long& frames, long long& start, long long& peak) {
  std::error_code ec;
  const std::string self = std::filesystem::read_symlink("/proc/self/exe", ec).string();
  if (ec) return false;
  const std::string a = std::to_string(one), b = std::to_string(two), folder = DataFolder();
  int fds[2];
  if (::pipe(fds) != 0) return false;
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    return false;
  }
  if (pid == 0) {
    ::dup2(fds[1], STDOUT_FILENO);
    ::close(fds[0]);
    ::close(fds[1]);
    const char* args[] = {self.c_str(), kChildFlag, a.c_str(), b.c_str(), folder.c_str(), nullptr};
    ::execv(self.c_str(), const_cast<char* const*>(args));
    ::_exit(127);
  }
  ::close(fds[1]);
  std::string out;
  char buffer[256];
  for (ssize_t got; (got = ::read(fds[0], buffer, sizeof buffer)) != 0;) {
    if (got < 0) {
      if (errno == EINTR) continue;
      break;
    }
    out.append(buffer, static_cast<size_t>(got));
  }
  ::close(fds[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
         std::sscanf(out.c_str(), "%lld %lld %lld", &frames, &start, &peak) == 3;
}

void BM_WholeMatchPeakMemory(benchmark::State& state, int one, int two) {
  long long frames = 0, start = 0, peak = 0;
  for (auto _ : state) {
    if (!RunChildProcess(one, two, frames, start, peak)) {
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
