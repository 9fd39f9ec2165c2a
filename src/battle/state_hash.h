// A hash of the whole battle state, frame by frame: both players' records and control
// records, the object rows (the shared effects and both fighters'), the battle record
// (hit stop, slide, camera freeze, flashes), the camera and shake, the random seed, the
// round and match flow's counters, the stage's and the weather's animation, and every
// fighter's own fields. Two runs of a match (recorded and played back, or over the
// network) agree frame by frame exactly when these hashes do.
//
// Left out, as they are not the battle's state: the match statistics and training
// options that outlive a match, the computer opponent's thinking (an input source, as
// the keyboard is), sound cooldowns, the seed counter of this machine's next round,
// and the result screen's menus.
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <type_traits>

#include "battle/records.h"

// FNV-1a over each value's little-endian bytes, field by field (never over padding).
class TStateHasher {
 public:
  template <class... T>
  void Add(const T&... v) {
    (One(v), ...);
  }
  uint64_t Value() const { return h_; }

 private:
  void Bytes(uint64_t v, int n) {
    for (int i = 0; i < n; ++i) {
      h_ ^= static_cast<uint8_t>(v >> (8 * i));
      h_ *= 1099511628211ull;
    }
  }
  template <class T>
  void One(const T& v) {
    if constexpr (std::is_array_v<T>) {
      for (const auto& e : v) One(e);
    } else if constexpr (std::is_same_v<T, float>) {
      Bytes(std::bit_cast<uint32_t>(v), 4);
    } else if constexpr (std::is_same_v<T, bool>) {
      Bytes(v ? 1 : 0, 1);
    } else if constexpr (std::is_same_v<T, TRect>) {
      Add(v.Left, v.Top, v.Right, v.Bottom);
    } else if constexpr (std::is_same_v<T, TWorkWord>) {
      Bytes(v.Bits, 4);
    } else if constexpr (std::is_same_v<T, std::string>) {
      Bytes(v.size(), 4);
      for (char c : v) Bytes(static_cast<uint8_t>(c), 1);
    } else {
      static_assert(std::is_integral_v<T>);
      Bytes(static_cast<uint64_t>(static_cast<std::make_unsigned_t<T>>(v)), sizeof(T));
    }
  }
  uint64_t h_ = 14695981039346656037ull;
};

uint64_t BattleStateHash();
