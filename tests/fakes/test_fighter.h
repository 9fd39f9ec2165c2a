// The test fighter (made by the fighter factory for characters not built yet) and one
// battle frame of two of them without a battle manager.
#pragma once

#include "fighters/test_fighter.h"

// One battle frame of the two test fighters, as the battle manager runs it: counts
// the frame, ticks fighter 1 then 2, counts down hit stop, and advances the fight
// clock while it runs.
void StepTestBattle(TTestFighter& f1, TTestFighter& f2);
