// Tserto's specials, guard cancel, super and release moves: the frames each runs (the
// jumps of the light and quick versions), cells, the objects spawned where and when,
// the spear's follow-ups and their costs, the roll switch's catch and throw, the
// neck-hanging throws, the air slash's aim, the super's passes and the HP mark of the
// release moves.
#include <algorithm>
#include <vector>

#include "fakes/battle_fakes.h"
#include "fighters/hit_args.h"
#include "fighters/object_hit_recorder.h"
#include "fighters/tserto/tserto.h"
#include "fighters/tserto/tserto_data.h"
#include "fighters/tserto_fixture.h"
#include "state/game_state.h"

namespace {

using namespace serto;

class TsertoSpecialTest : public TsertoPairTest<ObjectHitRecorder<Tserto>> {
 protected:
  void Start(int32_t move, bool air = false) {
    for (auto& b : BattleObjects[1]) b = TBattleObject{};
    f1->StartMove(move);
    s.Airborne = air ? 1 : 0;
    s.Y = air ? 250 : 370;
    s.VelocityX = 0;
    f1->Clear();
    ran.clear();
  }
  // One frame of the move; remembers the frame it ran.
  void Frame() {
    ran.push_back(s.MoveFrame + 1);
    f1->UpdateMove();
  }
  // Runs the move until it ends (or `limit` frames); the frames run without a hold.
  void RunOut(int limit = 400) {
    for (int i = 0; i < limit && s.Move != 0; ++i) Frame();
  }
  void RunTo(int32_t frame) {
    for (int i = 0; i < 400 && s.Move != 0 && s.MoveFrame < frame; ++i) Frame();
  }
  std::vector<TBattleObject*> All(int32_t kind) const {
    std::vector<TBattleObject*> found;
    for (TBattleObject& b : BattleObjects[1]) {
      if (b.Kind == kind) found.push_back(&b);
    }
    return found;
  }
  // The frames run, without the repeats of a hold.
  std::vector<int32_t> Distinct() const {
    std::vector<int32_t> d;
    for (const int32_t f : ran) {
      if (d.empty() || d.back() != f) d.push_back(f);
    }
    return d;
  }
  static bool Has(const std::vector<int32_t>& frames, int32_t f) {
    return std::find(frames.begin(), frames.end(), f) != frames.end();
  }
  std::vector<int32_t> ran;
};

// The frames each version runs: the light roll skips 8-11, the plain neck-hanging
// dashes skip 16-25, the light spear 13-17 and 36-49, the quick guard cancel 7-11 and
// 21-32; and the frame past which each ends.
TEST_F(TsertoSpecialTest, FramesRunAndEndByVersion) {
  struct Case {
    int32_t Move;
    bool Quick;
    std::vector<int32_t> Skipped, Run;
    int32_t Last;
  };
  const Case cases[] = {
      {21, false, {8, 11}, {7, 12, 15}, 0},
      {22, false, {}, {7, 8, 11, 15}, 0},
      {24, false, {16, 25}, {15, 26, 60}, 61},
      {26, false, {}, {15, 16, 25, 60}, 61},
      {27, false, {13, 17, 36, 49}, {12, 18, 35, 50, 69}, 70},
      {28, false, {}, {13, 17, 36, 49, 69}, 70},
      {mvGuardCancel, false, {}, {6, 7, 11, 20, 21, 32, 59}, 60},
      {mvGuardCancel, true, {7, 11, 21, 32}, {6, 12, 20, 33, 59}, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Move << (c.Quick ? " quick" : ""));
    Start(c.Move);
    if (c.Quick) s.HitStunFrames = 1;
    if (c.Move <= 23) {
      // The roll: in the air until it lands.
      RunTo(20);
    } else {
      RunOut();
      EXPECT_EQ(s.Move, 0);
      EXPECT_EQ(ran.back(), c.Last);
      EXPECT_EQ(s.BasicState, bsStand);
    }
    const std::vector<int32_t> d = Distinct();
    for (const int32_t f : c.Skipped) EXPECT_FALSE(Has(d, f)) << f;
    for (const int32_t f : c.Run) EXPECT_TRUE(Has(d, f)) << f;
  }
}

// No command of his gives move 11 (his air C has no down-held version): were it
// started, it would end at once rather than hold him.
TEST_F(TsertoSpecialTest, MoveElevenHasNoRoutineAndEndsAtOnce) {
  Start(11, true);
  Frame();
  EXPECT_EQ(s.Move, 0);
}

// The light spear thrusts only on 20, 26 and 32, the medium on 38 and 44 too, the EX
// with its own kind; each thrust stands 45 ahead at its height with its angle.
TEST_F(TsertoSpecialTest, TheSpearsThrustsByVersion) {
  struct Case {
    int32_t Move, Kind;
    std::vector<std::pair<int32_t, float>> Thrusts;  // (height above the feet, angle)
  };
  const Case cases[] = {
      {27, okThrust, {{53, 0.0f}, {35, 0.065f}, {71, -0.065f}}},
      {28, okThrust, {{53, 0.0f}, {35, 0.065f}, {71, -0.065f}, {40, 0.04f}, {61, -0.02f}}},
      {29, okExThrust, {{53, 0.0f}, {35, 0.065f}, {71, -0.065f}, {40, 0.04f}, {61, -0.02f}}},
  };
  for (const int32_t dir : {1, -1}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.Move << " dir " << dir);
      s.Facing = dir;
      s.X = 200;
      Start(c.Move);
      RunOut();
      // Frames 5-8 step 6 each.
      EXPECT_EQ(s.X, 200 + 24 * dir);
      const std::vector<TBattleObject*> thrusts = All(c.Kind);
      ASSERT_EQ(thrusts.size(), c.Thrusts.size());
      for (size_t i = 0; i < thrusts.size(); ++i) {
        EXPECT_EQ(thrusts[i]->X, 200 + (24 + 45 + (c.Kind == okExThrust ? 20 : 0)) * dir) << i;
        EXPECT_EQ(thrusts[i]->Y, 370 - c.Thrusts[i].first) << i;
        EXPECT_FLOAT_EQ(thrusts[i]->FxAngle, F32(dir) * c.Thrusts[i].second) << i;
      }
      EXPECT_EQ(All(okThrust).size() + All(okExThrust).size(), c.Thrusts.size());
    }
  }
}

// After frame 21, with meter and the spear's motion complete: A starts the spear over
// from 4 for the first variant's cost; B and C (charge up to 500) turn into the quick
// guard cancel for the second's; C with more charge into the dual slash with a flash.
TEST_F(TsertoSpecialTest, TheSpearsFollowUps) {
  struct Case {
    int32_t Button;  // 0 A, 1 B, 2 C
    int32_t Charge, Meter, Motion;
    int32_t WantMove, WantFrame, WantStun, Cost;
  };
  const int32_t first = 24000, second = 28000;
  const Case cases[] = {
      {0, 0, 50000, 10, 28, 4, 0, first},
      {1, 0, 50000, 10, mvGuardCancel, 0, 1, second},
      {2, 500, 50000, 10, mvGuardCancel, 0, 1, second},
      {2, 501, 50000, 10, 28, 100, 0, second},  // held by the flash at 101
      {2, 0, 0, 10, 28, 23, 0, 0},              // no meter: nothing
      {1, 0, 50000, 9, 28, 23, 0, 0},           // motion not complete: nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "button " << c.Button << " charge " << c.Charge << " meter " << c.Meter);
    Start(28);
    RunTo(22);
    s.Charge = c.Charge;
    s.Meter = c.Meter;
    s.MotionState[3] = static_cast<int16_t>(c.Motion);
    PlayerControl[1].ButtonHold[c.Button] = 1;
    Frame();
    PlayerControl[1].ButtonHold[c.Button] = 0;
    EXPECT_EQ(s.Move, c.WantMove);
    EXPECT_EQ(s.MoveFrame, c.WantFrame);
    EXPECT_EQ(s.HitStunFrames, c.WantStun);
    EXPECT_EQ(s.Meter, c.Meter - c.Cost);
  }
}

// The dual slash: two pillar blows 55 and 90 ahead on 110 and 117; it ends after 151.
// Its first cells name no sheet: taken from the spear's thrusts they show on the
// thrusts' sheet, taken after the spear's last cell (64) on that cell's sheet.
TEST_F(TsertoSpecialTest, TheDualSlashStrikesTwoPillars) {
  struct Case {
    int32_t TakenAfter;  // the spear frame run before C is pressed
    int32_t Sheet;       // the sheet of its cells on 105 and 110
  };
  const Case cases[] = {{22, 2}, {66, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "taken after frame " << c.TakenAfter);
    Start(27);
    RunTo(c.TakenAfter);
    s.Charge = 1000;
    s.Meter = 50000;
    s.MotionState[3] = 10;
    PlayerControl[1].ButtonHold[2] = 1;
    Frame();
    PlayerControl[1].ButtonHold[2] = 0;
    const int32_t x = s.X;
    RunTo(105);
    EXPECT_EQ(s.SheetIndex, c.Sheet);
    EXPECT_EQ(s.SpriteCell, SertoCell("slash 1"));
    RunTo(110);
    EXPECT_EQ(s.SheetIndex, c.Sheet);
    EXPECT_EQ(s.SpriteCell, SertoCell("slash 2"));
    RunTo(124);
    EXPECT_EQ(s.SheetIndex, 1);
    RunOut();
    EXPECT_EQ(ran.back(), 152);
    const std::vector<TBattleObject*> pillars = All(okDualPillar);
    ASSERT_EQ(pillars.size(), 2u);
    EXPECT_EQ(pillars[0]->X, x + 55);
    EXPECT_EQ(pillars[1]->X, x + 90);
    EXPECT_EQ(f1->MoveName, SertoNameDualSlash);
  }
}

// The guard cancel: invulnerable from 1 to 46, back 10 pixels, the rising blast 15
// ahead at 333 and dust behind on 16; a quick one from the spear the same.
TEST_F(TsertoSpecialTest, TheGuardCancelRaisesItsBlast) {
  for (const bool quick : {false, true}) {
    SCOPED_TRACE(quick ? "quick" : "full");
    s.X = 200;
    Start(mvGuardCancel);
    if (quick) s.HitStunFrames = 1;
    Frame();
    EXPECT_EQ(s.Invulnerable, 1);
    EXPECT_EQ(f1->MoveName, SertoNameGuardCancel);
    RunTo(16);
    EXPECT_EQ(s.X, 190);
    const std::vector<TBattleObject*> blast = All(okGroundBlast);
    ASSERT_EQ(blast.size(), 1u);
    EXPECT_EQ(blast[0]->X, 205);
    EXPECT_EQ(blast[0]->Y, 333);
    ASSERT_EQ(All(okDust).size(), 1u);
    EXPECT_EQ(All(okDust)[0]->X, 165);
    RunTo(46);
    EXPECT_EQ(s.Invulnerable, 1);
    Frame();
    EXPECT_EQ(s.Invulnerable, 0);
  }
}

// The roll switch: the roll takes off on 15 (speed 2 light, 6 otherwise), drops its
// grab box on 20; without a catch it ends on landing from 43; a catch on the box turns
// it into the switch, which carries the opponent and throws it behind on 110.
TEST_F(TsertoSpecialTest, TheRollSwitchRollsCatchesAndThrowsBehind) {
  for (const auto& [move, speed] : {std::pair{21, 2}, std::pair{22, 6}}) {
    SCOPED_TRACE(move);
    s.X = 200;
    Start(move);
    RunTo(15);
    EXPECT_EQ(s.VelocityX, speed);
    EXPECT_EQ(s.Airborne, 1);
    EXPECT_EQ(s.JumpVelocity, -8);
    EXPECT_EQ(s.GravityDivisor, 52);
    EXPECT_EQ(All(okDust).size(), 1u);
    RunTo(20);
    ASSERT_EQ(All(okRollGrab).size(), 1u);
    RunTo(44);
    EXPECT_EQ(s.Move, move);
    s.Airborne = 0;
    Frame();
    EXPECT_EQ(s.Move, 0);
    EXPECT_EQ(s.BasicState, bsLanding);
  }
  // The catch.
  s.X = 200;
  Start(22);
  RunTo(29);
  f1->GrabConnected = 1;
  Frame();  // 30: on to the switch
  EXPECT_EQ(s.MoveFrame, 100);
  EXPECT_EQ(s.VelocityX, 3);  // the strong roll slows on 30, caught or not
  // The opponent is placed from where the thrower stands before its step.
  int32_t x = s.X;
  Frame();  // 101
  EXPECT_EQ(o.X, x + 15);
  EXPECT_EQ(o.Y, s.Y - 34);
  RunTo(109);
  EXPECT_TRUE(f1->Hits.empty());
  x = s.X;
  Frame();  // 110: thrown behind
  ASSERT_EQ(f1->Hits.size(), 1u);
  EXPECT_EQ(ArgsOf(f1->Hits[0]), (HitArgs{bsThrown, 261, 260, -8, s.Y, 4, 24, 7, 1}));
  EXPECT_EQ(s.Facing, -1);
  EXPECT_EQ(o.JumpVelocity, 9);
  EXPECT_EQ(o.RecoveryDelay, 48);
  EXPECT_EQ(o.X, x - 24);
  s.Airborne = 0;  // landed meanwhile
  RunOut();
  EXPECT_EQ(ran.back(), 128);
  EXPECT_EQ(s.BasicState, bsStand);
}

// The neck-hanging throw: the grab box and dust on 15; a catch goes on at 101 (light)
// or 201 (medium and EX); the light throw slams for 225 on 138 and turns round on
// 148; the others fling for 171 on 231, the EX with more stun.
TEST_F(TsertoSpecialTest, TheNeckHangingThrowsByVersion) {
  struct Case {
    int32_t Move, CatchFrame, HitFrame;
    HitArgs Hit;
    int32_t TurnFrame, Last;
  };
  const Case cases[] = {
      {24, 100, 138, {bsThrown, 225, 220, -3, 370, 4, 24, 7, 1}, 148, 155},
      {25, 200, 231, {bsThrown, 171, 231, -8, 370, 4, 24, 7, 1}, 251, 258},
      {26, 200, 231, {bsThrown, 171, 288, -8, 370, 4, 24, 7, 1}, 251, 258},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Move);
    s.X = 200;
    s.Facing = s.SpriteDir = 1;
    Start(c.Move);
    RunTo(15);
    const std::vector<TBattleObject*> grab = All(okNeckGrab);
    ASSERT_EQ(grab.size(), 1u);
    EXPECT_EQ(VX(*grab[0]).AsInt(), 28);
    EXPECT_EQ(All(okDust).size(), 1u);
    EXPECT_EQ(s.VelocityX, 9);
    EXPECT_EQ(f1->FlingSpeed, 9);
    s.MoveFrame = c.CatchFrame;  // the grab box caught
    Frame();
    if (c.Move == 24) {
      EXPECT_EQ(o.X, s.X + 39 - 1);  // placed, then the first step
      EXPECT_EQ(o.Y, 370 - 4);
    } else {
      EXPECT_EQ(o.X, s.X + 44);
      EXPECT_EQ(o.Y, 370);
    }
    RunTo(c.HitFrame - 1);
    EXPECT_TRUE(f1->Hits.empty());
    Frame();
    ASSERT_EQ(f1->Hits.size(), 1u);
    EXPECT_EQ(ArgsOf(f1->Hits[0]), c.Hit);
    EXPECT_EQ(o.Airborne, 1);
    // The thrower turns round (the end's standing state then faces the opponent).
    RunTo(c.TurnFrame - 1);
    EXPECT_EQ(s.Facing, 1);
    Frame();
    EXPECT_EQ(s.Facing, -1);
    EXPECT_EQ(s.SpriteDir, -1);
    EXPECT_EQ(PlayerControl[2].InputLocked, 0);
    RunOut();
    EXPECT_EQ(ran.back(), c.Last);
  }
}

// The aimed strike: let go at once it strikes 84 ahead of where the aim began, held to
// 129 it strikes 176 ahead; a landing ends the aim too. The light column narrows.
TEST_F(TsertoSpecialTest, TheAirSlashAimsWhileItsButtonIsHeld) {
  struct Case {
    int32_t Move, Button;
    bool Held, Lands;
    int32_t Ahead;
  };
  const Case cases[] = {
      {31, 1, false, false, 84},
      {31, 1, true, false, 176},
      {32, 2, true, false, 176},
      {31, 1, true, true, 84},  // lands on the first aimed frame
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Move << (c.Held ? " held" : " let go") << (c.Lands ? " landing" : ""));
    s.X = 200;
    Start(c.Move, true);
    PlayerControl[1].ButtonHold[c.Button] = c.Held ? 5 : 0;
    RunTo(105);
    canvas.Draws.clear();
    if (c.Lands) s.Airborne = 0;
    Frame();
    const auto marker = std::find_if(canvas.Draws.begin(), canvas.Draws.end(),
                                     [](const BattleDrawCall& d) { return d.Layer == 104; });
    ASSERT_NE(marker, canvas.Draws.end());
    EXPECT_EQ(marker->Tex, nullptr);
    EXPECT_EQ(marker->Colour, 0x33FFFF44u);
    EXPECT_FLOAT_EQ(marker->R, 32 * 1.8f);
    s.Airborne = 1;
    RunTo(154);
    const std::vector<TBattleObject*> pillars = All(okPillar);
    ASSERT_EQ(pillars.size(), 1u);
    EXPECT_EQ(pillars[0]->X, 200 + c.Ahead);
    PlayerControl[1].ButtonHold[c.Button] = 0;
    RunTo(231);
    EXPECT_EQ(All(okPillar).size(), c.Move == 32 ? 3u : 1u);
    if (c.Move == 32) {
      EXPECT_EQ(All(okPillar)[1]->X, 200 + c.Ahead + 50);
      EXPECT_EQ(All(okPillar)[2]->X, 200 + c.Ahead + 110);
    }
    s.Airborne = 0;
    Frame();
    EXPECT_EQ(s.Move, 0);
    EXPECT_EQ(s.BasicState, bsLanding);
  }
}

// Move 30 slashes at once: the falling blade behind it on 14, then the fall from 220,
// which a landing ends.
TEST_F(TsertoSpecialTest, TheViperDropsItsFallingBladeAndEndsOnLanding) {
  s.X = 200;
  Start(30, true);
  RunTo(14);
  const std::vector<TBattleObject*> blade = All(okFallingBlade);
  ASSERT_EQ(blade.size(), 1u);
  EXPECT_EQ(blade[0]->X, 175);
  EXPECT_EQ(blade[0]->Y, 258);
  EXPECT_EQ(s.VelocityX, -3);
  RunTo(19);
  EXPECT_EQ(s.MoveFrame, 219);
  Frame();
  EXPECT_EQ(s.Move, 30);
  s.Airborne = 0;
  Frame();
  EXPECT_EQ(s.Move, 0);
  EXPECT_EQ(s.BasicState, bsLanding);
  EXPECT_TRUE(All(okPillar).empty());
}

// The super: half the charge on 5 with the flash and the cut-in, invulnerable from 45,
// the screen darkened on 45 and each pass's 75, five passes of 49-78 with two blasts
// each; it ends after 142.
TEST_F(TsertoSpecialTest, TheSuperRunsFivePassesOfTwoBlasts) {
  s.Charge = 1001;
  Start(66);
  RunTo(5);
  EXPECT_EQ(s.Charge, 500);
  EXPECT_EQ(All(okCutIn).size(), 1u);
  s.HitPause = 0;
  RunTo(45);
  EXPECT_EQ(s.Invulnerable, 1);
  EXPECT_EQ(BattleInfo.FlashTimer, 60);
  EXPECT_EQ(BattleInfo.FlashColor, 0x88000000u);
  int darkened = 0;
  while (s.Move != 0 && ran.size() < 600) {
    BattleInfo.FlashTimer = 0;
    s.HitPause = 0;
    Frame();
    if (BattleInfo.FlashTimer == 60) ++darkened;
  }
  EXPECT_EQ(darkened, 5);
  EXPECT_EQ(All(okSuperBlast).size(), 10u);
  EXPECT_EQ(ran.back(), 143);
  EXPECT_EQ(std::count(ran.begin(), ran.end(), 49), 5);
}

// The release moves: their cells and the HP mark set when they switch the mode.
TEST_F(TsertoSpecialTest, TheReleaseMovesMarkTheOpponentsHp) {
  for (const int32_t move : {mvToggleRelease, mvSuperRelease}) {
    SCOPED_TRACE(move);
    f1->HpMark = 0;
    o.HP = 4321;
    s.ReleaseMode = 0;
    Start(move);
    Frame();
    EXPECT_EQ(s.SheetIndex, 3);
    EXPECT_EQ(s.SpriteCell, SertoCell("pose 1"));
    RunTo(move == mvToggleRelease ? 3 : 9);
    EXPECT_EQ(f1->HpMark, 0);
    Frame();
    EXPECT_EQ(f1->HpMark, 4321);
    EXPECT_EQ(s.ReleaseMode, move == mvToggleRelease ? 1 : 2);
    RunOut();
    EXPECT_EQ(ran.back(), move == mvToggleRelease ? 16 : 49);
  }
}

}  // namespace
