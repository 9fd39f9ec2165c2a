// Tchako's class: her constant block, files and cell table; her basic states frame by
// frame (the jump and its flips, the air jump, the dashes, the intro and win poses,
// guard and damage poses, the round's end); her super release's wind.
#include <set>
#include <string>

#include "fakes/battle_fakes.h"
#include "fakes/test_fighter.h"
#include "fighters/chako_fixture.h"
#include "fighters/tchako/tchako.h"
#include "media/random.h"
#include "state/game_state.h"

using namespace chako;

namespace {

// The using declaration makes ReleaseStep public here, so the release and tracker tests can call
// that one step on its own, without a whole frame around it.
class OpenChako : public Tchako {
 public:
  using Tchako::Tchako;
  using Tchako::ReleaseStep;
};

// RunAt(state, n) puts her on frame n of the state and runs one frame, so the checks after it see
// frame n + 1: the take-off of frame 3 is reached with RunAt(bsAirborne, 2). Fields such as
// Airborne, VelocityX and HitStunFrames stay as the test left them, so each test sets those its
// state reads.
class TchakoTest : public ChakoStateFixture<OpenChako> {};

// --- the constant block, files and cells ------------------------------------------------

TEST_F(TchakoTest, TheConstructorWritesHerConstantBlock) {
  // The block counts versions and specials from 1 while this table counts from 0, hence the minus
  // ones below: SpecialCost[3][1] is checked against costs[2][0], 42000.
  const int32_t costs[3][3] = {{28000, 27000, 31000}, {28000, 27000, 31000}, {42000, 42000, 42000}};
  for (int v = 1; v <= 3; ++v) {
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(s.SpecialCost[v][k], costs[v - 1][k - 1]) << v << k;
    EXPECT_EQ(s.SpecialCost[v][4], 99999);
  }
  EXPECT_EQ(s.SuperCost[1], 50000);
  for (int k = 1; k <= 3; ++k) {
    // Gives 21, 24 and 27, the same on the ground and in the air. The step of three leaves room
    // for a special's versions: the pictures test draws the summon as 27 and the EX summon as 29.
    EXPECT_EQ(s.GroundSpecial[k], 18 + 3 * k);
    EXPECT_EQ(s.AirSpecial[k], 18 + 3 * k);
    EXPECT_EQ(s.SpecialHasEx[k], 1);
  }
  EXPECT_EQ(s.MotionMove[3], 63);
  EXPECT_EQ(s.DownShiftY, 15);
  // Entry 0 is only a filler that lets the move number index the table directly; the loop starts
  // at 1.
  const int32_t reach[10] = {0, 50, 53, 70, 47, 68, 75, 60, 45, 56};
  for (int m = 1; m <= 9; ++m) EXPECT_EQ(s.NormalReach[m], reach[m]);
  // Here the special comes first and the version second, the reverse of SpecialCost[v][k] above.
  // Swapping them would go unnoticed in the first two rows, whose entries are all alike, and show
  // only in the third.
  const int32_t special[4][4] = {{}, {0, 100, 100, 100}, {0, 999, 999, 999}, {0, 90, 140, 999}};
  for (int k = 1; k <= 3; ++k) {
    for (int v = 1; v <= 3; ++v) EXPECT_EQ(s.SpecialReach[k][v], special[k][v]);
  }
  const int32_t ai[7] = {0, 24, 28, 25, 3, 27, 21};
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(s.AiMoveChoices[i], ai[i]);
  EXPECT_EQ(f1->GravityDefault, 48);
  EXPECT_EQ(f1->AirborneCell, (TRect{444, 421, 512, 500}));
  EXPECT_EQ(f1->DefaultCell, (TRect{0, 10, 50, 100}));
  // Pins the length of the voice table, so adding or dropping a voice has to change this number
  // too.
  EXPECT_EQ(std::size(TchakoVoices), 71u);
}

TEST_F(TchakoTest, SheetsComeFromHerArchiveAndOnlyTheBodySheetsTakeTheAlternateColours) {
  // The sheets are requested while the fighter is being constructed, so the recorder must be in
  // place as BattleCanvas before OpenChako is built.
  SheetLoadRecorder recorder(canvas);
  BattleCanvas = &recorder;
  for (const uint8_t alt : {uint8_t{0}, uint8_t{1}}) {
    // Without this the second pass would still hold the first pass's nine requests and fail the
    // count.
    recorder.Requests.clear();
    OpenChako chako(1, alt);
    const std::string swap = alt != 0 ? "bm04~.bmp" : "";
    // The order is part of the check, since requests are compared index by index: bm043 comes
    // after bm048, although it takes the colour swap like the first three. The other sheets must
    // ask for no swap even when alt is 1.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"bm040.bmp", swap}, {"bm041.bmp", swap}, {"bm042.bmp", swap}, {"bm045.bmp", ""}, {"bm046.bmp", ""},
        {"bm047.bmp", ""},   {"bm048.bmp", ""},   {"bm043.bmp", swap}, {"04face1.bmp", ""}};
    // An assert rather than an expect, because the loop below indexes Requests by the expected
    // length.
    ASSERT_EQ(recorder.Requests.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(std::get<0>(recorder.Requests[i]), expected[i].first);
      EXPECT_EQ(std::get<1>(recorder.Requests[i]), expected[i].second);
    }
  }
  // The recorder is local to this test; the shared pointer must go back to the fixture's canvas
  // before the recorder is destroyed.
  BattleCanvas = &canvas;
}

TEST(TchakoCells, EveryCellLiesOnALoadedSheetOfItsSize) {
  std::set<std::string_view> roles;
  for (const TCellRole& c : TchakoCellTable) {
    // insert reports false for a name already in the set, so two cells sharing one role fail here.
    EXPECT_TRUE(roles.insert(c.Role).second) << c.Role;
    EXPECT_TRUE(c.Given) << c.Role;
    if (c.Sheet < 0) continue;  // the battle driver's effect pictures
    const TSheetSize* size = nullptr;
    for (const TSheetSize& z : TchakoSheetSizes) {
      if (z.Sheet == c.Sheet) size = &z;
    }
    // A sheet without a row in the size table leaves the pointer null; stopping here keeps the
    // bounds checks below from reading through it.
    ASSERT_NE(size, nullptr) << c.Role;
    bool loaded = false;
    for (const TSheetEntry& e : TchakoSheetEntries) loaded = loaded || e.Slot == c.Sheet;
    EXPECT_TRUE(loaded) << c.Role;
    EXPECT_GE(c.Cell.Left, 0) << c.Role;
    EXPECT_GE(c.Cell.Top, 0) << c.Role;
    // The right and bottom edges may equal the sheet's size but not pass it: on a sheet 640 wide,
    // Right may be 640 and not 641.
    EXPECT_LE(c.Cell.Right, size->Width) << c.Role;
    EXPECT_LE(c.Cell.Bottom, size->Height) << c.Role;
  }
}

// --- the jump and the air jump -------------------------------------------------------

TEST_F(TchakoTest, TheJumpTakesOffOnFrame3AndGoesFurtherForward) {
  for (const int32_t axis : {1, -1, 0}) {
    // The pass before left her in the air, so each direction has to start from the ground again.
    s.Airborne = 0;
    s.Y = GroundY;
    c.AxisX = axis;
    RunAt(bsAirborne, 0);
    EXPECT_EQ(c.ActionRank, 8);
    EXPECT_EQ(s.SpriteCell, ChakoCell("crouch down"));
    RunAt(bsAirborne, 2);
    EXPECT_EQ(s.Airborne, 1);
    EXPECT_EQ(s.JumpVelocity, -6);
    EXPECT_EQ(s.AirTime, -2);
    EXPECT_EQ(s.GravityDivisor, 50);
    // Forward is faster than back, 4 against -3, and a neutral jump stays at 0. The axis is read
    // at the take-off, together with the drop of ActionRank from 8 to 0.
    EXPECT_EQ(s.VelocityX, axis == 1 ? 4 : axis == -1 ? -3 : 0) << axis;
    EXPECT_EQ(c.ActionRank, 0);
  }
}

TEST_F(TchakoTest, AJumpAwayFlipsByTheFrameAndAnyOtherFollowsTheVerticalSpeed) {
  s.Airborne = 1;
  s.Y = 200;
  s.VelocityX = -3;  // away from the opponent
  RunAt(bsAirborne, 4);
  EXPECT_EQ(s.SpriteCell, ChakoCell("flip 1"));
  // The flip turns with the state's frame: -0.1 on frame 5 and -0.6 on frame 13. By frame 36 it
  // has given way to the fall cell, which lies on sheet 1, so cell and sheet have to change
  // together.
  EXPECT_FLOAT_EQ(s.SpriteAngle, -0.1f);
  RunAt(bsAirborne, 12);
  EXPECT_FLOAT_EQ(s.SpriteAngle, -0.6f);
  RunAt(bsAirborne, 35);
  EXPECT_EQ(s.SpriteCell, ChakoCell("fall 1"));
  EXPECT_EQ(s.SheetIndex, 1);

  struct Pose {
    int32_t VelocityY, VelocityX;
    TRect Cell;
    int32_t Sheet;
  };
  // No row has a negative VelocityX, which would select the flip by frame instead. Drifting
  // forward changes the rise cell only; the apex cell serves both a speed of -1 standing still and
  // 1 moving forward.
  const Pose poses[] = {{-5, 0, ChakoCell("rise"), 0},    {-5, 3, ChakoCell("rise forward"), 0},
                        {-1, 0, ChakoCell("apex"), 0},    {1, 3, ChakoCell("apex"), 0},
                        {3, 0, ChakoCell("airborne"), 0}, {5, 0, ChakoCell("fall 1"), 1},
                        {8, 3, ChakoCell("fall 2"), 1}};
  for (const Pose& p : poses) {
    // Starting each row from sheet 0 means that a 1 afterwards was set by that row's own frame and
    // not left over from the one before.
    s.SheetIndex = 0;
    s.VelocityY = p.VelocityY;
    s.VelocityX = p.VelocityX;
    RunAt(bsAirborne, 20);
    EXPECT_EQ(s.SpriteCell, p.Cell) << p.VelocityY << " " << p.VelocityX;
    EXPECT_EQ(s.SheetIndex, p.Sheet);
  }
}

TEST_F(TchakoTest, TheJumpLandsOnFrame106AndStandsOn112) {
  s.Airborne = 0;
  s.VelocityX = 2;
  // Being on the ground in mid-jump sends the state from frame 51 straight to 106, whatever frame
  // it had reached, and stops the sideways speed.
  RunAt(bsAirborne, 50);
  EXPECT_EQ(s.StateFrame, 106);
  EXPECT_EQ(s.SpriteCell, ChakoCell("landing"));
  EXPECT_EQ(s.SheetIndex, 1);
  EXPECT_EQ(s.VelocityX, 0);
  int frames = 0;
  // Six updates run frames 107 to 112, and the last one leaves the state. The limit of 20 keeps a
  // jump that never ends from hanging the test.
  while (s.BasicState == bsAirborne && frames < 20) {
    f1->UpdateState();
    ++frames;
  }
  EXPECT_EQ(frames, 6);
  EXPECT_EQ(s.BasicState, bsStand);
}

TEST_F(TchakoTest, TheAirJumpNeedsUpReleasedAndPressedAgainAndThereIsNoThird) {
  s.Y = GroundY;
  s.Airborne = 0;
  c.KeyUp = 1;
  f1->Own.AirJumpState = 0;
  RunAt(bsAirborne, 0);
  for (int i = 0; i < 5; ++i) Frame();  // up held through the take-off
  // The tracker stays at 0 while up is still held from the ground jump; otherwise one long press
  // would spend the air jump as well.
  EXPECT_EQ(f1->Own.AirJumpState, 0);
  c.KeyUp = 0;
  Frame();
  EXPECT_EQ(f1->Own.AirJumpState, 1);
  c.KeyUp = 1;
  Frame();
  EXPECT_EQ(s.BasicState, Tchako::kAirJumpState);
  // Releasing up moved the tracker to 1, and the new press moves it to 3, which marks the air jump
  // as spent. The release and press further down then have no effect.
  EXPECT_EQ(f1->Own.AirJumpState, 3);
  c.AxisX = 1;
  Frame();
  Frame();  // its frame 2: the second jump
  EXPECT_EQ(s.JumpVelocity, -6);
  // The air jump has the same lift as the ground jump but its own arc: AirTime -3 against -2,
  // divisor 49 against 50, and a forward speed of 3 against 4.
  EXPECT_EQ(s.AirTime, -3);
  EXPECT_EQ(s.GravityDivisor, 49);
  EXPECT_EQ(s.VelocityX, 3);
  c.KeyUp = 0;
  Frame();
  c.KeyUp = 1;
  Frame();
  EXPECT_EQ(s.BasicState, Tchako::kAirJumpState);  // no third jump
  // Four frames have run since the air jump began; a third jump would have restarted the count.
  EXPECT_EQ(s.StateFrame, 4);
  // The forward flip of the air jump.
  EXPECT_EQ(s.SpriteCell, ChakoCell("flip 1"));
  EXPECT_FLOAT_EQ(s.SpriteAngle, 0.1f);
}

TEST_F(TchakoTest, OnTheGroundTheTrackerStartsAgainAfterTheMoveStep) {
  f1->Own.AirJumpState = 1;
  s.Airborne = 0;
  // Only the ground clears the tracker. With Airborne at 1 the same step must keep it, or a
  // release of up in mid-air would be forgotten before the second press.
  f1->ReleaseStep();
  EXPECT_EQ(f1->Own.AirJumpState, 0);
  f1->Own.AirJumpState = 1;
  s.Airborne = 1;
  f1->ReleaseStep();
  EXPECT_EQ(f1->Own.AirJumpState, 1);
}

// --- standing, walking, crouching and the damage poses ---------------------------------

struct CellCase {
  int32_t State;
  int32_t Frame;     // the state's frame this frame runs
  int32_t Reaction;  // HitReaction, for the hit stun
  TRect Cell;
  int32_t NextFrame;  // StateFrame after it (the cycles start again)
};

TEST_F(TchakoTest, StandWalkCrouchAndHitStunCellsByFrame) {
  const TRect kept{1, 2, 3, 4};  // a cell no frame sets: the frame keeps it
  // Many rows sit on both sides of a change: "stand 1" holds through frame 9 and "stand 2" starts
  // on 10. The frame that closes a cycle, 86 for standing, 46 and 61 for the walks, sets no cell
  // and puts StateFrame back to 0, so the first cell returns one frame later.
  const CellCase cases[] = {
      {bsStand, 1, 0, ChakoCell("stand 1"), 1},
      {bsStand, 9, 0, ChakoCell("stand 1"), 9},
      {bsStand, 10, 0, ChakoCell("stand 2"), 10},
      {bsStand, 45, 0, ChakoCell("stand 5"), 45},
      {bsStand, 46, 0, ChakoCell("stand 2"), 46},  // the second cell comes back
      {bsStand, 53, 0, ChakoCell("stand 6"), 53},
      {bsStand, 68, 0, ChakoCell("stand 7"), 68},
      {bsStand, 69, 0, ChakoCell("stand 8"), 69},
      {bsStand, 85, 0, ChakoCell("stand 9"), 85},
      {bsStand, 86, 0, kept, 0},
      {bsWalkForward, 10, 0, ChakoCell("walk 1"), 10},
      {bsWalkForward, 11, 0, ChakoCell("walk 2"), 11},
      {bsWalkForward, 23, 0, ChakoCell("walk 3"), 23},
      {bsWalkForward, 24, 0, ChakoCell("walk 4"), 24},
      {bsWalkForward, 40, 0, ChakoCell("walk 6"), 40},
      {bsWalkForward, 45, 0, ChakoCell("walk 6"), 45},
      {bsWalkForward, 46, 0, kept, 0},
      {bsWalkBack, 1, 0, ChakoCell("walk back 1"), 1},
      {bsWalkBack, 21, 0, ChakoCell("walk back 3"), 21},
      {bsWalkBack, 60, 0, ChakoCell("walk back 6"), 60},
      {bsWalkBack, 61, 0, kept, 0},
      {bsCrouch, 1, 0, ChakoCell("crouch down"), 1},
      {bsCrouch, 4, 0, ChakoCell("crouch down"), 4},
      {bsCrouch, 5, 0, ChakoCell("crouch half"), 5},
      {bsCrouch, 8, 0, ChakoCell("crouch half"), 8},
      {bsCrouch, 9, 0, ChakoCell("crouch"), 9},
      {bsCrouch, 30, 0, ChakoCell("crouch"), 30},
      {bsHitStun, 1, 0, ChakoCell("high hit 1"), 1},
      {bsHitStun, 4, 0, ChakoCell("high hit 2"), 4},
      {bsHitStun, 14, 0, ChakoCell("high hit 1"), 14},
      {bsHitStun, 1, 1, ChakoCell("body hit 1"), 1},
      {bsHitStun, 3, 1, ChakoCell("body hit 2"), 3},
      {bsHitStun, 10, 1, ChakoCell("body hit 1"), 10},
      {bsHitStun, 1, 2, ChakoCell("crouch hit 1"), 1},
      {bsHitStun, 3, 2, ChakoCell("crouch hit 2"), 3},
      {bsHitStun, 10, 2, ChakoCell("crouch hit 1"), 10},
      {bsHitStun, 5, 2, kept, 5},
  };
  for (const CellCase& k : cases) {
    SCOPED_TRACE(testing::Message() << "state " << k.State << " frame " << k.Frame << " reaction " << k.Reaction);
    s.Airborne = 0;
    s.Y = GroundY;
    s.VelocityX = 0;
    s.SpriteCell = kept;
    s.HitReaction = k.Reaction;
    // Longer than any hit stun frame in the table, the latest being 14, so the state cannot end
    // before its cell is checked.
    s.HitStunFrames = 30;
    // Clears the input of the row before; a direction or down still held could take her out of the
    // next row's state.
    c = TPlayerControl{};
    // The input that keeps her in the state: down held, forward or back held.
    if (k.State == bsCrouch) c.KeyDown = 1;
    if (k.State == bsWalkForward) c.AxisX = 1;
    if (k.State == bsWalkBack) c.AxisX = -1;
    RunAt(k.State, k.Frame - 1);
    EXPECT_EQ(s.BasicState, k.State);
    EXPECT_EQ(s.SpriteCell, k.Cell);
    EXPECT_EQ(s.StateFrame, k.NextFrame);
    if (k.State == bsCrouch) {
      EXPECT_EQ(s.Crouching, 1);
    }
  }
}

TEST_F(TchakoTest, TheWalksMoveHerByTheirSpeedAndASteppingFrame) {
  // Forward: two a frame and one more pixel.
  c.AxisX = 1;
  s.VelocityX = 0;
  const int32_t x0 = s.X;
  RunAt(bsWalkForward, 5);
  EXPECT_EQ(s.VelocityX, 2);
  // The position moves further than VelocityX alone explains: 2 from the speed and 1 from the
  // extra step on this frame, frame 6.
  EXPECT_EQ(s.X, x0 + 3);
  // Back: one a frame, one more pixel back on the odd frames.
  c.AxisX = -1;
  for (const int32_t frame : {6, 7}) {
    s.VelocityX = 0;
    const int32_t before = s.X;
    RunAt(bsWalkBack, frame - 1);
    EXPECT_EQ(s.VelocityX, -1);
    // frame & 1 is the extra pixel: frame 6 moves her back by 1, frame 7 by 2, while VelocityX
    // reads -1 on both.
    EXPECT_EQ(s.X, before - 1 - (frame & 1)) << frame;
  }
}

TEST_F(TchakoTest, AHitStunEndsPastItsFramesAndSlidesOnTheRiseCell) {
  s.HitStunFrames = 30;
  s.HitReaction = 0;
  s.VelocityX = 4;
  RunAt(bsHitStun, 20);
  EXPECT_EQ(s.SpriteCell, ChakoCell("slide"));  // from frame 21 while faster than 2
  for (const int32_t reaction : {0, 1, 2}) {
    s.HitReaction = reaction;
    s.VelocityX = 0;
    RunAt(bsHitStun, 30);
    // Frame 31 is the first past the 30 of stun. Reaction 2 uses the crouching hit cells, so it
    // returns her to the crouch and the other two to standing.
    EXPECT_EQ(s.BasicState, reaction == 2 ? bsCrouch : bsStand) << reaction;
  }
}

TEST_F(TchakoTest, TheAirRecoveryHopsOnItsSecondFrameIntoTheJump) {
  s.Airborne = 1;
  s.Y = 200;
  c.AxisX = -1;
  RunAt(bsAirRecovery, 0);
  EXPECT_EQ(c.BufferWindow, 1);
  EXPECT_EQ(s.SpriteCell, ChakoCell("crouch down"));
  RunAt(bsAirRecovery, 1);
  // A lower hop than the jump's -6, but with the same backward speed of -3 for a held back
  // direction.
  EXPECT_EQ(s.JumpVelocity, -4);
  EXPECT_EQ(s.AirTime, -4);
  EXPECT_EQ(s.VelocityX, -3);
  EXPECT_EQ(s.GravityDivisor, 40);
  EXPECT_EQ(s.Airborne, 1);
  EXPECT_EQ(s.BasicState, bsAirborne);
  EXPECT_EQ(s.StateFrame, 2);  // the jump goes on from its take-off frame
}

TEST_F(TchakoTest, LaunchedSheBouncesOnceOffTheGroundAndOffAWall) {
  s.Airborne = 1;
  s.Y = 200;
  s.VelocityY = 4;
  RunAt(bsLaunched, 10);
  EXPECT_EQ(s.SpriteCell, ChakoCell("falling"));
  EXPECT_FLOAT_EQ(s.SpriteAngle, -0.25f);
  // Touching the ground: one bounce.
  s.Airborne = 0;
  s.Y = GroundY;
  s.VelocityY = 7;
  s.VelocityX = -4;
  RunAt(bsLaunched, 20);
  EXPECT_EQ(s.StateFrame, 100);
  EXPECT_EQ(s.SpriteCell, ChakoCell("launched"));
  EXPECT_FLOAT_EQ(s.SpriteAngle, -0.25f);
  // Integer division: 7 / 3 is 2, so the bounce leaves at -3. The sideways speed is halved from -4
  // to -2, and StateFrame jumps to 100, where the part after the bounce begins.
  EXPECT_EQ(s.JumpVelocity, -(7 / 3) - 1);
  EXPECT_EQ(s.GravityDivisor, 48);
  EXPECT_EQ(s.VelocityX, -2);
  EXPECT_EQ(s.AirTime, -5);
  EXPECT_EQ(s.Airborne, 1);
  // Past the stage's edge, fast: the wall's hit of 100, unless the wall bounce is off.
  for (const int32_t noBounce : {0, 1}) {
    SCOPED_TRACE(noBounce);
    s.Airborne = 1;
    s.Y = 200;
    s.X = StageMaxX + 1;
    s.VelocityX = 5;
    s.VelocityY = 0;
    s.HP = 1000;
    s.NoWallBounce = noBounce;
    s.HitPause = 0;
    // Emptied on each pass so that back() below can only be an effect spawned by this wall hit.
    effects.Spawned.clear();
    RunAt(bsLaunched, 30);
    if (noBounce != 0) {
      EXPECT_EQ(s.BasicState, bsLaunched);
      EXPECT_EQ(s.HitPause, 0);
      continue;
    }
    EXPECT_EQ(s.BasicState, bsDown);
    EXPECT_EQ(s.HitPause, 5);
    EXPECT_EQ(s.JumpVelocity, -2);
    // Only the loss of HP is checked, not its amount.
    EXPECT_LT(s.HP, 1000);
    ASSERT_FALSE(effects.Spawned.empty());
    EXPECT_EQ(effects.Spawned.back().Kind, 7);
  }
}

TEST_F(TchakoTest, KnockedDownHerFallFollowsTheVerticalSpeed) {
  struct Fall {
    int32_t VelocityY;
    float Angle;
    int32_t ShiftY;
    TRect Cell;
  };
  const TRect kept{1, 2, 3, 4};
  // While she still rises, at -1, the frame sets the angle and shift but leaves the cell alone.
  // From there the shift grows by 6 a row, from 4 to 22, as the fall gets faster.
  const Fall falls[] = {{-1, 0.13f, 4, kept},
                        {1, 0.15f, 10, ChakoCell("thrown body 1")},
                        {3, 0.2f, 16, ChakoCell("thrown body 2")},
                        {6, 0.275f, 22, ChakoCell("launched")}};
  for (const Fall& f : falls) {
    SCOPED_TRACE(f.VelocityY);
    s.Airborne = 1;
    s.Y = 200;
    s.VelocityY = f.VelocityY;
    s.SpriteCell = kept;
    RunAt(bsDown, 10);
    EXPECT_FLOAT_EQ(s.SpriteAngle, f.Angle);
    EXPECT_EQ(s.DrawShiftY, f.ShiftY);
    EXPECT_EQ(s.SpriteCell, f.Cell);
  }
}

// --- dashes, intro, win pose -----------------------------------------------------------

TEST_F(TchakoTest, TheForwardDashIsAHopThatEndsOnFrame23KeepingItsDirection) {
  RunAt(bsDashForward, 0);
  EXPECT_EQ(s.VelocityX, 4);
  EXPECT_EQ(s.AirTime, -7);
  EXPECT_EQ(s.JumpVelocity, -3);
  EXPECT_EQ(s.GravityDivisor, 50);
  EXPECT_EQ(c.ActionRank, 6);
  // The emitter has to be her only object of that kind before slot 0 is read as being it.
  ASSERT_EQ(f1->CountKinds({okAfterImageEmitter}), 1);
  EXPECT_EQ(Param1(BattleObjects[1][0]).AsInt(), 40);
  int32_t x = s.X;
  for (int f = 2; f <= 22; ++f) {
    Frame();
    if (f >= 4) {
      EXPECT_EQ(s.VelocityX, 6) << f;
    }
    // Unlike the walks, the dash adds no extra pixel: each frame moves her by exactly the speed it
    // ends with, 4 at first and 6 from frame 4.
    EXPECT_EQ(s.X, x + s.VelocityX) << f;
    x = s.X;
    if (f == 12) {
      EXPECT_EQ(c.ActionRank, 1);
    }
  }
  // Facing turns just before frame 23, the last of the dash. SpriteDir must stay at 1, so she
  // leaves the dash still turned the way she was travelling.
  s.Facing = -1;  // passed over the opponent
  Frame();
  EXPECT_EQ(s.VelocityX, 4);
  EXPECT_EQ(s.BasicState, bsAirborne);
  EXPECT_EQ(s.SpriteDir, 1);
}

TEST_F(TchakoTest, TheBackDashFlipsBackwardAndEndsOnFrame28) {
  c.AxisX = -1;
  RunAt(bsBackDash, 0);
  EXPECT_EQ(s.SpriteCell, ChakoCell("landing"));
  EXPECT_EQ(s.SheetIndex, 1);
  EXPECT_EQ(s.JumpVelocity, -5);
  EXPECT_EQ(s.VelocityX, -4);
  EXPECT_EQ(s.GravityDivisor, 44);
  RunAt(bsBackDash, 2);
  EXPECT_EQ(s.SpriteCell, ChakoCell("flip 1"));
  EXPECT_FLOAT_EQ(s.SpriteAngle, -0.2f);
  EXPECT_EQ(s.SheetIndex, 0);
  RunAt(bsBackDash, 12);
  EXPECT_EQ(c.ActionRank, 4);
  RunAt(bsBackDash, 22);
  EXPECT_EQ(s.VelocityX, -2);
  // Put on the ground by hand, since RunAt jumps over the frames in which she would have come
  // down; frame 28 then ends in the stand.
  s.Airborne = 0;
  RunAt(bsBackDash, 27);
  EXPECT_EQ(s.BasicState, bsStand);
}

TEST_F(TchakoTest, TheIntroDropsInWithAFlipAndStandsOnFrame121) {
  s.Facing = 1;
  f1->SetBasicState(bsIntro);
  int frames = 0;
  while (s.BasicState == bsIntro && frames < 200) {
    Frame();
    ++frames;
    if (frames == 60) {
      EXPECT_EQ(s.SpriteCell, ChakoCell("hidden"));
    }
    if (frames == 61) {
      EXPECT_EQ(s.Airborne, 1);
      EXPECT_EQ(s.DrawShiftX, -98);
    }
  }
  // She stays hidden through frame 60 and drops in from 61, drawn 98 to one side. By the end the
  // shift must be back at 0 and she must be at ground height, or the fight would start with her
  // out of place.
  EXPECT_EQ(frames, 121);
  EXPECT_EQ(s.DrawShiftX, 0);
  EXPECT_EQ(s.Y, GroundY);
}

TEST_F(TchakoTest, TheWinPoseHopsLandsAndTakesTheSecondPoseOneTimeInEight) {
  for (const int32_t fight : {6, 7}) {
    s.Y = GroundY;
    s.Airborne = 0;
    f1->SetBasicState(bsWinPose);
    FightFrame = fight;
    int frames = 0;
    // Runs until the landing moves StateFrame to 100 or, for the second pose, 200; the limit stops
    // a hop that never lands.
    while (s.StateFrame < 100 && frames < 300) {
      Frame();
      ++frames;
    }
    EXPECT_EQ(s.StateFrame, fight == 7 ? 200 : 100);
    for (int i = 0; i < 20; ++i) Frame();
    if (fight == 7) {
      EXPECT_EQ(s.SpriteCell, ChakoCell("win 10"));
      EXPECT_EQ(s.SheetIndex, 7);
      EXPECT_EQ(s.DrawShiftX, 7);
    } else {
      EXPECT_EQ(s.SpriteCell, ChakoCell("win 4"));
      EXPECT_EQ(s.SheetIndex, 2);
    }
  }
}

TEST_F(TchakoTest, TheWinPosesAirFramesRepeatFrom33AndPickTheirCellByTheFrameAfterThat) {
  struct Case {
    int32_t Frame;  // the win pose's frame this frame runs (in the air)
    int32_t VelocityY;
    TRect Cell;
    int32_t NextFrame;
  };
  const TRect kept{1, 2, 3, 4};
  // Speeds 0 and 2 fall between the apex and fall cells and keep the old one. On frame 40 the
  // count returns to 33 before the cell is picked, so a rising 40 shows "win rise 1" and not the
  // second cell that 37 to 39 use.
  const Case cases[] = {
      {34, -5, ChakoCell("win rise 1"), 34}, {36, -5, ChakoCell("win rise 1"), 36},
      {37, -5, ChakoCell("win rise 2"), 37}, {39, -5, ChakoCell("win rise 2"), 39},
      {40, -5, ChakoCell("win rise 1"), 33},  // back to 33 first: a frame before 37
      {40, 1, ChakoCell("win apex"), 33},     {38, 3, ChakoCell("win fall"), 38},
      {38, 0, kept, 38},                      {38, 2, kept, 38},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "frame " << k.Frame << " vy " << k.VelocityY);
    s.Airborne = 1;
    s.VelocityY = k.VelocityY;
    s.SpriteCell = kept;
    RunAt(bsWinPose, k.Frame - 1);
    EXPECT_EQ(s.SpriteCell, k.Cell);
    EXPECT_EQ(s.StateFrame, k.NextFrame);
  }
}

// --- guard and damage ------------------------------------------------------------------

TEST_F(TchakoTest, GuardPosesAndTheCounterFromTheJustDefence) {
  // In the guard this field chooses the pose instead of measuring a length: 0 stands and 1
  // crouches. The crouching guard then alternates between two cells by BattleFrame, as 2 and 4
  // show.
  s.HitStunFrames = 0;
  RunAt(bsGuard, 3);
  EXPECT_EQ(s.SpriteCell, ChakoCell("stand guard"));
  EXPECT_EQ(s.SheetIndex, 1);
  s.HitStunFrames = 1;
  BattleFrame = 2;
  RunAt(bsGuard, 3);
  EXPECT_EQ(s.SpriteCell, ChakoCell("crouch guard 1"));
  BattleFrame = 4;
  RunAt(bsGuard, 3);
  EXPECT_EQ(s.SpriteCell, ChakoCell("crouch guard 2"));
  s.HitStunFrames = 0;
  RunAt(bsGuard, 15);
  EXPECT_EQ(s.BasicState, bsStand);
  EXPECT_EQ(s.VelocityX, -3);

  f1->SetBasicState(bsJustDefence);
  s.ReactionFrame = 5;
  s.Meter = 0;
  // The held button turns the just defence into the guard cancel on this frame; with it released,
  // the second half below gets the plain pose.
  c.ButtonHold[3] = 1;
  RunAt(bsJustDefence, 5);
  EXPECT_EQ(s.Move, mvGuardCancel);
  EXPECT_EQ(s.Meter, -40000);  // paid with no meter test
  f1->SetBasicState(bsJustDefence);
  c.ButtonHold[3] = 0;
  s.HitStunFrames = 0;
  RunAt(bsJustDefence, 5);
  EXPECT_EQ(s.SpriteCell, ChakoCell("just defence"));
  EXPECT_EQ(s.SheetIndex, 0);
}

TEST_F(TchakoTest, SheLiesWithHerOwnShiftsAndGetsUpOnlyAfterALaunch) {
  s.Airborne = 0;
  s.VelocityY = 3;
  RunAt(bsLaunched, 104);  // the bounce lands
  // Landing after the bounce skips from frame 105 to 111, the start of lying. The shift of 15
  // equals DownShiftY in her constant block and must be gone once she begins to rise on frame 127.
  EXPECT_EQ(s.StateFrame, 111);
  EXPECT_EQ(s.SpriteCell, ChakoCell("lying"));
  EXPECT_EQ(s.DrawShiftY, 15);
  RunAt(bsLaunched, 126);
  EXPECT_EQ(s.SpriteCell, ChakoCell("crouch down"));
  EXPECT_EQ(s.DrawShiftY, 0);
  RunAt(bsLaunched, 129);
  EXPECT_EQ(s.SpriteCell, ChakoCell("crouch half"));
  RunAt(bsLaunched, 133);
  EXPECT_EQ(s.BasicState, bsStand);

  s.Airborne = 0;
  RunAt(bsDown, 5);
  EXPECT_EQ(s.StateFrame, 101);
  EXPECT_EQ(s.SpriteCell, ChakoCell("lying down"));
  EXPECT_EQ(s.DrawShiftY, 15);
  // From 101 these 22 updates reach frame 123, still lying; the next one stands her up at once,
  // with none of the crouch cells used after a launch.
  for (int i = 0; i < 22; ++i) f1->UpdateState();
  EXPECT_EQ(s.SpriteCell, ChakoCell("lying down"));
  f1->UpdateState();
  EXPECT_EQ(s.BasicState, bsStand);  // on frame 124
}

TEST_F(TchakoTest, HeldByAThrowSheShowsTheThrowersPoseAndCountsHerReactionFrames) {
  const TRect poses[] = {ChakoCell("thrown falling"), ChakoCell("launched"),      ChakoCell("thrown body 1"),
                         ChakoCell("thrown body 2"),  ChakoCell("thrown high 1"), ChakoCell("thrown high 2"),
                         ChakoCell("thrown short"),   ChakoCell("lying")};
  for (int32_t pose = 0; pose < 8; ++pose) {
    // While she is held, HitStunFrames carries the number of the pose, 0 to 7, which is also the
    // index into the list above.
    s.HitStunFrames = pose;
    s.Airborne = 0;
    s.ReactionFrame = 0;
    s.LaunchFrames = 0;
    RunAt(bsThrown, 0);
    EXPECT_EQ(s.SpriteCell, poses[pose]) << pose;
    EXPECT_EQ(s.ReactionFrame, 1);
    EXPECT_EQ(s.LaunchFrames, 0);
  }
}

TEST_F(TchakoTest, TheRoundsEndClearsHerRoundFields) {
  // Every field starts away from zero, so a zero afterwards shows that the round's end cleared it.
  f1->Own = TChakoFields{3, 1, 5, 2, 7};
  RunAt(bsRoundOver, 0);
  EXPECT_EQ(s.BasicState, bsStand);
  EXPECT_EQ(s.SpriteCell, ChakoCell("stand 1"));  // her own standing, in the same frame
  EXPECT_EQ(f1->Own.AirJumpState, 0);
  EXPECT_EQ(f1->Own.SummonReset, 0);
  EXPECT_EQ(f1->Own.PillarCooldown, 0);
}

// --- the super release ---------------------------------------------------------------

TEST_F(TchakoTest, HerSuperReleaseDrainsNineAndItsWindPushesTheOpponentEverySecondFrame) {
  s.ReleaseMode = 2;
  // Twelve steps at 9 each use 108, so the gauge cannot run out during the cases.
  s.ReleaseGauge = 1000;
  s.Airborne = 1;
  struct Case {
    uint8_t Juggled, Crouching, Frozen;
    int32_t Move;
    bool Pushed;
  };
  // Being juggled, crouching or frozen each stops the push on its own. The last two rows mark a
  // limit on the opponent's move: 64 is still pushed, 65 is not. The gauge drains in every row,
  // pushed or not.
  const Case cases[] = {{0, 0, 0, 0, true},  {1, 0, 0, 0, false}, {0, 1, 0, 0, false},
                        {0, 0, 1, 0, false}, {0, 0, 0, 64, true}, {0, 0, 0, 65, false}};
  for (const Case& k : cases) {
    o.Juggled = k.Juggled;
    o.Crouching = k.Crouching;
    o.ObjectsFrozen = k.Frozen;
    o.Move = k.Move;
    for (const int32_t fight : {10, 11}) {
      FightFrame = fight;
      const int32_t x = o.X;
      const int32_t gauge = s.ReleaseGauge;
      f1->ReleaseStep();
      EXPECT_EQ(s.ReleaseGauge, gauge - 9);
      EXPECT_EQ(o.X - x, fight == 11 && k.Pushed ? 1 : 0) << k.Move << " " << int(k.Juggled);
    }
  }
}

TEST_F(TchakoTest, AWindStreakCrossesTheScreenEvery32ndFrame) {
  s.ReleaseMode = 2;
  s.ReleaseGauge = 1000;
  s.SpriteDir = -1;
  // 63 is 31 past a multiple of 32, a frame on which the streak appears; 33, used at the end, is
  // only 1 past.
  FightFrame = 63;
  RandSeed = 99;
  // A second generator with the same seed predicts the step's draws. The order matters, height
  // first and colour second; a further draw before them in the step would shift both.
  TRandomGenerator g{99};
  const int32_t y = 22 * g.Random(10);
  const bool green = g.Random(3) != 0;
  f1->ReleaseStep();
  int32_t streak = -1;
  // The same step also adds the aura object, so the streak is looked up by kind and not expected
  // in a fixed slot.
  for (int32_t k = 0; k < ObjectSlots; ++k) {
    if (BattleObjects[1][k].Kind == okWindStreak) streak = k;
  }
  ASSERT_GE(streak, 0);
  // With SpriteDir at -1 the streak starts 230 to the right of 160, at 390.
  EXPECT_EQ(BattleObjects[1][streak].X, 160 + 230);
  EXPECT_EQ(BattleObjects[1][streak].Y, y);
  EXPECT_EQ(BattleObjects[1][streak].Color, green ? 0xCCAAFFCCu : 0xAAFFFFFFu);
  EXPECT_EQ(f1->CountKinds({okRisingAfterImage}), 1);  // the aura, after it
  FightFrame = 33;
  f1->ReleaseStep();
  // The first streak is still in its slot, so a count of 1 means that this step added none.
  EXPECT_EQ(f1->CountKinds({okWindStreak}), 1);  // only every 32nd frame
}

}  // namespace
