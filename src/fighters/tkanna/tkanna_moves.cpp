// The pieces Tkanna's move scripts are made of, her normal moves with the air
// throw, and the pose sequence of move 101.
#include <cstdlib>

#include "fighters/tkanna/tkanna.h"
#include "fighters/tkanna/tkanna_data.h"
#include "state/game_state.h"

using namespace kanna_poses;

namespace {

// Runs the ground normals, the air attacks, the throw and a pose sequence as frame scripts. A
// routine first gives way to MoveHeld, then uses MoveFrame to choose the body cell, overlay,
// spawned objects, sounds and ActionRank, and closes with EndMove or a landing. Writing MoveFrame
// inside a script jumps to another stretch of it, which is how near and far or early and late
// versions share one routine. MoveAirC passes control to MoveThrow by rewriting Move and
// MoveFrame, and the throw borrows HitStunFrames and HitReaction as its carry step.
constexpr int32_t kNone = -1;  // "none" in a voice list

}  // namespace

// --- pieces of the scripts ----------------------------------------------------------


void Tkanna::Overlay(const TOverlaySpec& over) {
  // The tilt is K times SpriteDir, so it mirrors with her: K 0.1 gives 0.1 when SpriteDir is 1 and
  // -0.1 when it is -1. Piece and Hidden leave K at 0 and get no tilt.
  SetOverlaySprite(over.Cell, over.Dx, over.Dy, over.Sheet, over.Layer, static_cast<float>(Self().SpriteDir) * over.K);
}

// Scripts that flip the overlay write OverlayScaleX or OverlayScaleY after this call, never before
// it; keep that order when adding a pose.
void Tkanna::Pose(const TRect& body, const TOverlaySpec& over) {
  SetSpriteCell(body);
  Overlay(over);
}



int32_t Tkanna::AfterImage() {
  // Places the image at mid-body, since Y decreases upward, and returns the spawned object's index
  // so that a caller can tint it through Object().
  const TPlayerStatus& s = Self();
  return SpawnObject(okAfterImage, s.X, s.Y - s.HalfHeight);
}


// --- move 1, standing A ---------------------------------------------------------------

void Tkanna::MoveStandA() {
  if (MoveHeld(10)) return;
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  const int32_t d = s.SpriteDir;
  switch (s.MoveFrame) {
    case 1:
      s.SheetIndex = 1;
      AddCharge(3);
      c.ActionRank = 9;
      s.RecoveryTimer = 5;
      // The distance is tested once, on frame 1, and 40 still counts as near: X 100 against 140
      // takes the close version, 141 the far one. The close version plays cases 6 to 19; the far
      // one sets MoveFrame to 51 and plays 53 to 67.
      if (std::abs(Opp().X - s.X) <= 40) {
        Pose(MC(km::StandAClose1), Glint(6, -22, 0.1f));
        OverlayScaleX = -1.0f;
        LeanForward(2);
      } else {
        Pose(MC(km::StandAFar1), Glint(-4, -20, -0.05f));
        s.MoveFrame = 51;
      }
      break;
    case 6:
      Pose(MC(km::StandAClose2), Glint(22, -30, 0.25f));
      // The light boxes take absolute positions, while kkSlash and kkAirBox take offsets, kkSlash
      // with the direction multiplied in and kkAirBox without it. Keep to the form of the kind
      // when moving one.
      SpawnObject(kkLightBoxStrong, s.X + 20 * d, s.Y - 35);
      SystemSound("wkaze1.wav", 3, 1.1f);
      PlayRandomVoice({1, 2, kNone});
      c.BufferWindow = 8;
      LeanForward(21);
      StepForward(1);
      break;
    case 10:
      Pose(MC(km::StandAClose3), Glint(18, -28, 0.2f));
      c.ActionRank = 1;
      break;
    case 15:
      Pose(MC(km::StandAClose4), Glint(4, -22, 0.0f));
      LeanForward(2);
      break;
    case 19:
      EndMove();
      break;
    case 53:
      Pose(MC(km::StandAFar2), Piece(MC(km::StandAPiece1), 14, -32));
      SystemSound("wkaze1.wav", 3, 1.1f);
      PlayRandomVoice({1, 2, kNone, kNone});
      c.BufferWindow = 10;
      LeanForward(3);
      StepForward(2);
      break;
    case 56:
      Pose(MC(km::StandAFar3), Piece(MC(km::StandAPiece2), 26, -36));
      SpawnObject(kkLightBox, s.X + 30 * d, s.Y - 55);
      LeanForward(6);
      break;
    case 60:
      Pose(MC(km::StandAFar4), Piece(MC(km::StandAPiece3), 20, -30));
      c.ActionRank = 2;
      break;
    case 63:
      Overlay(Piece(MC(km::StandAPiece4), 12, -26));
      c.ActionRank = 1;
      break;
    case 67:
      EndMove();
      break;
    default:
      break;
  }
  ApplyVelocityX();
}

// --- moves 2 to 6 and 8, the rows' own frames -------------------------------------------

// The rows (tkanna_data.h) run the cells, ranks, boxes, sounds, voices and steps; here
// are the overlay of each pose, the boxes' words and what else is one move's own.
void Tkanna::NormalFrame(int32_t move, int32_t f, int32_t box) {
  // On a frame without a branch the last overlay stays up. The box argument is read in one place,
  // air B's frame 10, where the caller must pass the index of the object the row has made.
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  const int32_t d = s.SpriteDir;
  switch (move) {
    case 2:  // standing B
      if (f == 1) {
        Overlay(Glint(-6, -20, -0.1f));
      } else if (f == 6) {
        Overlay(Piece(MC(km::StandBPiece), 20, -29));
        c.BufferWindow = 10;
      } else if (f == 10) {
        Overlay(Piece(MC(km::StandBPiece3), 30, -34));
      } else if (f == 15) {
        Overlay(Glint(10, -24, 0.15f));
        OverlayScaleX = -1.0f;
        SpawnObject(kkSlash, 35 * d, -53);
      }
      break;
    case 3:  // standing C
      if (f == 1 || f == 37) {
        Overlay(StandGlint);
      } else if (f == 3) {
        Overlay(Glint(-8, -22, -0.15f));
      } else if (f == 10) {
        Overlay(Piece(MC(km::StandCPiece3), 24, -40));
      } else if (f == 13) {
        Overlay(Piece(MC(km::StandCPiece4), 32, -36));
      } else if (f == 17) {
        Overlay(Piece(MC(km::StandCPiece5), 26, -30));
      } else if (f == 22) {
        Overlay(Glint(12, -26, 0.2f));
        SpawnObject(kkSlash2Flipped, 38 * d, -45);
      }
      break;
    case 4:  // crouching A
      if (f == 1 || f == 9) {
        Overlay(Glint(-6, -6, -0.1f));
      } else if (f == 4) {
        Overlay(Glint(16, -4, 0.25f));
      }
      break;
    case 5:  // crouching B
      if (f == 1) {
        Overlay(Glint(-4, -6, -0.1f));
      } else if (f == 5) {
        Overlay(Piece(MC(km::CrouchBPiece2), 10, -8));
        c.BufferWindow = 9;
      } else if (f == 8) {
        Overlay(Piece(MC(km::CrouchBPiece3), 30, -4));
      } else if (f == 11) {
        Overlay(Piece(MC(km::CrouchBPiece4), 28, -2));
      } else if (f == 13) {
        Overlay(Glint(2, -6, 0.0f));
      }
      break;
    case 6:  // crouching C, the launcher: after a hit, up held jumps high
      if (f == 1) {
        Overlay(Glint(-4, -8, -0.12f));
      } else if (f == 5) {
        Overlay(Piece(MC(km::CrouchCPiece2), 12, -12));
      } else if (f == 10) {
        Overlay(Piece(MC(km::CrouchCPiece3), 20, -40));
        OverlayScaleY = -1.0f;
      } else if (f == 15) {
        Overlay(Glint(8, -34, 0.3f));
        Object(SpawnObject(kkSlash2Flipped, 37 * d, -54)).FxAngle = static_cast<float>(d) * -0.06f;
        s.SpecialTimer = 99;
      }
      // Called on each frame from 19 on and not at a single keyframe, so the jump can still be
      // asked for late in the recovery.
      if (f >= 19) HighJumpCancel(9);
      break;
    case 8:  // air B
      if (f == 1) {
        Overlay(Glint(-6, -24, -0.2f, 98));
        s.DrawShiftY = -5;
      } else if (f == 9) {
        Overlay(Piece(MC(km::AirBPiece2), 22, -20));
        s.DrawShiftY = 0;
      } else if (f == 10) {
        TBattleObject& o = Object(box);
        o.Variant = 4;
        o.Damage = 121;
      } else if (f == 11) {
        Overlay(Piece(MC(km::AirBPiece3), 20, -24));
        s.DrawShiftY = -6;
      } else if (f == 15) {
        SpawnObject(kkSlash2, 25 * d, -44);
        Overlay(Glint(6, -26, 0.1f, 99));
      }
      break;
    default:
      break;
  }
}

// --- airborne moves -------------------------------------------------------------------

// Airborne A and B: back to standing (in the air the airborne state at its late frame).
void Tkanna::EndAirMove(int32_t airRank) {
  // EndMove comes first so that the rank written after it is the one that stays. On the ground, or
  // with airRank 0, she keeps the rank EndMove leaves.
  EndMove();
  if (Self().Airborne != 0 && airRank > 0) Ctl().ActionRank = airRank;
}

// A move in the air that has landed ends into `state`; the drift of the jump still
// moves her on that frame. False while she is in the air.
bool Tkanna::EndOnLanding(int32_t state) {
  TPlayerStatus& s = Self();
  if (s.Airborne != 0) return false;
  EndMove(state);
  // Callers return as soon as this method gives true and so skip their own X step; adding the
  // drift here moves her exactly once on the landing frame.
  s.X += s.VelocityX;
  return true;
}

void Tkanna::MoveAirA() {
  if (MoveHeld(10)) return;
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  // Tested ahead of the switch, so a landing frame plays no keyframe and spawns no box, whatever
  // MoveFrame is.
  if (EndOnLanding(bsStand)) return;
  switch (s.MoveFrame) {
    case 1:
      s.SheetIndex = 1;
      AddCharge(3);
      c.ActionRank = 9;
      s.RecoveryTimer = 4;
      // Rising faster than 2, or an AirTime below 10, picks the early version, cases 56 to 67.
      // VelocityY -1 with AirTime 12 picks the late one, cases 6 to 17; with AirTime 9 it is still
      // early.
      if (s.VelocityY < -2 || s.AirTime < 10) {
        Pose(MC(km::AirAEarly1), Glint(-4, -24, -0.2f));
        s.DrawShiftY = -5;
        s.MoveFrame = 51;
      } else {
        Pose(MC(km::AirALate1), Glint(-2, -22, -0.1f));
      }
      break;
    case 6: {
      Pose(MC(km::AirALate2), Piece(MC(km::AirAPiece1), 24, -18));
      s.DrawShiftY = -8;
      // The box is resized after spawning. AnchorY is half of Height, 15 of 30, as in air C with
      // 35 of 70, so the two change together.
      TBattleObject& box = Object(SpawnObject(kkAirBox, 40, -25));
      box.Height = 30;
      box.AnchorY = 15;
      box.Damage = 77;
      box.Variant = 4;
      c.BufferWindow = 9;
      SystemSound("wkaze1.wav", 3, 1.1f);
      PlayRandomVoice({1, 2, kNone, kNone});
      c.ActionRank = 3;
      break;
    }
    case 11:
      Overlay(Glint(10, -20, 0.15f));
      OverlayScaleX = -1.0f;
      break;
    case 17:
      EndAirMove(3);
      break;
    case 56: {
      Pose(MC(km::AirAEarly2), Piece(MC(km::AirAPiece2), 26, -40));
      s.DrawShiftY = 0;
      TBattleObject& box = Object(SpawnObject(kkAirBox, 40, -50));
      box.Damage = 80;
      box.Variant = 4;
      c.BufferWindow = 9;
      SystemSound("wkaze1.wav", 3, 1.1f);
      c.ActionRank = 3;
      break;
    }
    case 60:
      Overlay(Piece(MC(km::AirAPiece3), 24, -36));
      break;
    case 63:
      Overlay(Piece(MC(km::AirAPiece4), 20, -32));
      break;
    case 67:
      EndAirMove(3);
      break;
    default:
      break;
  }
  s.X += s.VelocityX;
}

void Tkanna::MoveAirC() {
  if (MoveHeld(9)) return;
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  const int32_t d = s.SpriteDir;
  if (EndOnLanding(bsLanding)) return;
  switch (s.MoveFrame) {
    case 1: {
      // The air throw: down held, an airborne opponent not guarding within reach.
      const int32_t left = s.X + 15 * s.Facing - 15;
      // The box is 30 wide and runs forward from her own X: with X 200 it spans 200 to 230 when
      // Facing is 1 and 170 to 200 when it is -1. It covers the 60 units above her Y.
      const TRect reach{left, s.Y - 60, left + 30, s.Y};
      if (c.AxisY > 0 && HitsOpponentBody(reach) && Opp().GuardStance == 0 && Opp().Airborne != 0) {
        s.SheetIndex = 1;
        // Hands over to MoveThrow. MoveFrame restarts at 0 so that the grab at frame 4 is still
        // ahead, and the return skips both the opening of air C and this frame's drift.
        s.Move = mvThrow;
        s.MoveFrame = 0;
        c.ActionRank = 99;
        SetSpriteCell(MC(km::PreThrow));
        AddCharge(5);
        return;
      }
      s.SheetIndex = 1;
      Pose(MC(km::AirC1), Glint(-8, -26, -0.25f, 98));
      AddCharge(3);
      c.ActionRank = 21;
      s.RecoveryTimer = 11;
      break;
    }
    case 8:
      Pose(MC(km::AirC2), Piece(MC(km::AirCPiece2), 10, -44));
      OverlayScaleY = -1.0f;
      StepForward(3);
      LeanForward(7);
      c.ActionRank = 10;
      SystemSound("wkaze1.wav", 3, 0.8f);
      PlayRandomVoice({5, 3, 9, kNone});
      break;
    case 12: {
      Pose(MC(km::AirC3), Piece(MC(km::AirCPiece3), 30, -20));
      LeanForward(9);
      c.ActionRank = 8;
      TBattleObject& box = Object(SpawnObject(kkAirBox, 36, -35));
      box.Variant = 4;
      box.Work3.SetInt(4);
      box.Width = 48;
      box.AnchorX = 24;
      box.Height = 70;
      box.AnchorY = 35;
      box.Damage = 168;
      box.Stun = 83;
      break;
    }
    case 16:
      Pose(MC(km::AirC4), Glint(12, -16, 0.3f));
      OverlayScaleX = -1.0f;
      SpawnObject(kkSlash, 38 * d, -47);
      LeanForward(-5);
      break;
    case 34:
      Pose(MC(km::AirC5), Glint(0, -20, 0.0f));
      // A relative step: the 8 set at frame 12 becomes 3. No later case ends the move, so this
      // pose holds until EndOnLanding finds her on the ground.
      c.ActionRank -= 5;
      break;
    default:
      break;
  }
  s.X += s.VelocityX;
}

// --- move 10, the throw ---------------------------------------------------------------

namespace {

// The thrower's keyframes after the hop: draw shift, own angle, the victim's angle
// (both × SpriteDir), the carry step (x, y). Frame 120 keeps the hop's own angle and
// frame 129 the draw shift of 126.
struct TThrowKey {
  // A key is applied once, on its own frame; its carry step then repeats on the following frames
  // until the next key replaces it.
  int32_t Frame;
  int32_t Shift;
  float Angle, VictimAngle;
  int32_t CarryX, CarryY;
};
// Frames 120 to 122 carry the victim by -4 × SpriteDir and -5 each, so by -12 × SpriteDir and -15
// in all before the key of 123 takes over.
constexpr TThrowKey kThrowKeys[] = {
    {120, 12, -0.25f, -0.125f, -4, -5},
    {123, 10, -0.375f, -0.25f, -11, 0},
    {126, 8, -0.5f, -0.375f, -7, 5},
    {129, 8, -0.62f, -0.5f, -4, 8},
};
constexpr TRect kThrowCells[4] = {MC(km::Throw1), MC(km::Throw2), MC(km::Throw3), MC(km::Throw4)};

}  // namespace

void Tkanna::MoveThrow() {
  if (MoveHeld()) return;
  TPlayerStatus& s = Self();
  TPlayerStatus& o = Opp();
  const int32_t d = s.SpriteDir;
  // This copy is taken before the grab, which moves MoveFrame on to 103; the carry test below
  // reads MoveFrame again for that reason.
  const int32_t f = s.MoveFrame;
  if (f == 4) {
    // The grab: move 9's test has found the opponent in reach.
    s.SheetIndex = 3;
    SetSpriteCell(kThrowCells[0]);
    Overlay(Hidden(3, 8, -29));
    SeizeOpponent(103, 33, 15);
    // 132 is also the release frame tested below and the end of the carry range, so the three must
    // change together.
    HoldVictim(132);
    s.Airborne = 0;
    LeanForward(20);
    s.DrawShiftY = -14;
    s.VelocityX = 0;
    AddCharge(10);
    o.Y = s.Y;
    // From here to the release these two fields hold the victim's x and y step per frame. Zero
    // keeps the victim still until the hop at 114 sets -1 and -6, which over frames 114 to 119 add
    // up to -6 × SpriteDir and -36.
    s.HitStunFrames = 0;
    s.HitReaction = 0;
  } else if (f == 114) {
    SetSpriteCell(kThrowCells[1]);
    LeanForward(16);
    s.SpriteAngle = static_cast<float>(d) * -0.25f;
    s.JumpVelocity = -3;
    s.AirTime = 0;
    s.VelocityX = -2 * d;
    s.GravityDivisor = 46;
    s.Airborne = 1;
    s.HitStunFrames = -1;
    s.HitReaction = -6;
    PlayRandomVoice({7, 9, 9, 13});
  } else if (f == 132) {
    ThrowRelease();
  } else if (f == 136) {
    Ctl().ActionRank = 9;
  } else if (f == 162) {
    EndMove();
  }
  for (const TThrowKey& k : kThrowKeys) {
    if (k.Frame != f) continue;
    if (k.Frame == 120) SetSpriteCell(kThrowCells[2]);
    LeanForward(k.Shift);
    s.SpriteAngle = static_cast<float>(d) * k.Angle;
    o.SpriteAngle = static_cast<float>(d) * k.VictimAngle;
    s.HitStunFrames = k.CarryX;
    s.HitReaction = k.CarryY;
  }
  // From the grab's frame (103) to the release the held opponent is carried and
  // loses stun.
  const int32_t now = s.MoveFrame;
  // The range is 30 frames long, so a full throw takes 60 off StunGauge. The release frame is
  // still inside it and gets its step after ThrowRelease has run.
  if (now >= 103 && now <= 132) {
    o.StunGauge -= 2;
    o.X += s.HitStunFrames * d;
    o.Y += s.HitReaction;
  }
  s.X += s.VelocityX;
  if (now % 3 == 0) AfterImage();
}

void Tkanna::ThrowRelease() {
  TPlayerStatus& s = Self();
  TPlayerStatus& o = Opp();
  const int32_t d = s.SpriteDir;
  SetSpriteCell(kThrowCells[3]);
  LeanForward(16);
  s.SpriteAngle = 0.0f;
  s.JumpVelocity = -4;
  s.AirTime = 0;
  s.VelocityX = -4 * d;
  s.GravityDivisor = 40;
  LetVictimGo();
  s.NoPush = 0;
  s.Invulnerable = 0;
  THitSpec release;
  release.NewState = bsThrown;
  release.Damage = 261;
  release.Stun = 180;
  release.PushX = -5 * s.Facing;
  release.HitY = s.Y;
  release.PushDecay = 4;
  release.StunFrames = 24;
  release.GuardMask = 7;
  release.WallPushBack = 1;
  DealHit(release);
  // The writes from here on follow DealHit so that they decide the victim's flight whatever the
  // hit has set. A positive JumpVelocity sends the victim downward.
  o.HitStunFrames = 0;
  o.Airborne = 1;
  // Y grows downward, so this is a victim already low. Y 360 gets 2 × SpriteDir sideways and 12
  // down; Y 350 fails the test and gets 1 × SpriteDir, 11 and a tilt.
  if (o.Y > 350) {
    o.VelocityX = 2 * d;
    o.JumpVelocity = 12;
    o.StateFrame = 2;
  } else {
    o.VelocityX = d;
    o.JumpVelocity = 11;
    o.SpriteAngle = static_cast<float>(s.Facing) * -0.16f;
  }
}

// --- move 101, the pose sequence --------------------------------------------------------

void Tkanna::MovePoseSequence() {
  if (MoveHeld(10)) return;
  TPlayerStatus& s = Self();
  const int32_t f = s.MoveFrame;
  // Cells change on these frames; 47 to 64 alternate two cells.
  constexpr int32_t kChanges[] = {6, 13, 20, 26, 31, 47, 49, 51, 53, 56, 59, 64, 67, 83, 88, 95, 101};
  if (f == 1) {
    s.SheetIndex = 2;
    SetSpriteCell(MC(km::Pose1));
    // The 1×1 cell keeps the overlay hidden for the whole sequence, since the later changes set
    // just the body cell.
    Overlay(Hidden(4, 9, -19, 102));
    Ctl().ActionRank = 25;
  }
  for (int32_t i = 0; i < static_cast<int32_t>(std::size(kChanges)); ++i) {
    if (kChanges[i] != f) continue;
    const bool alternating = f >= 47 && f <= 64;
    constexpr km kCycle[4] = {km::Pose2, km::Pose3, km::Pose4, km::Pose5};
    // The index i counts through the whole list, the alternating stretch included. Frame 47 is i 5
    // and shows PoseAltB, 49 is i 6 and shows PoseAltA; 67 is i 12 and restarts the cycle at
    // Pose2. Inserting or removing a frame therefore shifts the cells of the later ones.
    SetSpriteCell(MC(alternating ? (i % 2 == 0 ? km::PoseAltA : km::PoseAltB) : kCycle[i % 4]));
    if (f == 13) LeanForward(-2);
    if (f == 31) s.DrawShiftX = 0;
  }
  if (f == 109) EndMove();
}
