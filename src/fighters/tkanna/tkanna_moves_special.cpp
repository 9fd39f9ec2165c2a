// Tkanna's special moves: the rising blade (21-23), the fang (24-26), the vanishing
// step (27-29), the empty 30-32, the guard cancel (105), the lunging slash (110) and
// the two release moves (111, 112).
#include "fighters/tkanna/tkanna.h"
#include "fighters/tkanna/tkanna_data.h"
#include "state/game_state.h"

using namespace kanna_poses;

namespace {

// Scripts the special moves frame by frame and sets up the two release moves. The move routines
// let MoveHeld cut in, open on frame 1 with a pose and OpenMove, then follow MoveFrame through
// keyframes and ranges. Strength variants share a routine and branch on Move; 23 and 29 also start
// a flash on frame 1 and switch it off themselves a little later. HitStunFrames and VelocityX
// serve as scratch values whose meaning can change within a move. SougaFollowUp leads from the
// ground fang into the vanishing step, while InitMoves and ReleaseMoveFrame supply data and
// overlays to the framework.
constexpr int32_t kNone = -1;  // "none" in a voice list

}  // namespace

// --- moves 21-23, 雷刃 / 紫鏡雷迅剣 -----------------------------------------------------

void Tkanna::MoveRaijin() {
  if (MoveHeld()) return;
  TPlayerStatus& s = Self();
  TPlayerStatus& o = Opp();
  TPlayerControl& c = Ctl();
  const int32_t move = s.Move;
  const int32_t d = s.SpriteDir;
  const int32_t f = s.MoveFrame;
  // Stands ahead of the early returns below so that the trail also covers the opening and the
  // rise.
  if (move == 23 && f % 3 == 0) AfterImage();
  if (f == 1) {
    static constexpr TMoveOpening kOpening{.Rank = 30, .Invulnerable = 1, .Name = "雷刃", .Charge = 20};
    s.SheetIndex = 0;
    Pose(MC(km::Raijin1), Glint(-4, -20, -0.1f));
    OpenMove(kOpening);
    s.HitStunFrames = 0;
    s.HitReaction = 0;
    if (move == 23) {  // the EX form takes its own pose before its flash
      // These lines replace what the shared opening has just set, so they must stay after
      // OpenMove, which was handed the name 雷刃.
      s.SheetIndex = 1;
      Pose(MC(km::RaijinEx1), Glint(-6, -22, -0.15f));
      MoveName = "紫鏡雷迅剣";
      StartExFlash();
    }
    return;
  }
  if (f == 5) {
    // HitStunFrames marks the repeat. Move 22 runs frames 3, 4, 5 and then, with MoveFrame put
    // back to 2, the same three again; the second time the mark is 1 and the pose branch is taken.
    // Move 21 goes to the pose at once, three frames sooner.
    if ((move == 22 || move == 23) && s.HitStunFrames == 0) {
      // The stronger versions run frames 3 to 5 once more.
      s.HitStunFrames = 1;
      s.MoveFrame = 2;
      if (move == 23) {
        // Ends the flash begun on frame 1. It sits in the first pass through frame 5, so it runs
        // once.
        s.ObjectsFrozen = 0;
        o.ObjectsFrozen = 0;
        SuperFlashActive = 0;
        PlayVoice(41, 1.0f);
      }
    } else {
      s.SheetIndex = 1;
      Pose(MC(km::Raijin5), Glint(-2, -24, -0.2f));
    }
    return;
  }
  if (f == 9) {
    Pose(MC(km::Raijin9), Piece(MC(km::RaijinPiece9), 20, -40));
    StepForward(4);
    SystemSound("bswing07.wav", 3, 0.98f);
    if (s.HitReaction != 1 && move != 23) PlayRandomVoice({8, 35, 35, 35, kNone});
    return;
  }
  if (f >= 12 && f <= 18) {
    if (f == 12) {
      s.Airborne = 1;
      s.JumpVelocity = 0;
      // VelocityX is borrowed as a vertical speed, and the return below keeps it out of X. Frames
      // 12 to 18 make 7 steps: 63 upward for moves 21 and 22, 98 for move 23.
      s.VelocityX = move == 23 ? 14 : 9;  // the rising speed
      if (move == 21) {
        SpawnObject(kkBlade, 30, -90);
      } else if (move == 22) {
        SpawnObject(kkBlade, 10, -95, 0, static_cast<float>(d) * 0.12f);
      } else {
        SpawnObject(kkBodyBlade, -10, -95, 0, static_cast<float>(d) * 0.06f);
      }
    }
    s.Y -= s.VelocityX;
    // Held at 0 so that the fall of a jump does not build up against the scripted climb.
    s.AirTime = 0;
    const TRect rise = MC(f % 2 == 0 ? km::RaijinRiseA : km::RaijinRiseB);
    if (move == 21) {
      StepForward(1);
      Pose(rise, Piece(MC(km::RaijinRisePiece), 10, -56));
    } else if (move == 22) {
      StepForward(5);
      Pose(rise, Piece(MC(km::RaijinRisePiece), 10, -56));
    } else {
      StepForward(7);
      Pose(rise, Hidden(4, 8, -29));
    }
    return;
  }
  if (f == 19) {
    s.Invulnerable = 0;
    // Move 23 jumps ahead to frame 100 and continues in the last part of the routine. The other
    // two fall from here, and their VelocityX must be set anew because it still holds the rising
    // speed, 9, and is about to be added to X.
    if (move == 23) {
      s.MoveFrame = 100;
      s.Y -= 12;
      StepForward(4);
      s.AirTime = 0;
    } else {
      s.JumpVelocity = -5;
      s.AirTime = 0;
      s.VelocityX = move == 22 ? 3 * d : 0;
      s.X += s.VelocityX;
    }
    return;
  }
  if (move != 23) {
    if (f >= 20 && f <= 98) {
      // EndOnLanding has already ended the move and added the drift, so StateFrame and ActionRank
      // are written after it and the return skips the X step below.
      if (EndOnLanding(bsAirborne)) {
        // Landed: the airborne state lands her.
        s.StateFrame = 4;
        c.ActionRank = 9;
        return;
      }
      if (f == 24) {
        Pose(MC(km::Raijin24), Glint(4, -30, 0.1f));
        // Only move 22 leans into its arc: 0.1 and then 0.05, mirrored by SpriteDir, and upright
        // again at frame 34.
        if (move == 22) s.SpriteAngle = static_cast<float>(d) * 0.1f;
      } else if (f == 29) {
        Pose(MC(km::Raijin29), Glint(2, -26, 0.05f, 99));
        if (move == 22) s.SpriteAngle = static_cast<float>(d) * 0.05f;
      } else if (f == 34) {
        Pose(MC(km::Raijin34), Glint(-2, -22, 0.0f));
        s.SpriteAngle = 0.0f;
        s.SpecialTimer = 99;
      }
      s.X += s.VelocityX;
    } else if (f >= 99) {
      EndMove();
    }
    return;
  }
  // Move 23 from frame 100: the climb, the hang, the dive and the explosion.
  if (f >= 101 && f <= 112) {
    StepForward(5);
    s.Y -= 10;
    s.AirTime = 0;
  } else if (f >= 113 && f <= 117) {
    StepForward(3);
    s.Y -= 4;
    s.AirTime = 0;
    if (f == 115) {
      s.SheetIndex = 2;
      Pose(MC(km::RaijinTop), Glint(0, -30, 0.2f));
      s.DrawShiftY = 0;
    }
  } else if (f >= 118 && f <= 125) {
    s.AirTime = 0;
  } else if (f >= 126 && f <= 200) {
    const TOverlaySpec blade{MC(km::DiveOverlay), 0, -20, 0.0f, 6, 103};
    // Sheet 2 is still in place from frame 115 and serves the first dive cell; from 134 on the
    // second one is taken from sheet 1.
    if (f <= 133) {
      Pose(MC(km::RaijinDive1), blade);
    } else {
      s.SheetIndex = 1;
      Pose(MC(km::RaijinDive2), blade);
    }
    s.Y += 16;
    s.VelocityX = 0;
    s.AirTime = 0;
    // Touching the ground sets MoveFrame to 200 however long the dive took, so what follows keeps
    // its timing: the dive pose stays through 208, the landing pose starts at 209, standing at
    // 245, and 250 ends the move. A landing takes precedence over the falling blade of frame 129.
    if (s.Airborne == 0) {
      SystemSound("wbom09.wav", 3, 1.0f);
      s.MoveFrame = 200;
      SpawnObject(kkPillar, s.X + 29 * d, 210);
    } else if (f == 129) {
      SpawnObject(kkFallingBlade, s.X + 35 * d, s.Y - 8);
      PlayVoice(35, 1.0f);
    }
  } else if (f >= 209 && f <= 244) {
    s.SheetIndex = 1;
    Pose(MC(km::RaijinLanding), Glint(-2, -10, -0.1f));
  } else if (f >= 245 && f <= 249) {
    Pose(MC(km::StandOnSheet1), StandGlint);
  } else if (f >= 250) {
    EndMove();
  }
}

// --- moves 24-26, 蒼牙 / 紅牙 -----------------------------------------------------------

void Tkanna::MoveSouga() {
  if (MoveHeld(9)) return;
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  const int32_t move = s.Move;
  const int32_t d = s.SpriteDir;
  const int32_t f = s.MoveFrame;
  if (f == 1) {
    static constexpr TMoveOpening kOpening{.Rank = 30, .Recovery = 10, .Name = "蒼牙", .Charge = 20};
    s.SheetIndex = 1;
    Pose(MC(km::StandOnSheet1), Glint(9, -25, 0.11f));
    OpenMove(kOpening);
    // In the air a second pose and name replace the ground ones, and MoveFrame skips to 51, past
    // the ground script; the air keyframes begin at 53.
    if (s.Airborne != 0) {
      Pose(MC(km::SougaAir1), Glint(4, -28, 0.05f));
      MoveName = "紅牙";
      s.MoveFrame = 51;
    }
    return;
  }
  if (f < 51) {
    // The ground version.
    switch (f) {
      case 4:
        s.SheetIndex = 2;
        Pose(MC(km::Souga4), Glint(-8, -20, -0.15f));
        LeanForward(-8);
        s.VelocityX = 0;
        break;
      case 11:
        Pose(MC(km::Souga11), Piece(MC(km::SougaPiece11), 24, -30));
        SpawnObject(kkFang, s.X + 15 * d, s.Y - 44);
        LeanForward(10);
        SystemSound("wsrash.wav", 3, 1.0f);
        // The flag stays set from here until frame 22 clears it.
        s.Invulnerable = 1;
        break;
      case 15:
        Pose(MC(km::Souga15), Piece(MC(km::SougaPiece15), 26, -26));
        OverlayScaleY = -1.0f;
        LeanForward(4);
        c.BufferWindow = 9;
        PlayRandomVoice({34, 34, 6, kNone});
        break;
      case 18:
        s.SheetIndex = 1;
        Pose(MC(km::Souga18), Piece(MC(km::SougaPiece18), 22, -24));
        OverlayScaleY = -1.0f;
        SpawnObject(kkSlash, 45 * d, -53);
        LeanForward(4);
        break;
      case 22:
        s.SheetIndex = 2;
        Pose(MC(km::Souga22), Glint(6, -20, 0.1f));
        OverlayScaleX = -1.0f;
        LeanForward(-5);
        s.Invulnerable = 0;
        break;
      case 27:
        Pose(MC(km::Souga27), Glint(2, -20, 0.05f));
        OverlayScaleX = -1.0f;
        break;
      case 43:
        EndMove();
        return;
      default:
        break;
    }
    // Runs after the switch, so a follow-up started here has the last word on its frame.
    if (f >= 17 && f <= 42) SougaFollowUp();
    return;
  }
  // The air version, to its landing or its frame 192.
  if (EndOnLanding(bsStand)) return;
  if (f > 192) {
    EndMove();
    s.X += s.VelocityX;
    return;
  }
  if (f == 53) {
    PlayRandomVoice({32, 33, 7, 8, kNone});
    s.SheetIndex = 2;
    Pose(MC(km::Kouga53), Glint(-6, -24, -0.1f));
    LeanForward(-8);
    s.GravityDivisor = 52;
    // A jump still rising faster than 3 is left alone: VelocityY -5 keeps its arc, while -3 gets
    // the hop, which starts faster for move 24.
    if (s.VelocityY >= -3) {
      // A small hop.
      s.JumpVelocity = move == 24 ? -4 : -2;
      s.AirTime = move == 24 ? -6 : -4;
    }
  } else if (f == 63) {
    SetSpriteCell(MC(km::KougaSpin));
    SetOverlaySprite(MC(km::SpinOverlay), 0, -20, 6, 102, static_cast<float>(d) * -0.215f);
    s.DrawShiftX = 0;
    SystemSound("wsrash.wav", 3, 1.0f);
    s.HitStunFrames = 0;  // the orbit index
    s.SpriteAngle = static_cast<float>(d) * -0.005f;
  } else if (f >= 64 && f <= 87) {
    s.SpriteAngle += static_cast<float>(d) * 0.081f;
    // The index steps before it is used, so frame 64 shows offset 1, (10, -15). The 24 frames to
    // 87 make two full rounds and end on offset 0, while the body angle grows by 0.081 a frame to
    // about 1.94.
    s.HitStunFrames = (s.HitStunFrames + 1) % 12;
    const auto& at = FangOrbit[static_cast<size_t>(s.HitStunFrames)];
    SetOverlaySprite(MC(km::SpinOverlay), at[0], at[1], 6, 102, static_cast<float>(d) * -0.215f + s.SpriteAngle);
    // True at frames 64, 71, 78 and 85, so one spin spawns four of these.
    if (f % 7 == 1) SpawnObject(kkFangClose, 40, -38);
    if (move == 24) {
      // Hovers in place.
      s.AirTime = 0;
      s.JumpVelocity = 0;
      // Cancels in advance the X step at the end of the routine; VelocityX itself is kept, so the
      // drift resumes after the spin.
      s.X -= s.VelocityX;
    }
  } else if (f == 88) {
    s.SheetIndex = 1;
    // The spin leaves the body turned by about 1.94, so the angle has to be cleared before the
    // plain poses that follow.
    s.SpriteAngle = 0.0f;
    SetSpriteCell(MC(km::Kouga88));
    SetOverlaySprite(MC(km::SpinOverlay), 0, 0, 6, 102, static_cast<float>(d) * -0.22f);
    if (move == 24) {
      s.AirTime = -1;
      s.JumpVelocity = 0;
    }
  } else if (f == 92) {
    Pose(MC(km::Kouga92), Glint(0, -22, 0.0f));
  } else if (f == 96) {
    Pose(MC(km::Kouga96), Glint(-2, -20, -0.05f, 98));
  }
  s.X += s.VelocityX;
}

// The follow-up out of the ground fang: the slot-3 motion and a button pressed this
// frame start the vanishing step. Button C pays the variant-2 cost whichever move it
// becomes.
void Tkanna::SougaFollowUp() {
  TPlayerStatus& s = Self();
  const TPlayerControl& c = Ctl();
  if (s.MotionState[3] != 10 || s.Meter <= 0) return;
  // A press shows as a hold count of 1. The buttons are tested in order, so the first one wins
  // when several are pressed on the same frame.
  if (c.ButtonHold[0] == 1) {
    StartMove(27);
    SpendMeter(s.SpecialCost[1][3]);
  } else if (c.ButtonHold[1] == 1) {
    StartMove(28);
    SpendMeter(s.SpecialCost[2][3]);
  } else if (c.ButtonHold[2] == 1) {
    SpendMeter(s.SpecialCost[2][3]);
    // Charge must exceed 500: 501 gives move 29, 500 gives move 28. The cost has been paid by the
    // time this is tested.
    StartMove(s.Charge > 500 ? 29 : 28);
  }
}

// --- moves 27-29, the vanishing step; 紫鏡散月 ------------------------------------------

void Tkanna::MoveSangetsuEx() {
  if (MoveHeld(9)) return;
  TPlayerStatus& s = Self();
  TPlayerStatus& o = Opp();
  TPlayerControl& c = Ctl();
  const int32_t move = s.Move;
  const bool ex = move == 29;
  int32_t d = s.SpriteDir;
  const int32_t f = s.MoveFrame;
  // Read before the switch, so the direction chosen at frame 18 first counts at 19. No branch
  // looks at mode before that frame.
  const int32_t mode = s.HitStunFrames;
  switch (f) {
    case 1: {
      static constexpr TMoveOpening kOpening{.Rank = 99, .SpecialTimer = 99, .Charge = 20};
      s.SheetIndex = 1;
      Pose(MC(km::Sangetsu1), Glint(-4, -22, -0.1f));
      OpenMove(kOpening);
      s.VelocityX = 0;
      CrescentPaused = 0;
      if (ex) {  // the EX form takes its own pose and voice before its flash
        s.SheetIndex = 2;
        Pose(MC(km::SangetsuEx1), Glint(-6, -24, -0.15f, 99));
        PlayVoice(40, 1.0f);
        StartExFlash();
        MoveName = "紫鏡散月";
        s.RecoveryTimer = 17;
        s.SpecialTimer = 0;
      }
      break;
    }
    case 2:
      if (ex) {
        // Lifts the freeze of the flash started one frame earlier. NoPush, set below, stays on
        // until frame 21, which clears it for the three moves alike.
        o.ObjectsFrozen = 0;
        s.ObjectsFrozen = 0;
        SuperFlashActive = 0;
        s.NoPush = 1;
        SystemSound("hit14_b.wav", 3, 1.0f);
      }
      break;
    case 4:
      s.BodyColor = 0xAAFFFFFF;
      s.Invulnerable = 1;
      s.SheetIndex = 1;
      Pose(MC(km::Sangetsu4), Glint(-8, -18, -0.2f));
      c.BufferWindow = 9;
      // Applied on frames 4 to 17, 14 times: -56 for move 27, 70 for 28 and 126 for 29, each times
      // SpriteDir. Frame 18 then adds its own 6 or 10 and sets the speed to 0.
      s.VelocityX = move == 27 ? -4 * d : move == 28 ? 5 * d : 9 * d;
      break;
    case 7:
      Pose(MC(km::Sangetsu7), Glint(-6, -16, -0.2f));
      s.BodyColor = 0x66FFFFFF;
      o.FacingLock = 24;
      break;
    case 10:
      Pose(MC(km::Sangetsu10), Glint(-4, -16, -0.1f, 99));
      OverlayScaleY = 0.7f;
      s.BodyColor = 0x77FFFFFF;
      break;
    case 13:
      // The empty cell hides her from here on, so the body colour can return to full without being
      // seen.
      SetSpriteCell(MC(km::Nothing));
      HideOverlay();
      s.BodyColor = 0xFFFFFFFF;
      s.Invulnerable = 0;
      break;
    case 18:
      if (ex) {
        // The EX form has just two exits: backward when back is held, forward otherwise.
        s.HitStunFrames = c.AxisX == -d ? 3 : 2;
        SpawnObject(kkCrescentBox, s.X - 50 * d, s.Y - 50);
        s.X += 10 * d;
      } else {
        // Up is tested first, so an upward diagonal counts as up. With no direction held she gets
        // mode 0 and reappears in place.
        if (c.AxisY == -1) {
          s.HitStunFrames = 1;
        } else if (c.AxisX == d) {
          s.HitStunFrames = 2;
        } else if (c.AxisX == -d) {
          s.HitStunFrames = 3;
        } else {
          s.HitStunFrames = 0;
        }
        s.X += 6 * d;
      }
      s.VelocityX = 0;
      break;
    case 36:
      if (!ex) {
        c.ActionRank = 1;
        // Skips frames 37 to 39, so moves 27 and 28 reach the end at 45 three frames sooner than
        // move 29.
        s.MoveFrame = 39;
      }
      break;
    case 45:
      EndMove();
      s.X += s.VelocityX;
      return;
    default:
      break;
  }
  if (f >= 19 && f <= 24) {
    // The reappearance step by mode.
    if (mode == 1) {
      s.Y -= 19;
      StepForward(2);
      s.Airborne = 1;
    } else if (mode == 2) {
      StepForward(12);
    } else if (mode == 3) {
      s.X -= 10 * d;
    }
    if (f == 21) {
      s.NoPush = 0;
      if (mode == 2 || mode == 3) SystemSound("hit14_b.wav", 3, 1.8f);
    }
  }
  if (f >= 21 && f <= 33 && mode == 0) {
    if (f == 21) {
      Pose(MC(km::SangetsuStayA), Glint(-2, -20, 0.0f, 101));
      s.BodyColor = 0x88FFFFFF;
    } else if (f == 26) {
      Pose(MC(km::SangetsuStayB), Glint(-2, -20, 0.0f, 99));
      OverlayScaleY = 0.7f;
      s.BodyColor = 0xBBFFFFFF;
    } else if (f == 31) {
      Pose(MC(km::SangetsuStayA), Glint(-2, -20, 0.0f));
      s.BodyColor = 0xFFFFFFFF;
    }
  }
  if (f >= 25 && f <= 33) {
    if (mode == 1) {
      if (f == 28) {
        Pose(MC(km::SangetsuUp), Glint(0, -24, 0.1f));
        s.Airborne = 1;
        // Starts a fresh hop from the height the scripted rise has reached.
        s.AirTime = 0;
        s.JumpVelocity = -3;
        s.VelocityX = 0;
      } else if (f == 30) {
        c.ActionRank = 1;
        if (!ex) PlayRandomVoice({37, 13, kNone, kNone});
      }
    } else if (mode == 2 || mode == 3) {
      s.SheetIndex = 2;
      if (mode == 3) {
        // After the backward step her sprite is turned round, and d is refreshed because the
        // effect position and VelocityX below are built from it.
        s.SpriteDir = -s.Facing;
        d = s.SpriteDir;
      }
      // Bit 1 of f swaps the cells in pairs: frames 26 and 27 show SangetsuDashA, 28 and 29 show
      // SangetsuDashB.
      Pose((f & 2) != 0 ? MC(km::SangetsuDashA) : MC(km::SangetsuDashB), Glint(15, 6, 0.11f));
      if (mode == 2) {
        // The effect closes in on her from behind: 170 away at frame 25 and 34 at frame 33. Mode 3
        // does the same from 130 down to 26.
        BattleEffects->SpawnEffect(8, s.X - (595 - 17 * f) * d, s.Y, d);
      } else {
        BattleEffects->SpawnEffect(8, s.X - d * (455 - 13 * f), s.Y, -s.Facing);
      }
      s.VelocityX = 2 * d;
      if (mode == 2) {
        // Turns to face the opponent if she has passed it.
        if (o.X > s.X) {
          s.Facing = 1;
        } else if (o.X < s.X) {
          s.Facing = -1;
        }
      }
      if (f == 28) {
        if (ex) {
          PlayVoice(38, 1.0f);
        } else if (mode == 2) {
          PlayRandomVoice({37, 37, 17, kNone});
        } else {
          PlayRandomVoice({37, 37, 13, kNone});
        }
      }
    }
  }
  // After-images.
  if (ex) {
    // The tint goes on the object just spawned, through the index AfterImage returns. Move 29
    // leaves an image on odd frames from 3 and crescents at 15, 17, 19 and 21; the other two leave
    // an image on every fifth frame.
    if (f % 2 == 1 && f > 2) BaseColor(Object(AfterImage())).Bits = 0xDDCC66AA;
    if (f % 2 == 1 && f >= 15 && f <= 21) SpawnObject(kkCrescent, s.X, s.Y - 50);
  } else if (f % 5 == 0) {
    BaseColor(Object(AfterImage())).Bits = 0xCCCCAA66;
  }
  s.X += s.VelocityX;
}

// --- move 105, 散月, the guard cancel ------------------------------------------------------

void Tkanna::MoveSangetsu() {
  if (MoveHeld(10)) return;
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  const int32_t d = s.SpriteDir;
  const int32_t f = s.MoveFrame;
  switch (f) {
    case 1: {
      static constexpr TMoveOpening kOpening{.Rank = 99, .Invulnerable = 1, .Name = "散月", .Charge = 20};
      s.SheetIndex = 3;
      Pose(MC(km::Guard1), Glint(-6, -20, -0.15f));
      OpenMove(kOpening);
      s.NoPush = 1;
      // A slow step back before the dash. Summed over frames 1 to 36 the speeds of this script
      // give -7, 70, 18, 12 and 7, each times SpriteDir, so she ends 100 ahead of where she began.
      s.VelocityX = -d;
      break;
    }
    case 8:
      s.VelocityX = 7 * d;
      s.BodyColor = 0xAAFFFFFF;
      AfterImage();
      s.SheetIndex = 2;
      Pose(MC(km::Guard8), Piece(MC(km::GuardPiece8), 20, -30, 101));
      c.BufferWindow = 10;
      break;
    case 11:
      PlayRandomVoice({7, 38, 36, kNone});
      s.BodyColor = 0x66FFFFFF;
      Overlay(Glint(8, -20, 0.0f, 99));
      break;
    case 13:
      // Alpha 0 together with the 1×1 overlay makes her vanish until frame 18, from where the
      // alpha climbs through 88 and BB to FF.
      s.BodyColor = 0x00FFFFFF;
      Overlay(Hidden(3, 8, -29));
      SystemSound("hit14_b.wav", 3, 1.8f);
      break;
    case 18:
      s.VelocityX = 3 * d;
      Pose(MC(km::Guard18), Glint(4, -22, 0.1f));
      // She is 63 ahead of her start by now, so a box 40 behind her lies 23 ahead of it. Pushing
      // and being hit are switched on again on the same frame.
      SpawnObject(kkGuardCancelBox, s.X - 40 * d, s.Y - 50);
      s.BodyColor = 0x88FFFFFF;
      s.NoPush = 0;
      s.Invulnerable = 0;
      break;
    case 22:
      s.BodyColor = 0xBBFFFFFF;
      break;
    case 24:
      s.BodyColor = 0xFFFFFFFF;
      Pose(MC(km::Guard24), Piece(MC(km::GuardPiece24), 16, -28));
      s.VelocityX = 2 * d;
      break;
    case 27:
      Pose(MC(km::Guard27), Glint(2, -22, 0.05f, 99));
      break;
    case 30:
      s.VelocityX = d;
      Pose(MC(km::Guard30), Glint(-2, -20, 0.0f));
      break;
    case 37:
      s.VelocityX = 0;
      break;
    case 48:
      EndMove();
      break;
    default:
      break;
  }
  if (f >= 9 && f <= 19) {
    BattleEffects->SpawnEffect(8, s.X, s.Y, -s.Facing);
    // The even frames from 10 to 18 give five crescents.
    if (f % 2 == 0 && f >= 10 && f <= 18) SpawnObject(kkCrescent, s.X, s.Y - 50);
  }
  s.X += s.VelocityX;
}

// --- move 110, 残月-追翼 ----------------------------------------------------------------

void Tkanna::MoveZangetsuTsuiyoku() {
  if (MoveHeld(9)) return;
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  const int32_t d = s.SpriteDir;
  const int32_t f = s.MoveFrame;
  switch (f) {
    case 1: {
      static constexpr TMoveOpening kOpening{.Rank = 29, .Recovery = 12, .Name = "残月-追翼", .Charge = 10};
      s.SheetIndex = 2;
      Pose(MC(km::Zangetsu1), Glint(-6, -22, -0.1f));
      OpenMove(kOpening);
      s.VelocityX /= 2;
      break;
    }
    case 9:
      Pose(MC(km::Zangetsu9), Piece(MC(km::ZangetsuPiece9), 20, -30));
      SystemSound("bswing07.wav", 3, 0.7f);
      LeanForward(13);
      s.Invulnerable = 0;
      break;
    case 15: {
      Pose(MC(km::Zangetsu15), Piece(MC(km::ZangetsuPiece15), 34, -28));
      // The anchors are written by hand, 40 for a width of 76 and 20 for a height of 38, so a
      // change of size calls for new ones.
      TBattleObject& box = Object(SpawnObject(kkZangetsuBox, s.X + 62 * d, s.Y - s.HalfHeight - 12));
      box.Width = 76;
      box.Height = 38;
      box.AnchorX = 40;
      box.AnchorY = 20;
      LeanForward(27);
      SystemSound("mecha07.wav", 3, 0.8f);
      c.ActionRank = 16;
      break;
    }
    case 19:
      Pose(MC(km::Zangetsu19), Piece(MC(km::ZangetsuPiece19), 24, -26));
      LeanForward(13);
      s.Invulnerable = 0;
      break;
    case 22:
      Pose(MC(km::Zangetsu22), Glint(4, -20, 0.05f, 99));
      OverlayScaleY = 0.7f;
      SpawnObject(kkZangetsuSlash, 52 * d, -38);
      break;
    case 27:
      Pose(MC(km::Zangetsu27), Glint(0, -20, 0.0f));
      break;
    case 52:
      EndMove();
      return;
    default:
      break;
  }
  // Covers frames 1 to 11, the opening frame included, which makes 11 steps of 2.
  if (f <= 11) StepForward(2);
  // The effect sweeps past her at 15 a frame: 30 behind at frame 14, level at 16 and 60 ahead at
  // 20.
  if (f >= 14 && f <= 20) BattleEffects->SpawnEffect(8, s.X + (15 * f - 240) * d, s.Y, s.Facing);
}

// --- moves 111 and 112, the release moves -----------------------------------------------

void Tkanna::InitMoves() {
  TReleaseMoves& r = ReleaseMoves;
  // The first number of a TKeyCell is its frame. ReleaseMoveFrame repeats these frames by hand for
  // the overlays, 1, 4 and 12 here and 1, 5, 10 and 40 for the super, so a key moved here must be
  // moved there as well.
  r.ToggleKeys = {TKeyCell{1, MC(km::Toggle1), 1}, TKeyCell{4, MC(km::Toggle4), 3, -3},
                  TKeyCell{12, MC(km::Toggle12), 2, -4}};
  r.ToggleFrame = 4;
  r.ToggleEndFrame = 16;
  r.SuperKeys = {TKeyCell{1, MC(km::Toggle1), 1}, TKeyCell{5, MC(km::Release5), 3},
                 TKeyCell{10, MC(km::Release10), -1, -3}, TKeyCell{40, MC(km::Release40), 2, -4}};
  r.SuperVoiceFrame = 5;
  r.SuperVoice = 49;
  r.SuperStartFrame = 10;
  // Matches the last key cell and the frame on which ReleaseMoveFrame records the HP mark; keep
  // the three equal.
  r.SuperFlashEndFrame = 40;
  r.SuperEndFrame = 49;
}

// What Tkanna adds to the framework's release moves: the overlay of each pose, the
// toggle's lower rank, and the HP mark of release mode 2.
void Tkanna::ReleaseMoveFrame(int32_t move, int32_t frame) {
  // The two moves share frame 1; the later branches also test move, since otherwise frame 4 of one
  // would change the overlay of the other.
  if (frame == 1) {
    Overlay(Glint(-4, -22, -0.1f));
    if (move == mvToggleRelease) Ctl().ActionRank = 50;
  } else if (frame == 4 && move == mvToggleRelease) {
    Overlay(Glint(-6, -18, -0.2f));
  } else if (frame == 5 && move == mvSuperRelease) {
    Overlay(Glint(-6, -18, -0.2f));
  } else if (frame == 10 && move == mvSuperRelease) {
    Overlay(Glint(-8, -20, -0.25f));
  } else if ((frame == 12 && move == mvToggleRelease) || (frame == 40 && move == mvSuperRelease)) {
    Overlay(Glint(-2, -20, 0.0f));
    // Taken at frame 40, so the mark is her HP at the end of the flash and not at the start of the
    // move.
    if (move == mvSuperRelease) ReleaseHpMark = Self().HP;
  }
}
