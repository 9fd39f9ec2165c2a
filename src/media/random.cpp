#include "media/random.h"

#include "platform/clock.h"

uint32_t RandSeed = 0;

int32_t Random(int32_t n) {
  RandSeed = RandSeed * 134775813u + 1u;
  uint64_t product = static_cast<uint64_t>(RandSeed) * static_cast<uint32_t>(n);
  return static_cast<int32_t>(static_cast<uint32_t>(product >> 32));
}

double RandomFraction() {
  RandSeed = RandSeed * 134775813u + 1u;
  return static_cast<double>(RandSeed) / 4294967296.0;
}

int32_t RandomSigned(int32_t n) {
  int32_t r = Random(static_cast<int32_t>(2u * static_cast<uint32_t>(n)));
  return static_cast<int32_t>(static_cast<uint32_t>(r) - static_cast<uint32_t>(n));
}

void Randomize() { RandSeed = clk::NowMs(); }
