// The test fixture of Tsarah2's tests: a probe that records her objects' hits, two
// fighters face to face, and a move runner.
#pragma once

#include <utility>
#include <vector>

#include "fakes/battle_fakes.h"
#include "fighters/object_hit_recorder.h"
#include "fighters/tsarah2/tsarah2.h"
#include "state/game_state.h"

class Sarah2Probe : public ObjectHitRecorder<Tsarah2> {
 public:
  using ObjectHitRecorder::ObjectHitRecorder;
  using TAirHangFighter::Hang;
  using Tsarah::Own;
  using Tsarah2::ReleaseAfter;
  using Tsarah2::ReleaseBefore;
  using Tsarah2::ReleaseEnded;
  using Tsarah2::ReleaseMoveFrame;
  using Tsarah2::RunState;
  using TFighter::SpawnObject;
};

class Tsarah2Test : public FighterPairTest<Sarah2Probe> {
 protected:
  void SetUp() override {
    FighterPairTest::SetUp();
    for (int p = 1; p <= 2; ++p) ResetPlayerRecord(p, true, 500, 0, 0);
    s.BasicState = o.BasicState = bsStand;
    o.HalfHeight = 45;
  }
  void ClearObjects() {
    for (TBattleObject& b : BattleObjects[1]) b = TBattleObject{};
  }
  // Enters `state` and runs `frames` state steps (with gravity); the cell after each.
  std::vector<TRect> RunState(int32_t state, int frames) {
    f1->SetBasicState(state);
    std::vector<TRect> cells;
    for (int i = 0; i < frames; ++i) {
      f1->ApplyGravity();
      f1->UpdateState();
      cells.push_back(s.SpriteCell);
    }
    return cells;
  }
  // What the first hit of the object in slot 0 left: her pause, the opponent's, the
  // object's hold and its y.
  struct FirstHit {
    int32_t OwnPause = -1, OppPause = -1, Hold = -1, Y = 0;
  };
  // Runs the object in slot 0 with the opponent's body kept on it, until it goes or
  // `frames` pass (both pauses cleared after each frame).
  FirstHit RunOnBox(int frames) {
    FirstHit first;
    const int32_t kind = BattleObjects[1][0].Kind;
    for (int i = 0; i < frames; ++i) {
      const TBattleObject& b = BattleObjects[1][0];
      f1->OppX = b.X;
      f1->OppBodyTop = b.Y - 20;
      const size_t before = f1->Hits.size();
      f1->Step();
      if (f1->Hits.size() > before && before == 0) first = {s.HitPause, o.HitPause, b.HoldFrames, b.Y};
      s.HitPause = o.HitPause = 0;
      if (b.Kind != kind) break;
    }
    return first;
  }
  // RunOnBox's result against the pauses and hold wanted and the hits' frames.
  void ExpectFirstHit(const FirstHit& first, int32_t own, int32_t opp, int32_t hold,
                      const std::vector<int32_t>& frames) {
    EXPECT_EQ(first.OwnPause, own);
    EXPECT_EQ(first.OppPause, opp);
    EXPECT_EQ(first.Hold, hold);
    EXPECT_EQ(f1->HitFrames, frames);
  }
  // Runs move `move` until it ends; its last frame and each object spawned with the
  // frame it came on (the row is cleared after each frame).
  struct MoveRun {
    int32_t LastFrame = 0;
    std::vector<std::pair<int32_t, TBattleObject>> Spawned;
    std::vector<int32_t> Ranks;
  };
  static MoveRun RunMoveOf(Sarah2Probe& f, int32_t move) {
    MoveRun r;
    TPlayerStatus& s = PlayerStatus[1];
    f.StartMove(move);
    for (int i = 0; i < 200 && s.Move == move; ++i) {
      f.UpdateMove();
      r.LastFrame = s.MoveFrame;
      r.Ranks.push_back(PlayerControl[1].ActionRank);
      for (TBattleObject& b : BattleObjects[1]) {
        if (b.Kind != 0) r.Spawned.emplace_back(s.MoveFrame, b);
        b = TBattleObject{};
      }
    }
    return r;
  }
  TPlayerStatus& s = PlayerStatus[1];
  TPlayerStatus& o = PlayerStatus[2];
  TPlayerControl& c = PlayerControl[1];
};
