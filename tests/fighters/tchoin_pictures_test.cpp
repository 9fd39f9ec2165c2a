// Tchoin drawn through the real renderer (OpenGL under the offscreen driver) with the
// fixture's sheets: a strip of her states and moves saved under the build folder's
// "pictures" for a look, player 1 in her colours, player 2 in the alternate ones.
#include <functional>
#include <memory>
#include <string>

#include "fighters/fighter_pictures.h"
#include "fighters/tchoin/tchoin.h"
#include "fighters/tchoin/tchoin_data.h"
#include "state/game_state.h"

namespace {

using TchoinPictures = FighterPictures;

TEST_F(TchoinPictures, StripOfStatesAndMovesIsDrawnFromTheFixtureSheets) {
  f1 = std::make_unique<Tchoin>(1, 0);
  f2 = std::make_unique<Tchoin>(2, 1);
  // ASSERT ends the test here, so no pose is drawn when a sheet failed to load.
  for (const int32_t sheet : {0, 1, 5, 6}) ASSERT_NE(f1->Sheets[sheet], nullptr) << sheet;
  Tchoin& choin = static_cast<Tchoin&>(*f1);
  TPlayerStatus& s = PlayerStatus[1];
  const auto move = [&](int32_t m, bool air = false) {
    // The move number and air flag are copied because this setup runs after the outer call has
    // returned; the fighter and her status are locals of the test and outlive it.
    return [&, m, air] {
      choin.SetBasicState(bsStand);
      if (air) {
        s.Y = 250;
        s.Airborne = 1;
      }
      choin.StartMove(m);
    };
  };
  // Frame counts are picked to catch the telling moment. The shot's first frame is 11 and it fires
  // on 17, so 9 frames show it in flight; the volley releases on 14, 20, 26 and 32, so 24 frames
  // show two of four.
  const TPose poses[] = {
      {"standing", [&] { choin.SetBasicState(bsStand); }, 20, 0, {}},
      {"walking", [&] { choin.SetBasicState(bsStand); }, 30, inRight, {}},
      {"jumping", [&] { choin.SetBasicState(bsStand); }, 14, inUp, {}},
      {"crouching", [&] { choin.SetBasicState(bsStand); }, 12, inDown, {}},
      {"guarding",
       [&] {
         choin.SetBasicState(bsGuard);
         s.HitStunFrames = 0;
       },
       3, 0, {}},
      {"hit",
       [&] {
         choin.SetBasicState(bsHitStun);
         s.HitReaction = 0;
         // Longer than the 5 frames this pose runs.
         s.HitStunFrames = 20;
       },
       5, 0, {}},
      {"knocked down", [&] { choin.SetBasicState(bsDown); }, 200, 0, [&] { return s.StateFrame >= 105; }},
      {"intro", [&] { choin.SetBasicState(bsIntro); }, 100, 0, {}},
      {"stand A", move(1), 5, 0, {}},
      {"stand C", move(3), 9, 0, {}},
      {"crouch C", move(6), 14, 0, {}},
      {"air C", move(9, true), 14, 0, {}},
      {"ice frog", move(22), 36, 0, {}},
      {"shot", move(24), 9, 0, {}},
      {"volley", move(28), 24, 0, {}},
      {"super", move(66), 20, 0, {}},
  };
  for (const TPose& pose : poses) ShootPose("tchoin", pose);
  // The beam is her shot in release mode.
  ShootPose("tchoin", {"beam",
                       [&] {
                         choin.SetBasicState(bsStand);
                         // Must be set before the move's first frame, which fixes the choice
                         // between shot and beam.
                         s.ReleaseMode = 1;
                         choin.StartMove(25);
                       },
                       16, 0, {}});
  s.ReleaseMode = 0;
  ShootPose("tchoin", {"win",
                       [&] {
                         // The beam is cut off after 16 frames with its move still running, so the
                         // move is cleared before the state is set.
                         s.Move = 0;
                         choin.SetBasicState(bsWinPose);
                       },
                       50, 0, {}});
  // The win pose moves to sheet 1 on frame 40, shows its second cell by 46 and its third by 52, so
  // frame 50 lands on the second.
  EXPECT_EQ(s.SheetIndex, 1);
  EXPECT_EQ(s.SpriteCell, ChoinCell("win 2"));
  SaveStrip("tchoin");
}

}  // namespace
