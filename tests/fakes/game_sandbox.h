// A clean shared game state for one test: the globals reset, the default settings,
// a temporary executable folder with its data folder, and the log lines captured.
#pragma once

#include <string>
#include <vector>

#include "fakes/temp_dir.h"

class GameSandbox {
 public:
  GameSandbox();
  ~GameSandbox();
  GameSandbox(const GameSandbox&) = delete;
  GameSandbox& operator=(const GameSandbox&) = delete;

  TempDir dir;
  std::vector<std::string> log;  // lines written through logging
};
