// Tchain's move dispatch, the pieces its scripts share, and the normal moves: the
// button normals run as rows (tchain_data.h) with what is their own in NormalFrame;
// standing C with the throw's entry, the air spin and the command attack are scripts
// (the throw itself is the framework's, from the throw data the constructor sets).
//
// Every script runs on MoveFrame, which the dispatcher has already advanced: the
// routine sees 1 on the move's first frame.
#include "fighters/tchain/tchain.h"
#include "state/game_state.h"

// --- dispatch -----------------------------------------------------------------------

std::span<const TMoveRow> Tchain::ChainMoves() {
  static constexpr TMoveRow kRows[] = {
      NormalMoveRow(1, ChainStandA),
      NormalMoveRow(2, ChainStandB),
      MoveRow(3, Routine<&Tchain::MoveStandC>()),
      NormalMoveRow(4, ChainCrouchA),
      NormalMoveRow(5, ChainCrouchB),
      NormalMoveRow(6, ChainCrouchC),
      NormalMoveRow(7, ChainAirA),
      NormalMoveRow(8, ChainAirB),
      NormalMoveRow(9, ChainAirC),
      MoveRow(11, Routine<&Tchain::MoveAirSpin>()),
      MoveRow(21, Routine<&Tchain::MoveEnshoKyaku>()),
      MoveRow(22, Routine<&Tchain::MoveEnshoKyakuMid>()),
      MoveRow(23, Routine<&Tchain::MoveEnshoKyaku>()),
      MoveRows(24, 26, Routine<&Tchain::MoveMesshoDan>()),
      MoveRows(27, 29, Routine<&Tchain::MoveSanrenge>()),
      MoveRows(30, 32, Routine<&Tchain::MoveRakuhoJin>()),
      MoveRow(62, Routine<&Tchain::MoveKonnanDemashita>()),
      MoveRow(63, Routine<&Tchain::MoveStockCharge>()),
      MoveRow(66, Routine<&Tchain::SuperWillBring>()),
      MoveRow(101, Routine<&Tchain::MoveCommandAttack>()),
      MoveRow(105, Routine<&Tchain::MoveJdcEnshoKyaku>()),
  };
  return kRows;  // the throw, 111 and 112 are the framework's
}

// --- pieces -------------------------------------------------------------------------

void Tchain::Cell(const TMoveCell& c) { SetSpriteCell(c.Rect); }

void Tchain::SheetCell(const TMoveCell& c) {
  Self().SheetIndex = c.Sheet;
  SetSpriteCell(c.Rect);
}

// An air move ends on the frame it lands; the jump's drift still moves it that frame.
bool Tchain::AirMoveLanded() {
  TPlayerStatus& s = Self();
  if (s.Airborne != 0) return false;
  EndMove(MoveStyle.AirLandingState);
  s.X += s.VelocityX;
  return true;
}

// The burst ring that shows a stock being used.
void Tchain::StockBurst() {
  const TPlayerStatus& s = Self();
  SpawnObject(tkBurstRing, s.X + 35 * s.Facing, s.Y - 60, 21, 1.5f);
}

// --- normals ------------------------------------------------------------------------

// What is one normal's own; the rows run the rest.
void Tchain::NormalFrame(int32_t move, int32_t f, int32_t box) {
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  switch (move) {
    case 6:  // the launcher: a glow with the slash; after a hit, up held jumps high
      if (f == 8) SpawnObject(tkChargeGlow, 28, -19, 6);
      if (f >= 19) HighJumpCancel(9);
      break;
    case 7:
      if (box != NoSlot) HitEffectKind(Object(box)).SetInt(1);
      break;
    case 8:
      if (box != NoSlot) HitEffectKind(Object(box)).SetInt(2);
      break;
    case 9:
      if (box != NoSlot) HitEffectKind(Object(box)).SetInt(2);
      if (f == MoveStyle.AirCSlashFrame) SpawnObject(tkHeavySlash, 1, 135);
      // Down + C again chains into the air spin, with this frame's drift.
      if (f >= 17 && c.ButtonHold[2] == 1 && c.AxisY == 1) {
        StartMove(11);
        s.X += s.VelocityX;
      }
      break;
    default:
      break;
  }
}

// Standing C keeps its keyframes through hit pause: each paused frame pushes its end
// one frame later instead.
void Tchain::MoveStandC() {
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  if (s.HitPause > 0) {
    s.HitPause -= 1;
    s.HitStunFrames += 1;
    if (MoveStyle.StandCPauseBuffer) c.BufferWindow = *MoveStyle.StandCPauseBuffer;
  }
  const TChainMoveCells& cells = *MoveCells;
  const int32_t f = s.MoveFrame;
  if (f == 1) {
    const TRect reach{s.X + 5 * s.Facing - 15, s.Y - 60, s.X + 5 * s.Facing + 15, s.Y};
    if (c.AxisX != 0 && HitsOpponentBody(reach) && Opp().GuardStance == 0) {
      s.Move = mvThrow;
      s.MoveFrame = 0;
      c.ActionRank = 30;
      return;
    }
    s.SheetIndex = 0;
    s.HitStunFrames = 0;
    Cell(cells.StandC[0]);
    AddCharge(5);
    c.ActionRank = 21;
    s.RecoveryTimer = 8;
  } else if (f == 4) {
    Cell(cells.StandC[1]);
    PlayVoice(2, 1.0f);
  } else if (f == 9) {
    Cell(cells.StandC[2]);
    s.DrawShiftX = 15 * s.SpriteDir;
    s.X += 3 * s.SpriteDir;
    c.ActionRank = 12;
    SpawnObject(tkHeavySlash, 0, 93);
  } else if (f >= 10 && f <= 12) {
    s.X += 2 * s.SpriteDir;
  } else if (f >= 13 && f <= 16) {
    s.X += s.SpriteDir;
  } else if (f == 17) {
    Cell(cells.StandC[3]);
    c.ActionRank = 7;
    s.DrawShiftX = 0;
  } else if (f == 18) {
    PlayRandomVoice({3, 5, -1});
  } else if (f == 23) {
    SpawnObject(tkHeavySlash, 1, 110);
    Cell(cells.StandC[4]);
    s.X += 3 * s.SpriteDir;
    s.DrawShiftX = 11 * s.SpriteDir;
    c.ActionRank = 8;
  } else if (f >= 24 && f <= 25) {
    s.X += 3 * s.SpriteDir;
  } else if (f >= 26 && f <= 28) {
    s.X += 2 * s.SpriteDir;
  } else if (f >= 29 && f <= 31) {
    s.X += s.SpriteDir;
    c.ActionRank = 6;
  } else if (f >= 32 && f <= 34) {
    Cell(cells.StandC[3]);
    s.DrawShiftX = 0;
  } else if (f >= 35 && f <= 41 + s.HitStunFrames) {
    Cell(cells.StandC[1]);
  }
  if (f > 41 + s.HitStunFrames) EndMove();
}

void Tchain::MoveAirSpin() {
  if (MoveHeld(MoveStyle.AirSpinPauseBuffer)) return;
  if (AirMoveLanded()) return;
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  const TChainMoveCells& cells = *MoveCells;
  const float dir = static_cast<float>(s.SpriteDir);
  switch (s.MoveFrame) {
    case 1:
      SheetCell(cells.Spin[0]);
      s.SpriteAngle = 0.0f;
      AddCharge(MoveStyle.AirSpinCharge);
      c.ActionRank = 15;
      if (s.VelocityY > -3) {  // a small lift
        s.JumpVelocity = s.VelocityY - 3;
        s.AirTime = -1;
      }
      s.GravityDivisor = 40;
      s.RecoveryTimer = 10;
      break;
    case 3:
      s.SpriteAngle = 0.2f * dir;
      SystemSound("wkaze1.wav", 3, 0.9f);
      break;
    case 5:
      s.SpriteAngle = 0.4f * dir;
      PlayRandomVoice({6, 7, -1});
      break;
    case 7:
      s.SpriteAngle = 0.6f * dir;
      break;
    case 9:
      s.SpriteAngle = 0.8f * dir;
      Cell(cells.Spin[1]);
      break;
    case 11:
      s.SpriteAngle = 0.0f;
      SpawnObject(tkSpinBox, 0, 0);
      c.ActionRank = 8;
      break;
    case 15:
      Cell(cells.Spin[2]);
      s.DrawShiftX = 16 * s.SpriteDir;
      break;
    case 20:
      Cell(cells.Spin[3]);
      s.DrawShiftX = 0;
      break;
    case 36:
      EndMove();
      break;
    default:
      break;
  }
  s.X += s.VelocityX;
}

// Nothing requests move 101; the script runs whenever something starts it.
void Tchain::MoveCommandAttack() {
  if (MoveHeld()) return;
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  const TChainMoveCells& cells = *MoveCells;
  switch (s.MoveFrame) {
    case 1:
      SheetCell(cells.Command[0]);
      AddCharge(4);
      c.ActionRank = 15;
      break;
    case 4:
      SheetCell(cells.Command[1]);
      SpawnObject(tkChargeGlow, 35, -60, 12);
      s.DrawShiftX = 8 * s.Facing;
      break;
    case 12:
      Cell(cells.Command[2]);
      break;
    case 14:
      Cell(cells.Command[3]);
      s.DrawShiftX = 4 * s.SpriteDir;
      SystemSound("wpan.wav", 3, 1.0f);
      SpawnObject(tkBurstRing, s.X + 35 * s.Facing, s.Y - 60, 8, 0.5f);
      break;
    case 20:
      c.ActionRank = 9;
      break;
    case 28:
      Cell(cells.Command[4]);
      break;
    case 32:
      SheetCell(cells.Command[0]);
      AddCharge(10);
      break;
    case 37:
      EndMove();
      break;
    default:
      break;
  }
}
