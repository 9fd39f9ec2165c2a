// HitBoxHits: the normals' boxes that count it count their owner's HitBoxHits down by
// one on each hit, guarded or not; the other boxes leave it alone.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "fakes/battle_fakes.h"
#include "fighters/object_hit_recorder.h"
#include "fighters/tbcolne/tbcolne.h"
#include "fighters/tchoin/tchoin.h"
#include "fighters/tlucy/tlucy.h"
#include "fighters/tsarah2/tsarah2.h"
#include "fighters/tsoma/tsoma.h"
#include "state/game_state.h"

namespace {

struct TBoxCase;
using TRun = int32_t (*)(const TBoxCase&, uint8_t result);

// A box kind of a class (the kind numbers as the classes number them) and the count
// one hit leaves in HitBoxHits.
struct TBoxCase {
  const char* Class;
  TRun Run;
  int32_t Kind;
  int32_t Count;
};

void PrintTo(const TBoxCase& c, std::ostream* out) { *out << c.Class << " kind " << c.Kind; }

// Player 2's body kept on the box until it has hit once (TakeHit answering `result`);
// player 1's HitBoxHits then.
template <class F>
int32_t AfterOneHit(const TBoxCase& c, uint8_t result) {
  auto owner = std::make_unique<ObjectHitRecorder<F>>(1, 0);
  auto opponent = std::make_unique<F>(2, 0);
  owner->Result = result;
  PlayerStatus[2].HalfHeight = 50;
  const TBattleObject& o = BattleObjects[1][owner->SpawnObject(c.Kind, 220, 330)];
  for (int frame = 0; frame < 12 && owner->Hits.empty(); ++frame) {
    owner->OppX = o.X;
    owner->OppBodyTop = o.Y - 20;
    owner->Step();
  }
  EXPECT_EQ(owner->Hits.size(), 1u);
  return PlayerStatus[1].HitBoxHits;
}

class HitBoxHits : public BattleTest, public ::testing::WithParamInterface<TBoxCase> {};

TEST_P(HitBoxHits, OneHitOfTheBoxCountsItsOwnersHitBoxHits) {
  const TBoxCase& c = GetParam();
  for (const uint8_t result : {hrHit, hrGuarded}) {
    SCOPED_TRACE(result);
    PlayerStatus[1].HitBoxHits = 0;
    for (auto& row : BattleObjects) for (TBattleObject& o : row) o = TBattleObject{};
    EXPECT_EQ(c.Run(c, result), c.Count);
  }
}

const TBoxCase kBoxes[] = {
    {"TBcolne", &AfterOneHit<TBcolne>, 1, -1},  // stand A's slash
    {"TBcolne", &AfterOneHit<TBcolne>, 7, -1},  // crouch A's jab
    {"TBcolne", &AfterOneHit<TBcolne>, 3, 0},   // stand C's burst does not count
    {"Tchoin", &AfterOneHit<Tchoin>, 1, -1},    // stand A
    {"Tchoin", &AfterOneHit<Tchoin>, 7, -1},    // crouch A
    {"Tchoin", &AfterOneHit<Tchoin>, 8, 0},     // crouch B does not count
    {"Tsoma", &AfterOneHit<Tsoma>, 1, -1},      // stand A and crouch A
    {"Tsoma", &AfterOneHit<Tsoma>, 2, -1},      // stand B
    {"Tsoma", &AfterOneHit<Tsoma>, 8, 0},       // crouch B does not count
    {"Tlucy", &AfterOneHit<Tlucy>, 1, -1},      // stand A
    {"Tlucy", &AfterOneHit<Tlucy>, 2, -1},      // stand B
    {"Tlucy", &AfterOneHit<Tlucy>, 9, -1},      // crouch A
    {"Tlucy", &AfterOneHit<Tlucy>, 8, 0},       // crouch B does not count
    {"Tsarah2", &AfterOneHit<Tsarah2>, 1, -1},  // stand A
    {"Tsarah2", &AfterOneHit<Tsarah2>, 2, -1},  // stand B
    {"Tsarah2", &AfterOneHit<Tsarah2>, 9, -1},  // crouch A
    {"Tsarah2", &AfterOneHit<Tsarah2>, 8, 0},   // crouch B does not count
};

INSTANTIATE_TEST_SUITE_P(Boxes, HitBoxHits, ::testing::ValuesIn(kBoxes),
                         [](const ::testing::TestParamInfo<TBoxCase>& i) {
                           return std::string(i.param.Class) + "_" + std::to_string(i.param.Kind);
                         });

}  // namespace
