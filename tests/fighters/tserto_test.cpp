// Tserto's class: the files it opens (and that the fixture holds them), its constants
// and own fields, the opponent-HP rule of release mode, and its basic states.
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "battle/battle_links.h"
#include "fakes/battle_fakes.h"
#include "fakes/fake_texture_device.h"
#include "fakes/game_sandbox.h"
#include "fakes/laid_fixture.h"
#include "fighters/tserto/tserto.h"
#include "fighters/tserto/tserto_data.h"
#include "media/random.h"
#include "media/texture_list.h"
#include "platform/sound.h"
#include "state/game_state.h"

namespace {

// Lifts ReleaseStep and RunState to public so a test can call one step directly. With RunState a
// test fills in the state's fields by hand and runs just that state's routine, without going
// through UpdateState.
class SertoProbe : public Tserto {
 public:
  using Tserto::Tserto;
  using TFighter::ReleaseStep;
  using Tserto::RunState;
};

// Frame-by-frame tests of the class. s and o alias the global player records that the fighters
// work on, so a write through them is what the next step sees, and whatever a test leaves there
// outlasts its own loop passes.
class TsertoTest : public FighterPairTest<SertoProbe> {
 protected:
  // The positions are written after the base set-up, so it cannot overwrite them: both players at
  // the same height, the opponent 200 to the right.
  void SetUp() override {
    FighterPairTest::SetUp();
    s.X = 300;
    s.Y = 400;
    o.X = 500;
    o.Y = 400;
  }
  // Zeroes StateFrame after the state change, so the next Frame() counts as frame 1 whatever
  // SetBasicState left there. Fields a case needs must be set after this call for the same reason.
  void Enter(int32_t state) {
    f1->SetBasicState(state);
    s.StateFrame = 0;
  }
  // Runs player 1's state machine for one frame.
  void Frame() {
    // Both counters advance before the update, so the state code sees the new number. The walk
    // test leans on this: from FightFrame 0 the first frame runs as 1, an odd one.
    ++BattleFrame;
    ++FightFrame;
    f1->UpdateState();
  }
  TPlayerStatus& s = PlayerStatus[1];
  TPlayerStatus& o = PlayerStatus[2];
};

// Has no fighter pair of its own; tests that need a fighter construct one in their body, which
// lets them watch the constructor itself.
class TsertoClassTest : public BattleTest {};

// --- files, constants, own fields ------------------------------------------------------

TEST_F(TsertoClassTest, LoadsItsNineSheetsAndRecoloursOnlyTheBodySheets) {
  for (const uint8_t alt : {0, 1}) {
    // The recorder wraps the fixture's canvas and takes its place in the global, so each sheet
    // request of the constructor is noted in order. The inner block destroys the fighter while the
    // recorder is still in place.
    SheetLoadRecorder sheets(canvas);
    BattleCanvas = &sheets;
    {
      Tserto f(2, alt);
      const std::string swap = alt != 0 ? "bm05~.bmp" : "";
      using R = std::tuple<std::string, std::string, bool>;
      // Each entry is the file, its recolour file and a flag. With alt 1 the first four carry the
      // swap name; the other five keep an empty one in both passes.
      EXPECT_EQ(sheets.Requests, (std::vector<R>{R{"bm050.bmp", swap, false}, R{"bm051.bmp", swap, false},
                                                 R{"bm052.bmp", swap, false}, R{"bm053.bmp", swap, false},
                                                 R{"bm055.bmp", "", false}, R{"bm056.bmp", "", false},
                                                 R{"bm057.bmp", "", false}, R{"bm058.bmp", "", false},
                                                 R{"05face1.bmp", "", false}}))
          << int(alt);
    }
    // The recorder dies at the end of this pass, so the global has to point back to the fixture's
    // canvas first. The check above is an EXPECT, so this line is reached even when it fails.
    BattleCanvas = &canvas;
  }
}

TEST(TsertoFiles, TheFixtureHoldsEveryFileTheConstructorOpens) {
  GameSandbox sandbox;
  std::string error;
  // Stops before the services are linked, so a failure here leaves no links behind to undo.
  ASSERT_TRUE(LayFixture(sandbox.dir.path(), &error)) << error;
  FakeTextureDevice device;
  TTextureList textures(device);
  TDDSD sound;
  LinkBattleServices(&textures, &sound);
  {
    Tserto f(1, 1);
    for (int32_t slot : {0, 1, 2, 3, 4, 5, 6, 7, 12}) EXPECT_NE(f.Sheets[slot], nullptr) << slot;
    EXPECT_NE(f.EffectWaves[2], nullptr);
    EXPECT_EQ(f.VoicesLoaded, 1);
    for (const auto& [n, entry] : TsertoVoices) EXPECT_NE(f.Voices[n], nullptr) << entry;
    // The sheets are drawn from the cell table: a cell's corner is its frame.
    const TRect& thrust = SertoCell("thrust");
    // The mask drops the top byte, so a texel with nothing in its lower 24 bits counts as empty
    // even if the top byte is set.
    EXPECT_NE(device.Texel(f.Sheets[5], thrust.Left, thrust.Top) & 0xFFFFFF, 0u);
    EXPECT_TRUE(sandbox.log.empty()) << sandbox.log.front();
  }
  // Comes after the block, so the fighter is destroyed while the services are still linked, and
  // before the local texture list and sound go out of scope.
  UnlinkBattleServices();
}

TEST_F(TsertoClassTest, VoicesAreFortyNineEntriesInSlotOrder) {
  // An ASSERT, because the fixed indexes 34 and 48 below would read past a shorter table. Slots
  // count from 1, so index 34 is voice 35.
  ASSERT_EQ(std::size(TsertoVoices), 49u);
  for (size_t i = 0; i < std::size(TsertoVoices); ++i) EXPECT_EQ(TsertoVoices[i].first, int32_t(i + 1));
  EXPECT_STREQ(TsertoVoices[0].second, "フッ.wav");
  EXPECT_STREQ(TsertoVoices[34].second, "ストラマッシュブラスト！.wav");
  EXPECT_STREQ(TsertoVoices[48].second, "さ、うちに帰るぞ.wav");
}

TEST_F(TsertoClassTest, WritesItsConstantsAndStartsWithItsOwnFieldsAtZero) {
  Tserto f(1, 0);
  const TPlayerStatus& s = PlayerStatus[1];
  // Entry 0 is only a filler: the move numbers start at 1, and so do the loops here. The cost and
  // reach tables below have an empty row and column 0 for the same reason.
  const int32_t reach[10] = {0, 58, 74, 75, 50, 62, 84, 46, 67, 66};
  for (int m = 1; m <= 9; ++m) EXPECT_EQ(s.NormalReach[m], reach[m]) << m;
  const int32_t cost[4][4] = {{}, {0, 28000, 28000, 24000}, {0, 28000, 28000, 28000}, {0, 28000, 36000, 33000}};
  const int32_t special[4][4] = {{}, {0, 80, 80, 80}, {0, 90, 90, 90}, {0, 140, 140, 150}};
  for (int a = 1; a <= 3; ++a) {
    for (int b = 1; b <= 3; ++b) {
      EXPECT_EQ(s.SpecialCost[a][b], cost[a][b]) << a << b;
      EXPECT_EQ(s.SpecialReach[a][b], special[a][b]) << a << b;
    }
  }
  EXPECT_EQ(s.SuperCost[1], 50000);
  // Gives 21, 24 and 27 for the ground. The air list shares 21 and 27 but has 30 in the middle, so
  // it cannot be derived from the same formula.
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(s.GroundSpecial[k], 21 + 3 * (k - 1)) << k;
  }
  EXPECT_EQ(s.AirSpecial[1], 21);
  EXPECT_EQ(s.AirSpecial[2], 30);
  EXPECT_EQ(s.AirSpecial[3], 27);
  EXPECT_EQ(s.SpecialHasEx[1], 0);
  const int32_t ai[7] = {0, 0, 0, 0, 27, 0, 0};
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(s.AiMoveChoices[i], ai[i]) << i;
  EXPECT_EQ(f.DefaultCell, SertoCell("default"));
  EXPECT_EQ(f.AirborneCell, SertoCell("walk 6"));
  EXPECT_EQ(f.GravityDefault, 30);
  EXPECT_EQ(f.GrabConnected, 0);
  EXPECT_EQ(f.ImpactPause, 0);
  EXPECT_EQ(f.HpMark, 0);
  EXPECT_EQ(f.FlingSpeed, 0);
}

TEST_F(TsertoTest, TheRoundOverClearsTheRoundFieldsButNotTheHpMark) {
  // Non-zero values, one of them negative, so that a field the state failed to clear would show.
  f1->GrabConnected = 1;
  f1->ImpactPause = 4;
  f1->FlingSpeed = -6;
  f1->HpMark = 700;
  Enter(bsRoundOver);
  Frame();
  EXPECT_EQ(f1->GrabConnected, 0);
  EXPECT_EQ(f1->ImpactPause, 0);
  EXPECT_EQ(f1->FlingSpeed, 0);
  EXPECT_EQ(f1->HpMark, 700);
  EXPECT_EQ(s.BasicState, bsStand);
  EXPECT_EQ(s.SpriteCell, SertoCell("stand 1"));  // the stand routine ran at once
}

// --- release mode: the opponent's HP ----------------------------------------------------

struct HpRuleCase {
  int32_t Mode;
  // HpBefore goes into the fighter's HpMark, not into the opponent's HP; HpAfter is the HP the
  // step then finds. The loss is the difference between the two.
  int32_t HpBefore, HpAfter;
  int32_t Charge;
  int32_t ChargeAfter;
  int32_t MeterTaken;
  int32_t MarkAfter;
};

TEST_F(TsertoTest, InReleaseModeTheOpponentsLostHpDrainsItsChargeAndInModeTwoItsMeter) {
  // The charge figures fit one point per full 9 HP: 180 / 9 = 20, while 8 / 9 gives 0. The meter
  // has a fixed part, so even 8 HP cost 8 × 110 + 1600 = 2480.
  const HpRuleCase cases[] = {
      {1, 1000, 820, 500, 480, 0, 820},       // 180 HP: 20 charge
      {2, 1000, 820, 500, 480, 21400, 820},   // and 180 × 110 + 1600 meter
      {2, 1000, 992, 500, 500, 2480, 992},    // 8 HP: no charge, meter still
      {1, 1000, 820, 7, 0, 0, 820},           // the charge stops at 0
      {1, 900, 1000, 500, 500, 0, 1000},      // a rise is followed, nothing taken
      {0, 1000, 820, 500, 500, 0, 1000},      // outside release mode nothing happens
  };
  for (const HpRuleCase& c : cases) {
    // Every input is written anew for each case, since the step changes the records and a case
    // must not start from what the previous one left.
    s.ReleaseMode = c.Mode;
    s.ReleaseGauge = 100000;
    f1->HpMark = c.HpBefore;
    o.HP = c.HpAfter;
    o.Charge = c.Charge;
    o.Meter = 50000;
    f1->ReleaseStep();
    EXPECT_EQ(o.Charge, c.ChargeAfter) << c.Mode << " " << c.HpAfter;
    EXPECT_EQ(50000 - o.Meter, c.MeterTaken) << c.Mode << " " << c.HpAfter;
    EXPECT_EQ(f1->HpMark, c.MarkAfter) << c.Mode << " " << c.HpAfter;
  }
}

// --- basic states ---------------------------------------------------------------------------

struct CellAt {
  int32_t Frame;
  TRect Cell;
};

TEST_F(TsertoTest, StandCyclesSixCellsAndTheFrameTheLoopRestartsKeepsTheLastCell) {
  // The keys sit on both sides of a change where it matters: cell 1 still on frame 7 and cell 2 on
  // 8, cell 4 still on 30 and cell 5 on 31.
  const CellAt keys[] = {{1, SertoCell("stand 1")},  {7, SertoCell("stand 1")},  {8, SertoCell("stand 2")},
                         {15, SertoCell("stand 3")}, {22, SertoCell("stand 4")}, {30, SertoCell("stand 4")},
                         {31, SertoCell("stand 5")}, {39, SertoCell("stand 6")}, {45, SertoCell("stand 6")}};
  Enter(bsStand);
  // Index of the next key to check. It moves on only when that key's frame comes up, so the keys
  // must be in ascending frame order; one out of order would block itself and all after it.
  size_t next = 0;
  for (int32_t f = 1; f <= 45; ++f) {
    Frame();
    ASSERT_EQ(s.StateFrame, f);
    if (next < std::size(keys) && keys[next].Frame == f) {
      EXPECT_EQ(s.SpriteCell, keys[next++].Cell) << f;
    }
  }
  // This frame only resets the counter to 0 and sets no cell, so the last one stays one frame
  // longer and a full cycle takes 46 frames.
  Frame();  // the 46th frame starts the loop over
  EXPECT_EQ(s.StateFrame, 0);
  EXPECT_EQ(s.SpriteCell, SertoCell("stand 6"));
  Frame();
  EXPECT_EQ(s.SpriteCell, SertoCell("stand 1"));
}

TEST_F(TsertoTest, WalkingStepsAPixelMoreEveryOtherFrameAndShowsItsCellsBackwardsWhenBacking) {
  struct Case {
    bool Forward;
    int32_t Axis;
    CellAt Keys[3];
  };
  const Case cases[] = {
      {true, 1, {{11, SertoCell("walk 1")}, {12, SertoCell("walk 2")}, {56, SertoCell("walk 6")}}},
      {false, -1, {{11, SertoCell("walk 6")}, {12, SertoCell("walk 5")}, {56, SertoCell("walk 1")}}},
  };
  for (const Case& c : cases) {
    Enter(c.Forward ? bsWalkForward : bsWalkBack);
    s.X = 300;
    s.SpriteDir = 1;
    // Fixes the parity: frames 1 to 56 then hold 28 odd ones, which give the 28 extra pixels in
    // the total.
    FightFrame = 0;
    PlayerControl[1].AxisX = static_cast<int16_t>(c.Axis);
    size_t next = 0;
    int32_t moved = 0;
    for (int32_t f = 1; f <= 56; ++f) {
      const int32_t x = s.X;
      Frame();
      ASSERT_EQ(s.BasicState, c.Forward ? bsWalkForward : bsWalkBack) << f;
      // One pixel by the speed, one more on odd battle frames.
      EXPECT_EQ(std::abs(s.X - x), 1 + (FightFrame & 1)) << f;
      moved += s.X - x;
      if (next < 3 && c.Keys[next].Frame == f) {
        EXPECT_EQ(s.SpriteCell, c.Keys[next++].Cell) << f;
      }
    }
    // The check per frame takes the absolute step, so the direction is proved here: +84 forward,
    // -84 back.
    EXPECT_EQ(moved, (c.Forward ? 1 : -1) * (56 + 28));
  }
}

TEST_F(TsertoTest, TheJumpTakesOffOnFrameFourAndTheHighJumpIsFasterAndLighter) {
  struct Case {
    int32_t StunFrames;  // 1: the high jump
    int32_t Velocity, Gravity;
  };
  for (const Case& c : {Case{0, -7, 45}, Case{1, -8, 50}}) {
    Enter(bsAirborne);
    s.HitStunFrames = c.StunFrames;
    s.Airborne = 0;
    for (int i = 0; i < 3; ++i) {
      Frame();
      EXPECT_EQ(s.SpriteCell, SertoCell("prejump"));
      EXPECT_EQ(s.Airborne, 0);
      EXPECT_EQ(PlayerControl[1].ActionRank, 8) << "pre-jump frame " << i + 1;
    }
    Frame();
    EXPECT_EQ(PlayerControl[1].ActionRank, 0);
    EXPECT_EQ(s.Airborne, 1);
    EXPECT_EQ(s.JumpVelocity, c.Velocity) << c.StunFrames;
    // A divisor, so the larger value pulls less: 50 for the high jump against 45, and both are
    // lighter than the default of 30.
    EXPECT_EQ(s.GravityDivisor, c.Gravity) << c.StunFrames;
    EXPECT_EQ(s.AirTime, -6);
  }
}

TEST_F(TsertoTest, FlightCellsFollowTheVerticalSpeed) {
  struct Case {
    int32_t VelocityY, VelocityX;
    TRect Cell;
  };
  // Negative VelocityY is upward. The horizontal speed picks a cell only in the slower rise, here
  // at -6 and -1; the row with 2 and -3 shows it is ignored at the apex.
  const Case cases[] = {{-7, 0, SertoCell("rise fast")}, {-6, 3, SertoCell("rise forward")},
                        {-1, -3, SertoCell("rise back")}, {0, 0, SertoCell("apex")},
                        {2, -3, SertoCell("apex")},       {3, 0, SertoCell("fall")}};
  for (const Case& c : cases) {
    Enter(bsAirborne);
    // Past the take-off on frame 4, which would otherwise write its own jump values over the
    // speeds set below.
    s.StateFrame = 10;
    s.Airborne = 1;
    s.SpriteDir = 1;
    s.VelocityY = c.VelocityY;
    s.VelocityX = c.VelocityX;
    s.Y = 200;
    f1->RunState(bsAirborne);
    EXPECT_EQ(s.SpriteCell, c.Cell) << c.VelocityY << " " << c.VelocityX;
    EXPECT_EQ(s.SheetIndex, 0);
  }
}

TEST_F(TsertoTest, TheBackDashWaitsSixFramesRunsBackThroughFrame21AndIsInvulnerableOnlyInReleaseMode) {
  for (const int32_t mode : {0, 1}) {
    Enter(bsBackDash);
    s.ReleaseMode = mode;
    s.Invulnerable = 0;
    s.X = 300;
    s.Facing = 1;
    Frame();
    EXPECT_EQ(s.Invulnerable, mode > 0 ? 1 : 0) << mode;
    EXPECT_EQ(PlayerControl[1].ActionRank, 9);
    EXPECT_EQ(s.SpriteCell, SertoCell("prejump"));
    for (int f = 2; f <= 6; ++f) Frame();
    EXPECT_EQ(s.X, 300) << mode;
    Frame();  // frame 7
    EXPECT_EQ(s.SpriteCell, SertoCell("back dash"));
    EXPECT_LT(s.X, 300);
    for (int f = 8; f <= 21; ++f) Frame();
    EXPECT_EQ(s.BasicState, bsBackDash);  // frame 21, its last
    const int32_t x = s.X;
    // Frame 22 changes to standing without moving, unlike the forward dash, which takes one more
    // step as it ends.
    Frame();  // after it: standing, without a step
    EXPECT_EQ(s.BasicState, bsStand);
    EXPECT_EQ(s.X, x);
  }
  // The player record is global and the last pass left mode 1 in it.
  s.ReleaseMode = 0;
}

TEST_F(TsertoTest, TheForwardDashRunsFastFromFrame6SlowsOn14And17AndStandsAfter23) {
  Enter(bsDashForward);
  s.X = 100;
  s.Facing = 1;
  struct Speed {
    int32_t Frame, VelocityX;
    TRect Cell;
  };
  const Speed speeds[] = {{1, 0, SertoCell("landing")},  {5, 0, SertoCell("landing")}, {6, 7, SertoCell("dash")},
                          {13, 7, SertoCell("dash")},    {14, 4, SertoCell("dash")},   {17, 2, SertoCell("prejump")},
                          {22, 2, SertoCell("prejump")}};
  size_t next = 0;
  for (int32_t f = 1; f <= 23; ++f) {
    const int32_t x = s.X;
    Frame();
    // Checked on each frame, not just the key ones: facing right, the position changes by exactly
    // the speed the frame ended with.
    EXPECT_EQ(s.X - x, s.VelocityX) << f;
    if (next < std::size(speeds) && speeds[next].Frame == f) {
      EXPECT_EQ(s.VelocityX, speeds[next].VelocityX) << f;
      EXPECT_EQ(s.SpriteCell, speeds[next].Cell) << f;
      ++next;
    }
    if (f == 1) {
      EXPECT_EQ(PlayerControl[1].ActionRank, 6);
    }
    if (f == 6) {
      EXPECT_EQ(PlayerControl[1].ActionRank, 1);
    }
  }
  EXPECT_EQ(s.BasicState, bsDashForward);  // frame 23, its last
  const int32_t x = s.X;
  Frame();  // after it: one more step, then standing
  EXPECT_EQ(s.BasicState, bsStand);
  EXPECT_EQ(s.X - x, 2);
}

TEST_F(TsertoTest, TheIntroPosesOnSheet3ReturnsToSheet0OnFrame105AndStandsOn110) {
  struct Key {
    int32_t Frame;
    TRect Cell;
    int32_t Sheet;
  };
  // The poses do not run in number order: pose 7 comes between 2 and 3, and pose 1 returns on
  // frame 100 before the sheet changes back.
  const Key keys[] = {{1, SertoCell("pose 1"), 3},  {27, SertoCell("pose 2"), 3},  {32, SertoCell("pose 7"), 3},
                      {36, SertoCell("pose 3"), 3}, {53, SertoCell("pose 4"), 3},  {58, SertoCell("pose 5"), 3},
                      {63, SertoCell("pose 6"), 3}, {100, SertoCell("pose 1"), 3}, {105, SertoCell("intro end"), 0}};
  Enter(bsIntro);
  size_t next = 0;
  for (int32_t f = 1; f < 110; ++f) {
    Frame();
    ASSERT_EQ(s.BasicState, bsIntro) << f;
    if (next < std::size(keys) && keys[next].Frame == f) {
      EXPECT_EQ(s.SpriteCell, keys[next].Cell) << f;
      EXPECT_EQ(s.SheetIndex, keys[next].Sheet) << f;
      ++next;
    }
  }
  EXPECT_EQ(s.DrawShiftY, -1);
  Frame();
  EXPECT_EQ(s.BasicState, bsStand);
}

// The cells of the guard, just defence, hit stun and launch that are Tserto's own. The
// crouching hit's poses are set plain: the draw shift stays as the hit left it.
TEST_F(TsertoTest, DamageStatesShowItsOwnCells) {
  struct Case {
    const char* What;
    int32_t State, Frame;
    uint8_t Airborne;
    int32_t StunFrames, Reaction, VelocityX, VelocityY;
    TRect Cell;
    int32_t GuardStance, DrawShiftX;
  };
  // HitStunFrames means different things by state. In the hit rows it is the stun length; in the
  // guard and just defence rows 1 selects the crouching pose with stance 2, and 0 the standing one
  // with stance 1.
  const Case cases[] = {
      {"sliding hit", bsHitStun, 21, 0, 40, 0, 5, 0, SertoCell("hit slide"), 0, 0},
      {"crouching hit A", bsHitStun, 1, 0, 40, 2, 0, 0, SertoCell("crouch hit 1"), 0, 0},
      {"crouching hit B", bsHitStun, 3, 0, 40, 2, 0, 0, SertoCell("crouch hit 2"), 0, 0},
      {"crouching hit A again", bsHitStun, 10, 0, 40, 2, 0, 0, SertoCell("crouch hit 1"), 0, 0},
      {"air guard", bsGuard, 1, 1, 0, 0, 0, 0, SertoCell("air guard"), 1, 0},
      {"crouching guard", bsGuard, 1, 0, 1, 0, 0, 0, SertoCell("crouch guard"), 2, 0},
      {"standing guard", bsGuard, 1, 0, 0, 0, 0, 0, SertoCell("stand guard"), 1, 0},
      // The just defence shows the ground poses only, in the air too.
      {"just defence in the air", bsJustDefence, 1, 1, 0, 0, 0, 0, SertoCell("stand guard"), 1, 0},
      {"crouching just defence", bsJustDefence, 1, 0, 1, 0, 0, 0, SertoCell("crouch just defence"), 2, 0},
      {"standing just defence", bsJustDefence, 1, 0, 0, 0, 0, 0, SertoCell("stand guard"), 1, 0},
      // The first landing after a launch bounces on its own cell.
      {"launch bounce", bsLaunched, 10, 0, 0, 0, 0, 6, SertoCell("bounce"), 0, 0},
      {"launch flight", bsLaunched, 10, 1, 0, 0, 0, 4, SertoCell("falling"), 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Enter(c.State);
    s.StateFrame = c.Frame;
    s.Airborne = c.Airborne;
    s.HitStunFrames = c.StunFrames;
    s.HitReaction = c.Reaction;
    s.VelocityX = c.VelocityX;
    s.VelocityY = c.VelocityY;
    // Not 0, the value the voice test below uses for the first frame of a hit.
    s.ReactionFrame = 5;
    s.DrawShiftX = 0;
    f1->RunState(c.State);
    EXPECT_EQ(s.SpriteCell, c.Cell);
    EXPECT_EQ(s.GuardStance, c.GuardStance);
    EXPECT_EQ(s.DrawShiftX, c.DrawShiftX);
  }
  s.Airborne = 0;
}

// The hit voice on the first frame of a hit stun's pause: with the voice channel busy a
// pick among 12, 13 and 16 first; then always a pick among 12, 13, 16 and two silences.
TEST_F(TsertoTest, TheHitVoiceIsAPickOfFiveWithTwoSilences) {
  // Voices 12, 13 and 16 told apart by their rate.
  for (const int32_t n : {12, 13, 16}) f1->Voices[n] = std::make_unique<FakeBattleWave>(n * 100, 100000);
  f1->VoicesLoaded = 1;
  // A global switch, kept here and put back at the end so that later tests find it as it was.
  const uint8_t voicesOn = VoicesOn;
  VoicesOn = 1;
  const int32_t busyList[] = {12, 13, 16};
  const int32_t plainList[] = {12, 13, 16, -1, -1};
  int silent = 0;
  for (const bool busy : {false, true}) {
    for (uint32_t seed = 1; seed <= 12; ++seed) {
      SCOPED_TRACE(testing::Message() << "busy " << busy << " seed " << seed);
      BattleFrame += 100000;  // the last voice is over
      Enter(bsHitStun);
      s.HitStunFrames = 20;
      s.HitPause = 4;
      s.ReactionFrame = 0;
      if (busy) f1->PlayVoice(13, 1.0f);  // still playing on the next frame
      // Drops the voice started just above to occupy the channel, so only what the state itself
      // plays is compared.
      sound.Plays.clear();
      RandSeed = seed;
      std::vector<int32_t> want;
      // Replays the routine's draws from the same seed, in the same order: Random(3) only when
      // busy, then Random(5) in both cases. Swapping them would predict other voices. The seed is
      // then set back for the real frame.
      if (busy) want.push_back(busyList[Random(3)]);
      want.push_back(plainList[Random(5)]);
      const uint32_t after = RandSeed;
      RandSeed = seed;
      Frame();
      // An equal end seed shows that the frame drew as many numbers as predicted, which the list
      // of voices alone could not show when a pick is silent.
      EXPECT_EQ(RandSeed, after);
      std::vector<int32_t> played;
      // Turns the rate back into the voice number, e.g. 1200 / 100 = 12.
      for (const FakeBattleSound::Play& p : sound.Plays) played.push_back(p.Frequency / 100);
      std::vector<int32_t> heard;
      for (const int32_t v : want)
        if (v >= 0) heard.push_back(v);
      EXPECT_EQ(played, heard);
      // The last entry is the pick of five, the only one that can be silent, whether or not a busy
      // pick stands before it.
      if (want.back() < 0) ++silent;
    }
  }
  EXPECT_GT(silent, 0);  // the seeds reach the silent entries
  VoicesOn = voicesOn;
}

}  // namespace
