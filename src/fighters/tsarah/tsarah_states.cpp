// Tsarah's basic states: her own neutral states, dashes, landing, intro and win poses
// and the air hang; the guard, damage and recovery states are the framework's with her
// cells.
#include <climits>
#include <cstdlib>

#include "battle/effects.h"
#include "fighters/tsarah/tsarah.h"
#include "state/game_state.h"

// The row array is static, so the returned span stays valid after the call. A new basic state
// needs its row here as well as its method.
std::span<const TStateRow> Tsarah::StateTable() {
  static constexpr TStateRow kRows[] = {
      {bsStand, Routine<&Tsarah::StateStand>()},
      {bsWalkForward, Routine<&Tsarah::StateWalkForward>()},
      {bsWalkBack, Routine<&Tsarah::StateWalkBack>()},
      {bsAirborne, Routine<&Tsarah::StateAirborne>()},
      {bsCrouch, Routine<&Tsarah::StateCrouch>()},
      {bsDashForward, Routine<&Tsarah::StateDashForward>()},
      {bsBackDash, Routine<&Tsarah::StateBackDash>()},
      {bsLanding, Routine<&Tsarah::StateLanding>()},
      {bsAirHang, Routine<&Tsarah::StateAirHang>()},
  };
  return kRows;
}

void Tsarah::StateStand() {
  TPlayerStatus& s = Self();
  // Standing gives back her air jumps, as the two landings do, so a path to the ground that skips
  // both still resets the count.
  Hang.AirJumpCount = 0;
  PlayCycle(Neutral.Stand, Neutral.StandLength);
  StandInput();
  s.VelocityX = 0;  // no slide while SlideCount runs
}

// WalkStep pixels on even frames, one more on odd ones (taken after the cycle's reset).
void Tsarah::StateWalkForward() {
  TPlayerStatus& s = Self();
  PlayCycle(Neutral.Walk, Neutral.WalkLength);
  // With a WalkStep of 2, for example, she moves 2 and 3 pixels in turn, 5 every two frames.
  s.X += ((s.StateFrame & 1) + Neutral.WalkStep) * s.SpriteDir;
  WalkForwardInput();
}

// Unlike the forward walk, the step goes through VelocityX. Its sign is against SpriteDir, so she
// backs away without turning round.
void Tsarah::StateWalkBack() {
  TPlayerStatus& s = Self();
  PlayCycle(Neutral.WalkBack, Neutral.WalkBackLength);
  SetVelocityX(-2 * s.SpriteDir, 7);
  s.X += s.VelocityX;
  WalkBackInput();
}

void Tsarah::StateCrouch() {
  Self().Crouching = 1;
  // INT_MAX stands in for a cycle length: StateFrame never gets near it, so the crouch does not
  // start over.
  PlayCycle(Neutral.Crouch, INT_MAX);
  CrouchInput();
}

// The jump: four frames crouching, the take-off by jump kind on frame 5, the flight
// (held at frame 30), the landing played in place on frames 46-51.
void Tsarah::StateAirborne() {
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  // f keeps the frame this step began with, while StateFrame may be rewritten below. The branches
  // test f, so a jump to another stage takes effect on the next step.
  const int32_t f = s.StateFrame;
  if (f <= 4) {
    c.ActionRank = 8;
    SetSpriteCell(SC(scTakeOff));
    return;
  }
  if (f == 5) {
    // HitStunFrames carries the jump kind into this state. A value outside the jump table falls
    // back to kind 0, which keeps the index valid.
    const int32_t kind = s.HitStunFrames >= 0 && s.HitStunFrames < static_cast<int32_t>(Neutral.Jumps.size())
                             ? s.HitStunFrames
                             : 0;
    const TSarahJump& j = Neutral.Jumps[static_cast<size_t>(kind)];
    // Only kind 3 looks at the air jumps already made; from TsarahWeakAirJumpFrom on it gets the
    // weaker velocity but keeps its row's gravity.
    s.JumpVelocity = kind == 3 && Hang.AirJumpCount >= TsarahWeakAirJumpFrom ? TsarahWeakAirJumpVelocity : j.Velocity;
    s.GravityDivisor = j.Gravity;
    // The stick is read once, at take-off: centred gives a straight jump, and moving it later does
    // not change VelocityX here.
    s.VelocityX = c.AxisX * j.SpeedX;
    s.AirTime = -5;
    c.ActionRank = 0;
    // This must be set before the flight frames, which take Airborne 0 as touching the floor and
    // would land her on frame 6.
    s.Airborne = 1;
    return;
  }
  if (f <= 45) {
    // Pinning the counter keeps her in this branch however long the fall lasts. The next step
    // comes in with 31 and is set back to 30, so frame 46 is reached only through the landing
    // below.
    if (s.StateFrame > 30) s.StateFrame = 30;
    if (f == 8) {
      s.Invulnerable = 0;
      c.ActionRank = 0;
    }
    if (s.VelocityY > 3) {
      // The two fall cells swap every four frames: 24-27 show scFallB, 28-30 scFallA. Once the
      // counter is pinned, 30 & 4 is 4, so scFallA stays.
      SetSpriteCell((s.StateFrame & 4) != 0 ? SC(scFallA) : SC(scFallB));
    } else if (s.VelocityY >= 0) {
      SetSpriteCell(SC(scApex));
    } else if (s.VelocityY >= -3) {
      SetSpriteCell(SC(scAirborne));
    } else {
      // Negative VelocityY is upwards. A fast rise straight up or forwards gets scRiseFast, and
      // one moving backwards borrows the fall cell.
      SetSpriteCell(s.VelocityX * s.SpriteDir >= 0 ? SC(scRiseFast) : SC(scFallA));
    }
    s.X += s.VelocityX;
    if (s.Airborne == 0) {
      // The next step is frame 47, past the flight branch; frame 49 changes the cell and frame 52
      // ends the state. VelocityX is cleared so that the landing frames add no movement.
      s.StateFrame = 46;
      SetSpriteCell(SC(scTakeOff));
      s.VelocityX = 0;
      Hang.AirJumpCount = 0;
      SystemSound("wsto.wav", 3, 1.15f);
    }
    return;
  }
  s.SpriteAngle = 0.0f;
  if (f == 49) SetSpriteCell(SC(scSettle));
  s.X += s.VelocityX;
  if (f >= 52) EnterState(bsStand);
}

// StateFrame doubles as the stage: 1 starts, 2-50 run, 51-60 brake, 61 stands, and above 200 is
// the air dash. Stages are changed by writing the frame before the next one wanted.
void Tsarah::StateDashForward() {
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  const int32_t f = s.StateFrame;
  const int32_t dir = s.SpriteDir;
  const bool sliding = BattleInfo.SlideCount > 0;
  if (f == 1) {
    s.SpriteDir = s.Facing;
    s.JumpVelocity = 0;
    s.AirTime = 0;
    s.SheetIndex = 2;
    SetSpriteCell(SC(scDashStart));
    // Reads the field just set and not dir, which still holds the side she faced before this step.
    s.VelocityX = 2 * s.SpriteDir;
    c.ActionRank = 6;
    if (s.Airborne != 0) {  // the air dash
      s.AirTime = 0;
      s.JumpVelocity = -2;
      s.GravityDivisor = 48;
      // The next step is 201, the first air dash frame. That stage has no last frame: in this
      // method only Airborne falling to 0 ends it.
      s.StateFrame = 200;
    }
  } else if (f <= 50) {
    static constexpr int32_t kRunSpeeds[3] = {4, 7, 0};
    static constexpr int32_t kSlideSpeeds[3] = {2, 4, 7};  // while sliding the run speeds up later
    // A speed of 0 means no change, so the normal run keeps its 7 at frame 20, where the sliding
    // run only then reaches 7.
    DashRun(f, sliding ? kSlideSpeeds : kRunSpeeds);
    if (c.AxisX * dir <= 0 || c.KeyDown > 0) s.StateFrame = 50;  // brakes from the next frame
    if (c.KeyUp > 0) {
      EnterState(bsAirborne);
      s.HitStunFrames = 2;  // the dash jump
    }
  } else if (f <= 60) {
    DashBrake(f, false);
  } else if (f == 61) {
    EnterState(bsStand);
  } else if (f > 200) {
    s.DrawShiftX = -7 * dir;
    // These 6 pixels come on top of the VelocityX of 2 set on frame 1 and added at the foot of the
    // method, so the air dash covers 8 a frame.
    s.X += 6 * dir;
    const float fdir = F32(dir);
    switch (f) {
      case 201:
        s.SheetIndex = 2;
        SetSpriteCell(SC(scAirDash1));
        s.DrawShiftY = -7;
        break;
      case 207:
        SetSpriteCell(SC(scAirDash2));
        s.DrawShiftY = -12;
        break;
      case 211:
        SetSpriteCell(SC(scAirDash3));
        s.SpriteAngle = 0.5f * fdir;
        break;
      case 215:
        s.SpriteAngle = 0.7f * fdir;
        break;
      case 219:
        s.SpriteAngle = 0.9f * fdir;
        break;
      case 223:
        s.SpriteAngle = 0.1f * fdir;
        break;
      case 227:
        SetSpriteCell(SC(scAirDash2));
        s.SpriteAngle = 0.0f;
        break;
      case 232:
        SetSpriteCell(SC(scAirDashEnd));
        break;
      default:
        break;
    }
    if (s.Airborne == 0) {
      // Leaves a speed for StateLanding to wear down; with the 2 of the flight she would stop
      // almost at once.
      s.VelocityX = 6 * dir;
      EnterState(bsLanding);
    }
  }
  // Every frame of the dash, whichever branch ran.
  s.X += s.VelocityX;
  // Tests the counter as the branches left it. On frame 35 the run has already put it back to 5,
  // and 5 & 3 is 1, so no image appears there although 35 & 3 is 3.
  if ((s.StateFrame & 3) == 3) SpawnObject(okAfterImage, s.X - 20 * s.SpriteDir, s.Y - s.HalfHeight, 0, s.SpriteAngle);
}

// Taking the speeds by reference to an array of three lets the compiler refuse a table of another
// length, which the Speed indices 0-2 rely on.
void Tsarah::DashRun(int32_t f, const int32_t (&speeds)[3]) {
  TPlayerStatus& s = Self();
  const int32_t dir = s.SpriteDir;
  struct TRunKey {
    int32_t Frame;
    TSarahCell Cell;
    int32_t Shift;
    int32_t Speed;  // index into speeds, −1: none
  };
  static constexpr TRunKey kRun[] = {{5, scRun1, 4, 0},  {10, scRun2, 2, 1},  {15, scRun3, 7, -1}, {20, scRun4, 7, 2},
                                     {25, scRun5, 2, -1}, {30, scRun6, 0, -1}, {35, scRun1, 4, -1}};
  for (const TRunKey& k : kRun) {
    // Keys match on the exact frame, so a frame that is jumped over loses both its picture and its
    // speed.
    if (k.Frame != f) continue;
    SetSpriteCellShifted(SC(k.Cell), k.Shift);
    if (k.Speed >= 0 && speeds[k.Speed] != 0) s.VelocityX = speeds[k.Speed] * dir;
  }
  if (f == 5) {
    s.SheetIndex = 1;
    Ctl().ActionRank = 1;
  } else if (f == 35) {
    // The next step is frame 6, so the key of frame 5 is not played again; the key at 35 shows
    // scRun1 in its place. A lap is 30 frames. While sliding, frame 10 of every lap drops the
    // speed back to 4 until frame 20.
    s.StateFrame = 5;  // the run goes round again
  }
}

void Tsarah::DashBrake(int32_t f, bool keepSpeed) {
  TPlayerStatus& s = Self();
  const int32_t dir = s.SpriteDir;
  if (f == 51) {
    s.SheetIndex = 1;
    SetSpriteCellShifted(SC(scBrake), 0);
    s.DrawShiftY = 0;
    // Without keepSpeed she brakes at 3 pixels for frames 51-55 and 1 for 56-60, 20 pixels in all.
    // With it, the speed the caller came in with is left alone.
    if (!keepSpeed) s.VelocityX = 3 * dir;
  } else if (f == 56 && !keepSpeed) {
    s.VelocityX = dir;
  }
  if (f % 2 != 0) BattleEffects->SpawnEffect(8, s.X - 10 * dir, s.Y + 2, dir);
}

// Runs in stages kept in StateFrame: 1-9 wind up and hop, up to 100 the flight, 101-112 the slide
// on the floor, above 200 the optional back flip, which ends in the landing state.
void Tsarah::StateBackDash() {
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  const int32_t f = s.StateFrame;
  const int32_t dir = s.SpriteDir;
  const float fdir = F32(dir);
  if (f <= 9) {
    if (f == 1) {
      c.ActionRank = 9;
      s.SheetIndex = 1;
      SetSpriteCell(SC(scBackDash1));
    } else if (f == 5) {
      SetSpriteCellShifted(SC(scBackDash2), -3);
      s.X -= 3 * dir;
    } else if (f == 9) {  // the hop
      SetSpriteCellShifted(SC(scBackDash2), -3);
      const float imageAngle = Neutral.HopImageUpright ? 0.0f : s.SpriteAngle;
      SpawnObject(okAfterImage, s.X - 20 * dir, s.Y - s.HalfHeight, 0, imageAngle);
      s.X -= 8 * dir;
      s.VelocityX = -7 * dir;
      // Airborne must be read before it is set below: a back dash begun in the air gets a much
      // smaller lift, -1 against -5.
      if (s.Airborne != 0) {
        s.JumpVelocity = -1;
        s.GravityDivisor = 28;
      } else {
        s.JumpVelocity = -5;
        s.GravityDivisor = 20;
      }
      s.AirTime = 0;
      s.Airborne = 1;
    }
    return;
  }
  if (f <= 100) {
    s.X += s.VelocityX;
    if (f == 18) {
      s.VelocityX = -6 * dir;
      SetSpriteCellShifted(SC(scBackDash3), -2);
    }
    // Holds the flight at 90 until she touches down. The landing test comes after this line so
    // that its 100 is not overwritten, and the next step opens the slide at 101.
    if (s.StateFrame > 90) s.StateFrame = 90;
    if (s.Airborne == 0) {
      s.StateFrame = 100;
      s.VelocityX = -4 * dir;
      SetSpriteCellShifted(SC(scBrake), 0);
      SystemSound("wsto.wav", 3, 1.0f);
    }
    return;
  }
  if (f <= 200) {  // the slide
    // She moves before the speed changes, so each new speed counts from the following frame: three
    // frames of 4, two of 2 and seven of 1 make a slide of 23 pixels.
    s.X += s.VelocityX;
    if (f == 103) s.VelocityX = -2 * dir;
    if (f == 105) s.VelocityX = -dir;
    if (f == 108) SetSpriteCell(SC(scBackDash1));
    if (f % 2 != 0) BattleEffects->SpawnEffect(8, s.X, s.Y + 3, dir);
    if (f == 112) {
      // The flip is decided on frame 112 alone. With FlipOnUpPress KeyUp must be exactly 1 on that
      // frame; otherwise any value above 0 will do. Back must be held in both cases.
      const bool up = Neutral.FlipOnUpPress ? c.KeyUp == 1 : c.KeyUp > 0;
      if (c.AxisX * dir < 0 && up) {  // the back flip
        s.StateFrame = 200;
        s.VelocityX = -5 * dir;
        s.SheetIndex = 2;
        SetSpriteCellShifted(SC(scFlip1), -2);
        s.AirTime = -1;
        s.JumpVelocity = -9;
        s.GravityDivisor = 24;
        // Without this the test at the end of the method would send her to the landing on the
        // first flip frame.
        s.Airborne = 1;
        s.SpriteAngle = -0.125f * fdir;
        AfterImageEmitter(30);
      } else {
        EnterState(bsStand);
      }
    }
    return;
  }
  s.X += s.VelocityX;
  switch (f) {
    case 205:
      SetSpriteCell(SC(scFlip2));
      s.SpriteAngle = 0.1f * fdir;
      break;
    case 209:
      s.SpriteAngle = -0.1f * fdir;
      break;
    case 213:
      s.SpriteAngle = -0.3f * fdir;
      s.VelocityX = -4 * dir;
      break;
    case 217:
      s.SpriteAngle = -0.5f * fdir;
      break;
    case 221:
      s.SpriteAngle = -0.7f * fdir;
      break;
    case 225:
      SetSpriteCellShifted(SC(scFlip1), -2);
      s.SpriteAngle = 0.0f;
      break;
    default:
      break;
  }
  if (s.Airborne == 0) EnterState(bsLanding);
}

// The landing slides out: the speed falls by one on odd frames.
void Tsarah::StateLanding() {
  TPlayerStatus& s = Self();
  const int32_t f = s.StateFrame;
  if (f == 1) {
    SetSpriteCell(SC(scTakeOff));
    s.SheetIndex = 0;
    // Clears the tilt that an air dash or a flip may still have on touching down.
    s.SpriteAngle = 0.0f;
    Hang.AirJumpCount = 0;
    SystemSound("wsto.wav", 3, 1.0f);
    Ctl().ActionRank = 1;
  } else if (f == 5) {
    SetSpriteCell(SC(scSettle));
  }
  // The speed drops before the move. Entering with 6 she slides 5, 5, 4, 4, 3, 3, 2, 2, which is
  // 28 pixels over eight frames, and StateStand clears the 2 left over.
  if (f % 2 != 0) {
    if (s.VelocityX > 0) {
      s.VelocityX -= 1;
    } else if (s.VelocityX < 0) {
      s.VelocityX += 1;
    }
  }
  s.X += s.VelocityX;
  if (f >= 8) EnterState(bsStand);
}

// The intro: against character 5 she skips the middle and repeats one beat five times.
void Tsarah::StateIntro() {
  TPlayerStatus& s = Self();
  const bool five = Selection.Players[Opponent].CharId == 5;
  switch (s.StateFrame) {
    case 1:
      s.SheetIndex = 3;
      // HitStunFrames serves as the beat counter for the branch against character 5, so it has to
      // start from 0.
      s.HitStunFrames = 0;
      SetSpriteCell(SC(scIntro1));
      break;
    case 20:
      SetSpriteCell(SC(scIntro2));
      if (!five) PlayRandomVoice({23, 42});
      break;
    case 25:
    case 35:
    case 45:
      SetSpriteCell(SC(scIntro2));
      break;
    case 30:
    case 40:
      SetSpriteCell(SC(scIntro1));
      break;
    case 60:
      SetSpriteCell(SC(scIntro3));
      break;
    case 64:
      SetSpriteCell(SC(scIntro4));
      break;
    case 68:
      SetSpriteCell(SC(scIntro5));
      if (five) {
        PlayVoice(27, 1.0f);
        // Joins the repeated beat: the next step is 142, so frames 74-140 are passed over.
        s.StateFrame = 141;
      }
      break;
    case 74:
    case 84:
    case 90:
      SetSpriteCell(SC(scIntro6));
      break;
    case 82:
    case 88:
    case 94:
    case 105:
    case 115:
      SetSpriteCell(SC(scIntro5));
      break;
    case 100:
    case 110:
    case 145:
      SetSpriteCell(SC(scIntro7));
      break;
    case 140:
    case 156:
      // Both paths meet here and go on from 201 to the shared ending.
      s.StateFrame = 200;
      break;
    case 150:
      SetSpriteCell(SC(scIntro5));
      s.HitStunFrames += 1;
      // One beat is the nine frames 142-150. The fifth pass leaves the count at 5, and the counter
      // runs on to 156.
      if (s.HitStunFrames < 5) s.StateFrame = 141;
      break;
    case 201:
      SetSpriteCell(SC(scIntro8));
      break;
    case 206:
      SetSpriteCell(SC(scIntro9));
      break;
    case 211:
      SetSpriteCell(SC(scIntro10));
      break;
    case 231:
      EnterState(bsStand);
      break;
    default:
      break;
  }
}

// Two win poses, chosen by the fight frame; each holds its last cells.
void Tsarah::StateWinPose() {
  TPlayerStatus& s = Self();
  const bool one = Selection.Players[Opponent].CharId == 1;
  switch (s.StateFrame) {
    case 1:
      // Two of every four fight frames pick the second pose. Its frames are 200 higher, so either
      // pose shows its first picture on the fortieth step.
      if ((FightFrame & 2) == 2) s.StateFrame = 201;
      break;
    case 40:
      s.SheetIndex = 2;
      SetSpriteCellShifted(SC(scWinA1), 0);
      if (one) {
        PlayVoice(32, 1.0f);
      } else {
        PlayRandomVoice({30, 31});
      }
      break;
    case 47:
      SetSpriteCellShifted(SC(scWinA2), 0);
      break;
    case 52:
      SetSpriteCellShifted(SC(scWinA3), 0);
      break;
    case 57:
      s.SheetIndex = 0;
      SetSpriteCellShifted(SC(scWinKneel), 0);
      break;
    case 99:
      // Frames 61-98 have no case, so the kneeling picture simply stays. Without the loop the
      // counter would run on to 240 and start the second pose.
      s.StateFrame = 60;
      break;
    case 240:
      s.SheetIndex = 3;
      SetSpriteCellShifted(SC(scWinB1), -2);
      if (one) {
        PlayVoice(28, 1.0f);
      } else {
        PlayRandomVoice({29, 28});
      }
      break;
    case 245:
      s.SheetIndex = 1;
      SetSpriteCellShifted(SC(scWinB2), 0);
      break;
    case 251:
    case 291:
    case 305:
    case 313:
      SetSpriteCellShifted(SC(scWinB3), -3);
      break;
    case 286:
    case 301:
    case 309:
      SetSpriteCellShifted(SC(scWinB4), -3);
      break;
    case 399:
      // Holds the last picture in the same way, circling through frames that have no case.
      s.StateFrame = 330;
      break;
    default:
      break;
  }
}
