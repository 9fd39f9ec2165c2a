// Command recognition: the six motion detectors, the command interpreter with its
// priorities, thresholds and costs, and the dash windows and air recovery.
//
// Directions are facing-relative here: the fighter's input step has multiplied
// AxisX by Facing, so +1 is toward the opponent.
#include "battle/fighter_base.h"
#include "state/game_state.h"

namespace {

// Lies above the intermediate steps the detectors store (1 to 4), so a finished motion fails the
// tests for st <= 1 and cannot start afresh until its state is taken back.
constexpr int16_t MotionDone = 10;

void Set(int16_t& state, int16_t& timer, int16_t s, int16_t t) {
  state = s;
  timer = t;
}

// Reached when no step matched in this call, so a fitting input still advances the motion even if
// its timer already stands at 0.
void ExpireIfTimedOut(int16_t& state, int16_t timer) {
  if (timer == 0) state = 0;
}

}  // namespace

void Tcch::UpdateMotions() {
  // Detector 1 also writes steps of motion 6, so it runs first and detector 6 sees the value of
  // the same frame.
  DetectMotion1();
  DetectMotion2();
  DetectMotion3();
  DetectMotion6();
  DetectMotion5();
}

// Down, release, down.
void Tcch::DetectMotion1() {
  TPlayerStatus& s = Self();
  const bool down = Ctl().KeyDown == 1;
  int16_t& st = s.MotionState[1];
  int16_t& tm = s.MotionTimer[1];
  // Releasing down takes a finished double tap back to step 2. Motion 1 is therefore complete for
  // a button only while the second press is held, and for no more than 14 timer ticks; another tap
  // completes it again.
  if (!down && st == MotionDone) {
    Set(st, tm, 2, 11);
    Set(s.MotionState[6], s.MotionTimer[6], 4, 11);
  } else if (down && st == 2) {
    Set(st, tm, MotionDone, 14);
    // A triple tap runs: second press sets 3, release sets 4, third press lets detector 6 finish.
    // On that third press this branch runs again, and without the test it would turn the 4 back
    // into 3.
    if (s.MotionState[6] < 3) Set(s.MotionState[6], s.MotionTimer[6], 3, 11);
  } else if (!down && st == 1) {
    Set(st, tm, 2, 11);
  } else if (down && st <= 1) {
    Set(st, tm, 1, 11);
  } else {
    ExpireIfTimedOut(st, tm);
  }
}

// Pure down, then pure forward.
void Tcch::DetectMotion2() {
  TPlayerStatus& s = Self();
  const TPlayerControl& c = Ctl();
  int16_t& st = s.MotionState[2];
  int16_t& tm = s.MotionTimer[2];
  // A vertical direction cancels a finished motion 2 at once, so the forward special does not come
  // out of a new crouch. Motion 3 has no such cancel and lasts until its timer ends.
  if (c.AxisY != 0 && st == MotionDone) {
    st = 0;
  } else if (c.AxisX == 1 && c.AxisY == 0 && st == 1) {
    Set(st, tm, MotionDone, 12);
  } else if (c.KeyDown == 1 && c.AxisX == 0 && st <= 1) {
    // Each frame of pure down renews the timer, so the hold may be of any length. A diagonal on
    // the way to forward matches no branch and uses up the 10 ticks.
    Set(st, tm, 1, 10);
  } else {
    ExpireIfTimedOut(st, tm);
  }
}

// Pure down, then pure back.
void Tcch::DetectMotion3() {
  TPlayerStatus& s = Self();
  const TPlayerControl& c = Ctl();
  int16_t& st = s.MotionState[3];
  int16_t& tm = s.MotionTimer[3];
  if (c.AxisX == -1 && c.AxisY == 0 && st == 1) {
    Set(st, tm, MotionDone, 12);
  } else if (c.KeyDown == 1 && c.AxisX == 0 && st <= 1) {
    Set(st, tm, 1, 10);
  } else {
    ExpireIfTimedOut(st, tm);
  }
}

// Down held for at least 25 frames, then pure back, then down. The state counts the
// frames of the hold downwards from 0.
void Tcch::DetectMotion4() {
  TPlayerStatus& s = Self();
  const TPlayerControl& c = Ctl();
  int16_t& st = s.MotionState[4];
  int16_t& tm = s.MotionTimer[4];
  if (c.AxisY == 1 && st == 2) {
    Set(st, tm, MotionDone, 12);
  } else if (c.AxisY == 0 && c.AxisX == -1 && st < -24) {
    Set(st, tm, 2, 11);
  } else if (c.KeyDown == 1 && st <= 0) {
    // Down with a side held counts too, since AxisX is not tested. After 25 frames the state is
    // -25 and passes the test for st < -24; the stop at -120 keeps a long hold within the type.
    if (st > -120) --st;
    tm = 12;
  } else {
    ExpireIfTimedOut(st, tm);
  }
}

// Forward, back, down, forward.
void Tcch::DetectMotion5() {
  TPlayerStatus& s = Self();
  const TPlayerControl& c = Ctl();
  int16_t& st = s.MotionState[5];
  int16_t& tm = s.MotionTimer[5];
  // The latest step is tested first, so one call advances one step at most. Diagonals serve: with
  // the state at 2, down-forward gives 3, and the same direction held gives completion on the next
  // call.
  if (c.AxisX == 1 && st == 3) {
    Set(st, tm, MotionDone, 12);
  } else if (c.AxisY == 1 && st == 2) {
    Set(st, tm, 3, 11);
  } else if (c.AxisX == -1 && st == 1) {
    Set(st, tm, 2, 11);
  } else if (c.AxisX == 1 && st <= 1) {
    Set(st, tm, 1, 12);
  } else {
    ExpireIfTimedOut(st, tm);
  }
}

// Triple tap of down on the ground; its first steps are set by detector 1.
void Tcch::DetectMotion6() {
  TPlayerStatus& s = Self();
  const bool down = Ctl().KeyDown == 1;
  int16_t& st = s.MotionState[6];
  int16_t& tm = s.MotionTimer[6];
  if (!down && st == MotionDone) {
    Set(st, tm, 4, 11);
  } else if (down && st == 4 && s.Airborne == 0) {
    Set(st, tm, MotionDone, 14);
  } else {
    ExpireIfTimedOut(st, tm);
  }
}

// Takes slot k (1 to 4) and button variant v (0 to 2). An empty slot changes nothing and returns
// false; otherwise the meter is spent at once, so a caller must stop after true or pay twice.
bool Tcch::TrySpecialSlot(int32_t k, int32_t v) {
  TPlayerStatus& s = Self();
  const int32_t move = s.Airborne != 0 ? s.AirSpecial[k] : s.GroundSpecial[k];
  if (move == 0) return false;
  s.RequestedMove = static_cast<int16_t>(move + v);
  Ctl().ActionRank = 50;
  SpendMeter(s.SpecialCost[v + 1][k]);
  return true;
}

void Tcch::InterpretCommand() {
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();

  // The detectors' timers are counted in calls of this method.
  for (int i = 1; i <= 6; ++i) {
    if (s.MotionTimer[i] > 0) --s.MotionTimer[i];
  }
  if (s.ExtraMotionTimer > 0) --s.ExtraMotionTimer;
  s.RequestedMove = 0;
  // A press stays valid for BufferWindow counts of its hold: with a window of 5, counts 1 to 5
  // pass and 6 does not.
  auto pressed = [&c](int b) { return c.ButtonHold[b] >= 1 && c.ButtonHold[b] <= c.BufferWindow; };
  const bool a = pressed(0);
  const bool b = pressed(1);
  const bool cBtn = pressed(2);
  const bool d = pressed(3);
  auto complete = [&s](int k) { return s.MotionState[k] == MotionDone; };

  // Button D: motion moves, super release, release mode.
  if (d) {
    if (c.ActionRank <= 10) {
      // No break here: the lowest completed motion is written last and wins, so 2 beats 3 and 4.
      for (int k = 4; k >= 2; --k) {
        if (complete(k)) {
          s.RequestedMove = static_cast<int16_t>(s.MotionMove[k]);
          c.ActionRank = 50;
        }
      }
    }
    if (s.Airborne == 0 && s.ReleaseMode != 2) {
      if (complete(1) && s.Charge >= 600 && c.ActionRank <= 30 && s.ChargeDecayTarget == 0) {
        s.RequestedMove = mvSuperRelease;
        c.ActionRank = 99;
        return;
      }
      if (c.ActionRank <= 10 && s.ChargeDecayTarget == 0) {
        s.RequestedMove = mvToggleRelease;
        // Rank 20 instead of 50 leaves the toggle replaceable further down in this call, by a
        // super (limit 30) or a charged special (limit 20) when C is pressed too.
        c.ActionRank = 20;
      }
    }
  }

  // Supers and specials, only with meter in hand (the cost may drive it below 0).
  if (s.Meter > 0) {
    if (cBtn && s.Charge >= 800 && c.ActionRank <= 30) {
      const bool superMotion[4] = {false, complete(5), complete(6), s.ExtraMotionState == MotionDone};
      for (int n = 1; n <= 3; ++n) {
        if (superMotion[n] && s.SuperCost[n] > 0) {
          s.RequestedMove = static_cast<int16_t>(65 + n);
          c.ActionRank = 99;
          SpendMeter(s.SuperCost[n]);
          return;
        }
      }
    }
    if (cBtn) {
      for (int k = 4; k >= 1; --k) {
        if (!complete(k)) continue;
        if (s.SpecialHasEx[k] != 0) {
          // With 500 charge C gives variant 2; below that it falls back to variant 1, the one
          // button B gives. Slots without that distinction give variant 2 at any charge.
          if (s.Charge >= 500 && c.ActionRank <= 20) {
            if (TrySpecialSlot(k, 2)) return;
          } else if (s.Charge < 500 && c.ActionRank <= 10) {
            if (TrySpecialSlot(k, 1)) return;
          }
        } else if (c.ActionRank <= 10) {
          if (TrySpecialSlot(k, 2)) return;
        }
      }
    }
    if (c.ActionRank > 10) return;
    if (b || a) {
      const int32_t variant = b ? 1 : 0;
      for (int k = 4; k >= 1; --k) {
        if (complete(k) && TrySpecialSlot(k, variant)) break;
      }
    }
  }

  if (s.RequestedMove != 0) {
    c.ActionRank = 50;
    return;
  }

  // Normal moves: only the strongest pressed button counts.
  if (s.GuardStance != 0 || s.HitPause > 2) return;
  int32_t button = cBtn ? 2 : b ? 1 : a ? 0 : -1;
  if (button < 0) return;
  struct Normal {
    int32_t move;
    int32_t rank;
  };
  // Ranks interleave the stances: at ActionRank 3, standing B (3) and crouching B (4) pass, while
  // crouching A (2) is refused.
  static constexpr Normal kCrouching[3] = {{4, 2}, {5, 4}, {6, 6}};
  static constexpr Normal kAirborne[3] = {{7, 1}, {8, 3}, {9, 5}};
  static constexpr Normal kStanding[3] = {{1, 1}, {2, 3}, {3, 5}};
  const Normal* table = s.Airborne != 0 ? kAirborne : c.KeyDown == 1 ? kCrouching : kStanding;
  const Normal& n = table[button];
  if (c.ActionRank <= n.rank) {
    s.RequestedMove = static_cast<int16_t>(n.move);
    c.ActionRank = 50;
  }
}

// Returns true just in the call that first allows recovery. Forward: a press stores -1, the return
// to neutral opens a window of 10.
bool Tcch::CheckDashAndRecovery() {
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  int32_t& f = s.DashForwardWindow;
  int32_t& bw = s.DashBackWindow;

  if (f > 0) --f;
  if (c.AxisX == 0) {
    if (f == -1) {
      f = 10;
    } else if (f == -2) {
      f = 0;
    }
    if (bw > 0) {
      --bw;
    } else if (bw < 0) {
      ++bw;
    }
    if (bw < 0) bw = -bw;
  } else {
    if (c.AxisX == 1 && f == 0) {
      f = -1;
    } else if (c.AxisX == -1 && bw == 0) {
      // The negative count shortens the window by the length of the hold. A tap of one call leaves
      // -17, and neutral turns it into 16; five calls leave -13, then 12; seventeen leave -1 and
      // no window.
      bw = -18;
    }
    if (bw > 0) {
      --bw;
    } else if (bw < -1) {
      ++bw;
    }
  }

  if (s.Juggled == 0) return false;

  auto recoverySpark = [this, &s]() { BattleEffects->SpawnEffect(11, s.X, s.Y, s.Facing); };
  if (s.RecoveryAllowed != 0) {
    // Just a fresh press counts, and A goes before B, B before the dashes. The dashes need their
    // second tap inside an open window, which is then closed so that it cannot serve twice.
    if (c.ButtonHold[0] == 1) {
      SetBasicState(bsGuard);
      c.ActionRank = 99;
      s.GravityDivisor = 48;
      recoverySpark();
    } else if (c.ButtonHold[1] == 1) {
      SetBasicState(bsAirRecovery);
      recoverySpark();
      s.Invulnerable = 1;
      c.ActionRank = 99;
    } else if (c.AxisX == -1 && bw > 0) {
      SetBasicState(bsBackDash);
      recoverySpark();
      bw = 0;
    } else if (c.AxisX == 1 && f > 0) {
      SetBasicState(bsDashForward);
      recoverySpark();
      f = 0;
    }
    return false;
  }

  if (s.StunGauge > 300 && (s.VelocityY > 0 || s.StateFrame >= 100) && s.LaunchFrames > s.RecoveryDelay &&
      KoState == koNone) {
    s.RecoveryAllowed = 1;
    if (c.ControllerType == ctDummy && TrainingOptions.AutoRecover != 0) {
      SetBasicState(bsAirRecovery);
      recoverySpark();
      s.Invulnerable = 1;
      c.ActionRank = 99;
    }
    return true;
  }
  return false;
}
