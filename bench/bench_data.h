// The fixture data folder every benchmark runs on.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fixture/fixture.h"

namespace bench_data {

// The data folder: `folder` when the first call names one (a child process told its
// parent's), else KIRAMETH_BENCH_DATA when set (make bench lays one folder for all the
// programs with the fixture builder), else one laid in a temporary folder on first use
// and removed at exit. A process that starts children calls it before the first fork,
// so that they share one folder.
inline const std::string& DataFolder(const char* folder = nullptr) {
  static const std::string laid = [folder] {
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
  }();
  return laid;
}

}  // namespace bench_data
