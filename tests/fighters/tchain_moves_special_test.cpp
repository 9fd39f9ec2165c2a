// Tchain's special moves: the flame kicks and their landings, the fireball by strength
// and stock, the flame rush and its EX repeat, the phoenix pillars by stock and charge,
// and the early end of the EX freeze.
#include "fighters/tchain_moves_test.h"

namespace {

// The step on which MoveFrame first read `frame`, or −1.
int32_t StepOfFrame(const ChainMoveTest::MoveRun& r, int32_t frame) {
  // The first match ends the search, so a frame that hit pause holds over several steps gives the
  // earliest of them, as FrameAt is walked in step order.
  for (const auto& [step, f] : r.FrameAt) {
    if (f == frame) return step;
  }
  // No real step is negative, so a frame that was not reached fails the comparisons made with this
  // result.
  return -1;
}

// --- flame kicks --------------------------------------------------------------------

TEST_F(ChainMoveTest, TheFlameKickSendsThreeFlamesAndEndsSevenFramesAfterLanding) {
  // The fighter starts at x 180, y 370, so the first flame's position is written as an offset from
  // there: 25 ahead and 55 up.
  const MoveRun r = Run(21);
  const auto flames = f1->Of(10);
  ASSERT_EQ(flames.size(), 3u);
  EXPECT_EQ(flames[0].Frame, 8);
  EXPECT_EQ(flames[0].X, 180 + 25);
  EXPECT_EQ(flames[0].Y, 370 - 55);
  EXPECT_FLOAT_EQ(flames[0].FlameAngle, 0.05f);
  EXPECT_EQ(flames[1].Frame, 12);
  EXPECT_FLOAT_EQ(flames[1].FlameAngle, -0.03f);
  EXPECT_EQ(flames[2].Frame, 16);
  EXPECT_FLOAT_EQ(flames[2].FlameAngle, -0.09f);
  // The landing depends on the fall and not on a fixed frame, so its step is looked up through
  // frame 101, where the landing part begins.
  const int32_t landing = StepOfFrame(r, 101);
  // This also stops the test on −1, which would make the RankAt lookup below throw.
  ASSERT_GT(landing, 11);
  EXPECT_EQ(r.RankAt.at(landing), 15);
  EXPECT_EQ(r.RankAt.at(7), 99);
  EXPECT_EQ(r.EndCall, landing + 7);
  EXPECT_EQ(r.ChargeGained, 20);
  EXPECT_EQ(f1->MoveName, "炎翔脚");
  EXPECT_EQ(s.BasicState, bsStand);
}

// UpdateMove runs without ApplyGravity here, so the fighter stays up until the test clears
// Airborne itself. The next update must then jump straight to the landing frame, whatever air
// frames were left.
TEST_F(ChainMoveTest, AFlameKickThatLandsEarlySkipsToItsLanding) {
  struct Case {
    int32_t Move, LastAirFrame, Landing, End;
  };
  // LastAirFrame is the number of updates made in the air. Move 21 gets 10, so its 11th update
  // must read frame 101.
  for (const Case& k : {Case{21, 10, 101, 108}, Case{22, 20, 151, 162}, Case{105, 13, 101, 108}}) {
    Fresh();
    f1->StartMove(k.Move);
    for (int i = 0; i < k.LastAirFrame; ++i) f1->UpdateMove();
    s.Airborne = 0;
    // The rank is saved because move 105 keeps the one it had, while moves 21 and 22 drop to 15 on
    // landing.
    const int32_t rank = c.ActionRank;
    f1->UpdateMove();
    EXPECT_EQ(s.MoveFrame, k.Landing) << k.Move;
    EXPECT_EQ(c.ActionRank, k.Move == 105 ? rank : 15) << k.Move;
    EXPECT_EQ(s.VelocityX, 0);
    // This stops one update short of the end. From 101 to 108 it makes 6 updates with the move
    // still running, and the 7th below ends it.
    for (int i = k.Landing; i < k.End - 1; ++i) f1->UpdateMove();
    EXPECT_EQ(s.Move, k.Move) << k.Move;
    f1->UpdateMove();
    EXPECT_EQ(s.Move, 0) << k.Move;
  }
}

TEST_F(ChainMoveTest, TheExFlameKickReleasesTheFreezeAndGoesOnAsTheSecondKick) {
  PlayerStatus[2].ObjectsFrozen = 0;
  f1->StartMove(23);
  // The first step is made by hand so that the flash can be checked before Continue runs the rest.
  // Continue counts its own steps from 1 after this one.
  BattleFrame += 1;
  f1->ApplyGravity();
  f1->UpdateMove();
  EXPECT_EQ(f1->MoveName, "EX炎翔脚");
  EXPECT_EQ(SuperFlashActive, 1);
  EXPECT_EQ(o.ObjectsFrozen, 1);
  // The flash holds its own user through HitPause, so the move's frames shift later by 12 steps.
  EXPECT_EQ(s.HitPause, 12);
  const MoveRun r = Continue(23);
  // Held 12 frames by the flash; frame 4 lets the objects move again.
  EXPECT_EQ(r.FrameAt.at(12), 1);
  EXPECT_EQ(r.FrameAt.at(15), 4);
  EXPECT_EQ(SuperFlashActive, 0);
  EXPECT_EQ(s.ObjectsFrozen, 0);
  EXPECT_EQ(o.ObjectsFrozen, 0);
  // Three flames, then the second kick's five; frame 30 becomes move 22's frame 9.
  const auto flames = f1->Of(10);
  // Three flames come from the first kick and five from the second; the fourth in the list, on
  // frame 12, is the first one after the change.
  ASSERT_EQ(flames.size(), 8u);
  EXPECT_EQ(flames[3].Frame, 12);
  // After the hold, frame n is read on step n + 11. Step 41 would therefore read frame 30, and
  // reading 9 shows that the jump was made within that same step.
  EXPECT_EQ(r.FrameAt.at(12 + 29), 9);
  // The landing is the second kick's: frame 151 to 162 takes 11 steps, as for move 22 alone.
  EXPECT_EQ(StepOfFrame(r, 151) + 11, r.EndCall);
  EXPECT_EQ(f1->MoveName, "EX炎翔脚");
  // After-images on every sixth frame of both kicks.
  for (const ChainSpawn& sp : f1->Spawns) EXPECT_NE(sp.Kind, okAfterImage);
  // After-images are not in the Spawns list, so they are looked for in the object slots. Just
  // their presence is checked, not how many remain.
  int images = 0;
  for (const auto& ob : BattleObjects[1]) images += ob.Kind == okAfterImage ? 1 : 0;
  EXPECT_GT(images, 0);
}

TEST_F(ChainMoveTest, TheExFlameKickIsInvulnerableUntilItsFrame20) {
  f1->StartMove(23);
  // The map is keyed by frame, and a later pass overwrites an earlier one. Frame 30 goes back to
  // frame 9, so frames 19 and 20 end up holding the second kick's values.
  std::map<int32_t, uint8_t> invulnerable;
  // With the 12 held steps, frame 9 of the second kick comes on step 42 and frame 20 on step 53,
  // so 60 steps reach both checked frames.
  for (int i = 0; i < 60 && s.Move == 23; ++i) {
    f1->ApplyGravity();
    f1->UpdateMove();
    invulnerable[s.MoveFrame] = s.Invulnerable;
  }
  EXPECT_EQ(invulnerable.at(19), 1);
  EXPECT_EQ(invulnerable.at(20), 0);
  // The kick is still in the air when the loop stops, since landing would have set this speed to
  // 0.
  EXPECT_EQ(s.VelocityX, 3);
}

TEST_F(ChainMoveTest, TheGuardCancelKickIsInvulnerableToFrame25) {
  const MoveRun r = Run(105, 30);
  (void)r;
  f1->StartMove(105);
  std::map<int32_t, uint8_t> invulnerable;
  for (int i = 0; i < 30 && s.Move == 105; ++i) {
    f1->ApplyGravity();
    f1->UpdateMove();
    invulnerable[s.MoveFrame] = s.Invulnerable;
  }
  EXPECT_EQ(invulnerable.at(1), 1);
  // Frame 25 is the last invulnerable one. There is no flash to hold the move, so 30 steps are
  // enough to see frame 26 as well.
  EXPECT_EQ(invulnerable.at(25), 1);
  EXPECT_EQ(invulnerable.at(26), 0);
  EXPECT_EQ(f1->MoveName, "JDC炎翔脚");
  EXPECT_EQ(f1->Of(10).front().Frame, 13);
}

// --- fireball -----------------------------------------------------------------------

struct FireballCase {
  int32_t Move, Stock, ReleaseMode;
  // Release is the frame that sends the ball. End is 27 steps later in each row, for example 17
  // and 44, or 37 and 64.
  int32_t Release, End, StockAfter;
  // The ball receives these through its spawn arguments: speed in X, hits in Y and damage in P4,
  // with the scale in P5.
  int32_t Speed, Hits, Damage;
  float Scale, Flash;
  int32_t Recoil;
};

TEST_F(ChainMoveTest, TheFireballComesOutByStrengthAndStock) {
  // The four rows for move 26 separate its two releases. One stock is spent for the quick release
  // on frame 16, and with none it waits until frame 37. Release mode 2 gives the quick one for
  // nothing, so 2 stocks stay 2.
  const FireballCase cases[] = {
      {24, 0, 0, 17, 44, 0, 8, 1, 276, 1.2f, 1.0f, 1}, {25, 0, 0, 28, 55, 0, 7, 2, 167, 1.5f, 1.1f, 2},
      {26, 1, 0, 16, 43, 0, 6, 3, 149, 2.4f, 1.2f, 5}, {26, 0, 0, 37, 64, 0, 6, 3, 149, 2.4f, 1.2f, 5},
      {26, 0, 2, 16, 43, 0, 6, 3, 149, 2.4f, 1.2f, 5}, {26, 2, 2, 16, 43, 2, 6, 3, 149, 2.4f, 1.2f, 5},
  };
  for (const FireballCase& k : cases) {
    Fresh();
    s.StockCount = k.Stock;
    s.ReleaseMode = k.ReleaseMode;
    const MoveRun r = Run(k.Move);
    // The tag names the row in a failure message, as several rows share the same move.
    const std::string tag = std::to_string(k.Move) + "/" + std::to_string(k.Stock) + "/" +
                            std::to_string(k.ReleaseMode);
    EXPECT_EQ(r.EndCall, k.End) << tag;
    EXPECT_EQ(s.StockCount, k.StockAfter) << tag;
    // The burst goes with the quick release of move 26, whether a stock or release mode 2 paid for
    // it.
    EXPECT_EQ(f1->Of(18).size(), k.Move == 26 && k.Release == 16 ? 1u : 0u) << tag;
    ASSERT_EQ(f1->Of(12).size(), 1u) << tag;
    const ChainSpawn ball = f1->Of(12)[0];
    EXPECT_EQ(ball.Frame, k.Release) << tag;
    // X carries the speed here and not a position, so it is compared without the fighter's 180.
    EXPECT_EQ(ball.X, k.Speed) << tag;
    EXPECT_EQ(ball.Y, k.Hits) << tag;
    EXPECT_EQ(ball.P4, k.Damage) << tag;
    EXPECT_FLOAT_EQ(ball.P5Float(), k.Scale) << tag;
    const ChainSpawn flash = f1->Of(14).at(0);
    EXPECT_EQ(flash.Frame, k.Release) << tag;
    EXPECT_FLOAT_EQ(flash.P5Float(), k.Flash) << tag;
    const ChainSpawn glow = f1->Of(11).at(0);
    EXPECT_EQ(glow.Frame, 4) << tag;
    // The glow starts on frame 4 in each row, and this argument follows the wait for the release:
    // 12 for frame 17, 32 for frame 37.
    EXPECT_EQ(glow.P4, k.Release - 5) << tag;
    EXPECT_EQ(r.RankAt.at(k.Release), 25) << tag;
    // The higher rank lasts from the release until 14 steps later at the latest, so for move 24 it
    // is back to 15 on step 31.
    EXPECT_EQ(r.RankAt.at(k.Release + 14), 15) << tag;
    EXPECT_EQ(r.ChargeGained, 20) << tag;
  }
}

// The fireball each strength sends: its box from its scale, and the age at which it
// goes when it meets nothing (its hits run out with age).
TEST_F(ChainMoveTest, TheFireballsBoxAndLifetimeGoByStrength) {
  struct Case {
    int32_t Move, Width, Height, FreedAtAge;
  };
  // The sizes fit 26 by 16 times the scale, cut to whole pixels: 1.2 gives 31 by 19, 1.5 gives 39
  // by 24 and 2.4 gives 62 by 38.
  for (const Case& k : {Case{24, 31, 19, 32}, Case{25, 39, 24, 57}, Case{26, 62, 38, 91}}) {
    Fresh();
    // Move 26 needs the stock for its quick release on frame 16.
    s.StockCount = 1;
    OpponentAt(480);  // out of the way
    // A hit would change when the ball goes, so the opponent is made invulnerable as well as moved
    // away.
    o.Invulnerable = 1;
    Run(k.Move, 400, -1, 0, true);
    const ChainSpawn ball = f1->Of(Tchain::tkFireball).at(0);
    // A reference to the slot follows the ball as it changes. The slot no longer holds this kind
    // once the ball is freed, which ends the loop below.
    TBattleObject& ob = BattleObjects[1][ball.Slot];
    int32_t age = 0;
    int32_t width = -1;
    int32_t height = -1;
    // On from the move's end until the slot is freed.
    for (int i = 0; i < 200 && ob.Kind == Tchain::tkFireball; ++i) {
      // Age is read before the update, so the last value kept is one below the age at which the
      // ball goes: 31 for move 24, checked as 32.
      age = ob.Age;
      // Only the first pass measures the box. If the ball were already gone when the move ended,
      // −1 would remain and fail.
      if (width < 0) {
        width = ob.Width;
        // The box loses 2 pixels of height at age 7 and again every 8 ages, so that loss is added
        // back to get the height at the start. At age 27, (27 + 1) / 8 is 3, which gives back 6.
        height = ob.Height + 2 * (ob.Age >= 7 ? (ob.Age + 1) / 8 : 0);
      }
      f1->UpdateObjects();
    }
    EXPECT_EQ(width, k.Width) << k.Move;
    EXPECT_EQ(height, k.Height) << k.Move;
    EXPECT_EQ(age + 1, k.FreedAtAge) << k.Move;
  }
}

TEST_F(ChainMoveTest, TheFireballRecoilSlidesBackRaisingDust) {
  Run(26, 400);  // without a stock: released on frame 37, sliding 3 frames at 5, then 4 each at 4 to 1
  // The slide adds up to 3 × 5 + 4 × (4 + 3 + 2 + 1) = 55 pixels.
  EXPECT_EQ(s.X, 180 - 55);
  int dust = 0;
  for (const SpawnedEffect& e : effects.Spawned) {
    if (e.Kind == 8) {
      ++dust;
      EXPECT_EQ(e.Dir, -1);
    }
  }
  EXPECT_EQ(dust, 5);
}

TEST_F(ChainMoveTest, AnAirFireballUsesTheAirCellsAndStopsTheFall) {
  Hover();
  // ApplyGravity is not called in this test, so the 0 expected below must come from the move
  // itself.
  s.JumpVelocity = 3;
  f1->StartMove(24);
  // Seventeen updates reach move 24's release frame, where the fall stops.
  for (int i = 0; i < 17; ++i) f1->UpdateMove();
  EXPECT_EQ(s.SheetIndex, 2);
  EXPECT_EQ(s.JumpVelocity, 0);
  EXPECT_EQ(s.AirTime, 0);
  EXPECT_EQ(s.VelocityX, -1);
  // On the ground the recoil would change the speed over these frames; in the air it must stay at
  // −1.
  for (int i = 0; i < 4; ++i) f1->UpdateMove();
  EXPECT_EQ(s.VelocityX, -1) << "no slide in the air";
  EXPECT_TRUE(effects.Spawned.empty());
  EXPECT_EQ(s.Move, 24);
}

// --- flame rush ---------------------------------------------------------------------

TEST_F(ChainMoveTest, TheFlameRushHitsTwiceAndEndsWithItsFinalBlow) {
  // The two strengths share their timing and differ here in the argument of the final blow, 0 for
  // move 27 and 1 for 28.
  for (const int32_t move : {27, 28}) {
    Fresh();
    const MoveRun r = Run(move);
    EXPECT_EQ(r.EndCall, 71) << move;
    const auto slashes = f1->Of(3);
    ASSERT_EQ(slashes.size(), 2u);
    EXPECT_EQ(slashes[0].Frame, 12);
    EXPECT_EQ(slashes[0].X, 1);
    EXPECT_EQ(slashes[0].Y, 133);
    EXPECT_EQ(slashes[1].Frame, 27);
    EXPECT_EQ(slashes[1].X, 0);
    EXPECT_EQ(slashes[1].Y, 109);
    // The flag is kept in the object and not in the spawn record, so it is read through the
    // recorded slot.
    for (const ChainSpawn& sp : slashes) EXPECT_EQ(CarryFlag(BattleObjects[1][sp.Slot]).AsInt(), 1);
    const auto blow = f1->Of(15);
    ASSERT_EQ(blow.size(), 1u);
    EXPECT_EQ(blow[0].Frame, 43);
    EXPECT_EQ(blow[0].P4, move == 27 ? 0 : 1);
    EXPECT_EQ(r.RankAt.at(12), 25);
    EXPECT_EQ(r.RankAt.at(38), 15);
    EXPECT_EQ(r.ChargeGained, 25);
    EXPECT_EQ(f1->MoveName, "三蓮華");
  }
}

TEST_F(ChainMoveTest, TheFlameRushHitPauseRunsDownTwiceAsFast) {
  const MoveRun r = Run(27, 400, 14, 7);  // 7 frames: held for 4 steps (7, 5, 3, 1)
  EXPECT_EQ(r.EndCall, 71 + 4);
  // Steps of two from an odd 7 would pass zero, so this checks that the count stops at 0 and not
  // at −1.
  EXPECT_EQ(s.HitPause, 0);
}

TEST_F(ChainMoveTest, TheExFlameRushRepeatsItsRushOnce) {
  // After 6 held steps, frames 1 to 33 take 33 steps, then frames 2 to 71 take 70, which makes
  // 109.
  const MoveRun r = Run(29);
  EXPECT_EQ(f1->MoveName, "五連火(ｺﾞﾚﾝﾎﾞﾀﾙ)");
  // The slashes on frames 12 and 27 lie inside the repeated part and double to four. The blow on
  // frame 43 comes after it and stays single.
  EXPECT_EQ(f1->Of(3).size(), 4u);
  EXPECT_EQ(f1->Of(15).size(), 1u);
  // The flash's 12-frame hold runs down in 6 steps; frames 2-33 run twice.
  EXPECT_EQ(r.EndCall, 6 + 33 + 70);
  EXPECT_EQ(SuperFlashActive, 0);
  EXPECT_EQ(o.ObjectsFrozen, 0);
}

// --- phoenix pillar -----------------------------------------------------------------

struct PillarCase {
  int32_t Move, Stock, ReleaseMode, Charge;
  int32_t MoveAfter, StockAfter;
  bool Flash;
  std::vector<std::array<int32_t, 4>> Pillars;  // x, speed, strike delay, end age
};

TEST_F(ChainMoveTest, ThePillarsStrikeAndLastByStock) {
  // A stock adds 20 to a pillar's end age, 51 to 71 for move 30, and release mode 2 does the same
  // without spending one. Move 32 gives its EX pair with a stock and 500 charge. At 499 it sends
  // move 31's pillar and still spends the stock.
  const PillarCase cases[] = {
      {30, 0, 0, 500, 30, 0, false, {{19, 2, 40, 51}}},
      {30, 1, 0, 500, 30, 0, false, {{19, 2, 40, 71}}},
      {30, 0, 2, 500, 30, 0, false, {{19, 2, 40, 71}}},
      {31, 0, 0, 500, 31, 0, false, {{22, 4, 90, 101}}},
      {31, 2, 0, 500, 31, 1, false, {{22, 4, 90, 121}}},
      {32, 1, 0, 500, 32, 0, true, {{19, 2, 70, 101}, {19, 4, 100, 141}}},
      {32, 0, 0, 500, 32, 0, false, {{19, 2, 70, 81}}},
      {32, 1, 0, 499, 31, 0, false, {{22, 4, 90, 121}}},
  };
  for (const PillarCase& k : cases) {
    Fresh();
    s.StockCount = k.Stock;
    s.ReleaseMode = k.ReleaseMode;
    s.Charge = k.Charge;
    const MoveRun r = Run(k.Move);
    const std::string tag = std::to_string(k.Move) + "/" + std::to_string(k.Stock) + "/" +
                            std::to_string(k.ReleaseMode) + "/" + std::to_string(k.Charge);
    // The flash hold runs down by one a step here, so the EX move ends on 49 and not 37.
    EXPECT_EQ(r.EndCall, 37 + (k.Flash ? 12 : 0)) << tag;
    EXPECT_EQ(s.StockCount, k.StockAfter) << tag;
    EXPECT_EQ(f1->MoveName, k.Flash ? "EX落鳳陣" : "落鳳陣") << tag;
    const auto pillars = f1->Of(31);
    ASSERT_EQ(pillars.size(), k.Pillars.size()) << tag;
    for (size_t i = 0; i < pillars.size(); ++i) {
      EXPECT_EQ(pillars[i].Frame, 13) << tag;
      EXPECT_EQ(pillars[i].X, k.Pillars[i][0]) << tag;
      // The height goes with the x offset: 19 ahead is paired with −106, 22 ahead with −98.
      EXPECT_EQ(pillars[i].Y, k.Pillars[i][0] == 19 ? -106 : -98) << tag;
      EXPECT_EQ(pillars[i].P4, k.Pillars[i][1]) << tag;
      TBattleObject& ob = BattleObjects[1][pillars[i].Slot];
      EXPECT_EQ(StrikeDelay(ob).AsInt(), k.Pillars[i][2]) << tag;
      EXPECT_EQ(EndAge(ob).AsInt(), k.Pillars[i][3]) << tag;
    }
    // This uses the stock held before the move, since the move may already have spent it.
    EXPECT_EQ(f1->Of(18).size(), k.Stock > 0 || k.ReleaseMode == 2 ? 1u : 0u) << tag;
    // RankAt is keyed by step, so the flash moves frame 27 to step 39.
    EXPECT_EQ(r.RankAt.at(27 + (k.Flash ? 12 : 0)), 9) << tag;
  }
}

// The ages of the strikes each pillar sends before it goes: a stock's 20 more frames
// give it all four.
TEST_F(ChainMoveTest, ThePillarsStrikeAgesWithAndWithoutAStock) {
  struct Case {
    int32_t Move, Stock;
    std::vector<int32_t> StrikeAges;
  };
  // The first strike comes one age after the strike delay, 40 giving 41, and the others follow 10
  // ages apart up to the end age.
  for (const Case& k : {Case{30, 0, {41, 51}}, Case{30, 1, {41, 51, 61, 71}}, Case{31, 0, {91, 101}},
                        Case{31, 1, {91, 101, 111, 121}}}) {
    Fresh();
    s.StockCount = k.Stock;
    Run(k.Move, 400, -1, 0, true);
    const ChainSpawn pillar = f1->Of(Tchain::tkPillar).at(0);
    TBattleObject& ob = BattleObjects[1][pillar.Slot];
    std::vector<int32_t> ages;
    // Counting starts after the move has ended. The pillar appears on frame 13 and the move ends
    // on 37, so the first strike at age 41 is still to come.
    size_t strikes = f1->Of(Tchain::tkPillarStrike).size();
    for (int i = 0; i < 200 && ob.Kind == Tchain::tkPillar; ++i) {
      f1->UpdateObjects();
      // The age is read before the loop tests Kind again, so a strike on the pillar's last age is
      // counted too.
      if (f1->Of(Tchain::tkPillarStrike).size() > strikes) ages.push_back(ob.Age);
      strikes = f1->Of(Tchain::tkPillarStrike).size();
    }
    EXPECT_EQ(ages, k.StrikeAges) << k.Move << "/" << k.Stock;
    // This tells a pillar that went from a loop that merely ran out of its 200 updates.
    EXPECT_NE(ob.Kind, Tchain::tkPillar);
  }
}

TEST_F(ChainMoveTest, TheExPillarReleasesTheFreezeOnItsFrame4) {
  s.StockCount = 1;
  f1->StartMove(32);
  // One update reaches frame 1, twelve are held by the flash and two more reach frame 3, the last
  // one with the objects frozen.
  for (int i = 0; i < 1 + 12 + 2; ++i) f1->UpdateMove();
  EXPECT_EQ(s.MoveFrame, 3);
  EXPECT_EQ(o.ObjectsFrozen, 1);
  f1->UpdateMove();
  EXPECT_EQ(o.ObjectsFrozen, 0);
  EXPECT_EQ(SuperFlashActive, 0);
}

TEST_F(ChainMoveTest, PillarsFacingLeftMirrorTheirOffset) {
  s.X = 320;
  o.X = 180;
  // The players have changed sides, so both directions are turned and the 19 ahead becomes −19.
  s.Facing = s.SpriteDir = -1;
  Run(30);
  EXPECT_EQ(f1->Of(31).at(0).X, -19);
  EXPECT_EQ(f1->Of(18).size(), 0u);
}

}  // namespace
