// STAND-IN: no weather yet. The weather replaces this file.
#include "battle/bgd.h"

void TBGd::DrawWeather() {}
