// Tchoin's objects: each hitting kind's TakeHit arguments, spark, pauses and hit
// windows (in update frames, holds included), the clash reactions, the beam and its
// travelling boxes, the ice frog with its flash and chips, and the sparks.
#include <vector>

#include "fighters/hit_args.h"
#include "fighters/tchoin_fixture.h"

namespace {

using namespace choin;

class TchoinObjectTest : public ChoinTest {
 protected:
  TBattleObject& At(int32_t slot) { return BattleObjects[1][slot]; }
};

struct HitCase {
  int32_t Kind;
  HitArgs Args;  // HitY is checked apart (the object's Y)
  int32_t Spark, OwnPause, OppPause;  // −1: not written
  std::vector<int32_t> Frames;        // the update frames on which it hits
};

TEST_F(TchoinObjectTest, TakeHitArgumentsPausesAndWindowsByKind) {
  const HitCase cases[] = {
      {okStandA, {11, 1, 50, 2, 0, 2, 21, 0, 1}, 1, 6, 7, {1}},
      {okStandB, {11, 240, 78, 2, 0, 4, 26, 0, 0}, 2, -1, 6, {2}},
      {okStandC, {11, 311, 140, 4, 0, 4, 31, 0, 1}, 23, 6, 12, {2}},
      {okAirA, {11, 1, 45, 2, 0, 2, 22, 2, 1}, 1, 8, 8, {1}},
      {okAirB, {11, 222, 68, 3, 0, 2, 26, 2, 1}, 2, 4, 7, {1}},
      {okAirC, {11, 325, 122, 9, 0, 3, 29, 2, 1}, 2, 7, 12, {3}},
      {okCrouchA, {11, 99, 63, 3, 0, 2, 20, 5, 1}, 1, 5, 7, {1}},
      {okCrouchB, {11, 112, 63, 3, 0, 3, 25, 5, 1}, 2, 2, 4, {1}},
      {okCrouchC, {14, 278, 83, 2, 0, 2, 27, 5, 1}, 2, 11, 12, {2}},
      // The shot: three hits, standing still 7 frames after each.
      {okShot, {14, 128, 63, 2, 0, 2, 27, 0, 1}, 3, -1, 8, {1, 9, 17}},
      // The frog: from age 7, four hits at most, 5 held and 4 waiting frames apart.
      {okFrog, {14, 118, 83, 3, 0, 4, 18, 0, 0}, 3, -1, 8, {7, 17, 27, 37}},
      {okLevelDream, {11, 91, 53, 3, 0, 2, 27, 0, 1}, 3, -1, 6, {6}},
      {okRisingDream, {14, 491, 53, 3, 0, 2, 27, 0, 1}, 3, -1, 7, {6}},
  };
  for (const HitCase& k : cases) {
    SCOPED_TRACE(k.Kind);
    Fresh();
    s.Airborne = 1;  // air B's box needs her in the air
    const int32_t slot = f1->SpawnObject(k.Kind, 200, 300, k.Kind == okFrog ? 1 : 8);
    EXPECT_EQ(Follow(slot, 60), k.Frames);
    ASSERT_FALSE(f1->Hits.empty());
    const THitSpec& h = f1->Hits[0];
    HitArgs args = ArgsOf(h);
    EXPECT_EQ(args.HitY, 300);  // none of them has moved up or down before its first hit
    args.HitY = 0;
    EXPECT_EQ(args, k.Args);
    EXPECT_EQ(h.Spark, k.Spark);
    EXPECT_EQ(h.OwnerPause.value_or(-1), k.OwnPause);
    EXPECT_EQ(h.TargetPause.value_or(-1), k.OppPause);
  }
  s.Airborne = 0;
  // Mirrored, the push turns with the object.
  Fresh();
  s.SpriteDir = -1;
  Follow(f1->SpawnObject(okStandC, 200, 300), 5);
  ASSERT_EQ(f1->Hits.size(), 1u);
  EXPECT_EQ(f1->Hits[0].PushX, -4);
  s.SpriteDir = 1;
}

// Air C's burst fades its echo from the tint word as its slot holds it: in a slot whose
// last object left a tint behind, the echo starts that much fainter.
TEST_F(TchoinObjectTest, AirCsEchoFadesFromTheTintItsSlotHeld) {
  for (const uint32_t left : {0u, 0x77000000u}) {
    Fresh();
    const int32_t used = f1->SpawnObject(okShot, 200, 300, 8);
    BaseColor(At(used)).Bits = left;
    At(used).Kind = 0;
    const int32_t slot = f1->SpawnObject(okAirC, 200, 300);
    ASSERT_EQ(slot, used);
    EXPECT_EQ(BaseColor(At(slot)).Bits, left);
    f1->OppX = -1000;
    canvas.Draws.clear();
    f1->Step();
    ASSERT_EQ(canvas.Draws.size(), 2u);
    EXPECT_EQ(canvas.Draws[1].Colour, 0xFFFFFFFFu - left);
  }
}

// The boxes' lives (with the opponent out of reach), the frame a box is freed on
// included: freeing does not end that frame.
TEST_F(TchoinObjectTest, HitBoxLivesByKind) {
  struct Life {
    int32_t Kind, Updates;
  };
  const Life lives[] = {{okStandA, 7}, {okStandB, 9}, {okStandC, 11}, {okAirA, 6}, {okAirB, 9},
                        {okAirC, 33}, {okCrouchA, 4}, {okCrouchB, 11}, {okCrouchC, 24}};
  for (const Life& l : lives) {
    SCOPED_TRACE(l.Kind);
    Fresh();
    s.Airborne = 1;
    f1->OppX = -1000;
    const int32_t slot = f1->SpawnObject(l.Kind, 200, 300);
    int n = 0;
    while (At(slot).Kind == l.Kind && n < 100) {
      f1->Step();
      ++n;
    }
    EXPECT_EQ(n, l.Updates);
  }
  // Air B's box goes the frame she lands, in the middle of its life.
  Fresh();
  s.Airborne = 1;
  f1->OppX = -1000;
  const int32_t slot = f1->SpawnObject(okAirB, 200, 300);
  f1->Step();
  s.Airborne = 0;
  f1->Step();
  EXPECT_EQ(At(slot).Kind, 0);
}

// The after-actions that depend on the result: air B lifts a juggled opponent and
// costs her 4 rank; crouch C marks the move connected either way and scales the
// damage that follows only on a hit; air A costs 2 rank.
TEST_F(TchoinObjectTest, AfterTheStrikeByResult) {
  for (const uint8_t result : {hrHit, hrGuarded}) {
    SCOPED_TRACE(int{result});
    Fresh();
    f1->Result = result;
    s.Airborne = 1;
    o.Juggled = 1;
    o.JumpVelocity = 5;
    c.ActionRank = 10;
    Follow(f1->SpawnObject(okAirB, 200, 300), 3);
    EXPECT_EQ(o.JumpVelocity, result == hrHit ? -3 : 5);
    EXPECT_EQ(c.ActionRank, 6);
    Follow(f1->SpawnObject(okAirA, 200, 300), 3);
    EXPECT_EQ(c.ActionRank, 4);

    Fresh();
    f1->Result = result;
    s.MoveHit = 0;
    o.DamageScale = 100;
    Follow(f1->SpawnObject(okCrouchC, 200, 300), 3);
    EXPECT_EQ(s.MoveHit, 1);
    EXPECT_EQ(o.DamageScale, result == hrHit ? 80 : 100);
  }
  f1->Result = hrHit;
  s.Airborne = 0;
  o.Juggled = 0;
}

// Clashes: a normal's box holds her 13 frames; the beam kinds and the chips are held
// 13 frames; every other kind has no reaction. Each loses a hit.
TEST_F(TchoinObjectTest, ClashReactionsByKind) {
  struct Case {
    int32_t Kind;
    int32_t OwnPause, Hold;
  };
  const Case cases[] = {{okStandA, 13, 0}, {okCrouchC, 13, 0}, {okEmitter, 0, 13}, {okBeamBox, 0, 13},
                        {okChip, 0, 13},   {okShot, 0, 0},     {okFrog, 0, 0},     {okLevelDream, 0, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Kind);
    Fresh();
    const int32_t slot = f1->SpawnObject(k.Kind, 200, 300);
    At(slot).HitsLeft = 2;
    f1->OnClash(slot, 0);
    EXPECT_EQ(s.HitPause, k.OwnPause);
    EXPECT_EQ(At(slot).HoldFrames, k.Hold);
    EXPECT_EQ(At(slot).HitsLeft, k.OwnPause != 0 || k.Hold != 0 ? 1 : 2);
  }
}

// The emitter follows her hand while her move is 24-26, fires the beam at its age 5
// at its angle + a quarter turn, tilts over ages 8-25, glows every sixth age, and goes
// the frame her move ends.
TEST_F(TchoinObjectTest, TheEmitterFiresTheBeamAtAgeFiveAndGoesWithTheMove) {
  Fresh();
  s.Move = 24;
  f1->OppX = -1000;
  const int32_t slot = f1->SpawnObject(okEmitter, 14, -75, 0, 0.1f);
  std::vector<int32_t> glowAges;
  for (int i = 1; i <= 10; ++i) {
    const size_t glows = Live(okGlow).size();
    f1->Step();
    if (Live(okGlow).size() > glows) glowAges.push_back(i);
    EXPECT_EQ(At(slot).X, s.X + 14);
    EXPECT_EQ(At(slot).Y, s.Y - 75);
    if (i == 5) {
      const auto beams = Live(okBeam);
      ASSERT_EQ(beams.size(), 1u);
      EXPECT_FLOAT_EQ(beams[0]->FxAngle, 0.35f);
      EXPECT_EQ(f1->BeamActive, 1);
    }
  }
  EXPECT_EQ(glowAges, (std::vector<int32_t>{3, 9}));
  EXPECT_NEAR(At(slot).FxAngle, 0.1f - 3 * 0.006f, 1e-6);  // ages 8, 9 and 10
  s.Move = 0;
  f1->Step();
  EXPECT_TRUE(Live(okEmitter).empty());
  EXPECT_EQ(Live(okBeam).size(), 1u);  // the beam lives on
}

// The beam sends a box on ages 1, 6, 11, 16 and 21; each box travels 16 pixels an age
// along the beam's current angle from its current origin, rounded half to even; the
// boxes go once the flag is clear (the round ended), and the beam clears it when it
// expires (age 50).
TEST_F(TchoinObjectTest, TheBeamsBoxesFollowItsAngleAndGoWithIt) {
  Fresh();
  f1->OppX = -1000;
  s.X = 200;
  s.Y = 370;
  const int32_t beam = f1->SpawnObject(okBeam, 14, -80, 0, 0.35f);
  EXPECT_EQ(f1->BeamSlot, beam);
  std::vector<int32_t> sendAges;
  for (int i = 1; i <= 22; ++i) {
    const size_t boxes = Live(okBeamBox).size();
    f1->Step();
    if (Live(okBeamBox).size() > boxes) sendAges.push_back(i);
    for (const TBattleObject& b : BattleObjects[1]) {
      if (b.Kind != okBeamBox || b.Age == 0) continue;
      const TBattleObject& B = At(beam);
      const int32_t along = OffsetX(const_cast<TBattleObject&>(b)).AsInt();
      EXPECT_EQ(b.X, RoundHalfEven(F32(along) * B.FxVX + F32(B.X)));
      EXPECT_EQ(b.Y, RoundHalfEven(F32(along) * B.FxVY + F32(B.Y)));
    }
  }
  EXPECT_EQ(sendAges, (std::vector<int32_t>{1, 6, 11, 16, 21}));
  ASSERT_FALSE(Live(okBeamBox).empty());
  f1->BeamActive = 0;
  f1->Step();
  EXPECT_TRUE(Live(okBeamBox).empty());
  f1->BeamActive = 1;
  for (int i = 24; i <= 49; ++i) f1->Step();
  EXPECT_EQ(f1->BeamActive, 1);
  f1->Step();
  EXPECT_EQ(At(beam).Kind, 0);
  EXPECT_EQ(f1->BeamActive, 0);
}

// The flag and the slot are the latest beam's: a box travels along the beam in
// BeamSlot, whichever beam sent it, and any beam that expires clears the flag, a newer
// beam still alive or not.
TEST_F(TchoinObjectTest, TheBoxesFollowTheLatestBeamAndAnyExpiringBeamClearsTheFlag) {
  Fresh();
  f1->OppX = -1000;
  s.X = 200;
  s.Y = 370;
  const int32_t first = f1->SpawnObject(okBeam, 0, -80, 0, 0.3f);
  f1->Step();  // the first beam sends a box
  const auto boxes = Live(okBeamBox);
  ASSERT_EQ(boxes.size(), 1u);
  const TBattleObject* box = boxes[0];
  const int32_t second = f1->SpawnObject(okBeam, 30, -20, 0, 0.6f);
  EXPECT_EQ(f1->BeamSlot, second);
  f1->Step();
  f1->Step();
  const TBattleObject& B = At(second);
  ASSERT_EQ(box->Kind, okBeamBox);
  const int32_t along = OffsetX(const_cast<TBattleObject&>(*box)).AsInt();
  EXPECT_EQ(along, 48);
  EXPECT_EQ(box->X, RoundHalfEven(F32(along) * B.FxVX + F32(B.X)));
  EXPECT_EQ(box->Y, RoundHalfEven(F32(along) * B.FxVY + F32(B.Y)));
  while (At(first).Kind == okBeam) f1->Step();
  EXPECT_EQ(At(second).Kind, okBeam);
  EXPECT_EQ(f1->BeamActive, 0);
}

// A box below y 320 leaves ground sparks at y 350 on odd ages.
TEST_F(TchoinObjectTest, LowBeamBoxesLeaveGroundSparksOnOddAges) {
  Fresh();
  f1->OppX = -1000;
  s.Y = 370;
  f1->SpawnObject(okBeam, 0, -20, 0, 0.5f);  // pointing straight down
  for (int i = 1; i <= 3; ++i) f1->Step();
  const auto sparks = Live(okGroundSpark);
  ASSERT_FALSE(sparks.empty());
  EXPECT_EQ(sparks[0]->Y, 350);
}

// The frog's flash on ages 1 and 2 only; at age 7 four chips (24 draws in all).
TEST_F(TchoinObjectTest, TheFrogFlashesTwiceThenThrowsFourChips) {
  Fresh();
  f1->OppX = -1000;
  f1->SpawnObject(okFrog, 200, 325, -1);
  for (int i = 1; i <= 6; ++i) f1->Step();
  ASSERT_EQ(canvas.Fills.size(), 2u);
  EXPECT_EQ(canvas.Fills[0].Colour, 0x668888FFu);
  EXPECT_EQ(canvas.Fills[1].Colour, 0x228888FFu);
  EXPECT_EQ(canvas.Fills[0].Layer, 109);
  const uint32_t seed = RandSeed;
  f1->Step();
  EXPECT_EQ(DrawsSince(seed), 24);
  const auto chips = Live(okChip);
  ASSERT_EQ(chips.size(), 4u);
  // Each chip has run its first age in the same pass (its fall speed pulled by 1).
  const int32_t heights[4] = {320, 300, 280, 340};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(chips[i]->Y, heights[i] + OffsetY(const_cast<TBattleObject&>(*chips[i])).AsInt() - 1) << i;
  }
}

// The frog breaks up over its last ages: its four pieces are still drawn on the age
// that frees it (45), rising with the age past 32 and fading on.
TEST_F(TchoinObjectTest, TheFrogsLastAgesDrawItsPieces) {
  struct Case {
    int32_t Age;
    bool Alive;
    int Pieces;
    float PieceOneY;  // 315 − (Age − 32)
    uint32_t Colour;  // 0xFFFFFFFF less 0x12000000 per age from 32
  };
  const Case cases[] = {{44, true, 4, 303.0f, 0xFFFFFFFFu - 13u * 0x12000000u},
                        {45, false, 4, 302.0f, 0xFFFFFFFFu - 14u * 0x12000000u}};
  Fresh();
  f1->OppX = -1000;
  const int32_t slot = f1->SpawnObject(okFrog, 200, 325, 1);
  for (int i = 1; i < 44; ++i) f1->Step();
  constexpr TRect kPieces[4] = {ChoinCell("frog 1"), ChoinCell("frog 2"), ChoinCell("frog 3"), ChoinCell("frog 4")};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Age);
    canvas.Draws.clear();
    f1->Step();
    EXPECT_EQ(At(slot).Age, k.Age);
    EXPECT_EQ(At(slot).Kind != 0, k.Alive);
    std::vector<BattleDrawCall> pieces;
    for (const BattleDrawCall& d : canvas.Draws) {
      for (const TRect& r : kPieces) {
        if (d.L == F32(r.Left) && d.T == F32(r.Top) && d.R == F32(r.Right) && d.B == F32(r.Bottom)) pieces.push_back(d);
      }
    }
    ASSERT_EQ(static_cast<int>(pieces.size()), k.Pieces);
    EXPECT_EQ(pieces[0].Cy, k.PieceOneY - F32(CameraY));
    EXPECT_EQ(pieces[0].Colour, k.Colour);
  }
}

// A chip's fall speed v at the ground becomes −(v div 2) − 1; the third bounce ends it.
TEST_F(TchoinObjectTest, ChipsBounceThreeTimes) {
  const std::pair<int32_t, int32_t> bounces[] = {{7, -4}, {4, -3}, {1, -1}};
  Fresh();
  const int32_t slot = f1->SpawnObject(okChip, 200, 380, 1, 1.0f);
  TBattleObject& chip = At(slot);
  int n = 0;
  for (const auto& [v, after] : bounces) {
    SCOPED_TRACE(v);
    chip.Age = 1;  // the next age is even: no pull this frame
    chip.Y = 380;
    OffsetY(chip).SetInt(v);
    f1->Step();
    ++n;
    EXPECT_EQ(chip.Y, 380);
    EXPECT_EQ(OffsetY(chip).AsInt(), after);
    EXPECT_EQ(Work2(chip).AsInt(), n);
  }
  EXPECT_EQ(chip.Kind, 0);
}

// The shot's sparks fly only sideways, at their spawn height, speeding up.
TEST_F(TchoinObjectTest, ShotSparksStayAtTheirHeight) {
  Fresh();
  const uint32_t seed = RandSeed;
  const int32_t slot = f1->SpawnObject(okShotSpark, 200, 290, 0, 2.0f);
  EXPECT_EQ(DrawsSince(seed), 2);
  TBattleObject& spark = At(slot);
  const float vx = spark.FxVX;
  for (int i = 1; i <= 5; ++i) f1->Step();
  EXPECT_EQ(spark.Y, 290);
  EXPECT_FLOAT_EQ(spark.FxVX, vx * 1.09f * 1.09f * 1.09f * 1.09f * 1.09f);
  ASSERT_FALSE(canvas.Draws.empty());
  EXPECT_EQ(canvas.Draws.back().Cy, 290.0f - F32(CameraY));
}

}  // namespace
