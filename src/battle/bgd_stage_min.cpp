// STAND-IN: the battle driver's stages are not built yet; nothing is drawn behind the
// fighters. The stages replace this file.
#include "battle/bgd.h"

void TBGd::DrawStage() {}
