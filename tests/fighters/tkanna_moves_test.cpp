// Tkanna's moves as scripts: which hit boxes each move spawns on which frame, where
// and with which slot fields, the hits the moves deal themselves, the frames they end
// on; the combo table of move 66, the air throw and its stun drain. The moves run
// alone here (the move step only), so no object hits and nothing else moves.
#include <algorithm>
#include <cmath>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "fakes/battle_fakes.h"
#include "fighters/spawn_recorder.h"
#include "fighters/tkanna/tkanna.h"
#include "fighters/hit_args.h"
#include "fighters/tkanna/tkanna_data.h"
#include "state/game_state.h"

namespace {

// One spawn through an initialiser, as the move asked for it.
struct Spawn {
  int32_t Frame, Kind, X, Y, P4;
  float P5;
  int32_t Slot;
  TBattleObject Obj{};  // the slot as the frame that spawned it left it
};


// Records the spawns of Tkanna's own kinds and the hits her moves deal.
class RecordingKanna : public TSpawnRecorder<Tkanna> {
 public:
  using TSpawnRecorder<Tkanna>::TSpawnRecorder;
  void Spawned(int32_t kind, int32_t slot, const TSpawnArgs& a) override {
    Spawns.push_back({Self().MoveFrame, kind, a.X, a.Y, a.P4, a.P5.AsFloat(), slot, {}});
  }
  uint8_t DealHit(const THitSpec& hit) override {
    Hits.push_back(hit);
    HitFrames.push_back(Self().MoveFrame);
    return Result;
  }
  std::vector<Spawn> Spawns;
  std::vector<THitSpec> Hits;
  std::vector<int32_t> HitFrames;
  uint8_t Result = hrHit;
};

class KannaMoveTest : public FighterPairTest<RecordingKanna> {
 protected:
  void SetUp() override {
    FighterPairTest::SetUp();
    for (int p = 1; p <= 2; ++p) ResetPlayerRecord(p, true, 500, 0, 0);
    s.BasicState = o.BasicState = bsStand;
    o.HalfHeight = 45;
    Cache();
  }
  void Cache() {
    f1->OppX = o.X;
    f1->OppBodyTop = o.Y - 2 * o.HalfHeight + 10;
  }
  // Starts `move` and runs its move step until it ends or `frames` have run; the
  // spawns are recorded relative to the fighter's X at the start of their frame, with
  // their slot as that frame left it, and the row is emptied after every frame (no
  // object runs here, so none would free its slot). Returns the last frame the move
  // ran.
  int32_t Run(int32_t move, int32_t frames = 700) {
    f1->StartMove(move);
    return Continue(frames);
  }
  int32_t Continue(int32_t frames) {
    int32_t last = 0;
    for (int i = 0; i < frames && s.Move != 0; ++i) {
      const size_t before = f1->Spawns.size();
      const int32_t x = s.X;
      const int32_t running = s.Move;
      f1->UpdateMove();
      for (size_t k = before; k < f1->Spawns.size(); ++k) {
        relX.push_back(f1->Spawns[k].X - x);
        f1->Spawns[k].Obj = BattleObjects[1][f1->Spawns[k].Slot];
      }
      for (TBattleObject& b : BattleObjects[1]) b = TBattleObject{};
      last = s.MoveFrame;
      if (s.Move != running) break;
    }
    return last;
  }
  // The spawns of hit boxes (kinds that deal hits) as (frame, kind).
  std::vector<std::pair<int32_t, int32_t>> BoxFrames(std::initializer_list<int32_t> kinds) const {
    std::vector<std::pair<int32_t, int32_t>> out;
    for (const Spawn& sp : f1->Spawns) {
      if (std::find(kinds.begin(), kinds.end(), sp.Kind) != kinds.end()) out.emplace_back(sp.Frame, sp.Kind);
    }
    return out;
  }
  TPlayerStatus& s = PlayerStatus[1];
  TPlayerStatus& o = PlayerStatus[2];
  TPlayerControl& c = PlayerControl[1];
  std::vector<int32_t> relX;
};

// --- the hit boxes of the normal and special moves -------------------------------------

struct BoxCase {
  const char* Name;
  int32_t Move;
  bool Air;          // started in the air (Y 300)
  int32_t OppX;      // the opponent's X (the fighter stands at 180)
  int32_t Frame;     // frame of the box
  int32_t Kind;
  int32_t X, Y;      // spawn arguments: X relative to the fighter's X, Y relative to her Y
  bool Absolute;     // the arguments are a point of the stage (else an offset)
  int32_t Damage, Stun, GuardMask, Width, Height, AnchorX, AnchorY, Variant, Work3;  // −1: the kind's own
  int32_t EndFrame;  // 0: does not end within the run
};

class KannaBoxTest : public KannaMoveTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(KannaBoxTest, SpawnsItsBoxOnItsFrameWithItsFieldsAndEndsOnItsFrame) {
  const BoxCase& k = GetParam();
  o.X = k.OppX;
  if (k.Air) {
    s.Y = 300;
    s.Airborne = 1;
    s.AirTime = 20;
    s.VelocityY = 3;
  }
  Cache();
  const int32_t end = Run(k.Move, 300);
  const auto it = std::find_if(f1->Spawns.begin(), f1->Spawns.end(), [&](const Spawn& sp) { return sp.Kind == k.Kind; });
  ASSERT_NE(it, f1->Spawns.end()) << k.Name;
  const size_t i = static_cast<size_t>(it - f1->Spawns.begin());
  EXPECT_EQ(it->Frame, k.Frame) << k.Name;
  EXPECT_EQ(k.Absolute ? relX[i] : it->X, k.X) << k.Name;
  if (k.Y != -1) {
    EXPECT_EQ(k.Absolute ? it->Y - s.Y : it->Y, k.Y) << k.Name;
  }
  const TBattleObject& b = it->Obj;
  auto check = [&](int32_t want, int32_t have, const char* field) {
    if (want >= 0) {
      EXPECT_EQ(have, want) << k.Name << " " << field;
    }
  };
  check(k.Damage, b.Damage, "Damage");
  check(k.Stun, b.Stun, "Stun");
  check(k.GuardMask, b.GuardMask, "GuardMask");
  check(k.Width, b.Width, "Width");
  check(k.Height, b.Height, "Height");
  check(k.AnchorX, b.AnchorX, "AnchorX");
  check(k.AnchorY, b.AnchorY, "AnchorY");
  check(k.Variant, b.Variant, "Variant");
  check(k.Work3, b.Work3.AsInt(), "Work3");
  if (k.EndFrame > 0) {
    EXPECT_EQ(end, k.EndFrame) << k.Name;
    EXPECT_EQ(s.Move, 0) << k.Name;
  } else {
    EXPECT_NE(s.Move, 0) << k.Name;
  }
}

constexpr int32_t _ = -1;
INSTANTIATE_TEST_SUITE_P(
    Moves, KannaBoxTest,
    ::testing::Values(
        BoxCase{"StandAClose", 1, false, 220, 6, 6, 20, -35, true, _, _, _, _, _, _, _, _, _, 19},
        BoxCase{"StandAFar", 1, false, 221, 56, 1, 30, -55, true, _, _, _, _, _, _, _, _, _, 67},
        BoxCase{"StandB", 2, false, 260, 10, 2, 37, -55, true, _, _, _, _, _, _, _, _, _, 27},
        BoxCase{"StandC", 3, false, 260, 15, 3, 19, -55, true, _, _, _, _, _, _, _, _, _, 43},
        BoxCase{"CrouchA", 4, false, 260, 4, 6, 23, -5, true, 84, _, 5, 30, _, 15, _, _, _, 15},
        BoxCase{"CrouchB", 5, false, 260, 8, 1, 41, -30, true, 111, 91, 4, 44, _, 22, _, _, _, 19},
        BoxCase{"CrouchC", 6, false, 260, 10, 5, 0, 0, false, _, _, _, _, _, _, _, _, _, 36},
        BoxCase{"AirALate", 7, true, 260, 6, 4, 40, -25, false, 77, _, _, _, 30, _, 15, 4, _, 17},
        BoxCase{"AirB", 8, true, 260, 10, 4, 38, -38, false, 121, _, _, _, _, _, _, 4, _, 22},
        BoxCase{"AirC", 9, true, 260, 12, 4, 36, -35, false, 168, 83, _, 48, 70, 24, 35, 4, 4, 0},
        BoxCase{"Souga", 24, false, 300, 11, 31, 15, -44, true, _, _, _, _, _, _, _, _, _, 43},
        BoxCase{"Raijin", 21, false, 300, 12, 10, 30, -90, false, _, _, _, _, _, _, _, _, _, 99},
        BoxCase{"RaijinB", 22, false, 300, 12, 10, 10, -95, false, _, _, _, _, _, _, _, _, _, 99},
        BoxCase{"RaijinEx", 23, false, 300, 12, 16, -10, -95, false, _, _, _, _, _, _, _, _, _, 250},
        BoxCase{"SangetsuEx", 29, false, 300, 18, 37, -50, -50, true, _, _, _, _, _, _, _, _, _, 45},
        BoxCase{"GuardCancel", 105, false, 300, 18, 41, -40, -50, true, _, _, _, _, _, _, _, _, _, 48},
        BoxCase{"Zangetsu", 110, false, 300, 15, 35, 62, _, true, _, _, _, 76, 38, 40, 20, _, _, 52}),
    [](const ::testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.Name); });

// Moves 22 and 23 run frames 3 to 5 twice; 23 also holds in its flash's pause.
TEST_F(KannaMoveTest, TheStrongerBladesComeLater) {
  for (const auto& [move, ticks] : {std::pair{21, 12}, std::pair{22, 15}, std::pair{23, 27}}) {
    ResetPlayerRecord(1, true, 500, 0, 0);
    f1->Spawns.clear();
    f1->StartMove(move);
    int32_t n = 0;
    while (f1->Spawns.empty() && n < 100) {
      f1->UpdateMove();
      ++n;
    }
    EXPECT_EQ(n, ticks) << move;
    for (TBattleObject& b : BattleObjects[1]) b = TBattleObject{};
  }
}

TEST_F(KannaMoveTest, AirAEarlyInTheJumpTakesTheEarlyVersionAndEndsInTheAirWithRank3) {
  s.Y = 300;
  s.Airborne = 1;
  s.AirTime = 4;
  s.VelocityY = -5;
  EXPECT_EQ(Run(7), 67);
  ASSERT_EQ(BoxFrames({4}), (std::vector<std::pair<int32_t, int32_t>>{{56, 4}}));
  EXPECT_EQ(f1->Spawns[0].Y, -50);
  EXPECT_EQ(f1->Spawns[0].Obj.Damage, 80);
  EXPECT_EQ(s.BasicState, bsAirborne);
  EXPECT_EQ(c.ActionRank, 3);
}

// The moves in the air end on landing (or on their last frame, still in the air), and
// the jump's drift moves the fighter on that frame too.
TEST_F(KannaMoveTest, AirMovesEndOnLandingOrTheirLastFrameAndStillDrift) {
  struct Case {
    int32_t Move, EndFrame;
    bool Lands;
    int32_t AirTime;  // 20: late in the jump; 4: early (airborne A's early version)
    int32_t State;
  };
  const Case cases[] = {
      {7, 8, true, 20, bsStand},      {8, 5, true, 20, bsStand},      {9, 40, true, 20, bsLanding},
      {22, 25, true, 20, bsAirborne}, {24, 60, true, 20, bsStand},    {7, 17, false, 20, bsAirborne},
      {7, 67, false, 4, bsAirborne},  {8, 22, false, 20, bsAirborne}, {24, 193, false, 20, bsAirborne},
  };
  for (const Case k : cases) {
    ResetPlayerRecord(1, true, 500, 0, 0);
    s.BasicState = bsAirborne;
    s.Y = 300;
    s.Airborne = 1;
    s.AirTime = k.AirTime;
    f1->StartMove(k.Move);
    s.VelocityX = 3;  // move 22 sets its own 3 × SpriteDir on frame 19
    while (s.Move != 0 && s.MoveFrame < k.EndFrame - 1) f1->UpdateMove();
    ASSERT_EQ(s.MoveFrame, k.EndFrame - 1) << k.Move;
    ASSERT_NE(s.Move, 0) << k.Move;
    if (k.Lands) {
      s.Airborne = 0;
      s.Y = GroundY;
    }
    const int32_t x = s.X;
    f1->UpdateMove();
    EXPECT_EQ(s.Move, 0) << k.Move << " frame " << k.EndFrame;
    EXPECT_EQ(s.BasicState, k.State) << k.Move << " frame " << k.EndFrame;
    EXPECT_EQ(s.X - x, 3) << k.Move << " frame " << k.EndFrame;
  }
}

TEST_F(KannaMoveTest, CrouchingMovesReturnToTheCrouchAtFrame8) {
  for (const int32_t move : {4, 5, 6}) {
    Run(move);
    EXPECT_EQ(s.BasicState, bsCrouch) << move;
    EXPECT_EQ(s.StateFrame, 8) << move;
  }
}

TEST_F(KannaMoveTest, CrouchingCJumpsOnlyAfterAHitWithUpHeld) {
  struct Case {
    bool Hit, Up;
    int32_t Frame;  // frame the up is held from
    bool Jumps;
  };
  for (const Case k : {Case{true, true, 19, true}, Case{true, true, 35, true}, Case{false, true, 19, false},
                       Case{true, false, 19, false}, Case{true, true, 36, false}}) {
    ResetPlayerRecord(1, true, 500, 0, 0);
    s.BasicState = bsCrouch;
    f1->StartMove(6);
    int32_t jumped = 0;
    for (int f = 1; f <= 40 && s.Move != 0; ++f) {
      if (f == 11) s.MoveHit = k.Hit ? 1 : 0;
      c.KeyUp = k.Up && f >= k.Frame ? 1 : 0;
      f1->UpdateMove();
      if (s.Move == 0 && s.BasicState == bsAirborne) jumped = f;
    }
    EXPECT_EQ(jumped != 0, k.Jumps) << k.Frame << k.Hit << k.Up;
    if (k.Jumps) {
      EXPECT_EQ(jumped, k.Frame);
      EXPECT_EQ(s.HitStunFrames, 1);
      EXPECT_EQ(c.ActionRank, 40);
      EXPECT_EQ(s.SpecialTimer, 0);
      const bool emitter = std::any_of(std::begin(BattleObjects[1]), std::end(BattleObjects[1]),
                                       [](const TBattleObject& b) { return b.Kind == okAfterImageEmitter; });
      EXPECT_TRUE(emitter);
    }
    for (auto& b : BattleObjects[1]) b = TBattleObject{};
  }
}

// Numbers without a routine end the move at once; the empty routine of 30-32 keeps
// the fighter in the move, its frame counting on.
TEST_F(KannaMoveTest, MovesWithoutARoutineEndAtOnceAndTheEmptyOnesRunOn) {
  struct Case {
    int32_t Move;
    bool RunsOn;
  };
  for (const Case k : {Case{30, true}, Case{31, true}, Case{32, true}, Case{11, false}, Case{67, false},
                       Case{0x7FFF, false}, Case{-3, false}}) {
    s.Move = k.Move;
    s.MoveFrame = 0;
    for (int i = 0; i < 3; ++i) f1->UpdateMove();
    EXPECT_EQ(s.Move, k.RunsOn ? k.Move : 0) << k.Move;
    if (k.RunsOn) {
      EXPECT_EQ(s.MoveFrame, 3) << k.Move;
    }
    s.Move = 0;
  }
}

// A move that hides the overlay shows the 1×1 cell at (8, −29) on layer 99, unless
// it says where.
TEST_F(KannaMoveTest, AMoveHidesTheOverlayWithTheHiddenPlacement) {
  struct Case {
    const char* Name;
    int32_t Move;
    bool AirThrow;  // air C with down held, seizing an airborne opponent
    int32_t Frame;  // MoveFrame after the frame that hides it
    int32_t Sheet, Dx, Dy, Layer;
  };
  const Case cases[] = {
      {"the throw's grab", 9, true, 103, 3, 8, -29, 99},  {"Oboro Mai fading", 68, false, 21, 3, 1, -42, 99},
      {"the guard cancel", 105, false, 13, 3, 8, -29, 99}, {"the vanishing step", 27, false, 13, 4, 8, -29, 99},
      {"the EX blade rising", 23, false, 12, 4, 8, -29, 99}, {"the pose sequence", 101, false, 1, 4, 9, -19, 102},
  };
  for (const Case& k : cases) {
    for (int p = 1; p <= 2; ++p) ResetPlayerRecord(p, true, 500, 0, 0);
    for (TBattleObject& b : BattleObjects[1]) b = TBattleObject{};
    s.BasicState = o.BasicState = bsStand;
    o.X = s.X + 60;
    c.AxisY = 0;
    if (k.AirThrow) {
      for (TPlayerStatus* p : {&s, &o}) {
        p->BasicState = bsAirborne;
        p->Airborne = 1;
        p->Y = 300;
        p->AirTime = 20;
      }
      o.X = s.X + 20;
      c.AxisY = 1;
    }
    Cache();
    f1->StartMove(k.Move);
    for (int i = 0; i < 300 && s.Move != 0 && s.MoveFrame != k.Frame; ++i) f1->UpdateMove();
    ASSERT_EQ(s.MoveFrame, k.Frame) << k.Name;
    EXPECT_EQ(f1->OverlaySheet, k.Sheet) << k.Name;
    EXPECT_EQ(f1->OverlayRect, (TRect{0, 0, 1, 1})) << k.Name;
    EXPECT_EQ(f1->OverlayOffsetX, k.Dx) << k.Name;
    EXPECT_EQ(f1->OverlayOffsetY, k.Dy) << k.Name;
    EXPECT_EQ(f1->OverlayLayer, k.Layer) << k.Name;
    EXPECT_FLOAT_EQ(f1->OverlayAngle, 0.0f) << k.Name;
  }
  c.AxisY = 0;
}

// --- the air throw ------------------------------------------------------------------------

class KannaThrowTest : public KannaMoveTest {
 protected:
  void SetUp() override {
    KannaMoveTest::SetUp();
    s.BasicState = bsAirborne;
    s.Y = 300;
    s.Airborne = 1;
    s.AirTime = 20;
    o.X = s.X + 20;
    o.Y = 310;
    o.Airborne = 1;
    o.BasicState = bsAirborne;
    Cache();
  }
};

TEST_F(KannaThrowTest, AirCWithDownHeldSeizesAnAirborneOpponentAndDrainsItsStunBeforeTheRelease) {
  c.AxisY = 1;
  f1->StartMove(9);
  f1->UpdateMove();
  ASSERT_EQ(s.Move, mvThrow);
  EXPECT_EQ(s.MoveFrame, 0);
  EXPECT_EQ(c.ActionRank, 99);
  const int32_t stun = o.StunGauge;
  std::vector<int32_t> lockedFrames;
  for (int i = 0; i < 200 && s.Move == mvThrow; ++i) {
    f1->UpdateMove();
    if (PlayerControl[2].InputLocked != 0) lockedFrames.push_back(s.MoveFrame);
    if (s.MoveFrame == 103) {
      EXPECT_EQ(o.BasicState, bsThrown);
      EXPECT_EQ(o.HitStunFrames, 2);
      EXPECT_EQ(o.X, s.X + 33);
      EXPECT_EQ(s.Invulnerable, 1);
      EXPECT_EQ(effects.Spawned.back(), (SpawnedEffect{1, o.X + 15, s.Y - 40, 1}));
    }
  }
  ASSERT_FALSE(lockedFrames.empty());
  EXPECT_EQ(lockedFrames.front(), 103);
  EXPECT_EQ(lockedFrames.back(), 131);
  // 30 carried frames at 2 each; the release hit is recorded here, not dealt.
  EXPECT_EQ(o.StunGauge, stun - 60);
  ASSERT_EQ(f1->Hits.size(), 1u);
  EXPECT_EQ(f1->HitFrames[0], 132);
  EXPECT_EQ(ArgsOf(f1->Hits[0]), (HitArgs{bsThrown, 261, 180, -5, s.Y, 4, 24, 7, 1}));
  EXPECT_EQ(s.Move, 0);
  EXPECT_EQ(PlayerControl[2].InputLocked, 0);
}

TEST_F(KannaThrowTest, TheReleaseSendsAVictimNearTheGroundDownFastAndTumblesAHigherOne) {
  c.AxisY = 1;
  f1->StartMove(9);
  f1->UpdateMove();
  ASSERT_EQ(s.Move, mvThrow);
  while (s.MoveFrame < 131) f1->UpdateMove();
  // Frame 132 carries the victim by (−4, 8) after the release's events.
  for (const bool low : {true, false}) {
    const int32_t keepFrame = s.MoveFrame;
    const int32_t keepY = o.Y;
    o.Y = low ? 360 : 300;
    f1->UpdateMove();
    EXPECT_EQ(o.Airborne, 1);
    EXPECT_EQ(o.JumpVelocity, low ? 12 : 11) << low;
    EXPECT_EQ(o.VelocityX, low ? 2 : 1) << low;
    if (low) {
      EXPECT_EQ(o.StateFrame, 2);
    } else {
      EXPECT_FLOAT_EQ(o.SpriteAngle, -0.16f);
    }
    s.Move = mvThrow;
    s.MoveFrame = keepFrame;
    o.Y = keepY;
  }
}

TEST_F(KannaThrowTest, NoThrowWithoutDownOrAgainstAGroundedOrGuardingOpponent) {
  struct Case {
    int16_t AxisY;
    uint8_t OppAirborne, GuardStance;
    int32_t OppDx;
  };
  for (const Case k : {Case{0, 1, 0, 20}, Case{1, 0, 0, 20}, Case{1, 1, 1, 20}, Case{1, 1, 0, 60}}) {
    s.Move = 0;
    o.Airborne = k.OppAirborne;
    o.GuardStance = k.GuardStance;
    o.X = s.X + k.OppDx;
    Cache();
    c.AxisY = k.AxisY;
    f1->StartMove(9);
    f1->UpdateMove();
    EXPECT_EQ(s.Move, 9) << k.AxisY << int(k.OppAirborne) << int(k.GuardStance) << k.OppDx;
  }
}

// --- move 66 ------------------------------------------------------------------------------

class KannaSuperTest : public KannaMoveTest {
 protected:
  void SetUp() override {
    KannaMoveTest::SetUp();
    o.X = 300;
    Cache();
  }
  // Move 66 from the start of its combo (the catch has hit), strong form or not.
  void StartCombo(bool strong) {
    f1->StartMove(mvSuper);
    s.MoveFrame = 199;
    s.HitStunFrames = strong ? 1 : 0;
    s.Invulnerable = 1;
  }
};

TEST_F(KannaSuperTest, TheComboSpawnsItsSeriesBoxesOnTheTablesFramesAndPoints) {
  o.X = s.X + 40;  // close enough: the chase does not step
  Cache();
  StartCombo(false);
  const int32_t x0 = s.X;
  Continue(200);
  struct Box {
    int32_t Frame, G, F;
  };
  const std::vector<Box> want{{217, 52, -30}, {224, 52, -30}, {231, 42, -70}, {240, 62, -60}, {243, 52, -60},
                              {252, 42, -60}, {259, 52, -30}, {267, 52, -30}, {271, 52, -60}, {281, 52, -60},
                              {284, 42, -30}, {296, 72, -60}, {299, 52, -30}, {312, 62, -40}, {316, 52, -60},
                              {329, 52, -30}, {332, 52, -30}, {348, 52, -60}, {351, 52, -60}};
  std::vector<Box> got;
  for (size_t i = 0; i < f1->Spawns.size(); ++i) {
    const Spawn& sp = f1->Spawns[i];
    if (sp.Kind != kkSeriesBox) continue;
    // The box stands at X + g after the keyframe's step forward.
    got.push_back({sp.Frame, sp.X - x0, sp.Y - s.Y});
  }
  ASSERT_EQ(got.size(), want.size());
  // The steps forward of the table, summed up to each box.
  const std::vector<std::pair<int32_t, int32_t>> steps{{214, 1}, {217, 1}, {228, 2}, {240, 1}, {248, 1},
                                                       {252, 1}, {255, 1}, {259, 1}, {271, 1}, {278, 1},
                                                       {281, 1}, {293, 1}, {296, 1}, {308, 1}, {312, 1},
                                                       {326, 1}};
  for (size_t i = 0; i < want.size(); ++i) {
    int32_t walked = 0;
    for (const auto& [frame, n] : steps) walked += frame <= want[i].Frame ? n : 0;
    EXPECT_EQ(got[i].Frame, want[i].Frame) << i;
    EXPECT_EQ(got[i].G, want[i].G + walked) << "frame " << want[i].Frame;
    EXPECT_EQ(got[i].F, want[i].F) << "frame " << want[i].Frame;
  }
  // Every keyframe leaves the two trail copies, each before its new cell.
  const auto trails = std::count_if(f1->Spawns.begin(), f1->Spawns.end(),
                                    [](const Spawn& sp) { return sp.Kind == kkOverlayEcho; });
  EXPECT_EQ(trails, 40);
  // Frame 360 hands over to the rising blade at its frame 5, named as the super.
  EXPECT_EQ(s.Move, 21);
  EXPECT_EQ(s.MoveFrame, 4);
  EXPECT_EQ(s.HitReaction, 1);
  EXPECT_EQ(f1->MoveName, "散前謳歌");
  EXPECT_EQ(s.Invulnerable, 0);
  EXPECT_EQ(s.X, x0 + 17 + 3);  // the table's steps and frame 360's
}

TEST_F(KannaSuperTest, TheStrongFormLaunchesWithItsLastBoxAndEndsOnFrame644) {
  StartCombo(true);
  const int32_t end = Continue(700);
  EXPECT_EQ(end, 644);
  const auto last = std::find_if(f1->Spawns.rbegin(), f1->Spawns.rend(),
                                 [](const Spawn& sp) { return sp.Kind == kkSeriesBox; });
  ASSERT_NE(last, f1->Spawns.rend());
  EXPECT_EQ(last->Frame, 351);
  EXPECT_EQ(last->Obj.Variant, 3);
  EXPECT_EQ(f1->MoveName, "散前謳歌(真)");
  EXPECT_EQ(BoxFrames({kkFinisher}), (std::vector<std::pair<int32_t, int32_t>>{{570, kkFinisher}}));
  std::vector<int32_t> sparks;
  for (const Spawn& sp : f1->Spawns) {
    if (sp.Kind == kkSpinSpark) sparks.push_back(sp.Frame);
  }
  EXPECT_EQ(sparks, (std::vector<int32_t>{513, 524, 534, 544, 554, 564}));
  EXPECT_EQ(s.BasicState, bsStand);
}

TEST_F(KannaSuperTest, TheStrongFormIsDecidedByTheChargeOnFrameOne) {
  for (const int32_t charge : {899, 900}) {
    s.Charge = charge;
    f1->StartMove(mvSuper);
    f1->UpdateMove();
    EXPECT_EQ(s.HitStunFrames, charge >= 900 ? 1 : 0);
    for (int i = 0; i < 9; ++i) f1->UpdateMove();
    EXPECT_EQ(s.Charge, charge / 2);  // halved on frame 10
    EXPECT_EQ(f1->MoveName, "散前謳歌");
  }
}

TEST_F(KannaSuperTest, TheDashCatchesWithItsHitAndGoesOnAfterAGuard) {
  // The dash starts on frame 60 at 9 pixels a frame; the catch box reaches 42 ahead.
  o.X = s.X + 100;
  Cache();
  f1->Result = hrGuarded;
  f1->StartMove(mvSuper);
  std::vector<int32_t> tries;
  for (int i = 0; i < 120 && s.Move == mvSuper && s.MoveFrame < 85; ++i) {
    f1->OppX = o.X;
    const size_t before = f1->Hits.size();
    f1->UpdateMove();
    if (f1->Hits.size() > before) {
      tries.push_back(s.MoveFrame);
      EXPECT_EQ(s.HitPause, 4);
      EXPECT_EQ(o.HitPause, 8);
      o.HitPause = 0;
    }
  }
  ASSERT_FALSE(tries.empty());
  for (const int32_t f : tries) {
    EXPECT_GE(f, 61);
    EXPECT_LE(f, 67);
  }
  EXPECT_EQ(effects.Spawned.back().Kind, 6);
  EXPECT_EQ(ArgsOf(f1->Hits[0]), (HitArgs{bsHitStun, 133, 10, 1, s.Y - 50, 2, 99, 0, 1}));

  // A hit starts the combo and takes a juggled opponent out of its launch.
  ResetPlayerRecord(1, true, 500, 0, 0);
  f1->Hits.clear();
  f1->Result = hrHit;
  o.Juggled = 1;
  o.BasicState = bsLaunched;
  f1->StartMove(mvSuper);
  for (int i = 0; i < 120 && s.MoveFrame < 200; ++i) {
    f1->OppX = o.X;
    f1->UpdateMove();
  }
  ASSERT_EQ(s.MoveFrame, 200);
  EXPECT_EQ(effects.Spawned.back().Kind, 23);
  EXPECT_EQ(o.Juggled, 0);
  EXPECT_EQ(o.Airborne, 1);
  EXPECT_EQ(o.JumpVelocity, 1);
  EXPECT_EQ(o.BasicState, bsHitStun);
  EXPECT_EQ(s.Invulnerable, 1);
}

// --- move 68 ------------------------------------------------------------------------------

TEST_F(KannaSuperTest, OboroMaiFreezesTheOpponentThenStrikesAndHoldsItUntilFrame174) {
  s.Charge = 1000;
  f1->Result = hrLaunched;
  f1->StartMove(68);
  f1->UpdateMove();
  EXPECT_EQ(o.Frozen, 1);
  EXPECT_EQ(o.ObjectsFrozen, 1);
  EXPECT_EQ(s.Charge, 520);  // halved, then 20 more
  while (s.MoveFrame < 21) f1->UpdateMove();
  EXPECT_EQ(o.Frozen, 0);
  while (s.MoveFrame < 40) f1->UpdateMove();
  EXPECT_EQ(BoxFrames({kkCinematic}), (std::vector<std::pair<int32_t, int32_t>>{{29, kkCinematic}}));
  ASSERT_EQ(f1->Hits.size(), 1u);
  EXPECT_EQ(f1->HitFrames[0], 40);
  EXPECT_EQ(ArgsOf(f1->Hits[0]), (HitArgs{bsThrown, 295, 0, 0, s.Y - 30, 0, 0, 8, 0}));
  EXPECT_EQ(o.BasicState, bsThrown);
  EXPECT_EQ(o.HitStunFrames, 2);
  EXPECT_EQ(o.Y, GroundY);
  while (s.MoveFrame < 173) {
    f1->UpdateMove();
    ASSERT_EQ(PlayerControl[2].InputLocked, 1) << s.MoveFrame;
  }
  f1->UpdateMove();
  EXPECT_EQ(PlayerControl[2].InputLocked, 0);
  EXPECT_EQ(Continue(200), 264);
  EXPECT_EQ(s.BasicState, bsStand);
}

TEST_F(KannaSuperTest, OboroMaiGuardedPushesTheOpponentBackAndRecoversOnFrame364) {
  f1->Result = hrGuarded;
  f1->StartMove(68);
  const int32_t oppX = o.X;
  while (s.MoveFrame < 39) f1->UpdateMove();
  f1->UpdateMove();
  EXPECT_EQ(s.MoveFrame, 300);
  EXPECT_EQ(o.HitPause, 40);
  EXPECT_EQ(o.X, oppX - 30);
  EXPECT_EQ(PlayerControl[2].InputLocked, 0);
  EXPECT_EQ(Continue(100), 364);
}

// --- the cells ----------------------------------------------------------------------------

// Every body cell a move shows is a cell of the table on the sheet the move selects, so
// the pictures drawn from the table are what the moves show.
TEST_F(KannaMoveTest, EveryMoveShowsCellsOfTheTableOnTheirSheets) {
  std::set<std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t>> known;
  for (const TKannaCell& k : KannaMoveCells) known.insert({k.Sheet, k.Rect.Left, k.Rect.Top, k.Rect.Right, k.Rect.Bottom});
  for (const TKannaCell& k : KannaCells) known.insert({k.Sheet, k.Rect.Left, k.Rect.Top, k.Rect.Right, k.Rect.Bottom});
  struct Case {
    int32_t Move;
    bool Air;
    int32_t OppDx;
    int32_t Charge;
  };
  for (const Case k : {Case{1, false, 20, 0}, Case{1, false, 80, 0}, Case{2, false, 80, 0}, Case{3, false, 80, 0},
                       Case{4, false, 80, 0}, Case{5, false, 80, 0}, Case{6, false, 80, 0}, Case{7, true, 80, 0},
                       Case{8, true, 80, 0}, Case{9, true, 80, 0}, Case{101, false, 80, 0}, Case{21, false, 80, 0},
                       Case{22, false, 80, 0}, Case{23, false, 80, 0}, Case{24, false, 80, 0}, Case{24, true, 80, 0},
                       Case{27, false, 80, 0}, Case{29, false, 80, 0}, Case{105, false, 80, 0},
                       Case{110, false, 80, 0}, Case{111, false, 80, 0}, Case{112, false, 80, 0},
                       Case{66, false, 80, 1000}, Case{68, false, 80, 1000}}) {
    ResetPlayerRecord(1, true, 500, 0, 0);
    s.BasicState = bsStand;
    s.Charge = k.Charge;
    o.X = s.X + k.OppDx;
    Cache();
    if (k.Air) {
      s.Y = 250;
      s.Airborne = 1;
      s.AirTime = 20;
    }
    f1->Result = hrLaunched;
    f1->StartMove(k.Move);
    for (int i = 0; i < 700 && s.Move != 0; ++i) {
      const TRect before = s.SpriteCell;
      f1->UpdateMove();
      if (k.Move == 66 && s.MoveFrame >= 61 && s.MoveFrame < 200) s.MoveFrame = 199;  // straight into the combo
      if (s.Move == 0) break;
      const TRect& cell = s.SpriteCell;
      if (cell == before) continue;
      EXPECT_TRUE(known.count({s.SheetIndex, cell.Left, cell.Top, cell.Right, cell.Bottom}) == 1)
          << "move " << k.Move << " frame " << s.MoveFrame << " sheet " << s.SheetIndex << " cell " << cell.Left
          << "," << cell.Top;
    }
  }
}

}  // namespace
