// An object that frees itself when its life runs out still runs the rest of its update
// on that frame: a hit box whose last frame is the one it touches the opponent still
// hits, an emitter still drops what it drops on that frame. A kind whose own rule ends
// its update where it frees itself (Tkanna's air box) does not.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "fakes/battle_fakes.h"
#include "fighters/object_hit_recorder.h"
#include "fighters/tbcolne/tbcolne.h"
#include "fighters/tkanna/tkanna.h"
#include "fighters/tlucy/tlucy.h"
#include "fighters/tlucy/tlucy_data.h"
#include "fighters/tsarah/tsarah.h"
#include "fighters/tserto/tserto.h"
#include "state/game_state.h"

namespace {

// A kind spawned for player 1 (at x, y with p4), the update frame on which its life
// runs out, and whether it hits on that frame.
struct TLastFrame;
struct TOutcome {
  int32_t FreedEarly = 0;         // the frame it went before its last, or 0
  std::vector<int32_t> HitFrames;  // its hits, by update frame
  int32_t KindAfter = -1;          // its slot's kind after the last frame
};
using TRun = TOutcome (*)(const TLastFrame&);

struct TLastFrame {
  const char* Class;
  TRun Run;
  int32_t Kind;
  int32_t X, Y;
  int32_t LastFrame;
  int32_t P4 = 0;
  bool Hits = true;
};

void PrintTo(const TLastFrame& c, std::ostream* out) { *out << c.Class << " kind " << c.Kind; }

// Keeps the opponent's body away from the object until its last frame, then puts it on
// the object.
template <class F>
TOutcome Expire(const TLastFrame& c) {
  auto owner = std::make_unique<ObjectHitRecorder<F>>(1, 0);
  auto opponent = std::make_unique<F>(2, 0);
  PlayerStatus[2].HalfHeight = 50;
  owner->OppX = -1000;
  owner->OppBodyTop = -1000;
  const int32_t slot = owner->SpawnObject(c.Kind, c.X, c.Y, c.P4);
  const TBattleObject& o = BattleObjects[1][slot];
  TOutcome out;
  for (int32_t frame = 1; frame < c.LastFrame; ++frame) {
    owner->Step();
    if (o.Kind != c.Kind) {
      out.FreedEarly = frame;
      return out;
    }
  }
  owner->OppX = o.X;
  owner->OppBodyTop = o.Y - 20;
  owner->Step();
  out.HitFrames = owner->HitFrames;
  out.KindAfter = o.Kind;
  return out;
}

class ObjectLastFrame : public BattleTest, public ::testing::WithParamInterface<TLastFrame> {};

TEST_P(ObjectLastFrame, TheFrameItsLifeRunsOutStillTestsItsHit) {
  const TLastFrame& c = GetParam();
  const TOutcome out = c.Run(c);
  ASSERT_EQ(out.FreedEarly, 0);
  EXPECT_EQ(out.HitFrames, c.Hits ? std::vector<int32_t>{c.LastFrame} : std::vector<int32_t>{});
  EXPECT_EQ(out.KindAfter, 0) << "freed on its last frame";
}

// Spawned in front of player 1 (x 180, y 370, facing right); the follow-the-body kinds
// take (x, y) as their offset from the body.
const TLastFrame kLastFrames[] = {
    // Tsarah: the air B and crouch B boxes, the rising slash, the boxes of moves 27-29
    // and the super's grab.
    {"Tsarah", &Expire<Tsarah>, skAirBBox, 220, 330, 7},
    {"Tsarah", &Expire<Tsarah>, skCrouchBBox, 220, 350, 8},
    {"Tsarah", &Expire<Tsarah>, skRisingBox, 220, 330, 7},
    {"Tsarah", &Expire<Tsarah>, skForwardBox, 220, 330, 11},
    {"Tsarah", &Expire<Tsarah>, skLowBox, 220, 350, 12},
    {"Tsarah", &Expire<Tsarah>, skSuperGrab, 220, 330, 9},
    // Tlucy: the air B and crouch B boxes, the rising burst, the grabs, the super's
    // throw-through.
    {"Tlucy", &Expire<Tlucy>, 5, 40, -40, 7},
    {"Tlucy", &Expire<Tlucy>, 8, 220, 350, 8},
    {"Tlucy", &Expire<Tlucy>, lkBurst, 220, 330, 23},
    {"Tlucy", &Expire<Tlucy>, lkGrab, 220, 330, 5},
    {"Tlucy", &Expire<Tlucy>, lkSuperGrab, 220, 330, 9},
    {"Tlucy", &Expire<Tlucy>, lkThrowThrough, 220, 330, 5},
    // Tserto: the light, medium, air A and sweep boxes, the ground blast, the super's blast.
    {"Tserto", &Expire<Tserto>, serto::okLightBox, 220, 330, 5},
    {"Tserto", &Expire<Tserto>, serto::okMediumBox, 220, 330, 6},
    {"Tserto", &Expire<Tserto>, serto::okAirABox, 16, -26, 7},
    {"Tserto", &Expire<Tserto>, serto::okSweepBox, 225, 347, 9},
    {"Tserto", &Expire<Tserto>, serto::okGroundBlast, 220, 333, 21},
    {"Tserto", &Expire<Tserto>, serto::okSuperBlast, 220, 370, 24},
    // TBcolne: the standing C burst, the sweep, the flame strike, the drill, the
    // phantom's shots, the meteor at the end of its life and at its impact.
    {"TBcolne", &Expire<TBcolne>, bkBurst, 220, 330, 21},
    {"TBcolne", &Expire<TBcolne>, bkSweep, 220, 350, 9},
    {"TBcolne", &Expire<TBcolne>, bkFlameStrike, 220, 330, 11, 1},
    {"TBcolne", &Expire<TBcolne>, bkDrill, 220, 330, 61},
    {"TBcolne", &Expire<TBcolne>, bkShot, 220, 200, 46},
    {"TBcolne", &Expire<TBcolne>, bkSlider, 220, 300, 51},
    {"TBcolne", &Expire<TBcolne>, bkRisingShot, 220, 330, 51},
    {"TBcolne", &Expire<TBcolne>, bkDisc, 220, 330, 41},
    {"TBcolne", &Expire<TBcolne>, bkBolt, 220, 330, 41},
    {"TBcolne", &Expire<TBcolne>, bkBigShot, 220, 330, 101},
    {"TBcolne", &Expire<TBcolne>, bkMeteor, 220, -1100, 101},
    {"TBcolne", &Expire<TBcolne>, bkMeteor, 220, 300, 4},
    // Tkanna's air box: its own rule ends its update when it frees itself.
    {"Tkanna", &Expire<Tkanna>, kkAirBox, 40, -40, 5, 0, false},
};

INSTANTIATE_TEST_SUITE_P(Kinds, ObjectLastFrame, ::testing::ValuesIn(kLastFrames),
                         [](const ::testing::TestParamInfo<TLastFrame>& i) {
                           return std::string(i.param.Class) + "_" + std::to_string(i.param.Kind) + "_" +
                                  std::to_string(i.index);
                         });

// An emitter or a hit box that drops an object on its last frame still drops it.
struct TLastDrop;
struct TDrop {
  int32_t Dropped = 0;  // objects of the dropped kind spawned on the last frame
  int32_t Left = -1;    // objects of the spawned kind left after it
};

struct TLastDrop {
  const char* Class;
  TDrop (*Run)(const TLastDrop&);
  int32_t Kind;
  int32_t X, Y;
  int32_t LastFrame;
  int32_t Dropped;  // the kind it spawns on that frame, and how many
  int32_t Count;
};

void PrintTo(const TLastDrop& c, std::ostream* out) { *out << c.Class << " kind " << c.Kind; }

template <class F>
TDrop Drops(const TLastDrop& c) {
  auto owner = std::make_unique<F>(1, 0);
  owner->SpawnObject(c.Kind, c.X, c.Y);
  for (int32_t frame = 1; frame < c.LastFrame; ++frame) owner->UpdateObjects();
  TDrop out;
  const int32_t before = owner->CountKinds({c.Dropped});
  owner->UpdateObjects();
  out.Dropped = owner->CountKinds({c.Dropped}) - before;
  out.Left = owner->CountKinds({c.Kind});
  return out;
}

class ObjectLastDrop : public BattleTest, public ::testing::WithParamInterface<TLastDrop> {};

TEST_P(ObjectLastDrop, TheFrameItsLifeRunsOutStillDropsWhatItDrops) {
  const TLastDrop& c = GetParam();
  const TDrop out = c.Run(c);
  EXPECT_EQ(out.Dropped, c.Count);
  EXPECT_EQ(out.Left, 0) << "freed on its last frame";
}

const TLastDrop kLastDrops[] = {
    {"Tsarah", &Drops<Tsarah>, skCloseBox, 0, 0, 17, skParticle, 1},
    {"Tsarah", &Drops<Tsarah>, skBigBurst, 250, 300, 37, skPiece, 4},
    {"Tlucy", &Drops<Tlucy>, lkStrike, 220, 330, 15, lkParticle, 1},
    {"Tlucy", &Drops<Tlucy>, lkShardEmitter, 220, 330, 17, lkCrystal, 1},
    {"Tlucy", &Drops<Tlucy>, lkSuperEmitter, 220, 330, 21, lkCrystal, 1},
    {"TBcolne", &Drops<TBcolne>, bkLoopSpirit, 220, 330, 47, bkBlast, 1},
};

INSTANTIATE_TEST_SUITE_P(Kinds, ObjectLastDrop, ::testing::ValuesIn(kLastDrops),
                         [](const ::testing::TestParamInfo<TLastDrop>& i) {
                           return std::string(i.param.Class) + "_" + std::to_string(i.param.Kind);
                         });

}  // namespace
