#include "frontend/ending.h"

#include "state/game_state.h"

TedD1::TedD1() = default;
TedD1::~TedD1() = default;

void TedD1::Update() { Scene = scEndingOver; }
