// The constant block a class's constructor writes into its player record: what the
// computer opponent reads (the reaches and its move choices) and the specials' moves,
// costs and motion command. TFighter::ApplyClassConstants writes it.
#pragma once

#include <cstdint>
#include <optional>

struct TClassConstants {
  int32_t SpecialCost[3][3]{};   // [variant − 1][slot − 1]
  int32_t GroundSpecial[3]{};    // slots 1..3
  int32_t AirSpecial[3]{};       // slots 1..3; 0: nothing in the air
  int32_t NormalReach[9]{};      // moves 1..9
  int32_t SpecialReach[3][3]{};  // [slot − 1][variant − 1]; 999 = any distance
  int32_t AiMoveChoices[6]{};
  int32_t SuperCost = 50000;
  std::optional<int32_t> MotionMove3;  // the motion command of slot 3; unset: left as it is
};
