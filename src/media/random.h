// The game's one random generator: a linear congruential generator whose every draw
// steps the seed first. Battles reseed it every round, so replays and network battles
// repeat exactly as long as every draw happens in the same order on every machine:
// one draw per statement, never two in one expression.
#pragma once

#include <cstdint>

extern uint32_t RandSeed;

// Steps the seed, then returns the high 32 bits of seed × n (n taken as unsigned):
// a value from 0 to n − 1 for n > 0.
int32_t Random(int32_t n);
// Steps the seed and returns it divided by 2^32 (0 ≤ result < 1).
double RandomFraction();
// Random(2n) − n: a value from −n to n − 1.
int32_t RandomSigned(int32_t n);
// Seeds from the clock (the launcher does this once at start-up).
void Randomize();

// The same generator with a seed of its own, for a part of the game that must not
// take draws from the shared one (the computer opponent).
struct TRandomGenerator {
  uint32_t Seed = 0;
  // As Random(n), on this generator's seed.
  int32_t Random(int32_t n);
  // As RandomFraction(), on this generator's seed.
  double Fraction();
};
