// Teigen's moves as scripts: the frames they end on, the ranks the fireball chain
// leaves, the EX moves' freeze, the shoulder dash's boxes and the super's sixteen
// shots. The moves run alone here (the move step only): no object runs and the row is
// emptied after every frame.
#include <vector>

#include "fakes/battle_fakes.h"
#include "fighters/common/object_words.h"
#include "fighters/teigen/teigen.h"
#include "state/game_state.h"

namespace {

using namespace eigen;

// A spawn as the frame that made it left its slot.
struct Spawn {
  int32_t Frame;
  int32_t RelX;  // X relative to hers at the start of the frame
  TBattleObject Obj;
};

class TeigenMoveTest : public FighterPairTest<Teigen> {
 protected:
  void SetUp() override {
    FighterPairTest::SetUp();
    for (int p = 1; p <= 2; ++p) ResetPlayerRecord(p, true, 500, 0, 0);
    s.BasicState = o.BasicState = bsStand;
    s.Charge = 80000;
  }
  // Starts `move` and runs its move step until it ends, its number changes or
  // `frames` have run; returns the last frame it ran.
  int32_t Run(int32_t move, int32_t frames = 400) {
    f1->StartMove(move);
    return Continue(frames);
  }
  int32_t Continue(int32_t frames) {
    int32_t last = 0;
    const int32_t running = s.Move;
    for (int i = 0; i < frames && s.Move == running; ++i) {
      const int32_t x = s.X;
      f1->UpdateMove();
      for (TBattleObject& b : BattleObjects[1]) {
        if (b.Kind != 0) spawns.push_back({s.MoveFrame, b.X - x, b});
        b = TBattleObject{};
      }
      last = s.MoveFrame;
    }
    return last;
  }
  // A fresh start facing right at `x`, on the ground or in the air.
  void Place(int32_t x, bool air) {
    spawns.clear();
    s.HitPause = 0;
    s.X = x;
    s.Facing = s.SpriteDir = 1;
    s.Airborne = air ? 1 : 0;
    s.Y = air ? 250 : GroundY;
  }
  std::vector<Spawn> Of(int32_t kind) const {
    std::vector<Spawn> out;
    for (const Spawn& sp : spawns)
      if (sp.Obj.Kind == kind) out.push_back(sp);
    return out;
  }
  TPlayerStatus& s = PlayerStatus[1];
  TPlayerStatus& o = PlayerStatus[2];
  TPlayerControl& c = PlayerControl[1];
  std::vector<Spawn> spawns;
};

// The frame on which each ground move ends, and the state it leaves (the end of a
// super's flash lifts her off the ground until gravity, which does not run here,
// lands her).
TEST_F(TeigenMoveTest, GroundMovesEndOnTheirFrame) {
  struct Case {
    int32_t Move, LastFrame, State;
  };
  for (const Case k : {Case{24, 53, bsStand}, Case{25, 53, bsStand}, Case{26, 53, bsStand}, Case{105, 76, bsStand},
                       Case{66, 193, bsAirborne}, Case{111, 16, bsStand}, Case{112, 49, bsAirborne}}) {
    SCOPED_TRACE(k.Move);
    s.Move = 0;
    s.HitPause = 0;
    s.ReleaseMode = 0;
    s.Airborne = 0;
    EXPECT_EQ(Run(k.Move), k.LastFrame);
    EXPECT_EQ(s.Move, 0);
    EXPECT_EQ(s.BasicState, k.State);
  }
}

// Each fireball of a chain leaves her at a higher rank from its frame 15: 8 after the
// first, 12 after the second, 30 from the third; the EX fireball counts as two.
TEST_F(TeigenMoveTest, FireballChainRaisesTheRankItLeaves) {
  struct Case {
    std::vector<int32_t> Moves;
    int32_t Rank;
  };
  const Case cases[] = {{{24}, 8}, {{24, 25}, 12}, {{24, 24, 25}, 30}, {{26}, 12}, {{24, 26}, 12}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.Moves.size() << " shots, last " << k.Moves.back());
    f1->Own.RekkoChain = 0;
    for (const int32_t move : k.Moves) {
      s.HitPause = 0;
      f1->StartMove(move);
      while (s.Move != 0 && s.MoveFrame < 15) Continue(1);
      ASSERT_EQ(s.MoveFrame, move == 26 ? 15 : 25);  // the light and medium skip 16 to 25
    }
    EXPECT_EQ(c.ActionRank, k.Rank);
  }
  // The light shot flies 11 frames, the medium 15 rising 3 a frame.
  spawns.clear();
  f1->Own.RekkoChain = 0;
  Run(24);
  Run(25);
  std::vector<Spawn> shots = Of(okShot);
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(Param1((shots[0].Obj)).AsInt(), 11);
  EXPECT_EQ(Param1((shots[1].Obj)).AsInt(), 15);
  EXPECT_EQ(VY((shots[1].Obj)).AsInt(), -3);
}

// The EX moves hold at frame 1 through the flash's 12 frames of hit pause and end the
// freeze of both players' objects at frame 2.
TEST_F(TeigenMoveTest, ExMovesEndTheirFreezeAtFrameTwo) {
  for (const int32_t move : {26, 29, 32}) {
    SCOPED_TRACE(move);
    s.HitPause = 0;
    s.Airborne = move == 32 ? 1 : 0;
    s.Y = move == 32 ? 250 : GroundY;
    f1->StartMove(move);
    f1->UpdateMove();
    ASSERT_EQ(s.MoveFrame, 1);
    EXPECT_EQ(s.ObjectsFrozen, 1);
    EXPECT_EQ(o.ObjectsFrozen, 1);
    for (int i = 0; i < 12; ++i) {
      f1->UpdateMove();
      ASSERT_EQ(s.MoveFrame, 1) << "held frame " << i + 1;
      ASSERT_EQ(s.ObjectsFrozen, 1);
    }
    f1->UpdateMove();
    EXPECT_EQ(s.ObjectsFrozen, 0);
    EXPECT_EQ(o.ObjectsFrozen, 0);
    EXPECT_EQ(SuperFlashActive, 0);
    if (move == 32) {  // on as the rising kick, past its first frame
      EXPECT_EQ(s.Move, 22);
      EXPECT_EQ(s.MoveFrame, 1);
      EXPECT_EQ(f1->Own.FollowUp, 1);
    } else {
      EXPECT_EQ(s.MoveFrame, 2);
    }
    s.Move = 0;
  }
}

// The shoulder dash: the weak one skips frames 3 to 6 and 15 to 19, has no armour and
// a dash box of 9 frames; the others keep every frame, an armour and a box of 13.
TEST_F(TeigenMoveTest, ShoulderDashBoxesAndArmour) {
  struct Case {
    int32_t Move, BoxFrame, OffsetX, Lifetime, Armour, Trails, RisingBoxes;
  };
  // The EX strikes twice more, each time at frames 101 and 118.
  for (const Case k : {Case{27, 19, 15, 9, 0, 5, 1}, Case{28, 14, 19, 13, 1, 7, 1}, Case{29, 14, 19, 13, 1, 7, 5}}) {
    SCOPED_TRACE(k.Move);
    spawns.clear();
    s.HitPause = 0;
    s.Airborne = 0;
    s.Armour = 0;
    s.X = 180;
    s.Facing = s.SpriteDir = 1;
    f1->StartMove(k.Move);
    int32_t armourAtDash = -1;
    while (s.Move == k.Move) {
      Continue(1);
      if (s.MoveFrame == 20) armourAtDash = s.Armour;
    }
    EXPECT_EQ(armourAtDash, k.Armour);
    std::vector<Spawn> dash = Of(okDashBox);
    ASSERT_EQ(dash.size(), 1u);
    EXPECT_EQ(dash[0].Frame, k.BoxFrame);
    EXPECT_EQ(Param1((dash[0].Obj)).AsInt(), k.Lifetime);
    EXPECT_EQ(VX((dash[0].Obj)).AsInt(), k.OffsetX);
    EXPECT_EQ(static_cast<int32_t>(Of(okDashTrail).size()), k.Trails);  // even frames of 15 to 28 it runs
    const std::vector<Spawn> rising = Of(okRisingBox);
    ASSERT_EQ(static_cast<int32_t>(rising.size()), k.RisingBoxes);
    EXPECT_EQ(rising[0].Frame, 46);
    EXPECT_EQ(rising[0].Obj.Damage, 143);
    EXPECT_EQ(rising[0].Obj.Stun, 119);
    EXPECT_EQ(rising[0].Obj.Width, 50);
    EXPECT_EQ(rising[0].Obj.Height, 28);
    if (k.Move == 29) {
      EXPECT_EQ(rising[1].Frame, 101);
      EXPECT_EQ(rising[1].Obj.Damage, 88);
      EXPECT_EQ(rising[1].Obj.Height, 36);
      EXPECT_FALSE(Of(okAfterImage).empty());
    } else {
      EXPECT_TRUE(Of(okAfterImage).empty());
    }
    // Ended in the air (no gravity runs here): the airborne state takes her on.
    EXPECT_EQ(s.HitStunFrames, 9);
  }
}

// The super fires sixteen shots on frames 56 to 131, each with its own speed and
// travel; the shot of frame 56 has VX 14, VY 2 and Param1 1, that of 76 VX 8, VY -10
// and Param1 9.
TEST_F(TeigenMoveTest, SuperFiresSixteenShots) {
  Run(66);
  const std::vector<Spawn> shots = Of(okSuperShot);
  ASSERT_EQ(shots.size(), 16u);
  for (size_t i = 0; i < shots.size(); ++i) EXPECT_EQ(shots[i].Frame, 56 + 5 * static_cast<int32_t>(i));
  struct Case {
    size_t Shot;
    int32_t VX, VY, Travel;
  };
  for (const Case k : {Case{0, 14, 2, 1}, Case{4, 8, -10, 9}}) {
    TBattleObject sh = shots[k.Shot].Obj;
    EXPECT_EQ(VX(sh).AsInt(), k.VX) << k.Shot;
    EXPECT_EQ(VY(sh).AsInt(), k.VY) << k.Shot;
    EXPECT_EQ(Param1(sh).AsInt(), k.Travel) << k.Shot;
  }
  EXPECT_EQ(Of(okCutIn).size(), 1u);
}

// The normals: the frame of each box, its kind, place and damage, and the frame the
// move ends on (the air normals, in the air throughout, at their last frame).
TEST_F(TeigenMoveTest, NormalsBoxesAndEndFrames) {
  struct Case {
    int32_t Move;
    bool Air;
    int32_t BoxFrame, Kind, Dx, Dy, Damage, Height, LastFrame, State;
  };
  const Case cases[] = {
      {1, false, 5, okLightBox, 34, -50, 83, 24, 19, bsStand},
      {2, false, 9, okMediumBox, 36, -65, 121, 24, 31, bsStand},
      {3, false, 19, okHeavyBox, 52, -47, 0, 30, 50, bsStand},
      {4, false, 5, okLightBox, 28, -27, 95, 24, 19, bsCrouch},
      {5, false, 7, okLightBox, 34, -15, 108, 18, 25, bsCrouch},
      {6, false, 10, okLauncherBox, 30, -43, 0, 70, 39, bsCrouch},
      {7, true, 4, okFollowBox, 16, -36, 80, 50, 19, bsAirborne},
      {8, true, 9, okFollowBox, 26, -20, 130, 20, 25, bsAirborne},
      {9, true, 10, okFollowBox, 36, -43, 209, 50, 31, bsAirborne},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Move);
    Place(180, k.Air);
    EXPECT_EQ(Run(k.Move), k.LastFrame);
    EXPECT_EQ(s.Move, 0);
    EXPECT_EQ(s.BasicState, k.State);
    std::vector<Spawn> boxes = Of(k.Kind);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Frame, k.BoxFrame);
    TBattleObject& b = boxes[0].Obj;
    if (k.Kind == okFollowBox) {
      EXPECT_EQ(VX(b).AsInt(), k.Dx);
      EXPECT_EQ(VY(b).AsInt(), k.Dy);
    } else {
      EXPECT_EQ(boxes[0].RelX, k.Dx);
      EXPECT_EQ(b.Y, s.Y + k.Dy);
    }
    if (k.Damage != 0) {
      EXPECT_EQ(b.Damage, k.Damage);
    }
    EXPECT_EQ(b.Height, k.Height);
    EXPECT_EQ(b.AnchorY, k.Height / 2);
  }
}

// The air normals drift with the jump's VelocityX on every frame, also on the one that
// ends them: the frame she lands or the first past their last.
TEST_F(TeigenMoveTest, AirNormalsDriftOnTheFrameTheyEnd) {
  struct Case {
    int32_t Move, LandFrame;  // 0: she stays up until the move runs out
    int32_t EndFrame;
  };
  const Case cases[] = {{7, 6, 6}, {7, 0, 19}, {8, 12, 12}, {8, 0, 25}, {9, 3, 3}, {9, 0, 31}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "move " << k.Move << ", landing on " << k.LandFrame);
    Place(180, true);
    s.VelocityX = 2;
    f1->StartMove(k.Move);
    while (s.Move == k.Move && s.MoveFrame < k.EndFrame - 1) Continue(1);
    ASSERT_EQ(s.Move, k.Move);
    if (k.LandFrame != 0) s.Airborne = 0;
    const int32_t x = s.X;
    Continue(1);
    EXPECT_EQ(s.MoveFrame, k.EndFrame);
    EXPECT_EQ(s.Move, 0);
    EXPECT_EQ(s.X, x + 2);
  }
}

// The standing medium and the crouching heavy set no buffer when their box comes out:
// after a hold in hit pause on the frame before (which widened it to the move's hold
// value) the box's frame leaves it as it stands.
TEST_F(TeigenMoveTest, BoxFramesOfTheMediumAndTheCrouchingHeavyKeepTheBuffer) {
  struct Case {
    int32_t Move, BoxFrame, HoldBuffer;
  };
  for (const Case& k : {Case{2, 9, 10}, Case{6, 10, 11}}) {
    SCOPED_TRACE(k.Move);
    Place(180, false);
    f1->StartMove(k.Move);
    while (s.Move == k.Move && s.MoveFrame < k.BoxFrame - 1) Continue(1);
    s.HitPause = 1;
    Continue(1);  // held
    ASSERT_EQ(s.MoveFrame, k.BoxFrame - 1);
    ASSERT_EQ(c.BufferWindow, k.HoldBuffer);
    Continue(1);
    ASSERT_EQ(s.MoveFrame, k.BoxFrame);
    EXPECT_EQ(Of(k.Move == 2 ? okMediumBox : okLauncherBox).size(), 1u);
    EXPECT_EQ(c.BufferWindow, k.HoldBuffer);
    s.Move = 0;
  }
}

// The release toggle (111) and the super release (112): the pose of each frame that
// sets one.
TEST_F(TeigenMoveTest, ReleaseMovesShowTheirPosesOnTheirFrames) {
  struct Case {
    int32_t Move, Frame;
    TRect Cell;
  };
  const Case cases[] = {
      {111, 1, Bounds(222, 311, 38, 89)}, {111, 4, Bounds(65, 303, 32, 97)}, {111, 12, Bounds(222, 311, 38, 89)},
      {112, 1, Bounds(222, 311, 38, 89)}, {112, 5, Bounds(0, 304, 33, 96)},  {112, 10, Bounds(65, 303, 32, 97)},
      {112, 40, Bounds(222, 311, 38, 89)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "move " << k.Move << ", frame " << k.Frame);
    Place(180, false);
    s.ReleaseMode = 0;
    f1->StartMove(k.Move);
    while (s.Move == k.Move && s.MoveFrame < k.Frame) Continue(1);
    ASSERT_EQ(s.MoveFrame, k.Frame);
    EXPECT_EQ(s.SpriteCell, k.Cell);
    EXPECT_EQ(s.SheetIndex, 0);
    s.Move = 0;
  }
}

// The crouching medium kicks again when B is tapped (pressed on that very frame) on a
// frame from 13 to 24 of the first kick or 63 to 77 of the second; a held B does not.
TEST_F(TeigenMoveTest, CrouchingMediumChainsOnATapOfB) {
  struct Case {
    int32_t TapFrame, Hold, After;  // the frame that follows the tap, or 0: no chain
  };
  for (const Case k : {Case{12, 1, 0}, Case{13, 1, 51}, Case{24, 1, 51}, Case{20, 2, 0}}) {
    SCOPED_TRACE(testing::Message() << "tap on " << k.TapFrame << ", hold count " << k.Hold);
    spawns.clear();
    s.HitPause = 0;
    f1->StartMove(5);
    while (s.Move == 5 && s.MoveFrame < k.TapFrame - 1) Continue(1);
    c.ButtonHold[1] = k.Hold;
    Continue(1);
    c.ButtonHold[1] = 0;
    if (k.After == 0) {
      EXPECT_EQ(Continue(100), 25);
      continue;
    }
    EXPECT_EQ(c.ActionRank, 99);
    Continue(1);
    EXPECT_EQ(s.MoveFrame, k.After);
    while (s.Move == 5 && s.MoveFrame < 70) Continue(1);
    std::vector<Spawn> boxes = Of(okLightBox);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].Frame, 57);
    EXPECT_EQ(boxes[1].Obj.Damage, 91);
    EXPECT_EQ(boxes[1].Obj.Stun, 71);
    // A tap in the second kick starts the first again.
    c.ButtonHold[1] = 1;
    Continue(1);
    c.ButtonHold[1] = 0;
    Continue(1);
    EXPECT_EQ(s.MoveFrame, 1);
    s.Move = 0;
  }
}

// The crouching heavy is jump-cancelled from frame 15 when up is held and its box
// touched the opponent: a high jump with its after-images.
TEST_F(TeigenMoveTest, CrouchingHeavyJumpCancelsOnContact) {
  struct Case {
    int32_t UpFrame;
    bool Touched, Cancels;
  };
  for (const Case k : {Case{15, true, true}, Case{30, true, true}, Case{14, true, false}, Case{20, false, false}}) {
    SCOPED_TRACE(testing::Message() << "up on " << k.UpFrame << (k.Touched ? ", touched" : ""));
    spawns.clear();
    s.HitPause = 0;
    s.Airborne = 0;
    f1->StartMove(6);
    while (s.Move == 6 && s.MoveFrame < k.UpFrame - 1) Continue(1);
    s.MoveHit = k.Touched ? 1 : 0;
    c.KeyUp = 1;
    Continue(1);
    c.KeyUp = 0;
    if (k.Cancels) {
      EXPECT_EQ(s.Move, 0);
      EXPECT_EQ(s.BasicState, bsAirborne);
      EXPECT_EQ(s.JumpVelocity, -6);
      EXPECT_EQ(s.HitStunFrames, 1);
      EXPECT_EQ(c.ActionRank, 9);
      EXPECT_EQ(Of(okAfterImageEmitter).size(), 1u);
    } else {
      EXPECT_EQ(s.Move, 6);
      s.Move = 0;
    }
  }
}

// The rising flame kick: started on the ground it rises from frame 10 after its
// wind-up, in the air it skips to frame 6; the weak one drifts back, the others
// forward, 2 pixels a frame up to frame 26, then 2 on odd and 1 on even frames; a
// flame on frames 11, 15, ..., 35 at the table's place by the flame counter, turned by
// -(frame + 7) / 32 of a turn; it lands into the stand from frame 38.
TEST_F(TeigenMoveTest, RisingFlameKickFrameByFrame) {
  struct Case {
    int32_t Move;
    bool Air;
    int32_t Drift;  // the sign of her drift
  };
  for (const Case k : {Case{21, false, -1}, Case{22, false, 1}, Case{23, true, 1}}) {
    SCOPED_TRACE(k.Move);
    Place(250, k.Air);
    f1->StartMove(k.Move);
    Continue(2);
    EXPECT_EQ(s.MoveFrame, k.Air ? 6 : 2);
    if (k.Air) {
      EXPECT_EQ(s.JumpVelocity, -1);
    }
    while (s.MoveFrame < 10) Continue(1);
    EXPECT_EQ(s.JumpVelocity, -5);
    EXPECT_EQ(s.GravityDivisor, 40);
    EXPECT_EQ(s.VelocityX, k.Drift);
    EXPECT_EQ(s.ReactionFrame, 3);  // the flames' budget
    const int32_t x0 = s.X;
    while (s.MoveFrame < 37) Continue(1);
    EXPECT_EQ(s.X - x0, 49 * k.Drift);  // 16 frames of 2, then 6 odd frames of 2 and 5 even of 1
    const std::vector<Spawn> flames = Of(okRisingFlame);
    ASSERT_EQ(flames.size(), std::size(EnshoFlameOffsets));
    for (size_t i = 0; i < flames.size(); ++i) {
      const int32_t frame = 11 + 4 * static_cast<int32_t>(i);
      EXPECT_EQ(flames[i].Frame, frame) << i;
      EXPECT_EQ(flames[i].RelX, 2 * k.Drift + EnshoFlameOffsets[i].X) << i;
      EXPECT_EQ(flames[i].Obj.Y, s.Y - EnshoFlameOffsets[i].Y) << i;
      EXPECT_FLOAT_EQ(flames[i].Obj.FxAngle, F32(-(frame + 7)) / 32.0f) << i;
    }
    EXPECT_EQ(s.HitStunFrames, 7);  // the flame counter
    // Still in the air nothing ends; the landing does.
    Continue(5);
    EXPECT_EQ(s.Move, k.Move);
    s.Airborne = 0;
    Continue(1);
    EXPECT_EQ(s.Move, 0);
    EXPECT_EQ(s.BasicState, bsStand);
  }
}

// The diving flame kick: the weak one (30) skips to frame 5 and from frame 7 to 9,
// sinks at once and has a budget of two flame hits, the others climb with -4 and have
// three; six flames on frames 11 to 31 at the table's places, turned by (frame + 13) /
// 32 of a turn; the landing ends it in bsLanding at rank 15. The linked kicks (32)
// rise as 22 from its frame 2 and go on diving as 31 from frame 4 at the rising
// kick's frame 33.
TEST_F(TeigenMoveTest, DivingFlameKickFrameByFrame) {
  struct Case {
    int32_t Move, Climb, Budget;
  };
  for (const Case k : {Case{30, 0, 2}, Case{31, -4, 3}}) {
    SCOPED_TRACE(k.Move);
    Place(200, true);
    f1->StartMove(k.Move);
    Continue(1);
    EXPECT_EQ(s.JumpVelocity, k.Move == 30 ? -1 : -4);
    EXPECT_EQ(c.ActionRank, 35);
    while (s.MoveFrame < 7) Continue(1);
    EXPECT_EQ(s.MoveFrame, k.Move == 30 ? 9 : 7);
    EXPECT_EQ(s.JumpVelocity, k.Climb);
    EXPECT_EQ(s.ReactionFrame, k.Budget);
    while (s.MoveFrame < 32) Continue(1);
    const std::vector<Spawn> flames = Of(okDivingFlame);
    ASSERT_EQ(flames.size(), std::size(RakuyoFlameOffsets));
    for (size_t i = 0; i < flames.size(); ++i) {
      const int32_t frame = 11 + 4 * static_cast<int32_t>(i);
      EXPECT_EQ(flames[i].Frame, frame) << i;
      // After that frame's glide (2 up to frame 23, then 1); the push of 3 of the
      // frames up to 16 comes after the flame.
      EXPECT_EQ(flames[i].RelX, (frame <= 23 ? 2 : 1) + RakuyoFlameOffsets[i].X) << i;
      EXPECT_EQ(flames[i].Obj.Y, s.Y - RakuyoFlameOffsets[i].Y) << i;
      EXPECT_FLOAT_EQ(flames[i].Obj.FxAngle, F32(frame + 13) / 32.0f) << i;
    }
    Continue(20);
    EXPECT_EQ(s.Move, k.Move);  // on until she lands
    s.Airborne = 0;
    Continue(1);
    EXPECT_EQ(s.Move, 0);
    EXPECT_EQ(s.BasicState, bsLanding);
    EXPECT_EQ(c.ActionRank, 15);
    EXPECT_EQ(s.StateFrame, 1);
  }
  // The linked kicks: up as 22 (its name kept), then down as 31 from frame 4.
  Place(200, true);
  f1->StartMove(32);
  Continue(1);
  while (s.MoveFrame == 1 && s.Move == 32) Continue(1);  // the flash's hold
  ASSERT_EQ(s.Move, 22);
  EXPECT_EQ(s.MoveFrame, 1);
  Continue(1);
  EXPECT_EQ(s.MoveFrame, 6);  // in the air the rising kick skips its wind-up
  while (s.Move == 22) Continue(1);
  EXPECT_EQ(s.Move, 31);
  EXPECT_EQ(s.MoveFrame, 4);
  EXPECT_EQ(s.JumpVelocity, -4);
  EXPECT_EQ(s.AirTime, -2);
  EXPECT_EQ(f1->MoveName, std::string(EigenNameRakuyoRen));
  EXPECT_EQ(Of(okRisingFlame).size(), 6u);  // frames 11 to 31 of the rising kick
  s.Move = 0;
}

}  // namespace
