// What every benchmark shares: the fifteen fighter classes and the fixture data folder.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>

#include "fixture/fixture.h"

namespace bench_data {

// A fighter class: its name, and the character id and version byte that choose it.
struct FighterClass {
  const char* Name;
  int16_t CharId;
  uint8_t Variant;
};
// The fifteen fighter classes.
inline constexpr FighterClass kClasses[] = {
    {"Tchain", 0, 0},  {"Tchain2", 0, 1}, {"Tkanna", 1, 0},  {"Tchako", 2, 0},  {"Tchako2", 2, 1},
    {"Ttakaya", 3, 0}, {"Teigen", 4, 0},  {"Tserto", 5, 0},  {"Tsoma", 6, 0},   {"Tsarah", 7, 0},
    {"Tsarah2", 7, 1}, {"Tcolne", 8, 0},  {"TBcolne", 8, 1}, {"Tlucy", 9, 0},   {"Tchoin", 10, 1},
};
inline constexpr int32_t kClassCount = static_cast<int32_t>(std::size(kClasses));

// The data folder: `folder` when the first call names one (a child process told its
// parent's), else KIRAMETH_BENCH_DATA when set (make bench lays one folder for all the
// programs with the fixture builder), else one laid in a temporary folder on first use
// and removed at exit. A process that starts children calls it before the first fork,
// so that they share one folder.
inline const std::string& DataFolder(const char* folder = nullptr) {
  // Never destroyed: the clean-up at exit below still reads it.
  static const std::string& laid = *new std::string([folder] {
    if (folder != nullptr) return std::string(folder);
    if (const char* given = std::getenv("KIRAMETH_BENCH_DATA"); given != nullptr && *given != 0)
      return std::string(given);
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
  }());
  return laid;
}

}  // namespace bench_data
