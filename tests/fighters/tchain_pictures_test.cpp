// Tchain drawn through the real renderer (OpenGL under the offscreen driver) with the
// fixture's sheets: a strip of poses saved under the build folder's "pictures" for a
// look, player 1 in its colours, player 2 in the alternate ones.
#include <functional>
#include <string>

#include "fighters/fighter_pictures.h"
#include "fighters/tchain/tchain.h"
#include "state/game_state.h"

namespace {

using TchainPictures = FighterPictures;

TEST_F(TchainPictures, StripOfPosesIsDrawnFromTheFixtureSheets) {
  f1 = std::make_unique<Tchain>(1, 0);
  f2 = std::make_unique<Tchain>(2, 1);
  ASSERT_NE(f1->Sheets[0], nullptr);
  Tchain& chain = static_cast<Tchain&>(*f1);
  TPlayerStatus& s = PlayerStatus[1];
  const TPose poses[] = {
      {"standing", [&] { chain.SetBasicState(bsStand); }, 5, 0, {}},
      {"walking", [&] { chain.SetBasicState(bsStand); }, 12, inRight, {}},
      {"jumping", [&] { chain.SetBasicState(bsStand); }, 14, inUp, {}},
      {"crouching", [&] { chain.SetBasicState(bsStand); }, 8, inDown, {}},
      {"guarding",
       [&] {
         chain.SetBasicState(bsGuard);
         s.HitStunFrames = 0;
       },
       3, 0, {}},
      {"hit",
       [&] {
         chain.SetBasicState(bsHitStun);
         s.HitReaction = 0;
         s.HitStunFrames = 20;
       },
       5, 0, {}},
      {"knocked down", [&] { chain.SetBasicState(bsDown); }, 200, 0, [&] { return s.StateFrame >= 105; }},
  };
  for (const TPose& pose : poses) ShootPose("tchain", pose);
  SaveStrip("tchain");
}

}  // namespace
