// Tserto's objects of its normals and grabs: each kind's hit windows (in update
// frames, holds included) and TakeHit arguments through a recording fighter, the
// slashes that go with their move, the grabs' windows, catch and guard, the hold
// guard's release and the clash reactions.
#include <optional>
#include <vector>

#include "fakes/battle_fakes.h"
#include "fighters/object_hit_recorder.h"
#include "fighters/tserto/tserto.h"
#include "fighters/tserto/tserto_data.h"
#include "state/game_state.h"

namespace {

using namespace serto;

using RecordingSerto = ObjectHitRecorder<Tserto>;

// These tests call f1->Step, which ages the objects and lets the recorder note their hits in Hits
// and HitFrames. Those lists, the object row, the effects and both fighters' states are shared by
// the cases of a test, so a further case starts with Fresh.
class TsertoObjectTest : public FighterPairTest<RecordingSerto> {
 protected:
  void SetUp() override {
    FighterPairTest::SetUp();
    o.HalfHeight = 50;
    s.X = o.X - 30;
    s.SpriteDir = 1;
    s.HalfHeight = 50;
  }
  // Clears the row, the records, the sparks, the pauses and the opponent's state and lock. The
  // lines here do not set s.Move, s.SpriteDir, s.MoveHit or f1's grab fields, so a case that
  // depends on them sets them after this call.
  void Fresh() {
    for (auto& b : BattleObjects[1]) b = TBattleObject{};
    f1->Clear();
    effects.Spawned.clear();
    s.HitPause = 0;
    o.HitPause = 0;
    o.BasicState = bsStand;
    PlayerControl[2].InputLocked = 0;
  }
  // Keeps the opponent's body on the object in `slot` while it lives, for `frames`
  // update frames; returns the frames on which it hit.
  std::vector<int32_t> Follow(int32_t slot, int frames) {
    TBattleObject& b = BattleObjects[1][slot];
    const int32_t kind = b.Kind;
    for (int i = 0; i < frames; ++i) {
      // The body is moved before each step because the object may have moved on the last one. Once
      // the slot is freed or taken by another kind the body stays put, but the stepping goes on,
      // so a late hit would still be recorded.
      if (b.Kind == kind) {
        f1->OppX = b.X;
        f1->OppBodyTop = b.Y - 20;
      }
      f1->Step();
    }
    return f1->HitFrames;
  }
  // Update frames the object in `slot` lives with the opponent out of reach.
  int LifeOf(int32_t slot) {
    f1->OppX = -1000;
    const int32_t kind = BattleObjects[1][slot].Kind;
    int n = 0;
    // The cap of 100 keeps an object that does not end from hanging the test.
    while (BattleObjects[1][slot].Kind == kind && n < 100) {
      f1->Step();
      // The step that frees the object is counted too, so a grab that checks 10 ages gives 11.
      ++n;
    }
    return n;
  }
  TPlayerStatus& s = PlayerStatus[1];
  TPlayerStatus& o = PlayerStatus[2];
};

struct WindowCase {
  int32_t Kind;
  int32_t Move;
  // For the air kinds and the grabs these are offsets from the fighter, such as air A's (16, -26);
  // for the ground kinds they are stage positions.
  int32_t X, Y;
  // Counted in steps since the spawn, not in ages. The stand slash hits at age 14 and is held for
  // 9 steps, so its age 17 falls on step 14 + 9 + 3 = 26.
  std::vector<int32_t> Frames;
};

TEST_F(TsertoObjectTest, HitWindowsByKind) {
  const WindowCase cases[] = {
      {okLightBox, 1, 200, 300, {1}},
      {okMediumBox, 2, 200, 300, {1}},
      {okStandSlash, 3, 200, 300, {14, 26}},  // age 14, then age 17 after the 9 held frames
      {okAirABox, 7, 16, -26, {1}},
      {okAirBSlash, 8, 38, -38, {5}},
      {okAirCSlash, 9, 30, -43, {2}},
      {okSweepBox, 6, 200, 300, {1}},
      {okLowSlash, 5, 200, 300, {8}},
      {okNeckGrab, 24, 28, -50, {1}},  // its first update is age 11 already
      {okRollGrab, 21, 20, -75, {1}},
  };
  for (const WindowCase& c : cases) {
    SCOPED_TRACE(c.Kind);
    Fresh();
    // The slashes and grabs go when no fitting move runs, so the move is set before the first
    // step.
    s.Move = c.Move;
    const int32_t slot = f1->SpawnObject(c.Kind, c.X, c.Y);
    EXPECT_EQ(Follow(slot, 60), c.Frames);
  }
}

struct ArgsCase {
  int32_t Kind;
  int32_t Move;
  // The push is given for a fighter facing right and changes sign with dir. The rows with 300 +
  // 370 are the kinds placed relative to the fighter: the spawn y is added to the fighter's own
  // 370.
  THitSpec Hit;  // expected, spawned at (200, 300), hit y the object's y
  int32_t Spark;
  int32_t OwnPause, OppPause;
};

TEST_F(TsertoObjectTest, TakeHitArgumentsSparksAndPausesByKind) {
  const ArgsCase cases[] = {
      {okLightBox, 1, HitOf(bsHitStun, 73, 65, 4, 300, 2, 21, 0, 1, 1), 1, 6, 8},
      {okMediumBox, 2, HitOf(bsHitStun, 125, 82, 4, 300, 2, 23, 0, 1, 2), 2, 8, 10},
      {okStandSlash, 3, HitOf(bsHitStun, 112, 83, 5, 300, 3, 27, 0, 1, 4), 4, 9, 10},
      {okAirABox, 7, HitOf(bsHitStun, 74, 45, 4, 300 + 370, 2, 22, 2, 1, 1), 1, 9, 11},
      {okAirBSlash, 8, HitOf(bsHitStun, 126, 79, 4, 300 + 370, 2, 25, 2, 1, 4), 4, 9, 11},
      {okAirCSlash, 9, HitOf(bsLaunched, 201, 139, 1, 300 + 370, 2, 25, 2, 1, 23), 23, 9, 11},
      {okSweepBox, 6, HitOf(bsLaunched, 201, 123, 2, 300, 2, 27, 5, 1, 2), 2, 8, 9},
      {okLowSlash, 5, HitOf(bsHitStun, 142, 103, 3, 300, 3, 27, 0, 1, 4), 4, 7, 9},
      {okNeckGrab, 24, HitOf(bsThrown, 184, 140, 0, 300 + 370, 4, 20, 0, 1, 3), 3, 9, 0},
      {okRollGrab, 21, HitOf(bsThrown, 184, 60, 0, 300 + 370, 4, 20, 0, 1, 3), 3, 9, 0},
  };
  for (const int32_t dir : {1, -1}) {
    for (const ArgsCase& c : cases) {
      SCOPED_TRACE(testing::Message() << c.Kind << " dir " << dir);
      Fresh();
      s.SpriteDir = dir;
      s.Move = c.Move;
      const int32_t slot = f1->SpawnObject(c.Kind, 200, 300);
      // 30 steps take in the stand slash's second hit on 26 as well, so the checks below use the
      // first hit and the first spark.
      Follow(slot, 30);
      ASSERT_FALSE(f1->Hits.empty());
      const THitSpec& h = f1->Hits[0];
      EXPECT_EQ(h.NewState, c.Hit.NewState);
      EXPECT_EQ(h.Damage, c.Hit.Damage);
      EXPECT_EQ(h.Stun, c.Hit.Stun);
      EXPECT_EQ(h.PushX, c.Hit.PushX * dir);
      EXPECT_EQ(h.PushDecay, c.Hit.PushDecay);
      EXPECT_EQ(h.StunFrames, c.Hit.StunFrames);
      EXPECT_EQ(h.GuardMask, c.Hit.GuardMask);
      EXPECT_EQ(h.WallPushBack, c.Hit.WallPushBack);
      ASSERT_FALSE(effects.Spawned.empty());
      EXPECT_EQ(effects.Spawned.front().Kind, c.Spark);
      EXPECT_EQ(effects.Spawned.front().Dir, dir);
      EXPECT_EQ(s.HitPause, c.OwnPause);
      EXPECT_EQ(o.HitPause, c.OppPause);
    }
  }
}

TEST_F(TsertoObjectTest, TheLightBoxDealsItsOwnDamageWhateverTheMovePassesAndKeepsAStrongerSpawn) {
  s.Move = 1;
  const int32_t slot = f1->SpawnObject(okLightBox, 200, 300, 83);
  Follow(slot, 3);
  ASSERT_EQ(f1->Hits.size(), 1u);
  EXPECT_EQ(f1->Hits[0].Damage, 73);
  // Crouch A makes its box stronger and low after the spawn.
  Fresh();
  s.Move = 4;
  const int32_t low = f1->SpawnObject(okLightBox, 200, 300);
  // Written to the slot after the spawn and before the first step. The hit takes its damage and
  // guard mask from the object, so 81 and 5 come through in place of the light box's 73 and 0.
  BattleObjects[1][low].Damage = 81;
  BattleObjects[1][low].GuardMask = 5;
  Follow(low, 3);
  ASSERT_EQ(f1->Hits.size(), 1u);
  EXPECT_EQ(f1->Hits[0].Damage, 81);
  EXPECT_EQ(f1->Hits[0].GuardMask, 5);
}

TEST_F(TsertoObjectTest, TheAirBoxesOpenTheCancelAndTheSweepMarksTheMoveConnected) {
  for (const int32_t kind : {okAirABox, okAirBSlash}) {
    Fresh();
    s.Move = 7;
    PlayerControl[1].ActionRank = 10;
    Follow(f1->SpawnObject(kind, 16, -26), 8);
    EXPECT_EQ(PlayerControl[1].ActionRank, 8) << kind;
  }
  for (const uint8_t result : {hrHit, hrGuarded}) {
    Fresh();
    f1->Result = result;
    s.MoveHit = 0;
    o.JumpVelocity = 0;
    Follow(f1->SpawnObject(okSweepBox, 200, 300), 3);
    // The flag is set on a guard as well as on a hit. Crouch C's high jump from frame 18 depends
    // on it.
    EXPECT_EQ(s.MoveHit, 1);
    EXPECT_EQ(o.JumpVelocity, result == hrHit ? -3 : 0);  // a low pop-up on a hit only
  }
  f1->Result = hrHit;
}

TEST_F(TsertoObjectTest, TheSlashesGoAsSoonAsTheirMoveEnds) {
  for (const int32_t kind : {okStandSlash, okLowSlash}) {
    Fresh();
    // The low slash runs under move 3 here too, though its own move is 5, and it lives on. What
    // removes both slashes below is the move becoming 0.
    s.Move = 3;
    const int32_t slot = f1->SpawnObject(kind, 200, 300);
    f1->OppX = -1000;
    for (int i = 0; i < 5; ++i) f1->Step();
    ASSERT_EQ(BattleObjects[1][slot].Kind, kind);
    s.Move = 0;  // the owner was hit
    f1->Step();
    EXPECT_EQ(BattleObjects[1][slot].Kind, 0) << kind;
  }
}

TEST_F(TsertoObjectTest, TheGrabsLiveForTheirWindowAndOnlyWhileTheirMoveRuns) {
  struct Case {
    int32_t Kind, Move;
    int Frames;
  };
  // The plain neck-hanging grabs check ages 11-20, the EX one 1-20, the roll 1-9.
  for (const Case& c : {Case{okNeckGrab, 24, 10}, Case{okNeckGrab, 25, 10}, Case{okNeckGrab, 26, 20},
                        Case{okRollGrab, 21, 9}, Case{okRollGrab, 23, 9}, Case{okNeckGrab, 21, 0},
                        Case{okRollGrab, 24, 0}}) {
    Fresh();
    s.Move = c.Move;
    const int32_t slot = f1->SpawnObject(c.Kind, 28, -50);
    // The step that removes the grab is taken off. Ages 11 to 20 give 10 and ages 1 to 20 give 20;
    // a grab under a move that is not its own goes on the first step, 1 - 1 = 0.
    EXPECT_EQ(LifeOf(slot) - 1, c.Frames) << c.Kind << " move " << c.Move;
  }
}

TEST_F(TsertoObjectTest, AGuardedGrabCostsBothSidesNineFramesAndCatchesNothing) {
  for (const int32_t kind : {okNeckGrab, okRollGrab}) {
    Fresh();
    f1->Result = hrGuarded;
    s.Move = kind == okNeckGrab ? 24 : 21;
    s.SpecialTimer = 0;
    f1->GrabConnected = 0;
    Follow(f1->SpawnObject(kind, 28, -50), 2);
    EXPECT_EQ(s.HitPause, 9);
    EXPECT_EQ(o.HitPause, 9);
    EXPECT_EQ(PlayerControl[2].InputLocked, 0);
    EXPECT_EQ(f1->GrabConnected, 0);
    EXPECT_EQ(effects.Spawned.front().Kind, 6);
    EXPECT_EQ(s.SpecialTimer, kind == okNeckGrab ? 99 : 0);
  }
  f1->Result = hrHit;
}

TEST_F(TsertoObjectTest, ACaughtOpponentIsLockedTurnedAndWatchedByAHoldGuard) {
  struct Case {
    int32_t Kind, Move;
    int32_t MoveFrame;   // the move's hold script (0: unchanged)
    int32_t Pose;
    float Tilt;          // × Direction
    int32_t Fling;
  };
  for (const Case& c : {Case{okNeckGrab, 24, 100, 2, -0.02f, 0}, Case{okNeckGrab, 26, 200, 2, -0.02f, 0},
                        Case{okRollGrab, 22, 0, 0, -0.1275f, 2}}) {
    SCOPED_TRACE(c.Move);
    Fresh();
    s.Move = c.Move;
    s.MoveFrame = 0;
    // Starts the opponent facing the same way as the thrower, so that the neck grab's turn shows.
    o.SpriteDir = s.SpriteDir;
    f1->FlingSpeed = 0;
    f1->GrabConnected = 0;
    Follow(f1->SpawnObject(c.Kind, 28, -50), 1);
    EXPECT_EQ(s.MoveFrame, c.MoveFrame);
    EXPECT_EQ(s.NoPush, 1);
    EXPECT_EQ(s.Invulnerable, 1);
    EXPECT_EQ(s.HitPause, 9);
    EXPECT_EQ(PlayerControl[2].ActionRank, 999);
    EXPECT_EQ(PlayerControl[2].InputLocked, 1);
    EXPECT_EQ(o.HitStunFrames, c.Pose);
    EXPECT_FLOAT_EQ(o.SpriteAngle, c.Tilt);
    // A catch pauses the thrower but not the opponent, while a guarded grab pauses both for 9.
    EXPECT_EQ(o.HitPause, 0);
    if (c.Kind == okNeckGrab) {
      EXPECT_EQ(o.SpriteDir, -s.SpriteDir);
      EXPECT_EQ(o.RecoveryDelay, 35);
    } else {
      EXPECT_EQ(o.X, s.X + 22);
      EXPECT_EQ(o.Y, s.Y - 27);
      EXPECT_EQ(f1->GrabConnected, 1);
    }
    EXPECT_EQ(f1->FlingSpeed, c.Fling);
    int guards = 0;
    for (const TBattleObject& b : BattleObjects[1]) {
      // The guard keeps the number of the grabbing move in Work3, by which it later tells that the
      // move has been left.
      if (b.Kind == okHoldGuard && b.Work3.AsInt() == c.Move) ++guards;
    }
    EXPECT_EQ(guards, 1);
  }
}

TEST_F(TsertoObjectTest, TheHoldGuardFlingsAHeldOpponentOnceTheMoveIsLeftAndOnlyThen) {
  struct Case {
    int32_t StateOfOpponent;
    uint8_t Airborne;
    bool Released;
  };
  for (const Case& c : {Case{bsThrown, 0, true}, Case{bsThrown, 1, false}, Case{bsHitStun, 0, false}}) {
    Fresh();
    s.Move = 25;
    f1->FlingSpeed = -2;
    // The fourth argument is the move to watch, so the guard waits while s.Move is 25.
    const int32_t slot = f1->SpawnObject(okHoldGuard, 0, 0, 25);
    o.BasicState = c.StateOfOpponent;
    o.Airborne = c.Airborne;
    PlayerControl[2].InputLocked = 1;
    for (int i = 0; i < 5; ++i) f1->Step();
    ASSERT_EQ(BattleObjects[1][slot].Kind, okHoldGuard);  // the move still runs
    EXPECT_EQ(PlayerControl[2].InputLocked, 1);
    s.Move = 0;  // the thrower was hit
    f1->Step();
    EXPECT_EQ(BattleObjects[1][slot].Kind, 0);
    // Once the move is left the guard goes in all three cases, but it unlocks and flings the
    // opponent just in the first, still thrown and not airborne. In the other two the lock stays
    // at 1.
    EXPECT_EQ(PlayerControl[2].InputLocked, c.Released ? 0 : 1) << c.StateOfOpponent;
    if (c.Released) {
      EXPECT_EQ(o.BasicState, bsLaunched);
      EXPECT_EQ(o.VelocityX, -2);
      EXPECT_EQ(o.Airborne, 1);
      EXPECT_EQ(o.AirTime, -4);
      EXPECT_EQ(o.JumpVelocity, -1);
      EXPECT_EQ(o.GravityDivisor, 68);
    }
  }
}

// The slashes' pieces sit ahead of or behind the sword by the object's Direction: the
// same place on the other side when Tserto faces left.
TEST_F(TsertoObjectTest, TheSlashPiecesTurnWithTheObject) {
  struct Case {
    int32_t Kind, Move, X, Y;
    int32_t Age;
    TRect Cell;
    int32_t Dx, Dy;  // ahead by Direction, down
  };
  const Case cases[] = {
      {okStandSlash, 3, 200, 300, 5, SertoCell("glint"), -62, -12},
      {okStandSlash, 3, 200, 300, 12, SertoCell("trail D"), -12, -1},
      {okStandSlash, 3, 200, 300, 18, SertoCell("trail B"), 14, 1},
      {okStandSlash, 3, 200, 300, 24, SertoCell("trail A"), 24, -1},  // 2 × age − 24
      {okLowSlash, 5, 200, 300, 3, SertoCell("glint"), -52, -12},
      {okLowSlash, 5, 200, 300, 10, SertoCell("trail C"), -11, 1},
      {okAirBSlash, 8, 38, -38, 2, SertoCell("air B trail 1"), -4, -22},
      {okAirBSlash, 8, 38, -38, 12, SertoCell("air B trail 4"), -1, -1},
      {okAirCSlash, 9, 30, -43, 3, SertoCell("air C trail 1"), 3, 2},
      {okAirCSlash, 9, 30, -43, 10, SertoCell("air C trail 3"), -12, -19},
  };
  for (const int32_t dir : {1, -1}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.Kind << " age " << c.Age << " dir " << dir);
      Fresh();
      s.SpriteDir = dir;
      s.Move = c.Move;
      // Kept out of reach, since a hit can hold the slash and its age would then fall behind the
      // loop's count.
      f1->OppX = -1000;
      const int32_t slot = f1->SpawnObject(c.Kind, c.X, c.Y);
      for (int32_t age = 1; age <= c.Age; ++age) {
        canvas.Draws.clear();
        f1->Step();
      }
      const TBattleObject& b = BattleObjects[1][slot];
      ASSERT_EQ(b.Kind, c.Kind);
      ASSERT_EQ(canvas.Draws.size(), 1u);
      const BattleDrawCall& d = canvas.Draws[0];
      EXPECT_EQ((TRect{int32_t(d.L), int32_t(d.T), int32_t(d.R), int32_t(d.B)}), c.Cell);
      // Dx is mirrored by dir and Dy is not: the stand slash's glint at -62 lies 62 to the left of
      // the object when facing right and 62 to its right when facing left. Draw positions are on
      // the screen, so the camera is subtracted.
      EXPECT_FLOAT_EQ(d.Cx, F32(b.X + c.Dx * dir - CameraX));
      EXPECT_FLOAT_EQ(d.Cy, F32(b.Y + c.Dy - CameraY));
      EXPECT_GT(d.ScaleX * F32(dir), 0.0f);
    }
  }
  s.SpriteDir = 1;
}

TEST_F(TsertoObjectTest, ClashReactionsByKind) {
  struct Case {
    int32_t Kind;
    int32_t OwnerPause, Hold, HitsAfter;
    bool Gone;
  };
  // The light box, roll grab and thrusts spend their hit and pause their owner for 13. The pillar
  // and ground blast spend it and hold themselves for 13 instead. The super blast keeps its hit
  // count but is removed. The dual pillar, dust and hold guard come out unchanged.
  for (const Case& c : {Case{okLightBox, 13, 0, 0, false}, Case{okRollGrab, 13, 0, 0, false},
                        Case{okThrust, 13, 0, 0, false}, Case{okExThrust, 13, 0, 0, false},
                        Case{okPillar, 0, 13, 0, false}, Case{okDualPillar, 0, 0, 1, false},
                        Case{okDust, 0, 0, 1, false},
                        Case{okGroundBlast, 0, 13, 0, false}, Case{okSuperBlast, 0, 5, 1, true},
                        Case{okHoldGuard, 0, 0, 1, false}}) {  // no reaction
    Fresh();
    s.Move = 21;
    const int32_t slot = f1->SpawnObject(c.Kind, 200, 300);
    TBattleObject& b = BattleObjects[1][slot];
    b.HitsLeft = 1;
    b.HoldFrames = 0;
    // Called directly, without a Step, so the pause and hold are read exactly as the clash set
    // them.
    f1->OnClash(slot, 0);
    EXPECT_EQ(s.HitPause, c.OwnerPause) << c.Kind;
    EXPECT_EQ(b.HoldFrames, c.Hold) << c.Kind;
    EXPECT_EQ(b.HitsLeft, c.HitsAfter) << c.Kind;
    EXPECT_EQ(b.Kind == 0, c.Gone) << c.Kind;
  }
}

}  // namespace
