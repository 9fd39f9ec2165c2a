// Tchain drawn through the real renderer (OpenGL under the offscreen driver) with the
// fixture's sheets: a strip of poses saved under the build folder's "pictures" for a
// look, player 1 in its colours, player 2 in the alternate ones.
#include "fighters/fighter_pictures.h"
#include "fighters/tchain/tchain.h"
#include "state/game_state.h"

namespace {

using TchainPictures = FighterPictures;

TEST_F(TchainPictures, StripOfPosesIsDrawnFromTheFixtureSheets) {
  f1 = std::make_unique<Tchain>(1, 0);
  f2 = std::make_unique<Tchain>(2, 1);
  ASSERT_NE(f1->Sheets[0], nullptr);
  for (const TPose& pose : BasicPoses()) ShootPose("tchain", pose);
  SaveStrip("tchain");
}

}  // namespace
