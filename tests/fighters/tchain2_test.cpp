// Tchain2 where it differs from Tchain: its sheets and constants, its frame, its basic
// states and its object kinds.
#include <cmath>
#include <set>

#include "fighters/tchain2_fixture.h"
#include "platform/files.h"

namespace {

// Tests put the fighter into a chosen state by writing the shared battle globals (PlayerStatus,
// BattleObjects, BattleInfo), advance it, and read the same globals back. Step is used where a
// frame's wider effects matter, UpdateState where one basic state is enough, and UpdateObjects for
// spawned boxes and effects, whose hits collect in f1->Hits. Player 1 is the fighter under test
// and player 2 the opponent. Several tests loop over cases on one fixture, so whatever a pass
// changes has to be reset before the next pass or its result leaks into it.
class Tchain2ClassTest : public BattleTest {};

TEST_F(Tchain2ClassTest, AsksForItsOwnSheetsWithTheColourSwapOnTheBodySheets) {
  for (const uint8_t alt : {0, 1}) {
    // The canvas outlives both passes. Without this the second fighter's seven requests would
    // follow the first one's seven and the comparison would fail.
    canvas.ArchiveRequests.clear();
    Tchain2 f(2, alt);
    const std::string swap = alt != 0 ? "bm01~.bmp" : "";
    const std::string a = DataDir + "01.nrla";
    using R = RecordingCanvas::ArchiveRequest;
    // Comparing whole vectors fixes the order and number of requests as well as their contents.
    // The swap name goes with the first four sheets only; the last three get an empty one for
    // either alt.
    EXPECT_EQ(canvas.ArchiveRequests,
              (std::vector<R>{R{a, "bm010ex.bmp", swap}, R{a, "bm011.bmp", swap}, R{a, "bm012.bmp", swap},
                              R{a, "bm013.bmp", swap}, R{a, "bm015.bmp", ""}, R{a, "bm016ex.bmp", ""},
                              R{a, "01face2.bmp", ""}}));
  }
}

TEST_F(Tchain2ClassTest, WritesTchainsConstantsWithItsDifferences) {
  Tchain2 f(1, 0);
  const TPlayerStatus& s = PlayerStatus[1];
  struct Case {
    const char* Name;
    int32_t Actual, Expected;
  };
  // In the names, "1/2" stands for the indices [1][2]. SuperCost is read at index 1, though its
  // name does not show it.
  const Case cases[] = {
      {"NormalReach 1", s.NormalReach[1], 54},     {"NormalReach 6", s.NormalReach[6], 90},
      {"NormalReach 9", s.NormalReach[9], 65},     {"SpecialReach 1/2", s.SpecialReach[1][2], 78},
      {"SpecialReach 2/1", s.SpecialReach[2][1], 72}, {"SpecialReach 2/2", s.SpecialReach[2][2], 100},
      {"SpecialReach 2/3", s.SpecialReach[2][3], 100}, {"SpecialReach 3/3", s.SpecialReach[3][3], 90},
      {"AiMoveChoices 1", s.AiMoveChoices[1], 0},  {"AiMoveChoices 3", s.AiMoveChoices[3], 0},
      {"AiMoveChoices 4", s.AiMoveChoices[4], 28}, {"AiMoveChoices 5", s.AiMoveChoices[5], 6},
      {"AiMoveChoices 6", s.AiMoveChoices[6], 25}, {"GroundSpecial 3", s.GroundSpecial[3], 27},
      {"GroundSpecial 4", s.GroundSpecial[4], 0},  {"AirSpecial 4", s.AirSpecial[4], 0},
      {"SpecialHasEx 2", s.SpecialHasEx[2], 0},    {"SpecialHasEx 4", s.SpecialHasEx[4], 1},
      {"SpecialCost 1/2", s.SpecialCost[1][2], 20000}, {"SpecialCost 2/2", s.SpecialCost[2][2], 22000},
      {"SpecialCost 3/2", s.SpecialCost[3][2], 24000}, {"SpecialCost 3/1", s.SpecialCost[3][1], 38000},
      {"SpecialCost 3/3", s.SpecialCost[3][3], 35000}, {"SpecialCost 1/4", s.SpecialCost[1][4], 99999},
      {"MotionMove 2", s.MotionMove[2], 0},        {"MotionMove 3", s.MotionMove[3], 0},
      {"SuperCost", s.SuperCost[1], 50000},         {"SuperHitCount", f.SuperHitCount, 0},
  };
  // EXPECT keeps going after a mismatch, so one run lists each wrong constant by name.
  for (const Case& k : cases) EXPECT_EQ(k.Actual, k.Expected) << k.Name;
  EXPECT_EQ(f.AirborneCell, (TRect{101, 201, 151, 301}));
}

// --- the frame --------------------------------------------------------------------

TEST_F(Tchain2Test, ReleaseModeTwoDrainsTenAndReleaseModesMakeHitsUnrecoverable) {
  for (const int32_t mode : {0, 1, 2}) {
    s.ReleaseMode = mode;
    // Refilled for each mode, so the drain is measured from a known value: 1000 - 10 = 990 in mode
    // 2.
    s.ReleaseGauge = 1000;
    Step();
    EXPECT_EQ(s.HitsNotRecoverable, mode > 0 ? 1 : 0) << mode;
    if (mode == 2) {
      EXPECT_EQ(s.ReleaseGauge, 990);
    }
  }
}

TEST_F(Tchain2Test, DrawsNoStockIcons) {
  s.StockCount = 3;
  Step();
  // The icons are recognised by their layer alone: with three stocks held, one draw on layer 202
  // fails the test.
  for (const auto& d : canvas.Draws) EXPECT_NE(d.Layer, 202);
}

// --- basic states -----------------------------------------------------------------

TEST_F(Tchain2Test, StandCycleHasFiveCellsOver44Frames) {
  f1->SetBasicState(bsStand);
  std::vector<TRect> seen;
  // 45 steps cover the 44-frame cycle and the first frame of the next one.
  for (int i = 0; i < 45; ++i) {
    Step();
    seen.push_back(s.SpriteCell);
  }
  std::vector<TRect> expected;
  // Each cell runs from its bound up to, but not including, the next: 10, 8, 8, 10 and 7 frames.
  // That makes 43 entries; the two pushed after the loop bring the list to the 45 cells seen.
  const int32_t bounds[6] = {1, 11, 19, 27, 37, 44};
  for (int cell = 0; cell < 5; ++cell) {
    // The cast relies on c2Stand1 to c2Stand5 being consecutive enum values.
    for (int f = bounds[cell]; f < bounds[cell + 1]; ++f) expected.push_back(C2(static_cast<TChain2Cell>(c2Stand1 + cell)));
  }
  expected.push_back(C2(c2Stand5));  // frame 44 starts the cycle again, cell unchanged
  expected.push_back(C2(c2Stand1));
  EXPECT_EQ(seen, expected);
}

TEST_F(Tchain2Test, JumpLandsInsideTheAirborneStateAndStandsSixFramesLater) {
  f1->SetBasicState(bsStand);
  Step();
  input.Push(1, inUp, 1);
  Step();
  ASSERT_EQ(s.BasicState, bsAirborne);
  // Bounds the wait, so a jump that never reaches frame 46 fails the checks below instead of
  // hanging the test.
  int guard = 0;
  // Frame 46 is the touchdown. The state must stay bsAirborne all the way there, which the
  // assertion inside the loop checks on each step.
  while (s.StateFrame != 46 && guard++ < 200) {
    Step();
    ASSERT_EQ(s.BasicState, bsAirborne);
  }
  EXPECT_EQ(s.Airborne, 0);
  EXPECT_EQ(s.SpriteCell, C2(c2Rise));
  EXPECT_EQ(s.VelocityX, 0);
  EXPECT_EQ(c.ActionRank, 0);  // the landing keeps the jump's rank
  for (int frame = 47; frame <= 51; ++frame) {
    Step();
    EXPECT_EQ(s.BasicState, bsAirborne) << frame;
    EXPECT_EQ(s.StateFrame, frame);
  }
  // The sixth step after frame 46: what would be frame 52 is standing instead.
  Step();
  EXPECT_EQ(s.BasicState, bsStand);
}

TEST_F(Tchain2Test, AirborneFrameEightEndsInvulnerabilityAtTheRankOfTheStunFrames) {
  for (const int32_t stunFrames : {0, 1, 30}) {
    Aloft();
    s.BasicState = bsAirborne;
    // One short of the tested frame, because the step advances the count to 8 before the state
    // acts on it.
    s.StateFrame = 7;
    s.HitStunFrames = stunFrames;
    s.Invulnerable = 1;
    // A value that none of the three cases expects, so a rank left unwritten cannot pass.
    c.ActionRank = 77;
    Step();
    EXPECT_EQ(s.Invulnerable, 0) << stunFrames;
    EXPECT_EQ(c.ActionRank, stunFrames);
  }
}

TEST_F(Tchain2Test, BackDashIsTheSameHopWithOrWithoutSlideMode) {
  for (const int32_t slide : {0, 3}) {
    BattleInfo.SlideCount = slide;
    // The first pass leaves him in the middle of the hop; the second has to start from the ground
    // again.
    s.Y = GroundY;
    s.Airborne = 0;
    f1->SetBasicState(bsBackDash);
    Step();
    EXPECT_EQ(s.VelocityX, -5) << slide;
    // Y grows downwards, so a negative jump velocity rises.
    EXPECT_EQ(s.JumpVelocity, -3) << slide;
  }
}

TEST_F(Tchain2Test, GuardCancelNeedsNoMeter) {
  s.BasicState = bsJustDefence;
  s.StateFrame = 3;
  s.ReactionFrame = 3;
  // With nothing in the meter, a cancel that checked its cost first would be refused. The meter
  // dropping below zero shows that it ran and was still charged.
  s.Meter = 0;
  input.Push(1, inD, 1);
  Step();
  EXPECT_LT(s.Meter, 0);  // 40000 paid from an empty meter
}

TEST_F(Tchain2Test, WinPoseStopsOnFrame72OneTimeInThree) {
  int stops = 0;
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    // Fixed seeds make the random choice repeatable, so the number of stops is the same on each
    // run.
    RandSeed = seed;
    f1->SetBasicState(bsWinPose);
    for (int i = 0; i < 72; ++i) f1->UpdateState();
    // A pose that stops jumps its frame count to 201, which tells it apart from one that has
    // simply reached frame 72.
    const bool stopped = s.StateFrame == 201;
    stops += stopped ? 1 : 0;
    EXPECT_EQ(s.SheetIndex, 2);
    // On frame 72 both outcomes show the same cell. They part only later: the stopped pose keeps
    // c2WinB2, the other plays on to c2WinB7.
    EXPECT_EQ(s.SpriteCell, C2(c2WinB2));
    for (int i = 0; i < 200; ++i) f1->UpdateState();
    EXPECT_EQ(s.SpriteCell, stopped ? C2(c2WinB2) : C2(c2WinB7)) << seed;
  }
  // One in three of 30 seeds would be 10 stops. The bounds accept 3 to 19, which rules out a pose
  // that stops nearly always or hardly ever without depending on the exact random sequence.
  EXPECT_GT(stops, 2);
  EXPECT_LT(stops, 20);
}

TEST_F(Tchain2Test, RoundOverClearsTheSuperProgressAndNoLandingStateRuns) {
  f1->SuperHitCount = 4;
  s.BasicState = bsRoundOver;
  f1->UpdateState();
  EXPECT_EQ(f1->SuperHitCount, 0);
  EXPECT_EQ(s.BasicState, bsStand);
  // The jump finishes its landing inside bsAirborne, so a forced bsLanding must find nothing to
  // run: state and cell both stay as they were.
  s.BasicState = bsLanding;
  s.StateFrame = 3;
  const TRect cell = s.SpriteCell;
  f1->UpdateState();
  EXPECT_EQ(s.BasicState, bsLanding);
  EXPECT_EQ(s.SpriteCell, cell);
}

// --- changed kinds of Tchain ------------------------------------------------------

TEST_F(Tchain2Test, ChangedHitBoxesOfTchain) {
  const TPlayerStatus& o = PlayerStatus[2];
  // kind, x, y: the stun frames and buffer window after the first hit.
  struct Case {
    int32_t Kind, X, Y, StunFrames, BufferWindow;
  };
  // Kind 1 is spawned on the opponent, 50 above his Y. Only kind 4 opens the buffer window; kind 1
  // has to leave it at the -1 set before each spawn.
  const Case cases[] = {{1, o.X, o.Y - 50, 15, -1}, {4, 70, -40, 15, 10}};
  for (const Case& k : cases) {
    f1->Hits.clear();
    c.BufferWindow = -1;
    f1->SpawnObject(k.Kind, k.X, k.Y);
    f1->UpdateObjects();
    // ASSERT, because the next line reads Hits[0], which must exist.
    ASSERT_EQ(f1->Hits.size(), 1u) << k.Kind;
    EXPECT_EQ(f1->Hits[0].StunFrames, k.StunFrames) << k.Kind;
    EXPECT_EQ(c.BufferWindow, k.BufferWindow) << k.Kind;
    // Empties the slots so that this case's box cannot strike during the next one.
    for (auto& slot : BattleObjects[1]) slot = TBattleObject{};
  }
}

TEST_F(Tchain2Test, HeavySlashLiftsLessAndSpinBoxScalesTo90) {
  const int32_t slot = f1->SpawnObject(3, 0, 120, 1);
  Param1(BattleObjects[1][slot]).SetInt(1);  // the launch flag of the flame rush
  f1->UpdateObjects();
  ASSERT_EQ(f1->Hits.size(), 1u);
  EXPECT_EQ(PlayerStatus[2].JumpVelocity, -3);
  EXPECT_EQ(PlayerStatus[2].VelocityX, 2);
  PlayerStatus[2].DamageScale = 100;
  f1->SpawnObject(6, 0, 0);
  f1->UpdateObjects();
  // Hits is not cleared in between, so the total of two also shows that the slash, still not
  // removed by the test, did not strike again.
  ASSERT_EQ(f1->Hits.size(), 2u);
  EXPECT_EQ(PlayerStatus[2].DamageScale, 90);
}

TEST_F(Tchain2Test, BoxesOfTheNormalsHoldOnHitStopFrames) {
  BattleInfo.HitStop = 2;
  BattleFrame = 7;
  // Kinds 2, 3, 4 and 6 ask HoldObject; kind 1 keeps Tchain's freeze test only.
  for (const int32_t kind : {1, 2, 3, 4, 6}) {
    const int32_t slot = f1->SpawnObject(kind, 0, 0);
    f1->UpdateObjects();
    // One update under hit stop: a held box stays at age 0, while kind 1 ages to 1.
    EXPECT_EQ(BattleObjects[1][slot].Age, kind == 1 ? 1 : 0) << kind;
    BattleObjects[1][slot] = TBattleObject{};
  }
}

// --- new kinds ----------------------------------------------------------------------

TEST_F(Tchain2Test, TravellingBoxesOfTheSlideAndTheSlideKick) {
  struct Args {
    int32_t NewState, Damage, Stun, PushX, PushDecay, StunFrames, GuardMask;
  };
  struct Case {
    int32_t Kind, Step;
    Args Hit;
    int32_t OpponentJump, Scale;
  };
  // Kind 5 moves 2 per update, gives no lift and raises the damage scale from 100 to 115. Kind 7
  // moves 5, lifts by 4 and lowers the scale to 75.
  const Case cases[] = {{5, 2, {bsLaunched, 221, 108, 1, 3, 23, 4}, 0, 115}, {7, 5, {bsDown, 202, 89, 2, 2, 17, 5}, -4, 75}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Kind);
    f1->Hits.clear();
    PlayerStatus[2].JumpVelocity = 0;
    PlayerStatus[2].DamageScale = 100;
    // Far from the opponent first: it travels without hitting.
    const int32_t slot = f1->SpawnObject(k.Kind, 100, 300);
    // A reference into the slot, so the test can carry the travelling box over to the opponent by
    // hand.
    TBattleObject& o = BattleObjects[1][slot];
    f1->UpdateObjects();
    EXPECT_EQ(o.X, 100 + k.Step);
    o.X = PlayerStatus[2].X;
    o.Y = PlayerStatus[2].Y - 50;
    f1->UpdateObjects();
    ASSERT_EQ(f1->Hits.size(), 1u);
    const THitSpec& h = f1->Hits[0];
    EXPECT_EQ(h.NewState, k.Hit.NewState);
    EXPECT_EQ(h.Damage, k.Hit.Damage);
    EXPECT_EQ(h.Stun, k.Hit.Stun);
    EXPECT_EQ(h.PushX, k.Hit.PushX);
    EXPECT_EQ(h.PushDecay, k.Hit.PushDecay);
    EXPECT_EQ(h.StunFrames, k.Hit.StunFrames);
    EXPECT_EQ(h.GuardMask, k.Hit.GuardMask);
    EXPECT_EQ(PlayerStatus[2].JumpVelocity, k.OpponentJump);
    EXPECT_EQ(PlayerStatus[2].DamageScale, k.Scale);
    EXPECT_EQ(o.HoldFrames, 4);
    EXPECT_EQ(s.MoveHit, 1);
    EXPECT_EQ(s.HitPause, 5);
    EXPECT_EQ(PlayerStatus[2].HitPause, 11);
    EXPECT_EQ(c.BufferWindow, 12);
    // Held: neither moves nor ages.
    const int32_t x = o.X;
    f1->UpdateObjects();
    EXPECT_EQ(o.X, x);
    // One for the update that travelled and one for the update that hit; the held update adds
    // none.
    EXPECT_EQ(o.Age, 2);
    for (auto& slotObj : BattleObjects[1]) slotObj = TBattleObject{};
  }
}

TEST_F(Tchain2Test, FlameBurstsHitInTheirWindowsAndTheSuperBurstStartsTheProgress) {
  s.Move = 66;
  for (const bool super : {false, true}) {
    SCOPED_TRACE(super);
    f1->Hits.clear();
    f1->SuperHitCount = 0;
    const int32_t slot = f1->SpawnObject(super ? t2SuperBurst : t2FlameBurst, 0, 0);
    std::vector<int32_t> ages;
    for (int i = 0; i < 40 && BattleObjects[1][slot].Kind != 0; ++i) {
      // A hit leaves the box on hold, which would stop its age. Clearing the hold makes each pass
      // one age.
      BattleObjects[1][slot].HoldFrames = 0;
      const size_t before = f1->Hits.size();
      f1->UpdateObjects();
      if (f1->Hits.size() == before) continue;
      ages.push_back(BattleObjects[1][slot].Age);
      BattleObjects[1][slot].HitsLeft = 1;  // another hit while the window is open
    }
    // With a hit allowed at each age, the list is the whole open window: five ages from 12, or
    // five from 17 for the super.
    EXPECT_EQ(ages, super ? (std::vector<int32_t>{17, 18, 19, 20, 21}) : (std::vector<int32_t>{12, 13, 14, 15, 16}));
    ASSERT_FALSE(f1->Hits.empty());
    EXPECT_EQ(f1->Hits[0].Damage, super ? 324 : 264);
    EXPECT_EQ(f1->Hits[0].StunFrames, super ? 120 : 32);
    // The super burst has struck five times by now, yet the progress stands at 1: it starts the
    // count and does not add to it.
    EXPECT_EQ(f1->SuperHitCount, super ? 1 : 0);
  }
}

TEST_F(Tchain2Test, SuperHitCountCountsOneToFive) {
  s.Move = 66;
  const int32_t burst = f1->SpawnObject(t2SuperBurst, 0, 0);
  while (f1->SuperHitCount == 0 && BattleObjects[1][burst].Kind != 0) f1->UpdateObjects();
  EXPECT_EQ(f1->SuperHitCount, 1);
  EXPECT_EQ(PlayerStatus[2].DamageScale, 100);
  // Removes the burst, so the next hit can only come from the launcher box.
  for (auto& o : BattleObjects[1]) o = TBattleObject{};
  f1->SpawnObject(t2LauncherBox, PlayerStatus[2].X, PlayerStatus[2].Y - 50, 3);
  f1->UpdateObjects();
  ASSERT_EQ(f1->Hits.size(), 2u);
  EXPECT_EQ(f1->Hits[1].NewState, bsLaunched);
  EXPECT_EQ(f1->SuperHitCount, 2);
  EXPECT_EQ(PlayerStatus[2].JumpVelocity, -10);
  EXPECT_EQ(PlayerStatus[2].StunGauge, -10);
  // The columns: the first two contacts hit hard and burst a ring of 24 sparks, later
  // ones hit weakly and throw 3.
  const int32_t damage[3] = {350, 350, 91};
  const int32_t sparks[3] = {24, 24, 3};
  for (int n = 0; n < 3; ++n) {
    SCOPED_TRACE(n);
    // Also removes the previous contact's sparks; otherwise the second count would be 48 instead
    // of 24.
    for (auto& o : BattleObjects[1]) o = TBattleObject{};
    // Zeroed so that the values checked below come from this contact and not from the one before.
    s.HitStunFrames = 0;
    s.HitPause = 0;
    f1->SpawnObject(t2FlameColumn, PlayerStatus[2].X, PlayerStatus[2].Y - 50);
    f1->UpdateObjects();
    EXPECT_EQ(f1->Hits.back().Damage, damage[n]);
    // The launcher left the count at 2, so the three contacts bring it to 3, 4 and 5. The weak hit
    // is the one that reaches 5.
    EXPECT_EQ(f1->SuperHitCount, 3 + n);
    EXPECT_EQ(CountKind(t2Spark), sparks[n]);
    EXPECT_EQ(s.HitStunFrames, n < 2 ? 4 : 1);
    EXPECT_EQ(s.HitPause, n < 2 ? 22 : 2);
  }
}

TEST_F(Tchain2Test, TheColumnsRingOfSparksFliesOutAtTwoSpeeds) {
  // Starts as if burst and launcher had already hit, so this contact is the first column hit, one
  // of those that throw the full ring.
  f1->SuperHitCount = 2;
  f1->SpawnObject(t2FlameColumn, PlayerStatus[2].X, PlayerStatus[2].Y - 50);
  f1->UpdateObjects();
  std::vector<TBattleObject*> sparks;
  for (TBattleObject& o : BattleObjects[1]) {
    if (o.Kind == t2Spark) sparks.push_back(&o);
  }
  ASSERT_EQ(sparks.size(), 24u);
  EXPECT_EQ(sparks[0]->Work1.AsInt(), 11);
  EXPECT_EQ(sparks[0]->Work2.AsInt(), 0);
  for (size_t i = 0; i < sparks.size(); ++i) {
    const double speed = std::hypot(sparks[i]->Work1.AsInt(), sparks[i]->Work2.AsInt());
    // Fast and slow sparks alternate in slot order, beginning with a fast one.
    const double ring = i % 2 == 0 ? 11.0 : 6.0;
    EXPECT_LE(speed, ring + 0.01) << i;
    // The components are whole numbers, and each may lose almost 1, so the length can fall short
    // by up to about 1.41. A speed of 6 at 45 degrees is 4.24 each way, stored as 4 and 4, with
    // length 5.66.
    EXPECT_GE(speed, ring - 1.5) << i;
    EXPECT_EQ(Scale(*sparks[i]).AsFloat(), 2.0f * 0.95f);  // spawned at 2.0, updated once
  }
}

TEST_F(Tchain2Test, EmbersSlowDownEveryEighthAgeAndKeepMovingWhileHeld) {
  const int32_t slot = f1->SpawnObject(t2Ember, 100, 200, 0, 1.0f);
  TBattleObject& o = BattleObjects[1][slot];
  o.Work1.SetInt(-7);
  o.Work2.SetInt(-2);
  s.ObjectsFrozen = 1;  // only the age stands
  f1->UpdateObjects();
  EXPECT_EQ(o.Age, 0);
  // 100 - 7: the ember moved although its age stood still.
  EXPECT_EQ(o.X, 93);
  s.ObjectsFrozen = 0;
  while (o.Age < 7) f1->UpdateObjects();
  // Integer arithmetic: -28 / 5 gives -5, so the fraction is dropped towards zero.
  EXPECT_EQ(o.Work1.AsInt(), -7 * 4 / 5);
}

TEST_F(Tchain2Test, CutInSlidesInFromTheCentreAndIsDrawnForTheLastTimeAtAge40) {
  for (const int32_t dir : {1, -1}) {
    s.SpriteDir = dir;
    const int32_t slot = f1->SpawnObject(okCutIn, 0, 0);
    TBattleObject& o = BattleObjects[1][slot];
    f1->UpdateObjects();
    EXPECT_EQ(o.X, 160 - dir);
    while (o.Age < 10) f1->UpdateObjects();
    // 55 is 1 + 2 + ... + 10, matching a slide that begins with a step of 1 and grows by 1 with
    // each age. It ends at X 105 or 215, depending on the direction.
    EXPECT_EQ(o.X, 160 - 55 * dir);
    while (o.Kind != 0) f1->UpdateObjects();
    // Removal clears Kind but leaves Age in the slot, so the last age can still be read.
    EXPECT_EQ(o.Age, 40);
  }
}

}  // namespace
