// Tcolne drawn through the real renderer with the fixture's sheets: a strip of her
// states and moves saved under the build folder's "pictures" for a look (player 2 is
// she in her alternate colours).
#include "fighters/fighter_pictures.h"
#include "fighters/tcolne/tcolne.h"

namespace {

using TcolnePictures = FighterPictures;

TEST_F(TcolnePictures, StripOfStatesAndMovesIsDrawnFromTheFixtureSheets) {
  f1 = std::make_unique<Tcolne>(1, 0);
  f2 = std::make_unique<Tcolne>(2, 1);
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
  std::vector<TPose> poses = BasicPoses();
  const std::vector<TPose> hers = {
      {"second jump",
       [this] {
         f1->SetBasicState(bsStand);
         Shoot(10, inUp);
         Shoot(2, 0);
       },
       6, inUp, {}},
      {"glide", state(bsDashForward), 20, 0, {}},
      {"back dash", state(bsBackDash), 12, 0, {}},
      {"intro", state(bsIntro), 40, 0, {}},
      {"win pose", state(bsWinPose), 60, 0, {}},
      {"light", move(1), 4, 0, {}},
      {"medium", move(2), 8, 0, {}},
      {"heavy", move(3), 10, 0, {}},
      {"crouching heavy", move(6), 8, 0, {}},
      {"air heavy", airMove(9), 6, 0, {}},
      {"rage cat", move(21), 20, 0, {}},
      {"bird", move(24), 16, 0, {}},
      {"summon", move(27), 20, 0, {}},
      {"super", move(mvSuper), 40, 0, {}},
      {"houses", move(mvGuardCancel), 30, 0, {}},
      {"release", move(mvToggleRelease), 20, 0, {}},
  };
  poses.insert(poses.end(), hers.begin(), hers.end());
  for (const TPose& pose : poses) ShootPose("tcolne", pose);
  SaveStrip("tcolne");
}

}  // namespace
