// Small arithmetic of the fighters' routines, each in the one form the game needs.
#pragma once

#include <bit>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <span>

// An integer as a 32-bit float.
constexpr float F32(int32_t v) { return static_cast<float>(v); }

// The bits of a float passed through an integer argument, and back.
inline int32_t FloatBits(float v) { return std::bit_cast<int32_t>(v); }
inline float BitsFloat(int32_t v) { return std::bit_cast<float>(v); }

// "Rounded": to the nearest integer, halves to even.
inline int32_t RoundHalfEven(float v) { return static_cast<int32_t>(std::nearbyint(v)); }

// v mod n in 0..n−1 also for a negative v (tables indexed by a shared counter).
constexpr int32_t Mod(int32_t v, int32_t n) {
  const int32_t r = v % n;
  return r < 0 ? r + n : r;
}

// Entry i of a table, or `fallback` when i lies outside it (a debug build stops there:
// an index outside a table is a fault of the caller).
template <class T>
constexpr T CheckedAt(std::span<const T> table, int32_t i, T fallback = T{}) {
  if (i < 0 || static_cast<size_t>(i) >= table.size()) {
    assert(false && "table index out of range");
    return fallback;
  }
  return table[static_cast<size_t>(i)];
}
