// Fixtures for Tchako and her second version: their basic states run frame by frame,
// and their move scripts, with a fighter that records the hits its boxes deal and a
// runner that plays a move frame by frame as the fighter's Tick would (gravity, then
// the move step), noting what each step spawned.
#pragma once

#include <map>
#include <vector>

#include "fakes/battle_fakes.h"
#include "fighters/tchako/tchako.h"
#include "state/game_state.h"

template <class F>
class ScriptChakoOf : public F {
 public:
  using F::F;
  uint8_t DealHit(const THitSpec& hit) override {
    Hits.push_back(hit);
    return hrHit;
  }
  std::vector<THitSpec> Hits;
};

// An object that appeared in a step.
struct ChakoSpawn {
  int32_t Frame;  // MoveFrame after the step
  int32_t Kind, Slot, X, Y;
};

struct ChakoMoveRun {
  int32_t EndStep = -1;               // the step on which Move went to 0 (or to another move)
  std::map<int32_t, int32_t> RankAt;  // ActionRank after each step
  std::map<int32_t, int32_t> FrameAt; // MoveFrame after each step
  int32_t ChargeGained = 0;
};

template <class F>
class ChakoMoveFixture : public FighterPairTest<ScriptChakoOf<F>> {
 protected:
  void SetUp() override {
    FighterPairTest<ScriptChakoOf<F>>::SetUp();
    Place();
  }
  void Fresh() {
    ResetBattleRecords();
    ResetPlayerRecord(1, true, 500, CameraX, CameraY);
    ResetPlayerRecord(2, true, 500, CameraX, CameraY);
    for (auto& row : BattleObjects) {
      for (auto& obj : row) obj = TBattleObject{};
    }
    this->f1->Hits.clear();
    this->f1->Own = TChakoFields{};
    Spawns.clear();
    this->effects.Spawned.clear();
    Place();
  }
  void Place() {
    s.X = 180;
    o.X = 320;
    s.Facing = s.SpriteDir = 1;
    o.Facing = o.SpriteDir = -1;
    o.HalfHeight = 50;
    this->f1->OppX = -1000;  // far away unless a case puts the opponent in reach
  }
  // In the air, rising a pixel a frame until a move changes the motion.
  void Hover() {
    s.Y = 100;
    s.Airborne = 1;
    s.AirTime = -10000;
    s.JumpVelocity = -1;
    s.GravityDivisor = 36;
  }
  void OpponentAt(int32_t x) {
    o.X = x;
    this->f1->OppX = o.X;
    this->f1->OppBodyTop = o.Y - 2 * o.HalfHeight + 10;
  }
  // The spawns of one kind.
  std::vector<ChakoSpawn> Of(int32_t kind) const {
    std::vector<ChakoSpawn> out;
    for (const ChakoSpawn& sp : Spawns) {
      if (sp.Kind == kind) out.push_back(sp);
    }
    return out;
  }
  ChakoMoveRun Run(int32_t move, int32_t maxSteps = 500, int32_t pauseAt = -1, int32_t pause = 0) {
    this->f1->StartMove(move);
    return Continue(move, maxSteps, pauseAt, pause);
  }
  // Runs the move as the fighter's frame would (gravity, then the move step), noting
  // the objects each step spawned; `pauseAt` puts `pause` hit-pause frames on the
  // fighter before the step that would reach that MoveFrame.
  ChakoMoveRun Continue(int32_t move, int32_t maxSteps = 500, int32_t pauseAt = -1, int32_t pause = 0) {
    ChakoMoveRun r;
    const int32_t charge = s.Charge;
    bool paused = false;
    for (int32_t step = 1; step <= maxSteps; ++step) {
      BattleFrame += 1;
      FightFrame += 1;
      if (!paused && s.MoveFrame + 1 == pauseAt) {
        s.HitPause = pause;
        paused = true;
      }
      std::vector<int32_t> before;
      for (const TBattleObject& obj : BattleObjects[1]) before.push_back(obj.Kind);
      this->f1->ApplyGravity();
      this->f1->UpdateMove();
      for (int32_t k = 0; k < ObjectSlots; ++k) {
        const TBattleObject& obj = BattleObjects[1][k];
        if (obj.Kind != 0 && (before[k] == 0 || obj.Age == 0)) {
          Spawns.push_back({s.MoveFrame, obj.Kind, k, obj.X, obj.Y});
          BattleObjects[1][k].Age = 1;  // seen; the objects themselves do not run here
        }
      }
      r.RankAt[step] = c.ActionRank;
      r.FrameAt[step] = s.MoveFrame;
      if (s.Move != move) {
        r.EndStep = step;
        break;
      }
    }
    r.ChargeGained = s.Charge - charge;
    return r;
  }
  std::vector<ChakoSpawn> Spawns;
  TPlayerStatus& s = PlayerStatus[1];
  TPlayerStatus& o = PlayerStatus[2];
  TPlayerControl& c = PlayerControl[1];
};

// The basic states: player 1 facing right at 180, the opponent at 320.
template <class F>
class ChakoStateFixture : public FighterPairTest<F> {
 protected:
  void SetUp() override {
    FighterPairTest<F>::SetUp();
    s.X = 180;
    o.X = 320;
    s.Facing = s.SpriteDir = 1;
  }
  // Player 1 in `state` at `frame`; the dispatcher runs its next frame.
  void RunAt(int32_t state, int32_t frame) {
    s.Move = 0;
    s.HitPause = 0;
    s.BasicState = state;
    s.StateFrame = frame;
    this->f1->UpdateState();
  }
  // One frame of the state with gravity first, as the fighter's frame runs it.
  void Frame() {
    BattleFrame += 1;
    this->f1->ApplyGravity();
    this->f1->UpdateState();
  }
  TPlayerStatus& s = PlayerStatus[1];
  TPlayerStatus& o = PlayerStatus[2];
  TPlayerControl& c = PlayerControl[1];
};
