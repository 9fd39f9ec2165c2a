// Tchain's move scripts: the cells of the moves by role, and the few values in which
// the character's second version runs the same scripts differently.
#pragma once

#include <cstdint>
#include <optional>

#include <string_view>

#include "fighters/tchain/tchain_cells.h"

// A cell of a move and the sheet it lies on.
struct TMoveCell {
  int32_t Sheet = 0;
  TRect Rect{};
};

// The cells of the moves, from the cell table. The standing cell of the specials and
// motion moves is the first cell of the stand cycle; the fall cell of the flame kicks
// is the basic states' fall cell (sheet 1); the throw's cells are the throw's data.
struct TChainMoveCells {
  TMoveCell StandA[2], StandB[5], StandC[5];
  TMoveCell CrouchA[2], CrouchB, CrouchC[2];
  TMoveCell AirA[2], AirB[3], AirC[7];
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

// The cell of a role of Tchain's cell table, with its sheet.
consteval TMoveCell MoveCell(std::string_view role) {
  for (const TCellRole& c : TchainCellTable) {
    if (c.Role == role) return TMoveCell{c.Sheet, c.Cell};
  }
  throw "no such cell role";
}

inline constexpr TChainMoveCells ChainMoveCells = {
    .StandA = {MoveCell("stand A 1"), MoveCell("stand A 2")},
    .StandB = {MoveCell("stand B 1"), MoveCell("stand B 2"), MoveCell("stand B 3"), MoveCell("stand B 4"),
               MoveCell("stand B 5")},
    .StandC = {MoveCell("stand C 1"), MoveCell("stand C 2"), MoveCell("stand C 3"), MoveCell("stand C 4"),
               MoveCell("stand C 5")},
    .CrouchA = {MoveCell("crouch A 1"), MoveCell("crouch A 2")},
    .CrouchB = MoveCell("crouch B"),
    .CrouchC = {MoveCell("crouch C 1"), MoveCell("crouch C 2")},
    .AirA = {MoveCell("air A 1"), MoveCell("air A 2")},
    .AirB = {MoveCell("air B 1"), MoveCell("air B 2"), MoveCell("air B 3")},
    .AirC = {MoveCell("air C 1"), MoveCell("air C 2"), MoveCell("air C 3"), MoveCell("air C 4"), MoveCell("air C 5"),
             MoveCell("air C 6"), MoveCell("air C 7")},
    .Spin = {MoveCell("spin 1"), MoveCell("spin 2"), MoveCell("spin 3"), MoveCell("spin 4")},
    .Command = {MoveCell("command 1"), MoveCell("command 2"), MoveCell("command 3"), MoveCell("command 4"),
                MoveCell("command 5")},
    .Standing = MoveCell("stand 1"),
    .Rising = MoveCell("rising"),
    .KickA = MoveCell("kick A"),
    .KickB = MoveCell("kick B"),
    .KickLanding = MoveCell("kick landing"),
    .ChargeGround = {MoveCell("charge 1"), MoveCell("charge 2")},
    .ChargeAir = {MoveCell("air charge 1"), MoveCell("air charge 2")},
    .ReleaseGround = MoveCell("release"),
    .ReleaseAir = MoveCell("air release"),
    .FireballRecovery = MoveCell("fireball recovery"),
    .CrouchStart = MoveCell("crouch start"),
    .Rush = {MoveCell("rush 1"), MoveCell("rush 2"), MoveCell("rush 3"), MoveCell("rush 4"), MoveCell("rush 5"),
             MoveCell("rush 6"), MoveCell("rush 7"), MoveCell("rush 8")},
    .GroundFinish = MoveCell("ground finish"),
    .AirFinish = MoveCell("air finish"),
    .RushEnd = MoveCell("rush end"),
    .Summon = {MoveCell("summon 1"), MoveCell("summon 2")},
    .Casting = MoveCell("casting"),
    .WideCasting = MoveCell("wide casting"),
    .PillarRecovery = MoveCell("pillar recovery"),
    .Cast62 = {MoveCell("cast 1"), MoveCell("cast 2")},
    .Holding62 = MoveCell("holding"),
    .Reading62 = {MoveCell("reading 1"), MoveCell("reading 2")},
    .Recovery62 = MoveCell("reading recovery"),
    .Gathering = MoveCell("gathering"),
    .Focusing = MoveCell("focusing"),
    .ChargeUp = {MoveCell("charge-up 1"), MoveCell("charge-up 2")},
    .SuperCast = MoveCell("super cast"),
    .StrikeReady = {MoveCell("strike ready 1"), MoveCell("strike ready 2")},
    .Strike = MoveCell("strike"),
    .Recoil = {MoveCell("recoil 1"), MoveCell("recoil 2")},
    .ReleaseStart = MoveCell("release start"),
    .ReleaseCell = MoveCell("release cell"),
    .ReleaseEnd = MoveCell("release end"),
    .PowerUp = MoveCell("power-up"),
};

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
  // Flame kicks: the landing sets rank 15; the second kick is invulnerable from its
  // frame 7 to its frame 16; in super release a burst ring and this rank on frame 30
  // of the first kick and frame 45 of the second.
  bool KickLandingRank = true;
  bool KickMidInvulnerable = false;
  std::optional<int32_t> KickReleaseRank;
  std::optional<int32_t> KickMidReleaseRank;
};
