// The computer opponent: press rhythm, plans, think routines, the action queue, the
// motion executors, level noise, guard cancel; and the training dummy.
#include "battle/cpbattle.h"

#include <string>

#include "battle/records.h"
#include "battle/services.h"
#include "state/game_state.h"

// ThinkCpu draws from it once for each unlocked frame, so an equal seed gives an equal sequence of
// draws.
TRandomGenerator CpuRandom;

void SeedCpuRandom() { CpuRandom.Seed = static_cast<uint32_t>(Selection.Seed); }

namespace {

TPlayerStatus& Own(int32_t p) { return PlayerStatus[p]; }
// Players are numbered 1 and 2, so 3 - p is the opponent; the public entry points reject other
// numbers before coming here.
TPlayerStatus& Other(int32_t p) { return PlayerStatus[3 - p]; }

// The reach of special move m (21..29) in a player's table; 0 for any other move.
int32_t SpecialReachOf(const TPlayerStatus& s, int32_t m) {
  if (m < 21 || m > 29) return 0;
  // Three variants to a motion: move 25 gives row 4 / 3 + 1 = 2 and column 4 % 3 + 1 = 2.
  return s.SpecialReach[(m - 21) / 3 + 1][(m - 21) % 3 + 1];
}

bool InMoveRange(int32_t m, int32_t lo, int32_t hi) { return m >= lo && m <= hi; }

constexpr int32_t NoticeX = 117;
constexpr int32_t NoticeY = 48;
constexpr int32_t TextSize = 9;
constexpr uint32_t TextColour = 0xFFFFFF;
constexpr uint32_t BannerShadow = 0x663355;
constexpr uint32_t NoticeShadow = 0x3355;

}  // namespace

// The direction bits must keep the layout ThinkCpu reads back from InputBits, because the next
// frame starts from the directions packed here.
uint8_t Tcpbattle::TThinkFrame::Bits() const {
  uint8_t bits = 0;
  if (Up) bits |= 0x01;
  if (Right) bits |= 0x02;
  if (Left) bits |= 0x04;
  if (Down) bits |= 0x08;
  if (A) bits |= 0x10;
  if (B) bits |= 0x20;
  if (C) bits |= 0x40;
  if (D) bits |= 0x80;
  return bits;
}

Tcpbattle::Tcpbattle() {
  // The options are global, so building this object resets them. 600 and 6000 are also the values
  // from which the toggles in TrainingDummyInput start their cycles.
  TrainingOptions = TTrainingOptions{};
  TrainingOptions.AutoRecover = 1;
  TrainingOptions.DownGauge = 600;
  TrainingOptions.InitialHP = 6000;
}

void Tcpbattle::RequestAction(int32_t p, int32_t c) {
  if (p != 1 && p != 2) return;
  TPlayerStatus& s = Own(p);
  // A queued special (21 and up) is not replaced until RunQueuedAction has finished it; a plain
  // button action may be overwritten at any time, and by 0 as well, which drops it.
  if (s.AiAction > 20) return;
  s.AiAction = c;
  // RunQueuedAction acts before it counts, so a hold of 6 gives seven frames and a hold of 2 gives
  // three. Specials need the longer time because their motion may have to be entered first.
  s.AiHold = c > 10 ? 6 : 2;
}

// --- small steps -----------------------------------------------------------------

void Tcpbattle::ReleaseSides() {
  Frame.Left = 0;
  Frame.Right = 0;
}

void Tcpbattle::PressForward() {
  ReleaseSides();
  if (Own(Frame.P).Facing == 1) {
    Frame.Right = 1;
  } else {
    Frame.Left = 1;
  }
}

void Tcpbattle::PressBack() {
  ReleaseSides();
  if (Own(Frame.P).Facing == 1) {
    Frame.Left = 1;
  } else {
    Frame.Right = 1;
  }
}

// Frame.Up begins as last frame's output, so calls on successive frames alternate press and
// release instead of holding the key.
void Tcpbattle::ToggleUp() { Frame.Up = Frame.Up != 0 ? 0 : 1; }

// Writes the rhythm bit, not a plain 1: on a frame where Pv is 0 the call leaves the button
// released. Recognition needs that gap, as a button held too long falls out of its buffer window.
// Routines that set Frame.A, B or D directly bypass the rhythm.
void Tcpbattle::PressButton(int32_t b) {
  switch (b) {
    case 0:
      Frame.A = Frame.Pv;
      break;
    case 1:
      Frame.B = Frame.Pv;
      break;
    case 2:
      Frame.C = Frame.Pv;
      break;
    default:
      Frame.D = Frame.Pv;
      break;
  }
}

// 10 is the completion value of the motion detectors. The computer enters its motions through
// InputBits and then waits for the detectors, as a player would.
bool Tcpbattle::MotionComplete(int32_t k) const { return Own(Frame.P).MotionState[k] == 10; }

bool Tcpbattle::AnyMotionComplete() const { return MotionComplete(1) || MotionComplete(2) || MotionComplete(3); }

// --- one frame of the computer ---------------------------------------------------

void Tcpbattle::ThinkCpu(int32_t p) {
  if (p != 1 && p != 2) return;
  TPlayerControl& c = PlayerControl[p];
  TPlayerStatus& s = Own(p);
  FrameCount[p] += 1;
  // Leaves before the plan and the queue are touched, so both resume where they stood once input
  // is unlocked; the frame count has already advanced.
  if (c.InputLocked != 0) {
    c.InputBits = 0;
    return;
  }

  // Directions carry over from the last output and stay held until a routine changes them; buttons
  // start each frame released.
  Frame = TThinkFrame{};
  Frame.P = p;
  Frame.L = c.ControllerType;
  Frame.Up = (c.InputBits & 0x01) != 0;
  Frame.Right = (c.InputBits & 0x02) != 0;
  Frame.Left = (c.InputBits & 0x04) != 0;
  Frame.Down = (c.InputBits & 0x08) != 0;

  // Of counts 1 to 12, levels 1 and 2 press on 4, 8 and 12, levels 3 and 4 on 3, 6, 9 and 12, and
  // level 5 on the odd ones.
  const int32_t n = FrameCount[p];
  switch (Frame.L) {
    case 1:
    case 2:
      Frame.Pv = n % 4 == 0 ? 1 : 0;
      break;
    case 3:
    case 4:
      Frame.Pv = n % 3 == 0 ? 1 : 0;
      break;
    case 5:
      Frame.Pv = n % 2 != 0 ? 1 : 0;
      break;
    default:
      Frame.Pv = 0;
      break;
  }

  // One draw serves the whole frame, so the tests on R in different routines are linked, not
  // independent: an R of 20 passes R < 25 here and R < 40 there. Changing one threshold can shift
  // which actions occur together.
  Frame.R = CpuRandom.Random(300);

  // With no move of its own running, the computer chooses by its own state; during a move, by the
  // opponent's. The dash and follow-up plans replace this choice until they set AiState back.
  switch (s.AiState) {
    case aiThink:
      if (s.Move == 0) {
        switch (s.BasicState) {
          case bsStand:
          case bsWalkForward:
          case bsWalkBack:
          case bsCrouch:
          case bsLanding:
            NeutralThink();
            break;
          case bsAirborne:
          case bsAirRecovery:
            AirThink();
            break;
          case bsDashForward:
          case bsBackDash:
            DashThink();
            break;
          case bsHitStun:
          case bsThrown:
          case bsLaunched:
          case bsDown:
            HitThink();
            break;
          default:
            break;
        }
      } else {
        switch (Other(p).BasicState) {
          case bsGuard:
          case bsJustDefence:
            PressureThink();
            break;
          case bsHitStun:
          case bsThrown:
          case bsLaunched:
          case bsDown:
            ComboThink();
            break;
          default:
            break;
        }
      }
      break;
    case aiDashForward:
      DashPlan(s.DashForwardWindow, true);
      break;
    case aiDashBack:
      DashPlan(s.DashBackWindow, false);
      break;
    case aiFollowUp:
      FollowUpThink();
      break;
    default:
      break;
  }

  // The order from here on sets who wins. The queue runs after thinking, so an action requested
  // this frame starts this frame. The down hold then overrides any release of down, and noise may
  // disturb both.
  RunQueuedAction();

  if (s.AiDownHold > 0) {
    Frame.Down = 1;
    s.AiDownHold -= 1;
  }

  LevelNoise();
  // Last of the steps that set directions, so neither the think routine nor the noise can spoil a
  // motion being entered.
  RunMotionExecutors();

  // Guard cancel with D: level 3 does it for R below 25, level 5 below 75, levels 1 and 2 not at
  // all. With motion 1 complete the same button could give the super release, hence the last test.
  if (s.BasicState == bsJustDefence && s.Meter > 35000 && s.DistanceX < 95 && (Frame.L - 2) * 25 > Frame.R &&
      s.MotionState[1] < 10) {
    PressButton(3);
  }

  c.InputBits = Frame.Bits();
}

// The window is the detector's own count from CheckDashAndRecovery. At 0 the side is pressed, the
// negative value that follows keeps it released, and the positive window after neutral brings the
// second press, which ends the plan. Forward reads 0, -1, then 10.
void Tcpbattle::DashPlan(int32_t window, bool forward) {
  // A double tap: press, release while the detector waits, press again.
  Frame.Down = 0;
  ReleaseSides();
  if (window < 0) return;
  if (forward) {
    PressForward();
  } else {
    PressBack();
  }
  if (window > 0) Own(Frame.P).AiState = aiThink;
}

void Tcpbattle::RunQueuedAction() {
  TPlayerStatus& s = Own(Frame.P);
  const int32_t c = s.AiAction;
  if (c <= 0) return;
  if (c >= 21 && c <= 29) {
    // Action 25 splits into motion 2 and button 1 (B), action 28 into motion 3 and B. Until the
    // motion completes, the queue just renews the request for it, and the button follows in a
    // later frame.
    const int32_t k = (c - 21) / 3 + 1;
    if (MotionComplete(k)) {
      PressButton((c - 21) % 3);
    } else {
      MotionRequest[k] = 1;
    }
  } else if (c == 62 || c == 63) {
    const int32_t k = c == 62 ? 2 : 3;
    if (MotionComplete(k)) {
      PressButton(3);
    } else {
      MotionRequest[k] = 1;
    }
  } else if (c <= 20) {
    PressButton((c + 2) % 3);  // 1 → A, 2 → B, 0 → C
    // Actions 4 to 6 are the crouching normals, so down has to be held with the button: 6 gives (6
    // + 2) % 3 = 2, button C, with down for five frames.
    if (c > 3) {
      s.AiDownHold = 5;
    } else {
      Frame.Down = 0;
    }
  }
  if (s.AiHold > 0) {
    s.AiHold -= 1;
  } else {
    s.AiAction = 0;
  }
}

void Tcpbattle::LevelNoise() {
  const int32_t L = Frame.L;
  const int32_t R = Frame.R;
  const int32_t D = Own(Frame.P).DistanceX;
  if (L >= 1 && L <= 4) {
    // Random slips of the lower levels: a step forward, a jump or a lost crouch. Level 5 is
    // exempt.
    if (R < 30) {
      PressForward();
    } else if (R < 40) {
      Frame.Up = 1;
    } else if (R < 50) {
      Frame.Down = 0;
    }
  }
  if (L == 1 || L == 2) {
    // Weaker buttons are lost more often: R = 40 drops A, 30 drops A and B, 20 drops all three.
    if (R < 25) {
      Frame.C = 0;
      Frame.B = 0;
      Frame.A = 0;
    } else if (R < 35) {
      Frame.B = 0;
      Frame.A = 0;
    } else if (R < 45) {
      Frame.A = 0;
    }
  } else if (L == 3 || L == 4) {
    if (D < 74) {
      // Close up, level 3 adds A for R below 28 and B above 261; level 4 narrows this to below 14
      // and above 280.
      if (R < (4 - L) * 14 + 14) Frame.A = 1;
      if (R > 280 - (4 - L) * 19) Frame.B = 1;
    }
  } else if (L == 5) {
    if (D < 74 && R < 15) Frame.A = 1;
  }
}

void Tcpbattle::RunMotionExecutors() {
  for (int32_t k = 1; k <= 3; ++k) {
    // A request stays set while its motion plays, so asking once is enough. Steps 10, 9 and 8
    // enter the three inputs on successive frames; the pass at 7 clears the request and leaves 10
    // for the next one. At 11 the first request is used up moving to 10.
    if (MotionRequest[k] == 0) continue;
    int32_t step = 0;
    switch (MotionStep[k]) {
      case 10:
        step = 1;
        break;
      case 9:
        step = 2;
        break;
      case 8:
        step = 3;
        break;
      default:
        MotionStep[k] = 11;
        MotionRequest[k] = 0;
        break;
    }
    if (k == 1) {
      // Down, release, down: the double tap that detector 1 expects.
      if (step == 1 || step == 3) Frame.Down = 1;
      if (step == 2) Frame.Down = 0;
    } else if (step == 1) {
      Frame.Down = 1;
      Frame.Right = 0;
    } else if (step == 2) {
      // Down with the side, between pure down and the pure side. The detector ignores this
      // diagonal, and its timer of 10 easily spans it.
      Frame.Down = 1;
      if (k == 2) {
        PressForward();
      } else {
        PressBack();
      }
    } else if (step == 3) {
      if (k == 2) {
        PressForward();
      } else {
        PressBack();
      }
      Frame.Down = 0;
    }
    MotionStep[k] -= 1;
  }
}

// --- guarding and the think routines -----------------------------------------------

void Tcpbattle::TryGuard() {
  const int32_t L = Frame.L;
  if (L <= 1) return;
  // Level 2 fails to guard for R below 150, level 3 below 100, level 4 below 50; level 5 always
  // guards, and level 1 has already left.
  if (L <= 4 && Frame.R < (5 - L) * 50) return;
  PressBack();
  Frame.Up = 0;
  // Stands against an airborne opponent and crouches against one on the ground.
  Frame.Down = Other(Frame.P).Airborne != 0 ? 0 : 1;
}

void Tcpbattle::NeutralThink() {
  const int32_t p = Frame.P;
  const TPlayerStatus& s = Own(p);
  const TPlayerStatus& o = Other(p);
  const int32_t R = Frame.R;
  const int32_t D = s.DistanceX;
  const int32_t DY = s.DistanceY;
  const int32_t VX = s.RelativeVX;
  const int32_t VY = s.RelativeVY;

  // Below level 4 the opponent's move is ignored and the general routine runs directly. From level
  // 4 on, a reaction chosen here replaces it unless general is set.
  if (o.Move > 0 && Frame.L >= 4) {
    bool general = false;
    if (o.SpecialTimer > 5) {
      if (2 * VY + DY < 50) {
        general = true;
      } else if (D > 120) {
        Own(p).AiState = aiDashForward;
      } else if (D > 60) {
        PressForward();
      }
    } else if (DY < 40) {
      // Punishes come before guarding. The distance is projected ahead by the relative speed,
      // further for the slower buttons, and each one asks for more remaining recovery. With D = 70
      // and VX = -4, A is judged at 66, B at 58 and C at 50.
      if (o.RecoveryTimer > 6 && D + VX < s.NormalReach[1]) {
        PressButton(0);
      } else if (o.RecoveryTimer > 12 && D + 3 * VX < s.NormalReach[2]) {
        PressButton(1);
      } else if (o.RecoveryTimer > 20 && D + 5 * VX < s.NormalReach[3]) {
        PressButton(2);
      } else if (o.NormalReach[1] > D) {
        TryGuard();
      } else if (InMoveRange(o.Move, 21, 29) && SpecialReachOf(o, o.Move) > D) {
        if (D > 90 && s.Airborne != 0) {
          if (GroundY - s.Y > 100 && R < 60) {
            Own(p).AiState = aiDashForward;
          } else if (R < 80) {
            general = true;
          } else {
            TryGuard();
          }
        } else if (D > 90 && R < 60) {
          ToggleUp();
          Frame.Down = 0;
        } else {
          TryGuard();
        }
      } else {
        general = true;
      }
    }
    // Anti-air.
    if (D < 50 && DY > 40 && DY < 110 && o.RecoveryTimer > 8) {
      if (MotionComplete(1) || MotionComplete(2)) {
        Frame.A = 1;
      } else if (R < 25) {
        MotionRequest[1] = 1;
      } else if (R < 40) {
        MotionRequest[2] = 1;
      }
    }
    if (!general) return;
  }
  NeutralGeneral();
}

void Tcpbattle::NeutralGeneral() {
  const int32_t p = Frame.P;
  TPlayerStatus& s = Own(p);
  const TPlayerStatus& o = Other(p);
  const int32_t L = Frame.L;
  const int32_t R = Frame.R;
  const int32_t D = s.DistanceX;
  const int32_t DY = s.DistanceY;
  const int32_t VY = s.RelativeVY;
  // Indexed by the move numbers of the normals: 1 to 3 standing, 4 to 6 crouching, 7 to 9
  // airborne, each in the order A, B, C.
  const int32_t* N = s.NormalReach;

  // The first matching case of this chain wins. The blocks after it are separate and can add to
  // its result or replace the plan and the queued action.
  if (o.Crouching != 0 && R < 90) {
    Frame.Down = 0;
    ToggleUp();
  } else if (D < N[1] + 10 && DY < 38 && R < 190) {
    if (D < N[4] && R < 80) {
      // Setting Frame.Down would last one frame; the hold count keeps the crouch through the
      // frames until the rhythm lets the button through.
      s.AiDownHold = 7;
    } else {
      Frame.Down = 0;
    }
    PressButton(0);
    if (o.Crouching != 0) s.AiDownHold = 8;
  } else if (D < N[2] + 20 && R > 120) {
    if (D < N[5] && R < 30) {
      s.AiDownHold = 8;
    } else {
      Frame.Down = 0;
    }
    PressButton(1);
    if (o.Crouching != 0) s.AiDownHold = 8;
  } else if (D < N[6] && DY < 14 && R < 60) {
    RequestAction(p, 6);
  } else if (s.BasicState == bsStand) {
    // Bands of one draw: back below 3, forward to 23, jump to 44, crouch to 53, back dash to 56.
    // The dash forward, to 119, also needs a distance above 90.
    if (R < 3) {
      PressBack();
    } else if (R < 24) {
      PressForward();
    } else if (R < 45) {
      ToggleUp();
    } else if (R < 54) {
      Frame.Down = 1;
    } else if (R < 57) {
      s.AiState = aiDashBack;
    } else if (R < 120 && D > 90) {
      s.AiState = aiDashForward;
    }
  } else if (s.BasicState == bsWalkForward || s.BasicState == bsWalkBack) {
    if (R < 20) {
      ReleaseSides();
    } else if (R < 40) {
      s.AiState = aiDashForward;
    } else if (R < 70) {
      ToggleUp();
    }
  } else if (R < 50) {
    Frame.Down = 0;
  }

  // Against a dash.
  if (R < 60 && D > 80 && D < 110 && o.BasicState == bsDashForward) {
    if (o.Airborne != 0) {
      if (DY < 60 && VY < 4 && R > 10) {
        RequestAction(p, s.AiMoveChoices[5]);
      } else if (R < 20) {
        s.AiState = aiDashForward;
      }
    } else {
      RequestAction(p, s.AiMoveChoices[4]);
    }
  }

  // At range.
  if (D > 95 && (o.Airborne == 0 || o.VelocityY >= 1)) {
    if (R < 10) {
      RequestAction(p, s.AiMoveChoices[1]);
    } else if (R < 16) {
      RequestAction(p, s.AiMoveChoices[2]);
    } else if (R < 21) {
      RequestAction(p, s.AiMoveChoices[3]);
    } else if (R < 28) {
      PressButton(0);
    }
  }

  // Release modes.
  if (L > 2 && s.Charge > 650) {
    // Low health compared with red damage, or a high release gauge: with RedDamage 3000 the first
    // holds below 1000 HP. The chance grows with the level, R below 60 at level 3 and below 100 at
    // level 5. The charge of 650 lies above the 600 that InterpretCommand demands.
    if ((3 * s.HP < s.RedDamage || s.ReleaseGauge > 4000) && R < 20 * L) {
      if (MotionComplete(1)) {
        Frame.D = 1;
      } else {
        MotionRequest[1] = 1;
      }
    }
  } else if (L > 1 && s.Meter > 60000 && s.ReleaseMode == 0 && R < 15 * L) {
    Frame.D = 1;
  }
}

void Tcpbattle::AirThink() {
  const int32_t p = Frame.P;
  TPlayerStatus& s = Own(p);
  const TPlayerStatus& o = Other(p);
  const int32_t R = Frame.R;
  const int32_t D = s.DistanceX;
  const int32_t DY = s.DistanceY;
  const int32_t VX = s.RelativeVX;
  const int32_t VY = s.RelativeVY;
  const int32_t* N = s.NormalReach;

  // Against an attacker the air routine either punishes within reach or holds back; the steering
  // and dashes below are for an opponent who is not attacking.
  if (o.Move > 0) {
    if (o.RecoveryTimer > 6 && D + VX < N[7]) {
      PressButton(0);
    } else if (o.RecoveryTimer > 12 && D + 2 * VX < N[8]) {
      PressButton(1);
    } else if (o.RecoveryTimer > 20 && D + 3 * VX < N[9]) {
      PressButton(2);
    } else {
      PressBack();
    }
    return;
  }

  if (s.StateFrame < 7) {
    Frame.Up = 0;
    if (D < 80 && R < 150) {
      ReleaseSides();
    } else if (R < 40) {
      PressForward();
    } else if (R < 90) {
      PressBack();
    } else if (R < 120) {
      ReleaseSides();
    } else if (D > 80 && R < 250) {
      PressForward();
    }
  } else if (s.VelocityY < 0) {
    // Distance widens the chance of an air dash: at D = 60 R must be below 20, at D = 100 below
    // 60. A nonzero ActionRank rules it out.
    if (PlayerControl[p].ActionRank == 0 && R < D - 40) {
      if (R < 8) {
        s.AiState = aiDashBack;
      } else if (DY > -60 && R < 80) {
        s.AiState = aiDashForward;
      }
    }
    if (D + VX < N[4] && DY > -25 && R > 100) PressButton(0);
  } else if (2 * VY + DY > -70) {
    if (D + VX < N[7]) {
      PressButton(0);
    } else if (D + VX < N[8] && R < 30) {
      PressButton(1);
    } else if (D + VX < N[9] && R < 50) {
      PressButton(2);
    }
  } else if (R < 4) {
    s.AiState = aiDashBack;
  } else if (R < 22 && D < 100) {
    s.AiState = aiDashForward;
  }

  if (R < 22) PressButton(0);
}

void Tcpbattle::DashThink() {
  const int32_t p = Frame.P;
  const TPlayerStatus& s = Own(p);
  const TPlayerStatus& o = Other(p);
  const int32_t R = Frame.R;
  const int32_t D = s.DistanceX;
  const int32_t VX = s.RelativeVX;
  const int32_t rank = PlayerControl[p].ActionRank;
  // Picks the first of three consecutive reach entries, so the same tests serve ground and air
  // dashes.
  const int32_t n = s.Airborne != 0 ? 7 : 1;
  const int32_t* N = s.NormalReach;

  if (o.Move > 0) {
    // The rank limits mirror InterpretCommand, where these normals have ranks 1, 3 and 5. At
    // ActionRank 3, A would be refused, so the choice passes on to B.
    if (o.RecoveryTimer > 6 && D + VX < N[n] && rank < 2) {
      PressButton(0);
    } else if (o.RecoveryTimer > 12 && D + 2 * VX < N[n + 1] && rank < 4) {
      PressButton(1);
    } else if (o.RecoveryTimer > 20 && D + 4 * VX < N[n + 2] && rank < 6) {
      PressButton(2);
    } else {
      ReleaseSides();
    }
    return;
  }
  Frame.Up = 0;
  if (D + VX < N[n] && rank < 2) {
    PressButton(0);
  } else if (D + 2 * VX < N[n + 1] && rank < 4 && R < 50) {
    PressButton(1);
  } else if (R < 30) {
    Frame.Up = 1;
  } else if (R < 35) {
    ReleaseSides();
  }
}

void Tcpbattle::HitThink() {
  const int32_t p = Frame.P;
  TPlayerStatus& s = Own(p);
  const int32_t L = Frame.L;
  const int32_t R = Frame.R;
  // Everything held is let go first, since recovery by button needs a fresh press and recovery by
  // dash a new double tap.
  Frame.Down = 0;
  Frame.Up = 0;
  ReleaseSides();
  Frame.A = 0;
  Frame.B = 0;
  if (s.RecoveryAllowed == 0) return;
  // Slower reactions at low level: the frame is given up for R below 90 at level 1, 60 at level 2
  // and 30 at level 3.
  if (L < 4 && R < (4 - L) * 30) return;
  // Near either edge the choice narrows to a forward dash or the B recovery. Elsewhere A, B and
  // both dashes are possible, the four ways out in CheckDashAndRecovery.
  if (s.X < 60 || s.X > 440) {
    if (R < 150) {
      s.AiState = aiDashForward;
    } else {
      Frame.B = 1;
      if (R < 200) {
        Frame.Left = 1;
      } else if (R < 250) {
        Frame.Right = 1;
      }
    }
  } else if (R < 80) {
    Frame.A = 1;
  } else if (R < 180) {
    Frame.B = 1;
    if (R < 100) {
      Frame.Left = 1;
    } else if (R < 120) {
      Frame.Right = 1;
    }
  } else if (R < 240) {
    s.AiState = aiDashBack;
  } else {
    s.AiState = aiDashForward;
  }
}

// Returns false when no airborne normal is both in reach and allowed by rank, which FollowUpThink
// takes as the end of its plan. True means a button was chosen, even if the rhythm held it back
// this frame.
bool Tcpbattle::AirChain() {
  const TPlayerStatus& s = Own(Frame.P);
  const int32_t D = s.DistanceX;
  const int32_t rank = PlayerControl[Frame.P].ActionRank;
  const int32_t* N = s.NormalReach;
  if (D < N[7] && rank < 2) {
    PressButton(0);
  } else if (D < N[8] && rank < 4) {
    PressButton(1);
  } else if (D < N[9] && rank < 6) {
    PressButton(2);
  } else {
    return false;
  }
  return true;
}

void Tcpbattle::AirChainTail() {
  if (Frame.R < 15) {
    Frame.Down = 1;
  } else if (Frame.R < 25) {
    Frame.Right = 1;
  }
}

void Tcpbattle::ComboThink() {
  const int32_t p = Frame.P;
  TPlayerStatus& s = Own(p);
  const TPlayerStatus& o = Other(p);
  const int32_t R = Frame.R;
  const int32_t D = s.DistanceX;
  const int32_t rank = PlayerControl[p].ActionRank;
  const int32_t* N = s.NormalReach;

  if (o.Juggled != 0) {
    if (s.MoveHit != 0) {
      // Called directly because this frame's AiState was already dispatched. The assignment comes
      // after the call, so the plan stands for the next frame even if the routine has just set
      // aiThink.
      FollowUpThink();
      s.AiState = aiFollowUp;
    } else if (D < 80) {
      // Motion first, button later: the request is renewed from frame to frame until a detector
      // reports completion, then R picks the variant.
      if (AnyMotionComplete()) {
        if (R < 160) {
          PressButton(0);
        } else if (R < 240) {
          PressButton(1);
        } else {
          PressButton(2);
        }
      } else if (R < 100) {
        MotionRequest[1] = 1;
      } else if (R < 180) {
        MotionRequest[2] = 1;
      } else if (R < 260) {
        MotionRequest[3] = 1;
      }
    } else if (Frame.L == 5 && s.Charge > 650 && s.Airborne == 0 &&
               (3 * s.HP < s.RedDamage || s.ReleaseGauge > 4500)) {
      if (MotionComplete(1)) {
        Frame.D = 1;
      } else {
        MotionRequest[1] = 1;
      }
    }
    return;
  }

  if (s.Airborne != 0) {
    AirChain();
    AirChainTail();
    return;
  }

  Frame.Down = 0;
  // Climbs the ranks 1 to 6 of the normals, alternating standing and crouching. At ActionRank 2
  // both A versions are refused, so standing B is tried if D is below N[2]. Once no normal fits, a
  // special is queued, with a margin of 10 or 14 on its reach.
  if (D < N[1] && rank < 2) {
    PressButton(0);
  } else if (D < N[4] && rank < 3) {
    s.AiDownHold = 3;
    PressButton(0);
  } else if (D < N[2] && rank < 4) {
    PressButton(1);
  } else if (D < N[5] && rank < 5) {
    s.AiDownHold = 3;
    PressButton(1);
  } else if (D < N[3] && rank < 6) {
    PressButton(2);
  } else if (D < N[6] && rank < 7) {
    s.AiDownHold = 3;
    PressButton(2);
  } else if (D + 14 < SpecialReachOf(s, 27) && R < 100) {
    RequestAction(p, 28);
  } else if (D + 14 < SpecialReachOf(s, 21) && R < 200) {
    RequestAction(p, 21);
  } else if (D + 10 < SpecialReachOf(s, 24)) {
    RequestAction(p, R < 240 ? 24 : 25);
  }
}

void Tcpbattle::PressureThink() {
  const int32_t p = Frame.P;
  TPlayerStatus& s = Own(p);
  const int32_t R = Frame.R;
  const int32_t D = s.DistanceX;
  const int32_t rank = PlayerControl[p].ActionRank;
  const int32_t* N = s.NormalReach;

  if (s.Airborne != 0) {
    AirChain();
    AirChainTail();
    return;
  }
  // Renewed on each call and applied after thinking, so the buttons below come out as crouching
  // normals; that is why the reaches 4 to 6 are compared.
  s.AiDownHold = 9;
  if (R < 60) {
    if (D < N[4] && R < 35) {
      PressButton(0);
    } else if (D < N[5] && rank < 5 && R < 45) {
      PressButton(1);
    } else if (D < N[6] && rank < 7 && R < 35) {
      PressButton(2);
      ToggleUp();
    } else if (R < 20) {
      RequestAction(p, s.AiMoveChoices[6]);
    }
  }
  if (R < 20) {
    Frame.Down = 1;
  } else if (R < 40) {
    Frame.Right = 1;
  }
}

void Tcpbattle::FollowUpThink() {
  const int32_t p = Frame.P;
  TPlayerStatus& s = Own(p);
  const int32_t R = Frame.R;
  const int32_t D = s.DistanceX;
  const int32_t DY = s.DistanceY;

  if (s.Airborne != 0) {
    // Far apart in height a special is prepared, otherwise the air normals are chained. The plan
    // ends in the air, when the chain finds nothing; on the ground it keeps jumping and moving
    // toward the target.
    if (DY > 60) {
      if (AnyMotionComplete()) {
        PressButton(R < 240 ? 1 : 2);
      } else if (R < 240) {
        MotionRequest[1] = 1;
      } else {
        MotionRequest[2] = 1;
      }
    } else if (!AirChain()) {
      s.AiState = aiThink;
    }
    AirChainTail();
    return;
  }
  Frame.Down = 0;
  ToggleUp();
  if (D > 30) PressForward();
}

// --- the training dummy -----------------------------------------------------------

void Tcpbattle::TrainingDummyInput(int32_t p) {
  if (p != 1 && p != 2) return;
  TPlayerControl& c = PlayerControl[p];
  TTrainingOptions& t = TrainingOptions;

  if (t.Mode == 2) {
    // ThinkCpu reads the controller type as its level, so the dummy borrows level 5 for the call.
    // The type must be put back, because the automatic recovery in CheckDashAndRecovery tests for
    // ctDummy.
    c.ControllerType = 5;
    ThinkCpu(p);
    c.ControllerType = ctDummy;
  } else {
    InputSources->ReadDeviceInput(p);
  }
  FrameCount[p] += 1;

  if (t.Mode == 3) {
    AddOverlayText(1, 79, 35, TextSize, TextColour, BannerShadow, "training replay");
  } else {
    const char* name = t.Mode == 0 ? "setting" : t.Mode == 1 ? "manual" : t.Mode == 2 ? "auto" : "";
    AddOverlayText(1, 79, 35, TextSize, TextColour, BannerShadow,
                   std::string("training \"") + name + "\" F2 Key to change");
  }

  if (c.InputLocked == 0) {
    for (int32_t b = 0; b < 3; ++b) {
      if (c.ButtonHold[b] == 0) {
        t.ButtonLatch[b] = 0;
        continue;
      }
      // Options change in mode 0 alone, once for each press: the latch stays set until the hold
      // count reads 0 again.
      if (t.Mode != 0 || c.ButtonHold[b] != 1 || t.ButtonLatch[b] != 0) continue;
      t.ButtonLatch[b] = 1;
      t.NoticeFrames[b] = TrainingNoticeFrames;
      if (b == 0) {
        t.AutoRecover = t.AutoRecover != 0 ? 0 : 1;
      } else if (b == 1) {
        t.DownGauge = t.DownGauge == 600 ? 300 : 600;
      } else {
        // Cycles 6000, 3000, 1000, 100 and back to 6000; any other value also returns to 6000.
        switch (t.InitialHP) {
          case 6000:
            t.InitialHP = 3000;
            break;
          case 3000:
            t.InitialHP = 1000;
            break;
          case 1000:
            t.InitialHP = 100;
            break;
          default:
            t.InitialHP = 6000;
            break;
        }
      }
    }
  }

  // Built after the toggles, so a notice shows the new value from its first frame.
  const std::string notices[3] = {
      std::string("auto recover ") + (t.AutoRecover != 0 ? "ON" : "OFF"),
      std::string("ダウンゲージ ") + (t.DownGauge == 600 ? "MAX" : "half"),
      "初期HP " + std::to_string(t.InitialHP),
  };
  for (int32_t k = 0; k < 3; ++k) {
    if (t.NoticeFrames[k] <= 0) continue;
    // Counted before drawing, so a notice set to TrainingNoticeFrames is drawn exactly that many
    // times, also while input is locked.
    t.NoticeFrames[k] -= 1;
    AddOverlayText(1, NoticeX, NoticeY, TextSize, TextColour, NoticeShadow, notices[k]);
  }
}
