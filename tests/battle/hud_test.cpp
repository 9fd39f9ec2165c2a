// The HUD's sprites for a known state: every piece's source, place, scale, colour,
// blend and layer, with values beyond the bars kept inside them.
#include <gtest/gtest.h>

#include <vector>

#include "battle/battle_manager.h"
#include "battle/bgd.h"
#include "fakes/battle_harness.h"
#include "state/game_state.h"

namespace {

struct Want {
  float L, T, R, B, Cx, Cy;
  uint32_t Colour;
  int32_t Layer;
  float ScaleX = 1, ScaleY = 1;
  int32_t Blend = 0;
};

void ExpectDraws(const std::vector<BattleDrawCall>& got, const std::vector<Want>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE("piece " + std::to_string(i));
    const BattleDrawCall& g = got[i];
    const Want& w = want[i];
    EXPECT_EQ(g.Tex, SysTexture);
    EXPECT_FLOAT_EQ(g.L, w.L);
    EXPECT_FLOAT_EQ(g.T, w.T);
    EXPECT_FLOAT_EQ(g.R, w.R);
    EXPECT_FLOAT_EQ(g.B, w.B);
    EXPECT_FLOAT_EQ(g.Cx, w.Cx);
    EXPECT_FLOAT_EQ(g.Cy, w.Cy);
    EXPECT_FLOAT_EQ(g.ScaleX, w.ScaleX);
    EXPECT_FLOAT_EQ(g.ScaleY, w.ScaleY);
    EXPECT_EQ(g.Colour, w.Colour);
    EXPECT_EQ(g.Layer, w.Layer);
    EXPECT_EQ(g.Blend, w.Blend);
    EXPECT_EQ(g.Angle, 0.0f);
    EXPECT_EQ(g.Bilinear, 0);
  }
}

class HudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.StartVersus(false);
    ASSERT_NE(SysTexture, nullptr);
    TPlayerStatus& a = PlayerStatus[1];
    a.HP = 3000;
    a.RedDamage = 600;
    a.StunGauge = 600;
    a.Meter = 40000;
    a.Charge = 750;
    a.RoundWins = 1;
    TPlayerStatus& b = PlayerStatus[2];
    b.HP = 7000;  // above the bar: drawn full
    b.StunGauge = 150;
    b.Meter = -8000;
    b.Charge = -25;  // below zero: digit 0
    b.ReleaseMode = 2;
    b.ReleaseGauge = 3000;
    b.ComboHits = 12;
    b.ComboDamage = 1234;
    BattleFrame = 37;
    h.canvas.Draws.clear();
    h.canvas.Fills.clear();
  }
  BattleHarness h;
};

constexpr uint32_t W = 0xFFFFFFFF;

TEST_F(HudTest, GaugesOfBothPlayers) {
  h.manager->DrawGauges();
  const std::vector<Want> p1 = {
      {0, 0, 147, 36, 76, 21, W, 200},
      {74, 38, 145, 48, 41.5f, 11, 0xFF80CC99, 202},
      {124.8f, 38, 145, 48, 81.1f, 11, 0x88CC0000, 201},  // 14.2 red + 6 under the green
      {2, 53, 59, 59, 34.5f, 35, 0xFF88BBEE, 202},
      {2, 53, 60, 59, 35, 35, 0xEECC6633, 201},  // 114 kept to 58
      {2, 62, 104, 75, 62, 228, W, 200},
      {2, 78, 45, 81, 47.5f, 232, W, 201},
      {138, 49, 148, 61, 98, 224, W, 201},   // 7
      {120, 49, 130, 61, 106, 224, W, 201},  // 5
      {165, 50, 176, 61, 114, 225, W, 201},
      {106, 64, 138, 74, 48, 225, W, 201},  // a super release may start
      {22, 131, 47, 153, 14, 226, W, 201},
      {63, 50, 73, 59, 99, 28, W, 202},
  };
  const std::vector<Want> p2 = {
      {0, 0, 147, 36, 244, 21, W, 200, -1},
      {3, 38, 145, 48, 243, 11, 0xFF80CC99, 202, -1},
      {2, 53, 30.5f, 59, 299.75f, 35, 0xEECC6633, 201, -1},
      {2, 62, 104, 75, 258, 228, W, 200, -1},
      {2, 78, 10.6f, 81, 289.7f, 232, 0xFFDD0000, 201, -1},
      {75, 49, 85, 61, 220, 224, W, 201},
      {165, 50, 176, 61, 228, 225, W, 201},
      {2, 82, 29.5f, 86, 280.25f, 225, W, 201, -1},
      {46, 131, 71, 151, 304, 225, W, 201},
      {71, 131, 95, 151, 304, 225, 0xCBF5E1F5, 201, 1.1f, 1.1f, 6},
  };
  const std::vector<Want> combo2 = {
      {14, 206, 28, 228, 221, 60, 0x99DDCCBB, 201, 2.4f, 2.4f},
      {28, 206, 42, 228, 232, 60, 0x99DDCCBB, 201, 2.4f, 2.4f},
      {140, 207, 194, 229, 295.8f, 60, 0x99DDCCBB, 201, 2.4f, 2.4f},
  };
  std::vector<Want> all = p1;
  all.insert(all.end(), p2.begin(), p2.end());
  all.insert(all.end(), combo2.begin(), combo2.end());
  ExpectDraws(h.canvas.Draws, all);
  ASSERT_EQ(h.canvas.Fills.size(), 1u);
  EXPECT_EQ(h.canvas.Fills[0].Colour, 0xEEEE8880u);
  EXPECT_FLOAT_EQ(h.canvas.Fills[0].X1, 210);
  EXPECT_FLOAT_EQ(h.canvas.Fills[0].X2, 294);
  // The values themselves are left as they were.
  EXPECT_EQ(PlayerStatus[2].HP, 7000);
  EXPECT_EQ(PlayerStatus[2].Charge, -25);
}

TEST_F(HudTest, ComboDamageSlidesInAndTheDisplayClears) {
  TPlayerStatus& b = PlayerStatus[2];
  for (int i = 0; i < 9; ++i) h.manager->DrawComboCounters();  // f = 0 .. 8
  h.canvas.Draws.clear();
  h.canvas.Fills.clear();
  b.ComboShowFrames = 7;
  h.manager->DrawComboCounters();  // f = 8: slides in from 4 pixels to the left (player 2)
  const std::vector<Want> want = {
      {14, 206, 28, 228, 221, 60, W, 201},  {28, 206, 42, 228, 232, 60, W, 201},
      {140, 207, 194, 229, 265, 60, W, 201}, {14, 229, 28, 255, 192, 90, 0xAAFFFFFF, 201},
      {28, 229, 42, 255, 203, 90, 0xAAFFFFFF, 201}, {42, 229, 56, 255, 214, 90, 0xAAFFFFFF, 201},
      {56, 229, 70, 255, 225, 90, 0xAAFFFFFF, 201}, {140, 229, 222, 255, 271, 90, 0xAAFFFFFF, 201},
  };
  ExpectDraws(h.canvas.Draws, want);
  ASSERT_EQ(h.canvas.Fills.size(), 2u);
  EXPECT_EQ(h.canvas.Fills[1].Colour, 0xEE8088EEu);
  EXPECT_FLOAT_EQ(h.canvas.Fills[1].X1, 196);

  // A combo still running stays; one that ended is cleared after 120 frames.
  b.ComboShowFrames = 120;
  h.manager->DrawComboCounters();
  EXPECT_EQ(b.ComboShowFrames, 100);
  b.ComboHits = 0;
  b.ComboShowFrames = 120;
  h.manager->DrawComboCounters();
  EXPECT_EQ(b.ShownComboHits, 0);
  EXPECT_EQ(b.ShownComboDamage, 0);
  EXPECT_EQ(b.ComboShowFrames, 0);
}

TEST_F(HudTest, ChargeDigitsAndEmptyBars) {
  struct Case {
    int32_t Charge;
    std::vector<float> Lefts;  // source left of each digit drawn, in order
  };
  const Case cases[] = {{750, {138, 120}}, {1000, {84, 75, 75}}, {5, {75}}, {99, {75, 156}}};
  for (const Case& c : cases) {
    PlayerStatus[1].Charge = c.Charge;
    PlayerStatus[1].HP = 0;  // no green part; the red part starts at the bar's end
    PlayerStatus[1].RedDamage = 600;
    h.canvas.Draws.clear();
    h.manager->DrawGauges();
    std::vector<float> lefts;
    for (const BattleDrawCall& d : h.canvas.Draws)
      if (d.T == 49 && d.Cy == 224 && d.Cx < 160) lefts.push_back(d.L);
    EXPECT_EQ(lefts, c.Lefts) << "charge " << c.Charge;
    const BattleDrawCall& red = h.canvas.Draws[1];
    EXPECT_EQ(red.Colour, 0x88CC0000u);
    EXPECT_FLOAT_EQ(red.L, 145 - 14.2f);
    EXPECT_FLOAT_EQ(red.Cx, 6 + 7.1f);
  }
}

}  // namespace

// A count on the HUD belongs to the fight that made it: whichever way the next fight
// begins, its first frames (ROUND n / FIGHT!) show no count from before.
namespace {

// Both players have a combo of 9 hits and 781 damage on screen, still running.
void PutCountsOnScreen() {
  for (int p = 1; p <= 2; ++p) {
    TPlayerStatus& s = PlayerStatus[p];
    s.ComboHits = s.ShownComboHits = 9;
    s.ComboDamage = s.ShownComboDamage = 781;
    s.ComboShowFrames = 30;
  }
}

bool DrawsAComboCount(const std::vector<BattleDrawCall>& draws) {
  for (const BattleDrawCall& d : draws)
    if (d.Tex == SysTexture && d.Layer == 201 && (d.T == 206 || d.T == 207 || d.T == 229)) return true;
  return false;
}

void StartTraining(BattleHarness& h) {
  h.VersusMenu = 0;
  h.StartVersus(false);
  MenuChoice.BattleMenu = 1;  // training: player 2 is the dummy
  ASSERT_TRUE(IsTrainingBattle());
}

}  // namespace

TEST(ComboCountAtAFightsStart, NoCountFromAnEarlierFightShows) {
  struct Case {
    const char* Name;
    void (*FirstFight)(BattleHarness&);
    // Ends the fight with the counts on screen and begins the next one.
    void (*NextFight)(BattleHarness&);
  };
  const Case cases[] = {
      {"next round",
       [](BattleHarness& h) { h.StartVersus(false); },
       [](BattleHarness& h) {
         Winner = 1;
         PlayerStatus[2].HP = 0;
         BattlePhase = bpRoundEnd;
         KoState = koSettled;
         BattleDriver->Round.PhaseFrame = 150;  // the round is decided on the next frame
         PutCountsOnScreen();
         for (int i = 0; i < 400 && !(BattlePhase == bpIntro && RoundNumber == 2); ++i) h.manager->Step();
         ASSERT_EQ(RoundNumber, 2);
       }},
      {"next match after a continue",
       [](BattleHarness& h) { h.StartVersus(false); },
       [](BattleHarness&) {
         ContinueMode = 1;
         BattlePhase = bpContinue;
         BattleDriver->MenuCursor = 0;  // yes
         BattleDriver->Round.PhaseFrame = 149;
         PutCountsOnScreen();
         BattleDriver->ContinueScreen();
         ASSERT_EQ(BattlePhase, bpIntro);
       }},
      {"a battle after Esc",
       [](BattleHarness& h) { h.StartVersus(false); },
       [](BattleHarness& h) {
         PutCountsOnScreen();
         h.EndMatch();
         h.StartVersus(false);
       }},
      {"training again after Esc from training", StartTraining,
       [](BattleHarness& h) {
         PutCountsOnScreen();
         h.EndMatch();
         StartTraining(h);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    BattleHarness h;
    c.FirstFight(h);
    h.Run([](int32_t, int64_t) -> uint8_t { return 0; }, 200);  // into the fight
    c.NextFight(h);
    h.KeepOnlyLastFrameDraws = false;
    h.canvas.Draws.clear();
    h.Run([](int32_t, int64_t) -> uint8_t { return 0; }, 20, false);  // the intro's first frames
    EXPECT_EQ(BattlePhase, bpIntro);
    EXPECT_FALSE(DrawsAComboCount(h.canvas.Draws));
    for (int p = 1; p <= 2; ++p) {
      EXPECT_EQ(PlayerStatus[p].ShownComboHits, 0) << "player " << p;
      EXPECT_EQ(PlayerStatus[p].ShownComboDamage, 0) << "player " << p;
    }
  }
}

// At the round's decision a finished combo's count is timed out: the HUD clears it on
// its next frame.
TEST(ComboCountAtAFightsStart, TheRoundsDecisionTimesOutAFinishedCombo) {
  BattleHarness h;
  h.StartVersus(false);
  h.Run([](int32_t, int64_t) -> uint8_t { return 0; }, 200);
  Winner = 1;
  PlayerStatus[2].HP = 0;
  BattlePhase = bpRoundEnd;
  KoState = koSettled;
  BattleDriver->Round.PhaseFrame = 150;
  PutCountsOnScreen();
  PlayerStatus[1].ComboHits = 0;  // player 1's combo is over, player 2's still runs
  h.manager->Step();
  EXPECT_EQ(PlayerStatus[1].RoundWins, 1);
  EXPECT_EQ(PlayerStatus[1].ShownComboHits, 0);
  EXPECT_EQ(PlayerStatus[1].ComboShowFrames, 0);
  EXPECT_EQ(PlayerStatus[2].ShownComboHits, 9);
  EXPECT_EQ(PlayerStatus[2].ComboShowFrames, 100);
}
