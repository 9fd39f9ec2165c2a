// STAND-IN: the shared effects of object row 0 are not built yet (the silent effects
// service answers the fighters' spawns). The shared effects replace this file.
#include "battle/bgd.h"

void TBGd::UpdateEffects() {}
