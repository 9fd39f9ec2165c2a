// A fighter class F whose objects' hits are recorded instead of dealt: the hit
// descriptions and the update frames they came on, with a chosen TakeHit result.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "fakes/battle_fakes.h"
#include "fighters/common/fighter.h"
#include "state/game_state.h"

template <class F>
class ObjectHitRecorder : public F {
 public:
  using F::F;
  uint8_t DealHit(const THitSpec& hit) override {
    Hits.push_back(hit);
    HitFrames.push_back(frame_);
    return Result;
  }
  // One pass over the object row.
  void Step() {
    ++frame_;
    this->UpdateObjects();
  }
  void Clear() {
    Hits.clear();
    HitFrames.clear();
    frame_ = 0;
  }
  std::vector<THitSpec> Hits;
  std::vector<int32_t> HitFrames;  // update frames (from 1) with a hit
  uint8_t Result = hrHit;

 private:
  int32_t frame_ = 0;
};

// The nine TakeHit arguments of `got` are those of `want`.
inline void ExpectSameTakeHit(const THitSpec& got, const THitSpec& want) {
  EXPECT_EQ(got.NewState, want.NewState);
  EXPECT_EQ(got.Damage, want.Damage);
  EXPECT_EQ(got.Stun, want.Stun);
  EXPECT_EQ(got.PushX, want.PushX);
  EXPECT_EQ(got.HitY, want.HitY);
  EXPECT_EQ(got.PushDecay, want.PushDecay);
  EXPECT_EQ(got.StunFrames, want.StunFrames);
  EXPECT_EQ(got.GuardMask, want.GuardMask);
  EXPECT_EQ(got.WallPushBack, want.WallPushBack);
}

// A kind spawned at (X, Y) and the update frames on which it hits while the
// opponent's body stays on it.
struct THitWindowCase {
  int32_t Kind;
  int32_t X, Y;
  std::vector<int32_t> Frames;
};

// Two recording fighters of class F, player 1 standing right in front of player 2
// (whose body the cache covers): the objects' hits are recorded frame by frame.
template <class F>
class ObjectHitTest : public FighterPairTest<ObjectHitRecorder<F>> {
 protected:
  void SetUp() override {
    FighterPairTest<ObjectHitRecorder<F>>::SetUp();
    PlayerStatus[2].HalfHeight = 50;
    s.X = PlayerStatus[2].X - 30;
    s.SpriteDir = 1;
    s.HalfHeight = 50;
    ASSERT_EQ(s.Y, 370);
  }
  // An empty row and fresh records between the cases of a table.
  void Fresh() {
    for (auto& o : BattleObjects[1]) o = TBattleObject{};
    this->f1->Clear();
    this->effects.Spawned.clear();
    this->canvas.Draws.clear();
    this->canvas.Fills.clear();
    s.HitPause = 0;
    PlayerStatus[2].HitPause = 0;
  }
  // Where the object stands for the opponent's body before its update (a kind that
  // follows the fighter may take its place only in its first update).
  virtual std::pair<int32_t, int32_t> PlaceOf(TBattleObject& o) { return {o.X, o.Y}; }
  // Keeps the opponent's body on the object in `slot` while it lives, for `frames`
  // update frames; returns the frames on which it hit.
  std::vector<int32_t> Follow(int32_t slot, int frames) {
    TBattleObject& o = BattleObjects[1][slot];
    const int32_t kind = o.Kind;
    for (int i = 0; i < frames; ++i) {
      if (o.Kind == kind) {
        const auto [x, y] = PlaceOf(o);
        this->f1->OppX = x;
        this->f1->OppBodyTop = y - 20;
      }
      this->f1->Step();
    }
    return this->f1->HitFrames;
  }
  // Each case alone in a fresh row, followed for `frames` update frames; `Move` is
  // the move player 1 runs meanwhile.
  void ExpectHitWindows(std::span<const THitWindowCase> cases, int frames, int32_t move = 0) {
    for (const THitWindowCase& c : cases) {
      SCOPED_TRACE(c.Kind);
      Fresh();
      s.Move = move;
      const int32_t slot = this->f1->SpawnObject(c.Kind, c.X, c.Y);
      EXPECT_EQ(Follow(slot, frames), c.Frames);
    }
  }
  TPlayerStatus& s = PlayerStatus[1];
};
