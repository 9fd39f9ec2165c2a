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
  std::vector<TPose> poses = BasicPoses();
  const std::vector<TPose> hers = {
      {"second jump",
       [this] {
         f1->SetBasicState(bsStand);
         Shoot(10, inUp);
         Shoot(2, 0);
       },
       6, inUp, {}},
      {"glide", EnterState(bsDashForward), 20, 0, {}},
      {"back dash", EnterState(bsBackDash), 12, 0, {}},
      {"intro", EnterState(bsIntro), 40, 0, {}},
      {"win pose", EnterState(bsWinPose), 60, 0, {}},
      {"light", EnterMove(1), 4, 0, {}},
      {"medium", EnterMove(2), 8, 0, {}},
      {"heavy", EnterMove(3), 10, 0, {}},
      {"crouching heavy", EnterMove(6), 8, 0, {}},
      {"air heavy", EnterAirMove(9), 6, 0, {}},
      {"rage cat", EnterMove(21), 20, 0, {}},
      {"bird", EnterMove(24), 16, 0, {}},
      {"summon", EnterMove(27), 20, 0, {}},
      {"super", EnterMove(mvSuper), 40, 0, {}},
      {"houses", EnterMove(mvGuardCancel), 30, 0, {}},
      {"release", EnterMove(mvToggleRelease), 20, 0, {}},
  };
  poses.insert(poses.end(), hers.begin(), hers.end());
  for (const TPose& pose : poses) ShootPose("tcolne", pose);
  SaveStrip("tcolne");
}

}  // namespace
