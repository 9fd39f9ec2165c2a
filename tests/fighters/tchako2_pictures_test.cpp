// Tchako2 drawn through the real renderer with the fixture's sheets: her states,
// normals, specials and super with their objects, saved as a strip of pictures for a look; player 2 in the
// alternate colours.
#include <functional>
#include <string>

#include "fighters/fighter_pictures.h"
#include "fighters/tchako2/tchako2.h"
#include "state/game_state.h"

namespace {

using Tchako2Pictures = FighterPictures;

TEST_F(Tchako2Pictures, StripOfStatesAndMovesIsDrawnFromTheFixtureSheets) {
  f1 = std::make_unique<Tchako2>(1, 0);
  f2 = std::make_unique<Tchako2>(2, 1);
  for (const int32_t sheet : {0, 1, 2, 3, 4, 5, 6, 7, 12}) ASSERT_NE(f1->Sheets[sheet], nullptr) << sheet;
  Tchako2& chako = static_cast<Tchako2&>(*f1);
  TPlayerStatus& s = PlayerStatus[1];
  const auto move = [this](int32_t m) { return EnterMoveWithFullMeter(m); };
  auto airMove = [&](int32_t m) {
    return [&, m] {
      chako.SetBasicState(bsAirborne);
      s.StateFrame = 10;
      s.Airborne = 1;
      s.Y -= 80;
      s.JumpVelocity = -4;
      s.AirTime = -6;
      chako.StartMove(m);
      s.Meter = 80000;
    };
  };
  std::vector<TPose> poses = BasicPoses();
  poses.push_back({"back dash fading", [&] { chako.SetBasicState(bsBackDash); }, 8, 0, {}});
  poses.push_back({"jab", move(1), 6, 0, {}});
  poses.push_back({"frost breath", move(2), 9, 0, {}});
  poses.push_back({"ice blade", move(3), 22, 0, {}});
  poses.push_back({"crouch B", move(5), 6, inDown, {}});
  poses.push_back({"ice spike", move(6), 20, inDown, {}});
  poses.push_back({"air A", airMove(7), 6, 0, {}});
  poses.push_back({"ice shards", airMove(9), 12, 0, {}});
  poses.push_back({"uppercut", move(12), 16, 0, {}});
  poses.push_back({"ice fog", move(21), 22, 0, {}});
  poses.push_back({"light rays", move(24), 34, 0, {}});
  poses.push_back({"summon bomb", move(27), 40, 0, {}});
  poses.push_back({"summon carrier", move(29), 50, 0, {}});
  poses.push_back({"ice monolith", move(mvGuardCancel), 22, 0, {}});
  poses.push_back({"astral flare", move(66), 135, 0, {}});  // the flare falling
  poses.push_back({"win pose",
                   [&] {
                     chako.SetBasicState(bsWinPose);
                     s.StateFrame = 200;  // landed, the second pose
                     s.SheetIndex = 2;
                   },
                   8, 0, {}});
  for (const TPose& pose : poses) {
    for (TBattleObject& o : BattleObjects[1]) o = TBattleObject{};  // each pose with its own objects only
    ShootPose("tchako2", pose);
  }
  SaveStrip("tchako2");
}

}  // namespace
