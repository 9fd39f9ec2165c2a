// Tchain drawn through the real renderer with the fixture's sheets: a strip of poses
// saved under the build folder's "pictures" for a look.
#include "fighters/fighter_pictures.h"
#include "fighters/tchain/tchain.h"

namespace {

using TchainPictures = FighterPictures<Tchain>;

TEST_F(TchainPictures, StripOfPosesIsDrawnFromTheFixtureSheets) {
  ASSERT_NE(f1->Sheets[0], nullptr);
  ShootStrip("tchain", BasicPoses());
}

}  // namespace
