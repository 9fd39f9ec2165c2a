// Tkanna's move poses: the body cell of each keyframe with the overlay that goes
// with it, and the data tables of the moves (the combo of move 66, the orbit of the
// air fang). Shared by the move routines and their tests.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "fighters/tkanna/tkanna_move_cells.h"
#include "media/utils.h"

// Where the overlay goes with a pose: the default glint (Sheet 99) at an offset with
// the angle SpriteDir × K, a piece of an overlay sheet (Sheet 0..7), or the hidden
// 1×1 cell.
struct TOverlaySpec {
  TRect Cell{};
  int32_t Dx = 0;
  int32_t Dy = 0;
  float K = 0.0f;
  int32_t Sheet = 99;
  int32_t Layer = 101;
};
constexpr TOverlaySpec Glint(int32_t dx, int32_t dy, float k, int32_t layer = 101) {
  return TOverlaySpec{TRect{}, dx, dy, k, 99, layer};
}
constexpr TOverlaySpec Piece(const TRect& cell, int32_t dx, int32_t dy, int32_t layer = 102) {
  return TOverlaySpec{cell, dx, dy, 0.0f, 4, layer};
}
constexpr TOverlaySpec Hidden(int32_t sheet, int32_t dx, int32_t dy, int32_t layer = 99) {
  return TOverlaySpec{TRect{0, 0, 1, 1}, dx, dy, 0.0f, sheet, layer};
}

// A body cell of the moves' table, or of the states' table.
constexpr const TRect& MC(km role) { return KannaMoveCell(role); }

// The poses the scripts share with the states.
namespace kanna_poses {
// The first stand cell with its placement (sheet 1 holds it too).
constexpr TOverlaySpec StandGlint = Glint(-2, -20, -0.062f);
// The pre-jump cell of sheet 0 with its placement.
constexpr TOverlaySpec PreJumpGlint = Glint(2, 8, -0.38f);
}  // namespace kanna_poses

// --- move 66, the combo -----------------------------------------------------------

// One keyframe of the combo: the sheet, the draw shift (if given), the step forward,
// the series hit box (if any, at (X + g × d, Y + f)), the overlay scale after the pose.
enum class TComboScale : uint8_t { None, FlipX, FlipY, X14, Y07 };
struct TComboKey {
  int32_t Frame;
  int32_t Sheet;
  std::optional<int32_t> Shift;
  int32_t Fwd;
  bool Box;
  int32_t G, F;
  TComboScale Scale;
};

constexpr std::optional<int32_t> kNoShift{};
constexpr std::array<TComboKey, 40> ComboKeys{{
    {209, 3, kNoShift, 0, false, 0, 0, TComboScale::None},
    {214, 3, 4, 1, false, 0, 0, TComboScale::None},
    {217, 3, 6, 1, true, 52, -30, TComboScale::None},
    {222, 1, kNoShift, 0, false, 0, 0, TComboScale::None},
    {224, 1, 1, 0, true, 52, -30, TComboScale::None},
    {228, 1, 7, 2, false, 0, 0, TComboScale::None},
    {231, 1, 0, 0, true, 42, -70, TComboScale::None},
    {236, 3, kNoShift, 0, false, 0, 0, TComboScale::FlipY},
    {240, 3, 3, 1, true, 62, -60, TComboScale::X14},
    {243, 3, -1, 0, true, 52, -60, TComboScale::None},
    {248, 2, 0, 1, false, 0, 0, TComboScale::None},
    {252, 2, 17, 1, true, 42, -60, TComboScale::None},
    {255, 2, 8, 1, false, 0, 0, TComboScale::FlipY},
    {259, 1, 6, 1, true, 52, -30, TComboScale::FlipY},
    {263, 2, -2, 0, false, 0, 0, TComboScale::None},
    {265, 2, -3, 0, false, 0, 0, TComboScale::None},
    {267, 2, -5, 0, true, 52, -30, TComboScale::None},
    {271, 1, -1, 1, true, 52, -60, TComboScale::None},
    {274, 3, -5, 0, false, 0, 0, TComboScale::None},
    {278, 3, 0, 1, false, 0, 0, TComboScale::None},
    {281, 3, 7, 1, true, 52, -60, TComboScale::None},
    {284, 3, 1, 0, true, 42, -30, TComboScale::FlipY},
    {289, 1, -1, 0, false, 0, 0, TComboScale::None},
    {293, 1, 2, 1, false, 0, 0, TComboScale::None},
    {296, 1, 11, 1, true, 72, -60, TComboScale::None},
    {299, 1, 1, 0, true, 52, -30, TComboScale::None},
    {304, 1, kNoShift, 0, false, 0, 0, TComboScale::None},
    {308, 1, 5, 1, false, 0, 0, TComboScale::FlipY},
    {312, 1, 10, 1, true, 62, -40, TComboScale::FlipY},
    {316, 1, 3, 0, true, 52, -60, TComboScale::FlipY},
    {321, 2, 4, 0, false, 0, 0, TComboScale::None},
    {326, 2, 14, 1, false, 0, 0, TComboScale::None},
    {329, 2, 21, 0, true, 52, -30, TComboScale::None},
    {332, 2, 6, 0, true, 52, -30, TComboScale::None},
    {335, 2, 8, 0, false, 0, 0, TComboScale::Y07},
    {340, 2, 5, 0, false, 0, 0, TComboScale::None},
    {344, 3, kNoShift, 0, false, 0, 0, TComboScale::None},
    {348, 3, 10, 0, true, 52, -60, TComboScale::None},
    {351, 3, 6, 0, true, 52, -60, TComboScale::None},
    {356, 3, 2, 0, false, 0, 0, TComboScale::None},
}};

// The body cell of combo keyframe i, and its overlay placement.
constexpr km ComboCell(size_t i) { return static_cast<km>(static_cast<int32_t>(km::Combo1) + static_cast<int32_t>(i)); }
constexpr TOverlaySpec ComboGlint(size_t i) {
  const int32_t n = static_cast<int32_t>(i);
  return Glint(4 - n % 5 * 3, -20 + n % 4 * 4, 0.1f * static_cast<float>(n % 5) - 0.2f);
}

// --- moves 24-26, the air fang's orbit ------------------------------------------------

// Offsets of the overlay around the spinning body by orbit index: a circle of radius 18.
constexpr std::array<std::array<int32_t, 2>, 12> FangOrbit{{{0, -18},
                                                            {10, -15},
                                                            {15, -10},
                                                            {18, 0},
                                                            {15, 10},
                                                            {10, 15},
                                                            {0, 18},
                                                            {-10, 15},
                                                            {-15, 10},
                                                            {-18, 0},
                                                            {-15, -10},
                                                            {-10, -15}}};
