// Tchako2's normal moves: the looping double jab, the frost breath, the ice blade (or
// the throw), the ice spike, the ice shards paid from the meter and the dive kick are
// hers; the crouching light and medium, the air light and medium, the throw and the
// hopping kick are Tchako's with her values.
#include "fighters/tchako2/tchako2.h"

#include "state/game_state.h"

using namespace chako;
using namespace chako2;

// Tchako's moves with her own in their place: the throw, the hopping kick and the
// stance stay Tchako's (with her values); the release moves are the framework's.
std::span<const TMoveRow> Tchako2::Chako2Moves() {
  static constexpr TMoveRow kOwn[] = {
      MoveRow(1, Routine<&Tchako2::MoveJab>()),
      MoveRow(2, Routine<&Tchako2::MoveBreath>()),
      MoveRow(3, Routine<&Tchako2::MoveIceBlade>()),
      NormalMoveRow(4, ChakoCrouchA),
      NormalMoveRow(5, Chako2CrouchB),
      MoveRow(6, Routine<&Tchako2::MoveIceSpike>()),
      MoveRows(7, 8, Routine<&Tchako2::MoveAirNormalOfMove>()),
      MoveRow(9, Routine<&Tchako2::MoveShards>()),
      MoveRow(11, Routine<&Tchako2::MoveDive>()),
      MoveRows(21, 23, Routine<&Tchako2::MoveFog>()),
      MoveRows(24, 26, Routine<&Tchako2::MoveLight>()),
      MoveRows(27, 29, Routine<&Tchako2::MoveKamikazeSummon>()),  // Tchako's, with her own frames
      MoveRow(66, Routine<&Tchako2::MoveAstralFlare>()),
      MoveRow(mvGuardCancel, Routine<&Tchako2::MoveMonolith>()),
  };
  static const std::vector<TMoveRow> rows = JoinRows<TMoveRow>(MoveTable(), kOwn);
  return rows;
}

// The double jab; while A is held it starts again from its second frame.
void Tchako2::MoveJab() {
  if (MoveHeld(8)) return;
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  const int32_t d = s.SpriteDir;
  switch (s.MoveFrame) {
    case 1:
      SetSpriteCellShifted(Chako2Cell("jab 1"), 7);
      s.SheetIndex = 1;
      AddCharge(3);
      PlayRandomVoice({12, 2, -1, -1, -1});
      c.ActionRank = 6;
      s.RecoveryTimer = 4;
      break;
    case 5:
      SetSpriteCellShifted(Chako2Cell("jab 2"), 14);
      SpawnObject(okBox, s.X + 21 * d, s.Y - 50, 0);
      s.X += d;
      SystemSound("wkaze1.wav", 3, 1.16f);
      c.BufferWindow = 10;
      break;
    case 9:
      c.ActionRank = 2;
      SetSpriteCellShifted(Chako2Cell("jab 3"), 12);
      break;
    case 13:
      SetSpriteCellShifted(Chako2Cell("jab 4"), 8);
      s.X += d;
      break;
    case 17:
      SetSpriteCellShifted(Chako2Cell("jab 5"), 16);
      SpawnObject(okBox, s.X + 23 * d, s.Y - 40, 0);
      c.ActionRank = 6;
      s.X += d;
      SystemSound("wkaze1.wav", 3, 1.2f);
      c.BufferWindow = 10;
      break;
    case 21:
      c.ActionRank = 2;
      SetSpriteCellShifted(Chako2Cell("jab 6"), 14);
      break;
    case 25:
      SetSpriteCellShifted(Chako2Cell("jab 1"), 7);
      if (c.ButtonHold[0] > 0) s.MoveFrame = 1;
      break;
    case 30:
      EndMove();
      break;
    default:
      break;
  }
}

// The frost breath; forward held turns it into the hopping kick at once, and B again
// with forward held chains into it from frame 10.
void Tchako2::MoveBreath() {
  if (MoveHeld(12)) return;
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  const int32_t f = s.MoveFrame;
  if (f == 1) {
    SetSpriteCellShifted(Chako2Cell("breath 1"), -2);
    s.SheetIndex = 1;
    AddCharge(4);
    c.ActionRank = 9;
    s.RecoveryTimer = 4;
    if (c.AxisX * s.Facing > 0) {
      s.Move = 12;
      SetSpriteCell(ChakoCell("kick start"));
      s.SheetIndex = 2;
    }
    return;
  }
  if (f == 5) {
    SetSpriteCell(Chako2Cell("breath 2"));
    SystemSound("wice1.wav", 3, 1.1f);
    SpawnObject(okFrostBreath, s.X + 34 * s.SpriteDir, s.Y - 35, 0);
    PlayRandomVoice({3, 13, -1, -1, -1, -1});
  }
  if (f == 7) c.ActionRank = 4;
  if (f >= 25 && f <= 28) {
    c.ActionRank = 3;
    SetSpriteCell(Chako2Cell("breath 1"));
  }
  if (f == 29) EndMove();
  // From frame 10 on, the ending frame included.
  if (f >= 10 && c.AxisX * s.Facing > 0 && c.ButtonHold[1] == 1) StartMove(12);
}

// The ice blade: a throw when close (Tchako's test), else a blade of ice swung forward.
void Tchako2::MoveIceBlade() {
  if (MoveHeld(12)) return;
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  const int32_t d = s.SpriteDir;
  switch (s.MoveFrame) {
    case 1:
      if (StandHeavyThrows()) return;
      s.SheetIndex = 1;
      SetSpriteCellShifted(Chako2Cell("blade 1"), -13);
      AddCharge(5);
      c.ActionRank = 12;
      s.RecoveryTimer = 15;
      break;
    case 7:
      SetSpriteCellShifted(Chako2Cell("blade 2"), 1);
      PlayRandomVoice({6, 13, 15, -1});
      break;
    case 13:
      s.X += d;
      SetSpriteCellShifted(Chako2Cell("blade 3"), 3);
      SpawnObject(okIceBlade, s.X + 42 * d, s.Y - 34, 0);
      SystemSound("wslash01.wav", 3, 0.9f);
      break;
    case 17:
      s.X += 3 * d;
      SetSpriteCellShifted(Chako2Cell("blade 4"), 13);
      break;
    case 20:
      s.X += 3 * d;
      SetSpriteCellShifted(Chako2Cell("blade 5"), 17);
      c.ActionRank = 7;
      break;
    case 26:
      SetSpriteCell(Chako2Cell("blade 6"));
      c.ActionRank = 6;
      break;
    case 40:
      EndMove();
      break;
    default:
      break;
  }
}

// The ice spike; once it has connected, up held cancels it into a jump.
void Tchako2::MoveIceSpike() {
  if (MoveHeld(11)) return;
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  const int32_t f = s.MoveFrame;
  switch (f) {
    case 1:
      SetSpriteCell(Chako2Cell("spike 1"));
      s.SheetIndex = 2;
      AddCharge(5);
      c.ActionRank = 12;
      s.RecoveryTimer = 13;
      s.Crouching = 1;
      PlayRandomVoice({1, 6, -1, -1, -1, -1});
      break;
    case 9:
      SetSpriteCellShifted(Chako2Cell("spike 2"), 5);
      SystemSound("wice1.wav", 3, 1.1f);
      break;
    case 13:
      SetSpriteCell(Chako2Cell("spike 3"));
      SpawnObject(okIceSpike, 0, 0, 0);
      SpawnObject(okFrostWave, s.X + 15 * s.SpriteDir, s.Y - 17, 0);
      break;
    case 18:
      SetSpriteCellShifted(Chako2Cell("spike 4"), -1);
      c.ActionRank = 9;
      SpawnObject(okFrostWave, s.X, s.Y - 17, 0);
      break;
    case 40:
      ReturnToCrouch();
      return;
    default:
      break;
  }
  if (f >= 19) JumpCancelOnConnect();
}

// One ice shard of the air heavy, `dx` ahead of her, thrown down at `vx` (per SpriteDir).
void Tchako2::ThrowShardAt(int32_t dx, int32_t vx, float angle) {
  const TPlayerStatus& s = Self();
  TBattleObject& o = Object(SpawnObject(okIceShard, s.X + dx * s.SpriteDir, s.Y - 40, 0));
  VX(o).SetInt(vx * s.SpriteDir);
  VY(o).SetInt(9);
  o.FxAngle = angle;
}

// The air heavy: down just pressed turns it into the dive kick; else one ice shard for
// 2000 meter (when there is any) and a second for 5000 more (when more than 5000 is left).
void Tchako2::MoveShards() {
  if (MoveHeld(12)) return;
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  const int32_t f = s.MoveFrame;
  const int32_t d = s.SpriteDir;
  if (f == 1) {
    SetSpriteCell(ChakoCell("air C 1"));
    s.SheetIndex = 1;
    c.ActionRank = 15;
    s.RecoveryTimer = 6;
    if (c.KeyDown == 1) {
      s.Move = 11;
      SetSpriteCell(Chako2Cell("dive start"));
      s.SheetIndex = 0;
    }
  } else if (f == 6) {
    SetSpriteCell(Chako2Cell("shards 1"));
    if (s.Meter > 0) {
      s.Meter -= 2000;
      ThrowShardAt(-11, 3, 0.16f);
    }
    s.VelocityX = -d;
    s.JumpVelocity = -1;
    s.AirTime = -3;
    SystemSound("wice1.wav", 3, 1.0f);
    PlayRandomVoice({16, 6, 7, -1});
  } else if (f == 10) {
    SetSpriteCell(Chako2Cell("shards 2"));
    if (s.Meter > 5000) {
      s.Meter -= 5000;
      ThrowShardAt(19, 1, 0.22f);
    }
    c.ActionRank = 9;
  } else if (f == 22) {
    s.SpecialTimer = 19;
  }
  DrawSpans(f, AirCFlash);
  s.X += s.VelocityX;
  if (s.Move == 9 && (f > 38 || s.Airborne == 0)) EndMove();
}

// The dive kick: rebounds into the fading back dash when it connects, else slides on
// after landing.
void Tchako2::MoveDive() {
  if (MoveHeld(12)) return;
  TPlayerStatus& s = Self();
  const int32_t d = s.SpriteDir;
  if (s.Airborne != 0 && s.MoveFrame <= 200 && s.MoveHit != 0) {
    s.Move = 0;
    EnterState(bsBackDash);
    s.StateFrame = 2;
    s.JumpVelocity = -3;
    s.AirTime = -3;
    s.GravityDivisor = 36;
    Ctl().ActionRank = 9;
    s.VelocityX = -3 * d;
    s.X += 6 * d;
  }
  // The rest of the frame runs after a rebound too (it still drifts by VelocityX).
  const int32_t f = s.MoveFrame;
  if (f == 5) {
    SetSpriteCell(Chako2Cell("dive 1"));
    s.SheetIndex = 2;
    s.JumpVelocity = -2;
    s.AirTime = 0;
    s.VelocityX = 0;
    PlayRandomVoice({49, 16, -1, -1});
  } else if (f == 12) {
    SetSpriteCellShifted(Chako2Cell("dive 2"), 12);
    SpawnObject(okDiveKickBox, 0, 0, 0);
    SystemSound("wkaze1.wav", 3, 0.9f);
    s.VelocityX = 4 * d;
    s.JumpVelocity = 4;
    s.AirTime = 0;
  }
  if (s.Airborne == 0 && f <= 200) s.MoveFrame = 200;
  if (f == 201) {
    SetSpriteCell(Chako2Cell("dive land 1"));
    s.SheetIndex = 2;
    s.VelocityX = 3 * d;
  } else if (f == 211) {
    s.VelocityX = d;
  } else if (f == 220) {
    SetSpriteCell(Chako2Cell("dive land 2"));
    s.VelocityX = 0;
  }
  if (f > 200 && (f & 3) == 3) BattleEffects->SpawnEffect(8, s.X, s.Y, d);
  s.X += s.VelocityX;
  if (f == 230) EndMove();
}
