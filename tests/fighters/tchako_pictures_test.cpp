// Tchako drawn through the real renderer with the fixture's sheets: her states and
// moves with their objects, saved as a strip of pictures for a look; player 2 in the
// alternate colours.
#include <functional>
#include <string>

#include "fighters/fighter_pictures.h"
#include "fighters/tchako/tchako.h"
#include "state/game_state.h"

namespace {

using TchakoPictures = FighterPictures;

TEST_F(TchakoPictures, StripOfStatesAndMovesIsDrawnFromTheFixtureSheets) {
  f1 = std::make_unique<Tchako>(1, 0);
  f2 = std::make_unique<Tchako>(2, 1);
  for (const int32_t sheet : {0, 1, 2, 3, 4, 5, 6, 7, 12}) ASSERT_NE(f1->Sheets[sheet], nullptr) << sheet;
  Tchako& chako = static_cast<Tchako&>(*f1);
  TPlayerStatus& s = PlayerStatus[1];
  auto stand = [&] { chako.SetBasicState(bsStand); };
  const auto move = [this](int32_t m) { return EnterMoveWithFullMeter(m); };
  const TPose poses[] = {
      {"standing", stand, 5, 0, {}},
      {"walking", stand, 12, inRight, {}},
      {"jumping", stand, 14, inUp, {}},
      {"crouching", stand, 10, inDown, {}},
      {"guarding", [&] { chako.SetBasicState(bsGuard); }, 3, 0, {}},
      {"knocked down", [&] { chako.SetBasicState(bsDown); }, 150, 0, [&] { return s.StateFrame >= 105; }},
      {"stand A", move(1), 5, 0, {}},
      {"stand C slash", move(3), 12, 0, {}},
      {"crouch C slide", move(6), 16, 0, {}},
      {"ice frog", move(21), 42, 0, {}},
      {"arrow", move(24), 46, 0, {}},
      {"summon", move(27), 30, 0, {}},
      {"EX summon", move(29), 30, 0, {}},
      {"hard rime", move(105), 20, 0, {}},
      {"stance", move(63), 32, 0, {}},
      {"super tornado", move(66), 90, 0, {}},
  };
  for (const TPose& pose : poses) {
    for (TBattleObject& o : BattleObjects[1]) o = TBattleObject{};  // each pose with its own objects only
    ShootPose("tchako", pose);
  }
  SaveStrip("tchako");
}

}  // namespace
