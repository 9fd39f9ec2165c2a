#include "frontend/story.h"

#include "state/game_state.h"

Tstory::Tstory() {
  ContinueMode = 1;
  MatchStats.Continues = 0;
}

Tstory::~Tstory() { ContinueMode = 0; }

void Tstory::Update() { Scene = scLeaveStory; }
