// The machine a benchmark program ran on, printed before its figures: the processor
// model, the OpenGL renderer and the load, so that figures from different machines
// (or from one machine under different loads) can be told apart.
//
//   PrintMachineHeader(argv[0]);   at the start of main, before any display opens
//   KIRAMETH_BENCHMARK_MAIN()      in place of BENCHMARK_MAIN()
#pragma once

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "platform/display.h"

namespace machine_header {

// The "model name" of /proc/cpuinfo and the number of processors.
inline std::string CpuModel() {
  std::ifstream in("/proc/cpuinfo");
  std::string line, model = "unknown processor";
  int processors = 0;
  while (std::getline(in, line)) {
    if (line.rfind("processor", 0) == 0) ++processors;
    if (line.rfind("model name", 0) == 0 && model == "unknown processor") {
      const size_t colon = line.find(':');
      if (colon != std::string::npos) model = line.substr(line.find_first_not_of(' ', colon + 1));
    }
  }
  return model + ", " + std::to_string(processors) + " processors online";
}

// The 1, 5 and 15 minute load averages.
inline std::string LoadAverage() {
  std::ifstream in("/proc/loadavg");
  double one = 0, five = 0, fifteen = 0;
  if (!(in >> one >> five >> fifteen)) return "unknown";
  char text[64];
  std::snprintf(text, sizeof text, "%.2f %.2f %.2f", one, five, fifteen);
  return text;
}

// The OpenGL renderer of the display the benchmarks open (SDL_VIDEODRIVER, else the
// offscreen driver), asked in a child process so that this one starts no driver
// before it forks its own measurements.
inline std::string Renderer() {
  int fds[2];
  if (pipe(fds) != 0) return "unknown (no pipe)";
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0) return "unknown (no child process)";
  if (pid == 0) {
    close(fds[0]);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    std::unique_ptr<TDDDD> display = CreateDisplay(DisplayOptions{}, &error);
    std::string name = display ? display->RendererName() : "none: " + error;
    name += std::string(" (SDL video driver ") + std::getenv("SDL_VIDEODRIVER") + ")";
    if (write(fds[1], name.data(), name.size()) < 0) _exit(1);
    _exit(0);
  }
  close(fds[1]);
  std::string name;
  char buffer[256];
  for (ssize_t got; (got = read(fds[0], buffer, sizeof buffer)) > 0;) name.append(buffer, static_cast<size_t>(got));
  close(fds[0]);
  waitpid(pid, nullptr, 0);
  return name.empty() ? "unknown" : name;
}

}  // namespace machine_header

// Prints the program's name, the processor, the OpenGL renderer and the load.
inline void PrintMachineHeader(const char* program) {
  std::string name = program ? program : "benchmark";
  if (const size_t slash = name.rfind('/'); slash != std::string::npos) name.erase(0, slash + 1);
  std::printf("== %s\n", name.c_str());
  std::printf("processor:       %s\n", machine_header::CpuModel().c_str());
  std::printf("OpenGL renderer: %s\n", machine_header::Renderer().c_str());
  std::printf("load average:    %s (1, 5, 15 minutes, at the start)\n", machine_header::LoadAverage().c_str());
  std::fflush(stdout);
}

// BENCHMARK_MAIN() with the machine's header first.
#define KIRAMETH_BENCHMARK_MAIN()                                     \
  int main(int argc, char** argv) {                                   \
    PrintMachineHeader(argv[0]);                                      \
    benchmark::Initialize(&argc, argv);                               \
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1; \
    benchmark::RunSpecifiedBenchmarks();                              \
    benchmark::Shutdown();                                            \
    return 0;                                                         \
  }                                                                   \
  int main(int, char**)
