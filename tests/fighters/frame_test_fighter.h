// A small fighter on the fighter framework for the framework's tests: it records
// which basic states ran, and has three kinds of its own: one that only stays, one
// that spawns another kind on its first frame, and a hit box that uses the common
// hit sequence.
#pragma once

#include <utility>
#include <vector>

#include "fighters/common/fighter.h"

constexpr int32_t tkStay = 90;
constexpr int32_t tkSpawner = 91;
constexpr int32_t tkBox = 92;
constexpr int32_t tkNoRoutine = 93;

class TFrameTestFighter : public TFighter {
 public:
  TFrameTestFighter(uint8_t player, uint8_t altColour, const TFighterFrame& frame = {});

  using TFighter::FreezeVictim;
  using TFighter::GuardVictim;
  using TFighter::HitSequence;
  using TFighter::HoldVictim;
  using TFighter::LetVictimGo;
  bool Grab(const TRect& box) { return GrabOpponent(box, 108, 23); }

  std::vector<std::pair<int32_t, int32_t>> StatesRun;  // (state, StateFrame)
  std::vector<int32_t> MovesRun;
  std::vector<std::pair<int32_t, int32_t>> Updates;  // (slot, Age) of the own kinds
  std::vector<uint8_t> HitResults;
  bool RecordStates = true;
  bool RunCommonStates = true;  // off: the dispatcher's calls are only recorded

 protected:
  bool RunState(int32_t state) override;
  bool RunMove(int32_t move) override;
 private:
  void InitPlain(int32_t slot, const TSpawnArgs& a);
  void InitBox(int32_t slot, const TSpawnArgs& a);
  void UpdateStay(int32_t slot);
  void UpdateSpawner(int32_t slot);
  void UpdateBox(int32_t slot);
};
