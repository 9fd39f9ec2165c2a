// Tchoin's specials, super and release moves: the ice frog's distances, timing, shake
// and flash; the shot or beam branch fixed on the first frame; the volley that runs
// through hit pause; the super that ends; the release moves' frames.
#include <vector>

#include "fighters/tchoin_fixture.h"

namespace {

using namespace choin;

class TchoinSpecialTest : public ChoinTest {
 protected:
  // Frames of the running move until `done` holds or it ends (at most 200); the number
  // of MoveFrame calls made.
  template <class P>
  int RunUntil(P done) {
    int n = 0;
    while (s.Move != 0 && !done() && n < 200) {
      MoveFrame();
      ++n;
    }
    return n;
  }
  int RunToEnd() {
    return RunUntil([] { return false; });
  }
};

// Move 21 puts its frogs 37 pixels from her and reaches frame 26 after 21 frames; 22
// and 23 put them 60 pixels away after 26 frames. Each frog faces away from her.
TEST_F(TchoinSpecialTest, IceFrogDistanceAndTimingByMove) {
  struct Case {
    int32_t Move, Distance, FramesTo26, Length;
  };
  const Case cases[] = {{21, 37, 21, 60}, {22, 60, 26, 65}, {23, 60, 26, 65}};
  for (const int32_t dir : {1, -1}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(testing::Message() << k.Move << " dir " << dir);
      effects.Spawned.clear();
      s.Facing = dir;
      s.X = 200;
      Start(k.Move);
      const uint32_t seed = RandSeed;
      const int n = RunUntil([&] { return !Live(okFrog).empty(); });
      EXPECT_EQ(n, k.FramesTo26);
      EXPECT_EQ(DrawsSince(seed), 1);  // the voice
      EXPECT_EQ(s.MoveFrame, 26);
      const auto frogs = Live(okFrog);
      ASSERT_EQ(frogs.size(), 2u);
      EXPECT_EQ(frogs[0]->X, 200 + k.Distance * dir);
      EXPECT_EQ(frogs[0]->Direction, dir);
      EXPECT_EQ(frogs[1]->X, 200 - k.Distance * dir);
      EXPECT_EQ(frogs[1]->Direction, -dir);
      EXPECT_EQ(frogs[0]->Y, 325);
      EXPECT_EQ(effects.Spawned.back(), (SpawnedEffect{9, 0, 12, 16}));
      EXPECT_EQ(c.ActionRank, 25);
      EXPECT_EQ(n + RunToEnd(), k.Length);
      EXPECT_EQ(f1->MoveName, NameIceFrog);
    }
  }
  s.Facing = 1;
}

// The frog flash over frames 28 to 33: faint, strongest on 29, fading to 0x32.
TEST_F(TchoinSpecialTest, TheIceFrogFlashFadesOverSixFrames) {
  Start(22);
  canvas.Fills.clear();
  RunToEnd();
  std::vector<uint32_t> colours;
  for (const BattleFillCall& fill : canvas.Fills) {
    colours.push_back(fill.Colour);
    EXPECT_EQ(fill.Layer, 115);
    EXPECT_EQ(fill.Blend, BlendAdd);
  }
  EXPECT_EQ(colours,
            (std::vector<uint32_t>{0x31333388, 0xFE333388, 0xCB333388, 0x98333388, 0x65333388, 0x32333388}));
}

// Outside release mode 24-26 fire the shot and its sparks on frame 17 of a 41-frame
// move; in release mode 1 or 2 the first frame turns the move into the beam (50
// frames), and a change of mode during the move does not change the branch.
TEST_F(TchoinSpecialTest, TheShotOrBeamBranchIsFixedOnTheFirstFrame) {
  for (const int32_t mode : {0, 1, 2}) {
    SCOPED_TRACE(mode);
    s.ReleaseMode = mode;
    Start(24);
    MoveFrame();
    s.ReleaseMode = mode == 0 ? 1 : 0;
    if (mode == 0) {
      EXPECT_EQ(s.MoveFrame, 11);
      EXPECT_EQ(f1->MoveName, NameShot);
      const int n = RunUntil([&] { return !Live(okShot).empty(); });
      EXPECT_EQ(n, 6);
      EXPECT_EQ(s.MoveFrame, 17);
      const auto shots = Live(okShot);
      EXPECT_EQ(shots[0]->X, s.X + 13);
      EXPECT_EQ(shots[0]->Y, s.Y - 80);
      EXPECT_EQ(OffsetX(const_cast<TBattleObject&>(*shots[0])).AsInt(), 8);
      EXPECT_EQ(Live(okShotSpark).size(), 3u);
      EXPECT_EQ(1 + n + RunToEnd(), 41);
      EXPECT_EQ(Live(okShotSpark).size(), 6u);
      EXPECT_TRUE(Live(okEmitter).empty());
    } else {
      EXPECT_EQ(s.HitStunFrames, 1);
      EXPECT_EQ(f1->MoveName, NameBeam);
      const auto emitters = Live(okEmitter);
      ASSERT_EQ(emitters.size(), 1u);
      EXPECT_EQ(OffsetX(const_cast<TBattleObject&>(*emitters[0])).AsInt(), 14);
      EXPECT_EQ(OffsetY(const_cast<TBattleObject&>(*emitters[0])).AsInt(), -75);
      EXPECT_FLOAT_EQ(emitters[0]->FxAngle, 0.1f);
      EXPECT_EQ(1 + RunToEnd(), 50);
      EXPECT_TRUE(Live(okShot).empty());
    }
  }
  s.ReleaseMode = 0;
}

// Moves 25 and 26 aim the emitter lower; in the air the beam slows her fall, the shot
// does not.
TEST_F(TchoinSpecialTest, TheBeamsEmitterByMoveAndItsSlowFallInTheAir) {
  s.ReleaseMode = 1;
  Start(26, true);
  s.JumpVelocity = -5;
  MoveFrame();
  const auto emitters = Live(okEmitter);
  ASSERT_EQ(emitters.size(), 1u);
  EXPECT_EQ(OffsetX(const_cast<TBattleObject&>(*emitters[0])).AsInt(), 8);
  EXPECT_EQ(OffsetY(const_cast<TBattleObject&>(*emitters[0])).AsInt(), -78);
  EXPECT_FLOAT_EQ(emitters[0]->FxAngle, -0.01f);
  EXPECT_EQ(s.JumpVelocity, 1);
  EXPECT_EQ(s.AirTime, -1);
  EXPECT_EQ(s.GravityDivisor, 70);

  s.ReleaseMode = 0;
  Start(25, true);
  s.JumpVelocity = -5;
  s.GravityDivisor = 40;
  MoveFrame();
  EXPECT_EQ(s.JumpVelocity, -5);
  EXPECT_EQ(s.GravityDivisor, 40);
  s.Airborne = 0;  // landing does not end the shot
  MoveFrame();
  EXPECT_EQ(s.Move, 25);
}

// The volley runs on through hit pause: its four daydream objects come on frames 14,
// 20, 26 and 32, level for move 27, rising for 28, 29 and the guard cancel, and it
// ends on frame 71.
TEST_F(TchoinSpecialTest, TheVolleyRunsThroughTheHitPause) {
  for (const int32_t move : {27, 28, 29, int32_t{mvGuardCancel}}) {
    SCOPED_TRACE(move);
    Start(move);
    const int32_t kind = move == 27 ? okLevelDream : okRisingDream;
    std::vector<int32_t> frames;
    int n = 0;
    while (s.Move != 0 && n < 100) {
      if (n == 15) s.HitPause = 6;
      const size_t before = Live(kind).size();
      MoveFrame();
      ++n;
      if (Live(kind).size() > before) frames.push_back(s.MoveFrame);
    }
    EXPECT_EQ(frames, (std::vector<int32_t>{14, 20, 26, 32}));
    EXPECT_EQ(n, 71);
    EXPECT_EQ(f1->MoveName, NameVolley);
    EXPECT_TRUE(Live(move == 27 ? okRisingDream : okLevelDream).empty());
    const auto dreams = Live(kind);
    EXPECT_EQ(dreams[0]->Y, s.Y - 50);
  }
}

// The super holds its first frame's pose for SuperPoseFrames frames, then she stands;
// it sets no flash and no freeze.
TEST_F(TchoinSpecialTest, TheSuperHoldsItsPoseThenEnds) {
  s.X = 200;
  Start(66);
  MoveFrame();
  EXPECT_EQ(c.ActionRank, 99);
  EXPECT_EQ(s.X, 201);
  EXPECT_EQ(s.SpriteCell, ChoinCell("dash"));
  EXPECT_EQ(s.SheetIndex, 0);
  const int n = RunToEnd();
  EXPECT_EQ(1 + n, SuperPoseFrames + 1);
  EXPECT_EQ(s.Move, 0);
  EXPECT_EQ(s.BasicState, bsStand);
  EXPECT_EQ(s.ObjectsFrozen, 0);
  EXPECT_EQ(o.ObjectsFrozen, 0);
  EXPECT_EQ(SuperFlashActive, 0);
}

// Move 111 toggles release mode on frame 4 and stands on 16 without the computer's
// alert; move 112 starts super release on frame 10 (a voice draw with it), ends the
// flash on 40 and stands on 47, with the alert at 90.
TEST_F(TchoinSpecialTest, TheReleaseMovesFrames) {
  s.ReleaseMode = 0;
  Start(mvToggleRelease);
  for (int f = 1; f <= 3; ++f) MoveFrame();
  EXPECT_EQ(s.ReleaseMode, 0);
  MoveFrame();
  EXPECT_EQ(s.ReleaseMode, 1);
  EXPECT_EQ(s.SpriteCell, ChoinCell("toggle 2"));
  EXPECT_EQ(4 + RunToEnd(), 16);
  EXPECT_EQ(s.SpecialTimer, 0);

  s.ReleaseMode = 0;
  Start(mvSuperRelease);
  MoveFrame();
  EXPECT_EQ(s.Invulnerable, 1);
  EXPECT_EQ(s.SpecialTimer, 90);
  EXPECT_EQ(c.ActionRank, 99);
  for (int f = 2; f <= 9; ++f) MoveFrame();
  const uint32_t seed = RandSeed;
  MoveFrame();
  EXPECT_EQ(s.ReleaseMode, 2);
  EXPECT_EQ(DrawsSince(seed), 1);
  EXPECT_EQ(s.SpriteCell, ChoinCell("release 2"));
  EXPECT_EQ(10 + RunToEnd(), 47);
  s.ReleaseMode = 0;
}

// Moves without a routine of hers end at once (she has no throw); the moves that no
// command of hers asks for (the fourth special group, the third motion move and 101)
// have routines that do nothing, so a started one holds her until something ends it.
TEST_F(TchoinSpecialTest, MovesWithoutARoutineEndAndTheUnaskedOnesHold) {
  struct Case {
    int32_t Move;
    bool Holds;
  };
  const Case cases[] = {{mvThrow, false}, {11, false}, {61, false}, {62, false}, {30, true},
                        {31, true},       {32, true},  {63, true},  {101, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Move);
    Start(k.Move);
    for (int f = 1; f <= 5; ++f) MoveFrame();
    EXPECT_EQ(s.Move, k.Holds ? k.Move : 0);
    if (k.Holds) {
      EXPECT_EQ(s.MoveFrame, 5);
    }
    s.Move = 0;
  }
}

}  // namespace
