// The ranges a fight's gauges keep, which what comes from outside (replays, story
// scripts) is checked against.
#pragma once

#include <cstdint>

// The power meter's range: the gauge step clamps it there every frame.
inline constexpr int32_t MeterLimit = 80000;
// The widest life a fight can start with: what a replay's start life (16 bits) holds,
// five times the 6000 of a round's start and far from overflowing the battle's sums.
inline constexpr int32_t MaxStartLife = 32767;
