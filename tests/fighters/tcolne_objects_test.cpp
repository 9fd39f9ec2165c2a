// Tcolne's objects: each hitting kind's TakeHit arguments, pauses and hit windows (in
// update frames, holds included), the cases the game relies on (the runner's shared
// cooldown, the carrier's life, the familiar, the trap, the houses and their debris)
// and the spawner's common part.
#include <cmath>

#include "battle/bsupport.h"
#include "fighters/tcolne_fixture.h"
#include "media/random.h"

namespace {

class TcolneObjectTest : public ColneTest {
 protected:
  void SetUp() override {
    ColneTest::SetUp();
    s.Move = 66;  // keeps the kinds that watch her move
  }
};

struct HitCase {
  int32_t Kind;
  bool Air;  // the owner in the air (kind 5 goes when she lands)
  THitSpec Hit;  // HitY 0: the object's Y is not checked (it moves)
  int32_t OwnPause, OppPause, Hold;  // −1: not written
};

THitSpec H(int32_t state, int32_t damage, int32_t stun, int32_t push, int32_t y, int32_t friction, int32_t frames,
           int32_t mask, int32_t wall, int32_t spark) {
  return HitOf(state, damage, stun, push, y, friction, frames, static_cast<uint8_t>(mask), static_cast<uint8_t>(wall),
               spark);
}

TEST_F(TcolneObjectTest, TakeHitArgumentsAndPausesByKind) {
  const HitCase cases[] = {
      {ckLightSlash, false, H(bsHitStun, 91, 59, 3, 300, 2, 21, 0, 1, 1), 6, 7, 6},
      {ckMediumBurst, false, H(bsHitStun, 145, 78, 0, 300, 4, 26, 0, 0, 2), -1, 6, 7},
      {ckHeavyFlash, false, H(bsHitStun, 252, 140, 5, 300, 4, 31, 0, 1, 23), 6, 12, 8},
      {ckAirLightBox, true, H(bsHitStun, 71, 45, 2, 250, 2, 22, 2, 1, 1), 8, 8, 7},
      {ckAirMediumBox, true, H(bsHitStun, 132, 68, 3, 250, 2, 26, 2, 1, 2), 4, 7, 4},
      {ckAirHeavyFlash, false, H(bsHitStun, 309, 122, 5, 300, 3, 29, 2, 1, 2), 7, 10, 7},
      {ckCrouchLightBox, false, H(bsHitStun, 99, 63, 3, 300, 2, 20, 5, 1, 1), 5, 7, 5},
      {ckSwipe, false, H(bsHitStun, 112, 63, 3, 300, 3, 25, 5, 1, 2), 4, 6, 5},
      {ckLauncher, false, H(bsLaunched, 178, 83, 2, 300, 2, 27, 5, 1, 2), 11, 12, 9},
      {ckDivingStrike, false, H(bsLaunched, 311, 215, -1, 300, 2, 17, 0, 1, 3), -1, 6, 6},
      {ckWing, false, H(bsHitStun, 211, 40, 3, 300, 2, 17, 0, 1, 3), -1, 7, 4},
      {ckLeapStrike, false, H(bsLaunched, 311, 100, 8, 300, 2, 17, 0, 1, 3), -1, 7, 6},
      {ckTalentStrike, false, H(bsLaunched, 369, 172, 4, 300, 3, 29, 2, 1, 3), 2, 12, 5},
      {ckRunnerStrike, false, H(bsLaunched, 221, 110, 5, 300, 2, 17, 0, 1, 3), -1, 2, -1},
      {ckSlidingShot, false, H(bsHitStun, 103, 75, 2, 300, 4, 21, 0, 0, 3), -1, 7, 6},
      {ckJumper, false, H(bsLaunched, 192, 98, 2, 0, 4, 22, 0, 0, 3), -1, 9, 8},
      {ckHopper, false, H(bsLaunched, 236, 315, 2, 0, 2, 17, 0, 0, 3), -1, 7, 6},
      {ckLeaper, false, H(bsLaunched, 292, 174, 4, 0, 4, 29, 0, 0, 3), -1, 9, 9},
      {ckHouse, false, H(bsLaunched, 186, 82, 4, 300, 3, 29, 0, 1, 3), -1, 3, 5},
      {ckOpeningStrike, false, H(bsLaunched, 414, 600, 1, 300, 3, 27, 0, 0, 3), -1, 12, -1},
      {ckTrap, false, H(bsLaunched, 154, 150, 1, 300, 3, 27, 0, 0, 3), -1, 0, -1},
      {ckSuperHouse, false, H(bsThrown, 254, 100, 1, 0, 3, 27, 0, 0, 3), -1, -1, -1},
  };
  for (const HitCase& k : cases) {
    SCOPED_TRACE(k.Kind);
    Fresh();
    s.Move = 66;
    if (k.Air) Hover(300);
    // The air boxes take their place from her: 50 above her feet.
    const int32_t slot = f1->SpawnObject(k.Kind, k.Air ? 0 : 200, k.Air ? -50 : 300);
    const std::vector<int32_t> frames = Follow(slot, 40);
    ASSERT_FALSE(frames.empty());
    const THitSpec& h = f1->Hits[0];
    EXPECT_EQ(h.NewState, k.Hit.NewState);
    EXPECT_EQ(h.Damage, k.Hit.Damage);
    EXPECT_EQ(h.Stun, k.Hit.Stun);
    EXPECT_EQ(h.PushX, k.Hit.PushX) << "times the object's direction, +1 here";
    if (k.Hit.HitY > 0) { EXPECT_EQ(h.HitY, k.Hit.HitY); }
    EXPECT_EQ(h.PushDecay, k.Hit.PushDecay);
    EXPECT_EQ(h.StunFrames, k.Hit.StunFrames);
    EXPECT_EQ(h.GuardMask, k.Hit.GuardMask);
    EXPECT_EQ(h.WallPushBack, k.Hit.WallPushBack);
    if (k.Kind != ckTrap) { EXPECT_EQ(h.Spark, k.Hit.Spark); }
    // The pauses as the first hit left them (later hits and frames may change them).
    EXPECT_EQ(h.OwnerPause.value_or(-1), k.OwnPause);
    EXPECT_EQ(h.TargetPause.value_or(-1), k.OppPause);
  }
  // Mirrored, the push turns with the object.
  Fresh();
  s.SpriteDir = -1;
  const int32_t slot = f1->SpawnObject(ckHeavyFlash, 200, 300);
  Follow(slot, 5);
  ASSERT_EQ(f1->Hits.size(), 1u);
  EXPECT_EQ(f1->Hits[0].PushX, -5);
}

struct WindowCase {
  int32_t Kind;
  std::vector<int32_t> Frames;
};

TEST_F(TcolneObjectTest, HitWindowsByKind) {
  const WindowCase cases[] = {
      {ckLightSlash, {1}},       {ckMediumBurst, {4}},      {ckHeavyFlash, {3}},   {ckAirHeavyFlash, {3}},
      {ckCrouchLightBox, {1}},   {ckSwipe, {1}},            {ckLauncher, {4}},     {ckDivingStrike, {2}},
      {ckWing, {4}},             {ckLeapStrike, {5}},       {ckTalentStrike, {3}}, {ckRunnerStrike, {1}},
      {ckSlidingShot, {8, 17, 26}},  // three hits, held and spaced
      {ckJumper, {8, 20}},           // two hits
      {ckHopper, {8}},           {ckLeaper, {15}},          {ckHouse, {1}},        {ckSuperHouse, {1}},
      {ckTrap, {5, 16, 27, 38, 49, 60, 71, 82, 93, 104}},  // a new hit every 11 frames for 110 frames
  };
  for (const WindowCase& k : cases) {
    SCOPED_TRACE(k.Kind);
    Fresh();
    s.Move = 66;
    const int32_t slot = f1->SpawnObject(k.Kind, 200, 300);
    EXPECT_EQ(Follow(slot, 130), k.Frames);
  }
}

// The air light box flickers in place 30 frames and hits once; while the box is young
// a hit also holds her.
TEST_F(TcolneObjectTest, TheAirLightBoxHitsOnceAndHoldsHerOnlyWhileYoung) {
  for (const int32_t firstFrame : {1, 12}) {
    SCOPED_TRACE(firstFrame);
    Fresh();
    Hover(300);
    const int32_t slot = f1->SpawnObject(ckAirLightBox, 30, -27);
    f1->OppX = 0;  // away until the given frame
    o.X = 0;
    for (int i = 1; i < firstFrame; ++i) f1->UpdateObjects();
    EXPECT_EQ(Follow(slot, 40), (std::vector<int32_t>{1}));
    EXPECT_EQ(f1->Hits[0].OwnerPause.has_value(), firstFrame < 12);
  }
}

// The air medium box is gone the frame she lands: not drawn, no hit.
TEST_F(TcolneObjectTest, TheAirMediumBoxEndsWhenSheLands) {
  Hover(300);
  const int32_t slot = f1->SpawnObject(ckAirMediumBox, 15, -23);
  s.Airborne = 0;
  canvas.Draws.clear();
  EXPECT_TRUE(Follow(slot, 1).empty());
  EXPECT_EQ(BattleObjects[1][slot].Kind, 0);
  EXPECT_TRUE(canvas.Draws.empty());
}

// A burst that has not hit by its age 21 may still hit on the frame it is freed.
TEST_F(TcolneObjectTest, TheMediumBurstHitsOnTheFrameItIsFreed) {
  const int32_t slot = f1->SpawnObject(ckMediumBurst, 200, 300);
  f1->OppX = 0;
  for (int i = 0; i < 21; ++i) f1->UpdateObjects();
  canvas.Draws.clear();
  EXPECT_EQ(Follow(slot, 1), (std::vector<int32_t>{1}));
  EXPECT_EQ(BattleObjects[1][slot].Kind, 0);
  for (const BattleDrawCall& d : canvas.Draws) EXPECT_NE(d.Layer, 103) << "not drawn on its last frame";
}

// The runner's strikes share one cooldown: of several on the opponent only the first
// in slot order hits, and none again for 9 frames; each can hit only until its age 10.
TEST_F(TcolneObjectTest, TheRunnersStrikesShareANineFrameCooldown) {
  const int32_t a = f1->SpawnObject(ckRunnerStrike, 200, 300);
  const int32_t b = f1->SpawnObject(ckRunnerStrike, 200, 300);
  f1->OppX = 200;
  f1->OppBodyTop = 280;
  o.X = 200;
  std::vector<int32_t> cooldown;
  for (int i = 1; i <= 12; ++i) {
    f1->Step += 1;
    f1->UpdateObjects();
    cooldown.push_back(f1->HitCooldown);
  }
  EXPECT_EQ(f1->HitFrames, (std::vector<int32_t>{1, 10}));
  EXPECT_EQ(cooldown[0], 9);
  EXPECT_EQ(cooldown[8], 1);
  EXPECT_EQ(BattleObjects[1][a].HitsLeft, 0);
  EXPECT_EQ(BattleObjects[1][b].HitsLeft, 0) << "the second took the hit at frame 10";
  // Past its age 10 a strike no longer hits.
  Fresh();
  const int32_t late = f1->SpawnObject(ckRunnerStrike, 200, 300);
  f1->OppX = 0;
  for (int i = 0; i < 10; ++i) f1->UpdateObjects();
  EXPECT_TRUE(Follow(late, 10).empty());
}

TEST_F(TcolneObjectTest, TheRunnerDropsAStrikeEveryThirdFrame) {
  const int32_t slot = f1->SpawnObject(ckRunner, 200, 300);
  f1->OppX = 0;
  int32_t strikes = 0;
  int32_t life = -1;
  for (int i = 1; i <= 40 && life < 0; ++i) {
    f1->UpdateObjects();
    for (const TBattleObject& ob : BattleObjects[1]) strikes += ob.Kind == ckRunnerStrike && ob.Age == 1 ? 1 : 0;
    if (BattleObjects[1][slot].Kind != ckRunner) life = i;
  }
  EXPECT_EQ(life, 27);
  EXPECT_EQ(strikes, 9);
}

// The carrier lives 140 frames, dropping flares every 6 and wings every 15 frames near
// the ground line whatever its height, and flashes the screen red on its first frames.
TEST_F(TcolneObjectTest, TheCarrierLives140Frames) {
  const int32_t slot = f1->SpawnObject(ckCarrier, 200, 250);
  int32_t flares = 0, wings = 0, life = -1;
  for (int i = 1; i <= 200 && life < 0; ++i) {
    const int32_t before = BattleObjects[1][slot].Kind;
    f1->UpdateObjects();
    for (const TBattleObject& ob : BattleObjects[1]) {
      if (ob.Age != 1) continue;  // spawned in this pass (after the carrier's slot)
      if (ob.Kind == ckFlare) {
        ++flares;
        EXPECT_EQ(ob.Y, 351);
      }
      if (ob.Kind == ckWing) {
        ++wings;
        EXPECT_EQ(ob.Y, 352);
      }
    }
    if (before == ckCarrier && BattleObjects[1][slot].Kind != ckCarrier) life = i;
  }
  EXPECT_EQ(life, 141);
  EXPECT_EQ(flares, 23);
  EXPECT_EQ(wings, 10);
  EXPECT_EQ(canvas.Fills.size(), 5u);
}

// The familiar goes when release mode ends or the super starts, clearing its flag; it
// swoops at the opponent every 256 frames by itself and hits once a swoop.
TEST_F(TcolneObjectTest, TheFamiliar) {
  struct Case {
    const char* What;
    int32_t Mode, Move;
    bool Stays;
  };
  for (const Case& k : {Case{"release mode", 1, 0, true}, Case{"release mode ended", 0, 0, false},
                        Case{"the super", 2, 66, false}, Case{"super release", 2, 0, true}}) {
    SCOPED_TRACE(k.What);
    Fresh();
    s.ReleaseMode = k.Mode;
    s.Move = k.Move;
    const int32_t slot = f1->SpawnObject(ckFamiliar, s.X, s.Y - 50);
    EXPECT_EQ(f1->FamiliarPresent, 1);
    f1->UpdateObjects();
    EXPECT_EQ(BattleObjects[1][slot].Kind == ckFamiliar, k.Stays);
    EXPECT_EQ(f1->FamiliarPresent, k.Stays ? 1 : 0);
  }
  Fresh();
  s.ReleaseMode = 1;
  const int32_t slot = f1->SpawnObject(ckFamiliar, s.X, s.Y - 50);
  f1->OppX = 0;
  for (int i = 0; i < 250; ++i) f1->UpdateObjects();
  const TBattleObject& fam = BattleObjects[1][slot];
  EXPECT_LE(std::abs(fam.X - (s.X - 30)), 20) << "it hovers behind her";
  EXPECT_LE(fam.Y, s.Y - 88);
  EXPECT_GE(fam.Y, s.Y - 107);
  for (int i = 0; i < 5; ++i) f1->UpdateObjects();
  EXPECT_EQ(Param2(BattleObjects[1][slot]).AsInt(), 1) << "it attacks at age 255";
  EXPECT_EQ(Follow(slot, 40), (std::vector<int32_t>{13}));
  EXPECT_EQ(Param2(BattleObjects[1][slot]).AsInt(), 0) << "back to idle";
}

// A familiar still out at the round's end is gone with the row, but its flag stays:
// the next round's super release calls none.
TEST_F(TcolneObjectTest, AFamiliarAliveAtTheRoundsEndDoesNotBlockTheNextSuperRelease) {
  s.ReleaseMode = 1;
  s.Move = 0;
  f1->SpawnObject(ckFamiliar, s.X, s.Y - 50);
  ASSERT_EQ(f1->FamiliarPresent, 1);
  TBsupport support;
  support.ResetRound(false);
  EXPECT_EQ(f1->CountKinds({ckFamiliar}), 0);
  EXPECT_EQ(f1->FamiliarPresent, 0);
  Place();
  s.Charge = 700;
  EXPECT_GT(RunMove(mvSuperRelease), 0);
  EXPECT_EQ(Of(ckWing).size(), 1u) << "the rest of its frame 40";
  EXPECT_EQ(Of(ckFamiliar).size(), 1u);
}

// The trap follows the opponent sideways; its hits give the opponent no hit pause.
TEST_F(TcolneObjectTest, TheTrapFollowsTheOpponent) {
  f1->RecordOnly = false;
  const int32_t slot = f1->SpawnObject(ckTrap, 300, 360);
  o.X = 350;
  f1->OppX = 350;
  f1->OppBodyTop = 300;
  for (int i = 0; i < 5; ++i) f1->UpdateObjects();
  EXPECT_EQ(BattleObjects[1][slot].X, 350);
  EXPECT_EQ(f1->Hits.size(), 1u);
  EXPECT_EQ(o.HitPause, 0);
  EXPECT_GT(f1->CountKinds({ckConvergingMote}), 0);
  EXPECT_GT(f1->CountKinds({ckFlashBurst}), 0);
}

// A house falls 14 a frame, lands at y 350 with debris and smoke, and fades; it drives
// a launched opponent down only once older than 20 frames.
TEST_F(TcolneObjectTest, TheHouses) {
  for (const int32_t startY : {300, 15}) {
    SCOPED_TRACE(startY);
    Fresh();
    f1->HitResult = hrLaunched;
    const int32_t slot = f1->SpawnObject(ckHouse, 200, startY);
    int32_t landed = -1;
    int32_t driven = -1;
    for (int i = 1; i <= 40 && landed < 0; ++i) {
      const TBattleObject& h = BattleObjects[1][slot];
      // The opponent waits where the high house will be at its age 21.
      const bool meets = startY == 300 || h.Age >= 20;
      f1->OppX = meets ? h.X : 0;
      f1->OppBodyTop = h.Y + 14 - 20;  // where it falls to
      f1->UpdateObjects();
      if (f1->Hits.size() == 1 && driven < 0) driven = o.JumpVelocity;
      if (h.Y == 350) landed = i;
    }
    ASSERT_EQ(f1->Hits.size(), 1u);
    EXPECT_EQ(driven, startY == 15 ? 9 : 0) << "driven down only by an older house";
    EXPECT_EQ(f1->CountKinds({ckDebris}), 4);
    EXPECT_EQ(f1->CountKinds({ckSmoke}), 1);
    EXPECT_EQ(BattleObjects[1][slot].Age, 100);
    EXPECT_EQ(LifeOf(slot), 16) << "it fades for 15 frames";
  }
}

// The super's house leads her toward itself a pixel a frame and at its age 40 puts her
// beside it with her move on frame 500, whatever move she is in by then.
TEST_F(TcolneObjectTest, TheSuperHouseLeadsHerWhateverHerMove) {
  for (const int32_t move : {mvSuper, 0}) {
    SCOPED_TRACE(move);
    Fresh();
    OpponentAt(5000);
    s.X = 100;
    s.Move = move;
    s.MoveFrame = 400;
    f1->SpawnObject(ckSuperHouse, 200, 45);
    for (int age = 1; age <= 39; ++age) f1->UpdateObjects();
    EXPECT_EQ(s.X, 139);
    f1->UpdateObjects();
    EXPECT_EQ(s.X, 195);
    EXPECT_EQ(s.MoveFrame, 500);
  }
}

// Debris bounces twice at y 380 and is gone; its launch speed cycles with the count.
TEST_F(TcolneObjectTest, DebrisBouncesTwice) {
  std::vector<int32_t> vy;
  for (int i = 0; i < 4; ++i) vy.push_back(VY(Object1(f1->SpawnObject(ckDebris, 200, 370, i % 2))).AsInt());
  EXPECT_EQ(vy, (std::vector<int32_t>{-6, -6, -4, -7}));
  EXPECT_EQ(f1->DebrisCount, 4);
  int32_t bounces = 0;
  int32_t life = -1;
  for (int i = 1; i <= 120 && life < 0; ++i) {
    const int32_t before = Param2(BattleObjects[1][0]).AsInt();
    f1->UpdateObjects();
    if (BattleObjects[1][0].Kind != ckDebris) {
      life = i;
    } else {
      bounces += Param2(BattleObjects[1][0]).AsInt() - before;
      EXPECT_LE(BattleObjects[1][0].Y, 380);
    }
  }
  EXPECT_EQ(bounces, 1);
  EXPECT_GT(life, 0) << "gone at its second bounce";
  EXPECT_LT(life, 90);
}

// The flash burst fades by 0x22 of alpha a frame from age 7, in plain 32-bit sums: the
// eighth step wraps, so its last frame (age 15) shows it nearly opaque again.
TEST_F(TcolneObjectTest, TheFlashBurstsFadeWrapsOnItsLastFrame) {
  struct Case {
    int32_t Age;
    uint32_t DrawnAlpha;  // the alpha of the colour drawn at that age
  };
  const Case cases[] = {{6, 0xFF}, {7, 0xFF}, {8, 0xDD}, {14, 0x11}, {15, 0xEF}};
  const int32_t slot = f1->SpawnObject(ckFlashBurst, 200, 300);
  int32_t age = 0;
  for (const Case& k : cases) {
    uint32_t drawn = 0;
    while (age < k.Age) {
      canvas.Draws.clear();
      f1->UpdateObjects();
      ++age;
      for (const BattleDrawCall& d : canvas.Draws) {
        if (d.Layer == 105) drawn = d.Colour;
      }
    }
    EXPECT_EQ(drawn >> 24, k.DrawnAlpha) << k.Age;
  }
  EXPECT_EQ(BattleObjects[1][slot].Kind, 0);
}

// A mote with a = 0 takes a random direction; with another a it takes the angle given.
TEST_F(TcolneObjectTest, AMotesDirection) {
  const uint32_t seed = RandSeed;
  const TBattleObject& random = Object1(f1->SpawnObject(ckMote, 200, 300, 0, 1.0f));
  RandSeed = seed;
  const float angle = static_cast<float>(RandomFraction());
  EXPECT_FLOAT_EQ(random.FxAngle, angle);
  const TBattleObject& given = Object1(f1->SpawnObject(ckMote, 200, 300, 1, 0.25f));
  EXPECT_FLOAT_EQ(given.FxAngle, 0.25f);
  EXPECT_NEAR(given.FxVY, 0.0f, 0.01f) << "a quarter turn points sideways";
  EXPECT_GT(given.FxVX, 3.9f);
}

// The spawner's common part: position, direction, age, one hit, a clear fade, angle,
// first parameter and hold; a kind without its own initialisation is plain (no hits,
// its scale the last argument).
TEST_F(TcolneObjectTest, TheSpawnersCommonPartAndThePlainInitialisation) {
  TBattleObject& dirty = BattleObjects[1][0];
  dirty.Color = 0x55;
  dirty.FxAngle = 1.0f;
  Param1(dirty).SetInt(9);
  dirty.HoldFrames = 4;
  s.SpriteDir = -1;
  ASSERT_EQ(f1->SpawnObject(ckMediumBurst, 120, 240), 0);
  EXPECT_EQ(dirty.X, 120);
  EXPECT_EQ(dirty.Y, 240);
  EXPECT_EQ(dirty.Direction, -1);
  EXPECT_EQ(dirty.Color, 0u);
  EXPECT_EQ(dirty.FxAngle, 0.0f);
  EXPECT_EQ(Param1(dirty).AsInt(), 0);
  EXPECT_EQ(dirty.HoldFrames, 0);
  EXPECT_EQ(dirty.HitsLeft, 0) << "kind 2 strikes from its age 4";
  TBattleObject& plain = Object1(f1->SpawnObject(ckThrowMark, 0, 0, 0, 1.5f));
  EXPECT_EQ(plain.HitsLeft, 0);
  EXPECT_FLOAT_EQ(Scale(plain).AsFloat(), 1.5f);
  f1->UpdateObjects();
  EXPECT_EQ(f1->CountKinds({ckThrowMark}), 0) << "no update: freed by the next pass";
  const TBattleObject& unknown = Object1(f1->SpawnObject(55, 0, 0, 0, 2.0f));
  f1->UpdateObjects();
  EXPECT_EQ(unknown.Kind, 0) << "a kind without a row of hers: freed by the next pass";
}

}  // namespace
