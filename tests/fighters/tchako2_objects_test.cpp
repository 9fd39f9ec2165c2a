// Tchako2's objects of the normals: each kind's hit windows (in update frames, holds
// included) and TakeHit arguments through a recording fighter; the breath's life with
// move 2, the shard's bounce, the spike's chips and shake, the chips' bounces, the
// effects' lifetimes and the clash reactions.
#include <vector>

#include "fakes/battle_fakes.h"
#include "fighters/tchako2/tchako2.h"
#include "media/random.h"
#include "fighters/object_hit_recorder.h"
#include "state/game_state.h"

using namespace chako;
using namespace chako2;

namespace {

using RecordingChako2 = ObjectHitRecorder<Tchako2>;

class Tchako2ObjectTest : public FighterPairTest<RecordingChako2> {
 protected:
  void SetUp() override {
    FighterPairTest::SetUp();
    PlayerStatus[2].HalfHeight = 50;
    s.X = 200;
    s.Y = GroundY;
    s.SpriteDir = 1;
    s.Facing = 1;
    s.HalfHeight = 50;
  }
  // Tests that depend on FogCount, FogBurst or the opponent's DamageScale write them again after
  // this call, since it does not set them here.
  void Fresh() {
    for (auto& row : BattleObjects) {
      for (auto& obj : row) obj = TBattleObject{};
    }
    f1->Clear();
    effects.Spawned.clear();
    canvas.Draws.clear();
    s.HitPause = 0;
    s.Move = 0;
    s.Airborne = 0;
    s.MoveHit = 0;
    PlayerStatus[2].HitPause = 0;
  }
  // Keeps the opponent's body on the object in `slot` while it lives, for `frames`
  // update frames; returns the update frames on which it hit.
  std::vector<int32_t> Follow(int32_t slot, int frames) {
    TBattleObject& o = BattleObjects[1][slot];
    // The kind is remembered so that following stops when the object is freed, or when its slot is
    // taken by an object of another kind.
    const int32_t kind = o.Kind;
    for (int i = 0; i < frames; ++i) {
      if (o.Kind == kind) {
        // The boxes that follow the fighter take their place in their first update.
        const bool follows = kind == okAirBox || kind == okDiveKickBox || kind == okHopKickBox;
        const int32_t reach = kind == okAirBox ? 30 : kind == okDiveKickBox ? 20 : 8;
        const int32_t rise = kind == okAirBox ? 12 : kind == okDiveKickBox ? 19 : 31;
        // At Age 0 a following box has not been placed yet and its own X and Y are still the spawn
        // arguments. The body is therefore put where the box is about to go: 30 ahead and 12 up
        // for the air box, 20 and 19 for the dive kick, 8 and 31 for the hopping kick.
        f1->OppX = follows && o.Age == 0 ? s.X + reach * s.SpriteDir : o.X;
        f1->OppBodyTop = (follows && o.Age == 0 ? s.Y - rise : o.Y) - 20;
      }
      // Steps go on after the object has died, so the frame count stays true and a late hit from
      // something else would still be recorded.
      f1->Step();
    }
    // This is the whole list since the recorder was last cleared, counted in all steps run since
    // then and not just those of this call: after three plain steps, a hit in the next Follow is
    // reported as 4.
    return f1->HitFrames;
  }
  // The kinds alive in her row.
  int32_t Count(int32_t kind) const { return f1->CountKinds({kind}); }
  TPlayerStatus& s = PlayerStatus[1];
};

struct KindCase {
  int32_t Kind;
  int32_t Move;                 // her move while it lives
  std::vector<int32_t> Frames;  // update frames with a hit
  THitSpec Hit;                 // the first hit; hit y 0: the object's Y
  // Two separate pauses: the one on her and the one on the opponent. Objects that have left her
  // hands, such as the shard and the rays, do not stop her.
  int32_t OwnPause, OppPause;   // −1: not written
  // Frames for which the object itself is held after a contact. While it is held its animation and
  // its next hit wait, so this value also spaces the hits.
  int32_t Hold;
};

TEST_F(Tchako2ObjectTest, HitWindowsTakeHitArgumentsPausesAndHoldsByKind) {
  // A second hit comes on the first frame after the hold. The breath hits on 3, is held 8 frames
  // and hits again on 3 + 8 + 1 = 12; the spike hits on 5, is held 11 and hits again on 17.
  const KindCase cases[] = {
      {okBox, 1, {1}, HitOf(bsHitStun, 65, 55, 3, 0, 2, 21, 0, 1, 1), 4, 5, 0},
      {okFrostBreath, 2, {3, 12}, HitOf(bsHitStun, 62, 62, 4, 0, 3, 24, 0, 1, 1), 5, 7, 8},
      {okSpinKick, 8, {1}, HitOf(bsHitStun, 91, 68, 4, 0, 2, 15, 2, 1, 2), 9, 9, 9},
      {okAirBox, 7, {1}, HitOf(bsHitStun, 200, 70, 4, 0, 2, 19, 2, 1, 1), 9, 9, 0},
      {okIceBlade, 3, {8}, HitOf(bsHitStun, 208, 110, 4, 0, 4, 28, 0, 0, 23), 6, 9, 6},
      {okIceShard, 9, {1}, HitOf(bsHitStun, 121, 70, 4, 0, 4, 28, 2, 0, 2), -1, 3, 6},
      {okIceSpike, 6, {5, 17}, HitOf(bsLaunched, 103, 70, 2, 0, 2, 17, 5, 1, 2), 5, 8, 11},
      {okDiveKickBox, 11, {1}, HitOf(bsHitStun, 177, 75, 5, 0, 2, 19, 2, 1, 2), 9, 9, 0},
      {okHopKickBox, 12, {1}, HitOf(bsHitStun, 78, 89, 6, 0, 3, 28, 0, 1, 1), 8, 8, 0},
      {okGreatIceSpike, 21, {5}, HitOf(bsLaunched, 155, 90, 2, 0, 2, 17, 0, 1, 2), -1, 10, 11},
      {okLightRay, 24, {1}, HitOf(bsHitStun, 129, 70, 4, 0, 4, 28, 0, 0, 3), -1, 4, 0},
      {okMonolith, 105, {7}, HitOf(bsLaunched, 178, 150, 5, 0, 4, 18, 0, 0, 3), -1, 9, 5},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.Kind);
    Fresh();
    s.Move = c.Move;
    s.Airborne = 1;  // keeps the spinning kick and the dive kick's box alive
    const int32_t slot = f1->SpawnObject(c.Kind, 200, 300, 0, 0.0f);
    TBattleObject& o = BattleObjects[1][slot];
    if (c.Kind == okAirBox) Param1(o).SetInt(1);  // the move's spark kind
    const std::vector<int32_t> frames = Follow(slot, 60);
    EXPECT_EQ(frames, c.Frames);
    ASSERT_FALSE(f1->Hits.empty());
    THitSpec want = c.Hit;
    // A row with 0 takes the height from the recorded hit itself, so the comparison says nothing
    // about HitY and still checks all the other arguments it compares.
    if (want.HitY == 0) want.HitY = f1->Hits[0].HitY;
    ExpectSameTakeHit(f1->Hits[0], want);
    ASSERT_FALSE(effects.Spawned.empty());
    EXPECT_EQ(effects.Spawned.front().Kind, c.Hit.Spark);
    // Pauses and holds after a single contact.
    Fresh();
    // The object is spawned a second time because the 60 frames above have long since used up the
    // pauses and holds. This run stops on the frame of the first hit, while the values are still
    // as the hit wrote them.
    s.Move = c.Move;
    s.Airborne = 1;
    const int32_t again = f1->SpawnObject(c.Kind, 200, 300, 0, 0.0f);
    if (c.Kind == okAirBox) Param1(BattleObjects[1][again]).SetInt(1);
    for (int i = 0; i < 60 && f1->Hits.empty(); ++i) Follow(again, 1);
    if (c.OwnPause >= 0) {
      EXPECT_EQ(s.HitPause, c.OwnPause);
    }
    EXPECT_EQ(PlayerStatus[2].HitPause, c.OppPause);
    EXPECT_EQ(BattleObjects[1][again].HoldFrames, c.Hold);
  }
}

TEST_F(Tchako2ObjectTest, TheStrikeBoxHitsInTheFrameItIsFreedAndTheAirKickDoesNotScaleDamage) {
  // The fourth argument, 5, is the box's guard mask, which comes back in the recorded hit below.
  const int32_t box = f1->SpawnObject(okBox, 200, 300, 5, 0.0f);
  // The opponent is not placed on the box during these three steps, so its hit is still unspent
  // when the fourth step frees it.
  for (int i = 0; i < 3; ++i) f1->Step();
  EXPECT_EQ(BattleObjects[1][box].Kind, okBox);
  EXPECT_EQ(Follow(box, 1), (std::vector<int32_t>{4}));  // Age 4: freed, still tests
  EXPECT_EQ(BattleObjects[1][box].Kind, 0);
  EXPECT_EQ(f1->Hits[0].GuardMask, 5);

  Fresh();
  s.Move = 7;
  PlayerStatus[2].DamageScale = 100;
  // The air box follows her, so its x argument is free to carry the damage: 74 here gives a hit of
  // 74, just as the 200 in the table above gives 200.
  const int32_t kick = f1->SpawnObject(okAirBox, 74, 0, 0, 0.0f);
  Param1(BattleObjects[1][kick]).SetInt(1);
  Follow(kick, 1);
  ASSERT_EQ(f1->Hits.size(), 1u);
  EXPECT_EQ(f1->Hits[0].Damage, 74);
  // The scale must still be at its starting 100, since this box is expected to leave it alone; the
  // summons further down raise theirs to 105.
  EXPECT_EQ(PlayerStatus[2].DamageScale, 100);
}

TEST_F(Tchako2ObjectTest, TheFrostBreathFollowsHerAndDiesWhenMove2Ends) {
  s.Move = 2;
  // The spawn position is ignored: given 0, 0 the breath appears 26 ahead of her X of 200 and 49
  // above the ground.
  const int32_t slot = f1->SpawnObject(okFrostBreath, 0, 0, 0, 0.0f);
  TBattleObject& o = BattleObjects[1][slot];
  EXPECT_EQ(o.X, 226);
  EXPECT_EQ(o.Y, GroundY - 49);
  f1->Step();
  s.X += 10;
  f1->Step();
  EXPECT_EQ(o.X, 236);  // it follows her
  s.Move = 0;
  f1->Step();
  EXPECT_EQ(o.Kind, 0);  // at once, mid-animation

  Fresh();
  s.Move = 2;
  const int32_t slot2 = f1->SpawnObject(okFrostBreath, 0, 0, 0, 0.0f);
  for (int i = 0; i < 20; ++i) f1->Step();
  EXPECT_EQ(BattleObjects[1][slot2].Kind, okFrostBreath);
  f1->Step();
  EXPECT_EQ(BattleObjects[1][slot2].Kind, 0);  // Age 21
  // Ice dust from Age 7 on every Age with the low bits 3: 7, 11, 15, 19; a speck lives
  // 12 frames, so those of Ages 11, 15 and 19 are still there.
  EXPECT_EQ(Count(okIceDust), 3);
}

TEST_F(Tchako2ObjectTest, TheIceShardBouncesOnceSpinsAndGoesAtAge117) {
  s.Move = 9;
  const int32_t slot = f1->SpawnObject(okIceShard, 200, 300, 0, 0.0f);
  TBattleObject& o = BattleObjects[1][slot];
  VX(o).SetInt(3);
  VY(o).SetInt(9);
  // The opponent is moved far off the stage so that no hit can use up the shard or hold it, and
  // the frame counts depend on its flight alone.
  f1->OppX = -1000;
  int32_t frames = 0;
  // Landing shows as a jump of Age to 100. The shard falls 9 a step from 300, and 300 + 8 * 9 =
  // 372 is the first height that counts as ground. It then has no hits left, so the bounce is only
  // for show.
  while (o.Age < 100 && frames < 50) {
    f1->Step();
    ++frames;
  }
  EXPECT_EQ(frames, 8);  // y 372 after eight steps of 9
  EXPECT_EQ(o.HitsLeft, 0);
  EXPECT_EQ(VY(o).AsInt(), -4);
  const int32_t dust = Count(okIceDust);
  // Sixteen steps from Age 100 reach 116, the last age it lives through; the next step makes 117
  // and frees it. It turns by 0.11 in each of them.
  for (int i = 0; i < 16; ++i) f1->Step();
  EXPECT_EQ(o.Kind, okIceShard);
  EXPECT_NEAR(o.FxAngle, 16 * 0.11f, 1e-4);
  EXPECT_LE(Count(okIceDust), dust);  // no dust after landing
  f1->Step();
  EXPECT_EQ(o.Kind, 0);
}

// The ice shard and the monolith, rising and standing, are drawn with the filter on.
TEST_F(Tchako2ObjectTest, TheIceShardAndTheMonolithAreDrawnFiltered) {
  struct Case {
    int32_t Kind, Sheet, Layer;  // the sheet and layer of its picture
  };
  f1->OppX = -1000;
  for (const Case c : {Case{okIceShard, 3, 102}, Case{okMonolith, 4, 105}}) {
    SCOPED_TRACE(c.Kind);
    Fresh();
    const int32_t slot = f1->SpawnObject(c.Kind, 200, 300, 0, 0.0f);
    for (int i = 0; i < 10; ++i) f1->Step();
    int32_t draws = 0;
    for (const BattleDrawCall& d : canvas.Draws) {
      // Other pictures, such as the dust around the shard, are skipped by texture and layer. Ten
      // matches in ten steps then mean one filtered picture a step.
      if (d.Tex != f1->Sheets[c.Sheet] || d.Layer != c.Layer) continue;
      ++draws;
      EXPECT_EQ(d.Bilinear, 1);
    }
    EXPECT_EQ(draws, 10);
    EXPECT_EQ(BattleObjects[1][slot].Kind, c.Kind);
  }
}

TEST_F(Tchako2ObjectTest, TheIceSpikeShakesThrowsFourChipsAndMarksTheMoveConnected) {
  s.Move = 6;
  const int32_t slot = f1->SpawnObject(okIceSpike, 0, 0, 0, 0.0f);
  TBattleObject& o = BattleObjects[1][slot];
  EXPECT_EQ(o.X, 245);
  EXPECT_EQ(o.Y, GroundY - 31);
  f1->OppX = -1000;
  // The shake is at 3 on Age 3 and back at 0 on Age 5, the age on which the spike becomes able to
  // hit with its two hits.
  f1->Step();
  f1->Step();
  f1->Step();
  EXPECT_EQ(ShakeY, 3);
  f1->Step();
  f1->Step();
  EXPECT_EQ(ShakeY, 0);
  EXPECT_EQ(o.HitsLeft, 2);
  std::vector<int32_t> heights;
  for (const TBattleObject& b : BattleObjects[1]) {
    if (b.Kind == okIceChip) heights.push_back(b.Y);
  }
  EXPECT_EQ(heights.size(), 4u);
  Follow(slot, 1);
  // The spike sets MoveHit on its owner. That flag is what lets move 6 be left by a jump, so
  // without it the jump cancel would never open.
  EXPECT_EQ(s.MoveHit, 1);
  f1->OppX = -1000;
  // Held 11 frames by the hit, then it melts away by Age 26.
  for (int i = 0; i < 30; ++i) f1->Step();
  EXPECT_EQ(o.Kind, okIceSpike);
  f1->Step();
  EXPECT_EQ(o.Kind, 0);
}

TEST_F(Tchako2ObjectTest, AnIceChipGoesOnItsThirdBounceOrAtAge91) {
  // The chip's size and flight use random numbers, so a fixed seed keeps the number of frames the
  // same from run to run.
  RandSeed = 7;
  const int32_t slot = f1->SpawnObject(okIceChip, 200, 370, 1, 1.0f);
  TBattleObject& o = BattleObjects[1][slot];
  const float scale = Scale(o).AsFloat();
  EXPECT_GE(scale, 5.0f / 12.0f);
  EXPECT_LE(scale, 9.0f / 12.0f);
  int32_t bounces = 0;
  int32_t frames = 0;
  while (o.Kind == okIceChip && frames < 200) {
    // Param2 counts the chip's bounces, so any change across one step is a bounce. The third is
    // still seen here, though the chip is gone after that step.
    const int32_t before = Param2(o).AsInt();
    f1->Step();
    ++frames;
    if (Param2(o).AsInt() != before) ++bounces;
    EXPECT_LE(o.Y, 380);
  }
  EXPECT_EQ(bounces, 3);
  EXPECT_LT(frames, 91);

  // Started so high that it cannot reach the ground in 91 steps, so the age limit is the only
  // thing that can end this chip.
  const int32_t high = f1->SpawnObject(okIceChip, 200, -100000, 1, 1.0f);
  for (int i = 0; i < 90; ++i) f1->Step();
  EXPECT_EQ(BattleObjects[1][high].Kind, okIceChip);
  f1->Step();
  EXPECT_EQ(BattleObjects[1][high].Kind, 0);
}

struct LifeCase {
  int32_t Kind;
  int32_t LastAge;  // the last age it lives through
};

TEST_F(Tchako2ObjectTest, TheEffectsLiveTheirAgesAndDealNoHit) {
  const LifeCase cases[] = {{okSparkle, 13}, {okIceDust, 12}, {okFrostWave, 31}, {okLightColumn, 28},
                            {okFogPuff, 30}, {okFrostMote, 10}, {okFlareStreak, 20}, {okFlareSpark, 24},
                            {okBladeImage, 12}};
  for (const LifeCase& c : cases) {
    SCOPED_TRACE(c.Kind);
    Fresh();
    const int32_t slot = f1->SpawnObject(c.Kind, 200, 300, 0, 1.0f);
    // The opponent's body stays on the effect for its whole life, so an effect that did test for
    // hits would leave one in the list checked below.
    Follow(slot, c.LastAge);
    EXPECT_EQ(BattleObjects[1][slot].Kind, c.Kind);
    f1->Step();
    EXPECT_EQ(BattleObjects[1][slot].Kind, 0);
    EXPECT_TRUE(f1->Hits.empty());
  }
  // The frost wave drifts forward two pixels a frame.
  Fresh();
  const int32_t wave = f1->SpawnObject(okFrostWave, 200, 300, 0, 0.0f);
  for (int i = 0; i < 5; ++i) f1->Step();
  EXPECT_EQ(BattleObjects[1][wave].X, 210);
}

struct ClashCase {
  int32_t Kind;
  int32_t OwnPause, Hold, HitsLost;
};

TEST_F(Tchako2ObjectTest, ClashReactionsByKind) {
  // A clash costs 13 frames either way, but on different sides. Kick and strike boxes put them on
  // her as HitPause, while the breath, the blade, the spike and the free objects hold themselves.
  // The spike is the one kind in the table that loses no hit.
  const ClashCase cases[] = {
      {okBox, 13, 0, 1},     {okFrostBreath, 0, 13, 1}, {okSpinKick, 13, 0, 1}, {okAirBox, 13, 0, 1},
      {okIceBlade, 0, 13, 1}, {okIceSpike, 0, 13, 0},   {okDiveKickBox, 13, 0, 1}, {okHopKickBox, 13, 0, 1},
      {okSparkle, 0, 13, 1}, {okIceDust, 0, 13, 1}, {okKamikazeBomb, 0, 13, 1}, {okKamikazeFlier, 0, 13, 1},
      {okAstralFlare, 0, 13, 1},
  };
  for (const ClashCase& c : cases) {
    SCOPED_TRACE(c.Kind);
    Fresh();
    // The dive kick's box lives only with move 11 in the air, so all the rows run under that
    // state.
    s.Move = 11;
    s.Airborne = 1;
    const int32_t slot = f1->SpawnObject(c.Kind, 200, 300, 0, 0.0f);
    TBattleObject& o = BattleObjects[1][slot];
    // Three hits leave some over after the loss of one, so no object dies of the clash and its
    // hold can still be read.
    o.HitsLeft = 3;
    f1->OnClash(slot, 0);
    EXPECT_EQ(s.HitPause, c.OwnPause);
    EXPECT_EQ(o.HoldFrames, c.Hold);
    EXPECT_EQ(o.HitsLeft, 3 - c.HitsLost);
  }
  // A summon whose hits a clash takes to 0 vanishes; a blade goes at once.
  for (const int32_t kind : {okKamikazeBomb, okKamikazeFlier, okBlade}) {
    Fresh();
    const int32_t slot = f1->SpawnObject(kind, 200, 300, 0, 0.0f);
    BattleObjects[1][slot].HitsLeft = 1;
    f1->OnClash(slot, 0);
    EXPECT_EQ(BattleObjects[1][slot].Kind, 0) << kind;
    EXPECT_EQ(Count(okBurst), 0) << kind;
  }
  // These kinds take no part in clashes: OnClash must return without touching their hits or their
  // hold.
  for (const int32_t kind : {okIceShard, okFrostWave, okIceChip, okExSummon, okBurst, okPuff, okFlareSpark}) {
    Fresh();
    const int32_t slot = f1->SpawnObject(kind, 200, 300, 0, 0.0f);
    BattleObjects[1][slot].HitsLeft = 3;
    f1->OnClash(slot, 0);
    EXPECT_EQ(BattleObjects[1][slot].HitsLeft, 3) << kind;
    EXPECT_EQ(BattleObjects[1][slot].HoldFrames, 0) << kind;
  }
}

TEST_F(Tchako2ObjectTest, AFogCloudBurstsIntoAPillarOnTheGroundOrHangingByItsHeight) {
  struct Case {
    int32_t Y;
    int32_t Pillar;
  };
  // The height decides the kind, and 340 is the first that counts as near the ground. At 340 the
  // pillar rises from 20 higher up, at 320; at 339 it hangs where the cloud was.
  for (const Case& k : {Case{340, okIcePillar}, Case{339, okHangingPillar}}) {
    SCOPED_TRACE(k.Y);
    Fresh();
    f1->FogCount = 0;
    f1->FogBurst = 1;
    const int32_t cloud = f1->SpawnObject(okFogCloud, 200, k.Y, 0, 0.0f);
    EXPECT_EQ(f1->FogCount, 1);
    EXPECT_EQ(f1->FogBurst, 0);  // a new cloud clears a burst asked for before it
    f1->Step();
    EXPECT_EQ(BattleObjects[1][cloud].Kind, okFogCloud);
    // Set after the cloud exists, because spawning a cloud clears the flag. The next update reads
    // it, frees the cloud, lowers FogCount and leaves a single pillar.
    f1->FogBurst = 1;
    f1->Step();
    EXPECT_EQ(BattleObjects[1][cloud].Kind, 0);
    EXPECT_EQ(f1->FogCount, 0);
    EXPECT_EQ(Count(okIcePillar) + Count(okHangingPillar), 1);
    for (const TBattleObject& p : BattleObjects[1]) {
      if (p.Kind != okIcePillar && p.Kind != okHangingPillar) continue;
      EXPECT_EQ(p.Kind, k.Pillar);
      EXPECT_EQ(p.Y, k.Pillar == okIcePillar ? k.Y - 20 : k.Y);
      EXPECT_EQ(p.Direction, 1);
    }
  }
}

TEST_F(Tchako2ObjectTest, AFogCloudLeftAloneDriftsByItsModeAndBurstsAfter360Frames) {
  PlayerStatus[2].X = 100;
  // The fourth argument is the mode: 0 stays put, 1 moves a pixel a frame toward the opponent, who
  // stands to the left at 100, and 2 moves a pixel a frame forward.
  const int32_t still = f1->SpawnObject(okFogCloud, 200, 300, 0, 0.0f);
  const int32_t creeping = f1->SpawnObject(okFogCloud, 200, 300, 1, 0.0f);
  const int32_t drifting = f1->SpawnObject(okFogCloud, 200, 300, 2, 0.0f);
  EXPECT_EQ(f1->FogCount, 3);
  for (int i = 0; i < 10; ++i) f1->Step();
  EXPECT_EQ(BattleObjects[1][still].X, 200);
  EXPECT_EQ(BattleObjects[1][creeping].X, 190);  // toward the opponent
  EXPECT_EQ(BattleObjects[1][drifting].X, 210);  // forward
  EXPECT_EQ(Count(okFogPuff), 3 * 2);            // one each on Ages 1 and 6
  for (int i = 10; i < 360; ++i) f1->Step();
  EXPECT_EQ(f1->FogCount, 3);
  f1->Step();
  EXPECT_EQ(f1->FogCount, 0);
  // The clouds lived through 360 updates and burst on the next one. At a height of 300 they are
  // above the 340 limit, so all three become hanging pillars.
  EXPECT_EQ(Count(okHangingPillar), 3);
}

TEST_F(Tchako2ObjectTest, APillarHitsAtMostThreeTimes13FramesApartWithAStunThatFallsWithTheClouds) {
  struct Case {
    int32_t Kind, Clouds, Stun;
    uint8_t Mask;
  };
  // The ground pillar's stun is 110 less 20 for each cloud on the stage, but never under 30: one
  // cloud gives 90, three give 50, four give 30, and six would give -10 but stay at 30. The
  // hanging pillar keeps its 91 whatever the count.
  const Case cases[] = {{okIcePillar, 0, 110, 0}, {okIcePillar, 1, 90, 0},    {okIcePillar, 3, 50, 0},
                        {okIcePillar, 4, 30, 0},  {okIcePillar, 6, 30, 0},    {okHangingPillar, 0, 91, 2},
                        {okHangingPillar, 5, 91, 2}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Kind * 100 + k.Clouds);
    Fresh();
    s.SpriteDir = -1;  // the push is 3 in stage x whatever the pillar faces
    f1->FogCount = k.Clouds;
    const int32_t slot = f1->SpawnObject(k.Kind, 200, 330, -1, 1.0f);
    // Three hits, 13 frames apart, from frame 7: 7, 20, 33. The opponent stays in place for 70
    // frames, so it is the limit of three that stops them.
    EXPECT_EQ(Follow(slot, 70), (std::vector<int32_t>{7, 20, 33}));
    ASSERT_EQ(f1->Hits.size(), 3u);
    ExpectSameTakeHit(f1->Hits[0], HitOf(bsLaunched, 142, k.Stun, 3, 330, 4, 18, k.Mask, 0, 3));
    EXPECT_EQ(PlayerStatus[2].HitPause, 10);
    EXPECT_EQ(BattleObjects[1][slot].Kind, 0);  // gone after Age 44
  }
}

TEST_F(Tchako2ObjectTest, TheGroundPillarThrowsChipsAndFrostMotesTheHangingOneNeither) {
  for (const int32_t kind : {okIcePillar, okHangingPillar}) {
    SCOPED_TRACE(kind);
    Fresh();
    f1->OppX = -1000;
    const int32_t slot = f1->SpawnObject(kind, 200, 330, 1, 1.0f);
    for (int i = 0; i < 7; ++i) f1->Step();
    EXPECT_EQ(BattleObjects[1][slot].HitsLeft, 3);
    EXPECT_EQ(Count(okIceChip), kind == okIcePillar ? 4 : 0);
    EXPECT_EQ(Count(okFrostMote), kind == okIcePillar ? 2 : 0);  // Ages 4 and 7
    EXPECT_EQ(ShakeY, 6);  // Age 7 (8: −6)
  }
}

}  // namespace

namespace {

// --- the summon's and the super's objects ---------------------------------------------

TEST_F(Tchako2ObjectTest, TheBombAndTheFlierConnectOnceRaiseTheDamageScaleAndExplodeAfterTheirHold) {
  struct Case {
    int32_t Kind, ArmedAt;
  };
  for (const Case k : {Case{okKamikazeBomb, 10}, Case{okKamikazeFlier, 16}}) {
    SCOPED_TRACE(k.Kind);
    Fresh();
    PlayerStatus[2].DamageScale = 100;
    const int32_t slot = f1->SpawnObject(k.Kind, 200, 300, 0, 0.0f);
    TBattleObject& o = BattleObjects[1][slot];
    // No hits are loaded at spawn; they arrive on frame 10 for the bomb and 16 for the flier. A
    // body touching it before then is not hit.
    EXPECT_EQ(o.HitsLeft, 0);
    EXPECT_EQ(o.Width, 28);
    EXPECT_EQ(Follow(slot, k.ArmedAt + 12), (std::vector<int32_t>{k.ArmedAt}));  // two hits spent at once
    ExpectSameTakeHit(f1->Hits[0], HitOf(bsLaunched, 93, 76, 1, f1->Hits[0].HitY, 4, 18, 0, 0, 3));
    EXPECT_EQ(effects.Spawned.front().Kind, 3);
    // The opponent's damage scale goes up by 5 on contact, from 100 to 105. It is set back to 100
    // for both kinds, since the rise would otherwise add up.
    EXPECT_EQ(PlayerStatus[2].DamageScale, 105);
    EXPECT_EQ(PlayerStatus[2].HitPause, 9);
    EXPECT_EQ(o.HitsLeft, 0);
    // Held 12 frames, then two more: it explodes into a burst and a puff.
    f1->OppX = -1000;
    // Following took in the hit and its 12 held frames. The first free step still shows the
    // object, and the second replaces it with the burst and the puff.
    f1->Step();
    EXPECT_EQ(o.Kind, k.Kind);
    EXPECT_EQ(Count(okBurst), 0);
    f1->Step();
    EXPECT_EQ(Count(k.Kind), 0);
    EXPECT_EQ(Count(okBurst), 1);
    ASSERT_EQ(Count(okPuff), 1);
    for (TBattleObject& p : BattleObjects[1]) {
      if (p.Kind == okPuff) {
        EXPECT_EQ(Param1(p).AsInt(), 18);  // its life
        EXPECT_GE(ScaleY(p).AsFloat(), 0.6f);  // 0.6, grown once more if it ran in the same pass
        EXPECT_LE(ScaleY(p).AsFloat(), 0.65f + 1e-5f);
      }
    }
  }
}

TEST_F(Tchako2ObjectTest, ANewSummonMakesTheOldOnesVanishButALitFuseStillExplodes) {
  f1->OppX = -1000;
  const int32_t bomb = f1->SpawnObject(okKamikazeBomb, 200, 300, 0, 0.0f);
  const int32_t lit = f1->SpawnObject(okKamikazeFlier, 200, 300, 0, 0.0f);
  const int32_t carrier = f1->SpawnObject(okExSummon, 200, 300, 0, 0.0f);
  for (int i = 0; i < 5; ++i) f1->Step();
  // Age is written by hand to the value a hit would give. That one age apart, the flier is like
  // the bomb beside it, yet the reset spares it so that its explosion is not lost.
  BattleObjects[1][lit].Age = 699;  // hit: on its short fuse
  f1->Own.SummonReset = 1;
  f1->Step();
  EXPECT_EQ(BattleObjects[1][bomb].Kind, 0);
  EXPECT_EQ(BattleObjects[1][carrier].Kind, 0);
  EXPECT_EQ(BattleObjects[1][lit].Kind, okKamikazeFlier);
  f1->Step();
  EXPECT_EQ(Count(okKamikazeFlier), 0);
  EXPECT_EQ(Count(okPuff), 1);
  // The burst it left, while the flag is still set, goes on its first update.
  f1->Step();
  EXPECT_EQ(Count(okBurst), 0);
}

TEST_F(Tchako2ObjectTest, ABombRestsOnTheGroundUntilAge620AndOneOffTheStageFloatsAwayWithoutExploding) {
  f1->OppX = -1000;
  const int32_t resting = f1->SpawnObject(okKamikazeBomb, 100, 300, 0, 0.0f);
  TBattleObject& r = BattleObjects[1][resting];
  for (int i = 0; i < 100; ++i) f1->Step();
  EXPECT_GE(r.Y, 370);
  EXPECT_LE(r.Y, 372);
  // 620 steps in all leave it alive at the edge of its life. The next one frees it, and without a
  // burst: only a contact makes it explode.
  for (int i = 100; i < 620; ++i) f1->Step();
  EXPECT_EQ(r.Kind, okKamikazeBomb);
  f1->Step();
  EXPECT_EQ(r.Kind, 0);
  EXPECT_EQ(Count(okBurst), 0);

  Fresh();
  f1->OppX = -1000;
  const int32_t off = f1->SpawnObject(okKamikazeBomb, 501, 10, 0, 0.0f);
  TBattleObject& b = BattleObjects[1][off];
  // At 501 it counts as off the stage and rises half a pixel a step: 20 steps take it from 10 to
  // 0. The step after that puts it above 0, which sets its age to the limit of 620, and one more
  // removes it.
  for (int i = 0; i < 20; ++i) f1->Step();
  EXPECT_EQ(b.X, 501);
  EXPECT_EQ(b.Y, 0);  // half a pixel up a frame
  f1->Step();
  EXPECT_EQ(b.Kind, okKamikazeBomb);
  EXPECT_EQ(b.Age, 620);  // below 0: gone next frame
  f1->Step();
  EXPECT_EQ(b.Kind, 0);
  EXPECT_EQ(Count(okBurst), 0);
  // A flier off the stage sinks until it is below the ground.
  const int32_t flier = f1->SpawnObject(okKamikazeFlier, -1, 365, 0, 0.0f);
  for (int i = 0; i < 6; ++i) f1->Step();
  EXPECT_EQ(BattleObjects[1][flier].Age, 620);
  f1->Step();
  EXPECT_EQ(BattleObjects[1][flier].Kind, 0);
}

TEST_F(Tchako2ObjectTest, TheCarriersBladesFlyWithHerOwnSoundAndShareOneCooldown) {
  f1->OppX = -1000;
  const int32_t carrier = f1->SpawnObject(okExSummon, 200, 200, 0, 0.0f);
  for (int i = 0; i < 19; ++i) f1->Step();
  ASSERT_EQ(Count(okBlade), 1);  // Age 19
  EXPECT_EQ(Param1(BattleObjects[1][carrier]).AsInt(), 3);
  for (const TBattleObject& b : BattleObjects[1]) {
    if (b.Kind == okBlade) {
      // The angle comes from the carrier's Param1, which is 3 here: 3 / 22 - 0.15 is about -0.014,
      // almost level.
      EXPECT_FLOAT_EQ(b.FxAngle, 3.0f / 22.0f - 0.15f);
    }
  }
  // The cooldown sits on the fighter and not on a blade, so blades share it. Setting it by hand
  // shows that one carrier update takes off exactly one.
  f1->Own.BladeCooldown = 5;
  f1->Step();
  EXPECT_EQ(f1->Own.BladeCooldown, 4);  // the carrier counts it down
  for (int i = 20; i < 60; ++i) f1->Step();
  EXPECT_EQ(Count(okExSummon), 1);
  f1->Step();
  EXPECT_EQ(Count(okExSummon), 0);  // Age 61
}

TEST_F(Tchako2ObjectTest, TheFlareHitsAtMost23TimesAtLeast6FramesApartWhereverTheOpponentStands) {
  for (const uint8_t result : {hrHit, hrGuarded}) {
    SCOPED_TRACE(static_cast<int>(result));
    Fresh();
    f1->Result = result;
    f1->OppX = 20;
    f1->OppBodyTop = 300;
    PlayerStatus[2].X = 20;
    const int32_t slot = f1->SpawnObject(okAstralFlare, 0, 0, 0, 0.5f);
    TBattleObject& o = BattleObjects[1][slot];
    EXPECT_EQ(o.X, 250);
    EXPECT_EQ(o.Y, 200);
    std::vector<int32_t> want;
    // The expected ages are 30, 36, 42 and so on; the 23rd is 30 + 22 * 6 = 162. The flare lives
    // on to 190, so it is the count and not its death that ends the hits.
    for (int32_t age = 30; want.size() < 23; age += 6) want.push_back(age);
    for (int i = 0; i < 30; ++i) f1->Step();
    EXPECT_EQ(Count(okFlareSpark), result != hrGuarded ? 1 : 0);
    // The opponent stands at 20 while the flare is placed at 250, so these hits cannot depend on
    // the two touching.
    for (int i = 30; i < 190; ++i) f1->Step();
    EXPECT_EQ(f1->HitFrames, want);
    ASSERT_FALSE(f1->Hits.empty());
    ExpectSameTakeHit(f1->Hits[0], HitOf(bsHitStun, 89, 49, 4, 200, 4, 28, 0, 0, 3));
    EXPECT_EQ(PlayerStatus[2].HitPause, 4);
    int32_t guardSparks = 0;
    for (const auto& e : effects.Spawned) {
      EXPECT_NE(e.Kind, 3);  // no spark of its own
      if (e.Kind == 6) {
        ++guardSparks;
        EXPECT_EQ(e.X, 20 - 5);
        EXPECT_EQ(e.Y, PlayerStatus[2].Y - 40);
      }
    }
    EXPECT_EQ(guardSparks, result == hrGuarded ? 23 : 0);
    EXPECT_EQ(o.Kind, okAstralFlare);
    f1->Step();
    EXPECT_EQ(o.Kind, 0);  // Age 191
  }
}

TEST_F(Tchako2ObjectTest, TheFlareFallsGrowsAndShakesTheScreenUntilAge150) {
  f1->OppX = -1000;
  const int32_t slot = f1->SpawnObject(okAstralFlare, 0, 0, 0, 0.5f);
  TBattleObject& o = BattleObjects[1][slot];
  f1->Step();
  EXPECT_EQ(Param1(o).AsInt(), 25);  // 0.5 × 50
  EXPECT_EQ(Param2(o).AsInt(), 49);
  EXPECT_FLOAT_EQ(Scale(o).AsFloat(), 0.5f * 1.09f);
  for (int i = 1; i < 31; ++i) f1->Step();
  EXPECT_EQ(ShakeY, -2);  // Age 31
  EXPECT_EQ(Count(okFlareStreak), 1);
  EXPECT_EQ(Count(okSparkle), 1);
  f1->Step();
  EXPECT_EQ(ShakeY, 2);  // Age 32
  const float scale = Scale(o).AsFloat();
  // It grows by 9% an update while it is below 4. From 0.5 that takes 25 updates: 24 give about
  // 3.96 and 25 give about 4.31, so it stops a little past 4 but short of 4 * 1.09.
  EXPECT_GE(scale, 4.0f);  // grown to four times, then no more
  EXPECT_LT(scale, 4.0f * 1.09f);
  f1->Step();
  EXPECT_FLOAT_EQ(Scale(o).AsFloat(), scale);
  for (int i = 33; i < 150; ++i) f1->Step();
  // Age 150 is the first with the shake back at 0 and the last with Color still 0; the next update
  // brings the first colour step.
  EXPECT_EQ(ShakeY, 0);  // Age 150
  EXPECT_EQ(o.Color, 0u);
  f1->Step();
  EXPECT_EQ(o.Color, 0x05000000u);
}

}  // namespace
