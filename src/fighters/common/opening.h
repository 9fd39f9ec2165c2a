// The first frame of a special, super or system move as one row: what nearly every
// such move does on its frame 1 before its own work (a jump, a spawn, a branch).
#pragma once

#include <cstdint>
#include <optional>

#include "media/utils.h"

// OpenMove(row) applies, in this order:
//   the sheet (Sheet ≥ 0), the cell (SetSpriteCell, or SetSpriteCellShifted with Shift),
//   ActionRank, RecoveryTimer, SpecialTimer, Invulnerable and MoveName where the row
//   names them (the writes are independent of each other);
//   AddCharge(Charge), then CountMoveUse(CountUse);
//   for the EX move (Move = ExMove): StartExFlash(), then MoveName := ExName,
//   RecoveryTimer := ExRecovery, SpecialTimer := ExSpecialTimer where named.
// The cell comes before the flash because the flash's burst is placed at half the
// body's height; the charge before it because the flash pays 200 of it after the
// charge's cap is tested. A class that sets its cell its own way (poses, sheet
// helpers) does so before OpenMove; anything the move draws at random after it, unless
// the move did so before its flash.
struct TMoveOpening {
  int32_t Sheet = -1;                    // -1: the sheet stays
  std::optional<TRect> Cell{};
  std::optional<int32_t> Shift{};        // with a cell: SetSpriteCellShifted(cell, Shift)
  std::optional<int32_t> Rank{};         // ActionRank
  std::optional<int32_t> Recovery{};     // RecoveryTimer
  std::optional<int32_t> SpecialTimer{};
  std::optional<int32_t> Invulnerable{};
  const char* Name = nullptr;            // MoveName
  std::optional<int32_t> Charge{};       // AddCharge (even 0 caps a charge past the release cap)
  std::optional<int32_t> CountUse{};     // CountMoveUse
  int32_t ExMove = 0;                    // 0: no EX form
  const char* ExName = nullptr;
  std::optional<int32_t> ExRecovery{};
  std::optional<int32_t> ExSpecialTimer{};
};
