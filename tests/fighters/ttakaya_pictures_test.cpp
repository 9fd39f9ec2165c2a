// Ttakaya drawn through the real renderer with the fixture's sheets: a strip of his
// states and moves saved under the build folder's "pictures" for a look, player 1 in
// his colours, player 2 in the alternate ones.
#include <gtest/gtest.h>

#include "fighters/fighter_pictures.h"
#include "fighters/ttakaya/ttakaya.h"

namespace {

// Puts two of these fighters into the fixture's slots, then walks a table of poses, each a setup
// callback with frames, held keys and sometimes a stop condition, shoots them in table order and
// saves one strip. The subclass makes StartMove callable, so a move starts without its key
// command. The poses share the fighters and PlayerStatus, so each setup has to put player 1 into
// its own state.
class ShownTakaya : public Ttakaya {
 public:
  using Ttakaya::StartMove;
  using Ttakaya::Ttakaya;
};

using TakayaPictures = FighterPictures;

TEST_F(TakayaPictures, StripOfStatesAndMovesIsDrawnFromTheFixtureSheets) {
  // The reference is taken before f1 receives the object; the move hands over ownership only, so
  // it stays valid while f1 holds him.
  auto shown = std::make_unique<ShownTakaya>(1, 0);
  ShownTakaya& takaya = *shown;
  f1 = std::move(shown);
  f2 = std::make_unique<ShownTakaya>(2, 1);
  // Sheet 6 is needed besides sheet 0: the intro draws from it from frame 59.
  ASSERT_NE(f1->Sheets[0], nullptr);
  ASSERT_NE(f1->Sheets[6], nullptr);
  TPlayerStatus& s = PlayerStatus[1];
  PlayerStatus[2].X = 400;
  // m is captured by value because the returned callback outlives this call. Standing first drops
  // what the previous pose left.
  const auto move = [&](int32_t m) {
    return [&, m] {
      takaya.SetBasicState(bsStand);
      takaya.StartMove(m);
    };
  };
  const auto state = [&](int32_t st) { return [&, st] { f1->SetBasicState(st); }; };
  const TPose poses[] = {
                 {"standing", state(bsStand), 5, 0, {}},
                 {"walking", state(bsStand), 12, inRight, {}},
                 {"walking back", state(bsStand), 12, inLeft, {}},
                 {"jumping", state(bsStand), 14, inUp, {}},
                 {"crouching", state(bsStand), 8, inDown, {}},
                 {"running", state(bsDashForward), 20, inRight, {}},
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
                 {"knocked down", state(bsDown), 200, 0, [&] { return s.StateFrame >= 105; }},
                 {"intro", state(bsIntro), 110, 0, {}},
                 {"win pose", state(bsWinPose), 80, 0, {}},
                 {"standing B", move(2), 7, 0, {}},
                 {"standing C", move(3), 10, 0, {}},
                 {"crouching C", move(6), 14, 0, {}},
                 {"twin fang", move(21), 22, 0, {}},
                 {"lets the rock", move(24), 34, 0, {}},
                 {"moon scratch", move(27), 26, 0, {}},
                 {"confetti", move(63), 40, 0, {}},
                 {"super cut in", move(66), 30, 0, {}},
  };
  for (const TPose& pose : poses) ShootPose("ttakaya", pose);
  SaveStrip("ttakaya");
}

}  // namespace
