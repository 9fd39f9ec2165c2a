// Tkanna's win pose in whole battle frames, as the battle manager runs them: the kick
// on frame 61 knocks the loser away, and while the loser stands past the stage's edge
// (frames 301-319) she steps back 2 pixels a frame. The loser's own frame puts it past
// the edge after its gravity has kept it within the stage, so the test can pass in a
// real frame from either side.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "battle/fighter_factory.h"
#include "fighters/fighter_factory.h"
#include "fighters/tkanna/tkanna.h"
#include "fighters/versus_frames.h"
#include "state/game_state.h"

namespace {

// One run of her win pose: its frame, the opponent's X as it stood then, and her own X
// before and after the routine.
struct WinPoseRun {
  int32_t Frame, OppX, XBefore, XAfter;
};

// Tkanna, noting what her win pose sees each time it runs.
class WatchedKanna : public Tkanna {
 public:
  using Tkanna::Tkanna;
  std::vector<WinPoseRun> Runs;

 protected:
  void StateWinPose() override {
    const int32_t frame = Self().StateFrame;
    const int32_t before = Self().X;
    Tkanna::StateWinPose();
    Runs.push_back({frame, Opp().X, before, Self().X});
  }
};

struct KickCase {
  const char* Name;
  int32_t Kanna;       // her player number
  int32_t KannaX, OppX;
  int32_t CameraX;
  bool PastEdge;       // the kick sends the loser past the stage's edge
};
void PrintTo(const KickCase& c, std::ostream* os) { *os << c.Name; }

class KannaWinPoseTest : public versus_frames::VersusFrames, public ::testing::WithParamInterface<KickCase> {};

TEST_P(KannaWinPoseTest, SheStepsBackOnlyWhileTheKickedLoserStandsPastTheEdge) {
  const KickCase& k = GetParam();
  WatchedKanna* kanna = nullptr;
  SetFighterMaker([&kanna](std::string_view name, uint8_t player, uint8_t alt) -> std::unique_ptr<Tcch> {
    if (name != "Tkanna") return MakeFighterOfClass(name, player, alt);
    auto f = std::make_unique<WatchedKanna>(player, alt);
    kanna = f.get();
    return f;
  });
  const int32_t loser = 3 - k.Kanna;
  // One round wins the match; Tkanna against Tchain.
  Start(k.Kanna == 1 ? 1 : 0, 0, k.Kanna == 1 ? 0 : 1, 0, 1);
  ASSERT_NE(kanna, nullptr);

  // She knocks the loser out where she stands, the loser in reach of her kick.
  TPlayerStatus& s = PlayerStatus[k.Kanna];
  TPlayerStatus& o = PlayerStatus[loser];
  s.X = k.KannaX;
  o.X = k.OppX;
  CameraX = k.CameraX;
  Frame();
  kanna->TakeHit(loser, bsDown, 20000, 0, 0, o.Y - 40, 2, 15, 7, 0);
  // The round end, the win pose and the kick's flight, in whole frames (no key ever
  // pressed, so the result screen stays).
  Until([&s] { return BattleRunning != 1 || (s.BasicState == bsWinPose && s.StateFrame >= 330); }, 800);
  ASSERT_EQ(s.BasicState, bsWinPose);
  ASSERT_GE(s.StateFrame, 330) << "the kick did not connect";

  const int32_t d = s.SpriteDir;
  int32_t pastEdgeFrames = 0;
  for (const WinPoseRun& r : kanna->Runs) {
    const bool past = r.OppX > 480 || r.OppX < 20;
    const bool steps = r.Frame >= 301 && r.Frame <= 319 && past;
    if (steps) ++pastEdgeFrames;
    EXPECT_EQ(r.XAfter - r.XBefore, steps ? -2 * d : 0)
        << k.Name << ": frame " << r.Frame << ", the opponent at x " << r.OppX;
  }
  if (k.PastEdge) {
    // The loser's own frame has taken it past the edge by the time her state runs.
    EXPECT_GE(pastEdgeFrames, 10) << k.Name;
  } else {
    EXPECT_EQ(pastEdgeFrames, 0) << k.Name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sides, KannaWinPoseTest,
    ::testing::Values(KickCase{"Player1AtTheRightEdge", 1, 430, 470, 180, true},
                      KickCase{"Player2AtTheLeftEdge", 2, 70, 30, 0, true},
                      KickCase{"InMidStage", 1, 200, 240, 60, false}),
    [](const ::testing::TestParamInfo<KickCase>& info) { return std::string(info.param.Name); });

}  // namespace
