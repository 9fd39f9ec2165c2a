// The moves that test the stage edge, the ground or a flag played through whole battle
// frames, both fighters' per-frame operation in the battle's order: gravity has kept
// X on the stage and landed the fighter before the states and moves run, so a test
// that a routine alone passes may never pass in a real frame.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "fighters/common/air_hang_fighter.h"
#include "fighters/tsarah/tsarah.h"
#include "fighters/versus_frames.h"
#include "state/game_state.h"

namespace {

using versus_frames::VersusFrames;

constexpr int16_t kChain = 0;
constexpr int16_t kSarah = 7;
constexpr int16_t kLucy = 9;

// --- Tsarah's super at the stage edge ------------------------------------------------------

// Her super dashes towards the opponent; `caught`: the opponent stands and is caught,
// otherwise it guards the grab. `right`: she dashes to the right-hand edge.
struct SuperCase {
  const char* Name;
  bool Caught;
  bool Right;
};

void PrintTo(const SuperCase& c, std::ostream* os) { *os << c.Name; }

// What each frame of her super left behind.
struct SuperFrame {
  int32_t MoveFrame, Move, SpriteDir, OppState, OppHp;
  int32_t Beams;  // beams (kind 49) spawned this frame
};

class TsarahSuperFrames : public VersusFrames, public ::testing::WithParamInterface<SuperCase> {
 protected:
  // Plays the super to its end (or 700 frames).
  std::vector<SuperFrame> PlaySuper() {
    std::vector<SuperFrame> frames;
    const TPlayerStatus& s = PlayerStatus[1];
    const TPlayerStatus& o = PlayerStatus[2];
    for (int i = 0; i < 700 && s.Move == 66; ++i) {
      Frame();
      int32_t beams = 0;
      for (const TBattleObject& b : BattleObjects[1]) beams += b.Kind == skBeam && b.Age == 1 ? 1 : 0;
      frames.push_back({s.MoveFrame, s.Move, s.SpriteDir, o.BasicState, o.HP, beams});
    }
    return frames;
  }
};

TEST_P(TsarahSuperFrames, TheDashTurnsAtTheStageEdge) {
  const SuperCase& c = GetParam();
  Start(kSarah, 0, kChain, 0);
  if (c.Right) {
    Place(330, 380);
  } else {
    Place(170, 120);
  }
  const int32_t dir = c.Right ? 1 : -1;
  if (!c.Caught) Keys[2] = Away(2);  // the opponent guards
  ASSERT_TRUE(Super(1));
  const std::vector<SuperFrame> f = PlaySuper();
  ASSERT_FALSE(f.empty());
  EXPECT_EQ(f.back().Move, 0);
  const auto at = [&](int32_t frame) {
    return std::find_if(f.begin(), f.end(), [frame](const SuperFrame& x) { return x.MoveFrame == frame; });
  };
  int32_t beams = 0;
  for (const SuperFrame& x : f) beams += x.Beams;
  const auto script = std::find_if(f.begin(), f.end(), [](const SuperFrame& x) {
    return x.Move == 66 && x.MoveFrame > 200 && x.MoveFrame < 600;
  });
  const auto thrown =
      std::find_if(f.begin(), f.end(), [](const SuperFrame& x) { return x.OppState == bsThrown; });
  const auto edge = at(c.Caught ? 200 : 600);
  ASSERT_NE(edge, f.end()) << "the dash never met the stage edge";
  EXPECT_EQ(edge->SpriteDir, -dir);  // she turned there
  if (!c.Caught) {
    // Without a catch the super is over on the next frame: no slam, no dive, no beams,
    // and the opponent is never thrown.
    ASSERT_NE(edge + 1, f.end());
    EXPECT_EQ(edge + 1, f.end() - 1);
    EXPECT_EQ(f.back().MoveFrame, 601);
    EXPECT_EQ(script, f.end());
    EXPECT_EQ(thrown, f.end());
    EXPECT_EQ(beams, 0);
    return;
  }
  // With a catch (the opponent held in the thrown state): the slam launches the
  // opponent as she turns, before the dive (frame 212); the opponent held again from
  // frame 255 on; fourteen beams; the end on frame 399.
  ASSERT_NE(thrown, f.end());
  EXPECT_LT(thrown - f.begin(), edge - f.begin());
  ASSERT_NE(edge, f.begin());
  EXPECT_EQ(edge->OppState, bsLaunched);
  EXPECT_LT(edge->OppHp, (edge - 1)->OppHp);
  const auto dive = at(256);
  ASSERT_NE(dive, f.end());
  EXPECT_EQ(dive->OppState, bsThrown);
  EXPECT_EQ(beams, 14);
  EXPECT_EQ(f.back().MoveFrame, 399);
}

INSTANTIATE_TEST_SUITE_P(Tsarah, TsarahSuperFrames,
                         ::testing::Values(SuperCase{"MissedToTheRight", false, true},
                                           SuperCase{"MissedToTheLeft", false, false},
                                           SuperCase{"CaughtToTheRight", true, true},
                                           SuperCase{"CaughtToTheLeft", true, false}),
                         [](const ::testing::TestParamInfo<SuperCase>& i) { return std::string(i.param.Name); });

// --- the air-hang fighters' moves that end at the stage edge ---------------------------------

// The dive (30) in the air towards the right-hand edge, and the wall leap (63) away from
// an opponent on the left: past the edge each ends in the air hang. Their edge tests
// stand after the frame's own step, the only one that can take X past the edge once
// gravity has kept it on the stage.
struct HangCase {
  const char* Name;
  int16_t Char;
  int32_t Move;
};
void PrintTo(const HangCase& c, std::ostream* os) { *os << c.Name; }

class AirHangEdgeFrames : public VersusFrames, public ::testing::WithParamInterface<HangCase> {};

TEST_P(AirHangEdgeFrames, TheMoveCarriedPastTheEdgeHangsThere) {
  const HangCase& c = GetParam();
  Start(c.Char, 0, kChain, 0);
  TPlayerStatus& s = PlayerStatus[1];
  if (c.Move == 63) {
    Place(400, 340);
  } else {
    Place(400, 460);
    Fighter(1)->SetBasicState(bsAirborne);
    s.Airborne = 1;
    s.Y = 250;
  }
  Fighter(1)->StartMove(c.Move);
  const int played = Until([&] { return s.Move != c.Move; }, 80);
  EXPECT_LE(played, 80);
  EXPECT_EQ(s.BasicState, bsAirHang);
  EXPECT_NE(s.Airborne, 0);
  EXPECT_GE(s.X, 480);
}

INSTANTIATE_TEST_SUITE_P(AirHang, AirHangEdgeFrames,
                         ::testing::Values(HangCase{"TsarahDive", kSarah, 30}, HangCase{"TsarahWallLeap", kSarah, 63},
                                           HangCase{"TlucyDive", kLucy, 30}, HangCase{"TlucyRisingDash", kLucy, 63}),
                         [](const ::testing::TestParamInfo<HangCase>& i) { return std::string(i.param.Name); });

// Tlucy's super, guarded: four dashes, each turning at the stage edge it reaches (the
// frame that meets the edge jumps to 200 from an earlier dash frame; a dash that ran out
// at 199 would turn all the same), then the drop from the last turn.
class TlucySuperFrames : public VersusFrames {};

TEST_F(TlucySuperFrames, EachDashTurnsAtTheStageEdgeItReaches) {
  Start(kLucy, 0, kChain, 0);
  Place(330, 380);
  Keys[2] = Away(2);
  ASSERT_TRUE(Super(1));
  const TPlayerStatus& s = PlayerStatus[1];
  int edges = 0, runOut = 0;
  int32_t last = s.MoveFrame;
  for (int i = 0; i < 700 && s.Move == 66; ++i) {
    Frame();
    if (s.MoveFrame == 200 && last != 200) (last >= 101 && last < 199 ? edges : runOut) += 1;
    last = s.MoveFrame;
  }
  EXPECT_EQ(s.Move, 0);
  EXPECT_EQ(edges, 4);
  EXPECT_EQ(runOut, 0);
}

}  // namespace
