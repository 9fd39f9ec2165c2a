// Tlucy's basic states: her neutral states, jump, dashes, landing, intro and win
// poses; the guard, damage and recovery states are the framework's with her cells, the
// hang (state 51) the air-hang fighters' one.
#include <algorithm>

#include "battle/effects.h"
#include "fighters/tlucy/tlucy.h"
#include "state/game_state.h"

// Binds each state number to its method; the intro and win pose have no row here. The array is
// static because the returned span only points at it, and a plain local array would be gone when
// the caller read the rows.
std::span<const TStateRow> Tlucy::StateTable() {
  static constexpr TStateRow kRows[] = {
      {bsStand, Routine<&Tlucy::StateStand>()},
      {bsWalkForward, Routine<&Tlucy::StateWalkForward>()},
      {bsWalkBack, Routine<&Tlucy::StateWalkBack>()},
      {bsAirborne, Routine<&Tlucy::StateAirborne>()},
      {bsCrouch, Routine<&Tlucy::StateCrouch>()},
      {bsDashForward, Routine<&Tlucy::StateDashForward>()},
      {bsBackDash, Routine<&Tlucy::StateBackDash>()},
      {bsLanding, Routine<&Tlucy::StateLanding>()},
      {bsAirHang, Routine<&Tlucy::StateAirHang>()},
  };
  return kRows;
}

void Tlucy::StateStand() {
  TPlayerStatus& s = Self();
  // Standing gives back the air jumps, so the count that weakens an air turn in StateAirborne
  // starts from zero again.
  Hang.AirJumpCount = 0;
  PlayCycle(TlucyStandCycle, TlucyStandLength);
  StandInput();
  // While a slide is still counting, the leftover speed goes on being applied; otherwise it is
  // dropped here, so speed carried in from another state does not linger.
  if (BattleInfo.SlideCount > 0) {
    ApplyVelocityX();
  } else {
    s.VelocityX = 0;
  }
}

void Tlucy::StateWalkForward() {
  TPlayerStatus& s = Self();
  // On the frame that wraps, the counter goes back to the loop point and no cell is set; the step
  // below still happens.
  if (s.StateFrame > TlucyWalkLength) {
    s.StateFrame = TlucyWalkLoop;
  } else {
    PlayCycle(TlucyWalkCycle, TlucyWalkLength);
  }
  s.X += 2 * s.SpriteDir;
  WalkForwardInput();
}

// A slow step back for 45 frames, then the fast one (2 and 3 pixels in turn).
void Tlucy::StateWalkBack() {
  TPlayerStatus& s = Self();
  if (s.StateFrame > TlucyBackLength) {
    s.StateFrame = TlucyBackLoop;
  } else if (s.StateFrame < TlucyBackFastFrom || s.StateFrame > TlucyBackLoop) {
    PlayCycle(TlucyBackCycle, TlucyBackLength);  // 46-51 keep the last slow cell
  }
  // Worked out after any wrap above. With the fast part starting on frame 46, frame 45 steps 1
  // pixel, frame 46 steps 2 and frame 47 steps 3.
  const int32_t step = s.StateFrame < TlucyBackFastFrom ? 1 : (s.StateFrame & 1) + 2;
  s.X -= step * s.SpriteDir;
  WalkBackInput();
}

void Tlucy::StateCrouch() {
  TPlayerStatus& s = Self();
  s.Crouching = 1;
  if (s.StateFrame > TlucyCrouchLength) {
    s.StateFrame = TlucyCrouchLoop;
  } else {
    PlayCycle(TlucyCrouchCycle, TlucyCrouchLength);
  }
  CrouchInput();
}

// The jump: the direction chosen on frame 1 (HitReaction), the take-off on frame 10
// by jump kind (HitStunFrames), the flight looping over 80-90, the landing on 101-115.
void Tlucy::StateAirborne() {
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  const int32_t f = s.StateFrame;
  if (f == 1) {
    // The product turns the stick into forward or back: SpriteDir -1 with AxisX -1 gives 1, so row
    // 1 (forward), while a product of -1 gives row 2.
    const int32_t way = c.AxisX * s.SpriteDir;
    s.HitReaction = way == 0 ? 0 : way > 0 ? 1 : 2;
    const TLucyJumpCells& j = TlucyJumps[s.HitReaction];
    SetSpriteCellShifted(j.Start, j.StartShift);
    s.SheetIndex = 1;
    c.ActionRank = 8;
  }
  // The field is chosen only on frame 1, so the clamp keeps the index inside the three rows if a
  // later frame finds another value in it.
  const TLucyJumpCells& j = TlucyJumps[std::clamp(s.HitReaction, 0, 2)];
  if (f == 5) SetSpriteCellShifted(j.Crouch, j.CrouchShift);
  if (f == 10) {
    // A kind outside 1-3 uses row 0. Kind 3 takes the weak velocity instead of its row's once
    // AirJumpCount has reached TlucyWeakTurnFrom.
    const int32_t kind = s.HitStunFrames >= 1 && s.HitStunFrames <= 3 ? s.HitStunFrames : 0;
    const TLucyTakeOff& t = TlucyTakeOffs[kind];
    s.JumpVelocity = kind == 3 && Hang.AirJumpCount >= TlucyWeakTurnFrom ? TlucyWeakTurnVelocity : t.Velocity;
    s.GravityDivisor = t.Gravity;
    // The stick is read again here, so the travel follows frame 10 while the cells keep the
    // direction of frame 1.
    s.VelocityX = c.AxisX * t.SpeedX;
    s.AirTime = -5;
    c.ActionRank = 0;
    // Must be set before frame 11, whose landing test would otherwise end the jump at once.
    s.Airborne = 1;
    return;
  }
  if (f >= 11 && f <= 100) {
    // f still holds the frame this call began with, so the tests below are unaffected; a touchdown
    // on the same frame replaces the 80 with 100.
    if (f > 90) s.StateFrame = 80;
    if (f == 11) {
      s.Invulnerable = 0;
      c.ActionRank = 0;
      s.SheetIndex = 1;
    }
    for (int i = 0; i < 4; ++i) {
      if (f == j.RiseFrames[i]) SetSpriteCell(j.Rise[i]);
    }
    // Only the forward jump is drawn 12 pixels off, from its second rise cell until its third.
    if (s.HitReaction == 1) {
      if (f == j.RiseFrames[1]) s.DrawShiftY = -12;
      if (f == j.RiseFrames[2]) s.DrawShiftY = 0;
    }
    s.X += s.VelocityX;
    if (s.Airborne == 0) {
      s.StateFrame = 100;
      SetSpriteCellShifted(j.Landing, 0);
      s.VelocityX = 0;
      SystemSound("wsto.wav", 3, 1.15f);
    }
    return;
  }
  if (f >= 101) {
    if (f == 107) SetSpriteCellShifted(j.Landing2, 0);
    if (f > 115) EnterState(bsStand);
  }
}

void Tlucy::StateDashForward() {
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  const int32_t f = s.StateFrame;
  if (f == 1) {
    s.SpriteDir = s.Facing;
    s.JumpVelocity = 0;
    s.AirTime = 0;
    s.GravityDivisor = 60;
    SetSpriteCellShifted(LC("Dash1"), -3);
    s.SheetIndex = 1;
    // She draws back one pixel a frame until frame 7 starts the run.
    s.VelocityX = -s.SpriteDir;
    c.ActionRank = 6;
    s.HitStunFrames = 0;
  } else if (f <= 50) {
    const int32_t dir = s.SpriteDir;
    switch (f) {
      case 7:
        SetSpriteCellShifted(LC("Dash2"), 6);
        c.ActionRank = 1;
        s.VelocityX = 6 * dir;
        // Skips frames 8-14. The repeat from frame 36 returns to 12, past frame 7, so the opening
        // speed of 6 comes once per dash.
        s.StateFrame = 14;
        break;
      case 20:
        SetSpriteCellShifted(LC("Dash3"), 4);
        s.VelocityX = 4 * dir;
        break;
      case 28:
        SetSpriteCellShifted(LC("Dash4"), 4);
        break;
      case 36:
        SetSpriteCellShifted(LC("Dash5"), 4);
        s.HitStunFrames += 1;
        // HitStunFrames counts the passes. On the ground the run repeats while forward is held; in
        // the air the first pass (1) goes back to 12 and the second (2) goes to the fall at 200.
        s.StateFrame = s.Airborne != 0 && s.HitStunFrames > 1 ? 200 : 12;
        break;
      default:
        break;
    }
    // Stands after the switch so that letting go of forward, or KeyDown at 1, overrides a frame
    // set there: the ground dash brakes from 51, the air dash falls.
    if (!(c.AxisX * dir > 0 && c.KeyDown != 1)) s.StateFrame = s.Airborne != 0 ? 200 : 50;
    s.AirTime = 0;
  } else if (f < 200) {
    const int32_t dir = s.SpriteDir;
    if (f == 51) {
      SetSpriteCellShifted(LC("DashStop1"), 2);
      s.VelocityX = 3 * dir;
    } else if (f == 58) {
      SetSpriteCellShifted(LC("DashStop2"), 0);
      s.VelocityX = dir;
    }
    if (f % 2 != 0) BattleEffects->SpawnEffect(8, s.X + 10 * dir, s.Y + 2, dir);
    if (f > 65) EnterState(bsStand);
  } else {
    const int32_t dir = s.SpriteDir;
    if (f == 208) {
      SetSpriteCell(LC("RiseFwd2"));
      s.DrawShiftY = -12;
      s.VelocityX = 3 * dir;
    } else if (f == 216) {
      SetSpriteCell(LC("RiseFwd3"));
      s.DrawShiftY = 0;
    } else if (f == 224) {
      SetSpriteCell(LC("RiseFwd4"));
    }
    // The speed is not cleared here; StateLanding wears it down.
    if (s.Airborne == 0) EnterState(bsLanding);
  }
  // Every frame, the one that ends the dash too.
  s.X += s.VelocityX;
  // Tests the counter as it now stands, not f: frame 7 would match, but the counter has already
  // moved to 14 (or 50 or 200), so no image appears.
  if ((s.StateFrame & 3) == 3) SpawnObject(okAfterImage, s.X + s.DrawShiftX, s.Y - s.HalfHeight, 0, s.SpriteAngle);
}

void Tlucy::StateBackDash() {
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  const int32_t f = s.StateFrame;
  if (f <= 13) {
    if (f == 1) {
      SetSpriteCellShifted(LC("BackDash1"), 8);
      s.SheetIndex = 1;
      c.ActionRank = 9;
    } else if (f == 7) {
      SetSpriteCellShifted(LC("BackDash2"), 15);
    }
    return;
  }
  if (f <= 100) {
    if (f > 90) s.StateFrame = 50;
    const int32_t dir = s.SpriteDir;
    if (f == 14) {
      SetSpriteCellShifted(LC("BackDash3"), -2);
      s.VelocityX = -5 * dir;
      // Reads Airborne before it is set to 1 below: from the ground she hops with -3, in the air
      // she starts level. Swapping the lines would lose the hop.
      s.JumpVelocity = s.Airborne != 0 ? 0 : -3;
      s.AirTime = -1;
      s.Airborne = 1;
      s.GravityDivisor = 30;
    } else if (f == 20) {
      SetSpriteCellShifted(LC("BackDash4"), 9);
    } else if (f == 24) {
      s.SpriteAngle = -0.14f * F32(dir);
    } else if (f == 26) {
      SetSpriteCellShifted(LC("BackDash5"), -12);
      s.SpriteAngle = 0.0f;
    }
    // Touchdown counts only from frame 19. This return skips the movement, and the recovery from
    // 101 on does not move her either.
    if (f >= 19 && s.Airborne == 0) {
      SetSpriteCellShifted(LC("BackDashLand"), -12);
      s.StateFrame = 100;
      SystemSound("wsto.wav", 3, 1.0f);
      return;
    }
    s.X += s.VelocityX;
    return;
  }
  if (f == 105) {
    SetSpriteCellShifted(LC("BackDash1"), -15);
    // Frame 26 normally levels the tilt, but a landing on frame 24 or 25 skips it, so it is
    // cleared again here.
    s.SpriteAngle = 0.0f;
  }
  if (f > 111) {
    if (c.AxisX * s.SpriteDir < 0) {
      EnterState(bsWalkBack);
      // Written after EnterState, so entering the walk cannot overwrite the chosen starting frame.
      s.StateFrame = TlucyBackDashWalk;
    } else {
      EnterState(bsStand);
    }
  }
}

void Tlucy::StateLanding() {
  TPlayerStatus& s = Self();
  const int32_t f = s.StateFrame;
  if (f == 1) {
    SetSpriteCellShifted(LC("Land"), 0);
    s.SheetIndex = 1;
    s.SpriteAngle = 0.0f;
    Hang.AirJumpCount = 0;
    SystemSound("wsto.wav", 3, 1.0f);
    Ctl().ActionRank = 1;
  } else if (f == 5) {
    SetSpriteCellShifted(LC("Land2"), 0);
  }
  if (f > 7) EnterState(bsStand);
  // Every frame, the one that stands too.
  if (f % 2 != 0) {
    // Moves one towards zero on odd frames without crossing it: a speed of 3 becomes 2, 1 and 0 on
    // frames 1, 3 and 5, sliding 2+2+1+1 = 6 pixels.
    if (s.VelocityX > 0) {
      s.VelocityX -= 1;
    } else if (s.VelocityX < 0) {
      s.VelocityX += 1;
    }
  }
  s.X += s.VelocityX;
}

void Tlucy::StateIntro() {
  TPlayerStatus& s = Self();
  if (s.StateFrame == 1) {
    s.SheetIndex = 2;
    SetSpriteCellShifted(LC("Intro"), 2);
  } else if (s.StateFrame == 47) {
    SetSpriteCellShifted(LC("IntroEnd"), 1);
    s.SheetIndex = 0;
  } else if (s.StateFrame == 52) {
    EnterState(bsStand);
  }
}

void Tlucy::StateWinPose() {
  TPlayerStatus& s = Self();
  switch (s.StateFrame) {
    case 40:
      s.SheetIndex = 2;
      SetSpriteCellShifted(LC("Win1"), 0);
      break;
    case 47:
      SetSpriteCellShifted(LC("Win2"), 0);
      break;
    case 52:
      SetSpriteCellShifted(LC("Win3"), 0);
      break;
    case 57:
      // No later frame is handled, so this last cell is held and the state never leaves by itself.
      SetSpriteCellShifted(LC("WinEnd"), 0);
      s.SheetIndex = 0;
      break;
    default:
      break;
  }
}
