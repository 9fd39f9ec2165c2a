// A Tchain2 pair for the tests: player 1 can record its hits instead of dealing them,
// and the pair runs battle frames as the battle manager does.
#pragma once

#include <vector>

#include "fakes/battle_fakes.h"
#include "fighters/tchain2/tchain2.h"
#include "state/game_state.h"

class RecordingChain2 : public Tchain2 {
 public:
  using Tchain2::Tchain2;
  uint8_t DealHit(const THitSpec& hit) override {
    if (!Record) return Tchain2::DealHit(hit);
    BeforeHit();
    Hits.push_back(hit);
    return hit.NewState == bsLaunched ? LaunchResult : Result;
  }
  bool Record = false;
  std::vector<THitSpec> Hits;
  uint8_t Result = hrHit;
  uint8_t LaunchResult = hrLaunched;
};

class Tchain2Test : public FighterPairTest<RecordingChain2> {
 protected:
  void SetUp() override {
    FighterPairTest::SetUp();
    f1->Record = true;
    // Player 1 stands right in front of player 2, whose body the cache covers.
    TPlayerStatus& o = PlayerStatus[2];
    o.HalfHeight = 50;
    s.X = o.X - 45;
    s.Facing = s.SpriteDir = 1;
    s.BasicState = o.BasicState = bsStand;
    f1->OppX = o.X;
    f1->OppBodyTop = o.Y - 2 * o.HalfHeight + 10;
  }
  // One battle frame as the battle manager runs it.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      BattleFrame += 1;
      f1->Tick();
      f2->Tick();
      if (BattleInfo.HitStop > 0) --BattleInfo.HitStop;
    }
  }
  // Player 1's move step alone (gravity, the move, the objects), keeping the opponent
  // cache: a move's frames without the input step and the opponent.
  void MoveStep() {
    BattleFrame += 1;
    f1->ApplyGravity();
    f1->UpdateMove();
    f1->UpdateObjects();
  }
  // Starts `move` and runs it to its end; returns the frame its routine ran on in each
  // step.
  std::vector<int32_t> RunMove(int32_t move, int limit = 900) {
    f1->StartMove(move);
    std::vector<int32_t> frames;
    while (s.Move != 0 && static_cast<int>(frames.size()) < limit) {
      frames.push_back(s.MoveFrame + 1);
      MoveStep();
    }
    return frames;
  }
  // Moves player 2 out of reach.
  void OpponentAway() {
    PlayerStatus[2].X = StageMaxX;
    f1->OppX = StageMaxX;
  }
  // Puts player 1 high in the air, falling slowly.
  void Aloft() {
    s.Y = -600;
    s.Airborne = 1;
    s.GravityDivisor = 36;
    s.AirTime = 0;
    s.JumpVelocity = 0;
  }
  int32_t CountKind(int32_t kind) const {
    int32_t n = 0;
    for (const TBattleObject& o : BattleObjects[1]) n += o.Kind == kind ? 1 : 0;
    return n;
  }
  TPlayerStatus& s = PlayerStatus[1];
  TPlayerControl& c = PlayerControl[1];
};
