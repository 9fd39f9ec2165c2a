// The test fighter (made by the fighter factory for characters not built yet) and one
// battle frame of two of them without a battle manager.
#pragma once

#include "fighters/test_fighter.h"

// One battle frame of two fighters, as the battle manager runs it: counts the frame,
// ticks fighter 1 then 2, counts down hit stop, and advances the fight clock while it
// runs.
void StepTestBattle(Tcch& f1, Tcch& f2);
