/*
 * Ties the stage and shared effects to the driver's lifetime and passes round calls on.
 */
#include "battle/bgd.h"

#include <array>

#include "battle/bsupport.h"
#include "state/game_state.h"

namespace {

// Ids 0 and 1 together weigh 5 + 3 = 8, enough for voice set 2.
constexpr std::array<int32_t, 13> kAnnouncerWeight = {5, 3, 1, 1, 3, 5, 4, 4, 0, 0, 0, 0, 0};

}  // namespace

int32_t AnnouncerWeight(int32_t charId) {
  if (charId < 0 || charId >= static_cast<int32_t>(kAnnouncerWeight.size())) return 0;
  return kAnnouncerWeight[static_cast<size_t>(charId)];
}

TBGd::TBGd() {
  CreateStage();
  LinkEffects();
}

TBGd::~TBGd() {
  UnlinkEffects();
  DestroyStage();
}

void TBGd::ResetRound(bool newMatch) {
  if (Bsupport != nullptr) Bsupport->ResetRound(newMatch);
}

void TBGd::RoundFlow() { Round.RoundFlow(); }
