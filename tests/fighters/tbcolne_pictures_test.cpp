// TBcolne drawn through the real renderer with the fixture's sheets: a strip of her
// states, moves and summons saved under the build folder's "pictures" for a look
// (player 2 is she in her alternate colours).
#include "fighters/fighter_pictures.h"
#include "fighters/tbcolne/tbcolne.h"

namespace {

using TBcolnePictures = FighterPictures;

TEST_F(TBcolnePictures, StripOfStatesAndMovesIsDrawnFromTheFixtureSheets) {
  f1 = std::make_unique<TBcolne>(1, 0);
  f2 = std::make_unique<TBcolne>(2, 1);
  ASSERT_NE(f1->Sheets[0], nullptr);
  std::vector<TPose> poses = BasicPoses();
  const std::vector<TPose> hers = {
      {"glide", EnterState(bsDashForward), 20, 0, {}},
      {"back dash", EnterState(bsBackDash), 12, 0, {}},
      {"stand b", EnterMove(2), 10, 0, {}},
      {"stand c", EnterMove(3), 12, 0, {}},
      {"crouching c", EnterMove(6), 8, 0, {}},
      {"air c", EnterAirMove(9), 10, 0, {}},
      {"spring cat", EnterMove(21), 40, 0, {}},
      {"fire spirit", EnterMove(24), 45, 0, {}},
      {"ex fire spirit", EnterMove(26), 50, 0, {}},
      {"phantom 01", EnterMove(27), 30, 0, {}},
      {"phantom 02", EnterMove(28), 40, 0, {}},
      {"phantom 04", EnterMove(29), 55, 0, {}},
      {"silent flare", EnterMove(mvSuper), 100, 0, {}},
      {"dark casket", EnterMove(mvGuardCancel), 40, 0, {}},
      {"super release", EnterMove(mvSuperRelease), 30, 0, {}},
  };
  poses.insert(poses.end(), hers.begin(), hers.end());
  for (const TPose& pose : poses) ShootPose("tbcolne", pose);
  SaveStrip("tbcolne");
}

}  // namespace
