/*
 * Fills the framework's table of basic-state pictures from the fighter's cell table. Each role
 * name is turned into a rectangle at compile time, and the finished table is returned by value for
 * the constructor to keep in StateCells. An entry not assigned here keeps its default from
 * TStateCells.
 */
#include "fighters/tchain/tchain_cells.h"

#include "fighters/tchain/tchain.h"

TStateCells TchainStateCells() {
  TStateCells c;
  c.Stand[0] = ChainCell("stand 1");
  c.Stand[1] = ChainCell("stand 2");
  c.Stand[2] = ChainCell("stand 3");
  c.Stand[3] = ChainCell("stand 4");
  c.Walk[0] = ChainCell("walk 1");
  c.Walk[1] = ChainCell("walk 2");
  c.Walk[2] = ChainCell("walk 3");
  c.Walk[3] = ChainCell("walk 4");
  c.Walk[4] = ChainCell("walk 5");
  c.Walk[5] = ChainCell("walk 6");
  c.CrouchDown[0] = ChainCell("crouch down 1");
  c.CrouchDown[1] = ChainCell("crouch down 2");
  c.PreJump = ChainCell("pre-jump");
  c.RiseA = ChainCell("rising A");
  c.RiseB = ChainCell("rising B");
  // ChainCell() gives the rectangle without its sheet. This cell, like AirDash and BackDash, lies
  // on sheet 1, while the others assigned here lie on sheet 0, so a cell moved to another sheet
  // does not show in this function.
  c.Fall = ChainCell("fall");
  c.Rise = ChainCell("rise");
  c.Roll[0] = ChainCell("roll 1");
  c.Roll[1] = ChainCell("roll 2");
  c.Roll[2] = ChainCell("roll 3");
  c.Roll[3] = ChainCell("roll 4");
  c.RollEnd = ChainCell("roll end");
  c.AirDash = ChainCell("air dash");
  c.BackDash = ChainCell("back dash");
  c.BackDashRecovery[0] = ChainCell("back dash end 1");
  c.BackDashRecovery[1] = ChainCell("back dash end 2");
  c.StandGuard = ChainCell("stand guard");
  c.CrouchGuard = ChainCell("crouch guard");
  c.H1 = ChainCell("high hit 1");
  c.H2 = ChainCell("high hit 2");
  c.B1 = ChainCell("body hit 1");
  c.B2 = ChainCell("body hit 2");
  c.C1 = ChainCell("crouch hit 1");
  c.C2 = ChainCell("crouch hit 2");
  c.Flight = ChainCell("flight");
  c.Tumble = ChainCell("tumble");
  c.ShortBody = ChainCell("short body");
  c.ThrownLying = ChainCell("thrown lying");
  c.LyingLaunch = ChainCell("lying launch");
  c.LyingDown = ChainCell("lying down");
  return c;
}
