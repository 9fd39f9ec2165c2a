// The common basic states on a framework fighter, driven by scripted input.
#include "fakes/battle_fakes.h"
#include "fakes/test_fighter.h"
#include "fighters/frame_test_fighter.h"
#include "state/game_state.h"

namespace {

// Distinct cells, so that a state's picture tells which role it shows.
TRect Cell(int32_t n, int32_t height = 100) { return TRect{n * 10, 0, n * 10 + 50, height}; }

class BasicStateTest : public FighterPairTest<TFrameTestFighter> {
 protected:
  void SetUp() override {
    FighterPairTest::SetUp();
    for (TFrameTestFighter* f : {f1.get(), f2.get()}) {
      f->RecordStates = false;
      TStateCells& c = f->StateCells;
      for (int i = 0; i < 4; ++i) c.Stand[i] = Cell(1 + i);
      for (int i = 0; i < 6; ++i) c.Walk[i] = Cell(5 + i);
      c.PreJump = Cell(20, 80);
      c.RiseA = Cell(21);
      c.RiseB = Cell(22);
      c.Fall = Cell(23);
      c.Rise = Cell(24, 70);
      c.BackDash = Cell(25);
      c.BackDashRecovery[0] = Cell(26);
      c.BackDashRecovery[1] = Cell(27);
      c.H1 = Cell(30);
      c.H2 = Cell(31);
      c.C1 = Cell(34);
      c.C2 = Cell(35);
      c.Flight = Cell(36, 60);
      c.Tumble = Cell(37, 60);
      c.LyingLaunch = Cell(38, 30);
      c.LyingDown = Cell(39, 30);
      c.StandGuard = Cell(40);
      c.CrouchGuard = Cell(41, 60);
    }
    // Out of the intro into standing.
    Step();
  }

  // One battle frame as the battle manager runs it.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) StepTestBattle(*f1, *f2);
  }
  // Steps until player 1 leaves `state` (at most `limit` frames); returns the frames.
  int StepWhile(int32_t state, int limit = 400) {
    int n = 0;
    while (PlayerStatus[1].BasicState == state && n < limit) {
      Step();
      ++n;
    }
    return n;
  }

  TPlayerStatus& s = PlayerStatus[1];
};

TEST_F(BasicStateTest, NeutralJumpGoesStraightUpLandsAndStandsAfterSevenLandingFrames) {
  ASSERT_EQ(s.BasicState, bsStand);
  const int32_t x = s.X;
  input.Push(1, inUp, 1);
  Step();
  ASSERT_EQ(s.BasicState, bsAirborne);
  Step(2);
  EXPECT_EQ(s.SpriteCell, Cell(20, 80));  // pre-jump, frames 1-2
  EXPECT_EQ(s.Airborne, 0);
  Step();  // take-off
  EXPECT_EQ(s.Airborne, 1);
  EXPECT_EQ(s.JumpVelocity, -7);
  EXPECT_EQ(s.GravityDivisor, 36);
  StepWhile(bsAirborne);
  EXPECT_EQ(s.X, x);
  ASSERT_EQ(s.BasicState, bsLanding);
  EXPECT_EQ(s.StateFrame, 0);
  Step();
  EXPECT_EQ(s.SpriteCell, Cell(24, 70));
  EXPECT_EQ(PlayerControl[1].ActionRank, 1);
  EXPECT_EQ(StepWhile(bsLanding), 6);  // frame 7 stands
  EXPECT_EQ(s.BasicState, bsStand);
}

TEST_F(BasicStateTest, ForwardJumpDriftsThreePixelsAFrameAndTwoWhileSliding) {
  for (const int32_t slide : {0, 1}) {
    BattleInfo.SlideCount = slide;
    s.BasicState = bsAirborne;
    s.StateFrame = 2;
    PlayerControl[1].AxisX = 1;
    f1->UpdateState();  // take-off with the axis held now
    EXPECT_EQ(s.VelocityX, slide != 0 ? 2 : 3) << slide;
  }
}

TEST_F(BasicStateTest, DoubleTapBackHopsBackAndRecoversOnFrame109) {
  input.Push(1, inLeft, 1);
  input.Push(1, 0, 1);
  input.Push(1, inLeft, 1);
  Step(3);
  ASSERT_EQ(s.BasicState, bsBackDash);
  const int32_t x = s.X;
  Step();
  EXPECT_EQ(s.SheetIndex, 1);
  EXPECT_EQ(s.SpriteCell, Cell(25));
  EXPECT_EQ(s.VelocityX, -6);
  EXPECT_EQ(PlayerControl[1].ActionRank, 9);
  while (s.StateFrame < 100) Step();  // the hop, until landing
  EXPECT_LT(s.X, x);
  Step();
  EXPECT_EQ(s.StateFrame, 101);
  EXPECT_EQ(s.SheetIndex, 0);
  EXPECT_EQ(s.SpriteCell, Cell(26));
  Step(5);
  EXPECT_EQ(s.SpriteCell, Cell(27));
  Step(2);
  EXPECT_EQ(s.BasicState, bsBackDash);
  Step();  // frame 109
  EXPECT_EQ(s.BasicState, bsStand);
}

struct ThrownLanding {
  float Angle;  // SpriteDir × SpriteAngle
  int32_t State;
};

TEST_F(BasicStateTest, ThrownFighterLandsLaunchedOrDownByItsTilt) {
  for (const ThrownLanding& c : {ThrownLanding{0.0f, bsLaunched}, ThrownLanding{-0.39f, bsLaunched},
                                 ThrownLanding{0.19f, bsLaunched}, ThrownLanding{0.81f, bsLaunched},
                                 ThrownLanding{0.2f, bsDown}, ThrownLanding{-0.4f, bsDown}, ThrownLanding{0.8f, bsDown},
                                 ThrownLanding{0.5f, bsDown}}) {
    for (const int32_t dir : {1, -1}) {
      s.BasicState = bsThrown;
      s.StateFrame = 5;
      s.Airborne = 0;
      s.HitPause = 0;
      s.SpriteDir = dir;
      s.SpriteAngle = c.Angle * static_cast<float>(dir);
      s.VelocityX = 0;
      f1->UpdateState();
      EXPECT_EQ(s.BasicState, c.State) << c.Angle << " dir " << dir;
    }
  }
}

TEST_F(BasicStateTest, ThrownFighterWaitsOnTheGroundUntilLifted) {
  s.BasicState = bsThrown;
  s.StateFrame = 0;
  s.Airborne = 0;
  for (int i = 0; i < 5; ++i) f1->UpdateState();
  EXPECT_EQ(s.StateFrame, 0);
  EXPECT_EQ(s.BasicState, bsThrown);
  EXPECT_EQ(s.Juggled, 1);
  EXPECT_EQ(s.LaunchFrames, 5);
}

TEST_F(BasicStateTest, LaunchedFighterBouncesOffTheWallIntoTheDownState) {
  for (const uint8_t noBounce : {0, 1}) {
    s.BasicState = bsLaunched;
    s.StateFrame = 10;
    s.Airborne = 1;
    s.HitPause = 0;
    s.X = 478;
    s.VelocityX = 6;
    s.NoWallBounce = noBounce;
    const int32_t hp = s.HP;
    f1->UpdateState();
    if (noBounce == 0) {
      EXPECT_EQ(s.BasicState, bsDown);
      EXPECT_EQ(s.HitPause, 5);
      EXPECT_EQ(s.JumpVelocity, -2);
      EXPECT_LT(s.HP, hp);
      EXPECT_EQ(effects.Spawned.back().Kind, 7);
    } else {
      EXPECT_EQ(s.BasicState, bsLaunched);
      EXPECT_EQ(s.HP, hp);
    }
  }
}

TEST_F(BasicStateTest, LaunchedFighterBouncesOnTheGroundThenLiesAndGetsUpOnFrame134) {
  s.BasicState = bsLaunched;
  s.StateFrame = 0;
  s.Y = 300;
  s.VelocityX = 4 * s.Facing;
  s.JumpVelocity = -3;
  s.GravityDivisor = 54;
  s.Airborne = 1;
  while (s.StateFrame < 100) Step();  // the flight until the ground bounce
  EXPECT_EQ(s.Airborne, 1);
  EXPECT_EQ(s.GravityDivisor, 48);
  EXPECT_EQ(s.VelocityX, 2 * s.Facing);
  while (s.StateFrame < 111) Step();  // the bounce until lying
  EXPECT_EQ(s.SpriteCell, Cell(38, 30));
  EXPECT_EQ(s.DrawShiftY, s.DownShiftY);
  EXPECT_EQ(StepWhile(bsLaunched), 134 - 111);
  EXPECT_EQ(s.BasicState, bsStand);
}

TEST_F(BasicStateTest, KnockedOutFighterSettlesOnItsLyingFrame) {
  for (const int32_t state : {bsLaunched, bsDown}) {
    s.BasicState = state;
    s.StateFrame = 0;
    s.Y = 340;
    s.VelocityX = 0;
    s.JumpVelocity = -2;
    s.Airborne = 1;
    s.HP = 0;
    KoState = koDown;
    for (int i = 0; i < 300; ++i) Step();
    EXPECT_EQ(KoState, koSettled) << state;
    EXPECT_EQ(s.BasicState, state);
    EXPECT_EQ(s.StateFrame, state == bsLaunched ? 111 : 101);  // held on the lying frame
  }
}

TEST_F(BasicStateTest, HitReactionsEndByLengthAndTheCrouchingOneReturnsToTheCrouch) {
  s.BasicState = bsHitStun;
  s.StateFrame = 0;
  s.HitReaction = 0;
  s.HitStunFrames = 3;
  s.VelocityX = 0;
  for (int i = 0; i < 3; ++i) {
    f1->UpdateState();
    EXPECT_EQ(s.SpriteCell, Cell(30)) << i;  // H1; H2 would come on frame 4
  }
  f1->UpdateState();
  EXPECT_EQ(s.BasicState, bsStand);

  s.BasicState = bsHitStun;
  s.StateFrame = 0;
  s.HitReaction = 2;
  s.HitStunFrames = 5;
  s.SpriteDir = 1;
  f1->UpdateState();
  EXPECT_EQ(s.SpriteCell, Cell(34));
  EXPECT_EQ(s.DrawShiftX, -3);
  for (int i = 0; i < 5; ++i) f1->UpdateState();
  EXPECT_EQ(s.BasicState, bsCrouch);
  EXPECT_EQ(s.StateFrame, f1->Frame().CrouchHoldFrame);
  EXPECT_EQ(s.SpriteCell, f1->Frame().CrouchCell);
}

TEST_F(BasicStateTest, HitStunHoldsFrameOneThroughTheHitPause) {
  s.BasicState = bsHitStun;
  s.StateFrame = 0;
  s.ReactionFrame = 0;
  s.HitStunFrames = 20;
  s.HitPause = 4;
  s.VelocityX = 5;
  const int32_t x = s.X;
  for (int i = 0; i < 4; ++i) f1->UpdateState();
  EXPECT_EQ(s.StateFrame, 1);
  EXPECT_EQ(s.ReactionFrame, 4);
  EXPECT_EQ(s.X, x);  // no movement during the pause
  f1->UpdateState();
  EXPECT_EQ(s.StateFrame, 2);
  EXPECT_EQ(s.X, x + 5);
}

TEST_F(BasicStateTest, CrouchingGuardEndsInTheCrouchOnFrame16) {
  s.BasicState = bsGuard;
  s.StateFrame = 0;
  s.HitStunFrames = 1;
  s.HitPause = 0;
  EXPECT_EQ(StepWhile(bsGuard), 16);
  EXPECT_EQ(s.BasicState, bsCrouch);
  EXPECT_EQ(s.StateFrame, f1->Frame().CrouchHoldFrame);
}

TEST_F(BasicStateTest, StandCycleShowsFourCellsOverFortyOneFrames) {
  s.BasicState = bsStand;
  s.StateFrame = 0;
  std::vector<TRect> cells;
  for (int i = 0; i < 42; ++i) {
    f1->UpdateState();
    cells.push_back(s.SpriteCell);
  }
  EXPECT_EQ(cells[0], Cell(1));
  EXPECT_EQ(cells[10], Cell(2));
  EXPECT_EQ(cells[39], Cell(4));
  EXPECT_EQ(cells[40], Cell(4));  // frame 41: the counter starts again, the cell stays
  EXPECT_EQ(cells[41], Cell(1));
}

}  // namespace

namespace {

// A fighter of another piece: its numbers of the common states differ from Tchain's.
class StateParamsTest : public BasicStateTest {
 protected:
  void SetUp() override {
    BasicStateTest::SetUp();
    TFighterFrame frame;
    TStateParams& p = frame.States;
    p.JumpFrame = 4;
    p.PreJumpRank = 8;
    p.JumpVelocity = -6;
    p.JumpGravity = 45;
    p.HighJumpVelocity = -8;
    p.HighJumpGravity = 50;
    frame.AirborneClearFrame = 8;
    frame.AirborneRankFromStunFrames = true;
    p.GuardPushNum = 2;
    p.GuardPushDen = 3;
    p.GuardPushNeedsMove = false;
    p.GuardCancelCost = 30000;
    frame.GuardCancelNeedsMeter = false;
    p.LandingEndFrame = 9;
    p.LandingSetsRank = false;
    frame.DownLyingShiftY = 14;
    p.DownGetUpCells = false;
    frame.AirRecoveryJump = -4;
    frame.AirRecoveryAirTime = -4;
    frame.AirRecoveryGravity = 40;
    const TStateCells cells = f1->StateCells;
    f1.reset();
    f1 = std::make_unique<TFrameTestFighter>(1, 0, frame);
    f1->RecordStates = false;
    f1->StateCells = cells;
    s.BasicState = bsStand;
  }
  // Player 1 in `state` at `frame`, the next frame run by the dispatcher.
  void RunAt(int32_t state, int32_t frame) {
    s.Move = 0;
    s.HitPause = 0;
    s.BasicState = state;
    s.StateFrame = frame;
    f1->UpdateState();
  }
};

TEST_F(StateParamsTest, JumpTakesOffOnItsFrameWithItsVelocitiesAndRank) {
  for (const int32_t high : {0, 1}) {
    s.HitStunFrames = high;
    s.Airborne = 0;
    RunAt(bsAirborne, 2);
    EXPECT_EQ(PlayerControl[1].ActionRank, 8);  // still before the take-off
    EXPECT_EQ(s.Airborne, 0);
    f1->UpdateState();
    EXPECT_EQ(s.Airborne, 1);
    EXPECT_EQ(s.JumpVelocity, high != 0 ? -8 : -6);
    EXPECT_EQ(s.GravityDivisor, high != 0 ? 50 : 45);
  }
  s.HitStunFrames = 3;
  s.Y = GroundY - 80;
  RunAt(bsAirborne, 7);
  EXPECT_EQ(PlayerControl[1].ActionRank, 3);  // the rank the last hit left
}

TEST_F(StateParamsTest, GuardCancelCostAndMeterTestComeFromTheParameters) {
  f1->SetBasicState(bsJustDefence);
  s.Meter = 0;
  s.HitPause = 0;
  PlayerControl[1].ButtonHold[3] = 1;
  f1->UpdateState();
  EXPECT_EQ(s.Move, mvGuardCancel);
  EXPECT_EQ(s.Meter, -30000);
}

TEST_F(StateParamsTest, GuardPushesTheAttackerByTwoThirdsWithoutAMove) {
  f1->SetBasicState(bsGuard);
  s.WallPushBack = 1;
  s.X = 485;
  s.VelocityX = 6;
  PlayerStatus[2].Move = 0;
  const int32_t oppX = PlayerStatus[2].X;
  RunAt(bsGuard, 3);
  EXPECT_EQ(PlayerStatus[2].X, oppX - 6 * 2 / 3);
}

TEST_F(StateParamsTest, LandingRecoveryAndKnockDownUseTheirNumbers) {
  f1->SetBasicState(bsLanding);
  PlayerControl[1].ActionRank = 5;
  Step();
  EXPECT_EQ(PlayerControl[1].ActionRank, 5);  // this fighter leaves the rank alone
  EXPECT_EQ(StepWhile(bsLanding), 8);          // stands on frame 9

  RunAt(bsAirRecovery, 1);
  EXPECT_EQ(s.JumpVelocity, -4);
  EXPECT_EQ(s.AirTime, -4);
  EXPECT_EQ(s.GravityDivisor, 40);

  s.Airborne = 0;
  RunAt(bsDown, 5);  // lands at once
  EXPECT_EQ(s.StateFrame, 101);
  EXPECT_EQ(s.DrawShiftY, 14);
  const TRect lying = s.SpriteCell;
  int frames = 0;
  while (s.BasicState == bsDown && frames < 40) {
    EXPECT_EQ(s.SpriteCell, lying);  // no get-up cells
    f1->UpdateState();
    ++frames;
  }
  EXPECT_EQ(frames, 23);
}

// A class with cells of its own for the air guard, the hit stun's slide and getting
// up, a plain first crouching hit pose, and a wall bounce that lasts into the bounce.
TEST_F(StateParamsTest, OwnCellsForTheAirGuardTheSlideAndGettingUp) {
  TFighterFrame frame;
  frame.HitStunCrouchShift1.reset();
  frame.LaunchWallBounceLast = 110;
  TStateCells cells = f1->StateCells;
  cells.AirGuard = Cell(50);
  cells.HitSlide = Cell(51, 70);
  cells.GetUp[0] = Cell(52, 50);
  cells.GetUp[1] = Cell(53, 70);
  f1.reset();
  f1 = std::make_unique<TFrameTestFighter>(1, 0, frame);
  f1->RecordStates = false;
  f1->StateCells = cells;

  s.Airborne = 1;
  s.Y = GroundY - 60;
  RunAt(bsGuard, 2);
  EXPECT_EQ(s.SpriteCell, Cell(50));
  EXPECT_EQ(s.GuardStance, 1);
  s.Airborne = 0;
  s.Y = GroundY;

  s.HitStunFrames = 30;
  s.HitReaction = 2;
  s.DrawShiftX = 9;
  RunAt(bsHitStun, 0);
  EXPECT_EQ(s.SpriteCell, Cell(34));
  EXPECT_EQ(s.DrawShiftX, 9);  // set plain: the shift stays
  s.VelocityX = 5;
  RunAt(bsHitStun, 21);
  EXPECT_EQ(s.SpriteCell, Cell(51, 70));

  s.Airborne = 0;
  RunAt(bsLaunched, 126);
  EXPECT_EQ(s.SpriteCell, Cell(52, 50));
  RunAt(bsLaunched, 129);
  EXPECT_EQ(s.SpriteCell, Cell(53, 70));

  // Bouncing along the ground into the edge (frame 101 of the launch).
  s.Airborne = 1;
  s.Y = GroundY - 40;
  s.X = StageMaxX + 2;
  s.VelocityX = 6;
  s.NoWallBounce = 0;
  RunAt(bsLaunched, 100);
  EXPECT_EQ(s.BasicState, bsDown);
  EXPECT_EQ(s.HitPause, 5);
}

}  // namespace

namespace {

// A class whose hit stun keeps no reaction clock, holds its pose through the whole hit
// pause (also a stun of no frames) and slides in a cell of its own.
class QuietStunTest : public BasicStateTest {
 protected:
  void SetUp() override {
    BasicStateTest::SetUp();
    TFighterFrame frame;
    frame.HitStunCountsReaction = false;
    frame.HitStunPauseHolds = true;
    TStateCells cells = f1->StateCells;
    cells.HitSlide = Cell(57);
    f1.reset(new TFrameTestFighter(1, 0, frame));
    f1->RecordStates = false;
    f1->StateCells = cells;
  }
};

TEST_F(QuietStunTest, TheStunWaitsOutItsPauseKeepsNoClockAndSlidesInItsOwnCell) {
  s.BasicState = bsHitStun;
  s.StateFrame = 0;
  s.ReactionFrame = 3;
  s.HitReaction = 0;
  s.HitStunFrames = 0;
  s.HitPause = 2;
  f1->UpdateState();
  f1->UpdateState();
  EXPECT_EQ(s.BasicState, bsHitStun);  // a common stun would have ended on the first
  EXPECT_EQ(s.SpriteCell, Cell(30));
  EXPECT_EQ(s.ReactionFrame, 3);
  f1->UpdateState();
  EXPECT_EQ(s.BasicState, bsStand);

  s.BasicState = bsHitStun;
  s.StateFrame = 20;
  s.HitStunFrames = 30;
  s.VelocityX = 4;
  f1->UpdateState();
  EXPECT_EQ(s.SpriteCell, Cell(57));
}

}  // namespace

namespace {

// A class with a per-frame own field: the state step clears it on every frame without
// a move, in hit pause too, and leaves it alone while a move runs.
class FrameFieldFighter : public TFrameTestFighter {
 public:
  using TFrameTestFighter::TFrameTestFighter;
  int32_t Field = 0;

 protected:
  void ClearFrameFields() override { Field = 0; }
};

TEST_F(BasicStateTest, APerFrameOwnFieldIsClearedOnEveryFrameWithoutAMove) {
  auto* own = new FrameFieldFighter(1, 0);
  f1.reset(own);
  f1->RecordStates = false;
  struct Case {
    int32_t Move, HitPause, Field;
  };
  for (const Case& c : {Case{0, 0, 0}, Case{0, 3, 0}, Case{1, 0, 7}}) {
    s.Move = c.Move;
    s.HitPause = c.HitPause;
    own->Field = 7;
    f1->UpdateState();
    EXPECT_EQ(own->Field, c.Field) << c.Move << " " << c.HitPause;
  }
}

}  // namespace

namespace {

// A class whose poses differ from the roles the common states share: its own get-up,
// knock-down and thrown cells, a just-defence cell, a blinking crouching guard, a
// standing guard on another sheet, crouching hit poses without a lean, a voice when
// knocked down, and a thrown state that counts its reaction frames.
class OwnCellsFighter : public TFrameTestFighter {
 public:
  using TFrameTestFighter::TFrameTestFighter;
  std::vector<TStateVoice> Voices;

 protected:
  void StateVoice(TStateVoice list) override { Voices.push_back(list); }
};

class ClassCellsTest : public BasicStateTest {
 protected:
  void SetUp() override {
    BasicStateTest::SetUp();
    TFighterFrame frame;
    frame.HitStunCrouchShift1 = 0;
    frame.HitStunCrouchShift2 = 0;
    frame.ThrownCountsReaction = true;
    frame.States.DownFlightVelocityY = 6;
    frame.LaunchBounceTilt = 0.0f;
    TStateCells cells = f1->StateCells;
    cells.GetUp[0] = Cell(50);
    cells.GetUp[1] = Cell(51);
    cells.DownTumble[0] = Cell(52);
    cells.DownTumble[1] = Cell(53);
    cells.ThrownPose[2] = Cell(54);
    cells.JustDefence = Cell(55);
    cells.CrouchGuardBlink = Cell(56);
    cells.StandGuardSheet = 1;
    cells.LaunchBounce = Cell(57, 30);
    f1.reset();
    own = new OwnCellsFighter(1, 0, frame);
    f1.reset(own);
    f1->RecordStates = false;
    f1->StateCells = cells;
  }
  void RunAt(int32_t state, int32_t frame) {
    s.Move = 0;
    s.HitPause = 0;
    s.BasicState = state;
    s.StateFrame = frame;
    f1->UpdateState();
  }
  OwnCellsFighter* own = nullptr;
};

TEST_F(ClassCellsTest, GuardsShowTheirOwnCellsAndSheets) {
  s.HitStunFrames = 0;
  RunAt(bsGuard, 3);
  EXPECT_EQ(s.SpriteCell, Cell(40));
  EXPECT_EQ(s.SheetIndex, 1);
  s.ReactionFrame = 5;
  RunAt(bsJustDefence, 3);
  EXPECT_EQ(s.SpriteCell, Cell(55));
  EXPECT_EQ(s.SheetIndex, 0);
  s.HitStunFrames = 1;
  for (const int32_t frame : {0, 1, 2, 3, 4, 6}) {
    BattleFrame = frame;
    RunAt(bsGuard, 3);
    EXPECT_EQ(s.SpriteCell, (frame & 2) != 0 ? Cell(56) : Cell(41, 60)) << frame;
    EXPECT_EQ(s.SheetIndex, 0);
  }
}

TEST_F(ClassCellsTest, DamageStatesTakeTheClassCellsAndTheKnockDownSpeaks) {
  s.HitReaction = 2;
  s.HitStunFrames = 20;
  s.DrawShiftX = 9;
  RunAt(bsHitStun, 2);  // frame 3: the second crouching pose, not leaning
  EXPECT_EQ(s.SpriteCell, Cell(35));
  EXPECT_EQ(s.DrawShiftX, 0);

  s.HitStunFrames = 2;
  s.ReactionFrame = 0;
  s.LaunchFrames = 0;
  s.Airborne = 0;
  RunAt(bsThrown, 0);
  EXPECT_EQ(s.SpriteCell, Cell(54));
  EXPECT_EQ(s.ReactionFrame, 1);
  EXPECT_EQ(s.LaunchFrames, 0);

  s.Y = 250;
  RunAt(bsDown, 0);
  ASSERT_EQ(own->Voices.size(), 1u);
  EXPECT_EQ(own->Voices[0], TStateVoice::Knockdown);
  s.JumpVelocity = 0;
  s.AirTime = 0;
  for (int i = 0; i < 40 && s.VelocityY < 3; ++i) {
    Step();
    if (s.VelocityY == 1) {
      EXPECT_EQ(s.SpriteCell, Cell(52));
    }
  }
  EXPECT_EQ(s.SpriteCell, Cell(53));

  s.Airborne = 0;
  RunAt(bsLaunched, 126);  // frame 127: the first get-up cell
  EXPECT_EQ(s.SpriteCell, Cell(50));
  RunAt(bsLaunched, 129);
  EXPECT_EQ(s.SpriteCell, Cell(51));
}

TEST_F(ClassCellsTest, ALaunchsFirstLandingShowsTheClassCellUntilted) {
  s.BasicState = bsLaunched;
  s.StateFrame = 0;
  s.Y = 300;
  s.VelocityX = 4 * s.Facing;
  s.JumpVelocity = -3;
  s.GravityDivisor = 54;
  s.Airborne = 1;
  while (s.StateFrame < 100) Step();
  EXPECT_EQ(s.SpriteCell, Cell(57, 30));
  EXPECT_EQ(s.SpriteAngle, 0.0f);
  EXPECT_EQ(s.Airborne, 1) << "it still bounces";
}

}  // namespace
