// Joins the network session routines and the battle's input sources: the head record
// of the remote input queue feeds the players' network input, the local devices (with
// player 1's bindings and the first pad) feed the opponent's sender, and the players'
// control records feed the host's sender.
#pragma once

#include <cstdint>

#include "battle/input_sources.h"
#include "frontend/net_session.h"

// Installs the three hooks (the main window, at start-up).
void InstallNetInputHooks();

// Player p's bytes of the queue's head record; false when the queue is empty.
bool PeekNetQueue(int32_t p, NetInputNibbles& out);
// The local devices as the opponent sends them: player 1's bindings, and the first pad
// while player 1 uses a pad.
TNetDeviceState ReadLocalNetDevice();
