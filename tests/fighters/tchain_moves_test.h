// A fixture for Tchain's move scripts: a fighter that records what its moves spawn and
// the hits its boxes deal, and a runner that plays a move frame by frame as the
// fighter's Tick would (gravity, then the move step).
#pragma once

#include <array>
#include <bit>
#include <map>
#include <string>
#include <vector>

#include "fakes/battle_fakes.h"
#include "fighters/tchain/tchain.h"
#include "fighters/spawn_recorder.h"
#include "state/game_state.h"

struct ChainSpawn {
  int32_t Frame;  // the MoveFrame of the routine that spawned it
  int32_t Kind, Slot, X, Y, P4;
  uint32_t P5;
  float FlameAngle;  // the fighter's FlameAngle when it was spawned
  float P5Float() const { return std::bit_cast<float>(P5); }
};

class ScriptChain : public TSpawnRecorder<Tchain> {
 public:
  using TSpawnRecorder<Tchain>::TSpawnRecorder;
  using Tchain::Object;
  uint8_t DealHit(const THitSpec& hit) override {
    Hits.push_back(hit);
    return HitResult;
  }
  std::vector<ChainSpawn> Spawns;
  std::vector<THitSpec> Hits;
  uint8_t HitResult = hrHit;
  // The spawns of one kind.
  std::vector<ChainSpawn> Of(int32_t kind) const {
    std::vector<ChainSpawn> out;
    for (const ChainSpawn& sp : Spawns) {
      if (sp.Kind == kind) out.push_back(sp);
    }
    return out;
  }

 protected:
  void Spawned(int32_t kind, int32_t slot, const TSpawnArgs& a) override {
    Spawns.push_back({PlayerStatus[Player].MoveFrame, kind, slot, a.X, a.Y, a.P4, a.P5.Bits, FlameAngle});
  }
};

class ChainMoveTest : public FighterPairTest<ScriptChain> {
 public:
  // What a move did, frame by frame.
  struct MoveRun {
    int32_t EndCall = -1;                // the step on which Move went to 0 (or another move)
    std::map<int32_t, int32_t> RankAt;   // ActionRank after each step, by step
    std::map<int32_t, int32_t> FrameAt;  // MoveFrame after each step
    int32_t ChargeGained = 0;
  };

 protected:
  void SetUp() override {
    FighterPairTest::SetUp();
    Place();
  }
  // A fresh round's records and rows, the fighters 140 apart facing each other.
  void Fresh() {
    ResetBattleRecords();
    ResetPlayerRecord(1, true, 500, CameraX, CameraY);
    ResetPlayerRecord(2, true, 500, CameraX, CameraY);
    f1->Spawns.clear();
    f1->Hits.clear();
    effects.Spawned.clear();
    Place();
  }
  void Place() {
    s.X = 180;
    o.X = 320;
    s.Facing = s.SpriteDir = 1;
    o.Facing = o.SpriteDir = -1;
    o.HalfHeight = 50;
  }
  // Puts the fighter in the air, hovering (no fall) until a move changes its motion.
  void Hover() {
    s.Y = 250;
    s.Airborne = 1;
    s.AirTime = -10000;
    s.JumpVelocity = -4;  // rising steadily, too fast for the air spin's lift
    s.GravityDivisor = 36;
  }
  // Puts the opponent right in front, its body where the fighter's boxes meet it.
  void OpponentAt(int32_t x) {
    o.X = x;
    f1->OppX = o.X;
    f1->OppBodyTop = o.Y - 2 * o.HalfHeight + 10;
  }
  // Starts `move` and runs it until it ends or `maxSteps` have run; `pauseAt` puts
  // `pause` hit-pause frames on the fighter before the step that would reach that
  // MoveFrame. `objects` also runs the fighter's objects each step.
  MoveRun Run(int32_t move, int32_t maxSteps = 400, int32_t pauseAt = -1, int32_t pause = 0, bool objects = false) {
    f1->StartMove(move);
    return Continue(move, maxSteps, pauseAt, pause, objects);
  }
  MoveRun Continue(int32_t move, int32_t maxSteps = 400, int32_t pauseAt = -1, int32_t pause = 0,
                   bool objects = false) {
    MoveRun r;
    const int32_t charge = s.Charge;
    bool paused = false;
    for (int32_t step = 1; step <= maxSteps; ++step) {
      BattleFrame += 1;
      if (!paused && s.MoveFrame + 1 == pauseAt) {
        s.HitPause = pause;
        paused = true;
      }
      f1->ApplyGravity();
      f1->UpdateMove();
      if (objects) f1->UpdateObjects();
      r.RankAt[step] = c.ActionRank;
      r.FrameAt[step] = s.MoveFrame;
      if (s.Move != move && !(move == 23 && s.Move == 22) && !(move == 3 && s.Move == 10) &&
          !(move == 32 && s.Move == 31)) {
        r.EndCall = step;
        break;
      }
    }
    r.ChargeGained = s.Charge - charge;
    return r;
  }
  TPlayerStatus& s = PlayerStatus[1];
  TPlayerStatus& o = PlayerStatus[2];
  TPlayerControl& c = PlayerControl[1];
};
