// The battle manager `TBmana`: one running match.
//
// MINIMAL STAND-IN: it marks itself alive and counts battle frames; the match never
// ends by itself (Esc ends it). The battle manager comes with its own work and
// replaces this file.
#pragma once

#include <cstdint>

class TBmana {
 public:
  TBmana();   // BattleManagerAlive := 1
  ~TBmana();  // BattleManagerAlive := 0
  TBmana(const TBmana&) = delete;
  TBmana& operator=(const TBmana&) = delete;

  // One battle frame.
  void Step();
  // A player's hit points (the story's lives for a story battle).
  void SetHP(int32_t player, int32_t hp);
  int32_t HP[3] = {0, 6000, 6000};
};
