// Tchain2's new special moves and its super: the flame burst "炎衝破" (24-26), the
// flame rush ending in a somersault (27-29) and "禁手朱雀" (66).
#include "fighters/tchain2/tchain2.h"

#include "media/random.h"
#include "state/game_state.h"

// In super release a move adds a burst ring late and drops its rank to 0.
void Tchain2::ReleaseRing() {
  if (Self().ReleaseMode != 2) return;
  StockBurst();
  Ctl().ActionRank = 0;
}

// Moves 24-26, "炎衝破": a step-in palm sending flame bursts, then a stream of embers.
void Tchain2::MoveEnshoHa() {
  if (MoveHeld()) return;
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  // f keeps the frame this call began with. The jumps below write s.MoveFrame, so the switch and
  // the ember window still go by the old number, and the new count is first seen on the next call.
  const int32_t f = s.MoveFrame;
  const int32_t move = s.Move;
  const bool air = s.Airborne != 0;
  if (f >= 41) {
    SetBasicState(bsStand);
    s.Move = 0;
    if (s.Airborne != 0) s.HitStunFrames = 9;  // the fall's rank from airborne frame 8
    return;
  }
  const auto burst = [&] { SpawnObject(t2FlameBurst, s.X + 36 * s.Facing, s.Y - 50, 1); };
  switch (f) {
    case 1: {
      static constexpr TMoveOpening kOpening{.Rank = 30, .Recovery = 15, .Invulnerable = 1, .Name = "炎衝破",
                                             .Charge = 20, .CountUse = 0};
      Cell(c2Burst1);
      OpenMove(kOpening);
      s.DrawShiftX = 0;
      // On the ground the fighter stops dead. In the air he keeps the drift he came in with, and
      // only a drift of exactly 0 becomes 1 forward.
      if (!air) {
        s.VelocityX = 0;
      } else if (s.VelocityX == 0) {
        s.VelocityX = s.SpriteDir;
      }
      break;
    }
    case 4:
      CellShifted(c2Burst2, -10);
      // Move 24 is the short form: it reaches the same keyed frames by jumping from 4 to 6, 11 to
      // 14 and 15 to 18. With the counter stepping by one between calls, that drops 2, 3 and 3
      // frames, 8 in all.
      if (move == 24) s.MoveFrame = 6;
      break;
    case 8:
      Cell(c2Burst3);
      LeanForward(4);
      StepForward(2);
      // HitReaction is borrowed as a note that the move was airborne on frame 8. Frame 11 reads
      // the note and not air, which is taken afresh each call, so a landing in between does not
      // switch branches.
      s.HitReaction = 0;
      if (air) {
        s.HitReaction = 1;
        burst();
      } else if (move == 24) {
        s.VelocityX = s.SpriteDir;
        burst();
      } else {
        // Moves 25 and 26 hold their burst back until frame 11 and slide first, while move 24 and
        // the air form send theirs here. Either way one pass spawns one burst.
        s.VelocityX = (move == 25 ? 3 : 6) * s.SpriteDir;
      }
      break;
    case 11:
      Cell(c2Burst4);
      SystemSound("wflm.wav", 3, 1.0f);
      s.Invulnerable = 0;
      if (s.HitReaction == 1) {
        s.VelocityX = 0;
        s.MoveFrame = 14;
        s.JumpVelocity = -3;
        s.AirTime = -2;
      } else {
        // The slide speeds up to 4, 6 or 9 for moves 24, 25 and 26. With frames 8-10, 11-14 and
        // 15-18, move 25 covers 9 + 24 + 4 = 37 and move 26 covers 18 + 36 + 4 = 58, not counting
        // StepForward.
        s.VelocityX += 3 * s.SpriteDir;
        if (move == 24) {
          s.MoveFrame = 14;
        } else {
          burst();
        }
      }
      break;
    case 15:
      Cell(c2Burst5);
      LeanForward(9);
      StepForward(2);
      // In the air the palm kicks him backwards at 5 until frame 28 eases it to 3. On the ground
      // he creeps on at 1 until frame 19 stops him.
      s.VelocityX = (air ? -5 : 1) * s.SpriteDir;
      if (move == 24) s.MoveFrame = 18;
      break;
    case 19:
      if (air) {
        Cell(c2FinishAir);
      } else {
        s.VelocityX = 0;
        Cell(c2FinishGround);
      }
      LeanForward(19);
      StepForward(2);
      break;
    case 28:
      ReleaseRing();
      if (air) {
        s.VelocityX = -3 * s.SpriteDir;
      } else {
        Cell(c2GroundRecovery);
      }
      break;
    default:
      break;
  }
  // The step comes after the switch, so a speed set on a keyed frame already counts on that frame.
  s.X += s.VelocityX;
  // This return also bounds the follow-up below: its buttons are read on frames 23 to 35 only.
  if (f < 23 || f > 35) return;
  const int32_t emberY = s.Y - 20 - 4 * Random(15);
  // The embers start in front of him and drift back at 1 to 5, cycling with the frame: 4 on frame
  // 23, 5 on frame 24, 1 on frame 25.
  SpawnParticle(t2Ember, s.X + 20 * s.SpriteDir, emberY, 1.0f, -(s.MoveFrame % 5 + 1) * s.SpriteDir, 0);
  // The follow-up: move 24 on the ground with the second motion done restarts as 25
  // (B) or 26 (C), paid already.
  if (move != 24 || s.Airborne != 0 || s.MotionState[2] != 10) return;
  // B is tested first, so it wins when both buttons read 1 on the same frame.
  if (c.ButtonHold[1] == 1) {
    StartMove(25);
  } else if (c.ButtonHold[2] == 1) {
    StartMove(26);
  }
}

// Moves 27-29: the flame rush, two rising slashes that lift the opponent, then a
// somersault heel kick.
void Tchain2::MoveSanrenge() {
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  if (s.HitPause > 0) {  // the rush's hit pause runs down twice as fast
    s.HitPause -= 2;
    // Taking one off cancels the counter's normal advance, so the move stays on its frame during
    // the pause and no keyed frame is passed over.
    s.MoveFrame -= 1;
    return;
  }
  const int32_t f = s.MoveFrame;
  const int32_t move = s.Move;
  const float dir = static_cast<float>(s.SpriteDir);
  if (move == 29 && f % 6 == 0) SpawnObject(okAfterImage, s.X, s.Y - s.HalfHeight);
  const auto slash = [&](int32_t variant, int32_t damage) {
    // The two arguments that hold a position in other spawns carry the slash's variant and damage
    // here.
    CarryFlag(Object(SpawnObject(tkHeavySlash, variant, damage, 1))).SetInt(1);  // the launch flag
  };
  switch (f) {
    case 1: {
      static constexpr TMoveOpening kOpening{.Rank = 99, .Recovery = 10, .Name = ChainNameSanrenge, .Charge = 25,
                                             .ExMove = 29, .ExName = ChainNameGorenbotaru};
      Cell(c2CrouchStart);
      OpenMove(kOpening);
      s.VelocityX = 0;
      s.HitStunFrames = 1;  // one repeat allowed
      s.HitReaction = 0;
      break;
    }
    case 2:
      if (move == 29) ThawFlashObjects();
      break;
    case 6:
      Cell(c2Rising);
      s.VelocityX = 3 * s.Facing;
      s.JumpVelocity = -4;
      s.AirTime = -4;
      s.GravityDivisor = 62;
      s.Airborne = 1;
      if (move != 29) {
        PlayRandomVoice({36, 2, -1});
      } else if (s.HitReaction == 1) {
        // HitReaction is 1 here only on the repeat pass, when the first pass already drew voice
        // 37. Keeping it avoids playing 37 twice and still selects its partner, voice 38, on frame
        // 35.
        PlayRandomVoice({2, -1});
      } else {
        s.HitReaction = Random(2);
        if (s.HitReaction == 1) {
          PlayVoice(37, 1.0f);
        } else {
          PlayRandomVoice({2, -1});
        }
      }
      break;
    case 11:
      Cell(c2RushC1);
      ShiftF(10);
      slash(1, 133);
      s.Invulnerable = 0;
      break;
    case 15:
      Cell(c2RushC2);
      s.DrawShiftX = 0;
      break;
    case 19:
      Cell(c2RushC3);
      break;
    case 21:
      Cell(c2RushC4);
      break;
    case 23:
      Cell(c2RushC5);
      s.VelocityX = 3 * s.Facing;
      if (!VoicePlaying() && s.HitReaction == 0) PlayRandomVoice({3, -1});
      break;
    case 26:
      Cell(c2RushC6);
      ShiftF(10);
      slash(0, 109);
      break;
    case 31:
      Cell(c2RushC7);
      LeanForward(5);
      // Move 29 runs the slashes twice. Going back to 1 resumes at frame 2, so the opening is not
      // run or charged again and HitReaction survives. Clearing HitStunFrames lets the second pass
      // go on to frame 35. The damage passed is 133 + 109 per pass, 484 over both.
      if (move == 29 && s.HitStunFrames == 1) {
        s.MoveFrame = 1;
        s.HitStunFrames = 0;
      }
      break;
    case 35:
      Cell(c2Somersault1);
      s.DrawShiftX = 0;
      s.SpriteAngle = 0.2f * dir;
      // The new arc starts from the present vertical speed with 2 taken off, so it bends the path
      // instead of restarting the jump: falling at 3 becomes falling at 1.
      s.JumpVelocity = s.VelocityY - 2;
      s.AirTime = 0;
      SystemSound("wkaze1.wav", 3, 0.9f);
      if (s.HitReaction == 1) {
        PlayVoice(38, 1.0f);
      } else if (!VoicePlaying()) {
        PlayRandomVoice({5, 6});
      }
      break;
    case 38:
      s.SpriteAngle = 0.4f * dir;
      break;
    case 40:
      s.SpriteAngle = 0.6f * dir;
      s.VelocityX = 0;
      break;
    case 42:
      s.SpriteAngle = 0.8f * dir;
      Cell(c2Somersault2);
      s.VelocityX = -3 * s.SpriteDir;
      s.JumpVelocity = -1;
      s.AirTime = -1;
      break;
    case 44:
      s.SpriteAngle = 0.0f;
      SpawnObject(6, 0, 0);
      break;
    case 48:
      Cell(c2Somersault3);
      LeanForward(16);
      s.VelocityX = -2 * s.SpriteDir;
      break;
    case 52:
      ReleaseRing();
      Cell(c2Somersault4);
      s.DrawShiftX = 0;
      break;
    case 59:
      SetBasicState(bsStand);
      s.Move = 0;
      if (s.Airborne != 0) {
        // The fall is held at rank 15 from airborne frame 8; free in super release.
        s.HitStunFrames = s.ReleaseMode == 2 ? 0 : 15;
        if (s.ReleaseMode == 2) c.ActionRank = 0;
      }
      break;
    default:
      break;
  }
  s.X += s.VelocityX;
}

// Move 66, "禁手朱雀": an opening burst; when it hits, a rush, a launcher and a rising
// flight that throws seven flame columns.
void Tchain2::SuperKinshuSuzaku() {
  // The three parts share one frame counter and hand over by writing it: a hit opening sets 100 to
  // enter the rush, and the rush runs past 180 into the flight.
  if (MoveHeld()) return;
  const int32_t f = Self().MoveFrame;
  if (f <= 100) {
    SuperOpening(f);
  } else if (f <= 180) {
    SuperRush(f);
  } else {
    SuperFlight(f);
  }
}

void Tchain2::SuperOpening(int32_t f) {
  TPlayerStatus& s = Self();
  switch (f) {
    case 1: {
      static constexpr TMoveOpening kOpening{.Rank = 99, .Recovery = 8, .Name = "禁手朱雀"};
      Cell(c2Opening1);
      OpenMove(kOpening);
      // The move itself only clears and reads this count. It must start at 0 because frame 74
      // tests for exactly 1 and frame 135 for exactly 2.
      SuperHitCount = 0;
      s.VelocityX = 0;
      s.JumpVelocity = 0;
      break;
    }
    case 5:
      Cell(c2Opening2, false);
      break;
    case 9:
      Cell(c2Opening3);
      SpawnObject(t2SuperBurst, s.X + 36 * s.Facing, s.Y - 50, 1);
      break;
    case 12:
      Cell(c2Flash);
      // The charge is halved here and not in the opening, so a super broken off before frame 12
      // has not lost it.
      s.Charge = s.Charge / 2;
      StartSuperFlash();
      SpawnObject(okCutIn, 0, 0);
      break;
    case 52:
      EndFlash();
      s.Invulnerable = 1;
      BattleInfo.FlashTimer = 40;
      BattleInfo.FlashColor = 0x66000000;
      SystemSound("wflm.wav", 3, 1.0f);
      PlayRandomVoice({43});
      break;
    case 60:
      Cell(c2Opening4, false);
      LeanForward(8);
      break;
    case 66:
      Cell(c2Opening5);
      LeanForward(12);
      break;
    case 74:
      Cell(c2Opening6, false);
      if (SuperHitCount == 1) {  // the burst hit: in front of the opponent for the rush
        s.MoveFrame = 100;
        // He is set 40 short of the opponent on his own side: with the opponent at 300, he stands
        // at 260 facing right or 340 facing left.
        s.X = Opp().X - 40 * s.SpriteDir;
        s.DrawShiftX = 0;
        s.VelocityX = 0;
        BattleInfo.FlashTimer = 140;
      }
      break;
    case 90:
      EndMove(bsStand);  // the burst missed
      break;
    default:
      break;
  }
}

void Tchain2::SuperRush(int32_t f) {
  TPlayerStatus& s = Self();
  const auto strike = [&](int32_t stateOffset) {
    SpawnObject(t2LauncherBox, s.X + 36 * s.Facing, s.Y - 50, stateOffset);
  };
  switch (f) {
    case 101:
    case 115:
      Cell(c2Rush1);
      if (f == 101) s.VelocityX = s.SpriteDir;
      break;
    case 104:
    case 118:
      Cell(c2Rush2);
      StepForward(5);
      LeanForward(7);
      // The speed holds until the next change: 17 frames at 1, 13 at 3 from here, then 4 at 1 from
      // frame 131, 60 in all besides StepForward.
      if (f == 118) s.VelocityX = 3 * s.SpriteDir;
      strike(0);
      break;
    case 108:
      Cell(c2Rush3);
      s.DrawShiftX = 0;
      break;
    case 111:
      Cell(c2Rush4);
      StepForward(5);
      LeanForward(10);
      strike(0);
      break;
    case 122:
      Cell(c2Ember);
      s.DrawShiftX = 0;
      for (int32_t i = 0; i < 11; ++i) {
        const int32_t vy = -1 - Random(7);
        // The integer division rounds toward zero, so the eleven embers fan out evenly to both
        // sides: -7, -6, -4, -3, -1, 0, 1, 3, 4, 6, 7.
        SpawnParticle(t2Ember, s.X + 20 * s.SpriteDir, s.Y - 50, 1.0f, (3 * i - 15) / 2, vy);
      }
      break;
    case 126:
      Cell(c2Launcher1);
      break;
    case 131:
      Cell(c2Launcher2);
      strike(3);
      s.VelocityX = s.SpriteDir;
      break;
    case 135:
      Cell(c2Launcher3);
      s.VelocityX = 0;
      if (SuperHitCount == 2) {
        PlayRandomVoice({55});
      } else {
        // Only the wait and poses up to frame 170 are dropped; the flight still follows from frame
        // 181.
        s.MoveFrame = 170;  // no launch: no follow poses
      }
      break;
    case 145:
      Cell(c2Follow1);
      break;
    case 149:
      Cell(c2Follow2);
      break;
    case 156:
      Cell(c2Follow3);
      break;
    case 160:
      Cell(c2Follow4);
      break;
    default:
      break;
  }
  s.X += s.VelocityX;
}

void Tchain2::SuperFlight(int32_t f) {
  TPlayerStatus& s = Self();
  // The columns' lock counts down in the flight only; the landing's hold leaves it.
  if (f <= 359 && s.HitStunFrames > 0) s.HitStunFrames -= 1;
  if (f >= 361) {
    if (f >= 367) EndMove(bsStand);
    return;
  }
  // Airborne is still 0 before the take-off on frame 195, so the landing test must not run from
  // the start of the flight. Jumping to 360 drops any columns left and begins the short hold
  // above, which ends on frame 367.
  if (f >= 204 && f <= 359 && s.Airborne == 0) {
    s.MoveFrame = 360;
    SystemSound("wsto.wav", 3, 1.0f);
    s.VelocityX = 0;
    s.SpriteAngle = 0.0f;
    Cell(c2SuperLanding, false);
    return;
  }
  const float face = static_cast<float>(s.Facing);
  const auto column = [&](float angle, int32_t dx, int32_t dy) {
    // The angle goes through FlameAngle and not through the spawn's arguments, so it has to be
    // written before the column is spawned.
    FlameAngle = angle;
    SpawnObject(t2FlameColumn, s.X + dx * s.Facing, s.Y - dy);
  };
  switch (f) {
    case 184:
      Cell(c2Flight1);
      s.VelocityX = 0;
      s.HitReaction = 0;
      break;
    case 190:
      Cell(c2Flight2);
      PlayRandomVoice({40});
      break;
    case 195:
      Cell(c2KickA);
      // The seven columns sweep from 0.08 through 0 on frame 203 to -0.1 on frame 220, in steps of
      // 0.04 and then 0.025. The direction factor mirrors the sweep when he faces the other way.
      column(0.08f * static_cast<float>(s.SpriteDir), 20, 50);
      s.HitStunFrames = 0;
      s.JumpVelocity = -9;
      s.AirTime = -6;
      s.GravityDivisor = 54;
      s.Airborne = 1;
      s.VelocityX = 2 * s.Facing;
      s.Y -= 10;
      ShiftF(6);
      SystemSound("wflm.wav", 3, 1.0f);
      break;
    case 199:
      column(0.04f * static_cast<float>(s.SpriteDir), 25, 55);
      BattleInfo.FlashTimer = 90;
      break;
    case 203:
      column(0.0f, 30, 55);
      break;
    case 207:
      Cell(c2KickB);
      column(-0.025f * face, 30, 55);
      break;
    case 211:
      s.VelocityX = s.Facing;
      s.SpriteAngle = -0.2f * face;
      column(-0.05f * face, 35, 55);
      break;
    case 215:
      Cell(c2KickA);
      s.SpriteAngle = 0.26f * face;
      column(-0.075f * face, 20, 65);
      break;
    case 220:
      Cell(c2Fall);
      s.SpriteAngle = 0.06f * face;
      column(-0.1f * face, 20, 70);
      s.Invulnerable = 0;
      BattleInfo.FlashTimer = 40;
      break;
    default:
      break;
  }
}
