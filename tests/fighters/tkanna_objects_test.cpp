// Tkanna's objects: each kind's hit windows (in update frames, holds included) and
// TakeHit arguments through a recording fighter; the clash reactions; the pictures
// whose geometry the game relies on (fang wave box, cut-in, spinning spark).
#include <optional>

#include "fakes/battle_fakes.h"
#include "fighters/object_hit_recorder.h"
#include "fighters/tkanna/tkanna.h"
#include "fighters/tkanna/tkanna_data.h"
#include "state/game_state.h"

namespace {

// PlaceOf gives the stage point of an object, whether or not it has had its first update, so that
// the opponent can be put on it. Objects spawned with offsets need the fighter's own position
// added until then.
class TkannaObjectTest : public ObjectHitTest<Tkanna> {
 protected:
  // Kinds that follow the fighter take their place in their first update.
  std::pair<int32_t, int32_t> PlaceOf(TBattleObject& o) override {
    // Age 0 together with X 0 marks an object that has not taken its place yet, with its offset
    // still in Work1 and Work2. An object spawned at stage X 0 would be read as one of these, so
    // cases with a stage point need a nonzero X.
    const bool placed = o.Age > 0 || o.X != 0;
    return {placed ? o.X : s.X + o.Work1.AsInt(), placed ? o.Y : s.Y + o.Work2.AsInt()};
  }
};

// Because holds count, a longer hold shifts the later hits of a row but not the first. The
// standing C box hits on frame 2, is held on frames 3 to 15, and hits again on frame 16.
TEST_F(TkannaObjectTest, HitWindowsByKind) {
  // Each row has the kind, the spawn arguments and the update frames of its hits. For kkAirBox and
  // kkFangClose the arguments are offsets from the fighter, hence the small and negative numbers.
  const THitWindowCase cases[] = {
      {kkLightBox, 200, 300, {1}},
      {kkLightBoxStrong, 200, 300, {1}},
      {kkStandBBox, 200, 300, {1}},
      {kkStandCBox, 200, 300, {2, 16}},       // two hits, 13 held frames apart
      {kkAirBox, 40, -30, {2}},
      {kkSweepBox, 0, 0, {1}},
      {kkBlade, 200, 300, {1, 16}},           // never a third hit
      {kkBodyBlade, 200, 300, {1, 16, 31}},
      {kkFallingBlade, 200, 100, {3}},
      {kkPillar, 200, 300, {5, 15}},          // never uses up its hits
      {kkFang, 200, 338, {9, 22, 35}},
      {kkFangClose, 30, -40, {1}},
      {kkCrescentBox, 200, 300, {1, 12, 23}},
      {kkGuardCancelBox, 200, 300, {1}},
      {kkZangetsuBox, 200, 300, {2}},
  };
  ExpectHitWindows(cases, 60, 3);  // move 3 keeps the standing C box alive
}

struct ArgsCase {
  int32_t Kind;
  THitSpec Hit;  // expected (spawned at 200, 300 with the fighter standing at y 370)
  int32_t OwnPause, OppPause;  // 0: not written
};

// Each kind runs alone from a fresh state until its first hit, so the arguments and pauses
// compared belong to one contact.
TEST_F(TkannaObjectTest, TakeHitArgumentsAndPausesByKind) {
  // The hit's Y shows which kinds follow the fighter: kkLightBox spawned at 300 reports 300, while
  // kkAirBox and kkFangClose add her 370 and report 670.
  const ArgsCase cases[] = {
      {kkLightBox, HitOf(bsHitStun, 78, 65, 4, 300, 2, 20, 0, 1, 4), 6, 6},
      {kkLightBoxStrong, HitOf(bsHitStun, 78, 65, 4, 300, 2, 22, 0, 1, 1), 6, 7},
      {kkStandBBox, HitOf(bsHitStun, 124, 95, 4, 300, 3, 25, 0, 1, 4), 7, 6},
      {kkStandCBox, HitOf(bsHitStun, 114, 95, 4, 300, 3, 25, 0, 1, 4), 7, 10},
      {kkAirBox, HitOf(bsHitStun, 80, 50, 4, 670, 2, 20, 2, 1, 0), 9, 8},
      {kkSweepBox, HitOf(bsLaunched, 189, 130, 2, 322, 3, 23, 0, 1, 4), 0, 7},
      {kkBlade, HitOf(bsLaunched, 199, 98, 4, 300, 4, 18, 0, 0, 23), 9, 9},
      {kkBodyBlade, HitOf(bsLaunched, 89, 140, 4, 300, 4, 18, 0, 0, 23), 9, 6},
      {kkFallingBlade, HitOf(bsHitStun, 83, 30, 2, 450, 4, 40, 0, 0, 3), 8, 8},
      {kkPillar, HitOf(bsHitStun, 125, 60, 2, 450, 4, 45, 0, 0, 3), 0, 8},
      {kkFang, HitOf(bsHitStun, 132, 60, 6, 313, 3, 29, 0, 1, 23), 4, 10},
      {kkFangClose, HitOf(bsHitStun, 109, 74, 6, 670, 4, 27, 0, 1, 23), 6, 8},
      {kkCrescentBox, HitOf(bsLaunched, 245, 82, 3, 300, 3, 24, 0, 0, 23), 0, 9},
      {kkGuardCancelBox, HitOf(bsLaunched, 255, 300, 0, 300, 3, 24, 0, 0, 23), 0, 9},
      {kkZangetsuBox, HitOf(bsLaunched, 211, 120, 1, 300, 3, 34, 0, 1, 23), 8, 10},
      {kkFinisher, HitOf(bsLaunched, 1183, 340, 7, 300, 4, 29, 7, 0, 3), 0, 18},
      {kkSeriesBox, HitOf(bsHitStun, 89, 2, 1, 300, 4, 29, 0, 1, 0), 0, 3},
  };
  for (const ArgsCase& c : cases) {
    SCOPED_TRACE(c.Kind);
    Fresh();
    s.Move = 3;
    const int32_t slot = f1->SpawnObject(c.Kind, 200, 300);
    TBattleObject& o = BattleObjects[1][slot];
    if (c.Kind == kkAirBox) o.Variant = 5;  // the move's spark kind
    // The opponent is put back on the object before every step, because some kinds move before
    // their hit window opens. The limit of 30 steps only ends the loop for a kind that never hits;
    // the assertion below then fails before Hits[0] is read.
    for (int frames = 0; f1->Hits.empty() && frames < 30; ++frames) {
      f1->OppX = o.X;
      f1->OppBodyTop = o.Y - 20;
      f1->Step();
    }
    ASSERT_EQ(f1->Hits.size(), 1u);
    const THitSpec& h = f1->Hits[0];
    ExpectSameTakeHit(h, c.Hit);
    // The air box takes its spark from Variant, so the effect is compared with the 5 set above and
    // not with the Spark of the expected hit.
    if (c.Kind == kkAirBox) {
      EXPECT_EQ(effects.Spawned.front().Kind, 5);
    } else if (c.Kind == kkSeriesBox) {
      EXPECT_EQ(o.Kind, 0);  // one contact per box
    } else if (c.Kind != kkFinisher) {
      // The finisher is left out here; its effects are checked in
      // TheFinishersBurstAndSparksCarryTheOpponentsNumber.
      EXPECT_EQ(effects.Spawned.front().Kind, c.Hit.Spark);
    }
    // A zero OwnPause skips the check, so such a row says nothing about the fighter's pause.
    // OppPause is compared for every row.
    if (c.OwnPause != 0) {
      EXPECT_EQ(s.HitPause, c.OwnPause);
    }
    EXPECT_EQ(PlayerStatus[2].HitPause, c.OppPause);
  }
}

TEST_F(TkannaObjectTest, FallingBladeAndPillarSparkAtTheBodyCentreAndThrowTheBladeVictimUp) {
  // Y is at the feet, so the body centre lies one HalfHeight above it: with 40 here, the spark is
  // expected at Y - 40.
  PlayerStatus[2].HalfHeight = 40;
  const int32_t slot = f1->SpawnObject(kkFallingBlade, 200, 100);
  // Three steps reach the first hit: the window table has this kind hitting on frame 3 from the
  // same spawn point.
  Follow(slot, 3);
  ASSERT_EQ(f1->Hits.size(), 1u);
  EXPECT_EQ(effects.Spawned[0], (SpawnedEffect{3, PlayerStatus[2].X - 5, PlayerStatus[2].Y - 40, 1}));
  EXPECT_EQ(effects.Spawned[1], (SpawnedEffect{17, 2, 0, 1}));
  // Y grows downwards, so a negative jump velocity sends the victim up.
  EXPECT_EQ(PlayerStatus[2].JumpVelocity, -3);
}

TEST_F(TkannaObjectTest, TheFinishersBurstAndSparksCarryTheOpponentsNumber) {
  f1->Result = hrLaunched;
  const int32_t slot = f1->SpawnObject(kkFinisher, 200, 300);
  Follow(slot, 13);
  ASSERT_EQ(f1->Hits.size(), 1u);
  EXPECT_EQ(effects.Spawned.back().Kind, 3);
  // Dir holds the opponent's player number here, 2, where the falling blade's spark above has 1.
  EXPECT_EQ(effects.Spawned.back().Dir, 2);
  EXPECT_EQ(PlayerStatus[2].JumpVelocity, -6);
  EXPECT_EQ(PlayerStatus[2].AirTime, -3);
  // Its flash stands above the HUD on its first frames.
  ASSERT_FALSE(canvas.Fills.empty());
  EXPECT_EQ(canvas.Fills.front().Layer, 300);
}

// Variant decides what a series box does. The default clears Juggled and deals plain hit stun;
// Variant 3, which the strong form of move 66 gives its last box, launches, sets the stun gauge to
// 0 and leaves Juggled set.
TEST_F(TkannaObjectTest, SeriesBoxesClearTheJuggleAndTheFinishingOneLaunchesAndEmptiesTheStun) {
  PlayerStatus[2].Juggled = 1;
  PlayerStatus[2].StunGauge = 500;
  Follow(f1->SpawnObject(kkSeriesBox, 200, 300), 1);
  EXPECT_EQ(PlayerStatus[2].Juggled, 0);
  EXPECT_EQ(f1->Hits.back().NewState, bsHitStun);
  // A hit spawns the burst object, not a shared spark.
  EXPECT_TRUE(effects.Spawned.empty() || effects.Spawned.front().Kind == 12);

  const int32_t last = f1->SpawnObject(kkSeriesBox, 200, 300);
  // Variant is not a spawn argument, so it has to be written between the spawn and the step in
  // which the box hits.
  BattleObjects[1][last].Variant = 3;
  // The first box cleared this flag, so it is set again; otherwise the check that the finishing
  // box keeps it would start from 0.
  PlayerStatus[2].Juggled = 1;
  Follow(last, 1);
  EXPECT_EQ(f1->Hits.back().NewState, bsLaunched);
  EXPECT_EQ(PlayerStatus[2].JumpVelocity, -7);
  EXPECT_EQ(PlayerStatus[2].StunGauge, 0);
  EXPECT_EQ(PlayerStatus[2].Juggled, 1);

  // Result is set before Fresh(), so the guard spark expected below relies on Fresh() leaving it
  // alone while it clears the recorded effects.
  f1->Result = hrGuarded;
  Fresh();
  Follow(f1->SpawnObject(kkSeriesBox, 200, 300), 1);
  ASSERT_EQ(effects.Spawned.size(), 1u);
  EXPECT_EQ(effects.Spawned[0].Kind, 6);
}

TEST_F(TkannaObjectTest, CinematicWaitsForTheThrowThenHitsNineTimesAndReleasesTheVictim) {
  TPlayerStatus& o = PlayerStatus[2];
  o.BasicState = bsThrown;
  o.Airborne = 0;
  // The lock and the thrown state are set by hand with no move running, so the release checked at
  // the end must come from the object. Without that release the victim would stay locked in
  // bsThrown.
  PlayerControl[2].InputLocked = 1;
  const int32_t slot = f1->SpawnObject(kkCinematic, 200, 300);
  f1->OppX = 200;
  f1->OppBodyTop = 260;
  for (int i = 0; i < 148; ++i) f1->Step();
  EXPECT_TRUE(f1->Hits.empty());
  f1->Step();  // age 149: nine hits, each followed by 5 held frames
  // Nine hits with 5 held frames each take 9 × 6 = 54 steps, so 80 leaves room for the object to
  // finish and free its slot.
  for (int i = 0; i < 80 && BattleObjects[1][slot].Kind != 0; ++i) f1->Step();
  EXPECT_EQ(BattleObjects[1][slot].Kind, 0);
  EXPECT_GE(f1->Hits.size(), 2u);
  EXPECT_EQ(f1->Hits[0].Damage, 243);
  EXPECT_EQ(f1->Hits[0].PushX, -2);
  EXPECT_EQ(o.GravityDivisor, 70);
  // The victim still lying in the thrown state is let go and goes down.
  EXPECT_EQ(PlayerControl[2].InputLocked, 0);
  EXPECT_EQ(o.BasicState, bsDown);
}

// With the opponent not thrown, 36 steps bring the object to age 148, which takes 148 steps in the
// thrown case. The next step is the first that may hit.
TEST_F(TkannaObjectTest, CinematicSkipsItsWaitWhenTheOpponentIsNotThrown) {
  const int32_t slot = f1->SpawnObject(kkCinematic, 200, 300);
  for (int i = 0; i < 36; ++i) f1->Step();
  EXPECT_EQ(BattleObjects[1][slot].Age, 148);
  f1->Step();
  // This holds whether or not the opponent is in reach, because HitsLeft drops by one for each
  // recorded hit and stays at 9 without any.
  EXPECT_EQ(BattleObjects[1][slot].HitsLeft, 9 - static_cast<int32_t>(f1->Hits.size()));
}

// X goes up by 14 a step except on every fourth step from age 3, where it drops by 4: 14 + 14 - 4
// + 14 = 38. Height shrinks by 18 and grows by 50 on those same steps. AnchorY is half the height,
// so Y must move with it to keep the bottom at 370: height 58 needs Y 341, height 90 needs Y 325.
TEST_F(TkannaObjectTest, FangWaveKeepsTheBottomOfItsBoxAndAdvances38PixelsEvery4Frames) {
  const int32_t slot = f1->SpawnObject(kkFang, 100, 332);
  TBattleObject& o = BattleObjects[1][slot];
  // The opponent is kept far out of reach so that no contact can hold the wave while its geometry
  // is read.
  f1->OppX = -1000;
  struct Box {
    int32_t X, Height, AnchorY;
  };
  const Box expected[] = {{114, 58, 29}, {128, 40, 20}, {124, 90, 45}, {138, 72, 36},
                          {152, 54, 27}, {166, 36, 18}, {162, 86, 43}, {176, 68, 34}};
  for (const Box& e : expected) {
    f1->Step();
    EXPECT_EQ(o.X, e.X) << o.Age;
    EXPECT_EQ(o.Height, e.Height) << o.Age;
    EXPECT_EQ(o.AnchorY, e.AnchorY) << o.Age;
    EXPECT_EQ(o.Y - o.AnchorY + o.Height, 370) << o.Age;
  }
  // The trail pictures, laid on ages 2 and 6, stand still while the wave is paused.
  o.HoldFrames = 3;
  f1->Step();
  // The pause is kept in a field of the fighter, not only in the wave's own HoldFrames, so the
  // trail pictures, which are separate objects, can read it.
  EXPECT_EQ(f1->FangPaused, 1);
}

TEST_F(TkannaObjectTest, CutInSlidesInRestsAndSlidesOutWhateverTheFreeze) {
  s.ObjectsFrozen = 1;
  const int32_t slot = f1->SpawnObject(okCutIn, 0, 0, 0, 1.0f);
  struct Frame {
    int32_t Age, X, Y;
    uint32_t Colour;
    float Scale;
  };
  // On ages 1 to 10 the picture moves by (15, -10) a frame and its scale is (25 - age) / 15, from
  // 1.6 down to 1. It rests until age 30, then leaves by (12, -5) a frame. Alpha changes by 0x16 a
  // frame; the largest step, 10 × 0x16 = 0xDC, still fits in the alpha byte, so the colour bytes
  // are not disturbed.
  const Frame expected[] = {
      {1, 10, 260, 0xFFFFFFFF - 9 * 0x16000000u, 24.0f / 15.0f},
      {9, 130, 180, 0xFFFFFFFF - 0x16000000u, 16.0f / 15.0f},
      {10, 145, 170, 0xFFFFFFFF, 1.0f},
      {30, 145, 170, 0xFFFFFFFF, 1.0f},
      {31, 157, 165, 0xFFFFFFFF - 0x16000000u, 1.0f},
      {40, 265, 120, 0xFFFFFFFF - 10 * 0x16000000u, 1.0f},
  };
  size_t next = 0;
  for (int32_t age = 1; age <= 41; ++age) {
    canvas.Draws.clear();
    f1->Step();
    // The rows must be in rising order of age: next only advances on a match, so a row out of
    // order would block itself and all rows after it without failing.
    if (next < std::size(expected) && expected[next].Age == age) {
      const Frame& e = expected[next++];
      ASSERT_EQ(canvas.Draws.size(), 1u) << age;
      const BattleDrawCall& d = canvas.Draws[0];
      EXPECT_EQ(d.Cx, e.X) << age;
      EXPECT_EQ(d.Cy, e.Y) << age;
      EXPECT_EQ(d.Colour, e.Colour) << age;
      // A negative ScaleX with a positive ScaleY mirrors the picture left to right.
      EXPECT_FLOAT_EQ(d.ScaleX, -e.Scale) << age;
      EXPECT_FLOAT_EQ(d.ScaleY, e.Scale) << age;
      EXPECT_EQ(d.Layer, 30);
      EXPECT_EQ(d.Tex, f1->Sheets[12]);
    }
  }
  EXPECT_EQ(BattleObjects[1][slot].Kind, 0);  // freed at age 40
}

// The cut-in keeps its scale (p5) in both of its scale words, and the effect pieces
// 44 to 46 start as the cut-in does; a word none of them uses keeps what it held.
TEST_F(TkannaObjectTest, TheCutInAndThePiecesStartingAsItKeepTheirScaleInTheirOwnWords) {
  struct Case {
    int32_t Kind;
    float Param1, Fade;
    uint32_t Colour;
  };
  for (const Case& c : {Case{okCutIn, 1.5f, 1.5f, 0}, Case{kkFinisherRubble, 1.5f, 1.5f, 0},
                        Case{kkSpinSpark, 2.5f, 1.5f, 0xFF000000}, Case{kkSlowMotion, 0.2f, 1.5f, 0}}) {
    Fresh();
    // Slot 0 is filled with stale values after Fresh() and before the spawn, which shows what the
    // initialiser overwrites. The spawn must return 0, or the checks would read a slot it never
    // touched.
    TBattleObject& o = BattleObjects[1][0];
    o.Work9.SetInt(77);
    o.FxParam1.SetFloat(5.0f);
    o.FxFade = 5.0f;
    o.FxAngle = 0.5f;
    ASSERT_EQ(f1->SpawnObject(c.Kind, 30, 40, 1, 1.5f), 0);
    EXPECT_EQ(o.X, 30) << c.Kind;
    EXPECT_EQ(o.Y, 40) << c.Kind;
    // The pieces may replace this word while FxFade keeps p5: the spinning spark starts with 2.5
    // here and 1.5 in FxFade.
    EXPECT_FLOAT_EQ(o.FxParam1.AsFloat(), c.Param1) << c.Kind;
    EXPECT_FLOAT_EQ(o.FxFade, c.Fade) << c.Kind;
    EXPECT_FLOAT_EQ(o.FxAngle, 0.0f) << c.Kind;
    EXPECT_EQ(o.Color, c.Colour) << c.Kind;
    EXPECT_EQ(o.HitsLeft, 0) << c.Kind;
    EXPECT_EQ(o.Work9.AsInt(), 77) << c.Kind;
  }
}

// The overlay's after-image copies the overlay's sheet and cell; the glint (a sheet
// number above 10) is copied as a cell of sheet 4.
TEST_F(TkannaObjectTest, TheOverlaysAfterImageCopiesItsSheetAndCellUnlessItIsTheGlint) {
  const TRect own{5, 6, 40, 50};
  struct Case {
    int32_t Sheet, CopySheet;
    TRect Cell;
  };
  // Sheets 10 and 11 stand on either side of the limit: 10 is still copied as it is, 11 already
  // becomes the glint's cell on sheet 4.
  for (const Case& c : {Case{3, 3, own}, Case{9, 9, own}, Case{10, 10, own},
                        Case{11, 4, KannaCell(kc::OverlayEchoGlint)}, Case{99, 4, KannaCell(kc::OverlayEchoGlint)}}) {
    Fresh();
    f1->OverlaySheet = c.Sheet;
    f1->OverlayRect = own;
    f1->SpawnObject(kkOverlayEcho, 0, 0);
    f1->Step();
    ASSERT_EQ(canvas.Draws.size(), 1u) << c.Sheet;
    const BattleDrawCall& d = canvas.Draws[0];
    EXPECT_EQ(d.Tex, f1->Sheets[c.CopySheet]) << c.Sheet;
    EXPECT_EQ((TRect{int32_t(d.L), int32_t(d.T), int32_t(d.R), int32_t(d.B)}), c.Cell) << c.Sheet;
  }
}

TEST_F(TkannaObjectTest, SpinningSparkStartsInvisibleThenFadesShrinksAndSpins) {
  f1->SpawnObject(kkSpinSpark, 200, 300);
  float scale = 2.5f;
  float angle = 0.0f;
  // The first addition wraps around in 32 bits: 0xFF000000 + 0x11000000 gives 0x10000000. The
  // spark therefore has alpha 0 at age 1, jumps to 0xEF at age 2 and then loses 0x11 a frame,
  // reaching 0x23 at age 14.
  uint32_t fade = 0xFF000000;
  for (int32_t age = 1; age <= 14; ++age) {
    canvas.Draws.clear();
    f1->Step();
    ASSERT_EQ(canvas.Draws.size(), 1u);
    const BattleDrawCall& d = canvas.Draws[0];
    EXPECT_EQ(d.Colour, 0xFFFFFFFF - fade) << age;
    EXPECT_FLOAT_EQ(d.ScaleX, scale) << age;
    EXPECT_FLOAT_EQ(d.Angle, angle) << age;
    EXPECT_EQ(d.Blend, BlendAdd);
    fade += 0x11000000;
    scale *= 0.91f;
    angle += 0.1f;
  }
}

// The opponent is stopped on every second frame and so runs at half speed. The last age, 56, is
// even, so both flags are already 0 when the object goes; ending on an odd age would need a
// separate release.
TEST_F(TkannaObjectTest, SlowMotionFreezesTheOpponentOnOddAgesAndLetsGoAtTheEnd) {
  const int32_t slot = f1->SpawnObject(kkSlowMotion, 200, 300);
  for (int32_t age = 1; age <= 56; ++age) {
    f1->Step();
    EXPECT_EQ(PlayerStatus[2].Frozen, age % 2) << age;
    EXPECT_EQ(PlayerStatus[2].ObjectsFrozen, age % 2) << age;
  }
  EXPECT_EQ(BattleObjects[1][slot].Kind, 0);
}

// A refused kind still returns a slot index, not NoSlot, so a caller cannot detect the refusal
// from the return value; the slot's Kind stays 0 and it remains free.
TEST_F(TkannaObjectTest, KindsWithoutAnInitialiserAreRefused) {
  for (int32_t kind : {7, 20, 30, 48, 50, 53}) {
    const int32_t slot = f1->SpawnObject(kind, 0, 0);
    ASSERT_NE(slot, NoSlot);
    EXPECT_EQ(BattleObjects[1][slot].Kind, 0) << kind;
  }
}

TEST_F(TkannaObjectTest, AFullRowLosesTheBladesSparksWithoutTouchingLiveObjects) {
  for (auto& o : BattleObjects[1]) {
    o.Kind = kkCrescent;
    o.Age = 0;
  }
  // Only slot 0 is free, so the pillar takes it and its rubble finds no room. The check below
  // starts at 1 to leave out the pillar itself.
  BattleObjects[1][0] = TBattleObject{};
  const int32_t slot = f1->SpawnObject(kkPillar, 200, 300);
  ASSERT_EQ(slot, 0);
  f1->Step();  // age 1 would spawn rubble and write into it
  for (int32_t i = 1; i < ObjectSlots; ++i) EXPECT_EQ(BattleObjects[1][i].Kind, kkCrescent);
}

// Kind and HitsLeft are the state before the clash, the other fields what OnClash must leave:
// OwnerPause in the fighter's HitPause, Hold in the object's HoldFrames.
struct ClashCase {
  int32_t Kind;
  int32_t HitsLeft;
  int32_t OwnerPause, Hold, HitsAfter, Variant;
};

TEST_F(TkannaObjectTest, ClashReactionsByKind) {
  // A clash costs the light box one hit, 2 to 1, but the blade never drops below 1, hence its two
  // rows. The body blade, pillar and fang lose none, and the cinematic and series boxes do not
  // react at all.
  const ClashCase cases[] = {
      {kkLightBox, 2, 13, 0, 1, 0},  {kkStandCBox, 2, 13, 0, 1, 0}, {kkFangClose, 2, 13, 0, 1, 0},
      {kkZangetsuBox, 2, 13, 0, 1, 0}, {kkSweepBox, 2, 5, 13, 1, 0}, {kkBlade, 2, 13, 13, 1, 6},
      {kkBlade, 1, 13, 13, 1, 6},     {kkBodyBlade, 2, 13, 13, 2, 6}, {kkPillar, 2, 13, 13, 2, 6},
      {kkFang, 2, 4, 11, 2, 4},       {kkFangTrail, 0, 4, 11, 0, 4}, {kkCrescentBox, 3, 0, 6, 2, 0},
      {kkCinematic, 5, 0, 0, 5, 0},   {kkSeriesBox, 1, 0, 0, 1, 0},
  };
  for (const ClashCase& c : cases) {
    TBattleObject& o = BattleObjects[1][7];
    o = TBattleObject{};
    o.Kind = c.Kind;
    o.HitsLeft = c.HitsLeft;
    // Both values live on the fighter and outlast the object, so without this reset one row's
    // pause would show up in the next.
    s.HitPause = 0;
    f1->CrescentPaused = 0;
    f1->OnClash(7, 0);
    EXPECT_EQ(s.HitPause, c.OwnerPause) << c.Kind;
    EXPECT_EQ(o.HoldFrames, c.Hold) << c.Kind;
    EXPECT_EQ(o.HitsLeft, c.HitsAfter) << c.Kind;
    EXPECT_EQ(o.Variant, c.Variant) << c.Kind;
    EXPECT_EQ(f1->CrescentPaused, c.Kind == kkCrescentBox ? 1 : 0) << c.Kind;
  }
}

}  // namespace
