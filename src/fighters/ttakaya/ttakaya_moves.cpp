// Ttakaya's normal moves: the nine normals (most from their rows), the standing C that
// turns into the throw or the forward C, the forward C, the air down C and the hopping
// throw that slams the opponent into the ground.
#include "battle/effects.h"
#include "fighters/ttakaya/ttakaya.h"
#include "state/game_state.h"

using namespace takaya;
using namespace takaya_rows;

std::span<const TMoveRow> Ttakaya::MoveTable() {
  static constexpr TMoveRow kRows[] = {
      NormalMoveRow(1, StandA),
      NormalMoveRow(2, StandB),
      MoveRow(3, Routine<&Ttakaya::MoveStandC>()),
      NormalMoveRow(4, CrouchA),
      MoveRow(5, Routine<&Ttakaya::MoveCrouchB>()),
      MoveRow(6, Routine<&Ttakaya::MoveCrouchC>()),
      MoveRows(7, 9, Routine<&Ttakaya::MoveAirNormal>()),
      MoveRow(mvThrow, Routine<&Ttakaya::MoveThrow>()),
      MoveRow(mvAirDownC, Routine<&Ttakaya::MoveAirDownC>()),
      MoveRow(mvForwardC, Routine<&Ttakaya::MoveForwardC>()),
      MoveRow(mvArkFollowUp, Routine<&Ttakaya::MoveArkFollowUp>()),
      MoveRows(21, 23, Routine<&Ttakaya::MoveTwinFang>()),
      MoveRows(24, 26, Routine<&Ttakaya::MoveLetsTheRock>()),
      MoveRows(27, 29, Routine<&Ttakaya::MoveMoonScratch>()),
      MoveRow(mvConfetti, Routine<&Ttakaya::MoveConfetti>()),
      MoveRow(mvConfettiToo, Routine<&Ttakaya::MoveConfetti>()),
      MoveRow(mvGuardCancel, Routine<&Ttakaya::MoveHoshiNiNare>()),
      MoveRow(mvSuper, Routine<&Ttakaya::SuperArashi>()),
  };
  return kRows;  // the release moves are the framework's; any other number ends
}

void Ttakaya::MoveCrouchB() {
  DrawSpans(Self().MoveFrame, CrouchBTrail);
  RunNormal(CrouchB);
}

void Ttakaya::MoveCrouchC() {
  DrawSpans(Self().MoveFrame, CrouchCTrail);
  RunNormal(CrouchC);
}

void Ttakaya::MoveAirDownC() {
  DrawSpans(Self().MoveFrame, AirDownCTrail);
  RunNormal(AirDownC);
}

// Moves 7-9 (an air normal whose first frame is already on the ground ends at once).
void Ttakaya::MoveAirNormal() {
  const int32_t move = Self().Move;
  if (move == 9) DrawSpans(Self().MoveFrame, AirCTrail);
  RunNormal(move == 7 ? AirA : move == 8 ? AirB : AirC);
}

// What the rows of the normals leave to code: boxes with arguments of their own,
// body lifts, relative ranks, steps, the jump cancel and the turn into move 11.
void Ttakaya::NormalFrame(int32_t move, int32_t frame, int32_t /*box*/) {
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  const int32_t sd = s.SpriteDir;
  switch (move) {
    case 2:
      if (frame == 5) SpawnObject(okSwingB, 0, 0);
      if (frame >= 13 && frame <= 18) s.X += 2 * s.Facing;
      if (frame >= 19 && frame <= 21) s.X += s.Facing;
      if (frame >= 22) s.X += 2 * s.Facing;
      break;
    case 6:
      if (frame >= 12 && HighJumpOut(true, 40, 200)) return;
      if (frame == 18) s.SpecialTimer = 99;
      break;
    case 7:
      if (frame == 3) s.DrawShiftY = 8;
      if (frame == 4) Param1(Object(SpawnObject(okAirBox, 74, -10, 11 * sd))).SetInt(1);
      if (frame == 6) s.DrawShiftY = 11;
      if (frame == 19) s.DrawShiftY = 0;
      break;
    case 8:
      if (frame == 5) Param1(Object(SpawnObject(okAirBox, 146, -10, 25 * sd))).SetInt(2);
      if (frame == 14) c.ActionRank -= 2;
      break;
    case 9:
      if (frame == 1 && c.KeyDown == 1) {
        // Down held: the attack goes on as the air down C from its frame 2.
        SetSpriteCell(TakayaCell("air down C 1"));
        s.Move = mvAirDownC;
        s.JumpVelocity -= 1;
        s.X += s.VelocityX;
        return;
      }
      if (frame == 4) PlayRandomVoice({2, -1});
      if (frame == 7) {
        TBattleObject& o = Object(SpawnObject(okAirBox, 184, -48, 40 * sd));
        Param1(o).SetInt(2);
        Param4(o).SetInt(4);
        o.Height = 50;
        o.AnchorY = 25;
        c.BufferWindow = 10;
      }
      if (frame == 8) c.ActionRank -= 2;
      break;
    case mvAirDownC:
      if (frame == 15) SpawnObject(okTwoHitBox, 162, 0);
      break;
    default:
      break;
  }
}

// Standing C: on its first frame a direction next to an opponent who is not guarding
// makes it the throw, and forward makes it the forward C; a swing that connected can
// be started again with forward and C.
void Ttakaya::MoveStandC() {
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  DrawSpans(s.MoveFrame, StandCTrail);
  if (MoveHeld(12)) return;
  const int32_t f = s.MoveFrame;
  const int32_t F = s.Facing;
  if (f == 1) {
    SetSpriteCell(TakayaCell("squat"));
    s.SheetIndex = 0;
    AddCharge(5);
    c.ActionRank = 21;
    s.RecoveryTimer = 7;
    s.VelocityX = 4 * s.SpriteDir;
    if (c.AxisX != 0 && HitsOpponentBody(Bounds(s.X + 5 * F - 15, s.Y - 60, 30, 60)) && Opp().GuardStance == 0) {
      s.Move = mvThrow;
      s.MoveFrame = 0;
      c.ActionRank = 30;
      return;
    }
    if (c.AxisX * s.SpriteDir == 1) s.Move = mvForwardC;
  }
  if (f >= 11 && f <= 20) s.X += F;
  switch (f) {
    case 4:
      SetSpriteCell(TakayaCell("stand C 2"));
      break;
    case 8:
      SetSpriteCell(TakayaCell("stand C 3"));
      SpawnObject(okSwingC, 0, 0);
      break;
    case 11:
      SetSpriteCell(TakayaCell("stand C 4"));
      c.ActionRank = 8;
      s.DrawShiftX = 9 * F;
      s.X += 2 * F;
      break;
    case 14:
      SetSpriteCell(TakayaCell("stand C 5"));
      s.DrawShiftX = 10 * F;
      s.X += 2 * F;
      c.ActionRank = 6;
      break;
    case 25:
      c.ActionRank = 5;
      break;
    case 31:
      SetSpriteCell(TakayaCell("stand C 4"));
      s.DrawShiftX = 9 * F;
      c.ActionRank = 4;
      break;
    case 35:
      SetSpriteCell(TakayaCell("stand C 3"));
      s.DrawShiftX = 0;
      break;
    default:
      break;
  }
  if (f >= 41) {
    EndMove();
    s.HitPause = 0;
    return;
  }
  if (f > 12 && s.MoveHit != 0 && c.ButtonHold[2] == 1 && c.AxisX * s.SpriteDir == 1) StartMove(3);
}

// The forward C: a lunge with the launcher, then he turns his back for a moment.
void Ttakaya::MoveForwardC() {
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  if (MoveHeld(10)) return;
  const int32_t f = s.MoveFrame;
  if (f <= 16) {
    switch (f) {
      case 3:
        SetSpriteCell(TakayaCell("forward C 1"));
        StepForward(3);
        LeanForward(5);
        s.SheetIndex = 2;
        PlayRandomVoice({1, -1});
        s.RecoveryTimer = 11;
        break;
      case 7:
        SetSpriteCell(TakayaCell("forward C 2"));
        StepForward(4);
        LeanForward(18);
        break;
      case 11:
        SetSpriteCell(TakayaCell("forward C 3"));
        StepForward(4);
        SystemSound("wkaze1.wav", 3, 0.85f);
        break;
      case 15:
        SetSpriteCell(TakayaCell("forward C 4"));
        SpawnObject(okLauncher, s.X + 49 * s.SpriteDir, s.Y - 40);
        StepForward(4);
        c.ActionRank = 8;
        s.DrawShiftX = 36 * s.Facing;
        break;
      default:
        break;
    }
    s.X += s.VelocityX;
    if (f % 8 == 7) {
      if (s.VelocityX > 0) {
        s.VelocityX -= 1;
      } else if (s.VelocityX < 0) {
        s.VelocityX += 1;
      }
    }
    if (s.VelocityX != 0 && f % 4 == 3) BattleEffects->SpawnEffect(8, s.X, s.Y, s.SpriteDir);
  }
  if (f == 19) SetSpriteCell(TakayaCell("forward C 5"));
  if (f == 32) {
    SetSpriteCell(TakayaCell("forward C 2"));
    LeanForward(12);
    s.SpriteDir = -s.SpriteDir;  // his back to the opponent for a moment
    c.ActionRank = 4;
  }
  if (f == 38) {
    LeanForward(-5);
    s.SpriteDir = -s.SpriteDir;
  }
  if (f > 50) {
    EndMove();
    s.HitPause = 0;
  }
}

// The throw: a hop with a grab in front; a caught opponent is slammed into the ground
// and tossed away, and Ttakaya hops off.
void Ttakaya::MoveThrow() {
  TPlayerStatus& s = Self();
  TPlayerStatus& o = Opp();
  DrawSpans(s.MoveFrame, ThrowTrail);
  if (MoveHeld()) return;
  const int32_t f = s.MoveFrame;
  const int32_t F = s.Facing;
  const int32_t sd = s.SpriteDir;
  bool caught = s.HitStunFrames == 1;  // the move's work mark
  switch (f) {
    case 1: {
      static constexpr TMoveOpening kOpening{.Sheet = 0, .Cell = TakayaCell("throw start"), .Rank = 99, .Charge = 6};
      OpenMove(kOpening);
      s.HitStunFrames = 0;
      caught = false;
      break;
    }
    case 5:
      s.SheetIndex = 1;
      SetSpriteCell(TakayaCell("throw hop"));
      s.VelocityX = sd;
      s.JumpVelocity = -4;
      s.AirTime = -1;
      s.GravityDivisor = 45;
      s.Airborne = 1;
      if (o.Juggled == 0 && HitsOpponentBody(Bounds(s.X + 5 * F - 10, s.Y - 20, 20, 20))) {
        SystemSound("wgua.wav", 3, 0.8f);
        s.HitStunFrames = 1;
        caught = true;
        s.NoPush = 1;
        s.Invulnerable = 1;
        CountMoveUse(0);
        PlayerControl[Opponent].ActionRank = 999;
        HoldVictim(149);
        ForceState(bsThrown, Opponent);
        o.HitStunFrames = 2;
        o.X = s.X + 28 * F;
        o.Airborne = 0;
        PlayRandomVoice({3, 3, -1});
      }
      break;
    case 15:
      SetSpriteCell(TakayaCell("throw reach"));
      if (caught) s.MoveFrame = 100;
      break;
    case 23:
      SetSpriteCell(TakayaCell("throw miss"));
      break;
    case 32:
      SetSpriteCell(TakayaCell("throw slam 1"));
      break;
    case 35:
      SetSpriteCell(TakayaCell("throw slam 2"));
      break;
    case 40:
      SetSpriteCell(TakayaCell("throw slam 3"));
      break;
    case 54:
      EndMove();
      return;
    default:
      break;
  }
  if (f >= 101) {
    ThrowHold(f);
    return;
  }
  if (caught && f <= 13) s.X -= sd;
}

// The hold of a caught opponent, frames 101 to 169.
void Ttakaya::ThrowHold(int32_t f) {
  TPlayerStatus& s = Self();
  TPlayerStatus& o = Opp();
  const int32_t F = s.Facing;
  const int32_t sd = s.SpriteDir;
  // Knocked down dust on both sides of the opponent.
  auto dust = [&](int32_t spread) {
    BattleEffects->SpawnEffect(8, o.X + spread * sd, s.Y + 5, -sd);
    BattleEffects->SpawnEffect(8, o.X - spread * sd, s.Y + 5, sd);
  };
  switch (f) {
    case 111:
      SetSpriteCell(TakayaCell("throw lift"));
      break;
    case 114:
      SetSpriteCell(TakayaCell("throw slam 1"));
      DealHit(AtHeight(HitThrowSlam, s.Y));
      BattleEffects->SpawnEffect(2, o.X + 5 * sd, s.Y - 50, sd);
      o.HitStunFrames = 6;
      SpawnObject(okDebris, o.X, s.Y - 5, 1, 1.0f);
      dust(10);
      DrawAttached({.Sheet = 1, .Cell = TakayaCell("throw dust"), .Dx = 14, .Dy = -37, .Layer = 99});
      break;
    case 139:
      SetSpriteCell(TakayaCell("throw turn"));
      break;
    case 144:
      s.SheetIndex = 2;
      SetSpriteCell(TakayaCell("throw crouch"));
      break;
    case 149:
      SetSpriteCell(TakayaCell("throw release"));
      DealHit(AtHeight(Facing(HitThrowRelease, sd), s.Y));
      BattleEffects->SpawnEffect(2, o.X - 5 * F, s.Y - 60, F);
      ScaleDamage(Opponent, 80);
      o.HitStunFrames = 0;
      o.JumpVelocity = -6;
      o.AirTime = -2;
      o.Airborne = 1;
      o.SpriteAngle = 0.0f;
      LetVictimGo();
      s.NoPush = 0;
      s.Invulnerable = 0;
      // He hops off.
      s.Airborne = 1;
      s.AirTime = -2;
      s.JumpVelocity = -5;
      s.GravityDivisor = 55;
      s.VelocityX = 3 * sd;
      break;
    case 164:
      s.SheetIndex = 1;
      SetSpriteCell(TakayaCell("throw land"));
      break;
    default:
      break;
  }
  if (f >= 115 && f <= 120 && f % 2 == 0) {
    SpawnObject(okDebris, o.X, s.Y - 5, 1, 1.0f);
    dust(13);
  }
  if (f >= 170) {
    EndMove();
    return;
  }
  if (f > 145) {
    s.X += s.VelocityX;
  } else {
    o.StunGauge -= 3;
  }
}
