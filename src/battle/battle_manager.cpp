#include "battle/battle_manager.h"

#include "shell/game_state.h"

TBmana::TBmana() { BattleManagerAlive = 1; }

TBmana::~TBmana() { BattleManagerAlive = 0; }

void TBmana::Step() { BattleFrame += 1; }

void TBmana::SetHP(int32_t player, int32_t hp) {
  if (player == 1 || player == 2) HP[player] = hp;
}
