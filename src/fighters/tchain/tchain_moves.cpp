// Tchain's move dispatch, the pieces its scripts share, and the normal moves: the nine
// button normals with the throw's entry, the air spin and the command attack (the
// throw itself is the framework's, from the throw data the constructor sets).
//
// Every script runs on MoveFrame, which the dispatcher has already advanced: the
// routine sees 1 on the move's first frame.
#include "fighters/tchain/tchain.h"
#include "state/game_state.h"

// --- dispatch -----------------------------------------------------------------------

std::span<const TMoveRow> Tchain::ChainMoves() {
  static constexpr TMoveRow kRows[] = {
      MoveRow(1, Routine<&Tchain::MoveStandA>()),
      MoveRow(2, Routine<&Tchain::MoveStandB>()),
      MoveRow(3, Routine<&Tchain::MoveStandC>()),
      MoveRow(4, Routine<&Tchain::MoveCrouchA>()),
      MoveRow(5, Routine<&Tchain::MoveCrouchB>()),
      MoveRow(6, Routine<&Tchain::MoveCrouchC>()),
      MoveRow(7, Routine<&Tchain::MoveAirA>()),
      MoveRow(8, Routine<&Tchain::MoveAirB>()),
      MoveRow(9, Routine<&Tchain::MoveAirC>()),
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

// An air normal ends on the frame it lands.
bool Tchain::AirMoveLanded() {
  if (Self().Airborne != 0) return false;
  EndMove(MoveStyle.AirLandingState);
  return true;
}

// The burst ring that shows a stock being used.
void Tchain::StockBurst() {
  const TPlayerStatus& s = Self();
  SpawnObject(tkBurstRing, s.X + 35 * s.Facing, s.Y - 60, 21, 1.5f);
}

// --- normals ------------------------------------------------------------------------

void Tchain::MoveStandA() {
  if (MoveHeld(12)) return;
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  const TChainMoveCells& cells = *MoveCells;
  switch (s.MoveFrame) {
    case 1:
      SheetCell(cells.StandA[0]);
      AddCharge(3);
      s.DrawShiftX = 2 * s.SpriteDir;
      c.ActionRank = 15;
      s.RecoveryTimer = 2;
      break;
    case 2:
      Cell(cells.StandA[1]);
      SpawnObject(tkLightBox, s.X + 20 * s.SpriteDir, s.Y - 47);
      SystemSound("wkaze1.wav", 3, 1.1f);
      PlayRandomVoice({2, 4, 4, -1, -1});
      c.BufferWindow = MoveStyle.StandAStrikeBuffer;
      s.X += s.Facing;
      s.DrawShiftX = 8 * s.SpriteDir;
      break;
    case 4:
      c.ActionRank = 2;
      break;
    case 9:
      Cell(cells.StandA[0]);
      c.ActionRank = 1;
      s.DrawShiftX = 3 * s.Facing;
      break;
    case 13:
      EndMove();
      break;
    default:
      break;
  }
}

void Tchain::MoveStandB() {
  if (MoveHeld(12)) return;
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  const TChainMoveCells& cells = *MoveCells;
  const int32_t f = s.MoveFrame;
  if (f == 1) {
    SheetCell(cells.StandB[0]);
    PlayRandomVoice({2, 3, -1, -1});
    AddCharge(4);
    c.ActionRank = 15;
    s.RecoveryTimer = 6;
  } else if (f >= 4 && f <= 6) {
    Cell(cells.StandB[1]);
    c.ActionRank = 7;
    s.X += 3 * s.SpriteDir;
  } else if (f == 7) {
    Cell(cells.StandB[2]);
    SpawnObject(tkWindSlash, 0, 0);
    c.ActionRank = 6;
    s.DrawShiftX = 9 * s.SpriteDir;
    s.X += 2 * s.SpriteDir;
  } else if (f >= 8 && f <= 10) {
    s.X += 2 * s.SpriteDir;
    if (f == 9) c.ActionRank = 4;
  } else if (f >= 11 && f <= 17) {
    Cell(cells.StandB[3]);
    s.X += s.SpriteDir;
  } else if (f >= 18 && f <= 27) {
    Cell(cells.StandB[4]);
    c.ActionRank = 3;
    s.X += s.SpriteDir;
  } else if (f == 28) {
    EndMove();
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

void Tchain::MoveCrouchA() {
  if (MoveHeld(MoveStyle.CrouchAPauseBuffer)) return;
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  const TChainMoveCells& cells = *MoveCells;
  switch (s.MoveFrame) {
    case 1:
      SheetCell(cells.CrouchA[0]);
      AddCharge(3);
      c.ActionRank = 15;
      s.Crouching = 1;
      s.RecoveryTimer = 3;
      break;
    case 4: {
      Cell(cells.CrouchA[1]);
      TBattleObject& box = Object(SpawnObject(tkLightBox, s.X + 23 * s.SpriteDir, s.Y - 25));
      box.Damage = 69;
      box.GuardMask = 5;
      SystemSound("wkaze1.wav", 3, 1.1f);
      c.BufferWindow = MoveStyle.CrouchAStrikeBuffer;
      s.DrawShiftX = 13 * s.SpriteDir;
      PlayRandomVoice({4, -1, -1});
      break;
    }
    case 6:
      c.ActionRank = 3;
      break;
    case 9:
      Cell(cells.CrouchA[0]);
      c.ActionRank = 2;
      s.DrawShiftX = 0;
      break;
    case 13:
      ReturnToCrouch();
      break;
    default:
      break;
  }
}

void Tchain::MoveCrouchB() {
  if (MoveHeld(MoveStyle.CrouchBPauseBuffer)) return;
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  const TChainMoveCells& cells = *MoveCells;
  switch (s.MoveFrame) {
    case 1:
      SheetCell(cells.CrouchA[0]);
      s.DrawShiftX = 3 * s.SpriteDir;
      AddCharge(4);
      c.ActionRank = 15;
      s.Crouching = 1;
      s.RecoveryTimer = 4;
      break;
    case 5: {
      SheetCell(cells.CrouchB);
      TBattleObject& box = Object(SpawnObject(tkLightBox, s.X + 27 * s.SpriteDir, s.Y - 10));
      box.Damage = 102;
      box.Stun = 91;
      box.GuardMask = 5;
      box.Width = 50;
      box.AnchorX = 25;
      SystemSound("wkaze1.wav", 3, 1.0f);
      s.DrawShiftX = 19 * s.SpriteDir;
      c.ActionRank = 9;
      PlayRandomVoice({2, 3, -1});
      if (MoveStyle.CrouchBStrikeBuffer) c.BufferWindow = *MoveStyle.CrouchBStrikeBuffer;
      break;
    }
    case 9:
      c.ActionRank = 5;
      break;
    case 13:
      SheetCell(cells.CrouchA[0]);
      c.ActionRank = 4;
      s.DrawShiftX = 3 * s.SpriteDir;
      break;
    case 16:
      ReturnToCrouch();
      break;
    default:
      break;
  }
}

// Crouching C, the launcher: after a hit, up held from its frame 19 jumps high.
void Tchain::MoveCrouchC() {
  if (MoveHeld(12)) return;
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  const TChainMoveCells& cells = *MoveCells;
  const int32_t f = s.MoveFrame;
  switch (f) {
    case 1:
      SheetCell(cells.CrouchA[0]);
      s.DrawShiftX = 3 * s.SpriteDir;
      AddCharge(5);
      c.ActionRank = 21;
      s.Crouching = 1;
      s.RecoveryTimer = 9;
      break;
    case 4:
      SheetCell(cells.CrouchC[0]);
      s.DrawShiftX = 11 * s.SpriteDir;
      break;
    case 8:
      SpawnObject(tkRisingSlash, 0, 0);
      SpawnObject(tkChargeGlow, 28, -19, 6);
      PlayRandomVoice({2, -1});
      break;
    case 12:
      Cell(cells.CrouchC[1]);
      s.DrawShiftX = 6 * s.SpriteDir;
      break;
    case 34:
      ReturnToCrouch();
      return;
    default:
      break;
  }
  if (f >= 19 && f <= 33) {
    HighJumpCancel(9);
  }
}

void Tchain::MoveAirA() {
  if (MoveHeld(10)) return;
  if (AirMoveLanded()) return;
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  const TChainMoveCells& cells = *MoveCells;
  switch (s.MoveFrame) {
    case 1:
      SheetCell(cells.AirA[0]);
      AddCharge(3);
      c.ActionRank = 15;
      s.RecoveryTimer = 2;
      break;
    case 3:
      Cell(cells.AirA[1]);
      PlayRandomVoice({2, 4, -1});
      s.DrawShiftX = 8 * s.Facing;
      HitEffectKind(Object(SpawnObject(tkAirBox, 74, -26))).SetInt(1);
      break;
    case 6:
      c.ActionRank -= 11;
      break;
    case 10:
      c.ActionRank -= 2;
      break;
    case 13:
      c.ActionRank = 0;
      Cell(cells.AirA[0]);
      s.DrawShiftX = 0;
      break;
    case 21:
      EndMove();
      break;
    default:
      break;
  }
  s.X += s.VelocityX;
}

void Tchain::MoveAirB() {
  if (MoveHeld(MoveStyle.AirBPauseBuffer)) return;
  if (AirMoveLanded()) return;
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  const TChainMoveCells& cells = *MoveCells;
  switch (s.MoveFrame) {
    case 1:
      SheetCell(cells.AirB[0]);
      AddCharge(4);
      s.DrawShiftX = 2 * s.Facing;
      c.ActionRank = 15;
      s.RecoveryTimer = 3;
      break;
    case 4:
      Cell(cells.AirB[1]);
      PlayRandomVoice({2, 3, -1, -1});
      s.DrawShiftX = 8 * s.Facing;
      HitEffectKind(Object(SpawnObject(tkAirBox, 130, -10))).SetInt(2);
      c.ActionRank = 6;
      if (MoveStyle.AirBStrikeBuffer) c.BufferWindow = *MoveStyle.AirBStrikeBuffer;
      break;
    case 8:
      if (MoveStyle.AirBRankDropAt8) c.ActionRank -= 2;
      break;
    case 18:
      c.ActionRank -= 2;
      Cell(cells.AirB[2]);
      s.DrawShiftX = 3 * s.Facing;
      break;
    case 25:
      EndMove();
      break;
    default:
      break;
  }
  s.X += s.VelocityX;
}

void Tchain::MoveAirC() {
  if (MoveHeld(12)) return;
  if (AirMoveLanded()) return;
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  const TChainMoveCells& cells = *MoveCells;
  const int32_t f = s.MoveFrame;
  switch (f) {
    case 1:
      SheetCell(cells.AirC[0]);
      AddCharge(5);
      c.ActionRank = 21;
      s.RecoveryTimer = 8;
      break;
    case 5:
      Cell(cells.AirC[1]);
      PlayRandomVoice({3, 5, -1});
      break;
    case 9:
      Cell(cells.AirC[2]);
      HitEffectKind(Object(SpawnObject(tkAirBox, 50, -32))).SetInt(2);
      c.ActionRank = 10;
      s.DrawShiftX = 9 * s.Facing;
      break;
    case 13:
      Cell(cells.AirC[3]);
      SpawnObject(tkHeavySlash, 1, 135);
      break;
    case 39:
      EndMove();
      break;
    default:
      break;
  }
  if (f >= 17 && f <= 19) Cell(cells.AirC[4]);
  if (f >= 20 && f <= 23) {
    Cell(cells.AirC[5]);
    c.ActionRank -= 5;
  }
  if (f >= 24 && f <= 38) Cell(cells.AirC[6]);
  // Down + C again chains into the air spin.
  if (f >= 17 && f <= 38 && c.ButtonHold[2] == 1 && c.AxisY == 1) StartMove(11);
  s.X += s.VelocityX;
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
