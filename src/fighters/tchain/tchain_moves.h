// Tchain's move scripts: the cells of the moves by role, and the few values in which
// the character's second version runs the same scripts differently.
#pragma once

#include <cstdint>
#include <optional>

#include "media/utils.h"

// Tchain's object kinds that the moves spawn.
namespace chain_kind {
constexpr int32_t LightBox = 1;
constexpr int32_t WindSlash = 2;
constexpr int32_t HeavySlash = 3;
constexpr int32_t AirBox = 4;
constexpr int32_t RisingSlash = 5;
constexpr int32_t SpinBox = 6;
constexpr int32_t Flame = 10;
constexpr int32_t ChargeGlow = 11;
constexpr int32_t Fireball = 12;
constexpr int32_t MuzzleFlash = 14;
constexpr int32_t FinalBlow = 15;
constexpr int32_t SuperBlast = 16;
constexpr int32_t BurstRing = 18;
constexpr int32_t ThrowRelease = 20;
constexpr int32_t Pillar = 31;
constexpr int32_t HeldItem = 33;
constexpr int32_t DroppedItem = 34;
constexpr int32_t LongHeldItem = 35;
}  // namespace chain_kind

// A cell of a move and the sheet it lies on.
struct TMoveCell {
  int32_t Sheet = 0;
  TRect Rect{};
};

// The cells of the moves, by role. The standing cell of the specials and motion moves
// is the first cell of the stand cycle; the fall cell of the flame kicks is the basic
// states' fall cell (sheet 1).
struct TChainMoveCells {
  TMoveCell StandA[2], StandB[5], StandC[5];
  TMoveCell CrouchA[2], CrouchB, CrouchC[2];
  TMoveCell AirA[2], AirB[3], AirC[7];
  TMoveCell Throw[4], ThrowMiss;
  TMoveCell Spin[4];
  TMoveCell Command[5];
  TMoveCell Standing;
  // Flame kicks.
  TMoveCell Rising, KickA, KickB, KickLanding;
  // Fireball: ground (sheet 1) and air (sheet 2).
  TMoveCell ChargeGround[2], ChargeAir[2], ReleaseGround, ReleaseAir, FireballRecovery;
  // Flame rush.
  TMoveCell CrouchStart, Rush[8], GroundFinish, AirFinish, RushEnd;
  // Phoenix pillar.
  TMoveCell Summon[2], Casting, WideCasting, PillarRecovery;
  // Move 62.
  TMoveCell Cast62[2], Holding62, Reading62[2], Recovery62;
  // Move 63.
  TMoveCell Gathering, Focusing;
  // The super.
  TMoveCell ChargeUp[2], SuperCast, StrikeReady[2], Strike, Recoil[2];
  // Moves 111 and 112.
  TMoveCell ReleaseStart, ReleaseCell, ReleaseEnd, PowerUp;
};

namespace chain_cells {

// A cell of a grid laid over a sheet: `width` × `height` cells from y `top`.
constexpr TMoveCell Grid(int32_t sheet, int32_t col, int32_t row, int32_t top, int32_t width = 50,
                         int32_t height = 100) {
  const int32_t left = col * width;
  const int32_t y = top + row * height;
  return TMoveCell{sheet, TRect{left + 1, y + 1, left + width, y + height}};
}
// Sheet 1 holds most move cells in 12 columns of 42.
constexpr TMoveCell One(int32_t col, int32_t row) { return Grid(1, col, row, 0, 42, 100); }
// A crouching cell: the lower 56 rows of a sheet-1 cell.
constexpr TMoveCell OneLow(int32_t col, int32_t row) {
  const TMoveCell c = One(col, row);
  return TMoveCell{1, TRect{c.Rect.Left, c.Rect.Top + 43, c.Rect.Right, c.Rect.Bottom}};
}
constexpr TMoveCell Zero(int32_t col, int32_t row) { return Grid(0, col, row, 302, 50, 98); }
constexpr TMoveCell Two(int32_t col, int32_t row) { return Grid(2, col, row, 0, 50, 100); }

}  // namespace chain_cells

constexpr TChainMoveCells ChainMoveCells = [] {
  using namespace chain_cells;
  TChainMoveCells c{};
  // Sheet 0, rows from y 302.
  c.StandA[0] = Zero(0, 0);
  c.StandA[1] = Zero(1, 0);
  for (int i = 0; i < 5; ++i) c.StandC[i] = Zero(2 + i, 0);
  c.CrouchB = TMoveCell{0, TRect{351, 345, 400, 400}};
  c.AirB[0] = Zero(8, 0);
  c.AirB[1] = Zero(9, 0);
  c.AirB[2] = Zero(0, 1);
  c.Command[0] = Zero(1, 1);
  c.SuperCast = Zero(2, 1);
  c.ReleaseStart = Zero(3, 1);
  c.Standing = TMoveCell{0, TRect{1, 3, 50, 101}};
  // Sheet 1, 12 × 5 cells.
  for (int i = 0; i < 5; ++i) c.StandB[i] = One(i, 0);
  c.CrouchA[0] = OneLow(5, 0);
  c.CrouchA[1] = OneLow(6, 0);
  c.CrouchStart = OneLow(7, 0);
  c.AirA[0] = One(8, 0);
  c.AirA[1] = One(9, 0);
  c.Command[1] = One(10, 0);
  c.Command[2] = One(11, 0);
  for (int i = 0; i < 7; ++i) c.AirC[i] = One(i, 1);
  c.Command[3] = One(7, 1);
  c.Command[4] = One(8, 1);
  c.Rising = One(9, 1);
  c.KickA = One(10, 1);
  c.KickB = One(11, 1);
  c.KickLanding = One(0, 2);
  c.ChargeGround[0] = One(1, 2);
  c.ChargeGround[1] = One(2, 2);
  c.ReleaseGround = One(3, 2);
  c.FireballRecovery = One(4, 2);
  for (int i = 0; i < 7; ++i) c.Rush[i] = One(5 + i, 2);
  c.Rush[7] = One(0, 3);
  c.GroundFinish = One(1, 3);
  c.AirFinish = One(2, 3);
  c.RushEnd = One(3, 3);
  c.Summon[0] = One(4, 3);
  c.Summon[1] = One(5, 3);
  c.Casting = One(6, 3);
  c.WideCasting = One(7, 3);
  c.PillarRecovery = One(8, 3);
  c.Cast62[0] = One(9, 3);
  c.Cast62[1] = One(10, 3);
  c.Holding62 = One(11, 3);
  c.Recovery62 = One(0, 4);
  c.Gathering = One(1, 4);
  c.Focusing = One(2, 4);
  c.ChargeUp[1] = One(3, 4);
  c.StrikeReady[0] = One(4, 4);
  c.StrikeReady[1] = One(5, 4);
  c.Strike = One(6, 4);
  c.Recoil[0] = One(7, 4);
  c.Recoil[1] = One(8, 4);
  c.ReleaseCell = One(9, 4);
  c.ReleaseEnd = One(10, 4);
  c.PowerUp = One(11, 4);
  // Sheet 2, two rows from the top.
  c.CrouchC[0] = Two(0, 0);
  c.CrouchC[1] = Two(1, 0);
  c.ChargeAir[0] = Two(2, 0);
  c.ChargeAir[1] = Two(3, 0);
  c.ReleaseAir = Two(4, 0);
  for (int i = 0; i < 4; ++i) c.Throw[i] = Two(5 + i, 0);
  c.ThrowMiss = Two(9, 0);
  for (int i = 0; i < 4; ++i) c.Spin[i] = Two(i, 1);
  c.Reading62[0] = Two(4, 1);
  c.Reading62[1] = Two(5, 1);
  c.ChargeUp[0] = Two(6, 1);
  return c;
}();

// Where the second version of the character runs a shared script differently; the
// defaults are Tchain's.
struct TChainMoveStyle {
  // Buffer windows: set while a move holds in hit pause (none: unchanged), and on the
  // frame a light normal strikes.
  int32_t StandAStrikeBuffer = 5;
  std::optional<int32_t> StandCPauseBuffer = 8;
  int32_t CrouchAPauseBuffer = 9;
  int32_t CrouchAStrikeBuffer = 4;
  int32_t CrouchBPauseBuffer = 10;
  std::optional<int32_t> CrouchBStrikeBuffer;
  int32_t AirBPauseBuffer = 10;
  std::optional<int32_t> AirBStrikeBuffer;
  bool AirBRankDropAt8 = true;
  std::optional<int32_t> AirSpinPauseBuffer;
  int32_t AirSpinCharge = 5;
  std::optional<int32_t> JdcPauseBuffer;
  // The basic state an air normal lands in.
  int32_t AirLandingState = 9;  // bsLanding
  // Half the width of the throw's grab box.
  int32_t ThrowGrabHalfWidth = 11;
  // Flame kicks: the landing sets rank 15; the second kick is invulnerable from its
  // frame 7 to its frame 16; in super release a burst ring and this rank on frame 30
  // of the first kick and frame 45 of the second.
  bool KickLandingRank = true;
  bool KickMidInvulnerable = false;
  std::optional<int32_t> KickReleaseRank;
  std::optional<int32_t> KickMidReleaseRank;
};
