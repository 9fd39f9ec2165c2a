// Tchako2's class: her constant block, files and cell table, her own fields in the
// hash; her own basic states frame by frame (the idle and its blink, the back walk,
// the fading back dash, the landing, the win pose's second pose, the round's end, the
// summons' reset while hurt) and the fog clouds of her super release.
#include <set>
#include <string>

#include "battle/state_hash.h"
#include "fakes/battle_fakes.h"
#include "fighters/chako_fixture.h"
#include "fighters/tchako2/tchako2.h"
#include "media/random.h"
#include "state/game_state.h"

using namespace chako2;

namespace {

// The using lines make ReleaseStep and RunState public here, so a test can drive one step of the
// super release directly instead of playing whole frames up to it.
class OpenChako2 : public Tchako2 {
 public:
  using Tchako2::Tchako2;
  using Tchako2::ReleaseStep;
  using Tchako2::RunState;
  // Feeds a fresh hasher with nothing but her own fields, so two results differ only if one of
  // those fields differs. Shared player state cannot hide or fake a change.
  uint64_t OwnHash() const {
    TStateHasher h;
    HashOwnFields(h);
    return h.Value();
  }
};

// The fixture is built on the opened class, which is what lets the tests call OwnHash and
// ReleaseStep through f1 without a cast.
class Tchako2Test : public ChakoStateFixture<OpenChako2> {};

// --- the constant block, files and cells ------------------------------------------------

TEST_F(Tchako2Test, TheConstructorWritesHerConstantBlock) {
  // Rows are v and columns are k, both shifted down by one because the game's arrays count from 1:
  // SpecialCost[3][2] is compared with costs[2][1], 38000.
  const int32_t costs[3][3] = {{20000, 28000, 30000}, {20000, 28000, 30000}, {40000, 38000, 42000}};
  for (int v = 1; v <= 3; ++v) {
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(s.SpecialCost[v][k], costs[v - 1][k - 1]) << v << k;
  }
  EXPECT_EQ(s.SuperCost[1], 50000);
  // The three base moves lie three apart, 21, 24 and 27, and the ground and air tables must hold
  // the same numbers.
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(s.GroundSpecial[k], 18 + 3 * k);
    EXPECT_EQ(s.AirSpecial[k], 18 + 3 * k);
  }
  EXPECT_EQ(s.SpecialHasEx[1], 0);
  EXPECT_EQ(s.SpecialHasEx[2], 1);
  EXPECT_EQ(s.MotionMove[3], 63);
  EXPECT_EQ(s.DownShiftY, 8);  // the frame's own; her lying shift after a launch is 15
  // Entry 0 is padding so that the index equals the move number; the loop starts at 1 and never
  // reads it. The special and ai tables below are padded the same way.
  const int32_t reach[10] = {0, 50, 57, 78, 47, 68, 73, 60, 45, 49};
  for (int m = 1; m <= 9; ++m) EXPECT_EQ(s.NormalReach[m], reach[m]);
  const int32_t special[4][4] = {{}, {0, 999, 999, 999}, {0, 999, 999, 999}, {0, 90, 90, 999}};
  for (int k = 1; k <= 3; ++k) {
    for (int v = 1; v <= 3; ++v) EXPECT_EQ(s.SpecialReach[k][v], special[k][v]);
  }
  const int32_t ai[7] = {0, 24, 22, 27, 27, 28, 24};
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(s.AiMoveChoices[i], ai[i]);
  EXPECT_EQ(f1->GravityDefault, 48);
  EXPECT_EQ(f1->AirborneCell, Bounds(444, 421, 68, 79));
  EXPECT_EQ(f1->DefaultCell, Bounds(46, 8, 48, 92));
}

TEST_F(Tchako2Test, SheetsAreOtherEntriesOfTchakosArchiveAndOnlyBodySheetsTakeTheAlternateColours) {
  // The recorder has to be in place before the fighter is constructed, since the sheet requests
  // are made during construction.
  SheetLoadRecorder recorder(canvas);
  BattleCanvas = &recorder;
  for (const uint8_t alt : {uint8_t{0}, uint8_t{1}}) {
    // Emptied for each colour choice, otherwise the second pass would still hold the first pass's
    // requests and fail the size check.
    recorder.Requests.clear();
    OpenChako2 chako(1, alt);
    const std::string swap = alt != 0 ? "bm04~.bmp" : "";
    // The order counts, because requests are compared index by index. With the alternate colours,
    // four of the nine carry the swap name: the first three and bm043.bmp, which comes after the
    // effect sheets.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"bm040E.bmp", swap}, {"bm041E.bmp", swap}, {"bm042E.bmp", swap}, {"bm045ex.bmp", ""}, {"bm046ex.bmp", ""},
        {"bm047.bmp", ""},    {"bm048.bmp", ""},    {"bm043.bmp", swap},  {"04face1.bmp", ""}};
    ASSERT_EQ(recorder.Requests.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(std::get<0>(recorder.Requests[i]), expected[i].first);
      EXPECT_EQ(std::get<1>(recorder.Requests[i]), expected[i].second);
    }
  }
  // The recorder is local to this test, so the global pointer goes back to the fixture's canvas
  // before it is destroyed.
  BattleCanvas = &canvas;
  EXPECT_EQ(std::size(Tchako2EffectWaves), 10u);
  EXPECT_STREQ(Tchako2Files.VoiceArchive, "04v.nrla");
  EXPECT_EQ(Tchako2Files.Voices.size(), 71u);
}

TEST(Tchako2Cells, EveryCellLiesOnALoadedSheetOfItsSize) {
  std::set<std::string_view> roles;
  for (const TCellRole& c : Tchako2CellTable) {
    // insert reports false for a role already in the set, so a name used twice in the table fails
    // here.
    EXPECT_TRUE(roles.insert(c.Role).second) << c.Role;
    EXPECT_TRUE(c.Given) << c.Role;
    const TSheetSize* size = nullptr;
    for (const TSheetSize& z : Tchako2SheetSizes) {
      if (z.Sheet == c.Sheet) size = &z;
    }
    // A cell on a sheet without a listed size must stop the test here, because the right and
    // bottom checks dereference the pointer.
    ASSERT_NE(size, nullptr) << c.Role;
    EXPECT_GE(c.Cell.Left, 0) << c.Role;
    EXPECT_GE(c.Cell.Top, 0) << c.Role;
    // Right may equal the width and Bottom the height, so a cell can reach the very edge of its
    // sheet.
    EXPECT_LE(c.Cell.Right, size->Width) << c.Role;
    EXPECT_LE(c.Cell.Bottom, size->Height) << c.Role;
  }
}

TEST_F(Tchako2Test, EachOwnFieldChangesTheHash) {
  const uint64_t base = f1->OwnHash();
  f1->FogCount += 1;
  EXPECT_NE(f1->OwnHash(), base);
  // Each field is put back before the next one is raised, so every comparison with base differs in
  // one field only.
  f1->FogCount -= 1;
  f1->FogBurst += 1;
  EXPECT_NE(f1->OwnHash(), base);
  f1->FogBurst -= 1;
  f1->FogHeight += 1;
  EXPECT_NE(f1->OwnHash(), base);
  f1->FogHeight -= 1;
  f1->Own.BladeCooldown += 1;
  EXPECT_NE(f1->OwnHash(), base);
}

// --- her own states -------------------------------------------------------------------

struct CellAt {
  int32_t Frame;  // the StateFrame the dispatcher runs
  TRect Cell;
  int32_t ShiftX;
};

// HitStunFrames doubles as the idle's loop counter. The blink comes when its low two bits are both
// set: loops 3 and 7 blink, loop 0 does not.
TEST_F(Tchako2Test, TheIdleLoopsIn34FramesAndBlinksEveryFourthLoop) {
  const CellAt plain[] = {{1, Chako2Cell("idle 1"), 0},  {7, Chako2Cell("idle 2"), -4}, {9, Chako2Cell("idle 2"), -4},
                          {10, Chako2Cell("idle 3"), 0}, {15, Chako2Cell("idle 4"), 0}, {20, Chako2Cell("idle 5"), 0},
                          {23, Chako2Cell("idle 6"), 0}, {27, Chako2Cell("idle 7"), 0}, {33, Chako2Cell("idle 7"), 0}};
  for (const int32_t loop : {0, 3, 7}) {
    for (const CellAt& k : plain) {
      s.HitStunFrames = loop;
      s.DrawShiftX = 0;
      // RunAt is given the frame before the wanted one, because the dispatcher advances StateFrame
      // before it picks the cell: 6 here runs frame 7.
      RunAt(bsStand, k.Frame - 1);
      const bool blink = (loop & 3) == 3;
      TRect want = k.Cell;
      // The blink swaps only the cell on frames 7 to 14. The shift is still expected from the
      // plain table, so frames 7 and 9 keep -4 in a blinking loop too.
      if (blink && k.Frame >= 7 && k.Frame <= 9) want = Chako2Cell("blink 1");
      if (blink && k.Frame >= 10 && k.Frame <= 14) want = Chako2Cell("blink 2");
      EXPECT_EQ(s.SpriteCell, want) << loop << " " << k.Frame;
      EXPECT_EQ(s.DrawShiftX, k.ShiftX) << loop << " " << k.Frame;
    }
  }
  s.HitStunFrames = 2;
  f1->Own.AirJumpState = 1;
  // Frame 34 is the wrap: StateFrame returns to 0, the loop counter goes from 2 to 3, so the next
  // loop blinks, and the air jump state is cleared.
  RunAt(bsStand, 33);
  EXPECT_EQ(s.StateFrame, 0);
  EXPECT_EQ(s.HitStunFrames, 3);
  EXPECT_EQ(s.SpriteCell, Chako2Cell("idle 7"));  // the cell stays
  EXPECT_EQ(f1->Own.AirJumpState, 0);
}

TEST_F(Tchako2Test, TheBackWalkCyclesIn46FramesAndStepsBackThreePixels) {
  const CellAt keys[] = {{1, Chako2Cell("walk back 1"), 2},   {10, Chako2Cell("walk back 1"), 2},
                         {11, Chako2Cell("walk back 2"), -8}, {18, Chako2Cell("walk back 3"), -6},
                         {24, Chako2Cell("walk back 4"), -4}, {34, Chako2Cell("walk back 5"), -2},
                         {40, Chako2Cell("walk back 6"), 0},  {45, Chako2Cell("walk back 6"), 0}};
  c.AxisX = -1;
  for (const CellAt& k : keys) {
    // Read again for every key, so each check measures the three pixels of a single frame and not
    // the distance walked so far.
    const int32_t x = s.X;
    RunAt(bsWalkBack, k.Frame - 1);
    EXPECT_EQ(s.SpriteCell, k.Cell) << k.Frame;
    EXPECT_EQ(s.DrawShiftX, k.ShiftX) << k.Frame;
    EXPECT_EQ(s.X, x - 3) << k.Frame;
  }
  RunAt(bsWalkBack, 45);
  EXPECT_EQ(s.StateFrame, 0);
}

TEST_F(Tchako2Test, TheBackDashFadesOutUnhittableAndEndsStandingOnFrame39) {
  s.Facing = 1;
  // Set against Facing on purpose, so the check on frame 1 shows that the dash itself turns the
  // sprite.
  s.SpriteDir = -1;
  f1->SetBasicState(bsBackDash);
  const int32_t x0 = s.X;
  std::vector<int32_t> hittable;
  std::vector<int32_t> invisible;
  for (int32_t f = 1; f <= 39; ++f) {
    Frame();
    if (f == 1) {
      EXPECT_EQ(s.SpriteDir, 1);
      EXPECT_EQ(c.ActionRank, 99);
      EXPECT_EQ(s.SheetIndex, 1);
    }
    // The state test leaves out frame 39, on which she is hittable but already standing; that is
    // why the expected list ends at 38.
    if (s.BasicState == bsBackDash && s.Invulnerable == 0) hittable.push_back(f);
    if (s.BodyColor == 0x000000FFu) invisible.push_back(f);
  }
  EXPECT_EQ(s.BasicState, bsStand);
  EXPECT_EQ(s.BodyColor, 0xFFFFFFFFu);
  EXPECT_EQ(s.Invulnerable, 0);
  // Unhittable on frames 4 to 32 and invisible on 16 to 28.
  std::vector<int32_t> expectHittable = {1, 2, 3, 33, 34, 35, 36, 37, 38};
  EXPECT_EQ(hittable, expectHittable);
  ASSERT_EQ(invisible.size(), 13u);
  EXPECT_EQ(invisible.front(), 16);
  // Back 4 a frame on 4-28, 2 on 29-32, 1 on 33-39.
  EXPECT_EQ(s.X, x0 - 25 * 4 - 4 * 2 - 7);
}

TEST_F(Tchako2Test, TheLandingOfTheIceCounterSlowsHerAndStandsOnFrame8) {
  f1->SetBasicState(bsLanding);
  s.VelocityX = 3;
  const int32_t x0 = s.X;
  Frame();
  EXPECT_EQ(s.SpriteCell, Chako2Cell("landing"));
  EXPECT_EQ(s.SheetIndex, 1);
  EXPECT_EQ(c.ActionRank, 1);
  // Frames 2 to 5 bring her to the rising cell; the three calls after it make eight frames in all,
  // the last of which hands over to standing.
  for (int i = 2; i <= 5; ++i) Frame();
  EXPECT_EQ(s.SpriteCell, ChakoCell("landing rise"));
  Frame();
  Frame();
  Frame();
  EXPECT_EQ(s.BasicState, bsStand);
  // VelocityX 2, 2, 1, 1, 0, 0, 0, 0.
  EXPECT_EQ(s.X, x0 + 6);
}

TEST_F(Tchako2Test, TheWinPoseTakesOneOfTwoPosesAtRandomAfterLanding) {
  for (const uint32_t seed : {1u, 2u, 3u, 4u}) {
    RandSeed = seed;
    const int32_t pick = Random(2);
    // Drawing the expected pick used up the seed, so it is set again and the state's own draw on
    // frame 80 gives the same value: 0 leads to frame 100, 1 to frame 200.
    RandSeed = seed;
    RunAt(bsWinPose, 79);
    EXPECT_EQ(s.StateFrame, pick == 0 ? 100 : 200) << seed;
  }
  const CellAt second[] = {{201, ChakoCell("win apex"), 0},
                           {203, ChakoCell("win rise 1"), 0},
                           {205, ChakoCell("win rise 2"), 0},
                           {206, ChakoCell("win land"), 2}};
  for (const CellAt& k : second) {
    s.DrawShiftX = 0;
    RunAt(bsWinPose, k.Frame - 1);
    EXPECT_EQ(s.SpriteCell, k.Cell) << k.Frame;
    EXPECT_EQ(s.DrawShiftX, k.ShiftX) << k.Frame;
  }
  RunAt(bsWinPose, 240);
  EXPECT_EQ(s.SpriteCell, ChakoCell("win land"));  // the pose holds
  // Frame 163 jumps back to 155, so the first pose keeps moving, while the second one above simply
  // holds its last cell.
  RunAt(bsWinPose, 162);
  EXPECT_EQ(s.StateFrame, 155);  // the first pose repeats its last frames
}

TEST_F(Tchako2Test, TheRoundsEndClearsHerRoundFieldsAndSheStandsInTheSameFrame) {
  // All five fields start away from zero, so each zero below proves a clear and not a value that
  // was there already.
  f1->Own.AirJumpState = 3;
  f1->Own.SummonReset = 1;
  f1->FogCount = 2;
  f1->FogBurst = 1;
  f1->FogHeight = 87;
  RunAt(bsRoundOver, 0);
  EXPECT_EQ(f1->Own.AirJumpState, 0);
  EXPECT_EQ(f1->Own.SummonReset, 0);
  EXPECT_EQ(f1->FogCount, 0);
  EXPECT_EQ(f1->FogBurst, 0);
  EXPECT_EQ(f1->FogHeight, 0);
  // One call both leaves the round-over state and runs the first idle frame, so no frame is drawn
  // with a leftover cell.
  EXPECT_EQ(s.BasicState, bsStand);
  EXPECT_EQ(s.SpriteCell, Chako2Cell("idle 1"));
}

TEST_F(Tchako2Test, BeingHitLaunchedOrKnockedDownResetsTheSummons) {
  for (const int32_t state : {bsHitStun, bsLaunched, bsDown}) {
    // Cleared before every state, so a flag raised by the hit stun cannot pass for one raised by
    // the launch or the knockdown.
    f1->Own.SummonReset = 0;
    f1->SetBasicState(state);
    s.HitStunFrames = 30;
    Frame();
    EXPECT_EQ(f1->Own.SummonReset, 1) << state;
  }
  f1->Own.SummonReset = 0;
  // The counter-case: blocking does not raise the flag, so guarding leaves the summons alone.
  RunAt(bsGuard, 0);
  EXPECT_EQ(f1->Own.SummonReset, 0);
}

TEST_F(Tchako2Test, SharedStatesTakeHerCells) {
  // The standing guard: her own cell on sheet 0.
  s.Airborne = 0;
  s.Crouching = 0;
  s.HitStunFrames = 10;
  RunAt(bsGuard, 0);
  EXPECT_EQ(s.SpriteCell, Chako2Cell("stand guard"));
  EXPECT_EQ(s.SheetIndex, 0);
  // The intro lands on her own cell.
  RunAt(bsIntro, 110);
  EXPECT_EQ(s.SpriteCell, Chako2Cell("intro landing"));
}

// --- the fog clouds of the super release -------------------------------------------------

TEST_F(Tchako2Test, TheSuperReleaseDrainsTenAndSpawnsAFogCloudEvery128thFrameHigherEachTime) {
  s.ReleaseMode = 2;
  s.ReleaseGauge = 100000;
  // Frame 126 is one short of a cloud frame, so this step shows the drain of ten alone, with no
  // cloud.
  FightFrame = 126;
  f1->ReleaseStep();
  EXPECT_EQ(s.ReleaseGauge, 99990);
  EXPECT_EQ(f1->CountKinds({okFogCloud}), 0);
  // Heights: 0, then + FightFrame mod 113 each time, back to 0 past 150.
  const int32_t heights[] = {14, 43, 87, 146, 0, 89};
  for (const int32_t want : heights) {
    // Moves to the next frame whose low seven bits are all set: 126 becomes 127, and from 127,
    // already such a frame, it goes on by 128 to 255.
    FightFrame = (FightFrame | 127) + (FightFrame % 128 == 127 ? 128 : 0);
    f1->ReleaseStep();
    EXPECT_EQ(f1->FogHeight, want) << FightFrame;
  }
}

TEST_F(Tchako2Test, NoFogCloudOnTheFrameTheDrainEndsTheRelease) {
  s.ReleaseMode = 2;
  // Exactly one step's drain, so the gauge runs out on frame 127, which is otherwise a cloud
  // frame. A cloud would have left FogHeight at 14.
  s.ReleaseGauge = 10;
  FightFrame = 127;
  f1->ReleaseStep();
  EXPECT_NE(s.ReleaseMode, 2);
  EXPECT_EQ(f1->FogHeight, 0);
  s.ReleaseMode = 1;
  // Also a cloud frame, where a cloud would add 29, so the height staying 0 shows that release
  // mode 1 makes none.
  FightFrame = 255;
  f1->ReleaseStep();
  EXPECT_EQ(f1->FogHeight, 0);
}

}  // namespace
