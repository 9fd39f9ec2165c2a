// The character and stage select: grid moves, confirmation rules, versions, the
// stage carousel, the start of the battle offline and in network play.
#include <gtest/gtest.h>

#include "frontend/topd.h"
#include "media/random.h"
#include "fakes/menu_rig.h"

#include <algorithm>

namespace {

using menus::MenuRig;

// Drives the character and stage select one frame at a time through a MenuRig, feeding both
// players' keys and checking the globals and the rig's menu object. ToSelect leads to the fighter
// choice, two confirmations lead to the stage carousel, and a start there leads to the battle
// scene. Tap makes a separate press and returns the sounds it started, while Frame leaves its keys
// held into the next call. Much of the state is global, so tests set cursors and network flags
// themselves.
TEST(CharSelect, OpeningTakesEightyFramesBeforeInput) {
  MenuRig r;
  MenuChoice.VersusMenu = vmVsPlayer;
  CursorCell[1] = 1;
  r.CharSelect();
  EXPECT_EQ(MenuScreen, msCharSelect);
  for (int f = 1; f < 80; ++f) r.Frame(ibRight | ibButtonA);
  EXPECT_EQ(CursorCell[1], 1);
  EXPECT_EQ(r.t->Confirmed[1], 0);
  // The eightieth frame holds nothing, so that the next Right counts as a new press.
  r.Frame();
  r.Frame(ibRight);
  EXPECT_EQ(CursorCell[1], 2);
}

// Left and right wrap over the thirteen cells 0 to 12. Up and down step by four and wrap by
// twelve: 11 down is 15 - 12 = 3, 12 down is 16 - 12 = 4, and 0 up is -4 + 12 = 8.
TEST(CharSelect, GridMoves) {
  const struct {
    int16_t from;
    uint8_t dir;
    int16_t to;
  } cases[] = {
      {1, ibRight, 2}, {12, ibRight, 0}, {0, ibLeft, 12}, {11, ibRight, 12}, {0, ibUp, 8},  {1, ibUp, 9},
      {12, ibUp, 8},   {8, ibDown, 0},   {11, ibDown, 3}, {12, ibDown, 4},   {5, ibDown, 9}, {5, ibUp, 1},
  };
  MenuRig r;
  r.ToSelect();
  for (const auto& c : cases) {
    CursorCell[1] = c.from;
    auto w = r.Tap(c.dir);
    EXPECT_EQ(CursorCell[1], c.to) << c.from;
    EXPECT_EQ(w, std::vector<std::string>{"pi64.wav"});
  }
}

TEST(CharSelect, HeldDirectionRepeatsEveryThirtyFramesAndReloadsThePortrait) {
  MenuRig r;
  r.ToSelect();
  CursorCell[2] = 4;
  r.Tap(0, ibLeft);
  EXPECT_EQ(CursorCell[2], 3);
  EXPECT_EQ(r.t->Portrait[2], nullptr);  // a random cell has no portrait
  r.Tap(0, ibLeft);
  EXPECT_NE(r.t->Portrait[2], nullptr);
  EXPECT_EQ(r.t->PortraitWidth[2], 150);
  CursorCell[1] = 0;
  int moves = 0;
  // One sound per move lets the sounds count the moves: frames 1, 31 and 61 move, taking the
  // cursor from 0 to 3. One frame fewer would give two.
  for (int f = 0; f < 61; ++f) moves += static_cast<int>(r.Frame(ibRight).size());
  EXPECT_EQ(moves, 3);
  EXPECT_EQ(CursorCell[1], 3);
}

TEST(CharSelect, ConfirmRules) {
  MenuRig r;
  r.ToSelect(vmVsPlayer);
  // Cell 11 is refused.
  CursorCell[1] = 11;
  EXPECT_EQ(r.Tap(ibButtonA), std::vector<std::string>{"wdeny.wav"});
  EXPECT_EQ(r.t->Confirmed[1], 0);
  // A random cell stands for RandomPick, the same for every confirmation.
  RandomPick[1] = 6;
  CursorCell[1] = 0;
  EXPECT_EQ(r.Tap(ibButtonA), std::vector<std::string>{"wpiron.wav"});
  EXPECT_EQ(r.t->Confirmed[1], 10);
  EXPECT_EQ(Selection.Players[1].CharId, 6);
  r.Tap(ibButtonB);
  EXPECT_EQ(r.t->Confirmed[1], 0);
  CursorCell[1] = 3;
  r.Tap(ibButtonA);
  EXPECT_EQ(Selection.Players[1].CharId, 6);
  r.Tap(ibButtonB);
  // D gives version 1 on an ordinary cell.
  CursorCell[1] = 5;
  r.Tap(ibButtonD);
  // The random cells 0 and 3 have no character of their own, so ids lag behind cells: cell 2 is id
  // 1, but past cell 3 the gap is two, as with cell 5 and id 3.
  EXPECT_EQ(Selection.Players[1].CharId, 3);
  EXPECT_EQ(Selection.Players[1].Variant, 1);
  // Player 2 with its own controls; B withdraws its confirmation.
  CursorCell[2] = 2;
  r.Tap(0, ibButtonA);
  EXPECT_EQ(Selection.Players[2].CharId, 1);
  EXPECT_EQ(Selection.Players[2].Variant, 0);
}

TEST(CharSelect, VersionOfCellTenNeedsThreePressesOfCAndCWithDHeld) {
  MenuRig r;
  r.ToSelect(vmVsPlayer);
  CursorCell[1] = 10;
  r.Tap(ibButtonD);
  EXPECT_EQ(Selection.Players[1].CharId, 8);
  EXPECT_EQ(Selection.Players[1].Variant, 0);
  r.Tap(ibButtonB);
  r.Tap(ibButtonC);
  r.Tap(ibButtonC);
  EXPECT_EQ(r.t->StageCount, 7);
  // Frame instead of Tap keeps C down after the third press, which the D below needs. This press
  // also raises the stage count from 7 to 9.
  r.Frame(ibButtonC);
  EXPECT_EQ(r.t->StageCount, 9);
  EXPECT_EQ(r.sound.Frequency(0), static_cast<uint32_t>(r.t->Waves[0]->Frequency() * 0.4));
  // D pressed while C is still held: version 1.
  r.Frame(ibButtonC | ibButtonD);
  EXPECT_EQ(Selection.Players[1].Variant, 1);
  // Without C held it falls back to 0.
  r.Frame();
  r.Tap(ibButtonB);
  r.Tap(ibButtonD);
  EXPECT_EQ(Selection.Players[1].Variant, 0);
}

TEST(CharSelect, AgainstTheComputerPlayerOnePicksBoth) {
  MenuRig r;
  r.ToSelect(vmVsCpu);
  CursorCell[1] = 1;
  r.Tap(ibButtonA);
  ASSERT_EQ(r.t->Confirmed[1], 10);
  // Player 1's stick now steers player 2's cursor.
  CursorCell[2] = 2;
  r.Tap(ibRight);
  r.Tap(ibRight);
  EXPECT_EQ(CursorCell[1], 1);
  EXPECT_EQ(CursorCell[2], 4);
  // B withdraws player 2 first (nothing to withdraw yet), then player 1.
  r.Tap(ibButtonB);
  EXPECT_EQ(r.t->Confirmed[1], 0);
  // Player 1 has to confirm again first; only then does the next button confirm for player 2,
  // whose cursor still stands on cell 4.
  r.Tap(ibButtonA);
  r.Tap(ibButtonD);
  EXPECT_EQ(Selection.Players[2].CharId, 2);
  EXPECT_EQ(Selection.Players[2].Variant, 1);
  EXPECT_EQ(r.t->SelectPhase, spStage);
  // Entering the stage phase clears both confirmations, so zero here does not mean that the
  // fighters were withdrawn.
  EXPECT_EQ(r.t->Confirmed[1] + r.t->Confirmed[2], 0);
}

TEST(CharSelect, BackWithNothingConfirmedLeavesForTheTitleExceptInANetworkBattle) {
  MenuRig r;
  r.ToSelect(vmVsPlayer);
  NetBattle = 1;
  NetRole = nrHost;
  NetQueueAppend(0, 0, 0, 0);
  r.Tap(ibButtonB);
  EXPECT_EQ(MenuScreen, msCharSelect);
  NetBattle = 0;
  r.Tap(ibButtonB);
  EXPECT_EQ(MenuScreen, msTitle);
  EXPECT_EQ(r.t->State, tsIntro);
  EXPECT_EQ(r.t->Portrait[1], nullptr);
  EXPECT_FALSE(r.music.Playing);
}

// Both confirmed: the stage carousel.
void ToStage(MenuRig& r) {
  r.ToSelect(vmVsPlayer);
  CursorCell[1] = 1;
  CursorCell[2] = 2;
  r.Tap(ibButtonA, ibButtonA);
  // A failed ASSERT leaves only this helper; the calling test runs on.
  ASSERT_EQ(r.t->SelectPhase, spStage);
  r.Frames(31);  // the carousel opens
}

TEST(StageSelect, CarouselTurnsOnePositionPerTwentyFramesAndIgnoresInputWhileTurning) {
  MenuRig r;
  ToStage(r);
  std::vector<int32_t> chosen;
  for (int f = 1; f <= 41; ++f) {
    r.Frame(ibRight);
    if (f == 1 || f == 5 || f == 21 || f == 41) chosen.push_back(r.t->ChosenStage);
  }
  // The carousel starts at 0 and Right counts down: frame 1 wraps to 6, and the held key steps
  // again at frames 21 and 41.
  EXPECT_EQ(chosen, (std::vector<int32_t>{6, 6, 5, 4}));
  r.Frame();
  r.Frames(8);
  EXPECT_EQ(r.t->CarouselStep, 0);
  // A full turn is 256 units shared by seven stages, so stage 4 rests at 1024 / 7, cut to 146.
  EXPECT_EQ(r.t->CarouselAngle, 256 * 4 / 7);
  r.Tap(ibLeft);
  EXPECT_EQ(r.t->ChosenStage, 5);
  // Up or down flips the gauge.
  r.Frames(8);
  r.Tap(ibDown);
  EXPECT_EQ(r.t->BigGauge, 1);
}

TEST(StageSelect, ChosenStageStartsWithTheGaugeShownWhoeverStarts) {
  MenuRig r;
  ToStage(r);
  r.Tap(ibLeft);
  // The turn has to finish first, since keys are ignored while the carousel moves.
  r.Frames(8);
  r.Tap(0, ibUp);
  r.Frame(0, ibButtonA);  // player 2 starts
  EXPECT_EQ(r.t->SelectPhase, spStarting);
  EXPECT_EQ(BattleInfo.StageKind, 1);
  // Player 2's Up switched to the big gauge, which starts at 1000; without it the charge is 500.
  EXPECT_EQ(BattleInfo.StartCharge, 1000);
  for (int f = 1; f < 15; ++f) r.Frame();
  EXPECT_EQ(Scene, scMenus);
  r.Frame();
  EXPECT_EQ(Scene, scStartBattle);
  EXPECT_EQ(OverlayStrings[0], "Please Wait...");
}

TEST(StageSelect, BackFromTheCarouselWithdrawsBoth) {
  MenuRig r;
  ToStage(r);
  r.Tap(0, ibButtonB);
  EXPECT_EQ(r.t->SelectPhase, spFighters);
  EXPECT_EQ(r.t->Confirmed[1] + r.t->Confirmed[2], 0);
  EXPECT_EQ(r.t->CarouselClock, 33);  // player 2's B keeps the opening done
  r.Tap(ibButtonA, ibButtonA);
  // The same key from player 1 rewinds the opening clock to zero.
  r.Tap(ibButtonB);
  EXPECT_EQ(r.t->CarouselClock, 0);
}

TEST(StageSelect, RandomStageOfflineAndTheSharedCounterInNetworkPlay) {
  MenuRig r;
  ToStage(r);
  for (int count : {7, 9}) {
    int highest = 0;
    // Reseeding before each start makes the draws repeatable. The bound inside the loop and the
    // highest value after it together pin the range: a count of 7 gives at most 5, and a count of
    // 9 at most 7.
    for (uint32_t seed = 0; seed < 64; ++seed) {
      RandSeed = seed * 2654435761u;
      r.t->StageCount = count;
      r.t->StartBattle();
      EXPECT_LT(BattleInfo.StageKind, count - 1);
      highest = std::max<int>(highest, BattleInfo.StageKind);
    }
    EXPECT_EQ(highest, count - 2);
    EXPECT_EQ(BattleInfo.StartCharge, 500);
  }
  const struct {
    uint8_t counter, stage, next;
  } cases[] = {{0, 0, 1}, {7, 7, 8}, {8, 8, 0}, {200, 0, 1}};
  for (const auto& c : cases) {
    ToStage(r);
    NetBattle = 1;
    NetRole = nrHost;
    MenuChoice.VersusMenu = vmVsCpu;
    NetQueueAppend(0, 0, 0, 0);
    NetStageCounter = c.counter;
    r.Frame(ibButtonA);
    // The cast prints the counter as a number; a uint8_t would be streamed as a character.
    EXPECT_EQ(BattleInfo.StageKind, c.stage) << int(c.counter);
    EXPECT_EQ(NetStageCounter, c.next);
    // Both are global, so they are reset before the next case enters the select offline.
    NetBattle = 0;
    NetDelayQueueClear();
  }
}

TEST(CharSelect, CursorCellsFromOutsideTheGridGoBackToTheStartCells) {
  MenuRig r;
  CursorCell[1] = 40;
  CursorCell[2] = -3;
  r.ToSelect();
  EXPECT_EQ(CursorCell[1], 1);
  EXPECT_EQ(CursorCell[2], 2);
  // 13 is the first index past the last cell. Setting it with the screen already open shows that
  // the range is checked during frames too, not just on entry.
  CursorCell[2] = 13;
  r.Frame();
  EXPECT_EQ(CursorCell[2], 2);
}

TEST(CharSelect, CreatedAfterABattlePlaysTheSelectTunes) {
  MenuRig r;
  // The mode has to be set before CharSelect, which already picks the tune.
  Settings.BgmMode = 1;
  r.CharSelect();
  EXPECT_EQ(r.music.FileName, DataDir + "charsel2.mid");
  EXPECT_EQ(ReplaySlot, 0);
}

}  // namespace
