// The battle manager `TBmana`: one running match. It makes the battle driver and the
// two fighters (by the fighter factory), sets the controller types, runs the battle
// frame in its fixed order, pushes overlapping fighters apart, moves the camera and
// draws the HUD.
#pragma once

#include <cstdint>
#include <memory>

class Tcch;

class TBmana {
 public:
  // Needs the support object (Bsupport); throws std::runtime_error without one.
  TBmana();
  ~TBmana();
  TBmana(const TBmana&) = delete;
  TBmana& operator=(const TBmana&) = delete;

  // One battle frame.
  void Step();
  // Pushes the fighters apart and moves the camera after both fighters' ticks.
  void SeparateAndFollow();
  // The HUD: bars, gauges, charge, release and round marks, then the combo counters.
  void DrawGauges();
  void DrawComboCounters();

  // A player's hit points (the story's lives for a story battle).
  void SetHP(int32_t player, int32_t hp);

  std::unique_ptr<Tcch> Fighter1;
  std::unique_ptr<Tcch> Fighter2;
};

// The controller types of a new battle by the menu choices (see TBmana's creation),
// written into Selection; during playback Selection's own types stay.
void ChooseControllerTypes();
