// Tsarah2: her files and record constants, her own fields, the frame's super-release
// additions, her basic states' timelines (stand, walks, jumps, forward and air dash,
// crouching guard, intro greeting, win pose) and the effect kinds they spawn.
#include <algorithm>
#include <vector>

#include "battle/state_hash.h"
#include "fakes/battle_fakes.h"
#include "fakes/laid_fixture.h"
#include "fakes/temp_dir.h"
#include "fighters/hit_args.h"
#include "fighters/object_hit_recorder.h"
#include "media/archive.h"
#include "platform/bitmap.h"
#include "fighters/move_end_step.h"
#include "fighters/tsarah2_fixture.h"
#include "media/random.h"
#include "platform/files.h"
#include "state/game_state.h"

namespace {

// Each call starts a fresh hasher, so two results can be compared directly: they differ only
// through what HashOwnFields feeds in, and nothing from the shared player record gets in unless
// that method adds it.
uint64_t HashOf(const Tsarah2& f) {
  TStateHasher h;
  f.HashOwnFields(h);
  return h.Value();
}

// --- the class --------------------------------------------------------------------------

TEST_F(Tsarah2Test, LoadsHerElevenSheetsWithTheColourSwapOnlyOnTheBodySheets) {
  // Drops whatever was requested before, so the eleven counted below belong to the object built on
  // the next line alone.
  canvas.ArchiveRequests.clear();
  Sarah2Probe alt(2, 1);
  ASSERT_EQ(canvas.ArchiveRequests.size(), 11u);
  for (size_t i = 0; i < 11; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(canvas.ArchiveRequests[i].Archive, DataDir + "06e2.nrla");
    // The comparison is index by index, so the loading order is part of the rule: sheet i must
    // come from row i of the table, and rows 0 to 4 carry the palette entry while rows 5 to 10
    // pass an empty name.
    EXPECT_EQ(canvas.ArchiveRequests[i].Entry, Tsarah2SheetEntries[i].Entry);
    EXPECT_EQ(canvas.ArchiveRequests[i].Palette, i < 5 ? "bm06ex~.bmp" : "");
  }
}

TEST_F(Tsarah2Test, WritesHerConstantsIntoHerPlayerRecord) {
  struct Cost {
    int32_t Variant, Slot, Want;
  };
  // Button C on slot 2 costs what A and B do (slot 2 has no EX version).
  for (const Cost k : {Cost{1, 1, 20000}, Cost{2, 1, 20000}, Cost{3, 1, 32000}, Cost{1, 2, 23000}, Cost{3, 2, 23000},
                       Cost{2, 3, 24000}, Cost{3, 3, 26000}, Cost{3, 4, 24000}, Cost{1, 5, 99999}, Cost{3, 5, 99999}}) {
    // The table is indexed by variant first and slot second: Cost{3, 1, 32000} reads
    // SpecialCost[3][1]. Swapping the two would still compile, and would read another button's
    // price.
    EXPECT_EQ(s.SpecialCost[k.Variant][k.Slot], k.Want) << k.Variant << " " << k.Slot;
  }
  EXPECT_EQ(s.SuperCost[1], 50000);
  EXPECT_EQ(s.SpecialHasEx[2], 0);
  EXPECT_EQ(s.SpecialHasEx[3], 1);
  // Slots count from 1 and this array from 0, hence the slot - 1 below. Ground and air share the
  // same first moves, three apart to leave room for one per strength; slot 5 has none, so its move
  // is 0.
  constexpr int32_t kSlotMoves[5] = {21, 24, 27, 30, 0};
  for (int slot = 1; slot <= 5; ++slot) {
    EXPECT_EQ(s.GroundSpecial[slot], kSlotMoves[slot - 1]);
    EXPECT_EQ(s.AirSpecial[slot], kSlotMoves[slot - 1]);
  }
  EXPECT_EQ(s.MotionMove[2], 62);
  EXPECT_EQ(s.MotionMove[3], 63);
  EXPECT_EQ(s.NormalReach[3], 79);
  EXPECT_EQ(s.SpecialReach[2][1], 999);
  EXPECT_EQ(s.SpecialReach[3][1], 116);
  EXPECT_EQ(s.AiMoveChoices[3], 28);
  EXPECT_EQ(f1->GravityDefault, 28);
  EXPECT_EQ(f1->DefaultCell, Bounds(1, 4, 48, 96));
  EXPECT_EQ(f1->AirborneCell, Bounds(50, 316, 50, 84));
}

TEST_F(Tsarah2Test, EveryOwnFieldChangesTheHashAndTheRoundOverClearsThemAll) {
  // Pointers to members let one loop visit the fields by name. The list is kept by hand: a field
  // added to TSarah2Fields is not checked here until it is added to this list too.
  int32_t TSarah2Fields::*fields[] = {&TSarah2Fields::IceBlockActive, &TSarah2Fields::ThrowCount,
                                      &TSarah2Fields::SuperCharge,    &TSarah2Fields::AirHeavyHit,
                                      &TSarah2Fields::GuardCancelHit, &TSarah2Fields::SlideTaken,
                                      &TSarah2Fields::SuperWaitFrames};
  const uint64_t fresh = HashOf(*f1);
  for (auto field : fields) {
    f1.get()->*field = 1;
    EXPECT_NE(HashOf(*f1), fresh);
    // Back to 0 before the next round, so that each comparison with the fresh hash differs by a
    // single field and one field cannot hide another that the hash leaves out.
    f1.get()->*field = 0;
  }
  // Everything gets a non-zero value first; otherwise the zero checks after the round-over state
  // would pass without anything having been cleared. The air jump count and the pause lie outside
  // the list and are set separately.
  for (auto field : fields) f1.get()->*field = 3;
  f1->Hang.AirJumpCount = 2;
  f1->Own.ObjectPauseFrames = 4;
  RunState(bsRoundOver, 1);
  for (auto field : fields) EXPECT_EQ(f1.get()->*field, 0);
  EXPECT_EQ(f1->Hang.AirJumpCount, 0);
  EXPECT_EQ(f1->Own.ObjectPauseFrames, 0);
  EXPECT_EQ(s.BasicState, bsStand);
}

// --- the frame ----------------------------------------------------------------------------

TEST_F(Tsarah2Test, SuperReleaseGivesBackOnlyTheSlideCountItTookAndNeverBelowZero) {
  struct Case {
    int32_t Taken, Before, After;
  };
  // The three rows are one taken and given back (2 to 1), one taken with the count already at 0,
  // which stays at 0 instead of going to -1, and none taken, which leaves the count of 2 alone.
  for (const Case k : {Case{1, 2, 1}, Case{1, 0, 0}, Case{0, 2, 2}}) {
    f1->SlideTaken = k.Taken;
    BattleInfo.SlideCount = k.Before;
    f1->ReleaseEnded();
    EXPECT_EQ(BattleInfo.SlideCount, k.After) << k.Taken << " " << k.Before;
    EXPECT_EQ(f1->SlideTaken, 0);
  }
  BattleInfo.SlideCount = 0;
  // Frame 39 must change nothing and frame 40 must raise the count by one. SlideTaken records that
  // she did it, which is what lets ReleaseEnded above give back exactly her share.
  f1->ReleaseMoveFrame(mvSuperRelease, 39);
  EXPECT_EQ(BattleInfo.SlideCount, 0);
  f1->ReleaseMoveFrame(mvSuperRelease, 40);
  EXPECT_EQ(BattleInfo.SlideCount, 1);
  EXPECT_EQ(f1->SlideTaken, 1);
}

TEST_F(Tsarah2Test, SuperReleaseShedsASparkleEverySixteenthFrameAndDustEverySixtyFourth) {
  s.ReleaseMode = 2;
  s.X = 200;
  s.SpriteDir = -1;
  struct Case {
    int32_t Frame;
    std::vector<int32_t> Kinds;
  };
  // The intervals fall on their last frame: 47 is 15 past a multiple of 16, so it sheds kind 37
  // alone, while 63 closes both a 16 and a 64 interval and sheds kind 37 and the pair of kind 64.
  // Frames 61 and 62 close neither.
  for (const Case& k : {Case{62, {}}, Case{61, {}}, Case{47, {37}}, Case{63, {37, 64, 64}}}) {
    ClearObjects();
    FightFrame = k.Frame;
    // The seed is set just before the step so that the same draws can be repeated further down to
    // work out where the first object must be.
    RandSeed = 1234;
    f1->ReleaseBefore();
    f1->ReleaseAfter();
    std::vector<int32_t> kinds;
    for (const TBattleObject& b : BattleObjects[1]) {
      if (b.Kind != 0) kinds.push_back(b.Kind);
    }
    EXPECT_EQ(kinds, k.Kinds) << k.Frame;
    if (!k.Kinds.empty()) {
      // The y draw comes first, then the x draw.
      RandSeed = 1234;
      // Replaying gives the same numbers only if the limits and the order match the step's own
      // calls. If another draw were put in front of these, both expected coordinates would be off.
      const int32_t r1 = Random(25);
      const int32_t r2 = Random(20);
      EXPECT_EQ(BattleObjects[1][0].X, 200 - 7 * r2);
      EXPECT_EQ(BattleObjects[1][0].Y, 370 + r1);
    }
    // The pair stands 14 pixels to either side of her X of 200, at 214 and 186, and each puff's
    // direction points away from her. The right one takes the earlier slot.
    if (k.Kinds.size() == 3) {
      EXPECT_EQ(BattleObjects[1][1].X, 214);
      EXPECT_EQ(BattleObjects[1][1].Direction, 1);
      EXPECT_EQ(BattleObjects[1][2].X, 186);
      EXPECT_EQ(BattleObjects[1][2].Direction, -1);
    }
  }
  // Outside mode 2 nothing is shed.
  ClearObjects();
  s.ReleaseMode = 1;
  // 63 is the frame that sheds three objects in mode 2, so an empty first slot here can only come
  // from the mode.
  FightFrame = 63;
  f1->ReleaseBefore();
  f1->ReleaseAfter();
  EXPECT_EQ(BattleObjects[1][0].Kind, 0);
}

TEST_F(Tsarah2Test, TheClawPauseCountsDownOnEveryStepAndArmourEndsInTheStateStep) {
  // Three steps from a pause of 2 give 1, 0 and 0 again; the extra step shows that the countdown
  // stops at zero instead of running to -1.
  f1->Own.ObjectPauseFrames = 2;
  f1->ReleaseBefore();
  EXPECT_EQ(f1->Own.ObjectPauseFrames, 1);
  f1->ReleaseBefore();
  f1->ReleaseBefore();
  EXPECT_EQ(f1->Own.ObjectPauseFrames, 0);
  s.Armour = 1;
  s.HitPause = 3;  // even on a frame held by the hit pause
  f1->UpdateState();
  EXPECT_EQ(s.Armour, 0);
}

TEST_F(Tsarah2Test, TheBodyAndItsShadowAreDrawnOnePixelLower) {
  s.X = 200;
  s.Y = 370;
  s.HalfHeight = 48;
  canvas.Draws.clear();
  BattleInfo.HitStop = 1;
  BattleFrame = 1;  // a held frame: only the objects and the drawing
  f1->Tick();
  // The fatal check comes before the indexing, since reading Draws[2] and Draws[3] from a shorter
  // list would be undefined behaviour.
  ASSERT_GE(canvas.Draws.size(), 4u);
  const BattleDrawCall& body = canvas.Draws[2];
  const BattleDrawCall& shadow = canvas.Draws[3];
  // 48 is the HalfHeight set above, and the final + 1 is the lowered pixel. The shadow's place
  // comes from fixed numbers and the camera instead of from ScreenY.
  EXPECT_EQ(body.Cy, F32(s.ScreenY - 48 + s.DrawShiftY + 1));
  EXPECT_EQ(shadow.Cy, F32(367 + 12 - CameraY));
}

// --- basic states -------------------------------------------------------------------------

TEST_F(Tsarah2Test, TheStandCycleRunsSixtyTwoFramesAndTheWalksStepByFrame) {
  // Entry i is the cell after update i + 1, so 63 updates cover one cycle of 62 frames and the
  // first frame of the next: stand[62] shows the same cell as stand[0].
  const std::vector<TRect> stand = RunState(bsStand, 63);
  EXPECT_EQ(stand[0], Bounds(2, 6, 48, 94));
  EXPECT_EQ(stand[11], Bounds(52, 6, 48, 94));
  EXPECT_EQ(stand[31], Bounds(152, 6, 48, 94));
  EXPECT_EQ(stand[60], Bounds(252, 6, 48, 94));
  EXPECT_EQ(stand[61], Bounds(252, 6, 48, 94));  // frame 62 restarts without a cell
  EXPECT_EQ(stand[62], Bounds(2, 6, 48, 94));

  s.X = 200;
  c.AxisX = 1;  // towards the opponent
  std::vector<int32_t> steps;
  f1->SetBasicState(bsWalkForward);
  // The steps are measured as the change in X around each update. The cycle is 27 frames long, so
  // 28 updates reach its first frame again, and steps[27] is 3 just like steps[0].
  for (int i = 0; i < 28; ++i) {
    const int32_t x = s.X;
    f1->UpdateState();
    steps.push_back(s.X - x);
    if (i == 7) {
      EXPECT_EQ(s.SpriteCell, Bounds(66, 110, 68, 90));
    }
  }
  EXPECT_EQ(steps[0], 3);
  EXPECT_EQ(steps[1], 2);
  EXPECT_EQ(steps[26], 2);  // frame 27 is frame 0 of the next cycle
  EXPECT_EQ(steps[27], 3);

  c.AxisX = -1;
  f1->SetBasicState(bsWalkBack);
  // Taken once, before both updates, so the second check is a total: 2 pixels on the first frame
  // and 1 on the second make x - 3. VelocityX stays 0 because the walk moves X directly.
  const int32_t x = s.X;
  f1->UpdateState();
  EXPECT_EQ(s.X, x - 2);
  f1->UpdateState();
  EXPECT_EQ(s.X, x - 3);
  EXPECT_EQ(s.SpriteCell, Bounds(0, 210, 50, 90));
  EXPECT_EQ(s.VelocityX, 0);
}

TEST_F(Tsarah2Test, EachJumpKindTakesOffWithItsVelocityAndGravityAndTheThirdAirJumpIsWeak) {
  struct Case {
    int32_t Kind, AirJumps, Velocity, Gravity, SpeedX;
  };
  c.AxisX = 1;
  // The last two rows differ only in the air jumps already counted: with 2 the take-off velocity
  // is -5, with 3 it drops to -1. Gravity and forward speed are the same for both.
  for (const Case k : {Case{0, 0, -9, 38, 3}, Case{1, 0, -8, 43, 3}, Case{2, 0, -6, 38, 5}, Case{3, 2, -5, 36, 3},
                       Case{3, 3, -1, 36, 3}}) {
    f1->SetBasicState(bsAirborne);
    // In the airborne state this field carries the kind of jump, not a stun time. It is written
    // after SetBasicState so that entering the state cannot overwrite it.
    s.HitStunFrames = k.Kind;
    f1->Hang.AirJumpCount = k.AirJumps;
    // Five updates bring her through the crouch before the jump to the take-off, where velocity,
    // gravity and speed are set; AirTime of -5 marks the same moment.
    for (int i = 0; i < 5; ++i) f1->UpdateState();
    EXPECT_EQ(s.JumpVelocity, k.Velocity) << k.Kind;
    EXPECT_EQ(s.GravityDivisor, k.Gravity) << k.Kind;
    EXPECT_EQ(s.VelocityX, k.SpeedX) << k.Kind;
    EXPECT_EQ(s.AirTime, -5);
  }
}

TEST_F(Tsarah2Test, TheGroundDashBrakesWithoutSlowingWhileTheSlideCountRuns) {
  for (const int32_t slide : {0, 1}) {
    BattleInfo.SlideCount = slide;
    c.AxisX = 1;
    std::vector<int32_t> speeds;
    f1->SetBasicState(bsDashForward);
    // The cap of 70 keeps a dash that never brakes from looping forever; such a run would then
    // fail on the number of speeds collected.
    for (int i = 0; i < 70 && s.BasicState == bsDashForward; ++i) {
      if (i == 12) c.AxisX = 0;  // forward let go: brakes from the next frame
      f1->UpdateState();
      speeds.push_back(s.VelocityX);
    }
    // Index 12 is the last running frame and index 13 is frame 51, so index 18 is frame 56 and
    // index 23 is frame 61. Without the slide count the speed falls from 7 to 3 and then 1; with
    // it, both samples still read 7.
    ASSERT_EQ(speeds.size(), 24u) << slide;  // 13 running frames, braking 51-60, standing on 61
    EXPECT_EQ(speeds[12], 7);
    EXPECT_EQ(speeds[13], slide == 0 ? 3 : 7) << "frame 51";
    EXPECT_EQ(speeds[18], slide == 0 ? 1 : 7) << "frame 56";
    EXPECT_EQ(s.BasicState, bsStand);
  }
}

TEST_F(Tsarah2Test, TheAirDashHangsThenDivesAtSevenAndEndsInTheBraking) {
  s.Airborne = 1;
  s.Y = 250;
  c.AxisX = 1;
  f1->SetBasicState(bsDashForward);
  std::vector<int32_t> frames, dx;
  int32_t snow = 0, shards = 0;
  // Frame 51 is where the braking shared with the ground dash begins, so the loop stops on
  // touching down. The cap of 120 ends a dive that does not land.
  for (int i = 0; i < 120 && s.StateFrame != 51; ++i) {
    const int32_t x = s.X;
    f1->ApplyGravity();
    f1->UpdateState();
    frames.push_back(s.StateFrame);
    dx.push_back(s.X - x);
    if (i == 0) {
      EXPECT_EQ(s.GravityDivisor, 32);
    }
    // Each object is counted and wiped on the frame it appears, so one that would live for many
    // frames is not counted again. Assigning an empty object sets its Kind back to free.
    for (TBattleObject& b : BattleObjects[1]) {
      if (b.Kind == s2kSnow) ++snow;
      if (b.Kind == s2kShardTrail) ++shards;
      b = TBattleObject{};
    }
  }
  EXPECT_EQ(frames[0], 200);
  EXPECT_EQ(frames[1], 201);
  // The first entry is frame 200, so index n stands for frame 200 + n: dx[1] is the hang on 201,
  // and dx[11] is the dive on 211, where 14 is twice the speed of 7.
  EXPECT_EQ(dx[1], 0);    // frame 201 stops
  EXPECT_EQ(dx[11], 14);  // frame 211 dives: twice VelocityX a frame
  EXPECT_EQ(snow, 5);
  EXPECT_GT(shards, 0);
  EXPECT_EQ(s.StateFrame, 51);
  EXPECT_EQ(s.Airborne, 0);
  EXPECT_EQ(c.ActionRank, 2);
  EXPECT_EQ(s.SpriteCell, Bounds(252, 206, 72, 54));
}

TEST_F(Tsarah2Test, TheCrouchingGuardShowsItsLowCellOnItsFirstTwoFrames) {
  f1->SetBasicState(bsGuard);
  // In the guard state this field selects the stance: 1 crouches, 0 stands. It is set after the
  // state change, and both values are tried because they lead to different cells.
  s.HitStunFrames = 1;
  std::vector<TRect> cells;
  for (int i = 0; i < 4; ++i) {
    f1->UpdateState();
    cells.push_back(s.SpriteCell);
  }
  EXPECT_EQ(cells[0], Bounds(350, 455, 50, 56));
  EXPECT_EQ(cells[1], Bounds(350, 455, 50, 56));
  EXPECT_EQ(cells[2], Bounds(350, 398, 50, 56));
  EXPECT_EQ(s.GuardStance, 2);
  f1->SetBasicState(bsGuard);
  s.HitStunFrames = 0;
  f1->UpdateState();
  EXPECT_EQ(s.SpriteCell, Bounds(188, 415, 51, 85));
}

TEST_F(Tsarah2Test, TheIntroGreetsByTheOpponentsCharacterAndVersion) {
  struct Case {
    int32_t CharId, Variant;
    std::vector<int32_t> Voices;
  };
  const Case cases[] = {
      {6, 0, {43, 44, 47}}, {8, 1, {43, 44, 47}}, {10, 0, {43, 44, 47}}, {10, 1, {43, 44, 47}},
      {4, 0, {44, 45, 47}}, {7, 0, {48}},         {7, 1, {44, 45, 46}},  {1, 0, {44, 45, 46}},
  };
  for (const Case& k : cases) {
    // std::span has no equality operator, so the voices are copied into a vector, which also
    // prints its contents when the check fails.
    const std::span<const int32_t> v = Tsarah2::Greeting(k.CharId, k.Variant);
    EXPECT_EQ(std::vector<int32_t>(v.begin(), v.end()), k.Voices) << k.CharId << " " << k.Variant;
  }
  // The greeting against Tsarah draws nothing from the generator.
  Selection.Players[2].CharId = 7;
  Selection.Players[2].Variant = 0;
  f1->SetBasicState(bsIntro);
  // The update advances the frame before acting on it, so starting from 44 runs frame 45. Other
  // tests here start one frame early for the same reason.
  s.StateFrame = 44;
  RandSeed = 99;
  f1->UpdateState();
  EXPECT_EQ(RandSeed, 99u);
}

TEST_F(Tsarah2Test, TheIntroMarkBlinksOverHerHeadAndSheStandsAtFrame156) {
  s.X = 200;
  s.Y = 370;
  f1->SetBasicState(bsIntro);
  std::vector<int32_t> marks;
  for (int i = 0; i < 160 && s.BasicState == bsIntro; ++i) {
    // The recorded draws are dropped before each update, so a non-empty list means that this very
    // frame drew the mark.
    canvas.Draws.clear();
    f1->UpdateState();
    if (!canvas.Draws.empty()) marks.push_back(s.StateFrame);
  }
  EXPECT_EQ(s.BasicState, bsStand);
  ASSERT_FALSE(marks.empty());
  EXPECT_EQ(marks.front(), 46);  // 46 has bit 3 set
  EXPECT_EQ(marks.back(), 127);
  // Bit 3 is set for eight frames and clear for eight: after 46 and 47 come 48 to 55 without it,
  // then 56 to 63 with it. 127 is the last frame of such a run.
  EXPECT_TRUE(std::all_of(marks.begin(), marks.end(), [](int32_t f) { return (f & 8) == 8; }));
}

TEST_F(Tsarah2Test, TheWinPoseVariantPicksItsVoiceAndJumpAndTheFirstTwoEndOnTheLastPose) {
  for (const uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    f1->SetBasicState(bsWinPose);
    s.StateFrame = 100;
    RandSeed = seed;
    // The draw is made once here to learn what the seed gives, then the seed is restored so the
    // update draws the same value. The expectations follow v and are not tied to particular seeds.
    const int32_t v = Random(3);
    RandSeed = seed;
    f1->UpdateState();
    // The win pose keeps its variant in HitReaction, and the later frames depend on it: variant 0
    // jumps to frame 150, 1 to 122 and 2 to 142.
    EXPECT_EQ(s.HitReaction, v);
    constexpr int32_t kJump[3] = {150, 122, 142};
    EXPECT_EQ(s.StateFrame, kJump[v]);
    EXPECT_EQ(s.SpriteCell, v == 0 ? Bounds(200, 100, 50, 100) : Bounds(250, 100, 50, 100)) << "phase 1";
    // Long enough for the pose to settle. Variants 0 and 1 end on the shared last cell, shifted 2
    // pixels along her direction, while variant 2 keeps the cell it already had.
    for (int i = 0; i < 300; ++i) f1->UpdateState();
    if (v <= 1) {
      EXPECT_EQ(s.SpriteCell, Bounds(467, 404, 44, 96));
      EXPECT_EQ(s.DrawShiftX, 2 * s.SpriteDir);
    } else {
      EXPECT_EQ(s.SpriteCell, Bounds(250, 100, 50, 100));
    }
  }
}

// --- effect kinds ------------------------------------------------------------------------

TEST_F(Tsarah2Test, TheEffectKindsLiveTheirSpansAndTheDustPuffSlidesOut) {
  struct Case {
    int32_t Kind, P4;
    int32_t FreedAt;  // the update that frees it
  };
  for (const Case k : {Case{s2kShardTrail, -1, 17}, Case{s2kSparkle, 0, 13}, Case{s2kSnow, 0, 63},
                       Case{s2kDustPuff, -1, 30}, Case{s2kThrowSwing, 0, 9}, Case{s2kTrailEmitter, 0, 9},
                       Case{s2kTrailPuff, 1, 19}, Case{s2kBurstRing, 0, 11}, Case{s2kFrostBurst, 1, 34}}) {
    ClearObjects();
    ASSERT_EQ(f1->SpawnObject(k.Kind, 200, 300, k.P4, 0.5f), 0);
    int32_t updates = 0;
    // The update that frees the object is counted too, so a FreedAt of 17 means it is still there
    // after 16. Only the first slot is watched, so anything an effect spawns beside itself does
    // not lengthen the count.
    while (updates < 80 && BattleObjects[1][0].Kind == k.Kind) {
      f1->UpdateObjects();
      ++updates;
    }
    EXPECT_EQ(updates, k.FreedAt) << k.Kind;
  }
  ClearObjects();
  f1->SpawnObject(s2kDustPuff, 200, 370, -1);
  // The first update already moves the puff: 7 pixels along the -1 given at its spawn, from 200 to
  // 193.
  f1->UpdateObjects();
  EXPECT_EQ(BattleObjects[1][0].X, 193);
  EXPECT_FLOAT_EQ(Scale(BattleObjects[1][0]).AsFloat(), 5.4f);
}

// --- normals ------------------------------------------------------------------------------

TEST_F(Tsarah2Test, EachNormalSpawnsItsBoxOnItsFrameAndEndsOnItsFrame) {
  struct Case {
    int32_t Move;
    bool Air, Crouch;
    int32_t BoxFrame, Kind, Dx, Dy;  // the box's place from her (x ahead by her direction)
    int32_t LastFrame;               // the frame it ends on
    int32_t StartRank, Startup;
    int32_t EndState;
  };
  const Case cases[] = {
      {1, false, false, 5, 1, 21, -52, 21, 6, 4, bsStand},   {2, false, false, 6, 2, 30, -47, 25, 9, 6, bsStand},
      {3, false, false, 16, 3, 40, -31, 51, 12, 9, bsStand}, {4, false, true, 4, 9, 23, -30, 15, 9, 3, bsCrouch},
      {5, false, true, 7, 8, 32, -14, 27, 11, 6, bsCrouch},  {6, false, true, 13, 7, 35, -23, 39, 12, 12, bsCrouch},
      // Still in the air at their end: the stand state puts them back in the air.
      {7, true, false, 5, 4, 22, -14, 19, 9, 4, bsAirborne}, {8, true, false, 10, 5, 24, -49, 24, 15, 9, bsAirborne},
      {9, true, false, 1, 6, 25, -38, 39, 15, 9, bsAirborne},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Move);
    s.X = 200;
    s.Y = k.Air ? 200 : 370;
    s.Airborne = k.Air ? 1 : 0;
    s.AirTime = 0;
    // Leftover speed or a held direction would carry her along before the box appears and shift
    // its expected X, so both are zeroed for each row.
    s.VelocityX = 0;
    o.X = 100;  // she faces left
    c.AxisX = 0;
    f1->SetBasicState(k.Crouch ? bsCrouch : k.Air ? bsAirborne : bsStand);
    const MoveRun r = RunMoveOf(*f1, k.Move);
    EXPECT_EQ(r.LastFrame, k.LastFrame);
    EXPECT_EQ(r.Ranks.front(), k.StartRank);
    EXPECT_EQ(s.BasicState, k.EndState);
    const auto box = std::find_if(r.Spawned.begin(), r.Spawned.end(),
                                  [&](const auto& p) { return p.second.Kind == k.Kind; });
    ASSERT_NE(box, r.Spawned.end());
    EXPECT_EQ(box->first, k.BoxFrame);
    // She faces left, so the distance ahead is subtracted: stand A's box is at 200 - 21 = 179, and
    // stand C's at 200 - 40 - 10 = 150 because she has already stepped 10 pixels by frame 16.
    EXPECT_EQ(box->second.X, 200 - k.Dx + (k.Move == 3 ? -10 : 0));  // stand C steps a pixel a frame to 10
    // Her Y is read after the whole move has run, so this holds only while the move leaves her
    // height unchanged. Stand A gives 370 - 52 = 318.
    EXPECT_EQ(box->second.Y, s.Y + k.Dy);
    if (k.Move == 4) {
      EXPECT_EQ(box->second.Width, 36);
      EXPECT_EQ(box->second.AnchorX, 18);
    }
  }
}

TEST_F(Tsarah2Test, StandCThrowsOnlyWithADirectionHeldAndTheOpponentCloseAndNotGuarding) {
  struct Case {
    int32_t Axis, OppX, Guard;
    bool Throws;
  };
  // The first two rows show that either direction works at 15 pixels. Each of the others breaks
  // one condition: no direction, 100 pixels of distance, or a guarding opponent.
  for (const Case k : {Case{1, 215, 0, true}, Case{-1, 215, 0, true}, Case{0, 215, 0, false}, Case{1, 300, 0, false},
                       Case{1, 215, 1, false}}) {
    s.X = 200;
    s.Facing = s.SpriteDir = 1;
    c.AxisX = k.Axis;
    o.X = f1->OppX = k.OppX;
    f1->OppBodyTop = 300;
    o.GuardStance = k.Guard;
    f1->StartMove(3);
    f1->UpdateMove();
    EXPECT_EQ(s.Move == 10, k.Throws) << k.Axis << " " << k.OppX << " " << k.Guard;
    if (k.Throws) {
      // The switch happens within stand C's first update and restarts the count, so the throw's
      // own frames run from 0.
      EXPECT_EQ(s.MoveFrame, 0);
      EXPECT_EQ(c.ActionRank, 30);
    }
  }
}

TEST_F(Tsarah2Test, AMissedAirCLandsIntoTheShockAndItsBoxShattersWhileAUsedOneLandsPlainly) {
  for (const int32_t used : {0, 1}) {
    ClearObjects();
    s.Y = 200;
    s.Airborne = 1;
    f1->SetBasicState(bsAirborne);
    f1->StartMove(9);
    f1->UpdateMove();
    f1->UpdateObjects();
    ASSERT_EQ(BattleObjects[1][0].Kind, s2kAirCBox);
    // Set once the box exists but before she lands, as a hit in between would leave it. The
    // landing reads this flag to choose between the plain landing state and the shock, move 11.
    f1->AirHeavyHit = used;
    s.Airborne = 0;
    s.Y = 370;
    f1->UpdateMove();
    if (used == 1) {
      EXPECT_EQ(s.Move, 0);
      EXPECT_EQ(s.BasicState, bsLanding);
      continue;
    }
    EXPECT_EQ(s.Move, 11);
    std::vector<int32_t> kinds;
    f1->UpdateMove();
    f1->UpdateObjects();
    for (const TBattleObject& b : BattleObjects[1]) {
      if (b.Kind != 0) kinds.push_back(b.Kind);
    }
    // The kinds are listed in slot order. The box is gone from the list, and a ring and five
    // shards stand in its place.
    EXPECT_EQ(kinds, (std::vector<int32_t>{s2kBurstRing, s2kIceShard, s2kIceShard, s2kIceShard, s2kIceShard,
                                           s2kIceShard}));
    for (int i = 0; i < 40 && s.Move == 11; ++i) f1->UpdateMove();
    EXPECT_EQ(s.MoveFrame, 19);  // the frame it stands on
    EXPECT_EQ(s.BasicState, bsStand);
  }
}

TEST_F(Tsarah2Test, CrouchCJumpCancelsFromFrame14OnceTheSweepConnected) {
  struct Case {
    bool Connected, Up;
    int32_t Frame;
    bool Cancels;
  };
  // On frame 39 the return to the crouch comes first and clears the connection.
  for (const Case k : {Case{true, true, 14, true}, Case{true, true, 38, true}, Case{true, true, 39, false},
                       Case{true, true, 13, false}, Case{false, true, 20, false}, Case{true, false, 20, false}}) {
    f1->SetBasicState(bsCrouch);
    f1->StartMove(6);
    for (int i = 0; i < 40 && s.Move == 6; ++i) {
      // The connection and the key are given on the tested frame alone and zeroed on the others,
      // so an earlier frame cannot cancel first. The + 1 is there because the update advances the
      // frame before looking at them.
      const bool at = s.MoveFrame + 1 == k.Frame;
      s.MoveHit = at && k.Connected ? 1 : 0;
      c.KeyUp = at && k.Up ? 1 : 0;
      f1->UpdateMove();
      // Leaving before the objects are cleared keeps the after-image emitter of the cancel in its
      // slot, where the lookup below needs it.
      if (at) break;
      ClearObjects();
    }
    EXPECT_EQ(s.Move == 0 && s.BasicState == bsAirborne, k.Cancels) << k.Frame;
    if (k.Cancels) {
      EXPECT_EQ(s.JumpVelocity, -6);
      // This is the jump kind that the airborne state reads, so the cancel goes on as a jump of
      // kind 1.
      EXPECT_EQ(s.HitStunFrames, 1);
      EXPECT_EQ(c.ActionRank, 9);
      const auto emitter = std::find_if(std::begin(BattleObjects[1]), std::end(BattleObjects[1]),
                                        [](const TBattleObject& b) { return b.Kind == okAfterImageEmitter; });
      ASSERT_NE(emitter, std::end(BattleObjects[1]));
      EXPECT_EQ(Param1(*emitter).AsInt(), 999);
      EXPECT_EQ(Fade(*emitter), 0x88FFFFCCu);  // her emitter's colour
    }
    ClearObjects();
  }
}

// --- the boxes' hits ----------------------------------------------------------------------

struct BoxHitCase {
  int32_t Kind;
  // The update frames it hits on with the opponent inside all along (a hold after a
  // hit stops the age, so a second hit comes that many frames later).
  std::vector<int32_t> Frames;
  HitArgs First;  // facing right; HitY the box's y
  // The pause on her, the pause on the opponent and the hold on the box itself. They are separate:
  // the box of kind 2 stops both fighters for 5 frames with no hold of its own.
  int32_t OwnPause, OppPause, Hold;
};

TEST_F(Tsarah2Test, EachBoxHitsWithItsArgumentsOnItsFramesAndSetsThePauses) {
  // The sweep, kind 7, shows how hold and frames fit together: it hits on update 2, is held for
  // the 6 updates from 3 to 8, and hits again on 9, the next one on which it ages.
  const BoxHitCase cases[] = {
      {1, {1}, {bsHitStun, 67, 40, 3, 0, 2, 22, 0, 1}, 4, 7, 4},
      {2, {1}, {bsHitStun, 119, 66, 4, 0, 3, 29, 0, 1}, 5, 5, 0},
      {3, {5}, {bsHitStun, 210, 103, 4, 0, 3, 35, 0, 1}, 8, 11, 8},
      {4, {1}, {bsHitStun, 83, 45, 2, 0, 2, 25, 2, 1}, 9, 11, 0},
      {5, {1}, {bsHitStun, 120, 65, 4, 0, 2, 22, 2, 1}, 9, 11, 0},
      {6, {12}, {bsHitStun, 239, 129, 4, 0, 3, 21, 2, 1}, 9, 22, 5},
      {7, {2, 9}, {bsLaunched, 102, 93, 2, 0, 2, 27, 5, 1}, 7, 10, 6},
      {8, {2}, {bsHitStun, 127, 103, 3, 0, 3, 27, 5, 1}, 9, 10, 9},
      {9, {1}, {bsHitStun, 77, 63, 3, 0, 2, 24, 5, 1}, 6, 9, 6},
  };
  for (const BoxHitCase& k : cases) {
    SCOPED_TRACE(k.Kind);
    ClearObjects();
    f1->Clear();
    // Pauses left by the previous row would delay this row's box or its hit, so both fighters
    // start without one.
    s.HitPause = o.HitPause = 0;
    s.SpriteDir = s.Facing = -1;
    s.Move = k.Kind == 6 ? 9 : 0;  // air C's box lives only while her move is air C
    // Kinds 4 to 6 are the air normals' boxes, which are given an offset from her and move with
    // her; the others are given a place on the stage.
    const bool follows = k.Kind >= 4 && k.Kind <= 6;
    ASSERT_EQ(f1->SpawnObject(k.Kind, follows ? 10 : 300, follows ? -20 : 250), 0);
    // The opponent's body stays on the box wherever it goes.
    const FirstHit first = RunOnBox(40);
    ExpectFirstHit(first, k.OwnPause, k.OppPause, k.Hold, k.Frames);
    ASSERT_FALSE(f1->Hits.empty());
    HitArgs want = k.First;
    // The rows are written for facing right, so only the sideways push changes sign. The height
    // comes from the place where the box really hit, since the rows leave it at 0.
    want.PushX *= -1;  // facing left
    want.HitY = first.Y;
    EXPECT_EQ(ArgsOf(f1->Hits.front()), want);
  }
  s.Move = 0;
}

TEST_F(Tsarah2Test, TheSweepLaunchesHigherAndScalesTheComboOnlyWhenNotGuarded) {
  for (const uint8_t result : {hrHit, hrGuarded}) {
    ClearObjects();
    f1->Result = result;
    s.MoveHit = 0;
    o.JumpVelocity = 0;
    f1->SpawnObject(s2kSweepBox, 300, 250);
    f1->OppX = 300;
    f1->OppBodyTop = 230;
    // Two updates are needed because this box hits on its second. MoveHit is set in both cases, so
    // a guarded sweep still counts as connected, but the guarded opponent is not thrown upwards.
    f1->UpdateObjects();
    f1->UpdateObjects();
    EXPECT_EQ(s.MoveHit, 1) << int(result);
    EXPECT_EQ(o.JumpVelocity, result == hrHit ? -5 : 0);
  }
}

TEST_F(Tsarah2Test, AirCsLaunchBouncesHerAndUsesTheBoxSoItShattersNext) {
  s.Move = 9;
  s.VelocityY = 2;
  f1->Result = hrLaunched;
  ASSERT_EQ(f1->SpawnObject(s2kAirCBox, 25, -38), 0);
  // Kind 6 hits on its twelfth update. The opponent is placed on the box again before each one
  // because the box follows her and its place changes.
  for (int i = 0; i < 12; ++i) {
    const TBattleObject& b = BattleObjects[1][0];
    f1->OppX = b.X;
    f1->OppBodyTop = b.Y - 20;
    f1->UpdateObjects();
  }
  ASSERT_EQ(f1->Hits.size(), 1u);
  // Positive velocity points down and negative up: the opponent is driven down at 7 while she
  // bounces up at -1.
  EXPECT_EQ(o.JumpVelocity, 7);
  EXPECT_EQ(s.JumpVelocity, -1);
  EXPECT_EQ(f1->AirHeavyHit, 1);
  // A box on hold would spend the next update waiting, so the hold is removed to let it see at
  // once that it has been used, free its slot and leave shards from slot 1 on.
  BattleObjects[1][0].HoldFrames = 0;
  f1->UpdateObjects();
  EXPECT_EQ(BattleObjects[1][0].Kind, 0);
  EXPECT_EQ(BattleObjects[1][1].Kind, s2kIceShard);
  s.Move = 0;
}

TEST_F(Tsarah2Test, AnIceShardBouncesThreeTimesOnTheGround) {
  ASSERT_EQ(f1->SpawnObject(s2kIceShard, 200, 370), 0);
  int32_t bounces = 0, updates = 0;
  while (BattleObjects[1][0].Kind == s2kIceShard && updates < 80) {
    // Param2 must be read before the update, which changes it; a bounce shows as a rise from one
    // update to the next. After the third bounce the slot no longer holds a shard, so that one is
    // not counted.
    const int32_t before = Param2(BattleObjects[1][0]).AsInt();
    f1->UpdateObjects();
    ++updates;
    if (BattleObjects[1][0].Kind == s2kIceShard && Param2(BattleObjects[1][0]).AsInt() > before) ++bounces;
  }
  EXPECT_EQ(bounces, 2);  // the third bounce frees it
  EXPECT_LT(updates, 63);
}

TEST_F(Tsarah2Test, AFrostBladeBurstsAtAge13AlongItsSpawnAngleAndTheBurstHitsOnceFromAge5) {
  s.Facing = -1;
  ASSERT_EQ(f1->SpawnObject(s2kFrostBlade, 200, 300, 0, 0.25f), 0);
  // The angle is multiplied by her facing when the blade is spawned, so 0.25 becomes -0.25 for her
  // facing left.
  EXPECT_FLOAT_EQ(BattleObjects[1][0].FxAngle, -0.25f);
  for (int i = 0; i < 13; ++i) f1->Step();
  TBattleObject& burst = BattleObjects[1][1];
  ASSERT_EQ(burst.Kind, s2kFrostBurst);
  // 40 pixels out along a quarter turn back (times its direction): straight down.
  EXPECT_EQ(burst.X, 200);
  EXPECT_EQ(burst.Y, 340);
  EXPECT_EQ(OffsetY(burst).AsInt(), 13);
  // Empties the record and restarts its frame count, so the hit's frame is measured from here and
  // not from the blade's spawn 13 steps earlier.
  f1->Clear();
  // The opponent stays inside for 30 steps, much longer than the burst needs for its first hit, so
  // a list of one entry shows that it does not hit again.
  for (int i = 0; i < 30; ++i) {
    f1->OppX = burst.X;
    f1->OppBodyTop = burst.Y - 20;
    f1->Step();
  }
  ASSERT_EQ(f1->Hits.size(), 1u);
  EXPECT_EQ(f1->HitFrames[0], 4);  // its Age 5: it ran once already in the blade's pass
  EXPECT_EQ(ArgsOf(f1->Hits[0]), (HitArgs{bsHitStun, 156, 60, -4, 340, 4, 29, 0, 0}));
  EXPECT_EQ(o.HitPause, 11);
}

// --- motion moves -------------------------------------------------------------------------

TEST_F(Tsarah2Test, TheAirJumpTurnsForFourFramesThenTakesOffAsAnAirJump) {
  s.Airborne = 1;
  s.Y = 250;
  f1->Hang.AirJumpCount = 1;
  f1->StartMove(62);
  f1->UpdateMove();
  EXPECT_EQ(s.SpriteCell, Bounds(262, 310, 62, 76));
  EXPECT_EQ(c.ActionRank, 15);
  // Together with the first update this makes five: four frames of turning, then the take-off. The
  // airborne state receives kind 3, and the air jump count goes from 1 to 2.
  for (int i = 0; i < 4; ++i) f1->UpdateMove();
  EXPECT_EQ(s.Move, 0);
  EXPECT_EQ(s.BasicState, bsAirborne);
  EXPECT_EQ(s.HitStunFrames, 3);
  EXPECT_EQ(f1->Hang.AirJumpCount, 2);
}

TEST_F(Tsarah2Test, TheBackLeapCostsTwentyChargeLeapsAwayAndLandsFacingTheOpponent) {
  struct Case {
    int32_t Charge, Want;
  };
  // The second row has less charge than the leap costs: it still leaps, and the charge stops at 0
  // instead of reaching -10.
  for (const Case k : {Case{100, 80}, Case{10, 0}}) {
    s.X = 250;
    s.Y = 370;
    s.Airborne = 0;
    s.Charge = k.Charge;
    f1->SetBasicState(bsStand);
    const int32_t facing = s.SpriteDir;
    f1->StartMove(63);
    std::vector<int32_t> frames;
    int32_t awayDir = 0;
    for (int i = 0; i < 200 && s.Move == 63; ++i) {
      f1->ApplyGravity();
      f1->UpdateMove();
      frames.push_back(s.MoveFrame);
      if (s.MoveFrame == 10) awayDir = s.SpriteDir;
      ClearObjects();
    }
    EXPECT_EQ(s.Charge, k.Want);
    EXPECT_EQ(awayDir, -facing);
    // Multiplying both sides by her facing lets one comparison serve both directions. Facing right
    // it asks for an X below 210, at least 40 pixels behind her start at 250.
    EXPECT_LT(s.X * facing, 210 * facing) << "it leaps away";
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.back(), 107);
    EXPECT_NE(std::find(frames.begin(), frames.end(), 101), frames.end());
    EXPECT_EQ(s.SpriteDir, facing);
    EXPECT_EQ(s.BasicState, bsStand);
  }
}

// --- the throw ------------------------------------------------------------------------

// One throw against an opponent standing close: the frames it ran (move, frame), the
// stun it drained on the frames without a blow, and the frames its blows landed on.
struct ThrowRun {
  std::vector<std::pair<int32_t, int32_t>> Frames;
  int32_t Drained = 0;
  std::vector<std::pair<int32_t, int32_t>> Blows;
};

class Tsarah2ThrowTest : public Tsarah2Test {
 protected:
  ThrowRun Run(int32_t throwCount, int32_t fightFrame, bool juggled = false, int32_t oppX = 214) {
    ThrowRun r;
    ClearObjects();
    s.X = 200;
    s.Y = o.Y = 370;
    o.X = f1->OppX = oppX;
    f1->OppBodyTop = 300;
    o.HP = 10000;
    o.StunGauge = 1000;
    o.Juggled = juggled ? 1 : 0;
    o.Airborne = 0;
    f1->ThrowCount = throwCount;
    FightFrame = fightFrame;
    f1->SetBasicState(bsStand);
    // Starts the throw itself, without going through stand C, so the grab depends only on the
    // distance and the opponent's state set above.
    f1->StartMove(10);
    for (int i = 0; i < 800 && s.Move != 0; ++i) {
      const int32_t stun = o.StunGauge;
      const int32_t hp = o.HP;
      f1->ApplyGravity();
      f1->UpdateMove();
      // Recorded after the update, so the frame that ends the move is in the list as move 0. That
      // is why the last entries in the tests below look like (0, 191).
      r.Frames.emplace_back(s.Move, s.MoveFrame);
      // Lost HP is what marks a blow. The stun lost on that same frame is left out of the drain,
      // which is why the expected drains are 3 short of their full count.
      if (o.HP != hp) {
        r.Blows.emplace_back(s.Move, s.MoveFrame);
      } else {
        r.Drained += stun - o.StunGauge;
      }
      ClearObjects();
    }
    return r;
  }
  bool Ran(const ThrowRun& r, int32_t move, int32_t frame) {
    return std::find(r.Frames.begin(), r.Frames.end(), std::make_pair(move, frame)) != r.Frames.end();
  }
};

TEST_F(Tsarah2ThrowTest, TheFirstGrabOfARoundAlwaysSlamsAndLetsGoAt183) {
  // 0 is divisible by four and would lift on a later grab, so it shows that a throw count of 0
  // takes precedence over the frame.
  for (const int32_t fightFrame : {0, 1, 2, 3}) {
    SCOPED_TRACE(fightFrame);
    const ThrowRun r = Run(0, fightFrame);
    ASSERT_TRUE(Ran(r, 10, 106)) << "grabbed on frame 11";
    EXPECT_TRUE(Ran(r, 10, 136));
    EXPECT_FALSE(Ran(r, 10, 300));
    EXPECT_EQ(r.Blows, (std::vector<std::pair<int32_t, int32_t>>{{10, 136}}));
    // 3 a frame on 107-150 and 158-183 (the grab jumps to 106), less the blow's frame.
    EXPECT_EQ(r.Drained, 210 - 3);
    EXPECT_FALSE(Ran(r, 10, 151));
    EXPECT_EQ(r.Frames.back(), std::make_pair(0, 191));
    EXPECT_EQ(f1->ThrowCount, 1);
    EXPECT_EQ(o.BasicState, bsLaunched);  // from 183 on the opponent lies in its launched state
    EXPECT_EQ(PlayerControl[2].InputLocked, 0);
  }
}

TEST_F(Tsarah2ThrowTest, ALaterGrabOnAFrameDivisibleByFourLiftsAndDashesOff) {
  // The loop in Run leaves the fight frame alone, so 8 is still the value when she grabs. One
  // earlier throw is counted, which opens the way to the lift.
  const ThrowRun r = Run(1, 8);
  EXPECT_TRUE(Ran(r, 10, 300));
  EXPECT_FALSE(Ran(r, 10, 120));
  EXPECT_FALSE(Ran(r, 10, 320)) << "314 jumps to 330";
  EXPECT_EQ(r.Blows, (std::vector<std::pair<int32_t, int32_t>>{{10, 334}, {36, 12}}));
  // 11, 14 and 50 frames make 75, at 3 each 225. The second blow, on frame 12 of move 36, lies
  // outside these spans, so only the one on 334 is subtracted.
  EXPECT_EQ(r.Drained, 225 - 3);  // 107-117, 301-314 and 331-380, less the blow's frame
  EXPECT_TRUE(Ran(r, 36, 136));
  EXPECT_EQ(r.Frames.back(), std::make_pair(0, 183));
  EXPECT_EQ(f1->ThrowCount, 2);
  // Any other grab frame slams.
  EXPECT_FALSE(Ran(Run(1, 9), 10, 300));
}

TEST_F(Tsarah2ThrowTest, AThrowThatGrabsNothingEndsInTheLanding) {
  // Two ways to miss: a juggled opponent within reach at 214, and a standing one too far away at
  // 400.
  for (const bool juggled : {false, true}) {
    const ThrowRun r = Run(0, 0, juggled, juggled ? 214 : 400);
    EXPECT_FALSE(Ran(r, 10, 106)) << juggled;
    EXPECT_EQ(s.BasicState, bsLanding) << juggled;
    EXPECT_TRUE(r.Blows.empty());
  }
}

// --- fixture data -------------------------------------------------------------------------

TEST(Tsarah2Fixture, HoldsEveryFileTheConstructorAsksForWithEveryCellSheDraws) {
  TempDir dir;
  std::string error;
  ASSERT_TRUE(LayFixture(dir.path(), &error)) << error;
  const std::string dat = dir / "dat/";
  const std::string archive = dat + Tsarah2Archive;
  // She also draws some of Tsarah's cells from her own sheets, so the borrowed ones are added and
  // checked against the same files.
  std::vector<TCellRole> cells(std::begin(Tsarah2CellTable), std::end(Tsarah2CellTable));
  for (const TSarahCell c : Tsarah2BorrowedCells) cells.push_back(TsarahCellTable[c]);
  for (const TSheetEntry& e : Tsarah2SheetEntries) {
    SCOPED_TRACE(e.Entry);
    const Bitmap sheet = LoadBitmapFromArchive(archive, e.Entry);
    ASSERT_FALSE(sheet.Empty());
    EXPECT_EQ(sheet.BitsPerPixel, e.Body ? 8 : 24);
    for (const TCellRole& c : cells) {
      if (c.Sheet != e.Slot) continue;
      // One pixel stands for the cell: its middle column, 2 above the bottom edge. The mask drops
      // the alpha, so opaque black counts as empty as well.
      EXPECT_NE(sheet.PixelARGB((c.Cell.Left + c.Cell.Right) / 2, c.Cell.Bottom - 2) & 0xFFFFFF, 0u) << c.Role;
    }
  }
  EXPECT_EQ(LoadBitmapFromArchive(archive, Tsarah2PaletteEntry).BitsPerPixel, 8);
  for (const auto& [n, entry] : Tsarah2Voices) {
    EXPECT_GE(FindArchiveEntry(dat + Tsarah2VoiceArchive, entry), 0) << n << " " << entry;
  }
  for (const auto& [slot, name] : Tsarah2EffectWaves) EXPECT_TRUE(files::Exists(dat + name)) << name;
}

// --- the release moves, the back dash and the frames moves end on --------------------------

TEST_F(Tsarah2Test, TheSuperReleaseLeansOnlyOnItsFrame3And40Cells) {
  s.SpriteDir = s.Facing = 1;
  f1->StartMove(112);
  while (s.Move == 112) {
    f1->UpdateMove();
    if (s.Move != 112) break;  // standing again
    const int32_t f = s.MoveFrame;
    // She leans by -3 on frames 3 to 9 and from 40 on. Between them, from 10 to 39, the shift must
    // be back at 0, so a value left standing from the first lean would fail.
    const int32_t want = (f >= 3 && f <= 9) || f >= 40 ? -3 : 0;
    EXPECT_EQ(s.DrawShiftX, want) << f;
    ClearObjects();
  }
}

TEST_F(Tsarah2Test, TheBackDashFlipsOnlyWithUpPressedOnItsFrame112) {
  struct Case {
    int32_t KeyUp;
    bool Flips;
  };
  // 1 is a fresh press and flips her. 3 is not, so a key that has been down for longer does
  // nothing, the same as no key at all.
  for (const Case k : {Case{1, true}, Case{3, false}, Case{0, false}}) {
    f1->SetBasicState(bsBackDash);
    s.StateFrame = 111;
    s.Airborne = 0;
    s.SpriteDir = s.Facing = 1;
    o.X = 400;
    c.AxisX = -1;  // back
    c.KeyUp = k.KeyUp;
    f1->UpdateState();
    EXPECT_EQ(s.BasicState, k.Flips ? bsBackDash : bsStand) << k.KeyUp;
    // The flip stays in the back dash state but jumps to frame 200; without it she is standing at
    // frame 0.
    EXPECT_EQ(s.StateFrame, k.Flips ? 200 : 0) << k.KeyUp;
    ClearObjects();
  }
  c.AxisX = 0;
  c.KeyUp = 0;
}

// Moves 30 to 32 and 37 have no routine of hers and end at once; 101, which nothing of
// hers starts, has a routine that does nothing: a started one holds her.
TEST_F(Tsarah2Test, MovesWithoutARoutineEndAndMove101Holds) {
  struct Case {
    int32_t Move;
    bool Holds;
  };
  for (const Case& k : {Case{30, false}, Case{32, false}, Case{37, false}, Case{101, true}}) {
    SCOPED_TRACE(k.Move);
    f1->StartMove(k.Move);
    for (int32_t f = 1; f <= 5; ++f) f1->UpdateMove();
    EXPECT_EQ(s.Move, k.Holds ? k.Move : 0);
    if (k.Holds) { EXPECT_EQ(s.MoveFrame, 5); }
    // Move 101 does not end by itself, so it is cleared by hand; otherwise it would still be
    // running when the record is next used.
    s.Move = 0;
  }
}

// The back dash's hop leaves its after-image upright; Tsarah's hop leaves hers at the
// body's angle.
TEST_F(Tsarah2Test, TheBackDashHopLeavesItsAfterImageUprightUnlikeTsarahs) {
  // Built for player 1 as well, so both fighters work on the same record and a single set of
  // values prepares either one.
  Tsarah sarah(1, 0);
  for (const bool second : {true, false}) {
    SCOPED_TRACE(second ? "Tsarah2" : "Tsarah");
    // The casts give both branches the same type, which the conditional operator needs in order to
    // yield a reference to either fighter.
    TFighter& f = second ? static_cast<TFighter&>(*f1) : static_cast<TFighter&>(sarah);
    ClearObjects();
    f.SetBasicState(bsBackDash);
    s.StateFrame = 8;
    s.SpriteAngle = 0.2f;
    f.UpdateState();  // frame 9, the hop
    ASSERT_EQ(BattleObjects[1][0].Kind, okAfterImage);
    EXPECT_FLOAT_EQ(BattleObjects[1][0].FxAngle, second ? 0.0f : 0.2f);
  }
}

// Every frame's step of a move also runs on the frame the move ends on: a normal's
// end, an air normal's landing, a special's landing or last frame (Extra: the release
// mode at the start; 2 for air C, whose box has used its hit when she lands).
TEST_F(Tsarah2Test, TheFrameAMoveEndsOnStillTakesItsStep) {
  const MoveEndStep cases[] = {
      {"stand A", 1, false, 8, 0, 3},
      {"stand B", 2, false, 8, 0, 2},
      {"stand C", 3, false, 16, 0, 4},
      {"air A past its end", 7, true, 3, 0, 3},
      {"air A landing", 7, true, 3, 5, 3},
      {"air B landing", 8, true, 3, 5, 3},
      {"air C past its end", 9, true, 3, 0, 3},
      {"air C landing after its hit", 9, true, 3, 8, 3, 2},
      {"claw rush", 21, false, 0, 30, 2},
      {"low leap landing", 24, false, 0, 20, 1},
      {"ice blade dash", 24, false, 0, 0, 4, 1},
      {"ice blade dash, third strength", 26, false, 0, 0, 4, 1},
      {"leaping slash landing", 27, false, 0, 30, -2},
      {"back leap", 63, false, 0, 0, -4},
  };
  c.AxisX = 0;
  for (const MoveEndStep& k : cases) {
    ClearObjects();
    // For air C an Extra of 2 is not a release mode but asks for the landing after a hit, so the
    // mode stays 0 on that row.
    const bool heavy = k.Move == 9 && k.Extra == 2;
    s.ReleaseMode = heavy ? 0 : k.Extra;
    ExpectEndStep(*f1, k, [&](int32_t next) {
      // The flag is raised just before the landing frame. Earlier, the box could react to it;
      // without it she would land into the shock, move 11, instead of ending the move there.
      if (heavy && next == k.LandOn) f1->AirHeavyHit = 1;
    });
  }
  s.ReleaseMode = 0;
}

}  // namespace
