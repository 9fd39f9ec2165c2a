// Tsarah2's specials and super: the hits of their objects (windows, arguments, pauses,
// re-hits), the ice block, the claw pause, and the moves' timelines and branches.
#include <algorithm>
#include <functional>
#include <vector>

#include "fighters/hit_args.h"
#include "fighters/tsarah/tsarah.h"
#include "fighters/tsarah2_fixture.h"
#include "media/random.h"
#include "state/game_state.h"

namespace {

class Tsarah2SpecialTest : public Tsarah2Test {
 protected:
  void SetUp() override {
    Tsarah2Test::SetUp();
    s.X = 200;
    s.Y = o.Y = 370;
    s.SpriteDir = s.Facing = 1;
    o.X = f1->OppX = 260;
    f1->OppBodyTop = 300;
  }
  // Runs the move with gravity and the objects until it ends (or `frames` pass): the
  // frames it ran, as (move, frame); `each` runs before every frame.
  std::vector<std::pair<int32_t, int32_t>> Run(int32_t move, int frames = 700,
                                               const std::function<void()>& each = {}) {
    std::vector<std::pair<int32_t, int32_t>> ran;
    f1->StartMove(move);
    for (int i = 0; i < frames && s.Move != 0; ++i) {
      if (each) each();
      f1->ApplyGravity();
      f1->UpdateMove();
      ran.emplace_back(s.Move, s.MoveFrame);
      f1->Step();
    }
    return ran;
  }
  static bool Ran(const std::vector<std::pair<int32_t, int32_t>>& r, int32_t move, int32_t frame) {
    return std::find(r.begin(), r.end(), std::make_pair(move, frame)) != r.end();
  }
  // The kinds alive in her row.
  std::vector<int32_t> Live() const {
    std::vector<int32_t> kinds;
    for (const TBattleObject& b : BattleObjects[1])
      if (b.Kind != 0) kinds.push_back(b.Kind);
    return kinds;
  }
  int32_t Count(int32_t kind) const {
    const auto k = Live();
    return static_cast<int32_t>(std::count(k.begin(), k.end(), kind));
  }
};

// --- the specials' hits ---------------------------------------------------------------

struct SpecialHitCase {
  int32_t Kind, P4;
  float P5;
  std::vector<int32_t> Frames;  // update frames it hits on with the opponent on it all along
  HitArgs First;                // facing right; HitY the box's y
  int32_t OwnPause, OppPause, Hold;
};

TEST_F(Tsarah2SpecialTest, EachSpecialBoxHitsWithItsArgumentsOnItsFramesAndSetsThePauses) {
  const SpecialHitCase cases[] = {
      // The column: once; the EX one four times, each 9 frames after the last (a hold
      // of 3, then 6 frames of re-hit delay).
      {10, 0, 0.0f, {1}, {bsLaunched, 212, 84, 4, 0, 4, 25, 0, 0}, 3, 11, 3},
      {10, 2, 0.0f, {1, 10, 19, 28}, {bsLaunched, 212, 84, 4, 0, 4, 25, 0, 0}, 3, 4, 3},
      {16, 1, 0.0f, {5}, {bsHitStun, 82, 70, 3, 0, 4, 29, 0, 0}, 6, 8, 0},
      {32, 1, -0.2f, {1}, {bsHitStun, 61, 29, 2, 0, 4, 29, 0, 0}, 0, 7, 0},
      {39, 0, 0.0f, {4}, {bsHitStun, 331, 99, 4, 0, 4, 29, 0, 0}, 8, 11, 8},
      {41, 1, 0.3f, {4}, {bsHitStun, 161, 65, 3, 0, 4, 29, 0, 0}, 0, 7, 5},
      {42, 1, -0.2f, {1}, {bsHitStun, 91, 59, 2, 0, 4, 29, 0, 0}, 0, 45, 0},
      {46, 1, -0.3f, {1}, {bsHitStun, 85, 40, -2, 0, 4, 29, 0, 0}, 0, 6, 0},
      {45, 0, 0.0f, {3}, {bsDown, 166, 415, 0, 0, 2, 34, 0, 1}, 0, 7, 0},
      // The rapid box hits again on every seventh frame while it lives.
      {48, 0, 0.0f, {1, 8, 15, 22, 29}, {bsHitStun, 99, 1, 1, 0, 3, 34, 7, 1}, 2, 3, 2},
  };
  for (const SpecialHitCase& k : cases) {
    SCOPED_TRACE(k.Kind * 10 + k.P4);
    ClearObjects();
    f1->Clear();
    f1->IceBlockActive = 1;  // no block spawns: the lance's row stays alone
    s.HitPause = o.HitPause = 0;
    ASSERT_EQ(f1->SpawnObject(k.Kind, 200, 250, k.P4, k.P5), 0);
    const FirstHit first = RunOnBox(60);
    ExpectFirstHit(first, k.OwnPause, k.OppPause, k.Hold, k.Frames);
    ASSERT_FALSE(f1->Hits.empty());
    HitArgs want = k.First;
    want.HitY = first.Y;
    EXPECT_EQ(ArgsOf(f1->Hits.front()), want);
  }
}

TEST_F(Tsarah2SpecialTest, TheClawBoxPausesTheClawSlashesWhichSkipTheStepsTheirAgePassesMeanwhile) {
  f1->SpawnObject(s2kClawBox, 200, 250, 1);
  ASSERT_EQ(f1->SpawnObject(s2kClaw, 150, 250, 1, 0.1f), 1);
  f1->OppX = 200;
  f1->OppBodyTop = 230;
  for (int i = 0; i < 5; ++i) f1->Step();  // the box hits at Age 5
  EXPECT_EQ(f1->Own.ObjectPauseFrames, 6);
  TBattleObject& claw = BattleObjects[1][1];
  EXPECT_EQ(claw.Age, 5);
  const float vx = claw.FxVX;
  for (int i = 0; i < 5; ++i) f1->Step();  // Age 8 passes while paused: claw step 3 is skipped
  EXPECT_EQ(claw.Age, 10);
  EXPECT_EQ(claw.FxVX, vx);
  f1->Own.ObjectPauseFrames = 0;
  for (int i = 0; i < 3; ++i) f1->Step();
  EXPECT_NE(claw.FxVX, vx) << "step 4 at Age 13";
  // Paused past Age 26, it goes at the first update after the pause.
  f1->Own.ObjectPauseFrames = 1;
  for (int i = 0; i < 20; ++i) f1->Step();
  EXPECT_EQ(claw.Kind, s2kClaw);
  f1->Own.ObjectPauseFrames = 0;
  f1->Step();
  EXPECT_EQ(claw.Kind, 0);
  // While an ice blade lives her claws never pause.
  ClearObjects();
  f1->SpawnObject(s2kIceBlade, 0, 0);
  f1->Own.ObjectPauseFrames = 6;
  f1->Step();
  EXPECT_EQ(f1->Own.ObjectPauseFrames, 0);
}

TEST_F(Tsarah2SpecialTest, TheCounterBoxAndTheRapidBoxIgnoreClashesWhileTheClawBoxLosesItsHit) {
  // From player 2's side, where clashes are examined, against an object of player 1
  // with hits left on the same spot.
  struct Case {
    int32_t Kind;
    bool Hits;
  };
  for (const Case k : {Case{s2kCounterBox, true}, Case{s2kRapidBox, true}, Case{s2kClawBox, false}}) {
    SCOPED_TRACE(k.Kind);
    for (auto& row : BattleObjects)
      for (TBattleObject& b : row) b = TBattleObject{};
    f2->Clear();
    PlayerStatus[2].SpriteDir = PlayerStatus[2].Facing = -1;
    TBattleObject& other = BattleObjects[1][0];
    other.Kind = 99;
    other.HitsLeft = 5;
    SetHitBox(other, 400, 400, 200, 200);
    other.X = 200;
    other.Y = 250;
    ASSERT_EQ(f2->SpawnObject(k.Kind, 200, 250), 0);
    f2->OppX = 200;
    f2->OppBodyTop = 230;
    PlayerStatus[1].HalfHeight = 45;
    PlayerStatus[1].Invulnerable = 0;
    for (int i = 0; i < 6; ++i) {
      f2->OppX = BattleObjects[2][0].X;
      f2->Step();
      PlayerStatus[2].HitPause = 0;
    }
    EXPECT_EQ(!f2->Hits.empty(), k.Hits);
  }
}

TEST_F(Tsarah2SpecialTest, TheCounterBoxShovesTheOpponentAndMarksTheHitOnlyWhenNotGuarded) {
  for (const uint8_t result : {hrHit, hrGuarded}) {
    ClearObjects();
    f1->Clear();
    f1->Result = result;
    f1->GuardCancelHit = 0;
    f1->SpawnObject(s2kCounterBox, 200, 250);
    f1->OppBodyTop = 230;
    for (int i = 0; i < 3; ++i) {
      f1->OppX = BattleObjects[1][0].X;
      o.X = 300;
      f1->Step();
    }
    ASSERT_EQ(f1->Hits.size(), 1u);
    EXPECT_EQ(f1->GuardCancelHit, result == hrHit ? 1 : 0);
    EXPECT_EQ(o.X, result == hrHit ? 304 : 300);
  }
}

TEST_F(Tsarah2SpecialTest, OnlyOneIceBlockAtATimeWhichFollowsTheOpponentAndClearsItsFlagAtAge47) {
  // Lances straight down: they burst on the ground soon and leave the row room.
  f1->SpawnObject(s2kIceLance, 200, 250, 1, 0.25f);
  f1->OppX = 200;
  f1->OppBodyTop = 230;
  o.X = 210;
  o.Y = 370;
  f1->Step();
  EXPECT_EQ(f1->IceBlockActive, 1);
  EXPECT_EQ(o.HitPause, 45);
  EXPECT_EQ(Count(s2kIceBlock), 1);
  // A second lance hit while the block lives spawns none but still holds 45 frames.
  o.HitPause = 0;
  const int32_t lance = f1->SpawnObject(s2kIceLance, 200, 250, 1, 0.25f);
  ASSERT_NE(lance, NoSlot);
  f1->OppX = BattleObjects[1][lance].X + 16;
  f1->Step();
  EXPECT_EQ(o.HitPause, 45);
  EXPECT_EQ(Count(s2kIceBlock), 1);
  const auto block = std::find_if(std::begin(BattleObjects[1]), std::end(BattleObjects[1]),
                                  [](const TBattleObject& b) { return b.Kind == s2kIceBlock; });
  o.X = 150;
  o.Y = 300;
  int32_t shardsAt45 = 0;
  while (block->Kind == s2kIceBlock && block->Age < 60) {
    const int32_t shards = Count(s2kIceShard);
    f1->Step();
    if (block->Kind == s2kIceBlock) {
      EXPECT_EQ(block->X, 150);
      EXPECT_EQ(block->Y, 250);
      EXPECT_EQ(f1->IceBlockActive, 1);
    }
    if (block->Age == 45) shardsAt45 = Count(s2kIceShard) - shards;
  }
  EXPECT_EQ(block->Kind, 0);
  EXPECT_EQ(f1->IceBlockActive, 0);
  EXPECT_EQ(shardsAt45, 4);
}

TEST_F(Tsarah2SpecialTest, ALanceHitWithAFullRowSpawnsNoBlockAndLeavesTheFlagClear) {
  f1->SpawnObject(s2kIceLance, 200, 250, 1, -0.25f);
  for (int i = 1; i < ObjectSlots; ++i) BattleObjects[1][i].Kind = s2kSparkle;
  f1->OppX = 200;
  f1->OppBodyTop = 230;
  f1->Step();
  EXPECT_EQ(o.HitPause, 45);
  EXPECT_EQ(f1->IceBlockActive, 0);
  EXPECT_EQ(Count(s2kIceBlock), 0);
}

TEST_F(Tsarah2SpecialTest, FlyersBurstOnTheGroundAndGoInTheSameUpdate) {
  for (const int32_t kind : {s2kFallingIce, s2kIceLance}) {
    ClearObjects();
    f1->SpawnObject(kind, 200, 358, 1, 0.25f);  // straight down
    f1->OppX = 0;
    f1->Step();
    ASSERT_EQ(BattleObjects[1][0].Kind, kind);
    f1->Step();  // past 360 now
    EXPECT_EQ(BattleObjects[1][0].Kind, 0) << kind;
    EXPECT_EQ(Count(s2kGroundBurst), 1) << kind;
  }
}

TEST_F(Tsarah2SpecialTest, ColourParticlesKeepMovingWhileHeldAndTheGatheringOnesWrapTheirFade) {
  for (const int32_t kind : {s2kColourSpark, s2kGatherSpark}) {
    ClearObjects();
    f1->SpawnObject(kind, 200, 250, 0, 4.0f);
    TBattleObject& p = BattleObjects[1][0];
    f1->Step();
    p.HoldFrames = 3;
    const float x = p.FxX;
    const int32_t age = p.Age;
    f1->Step();
    EXPECT_EQ(p.Age, age) << kind;
    EXPECT_GT(p.FxX, x) << kind;
  }
  // The gathering spark's colour after Age 19 falls 0x10 of alpha a frame and wraps.
  ClearObjects();
  RandSeed = 7;
  f1->SpawnObject(s2kGatherSpark, 200, 250, 0, 1.0f);
  TBattleObject& p = BattleObjects[1][0];
  const uint32_t start = BaseColor(p).Bits;
  for (int i = 0; i < 25; ++i) f1->Step();
  EXPECT_EQ(BaseColor(p).Bits, start + 11 * 0x04000000u - 6 * 0x10000000u);
}

TEST_F(Tsarah2SpecialTest, TheSweepDrawsItsAge5To8PictureUnderTheBodyUnlikeTsarahs) {
  // Tsarah's sweep (her kind 12 too) keeps layers 103 and 104 there.
  Tsarah sarah(1, 0);
  for (const bool second : {true, false}) {
    ClearObjects();
    TFighter& f = second ? static_cast<TFighter&>(*f1) : static_cast<TFighter&>(sarah);
    f.SpawnObject(s2kSweep, 200, 250, 1, 0.0f);
    for (int i = 0; i < 4; ++i) f.UpdateObjects();
    canvas.Draws.clear();
    f.UpdateObjects();  // Age 5
    ASSERT_EQ(canvas.Draws.size(), 2u);
    EXPECT_EQ(canvas.Draws[0].Layer, second ? 98 : 103);
    EXPECT_EQ(canvas.Draws[1].Layer, second ? 99 : 104);
  }
}

// Her sweep, rising flash and ground burst go once past their life even on a frame that
// holds objects (that frame still draws them); Tsarah's wait for a frame not held.
TEST_F(Tsarah2SpecialTest, HerSweepFlashAndGroundBurstGoPastTheirLifeOnAHeldFrameUnlikeTsarahs) {
  struct Case {
    const char* What;
    int32_t Kind, Life;
  };
  Tsarah sarah(1, 0);
  for (const Case k : {Case{"sweep", s2kSweep, 22}, Case{"rising flash", s2kRisingFlash, 24},
                       Case{"ground burst", s2kGroundBurst, 14}}) {
    for (const bool second : {true, false}) {
      SCOPED_TRACE(testing::Message() << k.What << (second ? ", Tsarah2" : ", Tsarah"));
      TFighter& f = second ? static_cast<TFighter&>(*f1) : static_cast<TFighter&>(sarah);
      ClearObjects();
      ASSERT_EQ(f.SpawnObject(k.Kind, 200, 250, 1, 1.0f), 0);
      for (int i = 0; i < k.Life; ++i) f.UpdateObjects();
      ASSERT_EQ(BattleObjects[1][0].Kind, k.Kind);
      s.ObjectsFrozen = 1;
      canvas.Draws.clear();
      f.UpdateObjects();  // past its life, on a held frame
      s.ObjectsFrozen = 0;
      EXPECT_FALSE(canvas.Draws.empty());
      EXPECT_EQ(BattleObjects[1][0].Kind, second ? 0 : k.Kind);
    }
  }
}

// --- the specials' timelines --------------------------------------------------------------

TEST_F(Tsarah2SpecialTest, TheClawRushSkipsItsFirstClawInTheLightVersionAndItsColumnTakesTheStrength) {
  for (const int32_t move : {21, 22, 23}) {
    SCOPED_TRACE(move);
    ClearObjects();
    s.Airborne = 0;
    s.Y = 370;
    const auto r = Run(move, 400);
    EXPECT_EQ(Ran(r, move, 4), move != 21);
    EXPECT_EQ(Ran(r, move, 7), move != 21);
    EXPECT_TRUE(Ran(r, move, 10));
    EXPECT_TRUE(Ran(r, move, 24));
    EXPECT_TRUE(Ran(r, move, 200)) << "lands";
    EXPECT_EQ(r.back(), std::make_pair(0, 215));
    EXPECT_EQ(f1->MoveName, "悲恋爪");
  }
  // The column's strength: one hit, or four for the EX rush.
  for (const int32_t move : {21, 23}) {
    ClearObjects();
    f1->StartMove(move);
    s.MoveFrame = 23;
    f1->UpdateMove();
    const auto column = std::find_if(std::begin(BattleObjects[1]), std::end(BattleObjects[1]),
                                     [](const TBattleObject& b) { return b.Kind == s2kColumn; });
    ASSERT_NE(column, std::end(BattleObjects[1]));
    EXPECT_EQ(column->HitsLeft, move == 23 ? 4 : 1);
    EXPECT_EQ(column->X, s.X - 2 + 34);  // spawned before the frame's step of two
  }
}

TEST_F(Tsarah2SpecialTest, TheModeAtTheFirstFramePicksTheFormAndTheLowLeapEndsOnLanding) {
  struct Case {
    int32_t Move, Mode;
    bool Airborne;
    const char* Name;
    int32_t Skip;  // a frame the form runs (0: none checked)
    int32_t EndState;
  };
  const Case cases[] = {
      {24, 0, false, "銀盞花", 14, bsLanding},  {25, 0, false, "銀盞花", 101, bsStand},
      {26, 0, true, "銀盞花", 107, bsStand},    {24, 1, false, "ファルシオン", 101, bsStand},
      {26, 2, false, "ファルシオン", 0, bsAirborne},  // it ends in the air after its blade
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Move * 10 + k.Mode);
    ClearObjects();
    s.ReleaseMode = k.Mode;
    s.Airborne = k.Airborne ? 1 : 0;
    s.Y = k.Airborne ? 250 : 370;
    s.AirTime = 0;
    s.JumpVelocity = 0;
    f1->SetBasicState(k.Airborne ? bsAirborne : bsStand);
    int32_t blades = 0;
    const auto r = Run(k.Move, 400, [&] {
      if (s.MoveFrame >= 1) s.ReleaseMode = 0;  // a change after the first frame does not switch the form
      blades += Count(s2kIceBlade);
    });
    EXPECT_EQ(f1->MoveName, k.Name);
    if (k.Skip != 0) {
      EXPECT_TRUE(Ran(r, k.Move, k.Skip));
    }
    if (k.Airborne) {
      EXPECT_FALSE(Ran(r, k.Move, 101)) << "started in the air it skips to 106";
    }
    EXPECT_EQ(s.BasicState, k.EndState);
    EXPECT_EQ(blades > 0, k.Mode != 0);
  }
}

TEST_F(Tsarah2SpecialTest, TheExSlashDivesIntoTheIceStrikeOnlyWhenStartedOutsideReleaseMode) {
  for (const int32_t mode : {0, 1}) {
    SCOPED_TRACE(mode);
    ClearObjects();
    f1->Clear();
    s.ReleaseMode = mode;
    s.Airborne = 0;
    s.Y = 370;
    s.X = 200;
    s.HitBoxHits = 0;
    const auto r = Run(29, 600, [&] {
      o.X = f1->OppX = s.X - 60;  // behind her, where the strike lands
      f1->OppBodyTop = 300;
    });
    EXPECT_EQ(f1->MoveName, "月下氷刃");
    EXPECT_EQ(Ran(r, 29, 253), mode == 0);
    EXPECT_EQ(Ran(r, 29, 101), mode != 0);
    if (mode == 0) {
      ASSERT_EQ(f1->Hits.size(), 1u);
      const HitArgs want{bsLaunched, 421, 65, -1, 370, 4, 29, 2, 0};
      EXPECT_EQ(ArgsOf(f1->Hits.front()), want);
      EXPECT_EQ(s.HitBoxHits, -1);  // the strike counts its hit
      EXPECT_EQ(r.back(), std::make_pair(0, 278));
    } else {
      EXPECT_TRUE(std::none_of(f1->Hits.begin(), f1->Hits.end(), [](const THitSpec& h) { return h.Damage == 421; }));
      EXPECT_EQ(s.BasicState, bsLanding);
    }
  }
}

TEST_F(Tsarah2SpecialTest, TheCounterTurnsAntiAirAgainstARisingOpponentAndOtherwiseDashesWithItsBox) {
  // Against an opponent in the air with VelocityY below 3: the claw rush as 106,
  // invulnerable to frame 59.
  o.Airborne = 1;
  o.VelocityY = 2;
  std::vector<std::pair<int32_t, int32_t>> invulnerable;
  auto r = Run(105, 400, [&] {
    if (s.Invulnerable != 0) invulnerable.emplace_back(s.Move, s.MoveFrame);
  });
  EXPECT_TRUE(Ran(r, 106, 10));
  EXPECT_EQ(f1->MoveName, "雪柳");
  EXPECT_EQ(invulnerable.back(), std::make_pair(106, 58)) << "seen before each frame: frame 59 ends it";
  // On the ground: the box at 16; without its hit the move ends on the frame after 44.
  ClearObjects();
  o.Airborne = 0;
  s.Y = 370;
  s.Airborne = 0;
  f1->OppX = 2000;
  int32_t boxFrame = 0;
  r = Run(105, 400, [&] {
    if (boxFrame == 0 && Count(s2kCounterBox) > 0) boxFrame = s.MoveFrame;
  });
  EXPECT_EQ(f1->MoveName, "白椿");
  EXPECT_EQ(boxFrame, 16);
  EXPECT_EQ(r.back(), std::make_pair(0, 101));
  // With its hit it throws four ice spears and ends at 99.
  ClearObjects();
  int32_t spears = 0;
  r = Run(105, 400, [&] {
    if (s.MoveFrame == 30) f1->GuardCancelHit = 1;
    spears += Count(s2kIceSpear);
    for (TBattleObject& b : BattleObjects[1])
      if (b.Kind == s2kIceSpear) b.Kind = 0;
  });
  EXPECT_EQ(spears, 4);
  EXPECT_EQ(r.back(), std::make_pair(0, 99));
}

// --- the super ---------------------------------------------------------------------------

class Tsarah2SuperTest : public Tsarah2SpecialTest {
 protected:
  // The super against an opponent kept just ahead of her (`grab`) or far away; from the
  // launch on it is in the air and falls past y 259 after frame 420 (`oppFlies`), or
  // stays on the ground.
  std::vector<std::pair<int32_t, int32_t>> Super(bool grab, bool oppFlies = true) {
    frozen.clear();
    return Run(66, 900, [&, grab, oppFlies] {
      f1->OppX = o.X = grab ? s.X + 15 * s.SpriteDir : s.X + 400;
      f1->OppBodyTop = 300;
      if (o.Frozen != 0 && s.MoveFrame > 100) frozen.push_back(s.MoveFrame);  // not the flash's
      if (s.MoveFrame >= 359 && s.MoveFrame < 451) {
        o.Airborne = oppFlies ? 1 : 0;
        o.VelocityY = oppFlies ? 3 : 0;
        o.Y = oppFlies && s.MoveFrame > 420 ? 300 : 370;
      }
    });
  }
  std::vector<int32_t> frozen;
};

TEST_F(Tsarah2SuperTest, AMissedGrabStopsAt135AndStandsAt182) {
  const auto r = Super(false);
  EXPECT_TRUE(Ran(r, 66, 150)) << "135 jumps to 150";
  EXPECT_FALSE(Ran(r, 66, 136));
  EXPECT_TRUE(Ran(r, 66, 151));
  EXPECT_EQ(r.back(), std::make_pair(0, 182));
  EXPECT_EQ(s.BasicState, bsStand);
  EXPECT_TRUE(frozen.empty());
}

TEST_F(Tsarah2SuperTest, AGrabFreezesTheOpponentFrom130To230AndTheFinishTakesHalfTheStartChargeLessFifty) {
  s.Charge = 1000;
  const auto r = Super(true);
  EXPECT_TRUE(Ran(r, 66, 201));
  ASSERT_FALSE(frozen.empty());
  // Seen before each frame: frozen from the grab on 130 (which jumps to 200) until
  // frame 230 lets go.
  EXPECT_EQ(frozen.front(), 200);
  EXPECT_EQ(frozen.back(), 229);
  EXPECT_EQ(o.Frozen, 0);
  EXPECT_EQ(s.ObjectsFrozen, 0);
  EXPECT_EQ(r.back(), std::make_pair(0, 551));
  // The launch and the finishing blow (the rapid boxes' hits are left out here).
  std::vector<HitArgs> blows;
  for (const THitSpec& h : f1->Hits)
    if (h.Damage == 111 || h.Damage == 1150) blows.push_back(ArgsOf(h));
  ASSERT_EQ(blows.size(), 2u);
  EXPECT_EQ(blows[0].Stun, 800);
  EXPECT_EQ(blows[0].NewState, bsLaunched);
  EXPECT_EQ(blows[1].Stun, 1000 / 2 - 50);
  EXPECT_EQ(blows[1].HitY, 370 - 30);
  EXPECT_EQ(s.Charge, 500);
}

TEST_F(Tsarah2SuperTest, TheWaitEndsWhenTheOpponentIsNotInTheAirSoAGuardedLaunchStillEndsTheSuper) {
  f1->Result = hrGuarded;
  const auto r = Super(true, false);
  EXPECT_TRUE(Ran(r, 66, 451));
  EXPECT_EQ(r.back(), std::make_pair(0, 551));
}

TEST_F(Tsarah2SuperTest, TheWaitGivesUpAfter240FramesAndTheViewStaysOnTheStage) {
  CameraX = 179;
  const auto r = Run(66, 1200, [&] {
    f1->OppX = o.X = s.X + 15 * s.SpriteDir;
    f1->OppBodyTop = 300;
    if (s.MoveFrame >= 359) {
      o.Airborne = 1;  // hangs in the air, never falling
      o.VelocityY = -1;
      o.Y = 200;
    }
    EXPECT_GE(CameraX, 0);
    EXPECT_LE(CameraX, 180);
  });
  EXPECT_EQ(r.back(), std::make_pair(0, 551));
  EXPECT_EQ(f1->SuperWaitFrames, 240);
}

}  // namespace
