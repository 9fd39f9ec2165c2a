/*
 * Steps two fighters through one battle frame on the shared globals; FightFrame stops at 120001.
 */
#include "fakes/test_fighter.h"

#include "state/game_state.h"

void StepTestBattle(Tcch& f1, Tcch& f2) {
  BattleFrame += 1;
  f1.Tick();
  f2.Tick();
  if (BattleInfo.HitStop > 0) --BattleInfo.HitStop;
  if (FightClockOn != 0 && FightFrame <= 120000) ++FightFrame;
}
