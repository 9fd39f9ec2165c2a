/*
 * Draws pseudo-random numbers by stepping a 32-bit seed, either the shared RandSeed or a
 * generator's own, so equal seeds repeat the same sequence.
 */
#include "media/random.h"

#include "platform/clock.h"

uint32_t RandSeed = 0;

namespace {

// One step of the generator, then the draw from the new seed.
int32_t DrawBelow(uint32_t& seed, int32_t n) {
  seed = seed * 134775813u + 1u;
  // The product's high half scales the seed to 0 to n − 1: starting from seed 1, n = 100 gives 3.
  uint64_t product = static_cast<uint64_t>(seed) * static_cast<uint32_t>(n);
  return static_cast<int32_t>(static_cast<uint32_t>(product >> 32));
}

double DrawFraction(uint32_t& seed) {
  seed = seed * 134775813u + 1u;
  return static_cast<double>(seed) / 4294967296.0;
}

}  // namespace

int32_t Random(int32_t n) { return DrawBelow(RandSeed, n); }

double RandomFraction() { return DrawFraction(RandSeed); }

int32_t TRandomGenerator::Random(int32_t n) { return DrawBelow(Seed, n); }

double TRandomGenerator::Fraction() { return DrawFraction(Seed); }

int32_t RandomSigned(int32_t n) {
  int32_t r = Random(static_cast<int32_t>(2u * static_cast<uint32_t>(n)));
  // With n = 5, draws of 0 to 9 become −5 to 4.
  return static_cast<int32_t>(static_cast<uint32_t>(r) - static_cast<uint32_t>(n));
}

void Randomize() { RandSeed = clk::NowMs(); }
