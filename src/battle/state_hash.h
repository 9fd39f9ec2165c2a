// A hash of the state that decides a battle, frame by frame: both players' records
// and control records, the fighters' object rows, the random seed, the battle phase,
// the knock-out state, the winner, the round wins and the fight frame. Two runs of a
// match (recorded and played back, or over the network) agree frame by frame exactly
// when these hashes do.
#pragma once

#include <cstdint>

uint64_t BattleStateHash();
