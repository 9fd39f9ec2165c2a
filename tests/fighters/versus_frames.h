// Whole battle frames of two chosen fighters, as the battle manager runs them: a versus
// match of the factory's classes in the headless harness, played past its intro; a case
// then places the fighters, holds their keys and plays frame after frame, so that every
// step of the frame (both fighters' input, gravity, states, moves and objects, the
// push-apart and the camera) runs in its order.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "battle/battle_manager.h"
#include "battle/fighter_factory.h"
#include "battle/input_sources.h"
#include "fakes/battle_harness.h"
#include "state/game_state.h"

namespace versus_frames {

class VersusFrames : public ::testing::Test {
 protected:
  void SetUp() override { SetFighterMaker({}); }

  // Starts a match of (char1, version1) against (char2, version2), won in `wins`
  // rounds, and plays its intro with no keys held, up to the first frame of the fight.
  // A case that watches its fighters installs its maker (SetFighterMaker) first.
  void Start(int16_t char1, uint8_t version1, int16_t char2, uint8_t version2, int32_t wins = 2) {
    h.Variants[1] = version1;
    h.Variants[2] = version2;
    h.VersusMenu = 1;
    h.StartVersus(false, wins, char1, char2);
    for (int i = 0; i < 600 && BattlePhase != bpFight; ++i) Frame();
    ASSERT_EQ(BattlePhase, bpFight);
  }

  // Both fighters standing on the ground at x1 and x2, facing each other, with a full
  // meter and charge, and the camera where it would follow them (so that its hold on
  // the screen's edges moves nobody).
  void Place(int32_t x1, int32_t x2) {
    const int32_t xs[3] = {0, x1, x2};
    for (int p = 1; p <= 2; ++p) {
      TPlayerStatus& s = PlayerStatus[p];
      s.X = xs[p];
      s.Y = 370;
      s.Airborne = 0;
      s.VelocityX = 0;
      s.JumpVelocity = 0;
      s.AirTime = 0;
      s.Facing = s.SpriteDir = xs[3 - p] > xs[p] ? 1 : -1;
      s.Meter = 80000;
      s.Charge = 1000;
    }
    for (int p = 1; p <= 2; ++p) Fighter(p)->SetBasicState(bsStand);
    CameraX = (x1 + x2) / 2 - 160;
    if (CameraX < 0) CameraX = 0;
    if (CameraX > 180) CameraX = 180;
  }

  Tcch* Fighter(int32_t p) { return p == 1 ? h.manager->Fighter1.get() : h.manager->Fighter2.get(); }

  // One battle frame with the keys held (input bits, by player).
  void Frame() {
    h.Run([this](int32_t p, int64_t) { return Keys[p]; }, 1, false);
  }
  // Frames until `done` holds after one of them, at most `limit`; the number played.
  int Until(const std::function<bool()>& done, int limit) {
    for (int i = 1; i <= limit; ++i) {
      Frame();
      if (done()) return i;
    }
    return limit + 1;
  }
  // Player p's input toward and away from the opponent.
  static uint8_t Toward(int32_t p) { return PlayerStatus[p].X < PlayerStatus[3 - p].X ? ibRight : ibLeft; }
  static uint8_t Away(int32_t p) { return Toward(p) == ibRight ? ibLeft : ibRight; }
  // Plays the super's command (forward, back, down, forward + C) for player p, the
  // other's keys as held, and then frames until p's move is 66; false when it never
  // starts.
  bool Super(int32_t p) {
    const uint8_t fwd = Toward(p);
    const uint8_t back = Away(p);
    const uint8_t held = Keys[p];
    for (int t = 0; t <= 8 && PlayerStatus[p].Move != 66; ++t) {
      Keys[p] = CommandFrame(TCommand::Super, t, fwd, back, 0);
      Frame();
    }
    Keys[p] = held;
    return PlayerStatus[p].Move == 66;
  }

  BattleHarness h;
  uint8_t Keys[3] = {0, 0, 0};
};

}  // namespace versus_frames
