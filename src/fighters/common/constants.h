// A class's constant block as data: the values its constructor writes into its player
// record (the reaches and move choices the computer reads, the specials' moves,
// costs and EX flags, the motion moves, the supers' costs). A block starts from
// BaseConstants (the fighter base's values) and changes what the class sets; a second
// version starts from its first version's block. TFighter::ApplyConstants writes it.
#pragma once

#include <array>
#include <cstdint>

struct TConstantBlock {
  std::array<int32_t, 10> NormalReach{};                     // moves 1..9
  std::array<std::array<int32_t, 4>, 4> SpecialReach{};      // [group 1..3][variant 1..3]
  std::array<int32_t, 7> AiMoveChoices{};                    // entries 1..6
  std::array<int32_t, 6> GroundSpecial{};                    // slots 1..5
  std::array<int32_t, 6> AirSpecial{};                       // slots 1..5
  std::array<uint8_t, 6> SpecialHasEx{};                     // slots 1..5
  std::array<int32_t, 5> MotionMove{};                       // motions 1..4
  std::array<std::array<int32_t, 6>, 4> SpecialCost{};       // [variant 1..3][slot 1..5]
  std::array<int32_t, 4> SuperCost{};                        // supers 1..3
};

// The fighter base's values: no specials (cost 99999, EX allowed), no motion moves,
// no supers, no reaches.
constexpr TConstantBlock BaseConstants() {
  TConstantBlock c;
  for (int k = 1; k <= 5; ++k) {
    c.SpecialHasEx[k] = 1;
    for (int v = 1; v <= 3; ++v) c.SpecialCost[v][k] = 99999;
  }
  return c;
}

// Slots 1..count get the ground and air specials 21, 24, 27, ... (three moves each),
// the usual numbering of the special moves.
constexpr void NumberSpecials(TConstantBlock& c, int count) {
  for (int k = 1; k <= count; ++k) {
    c.GroundSpecial[k] = 21 + 3 * (k - 1);
    c.AirSpecial[k] = 21 + 3 * (k - 1);
  }
}

// Costs of slots 1..N by slot, each row the three variants' costs.
template <size_t N>
constexpr void SetSpecialCosts(TConstantBlock& c, const int32_t (&costs)[N][3]) {
  for (size_t k = 0; k < N; ++k) {
    for (int v = 1; v <= 3; ++v) c.SpecialCost[v][k + 1] = costs[k][v - 1];
  }
}
