// Tchako2's normals: what each sends and when, its ranks, end frame and hit-pause
// buffer; the jab's loop, the breath's turn into the hopping kick, the ice blade's
// throw, the spike's jump cancel, the shards paid from the meter, the dive kick's
// rebound and landing, the throw's grab box.
#include <map>
#include <vector>

#include "fakes/battle_fakes.h"
#include "fighters/chako_fixture.h"
#include "fighters/tchako2/tchako2.h"
#include "media/random.h"
#include "state/game_state.h"

using namespace chako;
using namespace chako2;

namespace {

using Spawn = ChakoSpawn;
using MoveRun = ChakoMoveRun;
class Chako2MoveTest : public ChakoMoveFixture<Tchako2> {};

// --- normals -----------------------------------------------------------------------

struct NormalCase {
  int32_t Move;
  bool Air;
  int32_t BoxFrame, BoxKind;
  int32_t BoxDx, BoxDy;   // where the box stands, from the fighter's start
  // Counted in steps from StartMove, with the first step as 1. It is not always the last frame
  // number, since a move can jump between frames.
  int32_t EndStep;
  int32_t Charge;
  int32_t Startup;        // RecoveryTimer after the first step
  // Only the listed steps are checked. They are the steps on which the rank is expected to have
  // changed, so a rank between two entries is not covered.
  std::map<int32_t, int32_t> Ranks;  // ActionRank after these steps
  int32_t PauseBuffer;
  int32_t EndState;
};

// Offsets written as sums keep the fighter's own movement apart from the box's offset. Move 12 has
// moved 4 + 4 * 6 = 28 forward and 35 up by frame 12, and its box stands 8 further ahead and 31
// higher, which gives 36 and -66 from the start.
const NormalCase kNormals[] = {
    {1, false, 5, okBox, 21, -50, 30, 3, 4, {{1, 6}, {9, 2}, {17, 6}, {21, 2}}, 8, bsStand},
    {2, false, 5, okFrostBreath, 26, -49, 29, 4, 4, {{1, 9}, {7, 4}, {25, 3}}, 12, bsStand},
    {3, false, 13, okIceBlade, 1 + 42, -34, 40, 5, 15, {{1, 12}, {20, 7}, {26, 6}}, 12, bsStand},
    {4, false, 4, okBox, 13, -27, 15, 3, 3, {{1, 9}, {4, 3}, {9, 2}}, 9, bsCrouch},
    {5, false, 5, okBox, 34, -15, 22, 6, 4, {{1, 9}, {7, 5}}, 11, bsCrouch},
    {6, false, 13, okIceSpike, 45, -31, 40, 5, 13, {{1, 12}, {18, 9}}, 11, bsCrouch},
    {7, true, 4, okAirBox, -32, -4 - 10, 21, 3, 3, {{1, 6}, {6, 3}, {15, 1}}, 12, bsAirborne},
    {8, true, 5, okSpinKick, 12, -5 - 41, 19, 4, 4, {{1, 6}, {8, 6}, {9, 4}}, 12, bsAirborne},  // frame 9 lowers it by 2
    {12, false, 12, okHopKickBox, 4 + 4 * 6 + 8, -35 - 31, 45, 4, 7, {{1, 9}, {26, 3}, {34, 2}, {38, 3}}, 12,
     bsStand},  // hopping since frame 5
};

class Chako2NormalTest : public Chako2MoveTest, public ::testing::WithParamInterface<NormalCase> {};

TEST_P(Chako2NormalTest, BoxRanksChargeAndEnd) {
  const NormalCase& k = GetParam();
  if (k.Air) Hover();
  const int32_t x0 = s.X;
  const int32_t y0 = s.Y;
  const int32_t charge0 = s.Charge;
  f1->StartMove(k.Move);
  // The first step is run alone because RecoveryTimer has to be read right after it, before later
  // steps change it.
  MoveRun r = Continue(k.Move, 1);
  EXPECT_EQ(s.RecoveryTimer, k.Startup);
  const MoveRun rest = Continue(k.Move);
  // The second Continue counts its steps from 1 again, so its results are shifted by one to line
  // up with the whole move: its step 8 is step 9 of the move. EndStep gets the same correction
  // below.
  for (const auto& [step, rank] : rest.RankAt) r.RankAt[step + 1] = rank;
  r.EndStep = rest.EndStep + 1;
  ASSERT_FALSE(Of(k.BoxKind).empty());
  // The first spawn of the kind is the one compared, since a move can make several; the jab makes
  // two in a round.
  const Spawn box = Of(k.BoxKind).front();
  EXPECT_EQ(box.Frame, k.BoxFrame);
  EXPECT_EQ(box.X, x0 + k.BoxDx);
  EXPECT_EQ(box.Y, y0 + k.BoxDy);
  EXPECT_EQ(r.EndStep, k.EndStep);
  EXPECT_EQ(s.Charge - charge0, k.Charge);
  for (const auto& [step, rank] : k.Ranks) EXPECT_EQ(r.RankAt.at(step), rank) << "step " << step;
  EXPECT_EQ(s.BasicState, k.EndState);
  EXPECT_EQ(s.Move, 0);
  if (k.EndState == bsCrouch) {
    EXPECT_EQ(s.StateFrame, 9);
  }
}

TEST_P(Chako2NormalTest, HitPauseHoldsTheMoveAndWidensItsBuffer) {
  const NormalCase& k = GetParam();
  if (k.Air) Hover();
  f1->StartMove(k.Move);
  // 77 is a marker that no row expects. If the pause failed to write the buffer, the marker or a
  // value counted down from it would remain instead of the row's 8 to 12.
  c.BufferWindow = 77;
  // The pause starts on the step after the box appears and lasts six steps. For the jab, the box
  // comes on step 5, steps 6 to 11 are held, and step 11 must still show frame 5.
  const MoveRun r = Continue(k.Move, k.BoxFrame + 6, k.BoxFrame + 1, 6);
  EXPECT_EQ(c.BufferWindow, k.PauseBuffer);
  EXPECT_EQ(r.FrameAt.at(k.BoxFrame + 6), k.BoxFrame) << "held on its frame";
}

INSTANTIATE_TEST_SUITE_P(Chako2Normals, Chako2NormalTest, ::testing::ValuesIn(kNormals));

TEST_F(Chako2MoveTest, TheJabLoopsWhileAIsHeldAndEndsOnFrame30OnceReleased) {
  c.ButtonHold[0] = 5;
  f1->StartMove(1);
  // The first round reaches frame 25 on step 25 and is sent back to 1; each later round takes 24
  // steps from frame 1 to the next return. After 25 + 24 + 24 = 73 steps she has therefore just
  // returned for the third time, with two boxes from each of three rounds.
  Continue(1, 25 + 24 + 24);
  EXPECT_EQ(s.Move, 1);
  EXPECT_EQ(s.MoveFrame, 1);  // frame 25 went back to 1 three times
  EXPECT_EQ(Of(okBox).size(), 6u);
  EXPECT_EQ(Of(okBox)[1].Y, s.Y - 40);
  c.ButtonHold[0] = 0;
  // The fourth round runs with A released. It starts from frame 1, so 29 more steps bring it to
  // frame 30, where the move ends instead of looping.
  const MoveRun r = Continue(1);
  EXPECT_EQ(r.EndStep, 29);
  EXPECT_EQ(s.X, 180 + 3 * 4);  // three pixels a round, four rounds
}

TEST_F(Chako2MoveTest, TheBreathWithForwardIsTheHoppingKickAndBAgainChainsIntoIt) {
  // Forward is held before the move starts, so the very first step already turns move 2 into move
  // 12 and no breath is spawned.
  c.AxisX = 1;
  MoveRun r = Run(2);
  EXPECT_EQ(r.EndStep, 1);
  EXPECT_EQ(s.Move, 12);
  EXPECT_EQ(s.SheetIndex, 2);
  EXPECT_EQ(s.SpriteCell, ChakoCell("kick start"));
  EXPECT_TRUE(Of(okFrostBreath).empty());
  for (const int32_t at : {9, 10, 28, 29}) {  // 29: the frame the breath ends on chains too
    Fresh();
    c.AxisX = 0;
    f1->StartMove(2);
    // The lead-in runs one step short of the one under test, with no key held. Forward and B are
    // then set for a single step, so the chain can come from step `at` alone: step 9 is too early
    // and step 10 is the first that works.
    Continue(2, at - 1);
    c.AxisX = 1;
    c.ButtonHold[1] = 1;
    Continue(2, 1);
    EXPECT_EQ(s.Move, at >= 10 ? 12 : 2) << at;
    c.ButtonHold[1] = 0;
  }
}

TEST_F(Chako2MoveTest, TheIceBladeThrowsOnlyWithADirectionHeldNextToAnOpponentNotGuarding) {
  struct Case {
    int32_t Axis, OppX, Guard;
    bool Throws;
  };
  // She starts at X 180, so 195 is close and 260 is out of throwing range. Either direction works,
  // and the other rows each take away one condition: no direction, a guarding opponent, too much
  // distance.
  const Case cases[] = {{1, 195, 0, true}, {0, 195, 0, false}, {-1, 195, 0, true}, {1, 195, 1, false},
                        {1, 260, 0, false}};
  for (const Case& k : cases) {
    Fresh();
    c.AxisX = k.Axis;
    o.X = k.OppX;
    o.GuardStance = k.Guard;
    // The fighter keeps its own copy of the opponent's position, so it is set together with the
    // opponent's X; otherwise the two would disagree about the distance.
    f1->OppX = o.X;
    f1->OppBodyTop = o.Y - 90;
    f1->StartMove(3);
    Continue(3, 1);
    EXPECT_EQ(s.Move, k.Throws ? mvThrow : 3) << k.Axis << " " << k.OppX << " " << k.Guard;
    if (k.Throws) {
      // The throw has been chosen but has not run a step yet, so its frame is still 0 while the
      // rank is already the throw's 30.
      EXPECT_EQ(s.MoveFrame, 0);
      EXPECT_EQ(c.ActionRank, 30);
    }
  }
}

TEST_F(Chako2MoveTest, TheSpikeJumpsOnlyAfterItConnectedAndFromItsFrame19) {
  for (const bool hit : {false, true}) {
    for (const int32_t at : {18, 19}) {
      Fresh();
      f1->StartMove(6);
      Continue(6, at - 1);
      // The hit is written by hand rather than landed. It is set after the lead-in, so step `at`
      // is the first to see it together with the up key.
      s.MoveHit = hit ? 1 : 0;
      c.KeyUp = 1;
      Continue(6, 1);
      const bool jumps = hit && at >= 19;
      EXPECT_EQ(s.Move, jumps ? 0 : 6) << hit << " " << at;
      if (jumps) {
        EXPECT_EQ(s.BasicState, bsAirborne);
        EXPECT_EQ(c.ActionRank, 9);
        ASSERT_EQ(Of(okAfterImageEmitter).size(), 1u);
      }
      // Released before the next round, so that its lead-in steps don't run with up already held.
      c.KeyUp = 0;
    }
  }
  // Its two frost waves: ahead on frame 13, under her on 18.
  Fresh();
  Run(6);
  const std::vector<Spawn> waves = Of(okFrostWave);
  ASSERT_EQ(waves.size(), 2u);
  EXPECT_EQ(waves[0].Frame, 13);
  EXPECT_EQ(waves[0].X, 195);
  EXPECT_EQ(waves[1].Frame, 18);
  EXPECT_EQ(waves[1].X, 180);
}

struct ShardCase {
  int32_t Meter;
  int32_t Shards;
  int32_t MeterAfter;
};

TEST_F(Chako2MoveTest, TheAirHeavyPaysForItsShardsFromTheMeter) {
  // The first shard needs a meter above 0 and costs 2000, so a meter of 1 goes down to -1999. The
  // second needs more than 5000 left and costs 5000: 7000 leaves exactly 5000 and stops at one
  // shard, while 7001 leaves 5001, pays again and ends at 1.
  const ShardCase cases[] = {{0, 0, 0}, {1, 1, -1999}, {7000, 1, 5000}, {7001, 2, 1}, {30000, 2, 23000}};
  for (const ShardCase& k : cases) {
    Fresh();
    Hover();
    s.Meter = k.Meter;
    const MoveRun r = Run(9, 60);
    EXPECT_EQ(static_cast<int32_t>(Of(okIceShard).size()), k.Shards) << k.Meter;
    EXPECT_EQ(s.Meter, k.MeterAfter) << k.Meter;
    EXPECT_EQ(r.EndStep, 39) << k.Meter;
    if (k.Shards > 0) {
      TBattleObject& shard = BattleObjects[1][Of(okIceShard)[0].Slot];
      EXPECT_EQ(VX(shard).AsInt(), 3);
      EXPECT_EQ(VY(shard).AsInt(), 9);
      EXPECT_FLOAT_EQ(shard.FxAngle, 0.16f);
      EXPECT_EQ(Of(okIceShard)[0].Frame, 6);
    }
  }
  // It ends on landing too.
  Fresh();
  Hover();
  f1->StartMove(9);
  Continue(9, 3);
  // Landing is simulated by clearing Airborne; the next step has to end the move at once instead
  // of running on to step 39.
  s.Airborne = 0;
  Continue(9, 1);
  EXPECT_EQ(s.Move, 0);
  EXPECT_EQ(s.BasicState, bsStand);
}

TEST_F(Chako2MoveTest, DownTurnsTheAirHeavyIntoTheDiveKickWhichReboundsOnAHit) {
  Hover();
  c.KeyDown = 1;
  f1->StartMove(9);
  Continue(9, 1);
  EXPECT_EQ(s.Move, 11);
  EXPECT_EQ(s.SpriteCell, Chako2Cell("dive start"));
  EXPECT_EQ(s.SheetIndex, 0);
  c.KeyDown = 0;
  // The step that turned move 9 into move 11 already counted as frame 1, so eleven more steps
  // reach frame 12, where the box appears.
  Continue(11, 11);
  ASSERT_EQ(Of(okDiveKickBox).size(), 1u);
  EXPECT_EQ(Of(okDiveKickBox)[0].Frame, 12);
  EXPECT_EQ(s.VelocityX, 4);
  // The contact is written by hand; the following step must drop the move and put her in the back
  // dash state with a backward speed.
  s.MoveHit = 1;
  const int32_t x = s.X;
  Continue(11, 1);
  EXPECT_EQ(s.Move, 0);
  EXPECT_EQ(s.BasicState, bsBackDash);
  EXPECT_EQ(s.StateFrame, 2);
  EXPECT_EQ(s.VelocityX, -3);
  EXPECT_EQ(s.GravityDivisor, 36);
  EXPECT_EQ(c.ActionRank, 9);
  EXPECT_EQ(s.X, x + 6 - 3);  // the rebound's 6 forward, then the frame's drift of its new VelocityX
}

TEST_F(Chako2MoveTest, TheDiveKickLandsAndSlidesToItsEndOnFrame230) {
  Hover();
  f1->StartMove(11);
  Continue(11, 4);
  s.Airborne = 0;
  const MoveRun r = Continue(11);
  // She lands after four steps. One step jumps to frame 200 and thirty more run through 230, which
  // makes 31. The seven dust effects fit the same count: (227 - 203) / 4 + 1 = 7.
  EXPECT_EQ(r.EndStep, 31);  // frame 200 on landing, then 201 to 230
  EXPECT_EQ(s.BasicState, bsStand);
  // Landing dust on frames 203, 207, ..., 227.
  EXPECT_EQ(effects.Spawned.size(), 7u);
}

TEST_F(Chako2MoveTest, TheThrowGrabsWithItsOwnNarrowerBox) {
  // Her box spans X + 5 − 10 to X + 5 + 10 on the ground; the body is 36 wide.
  for (const int32_t oppX : {212, 213, 157, 158}) {
    Fresh();
    o.X = oppX;
    f1->OppX = o.X;
    f1->OppBodyTop = o.Y - 90;
    f1->StartMove(mvThrow);
    Continue(mvThrow, 5);
    const bool grabbed = oppX == 212 || oppX == 158;
    // This is her own HitStunFrames, not the opponent's: a successful grab sets it to 1 on the
    // thrower.
    EXPECT_EQ(s.HitStunFrames, grabbed ? 1 : 0) << oppX;
    EXPECT_EQ(o.BasicState == bsThrown, grabbed) << oppX;
  }
  // Whiffed, frame 39 shows her own landing cell.
  Fresh();
  f1->StartMove(mvThrow);
  Continue(mvThrow, 39);
  EXPECT_EQ(s.SpriteCell, Chako2Cell("throw land"));
  EXPECT_EQ(s.SheetIndex, 2);
}

}  // namespace

namespace {

// --- the ice fog -----------------------------------------------------------------------

struct FogCase {
  int32_t Move;
  int32_t Charge;
  std::vector<int32_t> CloudDx;  // from her X at frame 20
  int32_t Mode;
};

TEST_F(Chako2MoveTest, TheFogHopsBackLeavingItsCloudsOnFrame20) {
  const FogCase cases[] = {{21, 0, {20}, 0},
                           {22, 0, {30}, 1},
                           {23, 500, {-10, 70, 150}, 0},
                           {23, 479, {20}, 0}};  // paid for, short of 500 with its own 20: the plain fog
  for (const FogCase& k : cases) {
    SCOPED_TRACE(k.Move * 1000 + k.Charge);
    Fresh();
    // With clouds counted on the stage the fog moves burst them instead of making new ones. Each
    // case leaves its clouds in FogCount, as the check further down shows, so the count is cleared
    // before the next.
    f1->FogCount = 0;
    s.Charge = k.Charge;
    s.Y = GroundY;
    f1->StartMove(k.Move);
    Continue(k.Move, 1);
    // The move that really runs can differ from the one started. Three clouds mean that 23 ran as
    // itself; with one cloud, 22 stays 22 and the rest run as 21, which is where 23 with a charge
    // of 479 ends up.
    const int32_t runs = k.CloudDx.size() == 1 ? (k.Move == 22 ? 22 : 21) : 23;
    EXPECT_EQ(s.Move, runs);
    EXPECT_EQ(SuperFlashActive, runs == 23 ? 1 : 0);
    EXPECT_EQ(c.ActionRank, 45);  // set after the EX flash's 120
    // 200 steps are more than any of these moves needs, so this runs to the end of the move and
    // EndStep is where it stopped.
    const MoveRun r = Continue(runs, 200);
    const std::vector<Spawn> clouds = Of(okFogCloud);
    ASSERT_EQ(clouds.size(), k.CloudDx.size());
    for (size_t i = 0; i < clouds.size(); ++i) {
      EXPECT_EQ(clouds[i].Frame, 20);
      EXPECT_EQ(clouds[i].X, 180 + k.CloudDx[i]);
      EXPECT_EQ(clouds[i].Y, GroundY - 17);
      EXPECT_EQ(Param1(BattleObjects[1][clouds[i].Slot]).AsInt(), k.Mode);
    }
    EXPECT_EQ(f1->FogCount, static_cast<int32_t>(k.CloudDx.size()));
    const std::vector<Spawn> waves = Of(okFrostWave);
    ASSERT_EQ(waves.size(), 3u);
    EXPECT_EQ(waves[0].X, 215);
    EXPECT_EQ(waves[1].X, 210);
    EXPECT_EQ(waves[2].X, 196);
    EXPECT_TRUE(Of(okGreatIceSpike).empty());
    EXPECT_EQ(s.BasicState, bsStand);
    EXPECT_LT(s.X, 180);  // hopped back
    EXPECT_GT(r.EndStep, 20);
  }
}

TEST_F(Chako2MoveTest, InReleaseModeTheFogRaisesAGreatIceSpike) {
  s.ReleaseMode = 1;
  s.Y = GroundY;
  Run(21, 200);
  ASSERT_EQ(Of(okGreatIceSpike).size(), 1u);
  EXPECT_EQ(Of(okGreatIceSpike)[0].X, 180 + 62);
  EXPECT_EQ(Of(okGreatIceSpike)[0].Y, GroundY - 42);
}

TEST_F(Chako2MoveTest, WithCloudsOnTheStageTheFogBurstsThemOnTheGroundOrInTheAir) {
  struct Case {
    bool Air;
    int32_t BurstFrame, EndFrame;
  };
  for (const Case& k : {Case{false, 216, 238}, Case{true, 318, 342}}) {
    SCOPED_TRACE(k.Air);
    Fresh();
    // The count is set by hand and no cloud objects exist, so the test looks at the move alone:
    // which branch it takes and when it raises FogBurst for the clouds to read.
    f1->FogCount = 2;
    // A stale request from an earlier burst is planted so that the clear on the first step can be
    // seen. Left standing, it would burst the clouds before the move reached its burst frame.
    f1->FogBurst = 1;
    s.Y = GroundY;
    if (k.Air) Hover();
    f1->StartMove(22);
    Continue(22, 1);
    EXPECT_EQ(f1->FogBurst, 0);
    EXPECT_EQ(s.MoveFrame, k.Air ? 301 : 201);
    // The first step has already landed on 201 or 301, so the distance to the burst is 216 - 201 =
    // 15 steps on the ground and 318 - 301 = 17 in the air.
    const MoveRun r = Continue(22, k.BurstFrame - (k.Air ? 301 : 201));
    EXPECT_EQ(s.MoveFrame, k.BurstFrame);
    EXPECT_EQ(f1->FogBurst, 1);
    EXPECT_EQ(c.BufferWindow, 12);
    EXPECT_TRUE(Of(okFogCloud).empty());
    const MoveRun end = Continue(22);
    EXPECT_EQ(end.EndStep, k.EndFrame - k.BurstFrame);
    (void)r;
  }
}

}  // namespace

namespace {

// --- the light -----------------------------------------------------------------------

struct LightCase {
  int32_t Move;
  std::vector<int32_t> Angles;  // of the ray pairs, in order
};

TEST_F(Chako2MoveTest, TheLightFiresThreeRayPairsLowOrSteepAndTheExBoth) {
  const LightCase cases[] = {{24, {8, 16, 22}}, {25, {34, 40, 46}}, {26, {8, 16, 22, 34, 40, 46}}};
  for (const LightCase& k : cases) {
    SCOPED_TRACE(k.Move);
    Fresh();
    s.Y = GroundY;
    f1->StartMove(k.Move);
    Continue(k.Move, 1);
    // The move is read back after the first step because 26 does not keep its number: it becomes
    // 24 at frame 6, with the flash running.
    int32_t move = s.Move;
    if (k.Move == 26) {
      EXPECT_EQ(move, 24);
      EXPECT_EQ(s.MoveFrame, 6);
      EXPECT_EQ(SuperFlashActive, 1);
      EXPECT_EQ(f1->MoveName, "EXラピッドライト");
    }
    // One step at a time, so that the number passed to Continue can follow a change of move on the
    // way. The limit of 200 keeps a move that never ends from hanging the test.
    for (int i = 0; i < 200 && s.Move != 0; ++i) {
      Continue(move, 1);
      if (s.Move != 0) move = s.Move;
    }
    EXPECT_EQ(s.BasicState, bsStand);
    const std::vector<Spawn> rays = Of(okLightRay);
    ASSERT_EQ(rays.size(), 2 * k.Angles.size());
    // Rays come in pairs, the forward one first, so pair i sits at entries 2i and 2i + 1. They
    // start 10 pixels either side of her X of 180.
    for (size_t i = 0; i < k.Angles.size(); ++i) {
      const TBattleObject& fwd = BattleObjects[1][rays[2 * i].Slot];
      const TBattleObject& back = BattleObjects[1][rays[2 * i + 1].Slot];
      EXPECT_EQ(rays[2 * i].X, 190);
      EXPECT_EQ(rays[2 * i + 1].X, 170);
      EXPECT_EQ(rays[2 * i].Y, 365);
      EXPECT_EQ(fwd.Direction, 1);
      EXPECT_EQ(back.Direction, -1);
      // The table's angles are in 1/256 units: 8 is 0.03125. The forward ray carries the negative
      // value and the backward ray the positive one, which makes them mirror images.
      EXPECT_FLOAT_EQ(fwd.FxAngle, -k.Angles[i] / 256.0f) << i;
      EXPECT_FLOAT_EQ(back.FxAngle, k.Angles[i] / 256.0f) << i;
    }
    // One column goes with every three pairs, so the low and the steep light have one and the EX,
    // with six pairs, has two.
    EXPECT_EQ(Of(okLightColumn).size(), k.Angles.size() / 3);
    EXPECT_EQ(Of(okLightColumn)[0].Y, 370);
  }
}

TEST_F(Chako2MoveTest, TheRaysMirrorThroughFacingNotSpriteDir) {
  s.SpriteDir = 1;
  // SpriteDir and Facing are set against each other on purpose. The last spawn argument picks the
  // forward (0) or backward (1) ray, and both must take their direction from Facing, so the
  // forward one goes left here.
  s.Facing = -1;
  const int32_t fwd = f1->SpawnObject(okLightRay, 200, 365, 0, 0.0f);
  const int32_t back = f1->SpawnObject(okLightRay, 200, 365, 0, 1.0f);
  EXPECT_EQ(BattleObjects[1][fwd].Direction, -1);
  EXPECT_EQ(BattleObjects[1][back].Direction, 1);
  // At angle 0 the whole speed of 12 is horizontal; the sign comes from the direction and the
  // vertical part is zero up to rounding.
  EXPECT_FLOAT_EQ(BattleObjects[1][fwd].FxVX, -12.0f);
  EXPECT_NEAR(BattleObjects[1][fwd].FxVY, 0.0f, 1e-6);
}

}  // namespace

namespace {

// --- the counter, the stance and the super release -----------------------------------

TEST_F(Chako2MoveTest, TheCounterHopsBackRaisingMonolithsAndLandsAsSoonAsItTouchesDown) {
  s.Y = GroundY;
  const MoveRun r = Run(mvGuardCancel, 200);
  EXPECT_EQ(f1->MoveName, "アイスモノリス");
  const std::vector<Spawn> blocks = Of(okMonolith);
  ASSERT_FALSE(blocks.empty());
  EXPECT_EQ(blocks[0].Frame, 12);
  EXPECT_EQ(blocks[0].Y, 370);
  EXPECT_EQ(blocks[0].X, 180 - 4 + 30);  // back one pixel a frame from frame 8
  EXPECT_EQ(s.BasicState, bsLanding);
  EXPECT_EQ(s.Invulnerable, 0);
  EXPECT_GT(r.EndStep, 14);
  EXPECT_EQ(s.Airborne, 0);
  // Still in the air, it raises all three and ends on frame 100.
  Fresh();
  Hover();
  // So far up that 200 steps cannot bring her down. The landing check never cuts the move short,
  // and all three blocks and the end on frame 100 can be seen.
  s.Y = -100000;
  const MoveRun air = Run(mvGuardCancel, 200);
  const std::vector<Spawn> all = Of(okMonolith);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[1].Frame, 18);
  EXPECT_EQ(all[2].Frame, 24);
  // Six frames lie between the two blocks and she drifts back one pixel in each, so a block placed
  // 50 further out ends up 44 from the one before.
  EXPECT_EQ(all[2].X - all[1].X, 50 - 6);
  EXPECT_EQ(air.EndStep, 100);
  EXPECT_EQ(c.ActionRank, 0);
}

TEST_F(Chako2MoveTest, HerStanceLeansForwardSetsNoTimerAndGainsOnlyItsCharge) {
  s.Meter = 1000;
  // D must not be held before the charge-up is wanted, because pressing it is what sends the
  // stance to frame 200. It is pressed for one step below and let go again.
  c.ButtonHold[3] = 0;
  f1->StartMove(63);
  Continue(63, 15);
  EXPECT_EQ(s.SpriteCell, ChakoCell("stance 4"));
  EXPECT_EQ(s.DrawShiftX, 1);
  EXPECT_EQ(s.SpecialTimer, 0);
  Continue(63, 20);
  c.ButtonHold[3] = 1;  // D: the charge-up
  Continue(63, 1);
  c.ButtonHold[3] = 0;
  EXPECT_EQ(s.MoveFrame, 200);
  const int32_t charge = s.Charge;
  const MoveRun r = Continue(63);
  EXPECT_EQ(r.EndStep, 75);
  // The baseline was taken after the jump to frame 200, so the 50 is what the charge-up alone
  // adds. The meter staying at 1000 shows that nothing goes there.
  EXPECT_EQ(s.Charge, charge + 50);
  EXPECT_EQ(s.Meter, 1000);
}

TEST_F(Chako2MoveTest, HerSuperReleaseStartsOnFrame12AndEndsOn51) {
  s.ReleaseGauge = 0;
  f1->StartMove(mvSuperRelease);
  Continue(mvSuperRelease, 1);
  EXPECT_EQ(s.SpriteCell, Chako2Cell("release start"));
  EXPECT_EQ(s.Invulnerable, 1);
  Continue(mvSuperRelease, 5);
  EXPECT_EQ(s.SheetIndex, 7);
  EXPECT_EQ(s.DrawShiftX, 7);
  // 1 + 5 + 5 = 11 steps have run here, the last on which ReleaseMode must not yet be 2. The next
  // step is frame 12 and switches it, leaving 51 - 12 = 39 steps to the end.
  Continue(mvSuperRelease, 5);
  EXPECT_NE(s.ReleaseMode, 2);
  Continue(mvSuperRelease, 1);
  EXPECT_EQ(s.ReleaseMode, 2);
  const MoveRun r = Continue(mvSuperRelease);
  EXPECT_EQ(r.EndStep, 51 - 12);
}

}  // namespace

namespace {

// --- the summon and the super --------------------------------------------------------

TEST_F(Chako2MoveTest, TheSummonCallsItsCreatureOnFrame12AndEndsOn67) {
  for (const int32_t move : {27, 28, 29}) {
    SCOPED_TRACE(move);
    Fresh();
    s.Y = GroundY;
    const int32_t charge = s.Charge;
    f1->StartMove(move);
    Continue(move, 1);
    EXPECT_EQ(f1->Own.SummonReset, 1);  // the earlier summons vanish
    EXPECT_EQ(s.RecoveryTimer, 12);
    EXPECT_EQ(c.ActionRank, move == 29 ? 120 : 99);  // the EX flash's rank
    EXPECT_EQ(f1->MoveName, "神風召喚α");
    EXPECT_EQ(SuperFlashActive, move == 29 ? 1 : 0);
    // Without this the pause left by the EX flash would hold the move on frame 1, and the step
    // counts below would hold for 27 and 28 but not for 29.
    s.HitPause = 0;  // past the EX flash's pause
    Continue(move, 1);
    EXPECT_EQ(SuperFlashActive, 0);
    Continue(move, 3);
    EXPECT_EQ(f1->Own.SummonReset, 1);
    Continue(move, 1);
    EXPECT_EQ(f1->Own.SummonReset, 0);  // frame 6
    EXPECT_EQ(s.SheetIndex, 2);
    EXPECT_EQ(s.DrawShiftX, 5);
    const MoveRun r = Continue(move);
    // The kind of the creature follows from the number of the move: 27 calls kind 30, 28 calls 31
    // and 29 calls 32. Renumbering either the moves or the kinds would break this.
    const std::vector<Spawn> creature = Of(move + 3);
    ASSERT_EQ(creature.size(), 1u);
    EXPECT_EQ(creature[0].Frame, 12);
    EXPECT_EQ(creature[0].X, 180 + 38);
    EXPECT_EQ(creature[0].Y, GroundY - 88);
    EXPECT_EQ(r.EndStep, 67 - 6);
    // Six steps have already run, so a frame is looked up six lower in this run: frame 12 is step
    // 6 and frame 61 is step 55.
    EXPECT_EQ(r.RankAt.at(12 - 6), 25);
    EXPECT_EQ(r.RankAt.at(24 - 6), 15);
    EXPECT_EQ(r.RankAt.at(61 - 6), 8);
    if (move != 29) {
      EXPECT_EQ(s.Charge - charge, 20);
    }
    EXPECT_EQ(s.DrawShiftX, 0);
    EXPECT_EQ(s.BasicState, bsStand);
    // Only the EX leaves after-images, every sixth frame.
    EXPECT_EQ(Of(okAfterImage).size(), move == 29 ? 11u : 0u);
  }
}

struct SuperCase {
  int32_t HP;
  std::vector<int32_t> ChargeUp;  // MoveFrame after each step until the flash
};

TEST_F(Chako2MoveTest, TheSupersChargeUpShortensWithHerHP) {
  std::vector<int32_t> full;
  // At full HP the one jump is on step 50, which shows frame 58 instead of 50. The lead-up
  // therefore takes 50 + 12 = 62 steps, against 41 at 2700 HP and 15 at 499.
  for (int32_t f = 1; f <= 50; ++f) full.push_back(f == 50 ? 58 : f);
  for (int32_t f = 59; f <= 70; ++f) full.push_back(f);
  const SuperCase cases[] = {
      {5000, full},
      {499, {1, 2, 3, 4, 5, 11, 17, 23, 29, 36, 42, 62, 63, 69, 70}},
      // At 2500 to 2999 the step of frame 24 does not jump, the step of frame 30 does.
      {2700, {1,  2,  3,  4,  5,  11, 17, 23, 24, 25, 26, 27, 28, 29, 36, 37, 38, 39, 40, 41, 42,
              43, 44, 45, 46, 47, 48, 49, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70}},
  };
  for (const SuperCase& k : cases) {
    SCOPED_TRACE(k.HP);
    Fresh();
    s.Y = GroundY;
    s.HP = k.HP;
    s.Charge = 300;
    f1->StartMove(66);
    const MoveRun r = Continue(66, static_cast<int32_t>(k.ChargeUp.size()));
    std::vector<int32_t> frames;
    for (const auto& [step, frame] : r.FrameAt) frames.push_back(frame);
    EXPECT_EQ(frames, k.ChargeUp);
    EXPECT_EQ(s.RecoveryTimer, k.HP < 3000 ? 18 : 35);
    EXPECT_EQ(SuperFlashActive, 1);  // the flash comes on the last step
    // The move first adds 20 and then halves the total: 300 becomes 320 and then 160. Halving
    // first would give 170.
    EXPECT_EQ(s.Charge, (300 + 20) / 2);
    EXPECT_EQ(f1->MoveName, "アストラルフレア");
    EXPECT_EQ(Of(okCutIn).size(), 1u);
    // Started on the ground she rose a pixel a frame, then hangs.
    EXPECT_EQ(s.Y, GroundY - static_cast<int32_t>(k.ChargeUp.size()) + 1);
    EXPECT_EQ(s.Airborne, 0);
  }
}

TEST_F(Chako2MoveTest, TheSuperFreezesTheOpponentWhileTheFlareFallsAndEndsOnFrame361) {
  s.Y = GroundY;
  // Low HP takes the shortest charge-up, so 15 steps reach frame 70, where the flash comes. From
  // there the frames count one by one, and the steps below are plain differences.
  s.HP = 400;
  f1->StartMove(66);
  Continue(66, 15);
  ASSERT_EQ(s.MoveFrame, 70);
  Continue(66, 40);
  EXPECT_EQ(s.MoveFrame, 110);
  EXPECT_EQ(o.Frozen, 1);
  EXPECT_EQ(o.ObjectsFrozen, 1);
  EXPECT_EQ(s.Invulnerable, 1);
  EXPECT_EQ(SuperFlashActive, 0);
  Continue(66, 10);
  const std::vector<Spawn> flare = Of(okAstralFlare);
  ASSERT_EQ(flare.size(), 1u);
  EXPECT_EQ(flare[0].Frame, 120);
  EXPECT_EQ(flare[0].X, 250);
  EXPECT_EQ(flare[0].Y, 200);
  EXPECT_FLOAT_EQ(Scale(BattleObjects[1][flare[0].Slot]).AsFloat(), 0.5f);
  Continue(66, 10);
  EXPECT_EQ(o.Frozen, 0);
  EXPECT_EQ(o.ObjectsFrozen, 0);
  // Sparkles on odd frames outside 140 to 320.
  for (const Spawn& sp : Of(okSparkle)) {
    EXPECT_EQ(sp.Frame % 2, 1) << sp.Frame;
    EXPECT_TRUE(sp.Frame < 140 || sp.Frame > 320) << sp.Frame;
  }
  Continue(66, 360 - 130);
  ASSERT_EQ(s.MoveFrame, 360);
  for (auto& obj : BattleObjects[1]) obj = TBattleObject{};  // room for the last frame's spawns
  Spawns.clear();
  const MoveRun r = Continue(66);
  EXPECT_EQ(r.EndStep, 1);
  ASSERT_EQ(Of(okSparkle).size(), 1u);  // the ending frame is odd: its sparkle comes too
  EXPECT_EQ(Of(okSparkle)[0].Frame, 361);
  EXPECT_EQ(s.BasicState, bsStand);
  EXPECT_EQ(BattleInfo.FlashTimer, 0);
  EXPECT_LT(s.X, 180);  // the hop back of frame 307
}

TEST_F(Chako2MoveTest, StartedInTheAirTheSuperHangsWithoutRising) {
  Hover();
  s.HP = 6000;
  // With 6000 HP the charge-up has its full length, so the 21 steps run here stay inside it.
  f1->StartMove(66);
  Continue(66, 1);
  EXPECT_EQ(s.HitStunFrames, 1);
  EXPECT_EQ(s.GravityDivisor, 160);
  EXPECT_EQ(s.JumpVelocity, 0);
  const int32_t y = s.Y;
  Continue(66, 20);
  // Y grows downward, so a value not below the old one means she has not risen; a slow sink is
  // allowed.
  EXPECT_GE(s.Y, y);  // no rise of her own
}

}  // namespace
