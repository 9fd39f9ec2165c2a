// Tcolne's specials, follow-ups, super and system moves: what each spawns and when,
// the quake of "ﾚｰｼﾞｷｬｯﾄ", the follow-ups of "緋鳥の誕生", the summon chosen by the
// battle clock, the loop of "緋鳥の隠し芸", the super's three stages, the houses, the
// release moves and the empty moves.
#include "fighters/tcolne_fixture.h"

namespace {

using TcolneSpecialTest = ColneTest;

struct SpawnAt {
  int32_t Kind, Frame, Dx, Dy;  // place from her X and Y when the move started (her facing right)
};

// What the specials spawn, where, and on which of their frames; and their end frames.
TEST_F(TcolneSpecialTest, EachSpecialSpawnsItsObjectsOnTheirFrames) {
  struct Case {
    int32_t Move;
    bool Air;
    std::vector<SpawnAt> Spawns;  // the first spawn of each kind listed
    int32_t EndStep;
  };
  const Case cases[] = {
      {21, false, {{ckFallingSpark, 4, 16, -48}, {ckBlueFlare, 24, 28, -21}, {ckSmoke, 28, -90 + 10, 353 - 370}}, 61},
      {24, false, {{ckDivingStrike, 17, 45, -50}, {ckBurst, 17, 70, -50}}, 66},
      {36, false, {{ckGlideFlash, 15, 2 + 36, -55}, {ckCarrier, 19, 2 + 40, -42}}, 64},
      {37, false, {{ckLeapStrike, 22, 6 + 52, -91}, {ckWingTrail, 22, 6 + 51, -83}, {ckWingTrail2, 22, 6 + 51, -83},
                   {ckMote, 24, 6 + 65, -111}}, 72 - 2},  // frames 12 and 13 skipped
      {27, false, {{ckRisingSign, 13, 36, -30}, {ckMote, 13, 36, -37}}, 54},
      {105, false, {{ckHouse, 2, 35, 65 - 370}}, 52},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Move);
    Fresh();
    FightFrame = 36;  // on the puffs' frame the clock is 64: they start from the camera's left edge
    OpponentAt(470, 200);  // out of the quake's reach
    o.Airborne = 1;
    const int32_t x = s.X;
    const int32_t y = s.Y;
    EXPECT_EQ(RunMove(k.Move), k.EndStep);
    EXPECT_EQ(s.BasicState, bsStand);
    for (const SpawnAt& w : k.Spawns) {
      SCOPED_TRACE(w.Kind);
      const std::vector<ColneSpawn> seen = Of(w.Kind);
      ASSERT_FALSE(seen.empty());
      EXPECT_EQ(seen[0].MoveFrame, w.Frame);
      EXPECT_EQ(seen[0].Object.X, (w.Kind == ckSmoke ? CameraX + 90 : x) + w.Dx);
      EXPECT_EQ(seen[0].Object.Y, y + w.Dy);
    }
  }
}

// The quake of "ﾚｰｼﾞｷｬｯﾄ" knocks down an opponent standing anywhere on the ground,
// and never one in the air.
TEST_F(TcolneSpecialTest, TheQuakeHitsAGroundedOpponentAnywhere) {
  struct Case {
    const char* What;
    int32_t X, Y;
    bool Hit;
  };
  const Case cases[] = {{"far in front", 470, GroundY, true},
                        {"behind her", 30, GroundY, true},
                        {"just above the ground", 470, 367, true},
                        {"in the air", 300, 366, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.What);
    Fresh();
    OpponentAt(k.X, k.Y);
    o.Airborne = k.Y < GroundY ? 1 : 0;
    const int32_t hp = o.HP;
    f1->StartMove(21);
    for (int i = 0; i < 31; ++i) Step();
    EXPECT_EQ(o.HP < hp, k.Hit);
    if (!k.Hit) {
      EXPECT_EQ(s.HitPause, 0);
      continue;
    }
    EXPECT_EQ(o.BasicState, bsDown);
    EXPECT_EQ(o.JumpVelocity, -4);
    EXPECT_EQ(o.HitPause, 7);
    EXPECT_EQ(s.HitPause, 5);
    bool spark = false;
    for (const SpawnedEffect& e : effects.Spawned) spark = spark || (e.Kind == 3 && e.X == k.X - 5 && e.Y == GroundY - 5);
    EXPECT_TRUE(spark);
    EXPECT_EQ(Continue(21), 61 - 31 + 5) << "held by its hit pause";
  }
}

// A follow-up needs meter above 0 (not its cost) and the motion again, on frames 29 to
// 57; C wins over B, B over A.
TEST_F(TcolneSpecialTest, TheBirthsFollowUps) {
  struct Case {
    const char* What;
    int32_t Frame;
    bool A, B, C;
    int32_t Meter;
    int16_t Motion;
    int32_t Move;  // the move after that frame
  };
  const Case cases[] = {
      {"A", 29, true, false, false, 1, 10, 36},
      {"B", 40, false, true, false, 1, 10, 37},
      {"C and A", 57, true, false, true, 1, 10, 37},
      {"B and A", 33, true, true, false, 1, 10, 37},
      {"too early", 28, false, false, true, 1, 10, 24},
      {"too late", 58, false, false, true, 1, 10, 24},
      {"no meter", 40, false, false, true, 0, 10, 24},
      {"no motion", 40, false, false, true, 1, 0, 24},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.What);
    Fresh();
    f1->StartMove(24);
    while (s.MoveFrame < k.Frame - 1) Step();
    s.Meter = k.Meter;
    s.MotionState[2] = k.Motion;
    c.ButtonHold[0] = k.A ? 1 : 0;
    c.ButtonHold[1] = k.B ? 1 : 0;
    c.ButtonHold[2] = k.C ? 1 : 0;
    Step();
    EXPECT_EQ(s.Move, k.Move);
    if (k.Move != 24) {
      EXPECT_EQ(s.Meter, k.Meter - 24000);
      EXPECT_EQ(s.DrawShiftX, 12);
    }
  }
}

// The summon is the entry of its table at the battle clock modulo 12 (never negative).
TEST_F(TcolneSpecialTest, TheSummonIsChosenByTheBattleClock) {
  struct Case {
    int32_t Move;
    int32_t Clock;  // FightFrame on the summoning frame
    int32_t Kind;
  };
  const Case cases[] = {{27, 12, 32}, {27, 13, 36}, {27, 23, 34}, {28, 13, 33}, {28, 20, 36},
                        {29, 14, 33}, {29, 29, 36}, {29, -5, 34}, {28, -12, 32}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Move * 1000 + k.Clock);
    Fresh();
    f1->StartMove(k.Move);
    while (s.MoveFrame < 16) Step();
    FightFrame = k.Clock - 1;  // the step counts it up
    Step();
    const std::vector<ColneSpawn> summons = Of(k.Kind);
    ASSERT_EQ(summons.size(), 1u);
    EXPECT_EQ(summons[0].Object.X, s.X + 40);
    EXPECT_EQ(summons[0].Object.Y, s.Y - 37);
  }
  // The third variant also ends a flash on its second frame.
  Fresh();
  SuperFlashActive = 1;
  s.ObjectsFrozen = 1;
  o.ObjectsFrozen = 1;
  f1->StartMove(29);
  Step();
  Step();
  EXPECT_EQ(SuperFlashActive, 0);
  EXPECT_EQ(s.ObjectsFrozen + o.ObjectsFrozen, 0);
}

// "緋鳥の隠し芸": frames 60 to 90 loop as long as she stays in the air; it ends in the
// landing the frame she lands, whatever its frame.
TEST_F(TcolneSpecialTest, TheHiddenTalentLoopsUntilSheLands) {
  Hover(100);
  s.Meter = 50000;
  f1->HitCooldown = 7;
  f1->StartMove(32);
  Step();
  EXPECT_EQ(SuperFlashActive, 1) << "its EX flash";
  EXPECT_EQ(s.HitPause, 0);
  int32_t maxFrame = 0;
  int32_t loops = 0;
  for (int i = 0; i < 200; ++i) {
    s.AirTime = -10000;  // she stays up
    s.JumpVelocity = 0;
    const int32_t before = s.MoveFrame;
    Step();
    maxFrame = std::max(maxFrame, s.MoveFrame);
    if (before == 89) {
      EXPECT_EQ(s.MoveFrame, 60);
      ++loops;
    }
  }
  EXPECT_EQ(s.Move, 32);
  EXPECT_EQ(maxFrame, 89);
  EXPECT_GE(loops, 3);
  EXPECT_EQ(f1->HitCooldown, 0) << "cleared when the runner came";
  ASSERT_EQ(Of(ckTalentStrike).size(), 1u);
  EXPECT_EQ(Of(ckTalentStrike)[0].MoveFrame, 20);
  ASSERT_EQ(Of(ckRunner).size(), 1u);
  EXPECT_EQ(Of(ckRunner)[0].MoveFrame, 41);
  s.Airborne = 0;
  s.Y = GroundY;
  s.X = 200;  // off the stage edge she drifted to
  const int32_t x = s.X;
  Step();
  EXPECT_EQ(s.Move, 0);
  EXPECT_EQ(s.BasicState, bsLanding);
  EXPECT_EQ(s.X, x - 1) << "the landing frame still takes her drift";
}

// The super: the opening ends at frame 90 when its strike does not hit; a hit sends it
// to its second stage (trap, approach, the house), the house to its third, which ends
// by landing.
TEST_F(TcolneSpecialTest, TheSuperInItsThreeStages) {
  s.Charge = 1001;
  const int32_t start = s.X;
  EXPECT_EQ(RunMove(mvSuper), 90);
  EXPECT_EQ(s.Charge, 500);
  ASSERT_EQ(Of(ckOpeningStrike).size(), 1u);
  EXPECT_EQ(Of(ckOpeningStrike)[0].MoveFrame, 52);
  EXPECT_EQ(Of(ckOpeningStrike)[0].Object.X, start + 32);
  EXPECT_EQ(s.X, start - 5 * 3 - 5 * 2 - 5 * 1) << "she recoiled, slower every fifth frame";

  Fresh();
  OpponentAt(400);
  f1->StartMove(mvSuper);
  while (s.MoveFrame < 60) Step();
  s.MoveFrame = 200;  // the opening strike hit
  while (s.MoveFrame < 240) Step();
  const std::vector<ColneSpawn> trap = Of(ckTrap);
  ASSERT_EQ(trap.size(), 1u);
  EXPECT_EQ(trap[0].Object.X, 400);
  EXPECT_EQ(trap[0].Object.Y, GroundY + 10);
  EXPECT_EQ(BattleInfo.FlashColor, 0x33330055u);
  while (s.MoveFrame < 269) Step();
  EXPECT_EQ(s.Invulnerable, 1);
  EXPECT_EQ(s.NoPush, 1);
  const int32_t x = s.X;
  while (s.MoveFrame < 352) Step();
  EXPECT_GT(s.X, x) << "she closed in";
  EXPECT_EQ(s.DrawShiftX, 1 + x - s.X) << "while her sprite stayed put";
  EXPECT_EQ(s.SpriteCell, ColneCell("hidden"));
  ASSERT_EQ(Of(ckSuperHouse).size(), 1u);
  EXPECT_EQ(Of(ckSuperHouse)[0].Object.Y, 45);
  EXPECT_EQ(Continue(mvSuper), 499 - 352) << "no house to move it on";

  Fresh();
  f1->StartMove(mvSuper);
  s.MoveFrame = 500;  // the house brought her to the third stage
  Step();
  EXPECT_EQ(s.Airborne, 1);
  EXPECT_EQ(s.BodyColor, 0xFFFFFFFFu);
  const int32_t ended = Continue(mvSuper);
  EXPECT_GT(ended, 0);
  EXPECT_EQ(s.BasicState, bsLanding);
  EXPECT_EQ(s.NoPush + s.Invulnerable, 0);
}

TEST_F(TcolneSpecialTest, TheHousesFallFartherAndFartherAway) {
  f1->StartMove(mvGuardCancel);
  for (int f = 1; f <= 52 && s.Move != 0; ++f) {
    Step();
    if (s.Move != 0) { EXPECT_EQ(s.Invulnerable, f < 34 ? 1 : 0) << f; }
  }
  EXPECT_EQ(s.MoveFrame, 52);
  const std::vector<ColneSpawn> houses = Of(ckHouse);
  ASSERT_EQ(houses.size(), 3u);
  const int32_t frames[3] = {2, 14, 28}, ahead[3] = {35, 87, 137}, heights[3] = {65, 35, 15};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(houses[i].MoveFrame, frames[i]);
    EXPECT_EQ(houses[i].Object.X, s.X + ahead[i]);
    EXPECT_EQ(houses[i].Object.Y, heights[i]);
  }
}

// The toggle calls the familiar only when it turned release mode on; the super
// release calls one only while none is out, with a rising wing.
TEST_F(TcolneSpecialTest, TheReleaseMovesCallTheFamiliar) {
  struct Case {
    int32_t Move;
    int32_t ModeBefore;
    int32_t FamiliarPresent;
    int32_t Familiars, EndStep;
  };
  const Case cases[] = {{mvToggleRelease, 0, 0, 1, 16}, {mvToggleRelease, 1, 0, 0, 16},
                        {mvSuperRelease, 0, 0, 1, 47}, {mvSuperRelease, 0, 1, 0, 47}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Move * 10 + k.ModeBefore + 5 * k.FamiliarPresent);
    Fresh();
    s.ReleaseMode = k.ModeBefore;
    f1->FamiliarPresent = k.FamiliarPresent;
    EXPECT_EQ(RunMove(k.Move), k.EndStep);
    EXPECT_EQ(static_cast<int32_t>(Of(ckFamiliar).size()), k.Familiars);
    if (k.Familiars == 1) {
      EXPECT_EQ(Of(ckFamiliar)[0].Object.Y, s.Y - 50);
      EXPECT_EQ(Of(ckFamiliar)[0].MoveFrame, k.Move == mvToggleRelease ? 4 : 40);
    }
    if (k.Move == mvSuperRelease) {
      EXPECT_EQ(s.ReleaseMode, 2);
      ASSERT_EQ(Of(ckWing).size(), 1u);
      EXPECT_EQ(Of(ckWing)[0].MoveFrame, 40);
    } else {
      EXPECT_EQ(s.SpecialTimer, 0) << "the toggle sets no cue";
    }
  }
}

// Moves 38, 63 and 101 have routines that do nothing: put in one, she stays in it, its
// frame counting up. A number without a routine ends at once.
TEST_F(TcolneSpecialTest, TheEmptyMovesHoldHer) {
  for (const int32_t move : {38, 63, 101}) {
    SCOPED_TRACE(move);
    Fresh();
    f1->StartMove(move);
    for (int i = 0; i < 30; ++i) Step();
    EXPECT_EQ(s.Move, move);
    EXPECT_EQ(s.MoveFrame, 30);
  }
  Fresh();
  f1->StartMove(39);
  Step();
  EXPECT_EQ(s.Move, 0);
}

}  // namespace
