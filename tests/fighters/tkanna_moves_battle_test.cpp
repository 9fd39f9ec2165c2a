// Tkanna's holds in whole battle frames: move 68 and the air throw interrupted at
// every phase (a hit, a forced state, a new round) leave nobody locked, frozen or
// stuck in the thrown state.
#include <gtest/gtest.h>

#include <string>

#include "battle/replay_file.h"
#include "fakes/battle_fakes.h"
#include "fighters/tkanna/tkanna.h"
#include "state/game_state.h"

namespace {

enum class Cut { Hit, Forced, NewRound };

struct HoldCase {
  const char* Name;
  int32_t Move;       // 68 or the air C that becomes the throw
  int32_t CutFrame;   // MoveFrame of the holding move at which it is cut short
  Cut How;
};

class KannaHoldTest : public FighterPairTest<Tkanna>, public ::testing::WithParamInterface<HoldCase> {
 protected:
  void SetUp() override {
    FighterPairTest::SetUp();
    for (int p = 1; p <= 2; ++p) ResetPlayerRecord(p, true, 500, 0, 0);
    s1.BasicState = s2.BasicState = bsStand;
    BattlePhase = bpFight;
    FightClockOn = 1;
  }
  void Frame() {
    BattleFrame += 1;
    f1->Tick();
    f2->Tick();
    AdvanceFightClock();
  }
  // Puts the opponent within reach and starts the move.
  void Start(int32_t move) {
    if (move == 68) {
      s2.X = s1.X + 50;
      s1.Charge = 1000;
      f1->StartMove(68);
      return;
    }
    // Both in the air, close: air C with down held seizes.
    for (TPlayerStatus* s : {&s1, &s2}) {
      s->BasicState = bsAirborne;
      s->StateFrame = 30;
      s->Airborne = 1;
      s->Y = 280;
      s->AirTime = 14;
    }
    s2.X = s1.X + 20;
    s2.HalfHeight = 45;
    f1->OppX = s2.X;
    f1->OppBodyTop = s2.Y - 2 * s2.HalfHeight + 10;
    PlayerControl[1].AxisY = 1;
    f1->StartMove(9);
  }
  void CutShort(Cut how) {
    switch (how) {
      case Cut::Hit:
        f2->TakeHit(1, bsHitStun, 100, 10, -4, s1.Y - 40, 2, 20, 0, 1);
        break;
      case Cut::Forced:
        f2->ForceState(bsDown, 1);
        break;
      case Cut::NewRound:
        for (int p = 1; p <= 2; ++p) {
          ResetPlayerRecord(p, false, 500, 0, 0);
          PlayerStatus[p].BasicState = bsRoundOver;
          for (TBattleObject& o : BattleObjects[p]) o = TBattleObject{};
        }
        break;
    }
  }
  TPlayerStatus& s1 = PlayerStatus[1];
  TPlayerStatus& s2 = PlayerStatus[2];
};

TEST_P(KannaHoldTest, ACutShortHoldLeavesNobodyLockedFrozenOrThrown) {
  const HoldCase& k = GetParam();
  input.Push(1, k.Move == 68 ? 0 : inDown, 1);
  Start(k.Move);
  const int32_t holding = k.Move == 68 ? 68 : mvThrow;
  bool reached = false;
  for (int i = 0; i < 400 && !reached; ++i) {
    Frame();
    reached = s1.Move == holding && s1.MoveFrame >= k.CutFrame;
    if (k.Move != 68 && i == 0) {
      ASSERT_EQ(s1.Move, mvThrow) << "the air throw did not seize";
    }
  }
  ASSERT_TRUE(reached) << k.Name;
  CutShort(k.How);
  Frame();
  Frame();
  EXPECT_EQ(PlayerControl[2].InputLocked, 0) << k.Name;
  EXPECT_EQ(s2.Frozen, 0) << k.Name;
  EXPECT_EQ(s2.ObjectsFrozen, 0) << k.Name;
  // Whatever the cinematic still does, the victim gets up and is free again.
  int32_t thrown = 0;
  for (int i = 0; i < 600; ++i) {
    Frame();
    thrown = s2.BasicState == bsThrown ? thrown + 1 : 0;
    ASSERT_LT(thrown, 200) << k.Name << ": the victim lies held";
    ASSERT_EQ(PlayerControl[2].InputLocked, 0) << k.Name << " frame " << i;
  }
  EXPECT_NE(s2.BasicState, bsThrown) << k.Name;
}

INSTANTIATE_TEST_SUITE_P(
    Phases, KannaHoldTest,
    ::testing::Values(HoldCase{"OboroFreezeHit", 68, 10, Cut::Hit}, HoldCase{"OboroFreezeRound", 68, 10, Cut::NewRound},
                      HoldCase{"OboroFadeForced", 68, 30, Cut::Forced}, HoldCase{"OboroHeldHit", 68, 45, Cut::Hit},
                      HoldCase{"OboroHeldForced", 68, 90, Cut::Forced}, HoldCase{"OboroTurnHit", 68, 120, Cut::Hit},
                      HoldCase{"OboroLastHeldFrame", 68, 173, Cut::Hit},
                      HoldCase{"OboroHeldRound", 68, 150, Cut::NewRound}, HoldCase{"ThrowGrabHit", 9, 103, Cut::Hit},
                      HoldCase{"ThrowHopForced", 9, 118, Cut::Forced}, HoldCase{"ThrowSwingRound", 9, 128, Cut::NewRound}),
    [](const ::testing::TestParamInfo<HoldCase>& info) { return std::string(info.param.Name); });

TEST_F(KannaHoldTest, AnUninterruptedOboroMaiFreesTheOpponentOnItsFrame174) {
  Start(68);
  int32_t lockedFrom = 0;
  int32_t lockedTo = 0;
  for (int i = 0; i < 400 && (s1.Move == 68 || i < 5); ++i) {
    Frame();
    if (PlayerControl[2].InputLocked != 0) {
      if (lockedFrom == 0) lockedFrom = s1.MoveFrame;
      lockedTo = s1.MoveFrame;
    }
  }
  EXPECT_EQ(lockedFrom, 40);
  EXPECT_EQ(lockedTo, 173);
  EXPECT_EQ(PlayerControl[2].InputLocked, 0);
}

}  // namespace
