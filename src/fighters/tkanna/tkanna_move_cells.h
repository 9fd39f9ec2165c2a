// The cells of Tkanna's moves, by role: sheet slot and rectangle, as in
// tkanna_cells.h (the fixture data builder draws these too).
#pragma once

#include <iterator>

#include "fighters/tkanna/tkanna_cells.h"

enum class km : int32_t {
  StandBPose,  // standing B, frame 6
};

inline constexpr TKannaCell KannaMoveCells[] = {
    {"StandBPose", 1, {46, 121, 111, 200}},
};

constexpr const TRect& KannaMoveCell(km role) { return KannaMoveCells[static_cast<int32_t>(role)].Rect; }
constexpr int32_t KannaMoveSheet(km role) { return KannaMoveCells[static_cast<int32_t>(role)].Sheet; }
