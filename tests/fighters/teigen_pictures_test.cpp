// Teigen drawn through the real renderer (OpenGL under the offscreen driver) with the
// fixture's sheets: a strip of her poses and moves saved under the build folder's
// "pictures" for a look, player 1 in her colours, player 2 in the alternate ones.
#include "fighters/fighter_pictures.h"
#include "fighters/teigen/teigen.h"
#include "state/game_state.h"

namespace {

using TeigenPictures = FighterPictures;

TEST_F(TeigenPictures, StripOfPosesAndMovesIsDrawnFromTheFixtureSheets) {
  f1 = std::make_unique<Teigen>(1, 0);
  f2 = std::make_unique<Teigen>(2, 1);
  for (int slot : {0, 1, 2, 3, 4, 12}) ASSERT_NE(f1->Sheets[slot], nullptr) << slot;
  for (const TPose& pose : BasicPoses()) ShootPose("teigen", pose);
  // A move from standing, shot after `frames` frames.
  const auto move = [this](int32_t m) { return EnterMoveWithFullMeter(m); };
  const TPose moves[] = {
      {"standing C", move(3), 8, 0, {}},
      {"crouching C", move(6), 8, 0, {}},
      {"fireball", move(24), 30, 0, {}},
      {"EX fireball", move(26), 35, 0, {}},
      {"rising flame kick", move(22), 24, 0, {}},
      {"shoulder dash", move(28), 18, 0, {}},
      {"rising strike", move(28), 46, 0, {}},
      {"palm strike", move(105), 44, 0, {}},
      {"super", move(66), 70, 0, {}},
      {"release", move(112), 12, 0, {}},
  };
  for (const TPose& pose : moves) ShootPose("teigen", pose);
  SaveStrip("teigen");
}

}  // namespace
