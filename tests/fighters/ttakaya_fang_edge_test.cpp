// Ttakaya's fangs at the stage edge, in whole battle frames: the battle manager runs
// both fighters' ticks, the push-apart and the camera. A fang that has hit pushes him
// back while the opponent stands past the edge when the fang runs: as player 2 the
// opponent has just slid past it in its own tick (after its gravity kept it within the
// stage); as player 1 it stands there from the last frame's push-apart.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "battle/fighter_factory.h"
#include "fighters/common/object_words.h"
#include "fighters/ttakaya/ttakaya.h"
#include "fighters/versus_frames.h"
#include "state/game_state.h"

namespace {

// Ttakaya who notes, around each pass of his objects, where he and his opponent stand
// and whether one of his fangs has hit.
class WatchedTakaya : public Ttakaya {
 public:
  using Ttakaya::StartMove;
  using Ttakaya::Ttakaya;

  struct Pass {
    int32_t Move = 0;
    int32_t OppX = 0;
    int32_t Before = 0, After = 0;  // his X before and after the pass
    bool FangHasHit = false;        // a fang with Param1 1 was alive
  };
  std::vector<Pass> Passes;

 protected:
  void BeforeObjects() override {
    Pass p;
    p.Move = Self().Move;
    p.OppX = Opp().X;
    p.Before = Self().X;
    for (TBattleObject& o : BattleObjects[Player]) {
      if ((o.Kind == takaya::okFang || o.Kind == takaya::okFang2) && Param1(o).AsInt() == 1) p.FangHasHit = true;
    }
    Passes.push_back(p);
  }
  void AfterObjects() override { Passes.back().After = Self().X; }
};

struct EdgeCase {
  const char* Name;
  int32_t Takaya;  // his player; the opponent stands at the right edge, he faces it
};

void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.Name; }

class TakayaFangEdgeTest : public versus_frames::VersusFrames, public ::testing::WithParamInterface<EdgeCase> {
 protected:
  // Ttakaya against himself, both watched, up to the first frame both stand in the
  // running fight.
  void StartWatched() {
    SetFighterMaker([](std::string_view, uint8_t player, uint8_t alt) -> std::unique_ptr<Tcch> {
      return std::make_unique<WatchedTakaya>(player, alt);
    });
    Start(3, 0, 3, 0);
    Until([] { return FightClockOn != 0 && PlayerStatus[1].BasicState == bsStand &&
                      PlayerStatus[2].BasicState == bsStand; },
          2000);
  }
  WatchedTakaya& Watched(int32_t player) { return *static_cast<WatchedTakaya*>(Fighter(player)); }
};

TEST_P(TakayaFangEdgeTest, AFangThatHitPushesHimBackFromAnOpponentPastTheEdge) {
  const int32_t me = GetParam().Takaya;
  const int32_t other = 3 - me;
  StartWatched();
  ASSERT_EQ(BattlePhase, bpFight);
  // He stands a little short of the opponent, who stands at the right edge of a
  // camera that has reached the stage's right end.
  PlayerStatus[me].X = 424;
  PlayerStatus[other].X = 478;
  CameraX = 180;
  Frame();  // he turns to face the opponent
  ASSERT_EQ(PlayerStatus[me].Facing, 1);
  WatchedTakaya& takaya = Watched(me);
  takaya.Passes.clear();
  // The twin fang, started as the input step starts a move: at the top of the next
  // frame, before his gravity.
  takaya.StartMove(21);
  for (int i = 0; i < 90; ++i) Frame();

  bool fanged = false;
  int32_t pushes[2] = {0, 0};  // by the first fang (3 pixels) and the second (4)
  for (const WatchedTakaya::Pass& p : takaya.Passes) {
    fanged = fanged || p.Move == 21;
    if (p.After == p.Before) continue;
    // Nothing else of his moves him in his object pass: only a fang that has hit,
    // back from the edge, while the opponent stands past it.
    EXPECT_TRUE(p.FangHasHit);
    EXPECT_GT(p.OppX, StageMaxX);
    const int32_t step = p.Before - p.After;
    ASSERT_TRUE(step == 3 || step == 4) << step;
    ++pushes[step - 3];
  }
  ASSERT_TRUE(fanged) << "the twin fang did not start";
  EXPECT_GE(pushes[0], 3) << "the first fang never pushed him back from the cornered opponent";
  EXPECT_GE(pushes[1], 3) << "the second fang never pushed him back from the cornered opponent";
}

INSTANTIATE_TEST_SUITE_P(Sides, TakayaFangEdgeTest,
                         ::testing::Values(EdgeCase{"Player1", 1}, EdgeCase{"Player2", 2}),
                         [](const ::testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.Name); });

}  // namespace
