// The story interpreter `Tstory`.
//
// MINIMAL STAND-IN: it starts, keeps the lives of the next story battle and, having
// no scripts to run, leaves the story on its first frame. The story interpreter
// comes with its own work and replaces this file.
#pragma once

#include <array>
#include <cstdint>

class Tstory {
 public:
  Tstory();   // continue mode 1, continues counted from 0
  ~Tstory();  // continue mode 0
  Tstory(const Tstory&) = delete;
  Tstory& operator=(const Tstory&) = delete;

  // One story frame (mode 10).
  void Update();

  int32_t Life1 = 6000;  // hit points of player 1 for the next story battle
  int32_t Life2 = 6000;
  // The story's session variables \N0..\N99 (\N3 play time in frames, \N4 penalty
  // counter; the ending reads both).
  std::array<int32_t, 100> NVars{};
};
