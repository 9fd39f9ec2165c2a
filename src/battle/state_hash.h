// A hash of the whole battle state, frame by frame: both players' records and control
// records, the object rows (the shared effects and both fighters'), the battle record
// (hit stop, slide, camera freeze, flashes), the camera and shake, the random seed, the
// round and match flow's counters, the stage's and the weather's animation, and every
// fighter's own fields. Two runs of a match (recorded and played back, or over the
// network) agree frame by frame exactly when these hashes do.
//
// Left out, as they are not the battle's state: the match statistics and training
// options that outlive a match, the computer opponent's thinking (an input source, as
// the keyboard is: its notes in the player record too), the raw key byte an input
// source left in the control record (a replay holds the keys as decoded, and the
// battle reads only the decoding), sound cooldowns, the seed counter of this machine's next round,
// and the result screen's menus.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

#include "battle/records.h"

// Gathers values as their little-endian bytes, field by field (never padding), and
// hashes them with XXH3. Records read whole go in through AddRecord with the bytes
// their fields cover.
class TStateHasher {
 public:
  TStateHasher();
  TStateHasher(const TStateHasher&) = delete;
  TStateHasher& operator=(const TStateHasher&) = delete;

  template <class... T>
  void Add(const T&... v) {
    (One(v), ...);
  }
  // The `n` bytes of a record, each masked by its byte of `mask` (0xFF for the bytes
  // of its fields, 0 for padding).
  void AddRecord(const void* record, const unsigned char* mask, size_t n);
  uint64_t Value();

 private:
  static_assert(std::endian::native == std::endian::little);
  template <class T>
  void One(const T& v) {
    if constexpr (std::is_array_v<T>) {
      if constexpr (std::is_integral_v<std::remove_all_extents_t<T>>) Bytes(&v, sizeof v);
      else for (const auto& e : v) One(e);
    } else if constexpr (std::is_same_v<T, float>) {
      Put(std::bit_cast<uint32_t>(v));
    } else if constexpr (std::is_same_v<T, bool>) {
      Put(static_cast<uint8_t>(v ? 1 : 0));
    } else if constexpr (std::is_same_v<T, TRect>) {
      Add(v.Left, v.Top, v.Right, v.Bottom);
    } else if constexpr (std::is_same_v<T, TWorkWord>) {
      Put(v.Bits);
    } else if constexpr (std::is_same_v<T, std::string>) {
      Put(static_cast<uint32_t>(v.size()));
      Bytes(v.data(), v.size());
    } else {
      static_assert(std::is_integral_v<T>);
      Put(v);
    }
  }
  template <class U>
  void Put(U v) {
    if (n_ + sizeof v > sizeof buffer_) Flush();
    std::memcpy(buffer_ + n_, &v, sizeof v);
    n_ += sizeof v;
  }
  void Bytes(const void* p, size_t n);
  void Flush();

  static constexpr size_t kStateBytes = 640;  // room for XXH3's streaming state
  alignas(64) unsigned char state_[kStateBytes];
  unsigned char buffer_[2048];
  size_t n_ = 0;
};

uint64_t BattleStateHash();
