// Teigen's basic states through the state step alone (no gravity runs here; a landing
// is made by clearing Airborne): the hopping dash that lands in the crouch, the back
// step, the jump and the high jump out of the crouching heavy's cancel, and the fields
// the state step clears.
#include <string>
#include <vector>

#include "fakes/battle_fakes.h"
#include "fighters/teigen/teigen.h"
#include "platform/files.h"
#include "state/game_state.h"

namespace {

using namespace eigen;

class TeigenStateTest : public FighterPairTest<Teigen> {
 protected:
  void SetUp() override {
    FighterPairTest::SetUp();
    s.X = 180;
    PlayerStatus[2].X = 320;
  }
  // Enters `state` at StateFrame 0 and runs the state step until StateFrame reaches
  // `frame` (at most 200 steps).
  void Enter(int32_t state) {
    s.Move = 0;
    s.HitPause = 0;
    s.BasicState = state;
    s.StateFrame = 0;
  }
  void RunTo(int32_t frame) {
    for (int i = 0; i < 200 && s.StateFrame < frame; ++i) f1->UpdateState();
  }
  int32_t Count(int32_t kind) const {
    int32_t n = 0;
    for (const TBattleObject& o : BattleObjects[1]) n += o.Kind == kind;
    return n;
  }
  TPlayerStatus& s = PlayerStatus[1];
  TPlayerControl& c = PlayerControl[1];
};

// The forward dash hops at 5 (6 in release mode 1, 7 in mode 2), slows by one at frame
// 10 and lands in the crouch at frame 46 keeping ActionRank 2.
TEST_F(TeigenStateTest, HopDashLandsInTheCrouch) {
  for (const int32_t mode : {0, 1, 2}) {
    SCOPED_TRACE(mode);
    for (auto& o : BattleObjects[1]) o = TBattleObject{};
    s.ReleaseMode = mode;
    s.Airborne = 0;
    Enter(bsDashForward);
    RunTo(1);
    EXPECT_EQ(s.Airborne, 1);
    EXPECT_EQ(s.JumpVelocity, -3);
    EXPECT_EQ(s.VelocityX, 5 + mode);
    EXPECT_EQ(c.ActionRank, 9);
    EXPECT_EQ(Count(okAfterImageEmitter), 1);
    RunTo(12);
    EXPECT_EQ(s.VelocityX, 4 + mode);
    EXPECT_EQ(c.ActionRank, 2);
    s.Airborne = 0;
    f1->UpdateState();
    EXPECT_EQ(s.BasicState, bsCrouch);
    EXPECT_EQ(s.StateFrame, 46);
    EXPECT_EQ(c.ActionRank, 2);
    EXPECT_EQ(s.VelocityX, 0);
  }
}

// The back step: 16 frames of 6 pixels back, after-images on frames 3, 7, 11, 15 and
// 19, standing again at frame 22; invulnerable from its first frame in release mode 2.
TEST_F(TeigenStateTest, BackStepMovesBackWithAfterImages) {
  for (const int32_t mode : {0, 2}) {
    SCOPED_TRACE(mode);
    for (auto& o : BattleObjects[1]) o = TBattleObject{};
    s.ReleaseMode = mode;
    s.X = 300;
    s.Invulnerable = 0;
    Enter(bsBackDash);
    RunTo(1);
    EXPECT_EQ(s.Invulnerable, mode == 2 ? 1 : 0);
    RunTo(21);
    EXPECT_EQ(s.X, 300 - 16 * 6);
    EXPECT_EQ(Count(okAfterImage), 5);
    f1->UpdateState();
    EXPECT_EQ(s.BasicState, bsStand);
  }
}

// The jump takes off at frame 3: −6 with gravity divisor 45, or −7 and 50 for the high
// jump out of the crouching heavy's cancel; from frame 8 the marker is her rank.
TEST_F(TeigenStateTest, JumpAndHighJumpTakeOff) {
  struct Case {
    int32_t Marker, Velocity, Divisor;
  };
  for (const Case k : {Case{0, -6, 45}, Case{1, -7, 50}}) {
    SCOPED_TRACE(k.Marker);
    s.Airborne = 0;
    s.HitStunFrames = k.Marker;
    Enter(bsAirborne);
    RunTo(2);
    EXPECT_EQ(c.ActionRank, 8);
    RunTo(3);
    EXPECT_EQ(s.JumpVelocity, k.Velocity);
    EXPECT_EQ(s.GravityDivisor, k.Divisor);
    EXPECT_EQ(s.AirTime, -6);
    EXPECT_EQ(s.Airborne, 1);
    RunTo(8);
    EXPECT_EQ(c.ActionRank, k.Marker);
    // A touch-down plays the landing in place and stands her up at frame 52.
    s.Airborne = 0;
    f1->UpdateState();
    EXPECT_EQ(s.StateFrame, 46);
    RunTo(52);
    EXPECT_EQ(s.BasicState, bsStand);
  }
}

// The fireball chain is cleared on every frame without a move; the round-over state
// also clears the light count and stands her up in the same frame.
TEST_F(TeigenStateTest, StateStepClearsTheChainAndTheRoundClearsTheLights) {
  Enter(bsStand);
  f1->Own.RekkoChain = 2;
  s.Move = 24;
  f1->UpdateState();
  EXPECT_EQ(f1->Own.RekkoChain, 2);
  s.Move = 0;
  f1->UpdateState();
  EXPECT_EQ(f1->Own.RekkoChain, 0);

  f1->Own.RekkoChain = 3;
  f1->Own.OrbCount = 5;
  Enter(bsRoundOver);
  f1->UpdateState();
  EXPECT_EQ(f1->Own.RekkoChain, 0);
  EXPECT_EQ(f1->Own.OrbCount, 0);
  EXPECT_EQ(s.BasicState, bsStand);
}

}  // namespace

namespace {

// Her constructor: the constant block, her six loose pictures (the three body sheets
// with the alternate colours' palette when asked for, the effects and the face never),
// none from an archive; no voices, also with voices on.
TEST_F(TeigenStateTest, ConstructorWritesHerConstantsAndLoadsHerPictures) {
  const TPlayerStatus& p = PlayerStatus[1];
  EXPECT_EQ(p.SpecialCost[1][1], 20000);
  EXPECT_EQ(p.SpecialCost[1][2], 22000);
  EXPECT_EQ(p.SpecialCost[2][1], 25000);
  EXPECT_EQ(p.SpecialCost[3][2], 40000);
  EXPECT_EQ(p.SpecialCost[3][3], 35000);
  EXPECT_EQ(p.SuperCost[1], 50000);
  EXPECT_EQ(p.GroundSpecial[3], 27);
  EXPECT_EQ(p.AirSpecial[3], 30);
  EXPECT_EQ(p.SpecialHasEx[1], 0);
  EXPECT_EQ(p.SpecialHasEx[2], 1);
  EXPECT_EQ(p.NormalReach[9], 63);
  EXPECT_EQ(p.SpecialReach[2][3], 209);
  EXPECT_EQ(p.AiMoveChoices[6], 28);

  for (const uint8_t alt : {uint8_t{0}, uint8_t{1}}) {
    SCOPED_TRACE(int{alt});
    canvas.LooseRequests.clear();
    VoicesOn = 1;
    Teigen t(1, alt);
    EXPECT_EQ(t.VoicesLoaded, 0);
    std::vector<std::string> files;
    for (const auto& [file, palette] : canvas.LooseRequests) {
      files.push_back(file.substr(file.find_last_of('/') + 1));
      const bool body = file.find("bm030") != std::string::npos || file.find("bm031") != std::string::npos ||
                        file.find("bm032") != std::string::npos;
      if (body && alt == 1) {
        EXPECT_EQ(palette, DataDir + "bm03~.bmp") << file;
      } else {
        EXPECT_EQ(palette, "") << file;
      }
    }
    EXPECT_EQ(files, (std::vector<std::string>{"bm030.bmp", "bm031.bmp", "bm032.bmp", "bm035.bmp", "bm036.bmp",
                                               "03face1.bmp"}));
    EXPECT_TRUE(canvas.ArchiveRequests.empty());
  }
}

}  // namespace
