// Tserto drawn through the real renderer (OpenGL under the offscreen driver) with the
// fixture's sheets: a strip of its states and moves saved under the build folder's
// "pictures" for a look, player 1 in its colours, player 2 in the alternate ones.
#include <functional>
#include <memory>
#include <string>

#include "fighters/fighter_pictures.h"
#include "fighters/tserto/tserto.h"
#include "fighters/tserto/tserto_data.h"
#include "state/game_state.h"

namespace {

using TsertoPictures = FighterPictures;

TEST_F(TsertoPictures, StripOfStatesAndMovesIsDrawnFromTheFixtureSheets) {
  f1 = std::make_unique<Tserto>(1, 0);
  f2 = std::make_unique<Tserto>(2, 1);
  ASSERT_NE(f1->Sheets[0], nullptr);
  ASSERT_NE(f1->Sheets[4], nullptr);
  Tserto& serto = static_cast<Tserto&>(*f1);
  TPlayerStatus& s = PlayerStatus[1];
  const auto move = [this](int32_t m) { return EnterMove(m); };
  const TPose poses[] = {
      {"standing", [&] { serto.SetBasicState(bsStand); }, 20, 0, {}},
      {"walking", [&] { serto.SetBasicState(bsStand); }, 30, inRight, {}},
      {"jumping", [&] { serto.SetBasicState(bsStand); }, 14, inUp, {}},
      {"crouching", [&] { serto.SetBasicState(bsStand); }, 12, inDown, {}},
      {"guarding",
       [&] {
         serto.SetBasicState(bsGuard);
         s.HitStunFrames = 0;
       },
       3, 0, {}},
      {"hit",
       [&] {
         serto.SetBasicState(bsHitStun);
         s.HitReaction = 0;
         s.HitStunFrames = 20;
       },
       5, 0, {}},
      {"knocked down", [&] { serto.SetBasicState(bsDown); }, 200, 0, [&] { return s.StateFrame >= 105; }},
      {"intro", [&] { serto.SetBasicState(bsIntro); }, 60, 0, {}},
      {"stand A", move(1), 5, 0, {}},
      {"stand B", move(2), 9, 0, {}},
      {"stand C", move(3), 15, 0, {}},
      {"crouch B", move(5), 9, 0, {}},
      {"crouch C", move(6), 15, 0, {}},
      {"roll switch", move(22), 18, 0, {}},
      {"neck-hanging throw", move(25), 20, 0, {}},
      {"spear", move(28), 22, 0, {}},
      {"air slash",
       [&] {
         serto.SetBasicState(bsStand);
         s.Y = 250;
         s.Airborne = 1;
         serto.StartMove(30);
       },
       16, 0, {}},
      {"guard cancel", move(105), 22, 0, {}},
      {"super", move(66), 60, 0, {}},
  };
  for (const TPose& pose : poses) ShootPose("tserto", pose);
  // The round's end ends any move before the win pose, as the battle does.
  ShootPose("tserto", {"win",
                       [&] {
                         s.Move = 0;
                         serto.SetBasicState(bsWinPose);
                       },
                       125, 0, {}});
  EXPECT_EQ(s.SheetIndex, 3);
  EXPECT_EQ(s.SpriteCell, SertoCell("win"));
  SaveStrip("tserto");
}

}  // namespace
