// Tsoma drawn through the real renderer (OpenGL under the offscreen driver) with the
// fixture's sheets: a strip of his poses and moves saved under the build folder's
// "pictures" for a look, player 1 in his colours, player 2 in the alternate ones.
#include "fighters/fighter_pictures.h"
#include "fighters/tsoma/tsoma.h"
#include "state/game_state.h"

namespace {

using TsomaPictures = FighterPictures;

TEST_F(TsomaPictures, StripOfPosesAndMovesIsDrawnFromTheFixtureSheets) {
  f1 = std::make_unique<Tsoma>(1, 0);
  f2 = std::make_unique<Tsoma>(2, 1);
  for (int slot : {0, 1, 2, 4, 5, 12}) ASSERT_NE(f1->Sheets[slot], nullptr) << slot;
  for (const TPose& pose : BasicPoses()) ShootPose("tsoma", pose);
  const auto move = [this](int32_t m) { return EnterMoveWithFullMeter(m); };
  const TPose moves[] = {
      {"standing A", move(1), 6, 0, {}},
      {"standing C bomb", move(3), 20, 0, {}},
      {"crouching C", move(6), 16, 0, {}},
      {"aiming knife", move(24), 26, 0, {}},
      {"EX knife fan", move(26), 24, 0, {}},
      {"floating bomb", move(27), 20, 0, {}},
      {"vanishing hop", move(23), 12, 0, {}},
      {"jackknife", move(105), 26, 0, {}},
      {"super", move(66), 52, 0, {}},
      {"release", move(112), 12, 0, {}},
  };
  for (const TPose& pose : moves) ShootPose("tsoma", pose);
  SaveStrip("tsoma");
}

}  // namespace
