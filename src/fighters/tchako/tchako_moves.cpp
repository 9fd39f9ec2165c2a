// Tchako's normal moves, her two command normals and her throw.
#include "fighters/tchako/tchako.h"

#include "state/game_state.h"

using namespace chako;

// Binds move numbers to the routines that play them, one call per frame, with each routine
// choosing what to do from MoveFrame. Moves 1, 4, 5 and 6 have no routine here: they run from
// rows, and NormalFrame adds what a row cannot hold. Moves hand over to one another by writing
// Move, and sometimes MoveFrame: the standing B becomes 12, the standing C becomes the throw, the
// air C becomes 11, and 11 lands into 6. A written MoveFrame is the frame before the one to play
// next, so 100 resumes at 101. ActionRank falls as a move recovers, and the cancel checks compare
// it with an upper limit.
std::span<const TMoveRow> Tchako::MoveTable() {
  // The returned span only points at this array, so it has to stay static; a plain local would be
  // gone once the call returns.
  static constexpr TMoveRow kRows[] = {
      NormalMoveRow(1, ChakoStandA),
      MoveRow(2, Routine<&Tchako::MoveStandB>()),
      MoveRow(3, Routine<&Tchako::MoveStandC>()),
      NormalMoveRow(4, ChakoCrouchA),
      NormalMoveRow(5, ChakoCrouchB),
      NormalMoveRow(6, ChakoCrouchC),
      MoveRows(7, 9, Routine<&Tchako::MoveAirNormalOfMove>()),
      MoveRow(mvThrow, Routine<&Tchako::MoveThrowHop>()),
      MoveRow(11, Routine<&Tchako::MoveDiveKick>()),
      MoveRow(12, Routine<&Tchako::MoveHopKick>()),
      MoveRows(21, 23, Routine<&Tchako::MoveIceFrog>()),
      MoveRows(24, 26, Routine<&Tchako::MoveSenraiArrow>()),
      MoveRows(27, 29, Routine<&Tchako::MoveKamikazeSummon>()),
      MoveRow(kStanceMove, Routine<&Tchako::MoveChargeStance>()),
      MoveRow(mvSuper, Routine<&Tchako::SuperTryDisaster>()),
      MoveRow(mvGuardCancel, Routine<&Tchako::MoveHardRime>()),
  };
  return kRows;
}

// A box of kind 1 that strikes harder and lower than it was made: its damage, stun
// and height (anchored at its middle).
void Tchako::LowBox(int32_t slot, int32_t damage, int32_t stun, int32_t height) {
  TBattleObject& o = Object(slot);
  o.Damage = damage;
  o.Stun = stun;
  o.Height = height;
  // The division is whole: a height of 18 gives 9, and an odd height rounds down.
  o.AnchorY = height / 2;
}

// Extras of the normals run from rows.
void Tchako::NormalFrame(int32_t move, int32_t frame, int32_t box) {
  TPlayerStatus& s = Self();
  switch (move) {
    case 4:
      if (frame == 4) PlayRandomVoice({12, 2, -1, -1, -1});
      break;
    case 5:
      // The only case that uses box, so the slot passed in must already hold the kick's box by
      // frame 5.
      if (frame == 5) LowBox(box, 97, 91, 18);
      break;
    case 6:
      CrouchCFrame(frame);
      break;
    case 7:
      if (frame == 4) {
        const int32_t slot = SpawnObject(okAirBox, 74, 0);
        Param1(Object(slot)).SetInt(1);
        Ctl().BufferWindow = 10;
      }
      if (frame == 6) PlayRandomVoice({12, 2, 15, -1, -1});
      break;
    case 8:
      // The lean grows through 0.25, 0.5, 0.75 and 0.87, signed by SpriteDir so that it mirrors
      // with her, and frame 9 sets her upright again.
      if (frame == 1) s.SpriteAngle = 0.25f * F32(s.SpriteDir);
      if (frame == 3) {
        s.SpriteAngle = 0.5f * F32(s.SpriteDir);
        PlayRandomVoice({3, 13, -1, -1, -1, -1, -1, -1});
      }
      if (frame == 5) {
        s.SpriteAngle = 0.75f * F32(s.SpriteDir);
        SpawnObject(okSpinKick, 0, 0);
      }
      if (frame == 7) s.SpriteAngle = 0.87f * F32(s.SpriteDir);
      if (frame == 9) s.SpriteAngle = 0.0f;
      break;
    case 9:
      AirCFrame(frame);
      break;
    default:
      break;
  }
}

// The crouching C slides forward and, once it has connected, cancels into a jump
// while up is held.
void Tchako::CrouchCFrame(int32_t frame) {
  TPlayerStatus& s = Self();
  switch (frame) {
    case 4:
      // The slide is 1 here and 3 on each of frames 7 and 10, 7 in all. A landing dive kick enters
      // this move with MoveFrame at 20, past the slide and the box of frame 14 but ahead of the
      // puff of frame 23.
      s.X += s.SpriteDir;
      PlayRandomVoice({1, 6, -1, -1, -1, -1});
      break;
    case 7:
    case 10:
      s.X += 3 * s.SpriteDir;
      break;
    case 14:
      SpawnObject(okSlideBox, 0, 0);
      break;
    case 23:
      SystemSound("wgua.wav", 3, 1.0f);
      SpawnObject(okPuff, s.X + 15 * s.SpriteDir, GroundY, 12, 0.7f);
      break;
    case 36:
      s.DrawShiftY = 1;
      break;
    case 42:
      s.DrawShiftY = 0;
      break;
    default:
      break;
  }
  // The result can be ignored because nothing after it depends on the move still running.
  if (frame >= 19 && frame <= 48) JumpCancelOnConnect();
}

bool Tchako::JumpCancelOnConnect() {
  TPlayerStatus& s = Self();
  // Up may have been held for any time here, while the air jump asks for the first frame of a
  // press (exactly 1).
  if (Ctl().KeyUp <= 0 || s.MoveHit == 0) return false;
  EnterState(bsAirborne);
  s.Move = 0;
  SpawnObject(okAfterImageEmitter, 999, 0);
  // Rank 9 is above both limits of AirJumpFromMove (2 and 5), so an air normal can't turn into an
  // air jump until its rank has dropped.
  Ctl().ActionRank = 9;
  return true;
}

void Tchako::AirCFrame(int32_t frame) {
  TPlayerStatus& s = Self();
  // Only down pressed on this very frame counts. MoveFrame is left alone, so the dive kick carries
  // on from here, and its cell, sheet and recovery are set now because MoveDiveKick does nothing
  // of the kind before frame 5.
  if (frame == 1 && Ctl().KeyDown == 1) {
    s.Move = 11;
    SetSpriteCell(ChakoCell("dive 1"));
    s.SheetIndex = 2;
    s.RecoveryTimer = 5;
    return;
  }
  if (frame == 6) {
    // The drift is turned backwards while the fall restarts with a small lift.
    s.VelocityX = -s.SpriteDir;
    s.JumpVelocity = -2;
    s.AirTime = -3;
    PlayRandomVoice({16, 6, 7, -1});
  }
  if (frame == 8) {
    SpawnObject(okDiveWave, 0, 0);
    SystemSound("wslash01.wav", 3, 0.9f);
  }
  if (frame == 10) s.SpecialTimer = 30;
  DrawSpans(frame, AirCFlash);
}


// The air normals: first the air jump (up released once in the air, then pressed),
// then the row; the fighter keeps drifting by VelocityX, also on the frame the move
// ends.
void Tchako::MoveAirNormal(int32_t move) {
  TPlayerStatus& s = Self();
  // This comes before the row so that a move cancelled into the jump doesn't play another frame.
  if (move != 9 && AirJumpFromMove(move == 7 ? 2 : 5, move == 8)) return;
  // Read before RunNormal, so the drift below goes by the pause as it stood when the frame began.
  const bool held = s.HitPause > 0;
  // She touched the ground before the move got going: it ends without playing its row, but this
  // frame's drift is still applied.
  if (!held && s.MoveFrame == 1 && s.Airborne == 0) {
    EndMove();
    s.X += s.VelocityX;
    return;
  }
  RunNormal(move == 7 ? ChakoAirA : move == 8 ? ChakoAirB : ChakoAirC);
  // Move differs from the argument when the row has just ended the move, or when AirCFrame has
  // turned 9 into 11. Only those frames get their step here.
  if (!held && s.Move != move) s.X += s.VelocityX;
}

// The air jump out of the air A (rank 2 or lower) or the air B (rank 5 or lower, and
// it leaves rank 8).
bool Tchako::AirJumpFromMove(int32_t rank, bool setsRank) {
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  // AirJumpState goes from 0 to 1 when up is seen released, and to 3 when the jump is spent. With
  // up still held from the takeoff it stays 0; letting go arms it, and the next press jumps. State
  // 3 matches neither test, so there is no second jump until something sets it back to 0, as the
  // throw's kick does.
  if (Own.AirJumpState == 1 && c.ActionRank <= rank && c.KeyUp == 1) {
    s.Move = 0;
    // This check also runs during a hit pause, and clearing the pause lets the jump start without
    // waiting it out.
    s.HitPause = 0;
    EnterState(kAirJumpState);
    Own.AirJumpState = 3;
    if (setsRank) c.ActionRank = 8;
    return true;
  }
  if (Own.AirJumpState == 0 && c.KeyUp == 0) Own.AirJumpState = 1;
  return false;
}

// The standing B; forward held turns it into the hopping kick at once, and B again
// with forward held chains into it from frame 10.
void Tchako::MoveStandB() {
  if (MoveHeld(12)) return;
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  const int32_t f = s.MoveFrame;
  switch (f) {
    case 1:
      SetSpriteCell(ChakoCell("stand B 1"));
      s.SheetIndex = 1;
      AddCharge(4);
      c.ActionRank = 9;
      s.RecoveryTimer = 8;
      // The product is positive when the stick points the way she faces: -1 times -1 is forward
      // when facing left. MoveFrame is not reset, so MoveHopKick goes on past its frame 1. That
      // keeps the 4 charge from being added twice, and is why the cell and sheet are set here.
      if (c.AxisX * s.Facing > 0) {
        s.Move = 12;
        SetSpriteCell(ChakoCell("kick start"));
        s.SheetIndex = 2;
      }
      return;
    case 4:
      SetSpriteCellShifted(ChakoCell("stand B 2"), 8);
      SystemSound("wkaze1.wav", 3, 1.05f);
      PlayRandomVoice({3, 13, -1, -1, -1, -1});
      break;
    case 8:
      SetSpriteCellShifted(ChakoCell("stand B 3"), 17);
      break;
    case 10: {
      SetSpriteCell(ChakoCell("stand B 4"));
      LowBox(SpawnObject(okBox, s.X + 24 * s.SpriteDir, s.Y - 35), 89, 74, 20);
      c.ActionRank = 4;
      s.DrawShiftX = 18 * s.SpriteDir;
      break;
    }
    default:
      break;
  }
  if (f >= 22 && f <= 24) SetSpriteCell(ChakoCell("stand B 3"));
  if (f >= 25 && f <= 28) {
    c.ActionRank = 3;
    SetSpriteCellShifted(ChakoCell("stand B 5"), 8);
  }
  if (f == 29) EndMove();
  // f was read at the top, so a press on frame 29 still chains even though EndMove has just run.
  if (f >= 10 && c.AxisX * s.Facing > 0 && c.ButtonHold[1] == 1) StartMove(12);
}

// The hopping kick.
void Tchako::MoveHopKick() {
  if (MoveHeld(12)) return;
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  const int32_t f = s.MoveFrame;
  switch (f) {
    case 1:
      AddCharge(4);
      c.ActionRank = 9;
      s.Move = 12;
      SetSpriteCell(ChakoCell("kick start"));
      s.SheetIndex = 2;
      // A Startup of 0 means that the recovery already set is kept.
      if (HopKick.Startup != 0) s.RecoveryTimer = HopKick.Startup;
      break;
    case 5:
      SetSpriteCell(ChakoCell("hop kick 1"));
      SystemSound("wkaze1.wav", 3, 1.0f);
      PlayRandomVoice({14, 6, 1, -1});
      s.Airborne = 1;
      s.AirTime = -4;
      s.JumpVelocity = -5;
      s.VelocityX = 4 * s.SpriteDir;
      // The shared step at the bottom starts on frame 6, so the takeoff frame moves her by itself.
      s.X += 4 * s.SpriteDir;
      s.GravityDivisor = 38;
      break;
    case 12:
      SpawnObject(okHopKickBox, s.X + 30 * s.SpriteDir, s.Y - 12);
      s.VelocityX = 3 * s.SpriteDir;
      break;
    case 20:
      SetSpriteCell(ChakoCell("hop kick 2"));
      s.VelocityX = 2 * s.SpriteDir;
      break;
    case 34:
      SetSpriteCell(ChakoCell("hop kick land"));
      SystemSound("wsto.wav", 3, 1.15f);
      c.ActionRank = 2;
      s.VelocityX = s.SpriteDir;
      break;
    case 38:
      SetSpriteCell(ChakoCell("kick start"));
      c.ActionRank = 3;
      s.VelocityX = 0;
      break;
    case 45:
      EndMove();
      break;
    default:
      break;
  }
  if (f == HopKick.RankFrame) c.ActionRank = 3;
  // VelocityX is changed before this line, so a new speed counts on its own frame. Played through,
  // the hop covers 4 on frame 5, then 6 x 4, 8 x 3, 14 x 2 and 4 x 1, which makes 84.
  if (f >= 6) s.X += s.VelocityX;
}

// The standing C: the throw when a direction is held next to an opponent who does not
// guard, else the slash, which costs 10000 meter whether there is any or not.
void Tchako::MoveStandC() {
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  const int32_t f = s.MoveFrame;
  if (f == 1) {
    if (StandHeavyThrows()) return;
    s.SheetIndex = 1;
    SetSpriteCell(ChakoCell("cast"));
    s.Meter -= 10000;
    c.ActionRank = 12;
    s.RecoveryTimer = 7;
    return;
  }
  if (f == 8) {
    SetSpriteCell(ChakoCell("stand C 2"));
    SpawnObject(okSlash, 0, 0);
    PlayRandomVoice({6, 13, 15, -1});
  }
  if ((f >= 15 && f <= 18) || (f >= 20 && f <= 24) || (f >= 26 && f <= 29)) {
    // The three spans hold 13 frames of 2 each, and frame 19 adds 1, so the recoil adds up to 27.
    s.X -= 2 * s.SpriteDir;
    if (f == 15 || f == 23 || f == 27) BattleEffects->SpawnEffect(8, s.X, s.Y, -s.SpriteDir);
  }
  if (f == 19) {
    SetSpriteCellShifted(ChakoCell("stand C 3"), 4);
    s.X -= s.SpriteDir;
    c.ActionRank = 7;
  }
  if (f == 25) {
    SetSpriteCell(ChakoCell("stand C 4"));
    c.ActionRank = 6;
  }
  if (f == 31) SetSpriteCell(ChakoCell("stand C 5"));
  if (f == 50) {
    EndMove();
    s.HitPause = 0;
  }
}

bool Tchako::StandHeavyThrows() {
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  // The box is 30 wide, centred 5 in front of her, and reaches 60 up from her Y. At X 200 facing
  // right it spans 190 to 220.
  const int32_t left = s.X + 5 * s.Facing - 15;
  if (c.AxisX == 0 || !HitsOpponentBody(TRect{left, s.Y - 60, left + 30, s.Y}) || Opp().GuardStance != 0) {
    return false;
  }
  s.Move = mvThrow;
  // Zero makes the throw start at its own frame 1, where OpenMove raises the rank to 99; the 30
  // below covers the gap.
  s.MoveFrame = 0;
  c.ActionRank = 30;
  return true;
}

// The dive kick: bounces back off the opponent when it connects, else lands into the
// crouching C's slide.
void Tchako::MoveDiveKick() {
  if (MoveHeld(12)) return;
  TPlayerStatus& s = Self();
  if (s.Airborne != 0) {
    if (s.MoveHit != 0) {
      s.Move = 0;
      EnterState(bsBackDash);
      // The state's first frames are skipped, and the speeds are written after EnterState so that
      // the bounce keeps these values.
      s.StateFrame = 2;
      s.JumpVelocity = -3;
      s.AirTime = -3;
      s.GravityDivisor = 42;
      Ctl().ActionRank = 9;
      s.VelocityX = -2 * s.SpriteDir;
      s.X += 4 * s.SpriteDir;
      return;
    }
    if (s.MoveFrame == 5) {
      SetSpriteCellShifted(ChakoCell("dive 2"), 20);
      SpawnObject(okDiveKickBox, 0, 0);
      SystemSound("wkaze1.wav", 3, 0.9f);
      s.VelocityX = 3 * s.SpriteDir;
      s.JumpVelocity = -2;
      s.AirTime = -3;
      s.GravityDivisor = 38;
      PlayRandomVoice({5, -1, -1, -1});
    }
  } else {
    s.Move = 6;
    // Resuming at 21 leaves out the slide and its box but falls inside the frames where a
    // connected move can be jump cancelled.
    s.MoveFrame = 20;
    PlayRandomVoice({24, -1});
    SpawnObject(okLandingBurst, s.X + 10 * s.SpriteDir, s.Y - 13);
    CountMoveUse(3);
  }
  s.X += s.VelocityX;
}

// --- the throw ---------------------------------------------------------------------


// The throw: a hop onto the opponent, four blows and a kick away.
void Tchako::MoveThrowHop() {
  TPlayerStatus& s = Self();
  TPlayerStatus& opp = Opp();
  if (MoveHeld()) {
    // The arm is drawn anew each frame, so a held frame has to repeat it or it would vanish during
    // the pause.
    if (s.MoveFrame >= 110 && s.MoveFrame <= 114) DrawAttached(ThrowArm(ChakoCell("throw arm"), 15, 37));
    return;
  }
  const int32_t f = s.MoveFrame;
  if (f < 100) {
    switch (f) {
      case 1: {
        static constexpr TMoveOpening kOpening{.Sheet = 0, .Cell = ChakoCell("throw start"), .Rank = 99, .Charge = 6};
        OpenMove(kOpening);
        s.HitStunFrames = 0;
        break;
      }
      case 5: {
        s.SheetIndex = 1;
        SetSpriteCell(ChakoCell("throw hop 1"));
        s.VelocityX = s.SpriteDir;
        s.JumpVelocity = -5;
        s.AirTime = -2;
        s.GravityDivisor = 42;
        s.Airborne = 1;
        const int32_t left = s.X + 5 * s.Facing - Throw.GrabLeft;
        const TRect box{left, s.Y - 20, left + Throw.GrabWidth, s.Y};
        // The grab is decided on this frame alone, and a juggled opponent can't be taken. Her own
        // HitStunFrames remembers the result until frame 14, which branches to 100 or lets the
        // missed hop play out.
        if (opp.Juggled == 0 && HitsOpponentBody(box)) {
          s.HitStunFrames = 1;
          CountMoveUse(2);
          SeizeOpponent(f, 23, -5, 50);
        }
        break;
      }
      case 14:
        SetSpriteCell(ChakoCell("throw hop 2"));
        if (s.HitStunFrames == 1) {
          s.MoveFrame = 100;
        } else {
          PlayRandomVoice({36, 37});
        }
        break;
      case 23:
        SetSpriteCell(ChakoCell("throw hop 3"));
        s.GravityDivisor = 60;
        break;
      case 39:
        s.SheetIndex = 2;
        SetSpriteCell(Throw.LandingCell);
        break;
      case 44:
        s.SheetIndex = 0;
        SetSpriteCell(ChakoCell("throw end"));
        break;
      case 52:
        EndMove();
        break;
      default:
        break;
    }
    // Moving on odd fight frames only gives half a unit per frame with whole numbers: 38 frames in
    // a row move her 19.
    if (f >= 6 && f <= 43 && (FightFrame & 1) != 0) s.X += s.SpriteDir;
    return;
  }
  // After the grab (frames 101 to 135; HitReaction counts the blows).
  if (f == 109) {
    s.Airborne = 0;
    PlayRandomVoice({17, -1, -1});
  }
  if (f >= 110 && f <= 115) {
    // The count is cleared up to frame 115, and the loop returns to 115 so that 116 plays next.
    // Returning any earlier would clear it again and the blows would never end.
    s.HitReaction = 0;
    s.SheetIndex = 1;
    SetSpriteCell(ChakoCell("throw hold"));
    DrawAttached(ThrowArm(ChakoCell("throw arm"), 15, 37));
    if (f == 114) {
      // The pummel's hit is dealt once, here; the repeated blows that follow call no TakeHit.
      TakeHit(Opponent, HitThrowPummel.NewState, HitThrowPummel.Damage, HitThrowPummel.Stun, 0, s.Y,
              HitThrowPummel.PushDecay, HitThrowPummel.StunFrames, HitThrowPummel.GuardMask,
              HitThrowPummel.WallPushBack);
    }
  } else if (f >= 116 && f <= 120) {
    opp.HitStunFrames = 3;
    SetSpriteCell(ChakoCell("throw blow 1"));
    DrawAttached(ThrowArm(ChakoCell("throw fist 1"), 12, 36));
    if (f == 116) BattleEffects->SpawnEffect(1, opp.X - 5 * s.Facing, s.Y - 20, s.Facing);
  } else if (f >= 121 && f <= 125) {
    opp.HitStunFrames = 2;
    SetSpriteCell(ChakoCell("throw blow 2"));
    DrawAttached(ThrowArm(ChakoCell("throw fist 2"), 12, 36));
    if (f == 125) {
      s.HitReaction += 1;
      // Frames 116 to 125 play four times: the count reaches 1, 2 and 3 and goes back, then 4 lets
      // frame 126 come.
      if (s.HitReaction < 4) s.MoveFrame = 115;
    }
  } else if (f == 126) {
    TakeHit(Opponent, HitThrowKick.NewState, HitThrowKick.Damage, HitThrowKick.Stun, 4 * s.SpriteDir, s.Y,
            HitThrowKick.PushDecay, HitThrowKick.StunFrames, HitThrowKick.GuardMask, HitThrowKick.WallPushBack);
    if (Throw.ScalesDamage) ScaleDamage(Opponent, 80);
    opp.HitStunFrames = 0;
    // Written after TakeHit so that the kick's own launch is what the opponent flies with.
    opp.JumpVelocity = -6;
    opp.AirTime = -2;
    opp.Airborne = 1;
    opp.SpriteAngle = 0.0f;
    LetVictimGo();
    s.SheetIndex = 1;
    SetSpriteCell(ChakoCell("throw hop 2"));
    Own.AirJumpState = 0;
    s.NoPush = 0;
    s.Invulnerable = 0;
    s.Airborne = 1;
    s.JumpVelocity = -1;
    s.AirTime = -2;
    s.VelocityX = -3 * s.SpriteDir;
  }
  // Placed after the kick so that frame 126 moves too: 9 frames of 3 carry her back 27.
  if (f >= 126 && f <= 134) s.X += s.VelocityX;
  if (f == 135) EndMove();
  // Runs on each frame after the grab that isn't held. A full throw has 15 + 40 + 10 of them,
  // which takes 195 off the gauge.
  opp.StunGauge -= 3;
}
