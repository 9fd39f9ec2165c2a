// Tcolne drawn through the real renderer with the fixture's sheets: a strip of her
// states and moves saved under the build folder's "pictures" for a look (player 2 is
// she in her alternate colours).
#include "fighters/fighter_pictures.h"
#include "fighters/tcolne/tcolne.h"

namespace {

using TcolnePictures = FighterPictures<Tcolne>;

TEST_F(TcolnePictures, StripOfStatesAndMovesIsDrawnFromTheFixtureSheets) {
  ASSERT_NE(f1->Sheets[0], nullptr);
  // Enters a state, or starts a move from standing (or from a jump).
  const auto state = [this](int32_t st) { return [this, st] { f1->SetBasicState(st); }; };
  const auto move = [this](int32_t mv) {
    return [this, mv] {
      f1->SetBasicState(bsStand);
      f1->StartMove(mv);
    };
  };
  const auto airMove = [this](int32_t mv) {
    return [this, mv] {
      f1->SetBasicState(bsStand);
      Shoot(8, inUp);
      f1->StartMove(mv);
    };
  };
  std::vector<PicturePose> poses = BasicPoses();
  const std::vector<PicturePose> hers = {
      {"second jump",
       [this] {
         f1->SetBasicState(bsStand);
         Shoot(10, inUp);
         Shoot(2, 0);
       },
       6, inUp},
      {"glide", state(bsDashForward), 20},
      {"back dash", state(bsBackDash), 12},
      {"intro", state(bsIntro), 40},
      {"win pose", state(bsWinPose), 60},
      {"light", move(1), 4},
      {"medium", move(2), 8},
      {"heavy", move(3), 10},
      {"crouching heavy", move(6), 8},
      {"air heavy", airMove(9), 6},
      {"rage cat", move(21), 20},
      {"bird", move(24), 16},
      {"summon", move(27), 20},
      {"super", move(mvSuper), 40},
      {"houses", move(mvGuardCancel), 30},
      {"release", move(mvToggleRelease), 20},
  };
  poses.insert(poses.end(), hers.begin(), hers.end());
  ShootStrip("tcolne", poses);
}

}  // namespace
