// How often the program gives memory back to the system during a battle, on every
// stage: each give-back is a system call (the heap's top cut back, a mapped block
// unmapped, pages handed back), and a block given back and fetched again every frame
// costs its pages' faults as well, in the kernel's time.
//
// - BM_ReleaseCalls/stage:<n>: the whole program (game_child.h) in its default window
//   (640 × 480) on a desktop no one sees (virtual_desktop.h; without one, on SDL's
//   offscreen driver), at its own pace, a match of two computer players (Tchain
//   against Tkanna) on stage n. After 120 passes of the battle to settle, strace is
//   attached to the process (every thread) for 480 passes and counts the calls that
//   give memory back:
//     release_per_s    all of them per second of wall time
//     brk_trims_per_s  the heap's top cut back (brk to a lower address)
//     munmaps_per_s    mapped blocks unmapped
//     madvise_per_s    pages handed back within a mapping (MADV_DONTNEED, MADV_FREE)
//     fps              pictures shown per second (62.5 when the pace holds; strace
//                      stops the program at each call it counts, so many calls slow it)
//   The time shown is the wall time per pass.
// Needs strace (scripts/deps.sh --bench installs it, with the desktop); without it each
// benchmark says so.
// After the benchmarks, a summary gives the range of release_per_s over the stages.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "battle/bgd.h"
#include "game_child.h"
#include "machine_header.h"
#include "fakes/virtual_desktop.h"

namespace {

constexpr int kSettlePasses = 120, kMeasuredPasses = 480;

// The calls counted in a trace.
struct Releases {
  int64_t BrkTrims = 0, Munmaps = 0, Madvises = 0;
  int64_t Total() const { return BrkTrims + Munmaps + Madvises; }
};

// Counts the releasing calls in strace's output (one call a line, "PID name(args) =
// result"); `brk` is the heap's top when the trace began.
Releases CountReleases(const std::string& path, uintptr_t brk) {
  Releases r;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    const size_t space = line.find(' ');
    const std::string call = line.substr(space == std::string::npos ? 0 : line.find_first_not_of(' ', space));
    if (call.rfind("munmap(", 0) == 0) {
      if (call.find("= 0") != std::string::npos) ++r.Munmaps;
    } else if (call.rfind("madvise(", 0) == 0) {
      if (call.find("MADV_DONTNEED") != std::string::npos || call.find("MADV_FREE") != std::string::npos) ++r.Madvises;
    } else if (call.rfind("brk(", 0) == 0) {
      const size_t eq = call.rfind("= ");
      if (eq == std::string::npos) continue;
      const uintptr_t top = std::strtoull(call.c_str() + eq + 2, nullptr, 16);
      if (top != 0 && top < brk) ++r.BrkTrims;
      if (top != 0) brk = top;
    }
  }
  return r;
}

// strace attached to this process while it lives.
class Tracer {
 public:
  // False when strace cannot start or attach.
  bool Attach(const std::string& out) {
    const std::string pid = std::to_string(getpid());
    pid_ = fork();
    if (pid_ < 0) return false;
    if (pid_ == 0) {
      execlp("strace", "strace", "-qq", "-f", "-e", "trace=brk,munmap,madvise", "-o", out.c_str(), "-p", pid.c_str(),
             static_cast<char*>(nullptr));
      _exit(127);
    }
    // Where the system lets a process be traced only by its ancestors, this one lets
    // its own child.
    prctl(PR_SET_PTRACER, pid_, 0, 0, 0);
    // Attached once every thread has it as its tracer.
    for (int i = 0; i < 500; ++i) {
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = -1;
        return false;
      }
      if (AllThreadsTraced()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  void Detach() {
    if (pid_ <= 0) return;
    kill(pid_, SIGINT);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  ~Tracer() { Detach(); }

 private:
  static bool AllThreadsTraced() {
    std::error_code ec;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ec)) {
      std::ifstream status(task.path() / "status");
      std::string line;
      while (std::getline(status, line))
        if (line.rfind("TracerPid:", 0) == 0 && std::atoi(line.c_str() + 10) == 0) return false;
    }
    return !ec;
  }
  pid_t pid_ = -1;
};

bool HaveStrace() { return std::system("strace -V >/dev/null 2>&1") == 0; }

virtual_desktop::Desktop& Desktop() {
  static virtual_desktop::Desktop desktop;
  return desktop;
}

std::vector<double>& PerStage() {
  static std::vector<double> figures;
  return figures;
}

void BM_ReleaseCalls(benchmark::State& state) {
  const auto stage = static_cast<uint8_t>(state.range(0));
  if (!HaveStrace()) {
    state.SkipWithError("strace is not installed (scripts/deps.sh --bench installs it)");
    return;
  }
  const std::string trace =
      (std::filesystem::temp_directory_path() / ("kirameth-release-" + std::to_string(getpid()) + ".trace")).string();
  for (auto _ : state) {
    game_child::Figures f{};
    const bool ok = game_child::InChild(
        [&](game_child::Figures& out) {
          int passes = -1;
          double wall0 = 0;
          int64_t shown0 = 0;
          uintptr_t brk0 = 0;
          bool traced = false;
          Tracer tracer;
          game_child::GameScript script;
          script.WindowMode = 2;
          script.XDisplay = Desktop().Display();
          script.Start = [&](TForm1&) {
            const auto& one = game_child::kClasses[0];
            const auto& two = game_child::kClasses[2];
            game_child::StartComputerMatch(one.CharId, one.Variant, two.CharId, two.Variant);
            BattleInfo.StageKind = stage;
          };
          script.Pass = [&](TForm1&) {
            if (passes < 0 && BattleRunning != 1) return false;
            ++passes;
            if (passes == kSettlePasses) {
              brk0 = reinterpret_cast<uintptr_t>(sbrk(0));
              traced = tracer.Attach(trace);
              if (!traced) return true;
              wall0 = game_child::WallSeconds();
              shown0 = game_child::Presents();
            }
            if (passes < kSettlePasses + kMeasuredPasses) return false;
            out[1] = game_child::WallSeconds() - wall0;
            out[2] = BattleRunning == 1 ? 1 : 0;
            out[3] = static_cast<double>(game_child::Presents() - shown0);
            tracer.Detach();
            const Releases r = CountReleases(trace, brk0);
            out[4] = static_cast<double>(r.BrkTrims);
            out[5] = static_cast<double>(r.Munmaps);
            out[6] = static_cast<double>(r.Madvises);
            return true;
          };
          std::string error;
          if (!game_child::RunGame(script, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return false;
          }
          if (!traced) std::fprintf(stderr, "strace could not attach to the game\n");
          return traced && passes >= kSettlePasses + kMeasuredPasses;
        },
        f);
    std::filesystem::remove(trace);
    if (!ok) {
      state.SkipWithError("the game did not run its passes under strace");
      return;
    }
    if (f[2] == 0) state.SkipWithError("the battle ended before the measurement did");
    const double seconds = f[1];
    state.SetIterationTime(seconds / kMeasuredPasses);
    state.counters["release_per_s"] = (f[4] + f[5] + f[6]) / seconds;
    state.counters["brk_trims_per_s"] = f[4] / seconds;
    state.counters["munmaps_per_s"] = f[5] / seconds;
    state.counters["madvise_per_s"] = f[6] / seconds;
    state.counters["fps"] = f[3] / seconds;
    PerStage().push_back((f[4] + f[5] + f[6]) / seconds);
  }
  state.SetLabel(Desktop().Display().empty() ? "offscreen driver" : Desktop().Describe());
}
BENCHMARK(BM_ReleaseCalls)
    ->DenseRange(0, kStageKinds - 1)
    ->ArgName("stage")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  PrintMachineHeader(argv[0]);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  virtual_desktop::StartForBenchmark(Desktop(), "the offscreen driver");
  std::fflush(stdout);
  benchmark::RunSpecifiedBenchmarks();
  if (!PerStage().empty()) {
    const auto [low, high] = std::minmax_element(PerStage().begin(), PerStage().end());
    std::printf("memory-release calls a second over %zu stages: %.1f to %.1f\n", PerStage().size(), *low, *high);
  }
  benchmark::Shutdown();
  Desktop().Stop();
  return 0;
}
