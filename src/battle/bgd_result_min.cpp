// STAND-IN result and continue screens: the match ends at once. The result screen
// (with its menu and the replay save) and the continue screen replace this file.
#include "battle/bgd.h"
#include "shell/game_state.h"

void TBGd::MatchResult() {
  Round.PhaseFrame += 1;
  // Back where the battle came from (the menus, or the story with Scene 14).
  BattleRunning = 0;
}

void TBGd::ContinueScreen() {
  Round.PhaseFrame += 1;
  // No continue offered: back to the title screen.
  BattleRunning = 0;
  Scene = scBattleToMenuClose;
}
