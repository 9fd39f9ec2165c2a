// Tsarah drawn through the real renderer with the fixture's sheets: a strip of her
// states and moves saved under the build folder's "pictures" for a look.
#include "fighters/fighter_pictures.h"
#include "fighters/tsarah/tsarah.h"

namespace {

using TsarahPictures = FighterPictures;

TEST_F(TsarahPictures, StripOfStatesAndMovesIsDrawnFromTheFixtureSheets) {
  f1 = std::make_unique<Tsarah>(1, 0);
  f2 = std::make_unique<Tsarah>(2, 1);
  ASSERT_NE(f1->Sheets[0], nullptr);
  ASSERT_NE(f1->Sheets[9], nullptr);
  TPlayerStatus& s = PlayerStatus[1];
  const auto stand = [&] { f1->SetBasicState(bsStand); };
  const auto move = [&](int32_t m) {
    return [&, m] {
      f1->SetBasicState(bsStand);
      f1->StartMove(m);
    };
  };
  const TPose poses[] = {
      {"standing", stand, 5, 0, {}},
      {"walking", stand, 12, inRight, {}},
      {"jumping", stand, 14, inUp, {}},
      {"crouching", stand, 14, inDown, {}},
      {"hit",
       [&] {
         f1->SetBasicState(bsHitStun);
         s.HitReaction = 0;
         s.HitStunFrames = 20;
       },
       5, 0, {}},
      {"stand A", move(1), 6, 0, {}},
      {"stand C", move(3), 12, 0, {}},
      {"crouch C", move(6), 14, 0, {}},
      {"rising slash", move(21), 12, 0, {}},
      {"blade wave", move(24), 21, 0, {}},
      {"double slash", move(27), 12, 0, {}},
      {"super", move(66), 50, 0, {}},
  };
  for (const TPose& pose : poses) ShootPose("tsarah", pose);
  SaveStrip("tsarah");
}

}  // namespace
