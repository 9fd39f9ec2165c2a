// The basic states every fighter shares: the routines with the common frame numbers;
// the cells, voices, intro and win pose are the fighter's.
#include <algorithm>
#include <cstdlib>

#include "fighters/common/fighter.h"
#include "state/game_state.h"

// Looks in the class's own table first and falls back to the shared routines. The search does not
// stop at the first match, so a later row for the same state replaces an earlier one. A row with a
// null Run switches the state off: neither the shared routine nor AfterCommonState runs, and the
// result is false.
bool TFighter::RunState(int32_t state) {
  const TStateRow* row = nullptr;
  for (const TStateRow& r : states_)
    if (r.State == state) row = &r;
  if (row != nullptr) {
    if (row->Run == nullptr) return false;
    (this->*row->Run)();
    return true;
  }
  const bool ran = RunCommonState(state);
  // Called even when no shared routine knew the state, with `ran` telling which; states run from a
  // row do not get here.
  AfterCommonState(state, ran);
  return ran;
}

bool TFighter::RunCommonState(int32_t state) {
  switch (state) {
    case bsStand:
      StateStand();
      return true;
    case bsWalkForward:
      StateWalk(true);
      return true;
    case bsWalkBack:
      StateWalk(false);
      return true;
    case bsAirborne:
      StateAirborne();
      return true;
    case bsCrouch:
      StateCrouch();
      return true;
    case bsDashForward:
      StateDashForward();
      return true;
    case bsBackDash:
      StateBackDash();
      return true;
    case bsGuard:
      StateGuard();
      return true;
    case bsJustDefence:
      StateJustDefence();
      return true;
    case bsLanding:
      StateLanding();
      return true;
    case bsHitStun:
      StateHitStun();
      return true;
    case bsThrown:
      StateThrown();
      return true;
    case bsLaunched:
      StateLaunched();
      return true;
    case bsDown:
      StateDown();
      return true;
    case bsAirRecovery:
      StateAirRecovery();
      return true;
    case bsIntro:
      StateIntro();
      return true;
    case bsWinPose:
      StateWinPose();
      return true;
    case bsRoundOver:
      // Standing at once, in the same frame, with the class's own standing routine.
      ResetRoundFields();
      // BasicState is written directly and the state run through RunState, so a class's row for
      // standing is honoured. Without such a row AfterCommonState is called twice in the frame,
      // for bsStand inside and for bsRoundOver on the way out.
      Self().BasicState = bsStand;
      RunState(bsStand);
      return true;
    default:
      return false;
  }
}

void TFighter::StateVoice(TStateVoice list) {
  switch (list) {
    case TStateVoice::HitWhileBusy:
      PlayRandomVoice({20, 23, 24});
      break;
    case TStateVoice::Hit:
      PlayRandomVoice({20, 23, 24, -1, -1});
      break;
    case TStateVoice::LaunchKo:
      PlayRandomVoice({25, 26, -1});
      break;
    case TStateVoice::Launch:
      PlayRandomVoice({20, 21, 22, -1, -1, -1});
      break;
    case TStateVoice::JustDefence:
      PlayRandomVoice({57, 59, -1, -1});
      break;
    case TStateVoice::AirRecovery:
      PlayRandomVoice({29, 57, 59, -1});
      break;
    case TStateVoice::Knockdown:
      break;  // most classes say nothing when knocked down
  }
}

// --- velocity steps --------------------------------------------------------------

void TFighter::MoveX() { Self().X += Self().VelocityX; }

// Steps one unit toward zero and stops there, so the velocity cannot change sign.
void TFighter::DecayVelocityX() {
  int32_t& v = Self().VelocityX;
  if (v > 0) {
    v -= 1;
  } else if (v < 0) {
    v += 1;
  }
}

// A victim pushed against the stage edge moves its attacker back instead, by num / den
// of its own velocity (while the attacker is in a move, with `needsMove`).
void TFighter::AttackerPush(int32_t num, int32_t den, bool needsMove) {
  const TPlayerStatus& s = Self();
  if (s.WallPushBack == 0 || (needsMove && Opp().Move <= 0)) return;
  // The velocity must point out of the stage, so a victim already coming back does not push. With
  // 1 / 1, a victim past StageMaxX at velocity 6 moves the attacker by −6. The product is taken
  // before the division, which truncates toward zero: 5 × 1 / 2 gives 2.
  if ((s.VelocityX > 0 && s.X > StageMaxX) || (s.VelocityX < 0 && s.X < StageMinX)) {
    Opp().X -= s.VelocityX * num / den;
  }
}

void TFighter::WallBounce() {
  TPlayerStatus& s = Self();
  // Needs a speed of at least 5 and a position strictly beyond the edge; standing exactly on
  // StageMaxX or StageMinX does not bounce.
  if (!(s.X > StageMaxX || s.X < StageMinX) || std::abs(s.VelocityX) <= 4 || s.NoWallBounce != 0) return;
  TakeHit(Player, bsDown, 100, 40, 4 * s.Facing, s.Y - 40, 2, 15, 7, 0);
  BattleEffects->SpawnEffect(7, s.X - 9 * s.Facing, s.Y - 30, -s.Facing);
  // Set after TakeHit so that this pause and upward velocity stand whatever the hit wrote.
  s.HitPause = 5;
  s.JumpVelocity = -2;
}

// Lying from `lyingFrame` and getting up: a knocked-out loser stays on its lying
// frame (the round flow may go on); else the first get-up cell (the crouch cell) 16
// frames later, the second (the rise cell) 19 frames later, standing 23 frames later.
void TFighter::GetUp(int32_t lyingFrame, bool cells) {
  TPlayerStatus& s = Self();
  if (s.HP < 1 && KoState > 0) {
    s.StateFrame = lyingFrame;
    KoState = koSettled;
  }
  // Taken after the hold above, so a settled loser has g = 0 on each call and reaches none of the
  // steps below. Lying from 101, the cells change on 117 and 120 and the fighter stands on 124.
  const int32_t g = s.StateFrame - lyingFrame;
  // Without cells the fighter keeps its lying cell until the moment it stands.
  if (!cells) {
    if (g == 23) EnterState(bsStand);
  } else if (g >= 16 && g <= 18) {
    SetSpriteCell(StateCells.GetUp[0].value_or(Frame().CrouchCell));
    s.DrawShiftY = 0;
  } else if (g >= 19 && g <= 22) {
    SetSpriteCell(StateCells.GetUp[1].value_or(StateCells.Rise));
  } else if (g == 23) {
    EnterState(bsStand);
  }
}

// --- neutral states --------------------------------------------------------------

void TFighter::StateStand() {
  TPlayerStatus& s = Self();
  const TStateParams& p = Frame().States;
  if (s.StateFrame > frame_.StandCycleEnd) {
    s.StateFrame = 0;
  } else if (s.StateFrame >= frame_.StandStarts[0]) {
    // A start of 0 ends the list, so a class may use fewer than five cells. With starts 1, 10, 20,
    // 0, 0 frame 15 picks cell 1. The bound is tested first, which keeps the index inside the
    // table.
    int cell = 0;
    while (cell + 1 < 5 && frame_.StandStarts[cell + 1] > 0 && s.StateFrame >= frame_.StandStarts[cell + 1]) ++cell;
    SetSpriteCell(StateCells.Stand[cell]);
  }
  StandInput();
  if (!p.StandSlides) return;
  if (BattleInfo.SlideCount > 0) {
    ApplyVelocityX();
  } else {
    s.VelocityX = 0;
  }
}

void TFighter::StateWalk(bool forward) {
  TPlayerStatus& s = Self();
  const TStateParams& p = Frame().States;
  if (s.StateFrame > p.WalkLastFrame) s.StateFrame = 0;
  // Six cells; the cap holds the last one if WalkLastFrame runs past them. WalkCellFrames must not
  // be 0. Walking back plays the same cells in reverse: with 4 frames a cell, frame 9 is step 2,
  // showing cell 2 forward and cell 3 back.
  const int32_t step = std::min(s.StateFrame / p.WalkCellFrames, 5);
  SetSpriteCell(StateCells.Walk[forward ? step : 5 - step]);
  if (forward) {
    SetVelocityX(p.WalkSpeed * s.SpriteDir, p.WalkMask);
  } else {
    SetVelocityX(-p.WalkBackSpeed * s.SpriteDir, p.WalkBackMask);
  }
  MoveX();
  // Adds one unit on odd FightFrames, half a unit a frame on average, which the whole-number
  // velocity cannot express: a speed of 2 travels as 2.5.
  if (p.WalkHalfStep) s.X += (forward ? 1 : -1) * (FightFrame & 1) * s.SpriteDir;
  if (forward) {
    WalkForwardInput();
  } else {
    WalkBackInput();
  }
}

void TFighter::StateCrouch() {
  TPlayerStatus& s = Self();
  s.Crouching = 1;
  const TStateParams& p = Frame().States;
  if (s.StateFrame <= p.CrouchDownEnd[0]) {
    SetSpriteCell(StateCells.CrouchDown[0]);
  } else if (s.StateFrame <= p.CrouchDownEnd[1]) {
    SetSpriteCell(StateCells.CrouchDown[1]);
  } else {
    SetSpriteCell(Frame().CrouchCell);
  }
  CrouchInput();
}

// Runs the jump in phases by StateFrame: crouch before JumpFrame, take-off on it, then a flight of
// open length that ends on the first frame with Airborne 0. Depending on AirborneLandsInPlace, the
// landing is either played here on frames 46 to 52 or handed to bsLanding.
void TFighter::StateAirborne() {
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  const TStateParams& p = Frame().States;
  if (s.StateFrame < p.JumpFrame) {
    if (p.PreJumpRank) c.ActionRank = *p.PreJumpRank;
    SetSpriteCell(StateCells.PreJump);
    return;
  }
  if (s.StateFrame == p.JumpFrame) {
    // HitStunFrames doubles as the jump's kind here: 1 asks for the high jump, so whatever enters
    // this state must leave the right value in it.
    const bool high = s.HitStunFrames == 1;
    s.JumpVelocity = high ? p.HighJumpVelocity : p.JumpVelocity;
    s.AirTime = p.JumpAirTime;
    s.GravityDivisor = high ? p.HighJumpGravity : p.JumpGravity;
    s.VelocityX = c.AxisX * (BattleInfo.SlideCount > 0 ? p.SlideJumpSpeedX : p.JumpSpeedX);
    c.ActionRank = 0;
    s.Airborne = 1;
    // Leaves before the movement and the landing test, so both start on the frame after the
    // take-off.
    return;
  }
  // Must come before the hold at 30, which would otherwise pull the landing frames back into the
  // flight.
  if (frame_.AirborneLandsInPlace && s.StateFrame >= 46) {
    // The landing: frames 46-51 with the landing cell, standing on 52.
    if (s.StateFrame >= 52) {
      EnterState(bsStand);
    } else {
      MoveX();
    }
    return;
  }
  if (s.StateFrame > 30) s.StateFrame = 30;
  // Compared after the hold, so an AirborneClearFrame above 30 would not be reached.
  if (s.StateFrame == frame_.AirborneClearFrame) {
    s.Invulnerable = 0;
    c.ActionRank = frame_.AirborneRankFromStunFrames ? s.HitStunFrames : 0;
  }
  // A straight jump has velocity 0 and counts as forward. Jumping backward swaps the two rise
  // cells, so the body appears to turn the other way.
  const bool forward = s.VelocityX * s.SpriteDir >= 0;
  if (s.VelocityY < 0) {
    SetSpriteCell(forward ? StateCells.RiseA : StateCells.RiseB);
  } else if (s.VelocityY <= 3) {
    SetSpriteCell(forward ? StateCells.RiseB : StateCells.RiseA);
  } else {
    // The fall's sheet and tilt have to be undone at the touch-down; the in-place landing below
    // does it, and StateLanding does it on its frame 1.
    s.SheetIndex = 1;
    SetSpriteCell(StateCells.Fall);
    if (!forward) s.SpriteAngle = 0.05f * static_cast<float>(s.SpriteDir);
  }
  MoveX();
  if (s.Airborne != 0) return;
  if (!frame_.AirborneLandsInPlace) {
    EnterState(bsLanding);
    return;
  }
  s.StateFrame = 46;
  s.SheetIndex = 0;
  SetSpriteCell(StateCells.Rise);
  s.SpriteAngle = 0.0f;
  s.VelocityX = 0;
  SystemSound("wsto.wav", 3, frame_.JumpLandingPitch);
}

// Frame 1 clears what the flight left behind (sheet, tilt, velocity); the frames up to
// LandingEndFrame only wait.
void TFighter::StateLanding() {
  TPlayerStatus& s = Self();
  const TStateParams& p = Frame().States;
  if (s.StateFrame == 1) {
    s.SheetIndex = 0;
    SetSpriteCell(StateCells.Rise);
    s.SpriteAngle = 0.0f;
    s.VelocityX = 0;
    SystemSound("wsto.wav", 3, p.LandingPitch);
    if (p.LandingSetsRank) Ctl().ActionRank = 1;
  } else if (s.StateFrame == p.LandingEndFrame) {
    EnterState(bsStand);
  }
}

void TFighter::StateAirRecovery() {
  TPlayerStatus& s = Self();
  if (s.StateFrame == 2) {
    // The recovery supplies its own take-off values. They last only while JumpFrame is below 3,
    // since StateAirborne runs next from frame 3 and would overwrite them on its own take-off
    // frame.
    s.JumpVelocity = Frame().AirRecoveryJump;
    s.AirTime = Frame().AirRecoveryAirTime;
    s.VelocityX = Ctl().AxisX * 3;
    s.GravityDivisor = Frame().AirRecoveryGravity;
    s.Airborne = 1;
    s.BasicState = bsAirborne;  // the counter runs on: the next frame is airborne frame 3
    StateVoice(TStateVoice::AirRecovery);
    return;
  }
  Ctl().BufferWindow = 1;
  SetSpriteCell(Frame().AirRecoveryCell.value_or(StateCells.PreJump));
}

void TFighter::StateBackDash() {
  TPlayerStatus& s = Self();
  const bool sliding = BattleInfo.SlideCount > 0;
  const int32_t f = s.StateFrame;
  if (f == 1) {
    s.JumpVelocity = frame_.BackDashJumpVelocity;
    s.AirTime = -2;
    s.VelocityX = -(sliding ? frame_.BackDashSlideSpeed : frame_.BackDashSpeed) * s.SpriteDir;
    s.Airborne = 1;
    Ctl().ActionRank = 9;
    s.SheetIndex = 1;
    SetSpriteCell(StateCells.BackDash);
  } else if (f <= 100) {
    MoveX();
    // Slows the hop by 2, as the velocity points backward: −6 × SpriteDir becomes −4 × SpriteDir.
    // The loop below returns to frame 50, past this step, so it is applied once.
    if (f == 16) s.VelocityX += 2 * s.SpriteDir;
    if (s.StateFrame > 90) s.StateFrame = 50;  // the hop lasts until landing
    if (s.Airborne == 0) {
      // Puts the counter on the last flight frame, so the recovery begins with 101 on the next
      // one.
      s.StateFrame = 100;
      SystemSound("wsto.wav", 3, 1.0f);
    }
  } else {
    s.SheetIndex = 0;
    SetSpriteCell(StateCells.BackDashRecovery[f <= 105 ? 0 : 1]);
    if (sliding) {
      // On a sliding stage the recovery goes on travelling by changing X itself: 8 frames of 5 and
      // 6 frames of 2 make 52 over frames 101 to 114.
      s.X -= (f <= 108 ? 5 : 2) * s.SpriteDir;
      if (f == 114) EnterState(bsStand);
    } else if (f == 109) {
      EnterState(bsStand);
    }
  }
}

// One routine serves the ground roll and the air dash. On the ground frame 1 jumps to 11, while in
// the air frames 2 to 13 are played as a dash before both share the roll from 14. Without a slide
// the ground roll covers 5 on frame 1, 14 × 5 on frames 12 to 25 and 5 × 3 on frames 26 to 30, 90
// in all.
void TFighter::StateDashForward() {
  TPlayerStatus& s = Self();
  const bool sliding = BattleInfo.SlideCount > 0;
  const int32_t f = s.StateFrame;
  const float dir = static_cast<float>(s.SpriteDir);
  if (f == 1) {
    // The slide slows the start only on the ground; an air dash keeps 5.
    s.VelocityX = (sliding && s.Airborne == 0 ? 2 : 5) * s.SpriteDir;
    Ctl().ActionRank = 9;
    s.SpriteAngle = 0.0f;
    SetSpriteCell(StateCells.Roll[0]);
    if (s.Airborne != 0) {
      s.SheetIndex = 1;
      SetSpriteCell(StateCells.AirDash);
      SpawnObject(okAfterImageEmitter, 20, 0);
      s.AirTime = -1;
      s.JumpVelocity = -2;
      s.GravityDivisor = 48;
    } else {
      s.StateFrame = 11;  // the roll goes on from frame 12
    }
  } else if (f == 10) {
    Ctl().ActionRank = 2;  // reached by the air dash only
  } else if (f >= 14 && f <= 30) {
    s.SheetIndex = 0;
    if (f <= 17) {
      SetSpriteCell(StateCells.Roll[1]);
    } else if (f <= 21) {
      s.SpriteAngle = 0.13f * dir;
    } else if (f <= 25) {
      s.SpriteAngle = 0.24f * dir;
    } else if (f <= 29) {
      SetSpriteCell(StateCells.Roll[2]);
      s.SpriteAngle = 0.0f;
      s.VelocityX = (sliding ? 4 : 3) * s.SpriteDir;
    } else {
      SetSpriteCell(StateCells.Roll[3]);
    }
  } else if (f >= 31 && f <= 34) {
    // While the stage slides the roll keeps its last velocity through these frames.
    if (BattleInfo.SlideCount == 0) s.VelocityX = 0;
    SetSpriteCell(StateCells.RollEnd);
  } else if (f == 35) {
    EnterState(bsStand);
  }
  MoveX();  // no landing test: an air dash that lands finishes its roll on the ground
}

// --- guarding --------------------------------------------------------------------

void TFighter::GuardPose(bool justDefence, bool inAir) {
  // Picks the cell and sets GuardStance to match: 2 for crouching, 1 for standing or in the air.
  // The air is tested first, but a class without an AirGuard cell falls through to the ground
  // poses. HitStunFrames 1 marks a crouching guard.
  TPlayerStatus& s = Self();
  if (inAir && StateCells.AirGuard) {
    SetSpriteCell(*StateCells.AirGuard);
    s.GuardStance = 1;
    s.SheetIndex = 0;
  } else if (s.HitStunFrames == 1) {
    // Bit 1 of BattleFrame alternates the two cells every two frames.
    const bool blink = StateCells.CrouchGuardBlink && (BattleFrame & 2) != 0;
    if (justDefence && StateCells.CrouchJustDefence) {
      SetSpriteCell(*StateCells.CrouchJustDefence);
    } else {
      SetSpriteCell(blink ? *StateCells.CrouchGuardBlink : StateCells.CrouchGuard);
    }
    s.GuardStance = 2;
    s.SheetIndex = 0;
  } else if (justDefence) {
    SetSpriteCell(StateCells.JustDefence.value_or(StateCells.StandGuard));
    s.GuardStance = 1;
    s.SheetIndex = 0;
  } else {
    SetSpriteCell(StateCells.StandGuard);
    s.GuardStance = 1;
    s.SheetIndex = StateCells.StandGuardSheet;
  }
}

void TFighter::StateGuard() {
  TPlayerStatus& s = Self();
  const TStateParams& p = Frame().States;
  if (p.GuardTurns) s.SpriteDir = s.Facing;
  if (s.HitPause > 0) {
    // Holding the counter at 1 makes the 16 guard frames count from the end of the hit pause.
    s.StateFrame = 1;
  } else {
    MoveX();
    AttackerPush(p.GuardPushNum, p.GuardPushDen, p.GuardPushNeedsMove);
    // A PushDecay of 4 takes one unit off on frames 4, 8, 12 and 16. The test against 0 must stay
    // first, as it guards the remainder.
    if (s.PushDecay != 0 && s.Airborne == 0 && s.StateFrame % s.PushDecay == 0) DecayVelocityX();
  }
  Ctl().ActionRank = 14;
  GuardPose(false, s.Airborne != 0);
  if (s.StateFrame >= 16) {
    s.VelocityX = -3 * s.SpriteDir;
    if (s.HitStunFrames == 1) {
      ReturnToCrouch();
    } else {
      EnterState(bsStand);
    }
  }
}

void TFighter::StateJustDefence() {
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  // Two clocks run here: ReactionFrame counts through the hit pause, while StateFrame is held at 1
  // until it ends. Invulnerability and the guard cancel go by the first, the effect and the end of
  // the state by the second, so a long pause uses up cancel time.
  s.ReactionFrame += 1;
  if (s.HitPause > 0) {
    s.StateFrame = 1;
    if (s.ReactionFrame == 1) StateVoice(TStateVoice::JustDefence);
  } else {
    // The pushback decays and pushes the attacker at the edge, but does not move the
    // fighter.
    AttackerPush(1, 1, Frame().States.GuardPushNeedsMove);
    if (s.Airborne == 0 && s.PushDecay != 0) DecayVelocityX();
  }
  c.ActionRank = 25;
  GuardPose(true, false);
  if (s.ReactionFrame == 24) {
    s.Invulnerable = 0;
  } else if (s.ReactionFrame < 24 && s.Airborne == 0 && (s.Meter > 0 || !Frame().GuardCancelNeedsMeter) &&
             c.ButtonHold[3] == 1) {
    SpendMeter(Frame().States.GuardCancelCost);
    StartMove(GuardCancelMove());
  }
  if (s.StateFrame == 2) BattleEffects->SpawnEffect(31, s.X, s.Y, Player);
  if (s.StateFrame >= 25) {
    if (s.HitStunFrames == 1) {
      ReturnToCrouch();
    } else {
      EnterState(bsStand);
    }
  }
}

// --- hit reactions ---------------------------------------------------------------

void TFighter::StateHitStun() {
  TPlayerStatus& s = Self();
  if (Frame().HitStunCountsReaction) s.ReactionFrame += 1;
  const bool paused = s.HitPause > 0;
  if (paused) {
    s.StateFrame = 1;
    if (s.ReactionFrame == 1) {
      const bool busy = VoicePlaying();
      if (busy) StateVoice(TStateVoice::HitWhileBusy);
      // Unless HitVoiceOneList is set, a busy voice leads to both lists being tried, one after the
      // other.
      if (!busy || !Frame().HitVoiceOneList) StateVoice(TStateVoice::Hit);
    }
  } else {
    MoveX();
    // Shows the effect on frames 3, 7, 11 and so on while the push is faster than 4.
    if (s.StateFrame % 4 == 3 && std::abs(s.VelocityX) > 4) BattleEffects->SpawnEffect(8, s.X, s.Y, s.Facing);
    AttackerPush();
    if (s.PushDecay != 0 && s.StateFrame % s.PushDecay == 0) DecayVelocityX();
  }
  if (s.StateFrame >= 21 && std::abs(s.VelocityX) > 2) SetSpriteCell(StateCells.HitSlide.value_or(StateCells.Rise));
  s.SheetIndex = 0;
  // With HitStunPauseHolds a stun of no frames still waits for the pause to end.
  if (s.StateFrame > s.HitStunFrames && !(paused && Frame().HitStunPauseHolds)) {
    if (s.HitReaction == 2) {
      ReturnToCrouch();
    } else {
      EnterState(bsStand);
    }
    // Returns so that the poses below do not draw over the state just entered.
    return;
  }
  const int32_t f = s.StateFrame;
  switch (s.HitReaction) {
    case 0:
      if (f == 1 || f == 14) SetSpriteCell(StateCells.H1);
      if (f == 4) {
        SetSpriteCell(StateCells.H2);
        // Takes back this frame's MoveX, so the body stays put as the second cell appears.
        // DecayVelocityX may have run in between: at velocity 6 with PushDecay 4, it moved 6 and
        // goes back 5.
        s.X -= s.VelocityX;
      }
      break;
    case 1:
      if (f == 1 || f == 10) SetSpriteCell(StateCells.B1);
      if (f == 3) {
        SetSpriteCell(StateCells.B2);
        s.X -= s.VelocityX;
      }
      break;
    case 2:
      if (f == 1 || f == Frame().HitStunCrouchRepeat) {
        if (Frame().HitStunCrouchShift1) {
          SetSpriteCellShifted(StateCells.C1, *Frame().HitStunCrouchShift1);
        } else {
          SetSpriteCell(StateCells.C1);
        }
      }
      if (f == 3) {
        if (Frame().HitStunCrouchShift2) {
          SetSpriteCellShifted(StateCells.C2, *Frame().HitStunCrouchShift2);
        } else {
          SetSpriteCell(StateCells.C2);
        }
        s.X -= s.VelocityX;
      }
      break;
    default:
      break;
  }
}

void TFighter::StateThrown() {
  TPlayerStatus& s = Self();
  s.SheetIndex = 0;
  // HitStunFrames is a pose number here, not a duration. The order of this table must match
  // ThrownPose, whose unset entries fall back to it; a number outside the range keeps the cell
  // already shown.
  const TRect* poses[9] = {&StateCells.Tumble, &StateCells.Flight,    &StateCells.B1,
                           &StateCells.B2,     &StateCells.H1,        &StateCells.H2,
                           &StateCells.ShortBody, &StateCells.ThrownLying, &StateCells.ThrownBack};
  if (s.HitStunFrames >= 0 && s.HitStunFrames < Frame().ThrownPoses && s.HitStunFrames < 9) {
    SetSpriteCell(StateCells.ThrownPose[s.HitStunFrames].value_or(*poses[s.HitStunFrames]));
  }
  if (s.HitPause <= 0) MoveX();
  if (Frame().ThrownCountsReaction) {
    s.ReactionFrame += 1;
  } else {
    s.LaunchFrames += 1;
  }
  if (s.StateFrame <= 1) {
    s.Juggled = 1;
    if (s.Airborne == 0) s.StateFrame = 0;  // waits until the thrower lifts the victim
    return;
  }
  if (s.StateFrame > 90) s.StateFrame = 90;
  if (s.Airborne == 0) {
    const float a = static_cast<float>(s.SpriteDir) * s.SpriteAngle;
    // Chooses the landing by the body's tilt relative to its direction: an angle of 0.25 with
    // SpriteDir −1 gives a = −0.25 and goes to bsLaunched, with SpriteDir 1 it goes to bsDown.
    // BasicState is set without EnterState, so StateFrame stays above 1 and the shared routine run
    // next handles the ground contact in this same frame, if no hit pause holds it.
    s.BasicState = ((a > -0.4f && a < 0.2f) || a > 0.8f) ? bsLaunched : bsDown;
    RunState(s.BasicState);
  }
  WallBounce();
}

// Frame 1 starts the flight, frames up to 100 last until the first ground contact, 101 to 110 are
// the bounce and 111 onward is GetUp. Each open-ended phase rewinds its counter, so only the loss
// of Airborne moves it on.
void TFighter::StateLaunched() {
  TPlayerStatus& s = Self();
  const float dir = static_cast<float>(s.SpriteDir);
  if (s.HitPause > 0) {
    if (s.StateFrame < 3) {  // a shake backward at the moment of the hit
      // Gives −16, −8 and 0 times SpriteDir on frames 0, 1 and 2, so the shift ends at zero.
      s.DrawShiftX = (8 * s.StateFrame - 16) * s.SpriteDir;
      SetSpriteCell(StateCells.Flight);
      s.SheetIndex = 0;
    }
    return;
  }
  s.LaunchFrames += 1;
  MoveX();
  const int32_t f = s.StateFrame;
  if (f == 1) {
    SetSpriteCell(StateCells.Flight);
    s.SheetIndex = 0;
    s.SpriteAngle = 0.0f;
    s.Juggled = 1;
    s.Airborne = 1;
  } else if (f <= 100) {
    if (s.StateFrame > 90) s.StateFrame = 90;
    if (f == 6) StateVoice(s.HP < 0 ? TStateVoice::LaunchKo : TStateVoice::Launch);
    // Vertical speed, not time, drives the tilt; speeds without a case keep the last angle and
    // cell.
    switch (s.VelocityY) {
      case -2:
        s.SpriteAngle = -0.13f * dir;
        break;
      case 0:
        s.SpriteAngle = -0.24f * dir;
        break;
      case 2:
        s.SpriteAngle = -0.3f * dir;
        break;
      case 4:
        SetSpriteCell(StateCells.Tumble);
        s.SpriteAngle = -0.25f * dir;
        break;
      default:
        break;
    }
    if (s.Airborne == 0) {  // the ground bounce
      s.StateFrame = 100;
      s.SpriteAngle = Frame().LaunchBounceTilt * dir;
      SetSpriteCell(StateCells.LaunchBounce.value_or(StateCells.Flight));
      // The bounce keeps a third of the fall speed plus one: landing at 9 gives −4. The extra one
      // makes even a slow landing lift off.
      s.JumpVelocity = -(s.VelocityY / 3) - 1;
      s.GravityDivisor = 48;
      s.VelocityX = s.VelocityX / 2;
      s.AirTime = -5;
      // Set again, or the bounce phase would see the body as landed on its first frame.
      s.Airborne = 1;
      SystemSound("wgua.wav", 3, 1.0f);
      BattleEffects->SpawnEffect(8, s.X, s.Y, s.Facing);
    }
    WallBounce();
  } else if (f <= 110) {
    // Written before the landing test, whose 111 has to win. The rewind makes each bounce frame
    // come in as 101, so LaunchWallBounceLast in effect turns the wall bounce on or off for the
    // whole bounce.
    s.StateFrame = 100;  // the bounce lasts until landing
    if (s.VelocityY == 2) SetSpriteCell(StateCells.Tumble);
    if (s.Airborne == 0) {
      s.StateFrame = 111;
      SetSpriteCell(StateCells.LyingLaunch);
      s.DrawShiftY = Frame().LaunchLyingShiftY.value_or(s.DownShiftY);
      s.JumpVelocity = 0;
      s.VelocityX = 0;
      s.SpriteAngle = 0.0f;
      SystemSound("wgua.wav", 3, 1.0f);
    }
    if (f <= Frame().LaunchWallBounceLast) WallBounce();
  } else {
    GetUp(111);
  }
}

// Unlike StateLaunched, this one has no ground bounce: the first contact goes straight to lying.
// It does not call WallBounce either, and since a wall bounce hits with bsDown, one cannot set off
// another from here.
void TFighter::StateDown() {
  TPlayerStatus& s = Self();
  const TStateParams& p = Frame().States;
  const float dir = static_cast<float>(s.SpriteDir);
  if (s.HitPause > 0) {
    if (s.StateFrame < 3) {
      s.SheetIndex = 0;
      SetSpriteCell(StateCells.Flight);
      s.SpriteAngle = 0.1f * dir;
    }
    return;
  }
  s.LaunchFrames += 1;
  MoveX();
  const int32_t f = s.StateFrame;
  if (f == 1) {
    SetSpriteCell(StateCells.Flight);
    s.SheetIndex = 0;
    s.SpriteAngle = 0.1f * dir;
    s.Juggled = 1;
    s.Airborne = 1;
    StateVoice(TStateVoice::Knockdown);
  } else if (f <= 100) {
    if (s.StateFrame > 90) s.StateFrame = 90;
    // Each step tilts the body and lowers its drawing further, from 4 to 22, as the fall gains
    // speed. The first match wins, so DownFlightVelocityY needs a value other than −1, 1 or 3.
    if (s.VelocityY == -1) {
      s.SpriteAngle = 0.13f * dir;
      s.DrawShiftY = 4;
    } else if (s.VelocityY == 1) {
      s.SpriteAngle = Frame().DownTilt * dir;
      s.DrawShiftY = 10;
      SetSpriteCell(StateCells.DownTumble[0].value_or(StateCells.B1));
    } else if (s.VelocityY == 3) {
      s.SpriteAngle = 0.2f * dir;
      s.DrawShiftY = 16;
      SetSpriteCell(StateCells.DownTumble[1].value_or(StateCells.B2));
    } else if (s.VelocityY == p.DownFlightVelocityY) {
      s.SpriteAngle = 0.275f * dir;
      s.DrawShiftY = 22;
      SetSpriteCell(StateCells.Flight);
    }
    // Tested after the speed steps, so the lying cell, angle and shift replace whatever they set
    // in this frame.
    if (s.Airborne == 0) {
      s.StateFrame = 101;
      s.SpriteAngle = 0.0f;
      s.DrawShiftY = Frame().DownLyingShiftY;
      SetSpriteCell(StateCells.LyingDown);
      s.JumpVelocity = 0;
      s.VelocityX = 0;
      SystemSound("wgua.wav", 3, 1.0f);
    }
  } else {
    GetUp(101, p.DownGetUpCells);
  }
}
