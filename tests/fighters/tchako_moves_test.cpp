// Tchako's moves: what each normal sends and when, its ranks, end frame and hit-pause
// buffer; the cancels (the hopping kick, the slide's jump, the air jumps, the dive
// kick), the standing C's throw and cost, the throw's four blows; the specials,
// the stance, the counter, the super's phases and the release moves.
#include <map>
#include <vector>

#include "fakes/battle_fakes.h"
#include "fighters/chako_fixture.h"
#include "fighters/tchako/tchako.h"
#include "media/random.h"
#include "state/game_state.h"

using namespace chako;

namespace {

using Spawn = ChakoSpawn;
using MoveRun = ChakoMoveRun;
class ChakoMoveTest : public ChakoMoveFixture<Tchako> {};

// --- normals -----------------------------------------------------------------------

struct NormalCase {
  int32_t Move;
  bool Air;
  int32_t BoxFrame, BoxKind;
  int32_t BoxDx, BoxDy;   // where the box stands, from the fighter's start
  int32_t EndStep;
  int32_t Charge;
  std::map<int32_t, int32_t> Ranks;  // ActionRank after these steps
  int32_t PauseBuffer;    // BufferWindow while held (−1: the move has no hold)
  int32_t EndState;
};

const NormalCase kNormals[] = {
    {1, false, 4, okBox, 17, -48, 17, 3, {{1, 6}, {7, 6}, {8, 2}, {10, 1}}, 8, bsStand},
    {2, false, 10, okBox, 24, -35, 29, 4, {{1, 9}, {10, 4}, {25, 3}}, 12, bsStand},
    {3, false, 8, okSlash, 24, -56, 50, 0, {{1, 12}, {19, 7}, {25, 6}}, -1, bsStand},
    {4, false, 4, okBox, 13, -27, 15, 3, {{1, 9}, {4, 3}, {9, 2}}, 9, bsCrouch},
    {5, false, 5, okBox, 34, -15, 22, 4, {{1, 9}, {7, 5}}, 11, bsCrouch},
    {6, false, 14, okSlideBox, 7 + 27, -15, 49, 5, {{1, 12}, {14, 9}}, 11, bsCrouch},
    {7, true, 4, okAirBox, -32, -4 - 10, 21, 3, {{1, 6}, {6, 3}, {15, 1}}, 12, bsAirborne},
    {8, true, 5, okSpinKick, 12, -5 - 41, 19, 4, {{1, 6}, {8, 6}, {9, 4}}, 12, bsAirborne},  // frame 9 lowers it by 2
    {9, true, 8, okDiveWave, 2, -76, 39, 5, {{1, 15}, {10, 9}}, 12, bsAirborne},  // after two frames of drift and lift
    {12, false, 12, okHopKickBox, 4 + 4 * 6 + 8, -35 - 31, 45, 4, {{1, 9}, {20, 3}, {34, 2}, {38, 3}}, 12, bsStand},  // hopping since frame 5
};

class ChakoNormalTest : public ChakoMoveTest, public ::testing::WithParamInterface<NormalCase> {};

TEST_P(ChakoNormalTest, BoxRanksChargeAndEnd) {
  const NormalCase& k = GetParam();
  if (k.Air) Hover();
  const int32_t x0 = s.X;
  const int32_t y0 = s.Y;
  s.Meter = 30000;
  const MoveRun r = Run(k.Move);
  ASSERT_FALSE(Of(k.BoxKind).empty());
  const Spawn box = Of(k.BoxKind).front();
  EXPECT_EQ(box.Frame, k.BoxFrame);
  EXPECT_EQ(box.X, x0 + k.BoxDx);
  EXPECT_EQ(box.Y, y0 + k.BoxDy);
  EXPECT_EQ(r.EndStep, k.EndStep);
  EXPECT_EQ(r.ChargeGained, k.Charge);
  for (const auto& [step, rank] : k.Ranks) EXPECT_EQ(r.RankAt.at(step), rank) << "step " << step;
  EXPECT_EQ(s.BasicState, k.EndState);
  EXPECT_EQ(s.Move, 0);
  if (k.EndState == bsCrouch) {
    EXPECT_EQ(s.StateFrame, 9);
  }
  if (k.Move == 3) {
    EXPECT_EQ(s.Meter, 20000);
  }
}

TEST_P(ChakoNormalTest, HitPauseHoldsTheMoveAndWidensItsBuffer) {
  const NormalCase& k = GetParam();
  if (k.PauseBuffer < 0) return;  // the standing C has no hold
  if (k.Air) Hover();
  f1->StartMove(k.Move);
  c.BufferWindow = 77;
  const MoveRun r = Continue(k.Move, k.BoxFrame + 6, k.BoxFrame + 1, 6);
  EXPECT_EQ(c.BufferWindow, k.PauseBuffer);
  EXPECT_EQ(r.FrameAt.at(k.BoxFrame + 6), k.BoxFrame) << "held on its frame";
}

INSTANTIATE_TEST_SUITE_P(ChakoNormals, ChakoNormalTest, ::testing::ValuesIn(kNormals));

TEST_F(ChakoMoveTest, TheStandingBWithForwardIsTheHoppingKickAndBAgainChainsIntoIt) {
  c.AxisX = 1;  // forward held at the start
  MoveRun r = Run(2);
  EXPECT_EQ(r.EndStep, 1);
  EXPECT_EQ(s.Move, 12);
  EXPECT_EQ(s.SheetIndex, 2);
  EXPECT_EQ(s.SpriteCell, ChakoCell("kick start"));

  for (const int32_t at : {9, 10, 29}) {
    Fresh();
    c.AxisX = 0;
    f1->StartMove(2);
    Continue(2, at - 1);
    c.AxisX = 1;
    c.ButtonHold[1] = 1;  // B again, forward held
    r = Continue(2, 1);
    EXPECT_EQ(s.Move, at >= 10 ? 12 : 2) << at;
    c.ButtonHold[1] = 0;
  }
}

TEST_F(ChakoMoveTest, TheSlideJumpsOnlyAfterItConnectedAndFromItsFrame19) {
  for (const bool hit : {false, true}) {
    for (const int32_t at : {18, 19}) {
      Fresh();
      f1->StartMove(6);
      Continue(6, at - 1);
      s.MoveHit = hit ? 1 : 0;
      c.KeyUp = 1;
      Continue(6, 1);
      const bool jumps = hit && at >= 19;
      EXPECT_EQ(s.Move, jumps ? 0 : 6) << hit << " " << at;
      if (jumps) {
        EXPECT_EQ(s.BasicState, bsAirborne);
        EXPECT_EQ(c.ActionRank, 9);
        ASSERT_EQ(Of(okAfterImageEmitter).size(), 1u);
        EXPECT_EQ(Param1(BattleObjects[1][Of(okAfterImageEmitter)[0].Slot]).AsInt(), 999);
      }
      c.KeyUp = 0;
    }
  }
}

struct AirJumpCase {
  int32_t Move;
  int32_t At;        // the step on which up is pressed again
  bool Jumps;
  int32_t RankAfter;
};

TEST_F(ChakoMoveTest, AirNormalsGiveTheAirJumpOnlyWithUpReleasedAndTheirRankLowEnough) {
  const AirJumpCase cases[] = {
      // The test comes before the frame's own rank: the air A's rank 1 of frame 15 and
      // the air B's lowering by 2 on frame 9 (6 to 4) count from the next frame.
      {7, 15, false, 1}, {7, 16, true, 0}, {8, 9, false, 4}, {8, 10, true, 8},
  };
  for (const AirJumpCase& k : cases) {
    SCOPED_TRACE(k.Move * 100 + k.At);
    Fresh();
    Hover();
    c.KeyUp = 0;  // released since leaving the ground
    f1->StartMove(k.Move);
    Continue(k.Move, k.At - 1);
    EXPECT_EQ(f1->Own.AirJumpState, 1);
    c.KeyUp = 1;
    Continue(k.Move, 1);
    EXPECT_EQ(s.Move == 0 && s.BasicState == Tchako::kAirJumpState, k.Jumps);
    EXPECT_EQ(f1->Own.AirJumpState, k.Jumps ? 3 : 1);
    EXPECT_EQ(c.ActionRank, k.RankAfter);
  }
  // The spinning kick's contact took 1 from the rank before frame 9: it lowers that by 2.
  Fresh();
  Hover();
  f1->StartMove(8);
  Continue(8, 8);
  c.ActionRank -= 1;
  Continue(8, 1);
  EXPECT_EQ(c.ActionRank, 6 - 1 - 2);
  // Up held since the take-off: no air jump at all.
  Fresh();
  Hover();
  c.KeyUp = 1;
  f1->StartMove(7);
  Continue(7, 20);
  EXPECT_EQ(f1->Own.AirJumpState, 0);
  EXPECT_NE(s.BasicState, Tchako::kAirJumpState);
}

TEST_F(ChakoMoveTest, AnAirNormalEndsOnLandingAndKeepsDrifting) {
  Hover();
  s.VelocityX = 3;
  const int32_t x0 = s.X;
  f1->StartMove(7);
  Continue(7, 3);
  EXPECT_EQ(s.X, x0 + 9);
  s.Airborne = 0;
  const MoveRun r = Continue(7, 1);
  EXPECT_EQ(r.EndStep, 1);
  EXPECT_EQ(s.X, x0 + 12);  // the ending frame drifts too
  EXPECT_EQ(s.BasicState, bsStand);
}

TEST_F(ChakoMoveTest, TheDiveKickBouncesOffAConnectionOrLandsIntoTheSlide) {
  Hover();
  c.KeyDown = 1;
  f1->StartMove(9);
  Continue(9, 1);
  EXPECT_EQ(s.Move, 11);
  EXPECT_EQ(s.RecoveryTimer, 5);
  c.KeyDown = 0;
  Continue(11, 4);
  ASSERT_EQ(Of(okDiveKickBox).size(), 1u);
  EXPECT_EQ(Of(okDiveKickBox)[0].Frame, 5);
  // It connects: a hop back off the opponent into the back dash's frame 2.
  s.MoveHit = 1;
  const int32_t x = s.X;
  Continue(11, 1);
  EXPECT_EQ(s.Move, 0);
  EXPECT_EQ(s.BasicState, bsBackDash);
  EXPECT_EQ(s.StateFrame, 2);
  EXPECT_EQ(s.VelocityX, -2);
  EXPECT_EQ(s.X, x + 4);
  EXPECT_EQ(s.GravityDivisor, 42);

  // No connection: on landing it goes on as the crouching C from frame 21.
  Fresh();
  Hover();
  f1->StartMove(11);
  Continue(11, 10);
  s.Airborne = 0;
  Continue(11, 1);
  EXPECT_EQ(s.Move, 6);
  EXPECT_EQ(s.MoveFrame, 20);
  ASSERT_EQ(Of(okLandingBurst).size(), 1u);
  const MoveRun r = Continue(6);
  EXPECT_EQ(r.EndStep, 49 - 20);
  EXPECT_EQ(Of(okPuff).size(), 1u);  // the slide's puff at its frame 23
}

// --- the standing C and the throw -----------------------------------------------------

TEST_F(ChakoMoveTest, TheStandingCThrowsWithADirectionNextToAnOpponentWhoDoesNotGuard) {
  struct Case {
    int32_t AxisX;
    uint8_t Guard;
    bool Throws;
  };
  for (const Case& k : {Case{1, 0, true}, Case{-1, 0, true}, Case{0, 0, false}, Case{1, 1, false}}) {
    Fresh();
    OpponentAt(s.X + 20);
    o.GuardStance = k.Guard;
    s.Meter = 0;
    c.AxisX = k.AxisX;
    Run(3, 1);
    EXPECT_EQ(s.Move, k.Throws ? 10 : 3);
    EXPECT_EQ(s.Meter, k.Throws ? 0 : -10000);  // the slash costs 10000, meter or not
    if (k.Throws) {
      EXPECT_EQ(c.ActionRank, 30);
    }
  }
}

TEST_F(ChakoMoveTest, TheThrowHopsOnTheOpponentGivesFourBlowsAndKicksItAway) {
  OpponentAt(s.X + 20);
  c.AxisX = 1;
  Run(3, 1);
  ASSERT_EQ(s.Move, 10);
  effects.Spawned.clear();
  Continue(10, 14);
  EXPECT_EQ(s.MoveFrame, 100);  // grabbed on frame 5: on to the blows
  const int32_t stun = o.StunGauge;
  Continue(10, 13);  // frames 101-113: the stun gauge drains by 3 a frame
  EXPECT_EQ(o.StunGauge, stun - 3 * 13);
  const MoveRun r = Continue(10);
  EXPECT_EQ(o.BasicState, bsThrown);
  // The grab's spark, four blows' sparks; the opponent's held pose swaps 3 and 2 each blow.
  int32_t sparks = 0;
  for (const SpawnedEffect& e : effects.Spawned) sparks += e.Kind == 1 ? 1 : 0;
  EXPECT_EQ(sparks, 5);
  EXPECT_EQ(s.Move, 0);
  // Frames 114-135 with 116-125 four times: 22 + 3 × 10 steps.
  EXPECT_EQ(r.EndStep, 22 + 30);
  EXPECT_EQ(PlayerControl[2].InputLocked, 0);
  EXPECT_EQ(o.Airborne, 1);
  EXPECT_EQ(s.NoPush, 0);
  EXPECT_EQ(s.Invulnerable, 0);
}

TEST_F(ChakoMoveTest, AMissedThrowIsAHopThatEndsOnFrame52) {
  OpponentAt(s.X + 20);
  o.Juggled = 1;  // no grab test against a juggled opponent
  s.MoveFrame = 0;
  const MoveRun r = Run(10);
  EXPECT_EQ(r.EndStep, 52);
  EXPECT_NE(o.BasicState, bsThrown);
  EXPECT_EQ(s.HitStunFrames, 0);
}

// --- specials ------------------------------------------------------------------------

TEST_F(ChakoMoveTest, TheIceMovesSpawnTheirIceOnFrame32AndLast86Or111Frames) {
  struct Case {
    int32_t Move, Kind, Reach, Steps;
  };
  // The EX move holds 12 frames in its flash before its second frame.
  for (const Case& k : {Case{21, okIceFrog, 50, 86}, Case{22, okIceFrog, 70, 86}, Case{23, okIceEmitter, 20, 111 + 12}}) {
    Fresh();
    f1->Own.PillarCooldown = 5;
    const MoveRun r = Run(k.Move);
    EXPECT_EQ(r.EndStep, k.Steps) << k.Move;
    ASSERT_EQ(Of(k.Kind).size(), 1u);
    EXPECT_EQ(Of(k.Kind)[0].Frame, 32);
    EXPECT_EQ(Of(k.Kind)[0].X, 180 + k.Reach);
    EXPECT_EQ(Of(k.Kind)[0].Y, 325);
    EXPECT_EQ(Of(okPuff).size(), 1u);
    EXPECT_EQ(f1->MoveName, k.Move == 23 ? ChakoNameIceRegion : ChakoNameIceFrog);
    if (k.Move == 23) {
      EXPECT_EQ(f1->Own.PillarCooldown, 0);
      EXPECT_EQ(SuperFlashActive, 0);
      EXPECT_EQ(s.ObjectsFrozen, 0);
      EXPECT_EQ(o.ObjectsFrozen, 0);
    }
  }
}

TEST_F(ChakoMoveTest, OneDrawChoosesTheIceMovesLine) {
  for (uint32_t seed = 1; seed < 40; ++seed) {
    Fresh();
    RandSeed = seed;
    TRandomGenerator g{seed};
    const bool named = g.Random(2) != 0;
    if (!named) g.Random(2);  // the random line draws its entry
    Run(21, 1);
    EXPECT_EQ(s.HitStunFrames, named ? 1 : 0) << seed;
    EXPECT_EQ(RandSeed, g.Seed) << seed;
  }
}

TEST_F(ChakoMoveTest, TheArrowShootsOnFrame42AndTheExArrowDarkensTheScreen) {
  for (const int32_t move : {24, 25}) {
    Fresh();
    const MoveRun r = Run(move);
    EXPECT_EQ(r.EndStep, 74);
    ASSERT_EQ(Of(okBow).size(), 1u);
    EXPECT_EQ(Of(okBow)[0].Frame, 10);
    ASSERT_EQ(Of(okArrow).size(), 1u);
    EXPECT_EQ(Of(okArrow)[0].Frame, 42);
    EXPECT_EQ(Of(okArrow)[0].X, 180 - 2 + 15);
    EXPECT_EQ(VX(BattleObjects[1][Of(okArrow)[0].Slot]).AsInt(), move == 24 ? 5 : 8);
    EXPECT_EQ(s.X, 180 - 2 - 8);  // the recoil
    EXPECT_EQ(f1->MoveName, ChakoNameArrow);
  }
  Fresh();
  s.ReleaseMode = 2;
  s.Charge = 600;
  f1->StartMove(26);
  Continue(26, 5);  // frames 1, 2, then 6 to 8
  EXPECT_EQ(s.MoveFrame, 8);
  Continue(26, 2);  // frame 10: the bow, the EX flash and its refund
  ASSERT_EQ(Of(okBow).size(), 1u);
  const TBattleObject& bow = BattleObjects[1][Of(okBow)[0].Slot];
  EXPECT_EQ(Param1(const_cast<TBattleObject&>(bow)).AsInt(), 1);
  EXPECT_FLOAT_EQ(bow.FxAngle, -0.05f);
  EXPECT_EQ(s.Charge, 600 + 35 - 200 + 100);  // its gain, the flash's share, the refund
  EXPECT_EQ(s.Invulnerable, 1);
  Continue(26, 13);  // the flash's hold, then frame 11
  EXPECT_EQ(s.MoveFrame, 19);
  EXPECT_EQ(BattleInfo.FlashTimer, 50);
  EXPECT_EQ(BattleInfo.FlashColor, 0x77000000u);
  EXPECT_EQ(SuperFlashActive, 0);
  Continue(26, 30);
  ASSERT_EQ(Of(okExArrow).size(), 1u);
  EXPECT_EQ(Of(okExArrow)[0].Frame, 42);
  EXPECT_EQ(Of(okExArrow)[0].X, 180 - 2 + 11);
}

TEST_F(ChakoMoveTest, ASummonClearsTheOldOnesSpawnsItsCreatureOnFrame11AndEndsOn69) {
  for (const int32_t move : {27, 28, 29}) {
    Fresh();
    f1->StartMove(move);
    Continue(move, 1);
    EXPECT_EQ(f1->Own.SummonReset, 1);
    const MoveRun r = Continue(move);
    EXPECT_EQ(f1->Own.SummonReset, 0);
    ASSERT_EQ(Of(move + 3).size(), 1u);
    EXPECT_EQ(Of(move + 3)[0].Frame, 11);
    EXPECT_EQ(Of(move + 3)[0].X, 180 + 38);
    EXPECT_EQ(Of(move + 3)[0].Y, GroundY - 88);
    EXPECT_EQ(r.EndStep + 1, move == 29 ? 69 + 12 : 69);
    // The EX summon leaves an after-image every sixth frame.
    EXPECT_EQ(Of(okAfterImage).size(), move == 29 ? 11u : 0u);
    EXPECT_EQ(f1->MoveName, ChakoNameSummon);
  }
}

TEST_F(ChakoMoveTest, TheCounterRaisesItsPillarOnFrame14AndIsInvulnerableToFrame29) {
  const MoveRun r = Run(mvGuardCancel);
  EXPECT_EQ(r.EndStep, 71);
  ASSERT_EQ(Of(okRimePillar).size(), 1u);
  EXPECT_EQ(Of(okRimePillar)[0].Frame, 14);
  EXPECT_EQ(Of(okRimePillar)[0].X, 188);
  EXPECT_EQ(Of(okRimePillar)[0].Y, 325);
  EXPECT_EQ(f1->MoveName, ChakoNameHardRime);
  Fresh();
  f1->StartMove(mvGuardCancel);
  Continue(mvGuardCancel, 29);
  EXPECT_EQ(s.Invulnerable, 1);
  Continue(mvGuardCancel, 1);
  EXPECT_EQ(s.Invulnerable, 0);
}

TEST_F(ChakoMoveTest, TheStanceChargesOnAFreshDOnly) {
  // Left alone it ends on its frame 120 (frames 1-61, then 101-120).
  MoveRun r = Run(Tchako::kStanceMove, 1);
  EXPECT_EQ(s.SpecialTimer, 199);
  r = Continue(Tchako::kStanceMove);
  EXPECT_EQ(r.EndStep + 1, 61 + 20);

  // A fresh D on frame 40: the charge-up, 5800 meter and 50 charge.
  Fresh();
  s.Meter = 0;
  s.Charge = 100;
  f1->StartMove(Tchako::kStanceMove);
  Continue(Tchako::kStanceMove, 39);
  c.ButtonHold[3] = 1;
  r = Continue(Tchako::kStanceMove);
  EXPECT_EQ(r.EndStep, 1 + 75);  // frame 40, then 201 to 275
  EXPECT_EQ(s.Meter, 5800);
  EXPECT_EQ(s.Charge, 150);

  // A D held from before counts for nothing.
  Fresh();
  f1->StartMove(Tchako::kStanceMove);
  Continue(Tchako::kStanceMove, 39);
  c.ButtonHold[3] = 5;
  r = Continue(Tchako::kStanceMove);
  EXPECT_EQ(r.EndStep, 22 + 20);  // frames 40-61, then 101-120
}

// --- the super -----------------------------------------------------------------------

TEST_F(ChakoMoveTest, TheSuperWithoutATornadoHitMakesThreePassesAndRecovers) {
  const MoveRun r = Run(mvSuper);
  // 1-106, twice 73-106, then 395-401.
  EXPECT_EQ(r.EndStep, 106 + 34 + 34 + 7);
  ASSERT_EQ(Of(okCutIn).size(), 1u);
  EXPECT_EQ(Of(okCutIn)[0].Frame, 20);
  ASSERT_EQ(Of(okTornado).size(), 1u);
  EXPECT_EQ(Of(okTornado)[0].Frame, 67);
  EXPECT_EQ(Of(okTornado)[0].Y, GroundY);
  EXPECT_EQ(BattleInfo.FlashTimer, 0);
  EXPECT_EQ(f1->MoveName, ChakoNameSuper);
}

TEST_F(ChakoMoveTest, AfterATornadoHitTheSuperMakesSevenPassesUnlessTheOpponentFalls) {
  f1->StartMove(mvSuper);
  Continue(mvSuper, 80);
  f1->Own.SuperStage = 1;
  const MoveRun r = Continue(mvSuper);
  // The rest of the first pass (81-106), six passes of 73-106, then 395-401.
  EXPECT_EQ(r.EndStep, 26 + 6 * 34 + 7);

  // The opponent caught and falling: on to the pillars, a pillar every 13 frames while
  // it stays juggled in range, the finish once it leaves it.
  Fresh();
  f1->StartMove(mvSuper);
  Continue(mvSuper, 80);
  f1->Own.SuperStage = 1;
  o.Juggled = 1;
  o.VelocityY = 4;
  o.Y = 200;
  o.X = 200;
  CameraX = 0;
  Continue(mvSuper, 1);
  EXPECT_EQ(s.MoveFrame, 200);
  o.VelocityY = 0;
  Continue(mvSuper, 27 + 13);  // 201-227, and 228-233 with 221-227
  EXPECT_EQ(Of(okSuperPillar).size(), 3u);
  EXPECT_EQ(Of(okSuperPillar)[0].Frame, 215);
  EXPECT_EQ(Of(okSuperPillar)[1].Frame, 227);
  EXPECT_EQ(Of(okSuperPillar)[0].X, 200);
  o.X = 295;  // out of range at the next test on frame 227
  Continue(mvSuper, 13);
  EXPECT_GE(s.MoveFrame, 300);
  Continue(mvSuper, 32);
  ASSERT_EQ(Of(okSuperBolt).size(), 1u);
  EXPECT_EQ(Of(okSuperBolt)[0].Frame, 332);
  EXPECT_EQ(Of(okSuperBolt)[0].Y, 250);
}

TEST_F(ChakoMoveTest, ReleaseMovesToggleOnFrame4AndStartTheSuperReleaseOnFrame10) {
  MoveRun r = Run(mvToggleRelease, 4);
  EXPECT_EQ(s.ReleaseMode, 1);
  EXPECT_EQ(s.SpecialTimer, 90);
  EXPECT_EQ(s.SpriteCell, ChakoCell("release 2"));
  r = Continue(mvToggleRelease);
  EXPECT_EQ(r.EndStep + 4, 16);
  Fresh();
  r = Run(mvSuperRelease, 48);
  EXPECT_EQ(s.ReleaseMode, 2);
  EXPECT_EQ(s.SpriteCell, ChakoCell("release end"));
  EXPECT_EQ(s.SheetIndex, 2);
  r = Continue(mvSuperRelease);
  EXPECT_EQ(r.EndStep + 48, 49);
}

}  // namespace
