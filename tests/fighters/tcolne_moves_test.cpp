// Tcolne's normals and throw: the object each spawns (frame, kind, place), their end
// frames and states, their cancels (the second jump, the crouching heavy's jump, the
// air heavy's turn into "緋鳥の隠し芸"), the prop beside her, and the throw's grab,
// carry and release.
#include "fighters/tcolne_fixture.h"

namespace {

using TcolneMoveTest = ColneTest;

struct NormalCase {
  int32_t Move;
  bool Air;
  int32_t Kind, Frame, Dx, Dy;  // the object's kind, MoveFrame and place from where she started
  int32_t EndStep, EndState;
  int32_t Charge;
};

TEST_F(TcolneMoveTest, EachNormalSpawnsItsObjectAndEndsOnItsFrame) {
  const NormalCase cases[] = {
      {1, false, ckLightSlash, 4, 32, -50, 17, bsStand, 3},
      {2, false, ckMediumBurst, 7, 18, -55, 31, bsStand, 6},
      {3, false, ckHeavyFlash, 22, 8 + 47, -45, 51, bsStand, 9},  // frames 2 to 5 skipped
      {4, false, ckCrouchLightBox, 4, 22, -15, 20, bsCrouch, 3},
      {5, false, ckSwipe, 13, 27, -24, 28, bsCrouch, 7},
      {6, false, ckLauncher, 22, 37, -18, 36, bsCrouch, 9},  // frames 8 to 14 skipped
      {7, true, ckAirLightBox, 6, 30, -27, 24, bsAirborne, 5},
      {8, true, ckAirMediumBox, 8, 15, -23, 28, bsAirborne, 8},
      {9, true, ckAirHeavyFlash, 16, 47, -27, 39, bsAirborne, 10},
  };
  for (const NormalCase& k : cases) {
    SCOPED_TRACE(k.Move);
    Fresh();
    if (k.Air) Hover();
    const int32_t x = s.X;
    const int32_t y = s.Y;
    const int32_t charge = s.Charge;
    EXPECT_EQ(RunMove(k.Move), k.EndStep);
    EXPECT_EQ(s.Move, 0);
    EXPECT_EQ(s.BasicState, k.EndState);
    if (k.EndState == bsCrouch) { EXPECT_EQ(s.StateFrame, 12); }
    EXPECT_EQ(s.Charge - charge, k.Charge);
    const std::vector<ColneSpawn> boxes = Of(k.Kind);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].MoveFrame, k.Frame);
    if (!k.Air || k.Move != 9) {
      EXPECT_EQ(boxes[0].Object.X, x + k.Dx);
      EXPECT_EQ(boxes[0].Object.Y, y + k.Dy);
    }
    EXPECT_EQ(boxes[0].Object.Direction, 1);
  }
}

// The standing medium with forward held becomes the forward medium; forward and B from
// its frame 8 start the air medium, which ends at once on the ground in the landing.
TEST_F(TcolneMoveTest, TheStandingMediumsTwoTurns) {
  c.AxisX = 1;
  f1->StartMove(2);
  Step();
  EXPECT_EQ(s.Move, 12);
  EXPECT_EQ(s.SpriteCell, ColneCell("forward b 1"));
  EXPECT_EQ(Continue(12), 30) << "the forward medium ends on its frame 31";
  const std::vector<ColneSpawn> boxes = Of(ckAirMediumBox);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].MoveFrame, 15);

  Fresh();
  c.AxisX = 0;
  f1->StartMove(2);
  for (int i = 0; i < 7; ++i) Step();
  c.AxisX = 1;
  c.ButtonHold[1] = 2;  // held, not pressed now
  Step();
  EXPECT_EQ(s.Move, 2);
  c.ButtonHold[1] = 1;
  Step();
  EXPECT_EQ(s.Move, 8);
  Step();
  EXPECT_EQ(s.Move, 0);
  EXPECT_EQ(s.BasicState, bsLanding);

  // The turn is open on the standing medium's last frame too, after its end.
  Fresh();
  c.AxisX = 0;
  c.ButtonHold[1] = 0;
  f1->StartMove(2);
  for (int i = 0; i < 30; ++i) Step();
  c.AxisX = 1;
  c.ButtonHold[1] = 1;
  Step();
  EXPECT_EQ(s.Move, 8);
}

// An air move ends in the landing on the frame she lands, before its timeline; that
// frame still takes her drift.
TEST_F(TcolneMoveTest, AnAirMoveLandsWithItsDrift) {
  struct Case {
    int32_t Move;
    int32_t StepsInTheAir;
  };
  for (const Case& k : {Case{7, 3}, Case{8, 3}, Case{9, 3}, Case{11, 30}}) {
    SCOPED_TRACE(k.Move);
    Fresh();
    Hover();
    f1->StartMove(k.Move);
    for (int i = 0; i < k.StepsInTheAir; ++i) Step();
    s.Airborne = 0;
    s.Y = GroundY;
    s.VelocityX = 3;
    const int32_t x = s.X;
    Step();
    EXPECT_EQ(s.Move, 0);
    EXPECT_EQ(s.BasicState, bsLanding);
    EXPECT_EQ(s.X, x + 3);
  }
}

// The air light and medium cancel into the second jump once up was released and is
// pressed again, while ActionRank is low enough (3 and 5), and only once per jump.
TEST_F(TcolneMoveTest, TheSecondJumpOutOfTheAirLightAndMedium) {
  struct Case {
    int32_t Move;
    int32_t FirstFrame;  // the first frame on which the jump can come (after the rank drops)
  };
  for (const Case& k : {Case{7, 7}, Case{8, 11}}) {
    SCOPED_TRACE(k.Move);
    Fresh();
    Hover();
    c.KeyUp = 1;
    f1->AirJumpState = 0;
    f1->StartMove(k.Move);
    Step();
    EXPECT_EQ(f1->AirJumpState, 0) << "up still held since the jump";
    c.KeyUp = 0;
    Step();
    EXPECT_EQ(f1->AirJumpState, 1);
    c.KeyUp = 1;
    int32_t jumped = -1;
    for (int i = 3; i <= 20 && jumped < 0; ++i) {
      Step();
      if (s.Move == 0) jumped = i;
    }
    EXPECT_EQ(jumped, k.FirstFrame);
    EXPECT_EQ(s.BasicState, bsAirborne);
    EXPECT_EQ(s.StateFrame, 0);
    EXPECT_EQ(c.ActionRank, 8);
    EXPECT_EQ(f1->AirJumpState, 3);
    // Used: the next air attack offers none.
    f1->StartMove(k.Move);
    c.KeyUp = 0;
    Step();
    c.KeyUp = 1;
    for (int i = 0; i < 15; ++i) Step();
    EXPECT_EQ(s.Move, k.Move);
  }
}

// The crouching heavy's jump: up from frame 26, only once its launcher struck (hit or
// guarded).
TEST_F(TcolneMoveTest, TheCrouchingHeavyJumpsOnlyAfterItsLauncherStruck) {
  for (const uint8_t struck : {0, 1}) {
    SCOPED_TRACE(struck);
    Fresh();
    c.KeyUp = 1;
    f1->StartMove(6);
    int32_t ended = -1;
    for (int i = 1; i <= 40 && s.Move == 6; ++i) {
      if (s.MoveFrame == 24) s.MoveHit = struck;
      Step();
      if (s.Move != 6) ended = s.BasicState == bsAirborne ? s.MoveFrame : -2;
    }
    if (struck != 0) {
      EXPECT_EQ(ended, 26);
      EXPECT_EQ(c.ActionRank, 9);
      ASSERT_EQ(Of(okAfterImageEmitter).size(), 1u);
      EXPECT_EQ(Param1(Of(okAfterImageEmitter)[0].Object).AsInt(), 999);
      EXPECT_EQ(Of(okAfterImageEmitter)[0].Object.Color, 0x88FFFFCCu);
    } else {
      EXPECT_EQ(ended, -2) << "it ends in the crouch";
    }
  }
}

// The air heavy turns into "緋鳥の隠し芸" at once with the motion, charge and meter,
// or late (after its frame 18) with C pressed on that frame.
TEST_F(TcolneMoveTest, TheAirHeavyTurnsIntoTheHiddenTalent) {
  struct Case {
    const char* What;
    int32_t AtFrame;  // MoveFrame when the motion is complete (0: from the start)
    int32_t ButtonHold;
    bool Turns;
    int32_t FrameAfter;  // the talent's MoveFrame after the turn's next step
  };
  const Case cases[] = {
      {"at once", 0, 0, true, 1},
      {"late, C pressed", 19, 1, true, 31},
      {"late, C held", 19, 2, false, 0},
      {"too early", 18, 1, false, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.What);
    Fresh();
    Hover();
    s.Charge = 600;
    s.Meter = 30000;
    f1->StartMove(9);
    bool turned = false;
    for (int i = 0; i < 25 && !turned; ++i) {
      const bool motion = k.AtFrame == 0 ? i == 0 : s.MoveFrame + 1 == k.AtFrame;
      s.MotionState[3] = motion ? 10 : 0;
      c.ButtonHold[2] = motion ? k.ButtonHold : 0;
      Step();
      turned = s.Move == 32;
    }
    EXPECT_EQ(turned, k.Turns);
    if (!k.Turns) continue;
    EXPECT_EQ(s.Meter, 30000 - 20000);
    if (k.AtFrame != 0) { EXPECT_EQ(s.JumpVelocity, -2); }
    s.MotionState[3] = 0;
    Step();
    EXPECT_EQ(s.MoveFrame, k.FrameAfter);
    EXPECT_EQ(c.ActionRank, 120) << "its EX flash";
  }
}

// Her props: the heavy normals draw the prop beside her by frame range, and the hand
// over it in her body's colour.
TEST_F(TcolneMoveTest, TheHeavyNormalsDrawThePropByFrame) {
  struct Case {
    int32_t Move, Frame;
    int32_t Sheet, Dx, Dy;
    float Angle;
    int32_t Layer;
    bool Hand;
  };
  const Case cases[] = {
      {3, 6, 5, -44, -62, 0.0f, 99, false},   {3, 20, 6, 30, -71, 0.123f, 102, true},
      {3, 30, 6, 26, -21, 0.36f, 102, true},  {6, 3, 5, 4, -39, -0.17f, 99, false},
      {6, 26, 6, -11, -30, 0.4f, 102, true},  {9, 20, 5, 12, -29, 0.43f, 102, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Move * 100 + k.Frame);
    Fresh();
    if (k.Move == 9) Hover();
    s.SpriteDir = s.Facing = -1;
    f1->StartMove(k.Move);
    s.BodyColor = 0xFF123456;
    s.MoveFrame = k.Frame - 1;
    canvas.Draws.clear();
    Step();
    EXPECT_EQ(f1->PropOffsetX, -k.Dx);
    EXPECT_EQ(f1->PropOffsetY, k.Dy);
    EXPECT_FLOAT_EQ(f1->PropAngle, -k.Angle);
    ASSERT_FALSE(canvas.Draws.empty());
    const BattleDrawCall& prop = canvas.Draws[0];
    EXPECT_EQ(prop.Tex, f1->Sheets[k.Sheet]);
    EXPECT_EQ(prop.Cx, s.X - k.Dx - CameraX);
    EXPECT_EQ(prop.Layer, k.Layer);
    EXPECT_FLOAT_EQ(prop.ScaleX, -1.0f);
    EXPECT_EQ(prop.Bilinear, 1);
    bool hand = false;
    for (const BattleDrawCall& d : canvas.Draws) hand = hand || (d.Layer == 103 && d.Colour == 0xFF123456u);
    EXPECT_EQ(hand, k.Hand);
  }
  // The prop stays drawn through a hit pause.
  Fresh();
  f1->StartMove(3);
  s.MoveFrame = 29;
  s.HitPause = 3;
  canvas.Draws.clear();
  Step();
  EXPECT_EQ(s.MoveFrame, 29);
  EXPECT_FALSE(canvas.Draws.empty());
}

// The throw grabs a non-juggled opponent in front of her, holds it 43 pixels away,
// carries it forward 6 pixels a frame on frames 123 to 133, strikes it at 134 and ends
// at 143; against a juggled opponent it misses and ends at 38.
TEST_F(TcolneMoveTest, TheThrow) {
  f1->RecordOnly = false;
  OpponentAt(s.X + 20);
  f1->StartMove(mvThrow);
  for (int i = 0; i < 6; ++i) Step();
  EXPECT_EQ(s.MoveFrame, 102);
  EXPECT_EQ(o.BasicState, bsThrown);
  EXPECT_EQ(o.HitStunFrames, 2);
  EXPECT_EQ(o.X, s.X + 43);
  EXPECT_EQ(PlayerControl[2].InputLocked, 1);
  EXPECT_EQ(s.Invulnerable, 1);
  EXPECT_EQ(s.NoPush, 1);
  for (int i = 0; i < 20; ++i) Step();  // to frame 122
  EXPECT_EQ(s.MoveFrame, 122);
  const int32_t ox = o.X;
  const int32_t stun = o.StunGauge;
  for (int i = 0; i < 11; ++i) Step();
  EXPECT_EQ(o.X, ox + 6 * 11);
  EXPECT_EQ(o.StunGauge, stun - 11);
  const int32_t hp = o.HP;
  Step();  // 134
  EXPECT_EQ(o.BasicState, bsHitStun);
  EXPECT_LT(o.HP, hp);
  EXPECT_EQ(PlayerControl[2].InputLocked, 0);
  EXPECT_EQ(s.Invulnerable, 0);
  EXPECT_EQ(Continue(mvThrow), 9);
  EXPECT_EQ(s.NoPush, 0);

  Fresh();
  OpponentAt(s.X + 20);
  o.Juggled = 1;
  EXPECT_EQ(RunMove(mvThrow), 38);
  EXPECT_NE(o.BasicState, bsThrown);
}

}  // namespace
