// Tchain drawn through the real renderer with the fixture's sheets: a strip of poses
// saved under the build folder's "pictures" for a look, player 1 in its colours,
// player 2 in the alternate ones.
#include <gtest/gtest.h>

#include "fighters/fighter_pictures.h"
#include "fighters/tchain/tchain.h"

namespace {

using TchainPictures = FighterPictures<Tchain>;

TEST_F(TchainPictures, StripOfPosesIsDrawnFromTheFixtureSheets) {
  f1 = std::make_unique<Tchain>(1, 0);
  f2 = std::make_unique<Tchain>(2, 1);
  ASSERT_NE(f1->Sheets[0], nullptr);
  TPlayerStatus& s = PlayerStatus[1];
  ShootStrip("tchain",
             {
                 {"standing", [&] { f1->SetBasicState(bsStand); }, 5, 0, {}},
                 {"walking", [&] { f1->SetBasicState(bsStand); }, 12, inRight, {}},
                 {"jumping", [&] { f1->SetBasicState(bsStand); }, 14, inUp, {}},
                 {"crouching", [&] { f1->SetBasicState(bsStand); }, 8, inDown, {}},
                 {"guarding",
                  [&] {
                    f1->SetBasicState(bsGuard);
                    s.HitStunFrames = 0;
                  },
                  3, 0, {}},
                 {"hit",
                  [&] {
                    f1->SetBasicState(bsHitStun);
                    s.HitReaction = 0;
                    s.HitStunFrames = 20;
                  },
                  5, 0, {}},
                 {"knocked down", [&] { f1->SetBasicState(bsDown); }, 200, 0, [&] { return s.StateFrame >= 105; }},
             });
}

}  // namespace
