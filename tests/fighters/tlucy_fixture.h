// Tlucy's test fixture: a probe that records the hits its objects deal (and answers
// them with a chosen result) and a pair of her on a fresh round.
#pragma once

#include <cstdint>
#include <vector>

#include "fakes/battle_fakes.h"
#include "fighters/tlucy/tlucy.h"
#include "state/game_state.h"

namespace lucy_test {

// The TakeHit arguments of a hit and the age of the object in slot 0 when it was dealt.
struct LucyHit {
  int32_t Age, NewState, Damage, Stun, PushX, HitY, PushDecay, StunFrames, GuardMask, WallPushBack;
  friend bool operator==(const LucyHit&, const LucyHit&) = default;
};

class LucyProbe : public Tlucy {
 public:
  using Tlucy::Tlucy;
  using TAirHangFighter::Hang;
  using Tlucy::RunState;
  using TFighter::SpawnObject;
  using TFighter::ReleaseStep;
  using TFighter::GuardVictim;
  uint8_t DealHit(const THitSpec& h) override {
    Hits.push_back({BattleObjects[Player][0].Age, h.NewState, h.Damage, h.Stun, h.PushX, h.HitY, h.PushDecay,
                    h.StunFrames, h.GuardMask, h.WallPushBack});
    return Result;
  }
  std::vector<LucyHit> Hits;
  uint8_t Result = hrHit;
};

class TlucyTest : public FighterPairTest<LucyProbe> {
 protected:
  void SetUp() override {
    FighterPairTest::SetUp();
    for (int p = 1; p <= 2; ++p) ResetPlayerRecord(p, true, 500, 0, 0);
    s.BasicState = o.BasicState = bsStand;
    o.HalfHeight = 45;
  }
  // A fresh entry into `state` with the jump kind, the air turns so far and the stick.
  void EnterFresh(int32_t state, int32_t kind, int32_t turns, int32_t axisX) {
    f1->SetBasicState(state);
    s.HitStunFrames = kind;
    f1->Hang.AirJumpCount = turns;
    c.AxisX = axisX;
    s.SpriteDir = s.Facing = 1;
    s.Airborne = 0;
  }
  // Runs the state routine `frames` times, counting StateFrame as the dispatcher does;
  // the StateFrame after each call.
  std::vector<int32_t> RunStateFrames(int32_t state, int32_t frames) {
    std::vector<int32_t> seen;
    for (int i = 0; i < frames && s.BasicState == state; ++i) {
      s.StateFrame += 1;
      f1->RunState(state);
      seen.push_back(s.StateFrame);
    }
    return seen;
  }
  TPlayerStatus& s = PlayerStatus[1];
  TPlayerStatus& o = PlayerStatus[2];
  TPlayerControl& c = PlayerControl[1];
};

// Runs the object in slot 0 with the opponent's body on it until it is freed; the ages
// it hit on.
inline std::vector<int32_t> HitAges(LucyProbe& f, int32_t frames) {
  std::vector<int32_t> ages;
  for (int i = 0; i < frames && BattleObjects[1][0].Kind != 0; ++i) {
    f.OppX = BattleObjects[1][0].X;
    f.OppBodyTop = BattleObjects[1][0].Y - 20;
    const size_t before = f.Hits.size();
    f.UpdateObjects();
    if (f.Hits.size() > before) ages.push_back(f.Hits.back().Age);
  }
  return ages;
}

}  // namespace lucy_test
