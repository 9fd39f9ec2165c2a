/*
 * Checks the shared battle arrays and the small record types in them: what a reset clears, what a
 * player's record holds at round start, and what creating a fighter writes into its slot. The
 * tests read and write the global arrays directly, with players numbered 1 and 2.
 */
#include <gtest/gtest.h>

#include "battle/records.h"
#include "fakes/battle_fakes.h"
#include "fakes/test_fighter.h"

TEST(WorkWord, IntAndFloatViewsShareTheBits) {
  TWorkWord w;
  w.SetFloat(1.5f);
  // 1.5 is binary 1.1 with exponent 0: the biased exponent 127 fills bits 23 to 30 and the half
  // sets bit 22, which gives 0x3FC00000.
  EXPECT_EQ(w.AsInt(), 0x3FC00000);
  EXPECT_FLOAT_EQ(w.AsFloat(), 1.5f);
  w.SetInt(-1);
  EXPECT_EQ(w.Bits, 0xFFFFFFFFu);
  EXPECT_EQ(w.AsInt(), -1);
}

TEST(BattleObject, BoxIsBoundsFromTheAnchor) {
  TBattleObject o;
  o.X = 100;
  o.Y = 300;
  o.AnchorX = 10;
  o.AnchorY = 20;
  o.Width = 40;
  o.Height = 30;
  // Left is 100 - 10 = 90 and top is 300 - 20 = 280. The size is added to those edges, not to X
  // and Y: 90 + 40 = 130 and 280 + 30 = 310.
  EXPECT_EQ(o.Box(), (TRect{90, 280, 130, 310}));
}

TEST(BattleRecords, ResetClearsEveryArray) {
  PlayerStatus[2].HP = 5;
  PlayerControl[1].ActionRank = 7;
  BattleObjects[0][60].Kind = 3;
  BattleObjects[2][0].Work14.SetFloat(2.0f);
  ResetBattleRecords();
  EXPECT_EQ(PlayerStatus[2].HP, 0);
  EXPECT_EQ(PlayerControl[1].ActionRank, 0);
  EXPECT_EQ(BattleObjects[0][60].Kind, 0);
  EXPECT_EQ(BattleObjects[2][0].Work14.Bits, 0u);
}

using PlayerResetTest = BattleTest;

TEST_F(PlayerResetTest, RoundStartValues) {
  for (int p = 1; p <= 2; ++p) {
    const TPlayerStatus& s = PlayerStatus[p];
    const int32_t facing = p == 1 ? 1 : -1;
    EXPECT_EQ(s.Facing, facing);
    EXPECT_EQ(s.SpriteDir, facing);
    EXPECT_EQ(s.X, p == 1 ? 180 : 320);
    EXPECT_EQ(s.Y, 370);
    // The view starts at 90, 160, so player 1 stands at 90 on the screen and player 2 at 230, both
    // at height 210.
    EXPECT_EQ(s.ScreenX, s.X - 90);
    EXPECT_EQ(s.ScreenY, 370 - 160);
    EXPECT_EQ(s.HP, 6000);
    EXPECT_EQ(s.StunGauge, 600);
    EXPECT_EQ(s.ChipPercent, 25);
    EXPECT_EQ(s.DamageScale, 100);
    EXPECT_EQ(s.GravityDivisor, 36);
    EXPECT_EQ(s.BasicState, bsIntro);
    EXPECT_EQ(s.BodyColor, 0xFFFFFFFFu);
    EXPECT_EQ(s.OverlayColor, 0xFFFFFFFFu);
    EXPECT_EQ(s.SpriteCell, (TRect{0, 0, 50, 100}));
    EXPECT_EQ(s.Charge, 500);
  }
}

TEST_F(PlayerResetTest, ChargeAndBestComboSurviveRoundsMeterDoesNot) {
  PlayerStatus[1].Charge = 777;
  PlayerStatus[1].Meter = 30000;
  PlayerStatus[1].RoundWins = 1;
  PlayerStatus[1].MaxComboHits = 9;
  PlayerControl[1].ControllerType = 3;
  PlayerControl[1].ButtonHold[2] = 4;
  // With false the charge argument 500 goes unused and 777 stays; with true, below, the 1000 is
  // taken and wins and best combo are cleared.
  ResetPlayerRecord(1, false, 500, 90, 160);
  EXPECT_EQ(PlayerStatus[1].Charge, 777);
  EXPECT_EQ(PlayerStatus[1].Meter, 0);
  EXPECT_EQ(PlayerStatus[1].RoundWins, 1);
  EXPECT_EQ(PlayerStatus[1].MaxComboHits, 9);
  EXPECT_EQ(PlayerControl[1].ControllerType, 3);
  EXPECT_EQ(PlayerControl[1].ButtonHold[2], 0);
  ResetPlayerRecord(1, true, 1000, 90, 160);
  EXPECT_EQ(PlayerStatus[1].Charge, 1000);
  EXPECT_EQ(PlayerStatus[1].RoundWins, 0);
  EXPECT_EQ(PlayerStatus[1].MaxComboHits, 0);
}

TEST_F(PlayerResetTest, FighterCreationWritesTheSlotDefaults) {
  // These differ from the slot defaults, so the checks below pass only if creating the fighter
  // overwrites them.
  PlayerStatus[2].SpecialCost[2][5] = 1;
  PlayerStatus[2].SuperCost[1] = 7;
  PlayerStatus[2].MotionMove[3] = 62;
  Tcch f(2, 0);
  const TPlayerStatus& s = PlayerStatus[2];
  for (int k = 1; k <= 5; ++k) {
    EXPECT_EQ(s.SpecialHasEx[k], 1);
    EXPECT_EQ(s.GroundSpecial[k], 0);
    for (int v = 1; v <= 3; ++v) EXPECT_EQ(s.SpecialCost[v][k], 99999);
  }
  EXPECT_EQ(s.MotionMove[3], 0);
  EXPECT_EQ(s.SuperCost[1], 0);
  EXPECT_EQ(s.DownShiftY, 8);
  EXPECT_EQ(f.Player, 2);
  EXPECT_EQ(f.Opponent, 1);
  EXPECT_EQ(f.VoiceChannel, 1);
  EXPECT_EQ(f.GravityDefault, 38);
  EXPECT_EQ(f.AirStateStart, 5);
  EXPECT_EQ(f.DefaultCell, (TRect{0, 10, 50, 100}));
  EXPECT_EQ(Fighters[2], &f);
}
