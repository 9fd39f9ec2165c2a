// Tserto's normals and throw: the chain windows, where and when each box is spawned,
// the end frames, crouch C's jump cancel, air C's slower fall, the landing of an air
// normal, standing C's throw and the throw's course.
#include <vector>

#include "fakes/battle_fakes.h"
#include "fighters/move_end_step.h"
#include "fighters/tserto/tserto.h"
#include "fighters/tserto/tserto_data.h"
#include "fighters/tserto_fixture.h"
#include "state/game_state.h"

namespace {

using namespace serto;

// Runs fighter 1's moves one UpdateMove at a time. It does not call Step, which the object tests
// use to age the boxes, so a test can compare a box with the spot where its move put it.
class TsertoMoveTest : public TsertoPairTest<Tserto> {
 protected:
  // Enters a move directly, past the input and chain checks. KeyUp and AxisX are zeroed because
  // crouch C's jump and standing C's throw depend on them. Speed, SpriteDir, Charge and the
  // opponent keep what the last case left, so a test that depends on them sets them after this
  // call.
  void Start(int32_t move, bool air = false) {
    for (auto& b : BattleObjects[1]) b = TBattleObject{};
    s.Move = move;
    s.MoveFrame = 0;
    s.HitPause = 0;
    s.Airborne = air ? 1 : 0;
    s.Y = air ? 250 : 370;
    s.MoveHit = 0;
    PlayerControl[1].KeyUp = 0;
    PlayerControl[1].AxisX = 0;
  }
  void Frame() { f1->UpdateMove(); }
  // Gives the first match in slot order, or null. The pointer goes into the live row, so the next
  // Start wipes what it points at.
  const TBattleObject* Find(int32_t kind) const {
    for (const TBattleObject& b : BattleObjects[1])
      if (b.Kind == kind) return &b;
    return nullptr;
  }
};

struct RankAt {
  int32_t Move;
  // Frames must rise within a row, since the test steps forward and never restarts the move
  // between pairs. Neighbouring pairs pin a change: air A's rank is 15 on frame 5 and 3 on frame
  // 6.
  std::vector<std::pair<int32_t, int32_t>> Ranks;  // (frame, ActionRank after it)
};

TEST_F(TsertoMoveTest, ChainWindowsByMoveAndFrame) {
  const RankAt cases[] = {
      {1, {{1, 6}, {7, 6}, {8, 2}, {10, 1}}},           // into crouch A from 8, stand A from 10
      {2, {{1, 9}, {8, 5}, {11, 4}, {19, 4}, {20, 3}}},  // into crouch B from 11, stand B from 20
      {3, {{1, 12}, {14, 7}, {18, 6}}},
      {4, {{1, 9}, {5, 3}, {11, 2}}},
      {5, {{1, 11}, {11, 5}}},
      {6, {{1, 12}, {18, 9}}},
      {7, {{1, 15}, {5, 15}, {6, 3}}},
      {8, {{1, 15}, {5, 6}, {13, 4}}},
      {9, {{1, 15}, {15, 9}}},
  };
  for (const RankAt& c : cases) {
    Start(c.Move, c.Move >= 7);
    int32_t f = 0;
    for (const auto& [frame, rank] : c.Ranks) {
      while (f < frame) {
        Frame();
        ++f;
      }
      EXPECT_EQ(PlayerControl[1].ActionRank, rank) << "move " << c.Move << " frame " << frame;
    }
  }
}

struct BoxAt {
  int32_t Move;
  int32_t Frame;
  int32_t Kind;
  int32_t Dx, Dy;  // from the fighter's position, x by SpriteDir
};

TEST_F(TsertoMoveTest, EachNormalSpawnsItsBoxOnItsFrameWhereItsRuleSays) {
  const BoxAt cases[] = {
      {1, 4, okLightBox, 33, -52},  {2, 8, okMediumBox, 39, -42}, {3, 1, okStandSlash, 38, -47},
      {4, 5, okLightBox, 25, -30},  {5, 1, okLowSlash, 32, -31},  {6, 14, okSweepBox, 45, -23},
      {7, 5, okAirABox, 16, -26},   {8, 5, okAirBSlash, 38, -38}, {9, 14, okAirCSlash, 30, -43},
  };
  for (const int32_t dir : {1, -1}) {
    for (const BoxAt& c : cases) {
      SCOPED_TRACE(testing::Message() << "move " << c.Move << " dir " << dir);
      Start(c.Move, c.Move >= 7);
      s.SpriteDir = dir;
      s.VelocityX = 0;
      s.VelocityY = 0;
      // Looks for the box after each earlier frame, so one spawned too soon fails too. A row with
      // frame 1 skips the loop: its box must be there after the first update.
      for (int f = 1; f < c.Frame; ++f) {
        Frame();
        ASSERT_EQ(Find(c.Kind), nullptr) << f;
      }
      Frame();
      const TBattleObject* b = Find(c.Kind);
      ASSERT_NE(b, nullptr);
      EXPECT_EQ(b->X, s.X + c.Dx * dir);
      EXPECT_EQ(b->Y, s.Y + c.Dy);
      EXPECT_EQ(b->Direction, dir);
      // Stand A and crouch A spawn the same okLightBox, but crouch A's carries damage 81 and guard
      // mask 5, so the move is tested before the kind.
      if (c.Move == 4) {
        EXPECT_EQ(b->Damage, 81);
        EXPECT_EQ(b->GuardMask, 5);
      } else if (c.Kind == okLightBox) {
        EXPECT_EQ(b->Damage, 73);
        EXPECT_EQ(b->GuardMask, 0);
      }
    }
  }
}

TEST_F(TsertoMoveTest, NormalsEndAfterTheirLastFrameStandingCrouchingOrOnLanding) {
  struct Case {
    int32_t Move, LastFrame, State;
  };
  for (const Case& c : {Case{1, 20, bsStand}, Case{2, 28, bsStand}, Case{3, 35, bsStand}, Case{4, 18, bsCrouch},
                        Case{5, 22, bsCrouch}, Case{6, 33, bsCrouch}}) {
    Start(c.Move);
    // The move still runs on its last frame and the next update ends it: stand A is still move 1
    // after frame 20 and 0 after frame 21.
    for (int f = 1; f <= c.LastFrame; ++f) {
      Frame();
      ASSERT_EQ(s.Move, c.Move) << "move " << c.Move << " frame " << f;
    }
    Frame();
    EXPECT_EQ(s.Move, 0) << c.Move;
    EXPECT_EQ(s.BasicState, c.State) << c.Move;
  }
  // An air normal ends at once on landing, straight into standing.
  Start(8, true);
  for (int f = 1; f <= 6; ++f) Frame();
  s.Airborne = 0;
  Frame();
  EXPECT_EQ(s.Move, 0);
  EXPECT_EQ(s.BasicState, bsStand);
}

// An air normal that starts on the frame the fighter has landed ends before its first
// frame does anything: no charge, no rank, no startup count.
TEST_F(TsertoMoveTest, AnAirNormalStartedOnTheGroundEndsOnItsFirstFrame) {
  for (const int32_t move : {7, 8, 9}) {
    Start(move, true);
    s.Airborne = 0;
    s.Charge = 100;
    s.RecoveryTimer = 0;
    Frame();
    EXPECT_EQ(s.Move, 0) << move;
    EXPECT_EQ(s.BasicState, bsStand) << move;
    EXPECT_EQ(PlayerControl[1].ActionRank, 0) << move;
    EXPECT_EQ(s.Charge, 100) << move;
    EXPECT_EQ(s.RecoveryTimer, 0) << move;
  }
}

// The standing and air normals move by their tail on the frame they end too, past
// their last frame or on landing (the standing tail slows on odd frames); the
// crouching ones do not move.
TEST_F(TsertoMoveTest, TheTailRunsOnTheFrameTheNormalEnds) {
  // The number after the inner braces is the update that ends the move: 21 follows stand A's last
  // frame 20, 29 stand B's 28 and 36 stand C's 35. The odd 21 and 29 expect 2 where the even 36
  // expects 3, which is the standing tail's slower step.
  const NormalEndStep cases[] = {
      {{"stand A", 1, false, 0, 0, 3}, 21, 2},
      {{"stand B", 2, false, 0, 0, 3}, 29, 2},
      {{"stand C", 3, false, 0, 0, 3}, 36, 3},
      {{"crouch A", 4, false, 0, 0, 0}, 19, 3},
      {{"air A past its end", 7, true, 0, 0, 3}, 18, 3},
      {{"air C past its end", 9, true, 0, 0, 3}, 34, 3},
      {{"air B landing", 8, true, 0, 6, 3}, 6, 3},
      {{"air A landing on its first frame", 7, true, 0, 1, 3}, 1, 3},
  };
  for (const NormalEndStep& k : cases) ExpectNormalEndStep(*f1, k);
}

TEST_F(TsertoMoveTest, CrouchCHighJumpsFromFrame18OnlyWithUpHeldAfterItsBoxConnected) {
  struct Case {
    uint8_t Connected;
    int16_t Up;
    bool Jumps;
  };
  for (const Case& c : {Case{1, 1, true}, Case{0, 1, false}, Case{1, 0, false}}) {
    Start(6);
    for (int f = 1; f <= 17; ++f) Frame();
    // Set by hand, because the sweep box that marks the connection is not stepped here.
    s.MoveHit = c.Connected;
    PlayerControl[1].KeyUp = c.Up;
    Frame();  // frame 18
    EXPECT_EQ(s.Move == 0, c.Jumps);
    if (c.Jumps) {
      EXPECT_EQ(s.BasicState, bsAirborne);
      EXPECT_EQ(s.JumpVelocity, -6);
      EXPECT_EQ(s.HitStunFrames, 1);
      // Rank 9 is what crouch C has on frame 18 without a jump too, so the jump leaves it as it
      // was.
      EXPECT_EQ(PlayerControl[1].ActionRank, 9);
      const TBattleObject* emitter = Find(okAfterImageEmitter);
      ASSERT_NE(emitter, nullptr);
      EXPECT_EQ(emitter->Work3.AsInt(), 999);
    }
  }
}

TEST_F(TsertoMoveTest, AirCStartedWhileFallingRestartsTheFallTwoSlower) {
  for (const int32_t vy : {3, -2}) {
    Start(9, true);
    s.VelocityY = vy;
    s.AirTime = 12;
    s.JumpVelocity = -7;
    Frame();
    // Y grows downward, so 3 is falling and -2 rising. Falling restarts the fall clock at 0 with 3
    // - 2 = 1 as the new speed; rising keeps 12 and -7.
    EXPECT_EQ(s.AirTime, vy > 0 ? 0 : 12);
    EXPECT_EQ(s.JumpVelocity, vy > 0 ? 1 : -7);
  }
}

TEST_F(TsertoMoveTest, StandingCWithADirectionThrowsAnOpponentInReachUnlessItGuards) {
  struct Case {
    int32_t Axis, OpponentX;
    uint8_t Guard;
    bool Throws;
  };
  for (const Case& c : {Case{1, 220, 0, true}, Case{-1, 220, 0, true}, Case{0, 220, 0, false},
                        Case{1, 220, 1, false}, Case{1, 300, 0, false}}) {
    SCOPED_TRACE(testing::Message() << c.Axis << " " << c.OpponentX << " " << int(c.Guard));
    Start(3);
    PlayerControl[1].AxisX = static_cast<int16_t>(c.Axis);
    o.X = c.OpponentX;
    o.GuardStance = c.Guard;
    f1->OppX = o.X;
    f1->OppBodyTop = o.Y - 80;
    Frame();
    EXPECT_EQ(s.Move, c.Throws ? mvThrow : 3);
    EXPECT_EQ(Find(okStandSlash) == nullptr, c.Throws);
    if (c.Throws) {
      // The change of move uses up this update: the throw stands at frame 0 and its first frame
      // comes with the next call.
      EXPECT_EQ(s.MoveFrame, 0);
      EXPECT_EQ(PlayerControl[1].ActionRank, 30);
    }
  }
  o.GuardStance = 0;
}

TEST_F(TsertoMoveTest, TheThrowCarriesTheOpponentFlingsItOn129HitsOn134AndEndsAfter142) {
  Start(mvThrow);
  o.X = 230;
  f1->OppX = o.X;
  f1->OppBodyTop = o.Y - 80;
  const int32_t hp = o.HP;
  Frame();
  Frame();  // frame 2
  EXPECT_EQ(s.SheetIndex, 2);
  EXPECT_EQ(PlayerControl[1].ActionRank, 99);
  EXPECT_EQ(s.DrawShiftX, -6);
  for (int f = 3; f <= 6; ++f) Frame();
  // A catch moves the counter into the 100s, so the sixth update reads 102. The frame numbers
  // below are counter values, not updates since the start.
  ASSERT_EQ(s.MoveFrame, 102);  // it connected
  EXPECT_EQ(o.BasicState, bsThrown);
  EXPECT_EQ(o.X, 243);
  EXPECT_EQ(s.VelocityX, 6);
  EXPECT_EQ(PlayerControl[2].InputLocked, 1);
  while (s.MoveFrame < 115) Frame();
  EXPECT_EQ(s.SpriteDir, -1);  // the thrower turns
  EXPECT_EQ(s.SheetIndex, 1);
  while (s.MoveFrame < 128) Frame();
  EXPECT_EQ(Find(okHoldGuard), nullptr);
  Frame();  // 129
  EXPECT_EQ(s.Facing, -1);
  const TBattleObject* release = Find(okHoldGuard);
  ASSERT_NE(release, nullptr);
  // The guard watches for the move number in Work3 and lets go once the thrower's move differs. 0
  // cannot equal the running throw, so it has nothing to wait for.
  EXPECT_EQ(release->Work3.AsInt(), 0);  // released on its first update
  while (s.MoveFrame < 134) Frame();
  EXPECT_EQ(PlayerControl[2].InputLocked, 0);
  EXPECT_EQ(s.Invulnerable, 0);
  EXPECT_LT(o.HP, hp);
  while (s.MoveFrame < 142) Frame();
  EXPECT_EQ(s.Move, mvThrow);  // frame 142 still runs
  // NoPush stays on through frame 142 and is given back by the update that ends the throw.
  EXPECT_EQ(s.NoPush, 1);
  Frame();  // after it, the throw ends
  EXPECT_EQ(s.NoPush, 0);
  EXPECT_EQ(s.Move, 0);
  EXPECT_EQ(s.BasicState, bsStand);
}

TEST_F(TsertoMoveTest, AThrowThatFindsNoBodyWhiffsAndEndsOnFrame38) {
  Start(mvThrow);
  f1->OppX = 480;
  f1->OppBodyTop = o.Y - 80;
  // Updates 1 to 37 must still be in the throw; the 38th, after the loop, ends it.
  for (int f = 1; f < 38; ++f) {
    Frame();
    ASSERT_EQ(s.Move, mvThrow) << f;
  }
  EXPECT_EQ(s.SpriteCell, SertoCell("throw 1"));
  Frame();
  EXPECT_EQ(s.Move, 0);
  EXPECT_EQ(s.BasicState, bsStand);
}

}  // namespace
