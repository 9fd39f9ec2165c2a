// Tchoin's test fixture: two recording Tchoin fighters (their objects' hits recorded
// instead of dealt), player 1 on the ground 30 pixels before player 2 and facing it,
// with steps for her state machine, her moves and her object row.
#pragma once

#include <cstdint>
#include <vector>

#include "fighters/object_hit_recorder.h"
#include "fighters/tchoin/tchoin.h"
#include "fighters/tchoin/tchoin_data.h"
#include "media/random.h"
#include "state/game_state.h"

class ChoinTest : public ObjectHitTest<Tchoin> {
 protected:
  // Enters a basic state with no move (the dispatcher's next frame is its frame 1).
  void Enter(int32_t state) {
    s.Move = 0;
    f1->SetBasicState(state);
    s.StateFrame = 0;
  }
  // Starts a move as the command interpreter would (frame 1 comes next).
  void Start(int32_t move, bool air = false) {
    for (auto& b : BattleObjects[1]) b = TBattleObject{};
    s.Airborne = air ? 1 : 0;
    s.Y = air ? 250 : 370;
    f1->StartMove(move);
  }
  // One frame of her state machine, or of her running move.
  void StateFrame() {
    ++BattleFrame;
    ++FightFrame;
    f1->UpdateState();
  }
  void MoveFrame() {
    ++BattleFrame;
    ++FightFrame;
    f1->UpdateMove();
  }
  // The live objects of `kind` in her row.
  std::vector<const TBattleObject*> Live(int32_t kind) const {
    std::vector<const TBattleObject*> found;
    for (const TBattleObject& b : BattleObjects[1])
      if (b.Kind == kind) found.push_back(&b);
    return found;
  }
  // How many draws the shared generator has made since `seed` (up to 1000).
  static int DrawsSince(uint32_t seed) {
    const uint32_t now = RandSeed;
    RandSeed = seed;
    for (int n = 0; n < 1000; ++n) {
      if (RandSeed == now) return n;
      Random(2);
    }
    return -1;
  }
  TPlayerStatus& o = PlayerStatus[2];
  TPlayerControl& c = PlayerControl[1];
};
