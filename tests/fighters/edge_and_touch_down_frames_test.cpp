// The stage edge and the touch-down of Tcolne, TBcolne, Tserto and Tchoin, played
// through whole battle frames (both fighters' frames in the battle's order). Gravity
// keeps a fighter within x 20..480 and lands it before its state and move steps, so a
// state routine meets the stage edge only after its own X += VelocityX, and the jump's
// touch-down only on the frame gravity lands it; a routine run alone cannot tell.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "fakes/battle_fakes.h"
#include "fakes/test_fighter.h"
#include "fighters/fighter_factory.h"
#include "fighters/tcolne/tcolne.h"
#include "state/game_state.h"

namespace {

// A damage state of the fighter under test (player 1) pushed toward the right edge at 6
// pixels a frame from `x`, its attacker (player 2, the same class) standing at 420.
enum class EdgeState { Guard, JustDefence, HitStun, Launched, Thrown };

struct EdgeCase {
  const char* Name;
  EdgeState State;
  int32_t X;           // where the pushed fighter starts
  int32_t Frames;      // whole frames played
  int32_t AttackerX;   // where the attacker stands afterwards
  int32_t StateAfter;  // the pushed fighter's state afterwards
  int32_t XAfter;      // and where it is
};

// Guard: pushed past the edge by its own step, the attacker goes back two thirds of the
// push on every frame. Hit stun: the full push while the attacker is in a move.
// Launched (from its frame 6) and thrown (released, from its frame 2): the wall hit
// knocks the fighter down. Just defence: the fighter itself does not move, so gravity
// has already put it back within the stage and the attacker is never pushed, even from
// 485 (where the push-apart and the camera may leave a fighter).
constexpr EdgeCase kEdgeCases[] = {
    {"Guard", EdgeState::Guard, 476, 3, 420 - 3 * 4, bsGuard, 486},
    {"HitStun", EdgeState::HitStun, 476, 3, 420 - 3 * 6, bsHitStun, 486},
    {"Launched", EdgeState::Launched, 476, 1, 420, bsDown, 482},
    {"Thrown", EdgeState::Thrown, 476, 1, 420, bsDown, 482},
    {"JustDefence", EdgeState::JustDefence, 485, 3, 420, bsJustDefence, 480},
};

constexpr std::string_view kClasses[] = {"Tcolne", "TBcolne", "Tserto", "Tchoin"};

class EdgeAndTouchDownFrames : public BattleTest {
 protected:
  void Make(std::string_view className) {
    f1.reset();
    f2.reset();
    ResetBattleRecords();
    ResetPlayerRecord(1, true, 500, CameraX, CameraY);
    ResetPlayerRecord(2, true, 500, CameraX, CameraY);
    f1 = MakeFighterOfClass(className, 1, 0);
    f2 = MakeFighterOfClass(className, 2, 0);
    BattlePhase = bpFight;
    FightClockOn = 1;
    f2->SetBasicState(bsStand);
  }
  void TearDown() override {
    f1.reset();
    f2.reset();
    BattleTest::TearDown();
  }
  void Play(int frames) {
    for (int i = 0; i < frames; ++i) StepTestBattle(*f1, *f2);
  }
  // Puts player 1 into `state` at `x`, moving right at 6 pixels a frame into the edge,
  // the attacker standing at 420 (in a move that holds it still for the hit stun).
  void PushIntoTheEdge(EdgeState state, int32_t x) {
    o.X = 420;
    s.X = x;
    switch (state) {
      case EdgeState::Guard:
        f1->SetBasicState(bsGuard);
        break;
      case EdgeState::JustDefence:
        f1->SetBasicState(bsJustDefence);
        break;
      case EdgeState::HitStun:
        f1->SetBasicState(bsHitStun);
        s.HitStunFrames = 20;
        f2->StartMove(mvToggleRelease);
        break;
      case EdgeState::Launched:
      case EdgeState::Thrown:
        f1->SetBasicState(state == EdgeState::Launched ? bsLaunched : bsThrown);
        s.StateFrame = state == EdgeState::Launched ? 5 : 1;
        s.Airborne = 1;
        s.Y = 300;
        s.AirTime = -20;
        s.JumpVelocity = 0;
        PlayerControl[1].ActionRank = 999;
        break;
    }
    s.VelocityX = 6;
    s.WallPushBack = 1;
    s.PushDecay = 0;
    s.HitPause = 0;
  }

  std::unique_ptr<Tcch> f1, f2;
  TPlayerStatus& s = PlayerStatus[1];
  TPlayerStatus& o = PlayerStatus[2];
};

TEST_F(EdgeAndTouchDownFrames, TheDamageStatesMeetTheEdgeAfterTheirOwnStep) {
  for (const std::string_view cls : kClasses) {
    for (const EdgeCase& k : kEdgeCases) {
      SCOPED_TRACE(std::string(cls) + " " + k.Name);
      Make(cls);
      PushIntoTheEdge(k.State, k.X);
      const int32_t hp = s.HP;
      Play(k.Frames);
      EXPECT_EQ(o.X, k.AttackerX);
      EXPECT_EQ(s.BasicState, k.StateAfter);
      if (k.StateAfter == bsDown) {
        EXPECT_LT(s.HP, hp) << "the wall hit";
      }
      EXPECT_EQ(s.X, k.XAfter);
    }
  }
}

// The jump's second jump (both versions of Tcolne): the frame gravity lands her is the
// flight's last frame, and her jump tracker is cleared on the ground only after her
// state and move steps. So up released in the air and pressed again on the touch-down
// frame still starts the jump over (from the ground); pressed one frame later it does
// not, and the landing plays on.
TEST_F(EdgeAndTouchDownFrames, UpPressedAgainOnTheTouchDownFrameJumpsOnceMore) {
  for (const std::string_view cls : {std::string_view("Tcolne"), std::string_view("TBcolne")}) {
    // The frame of the touch-down, found by a jump without the second press.
    int32_t touchDown = -1;
    for (const int32_t press : {-1, 0, 1}) {
      SCOPED_TRACE(std::string(cls) + " press " + std::to_string(press));
      Make(cls);
      f1->SetBasicState(bsStand);
      auto* colne = dynamic_cast<Tcolne*>(f1.get());
      ASSERT_NE(colne, nullptr);
      input.Push(1, inUp, 1);
      Play(1);
      ASSERT_EQ(s.BasicState, bsAirborne);
      int32_t frame = 0;
      bool restarted = false;
      for (; frame < 120 && s.BasicState == bsAirborne && !restarted; ++frame) {
        const bool pressNow = press >= 0 && frame == touchDown + press;
        const int32_t before = s.StateFrame;
        input.Push(1, pressNow ? inUp : 0, 1);
        Play(1);
        if (press < 0 && touchDown < 0 && s.StateFrame == 46) touchDown = frame;
        if (pressNow) {
          restarted = s.StateFrame < before;
          break;
        }
      }
      if (press < 0) {
        ASSERT_GE(touchDown, 0) << "she never touched down";
        EXPECT_EQ(s.BasicState, bsStand);
        continue;
      }
      if (press == 0) {
        EXPECT_TRUE(restarted) << "the touch-down frame is still the flight's";
        EXPECT_EQ(s.BasicState, bsAirborne);
        EXPECT_EQ(s.StateFrame, 0);
        EXPECT_EQ(s.Airborne, 0);
        EXPECT_EQ(colne->AirJumpState, 0) << "cleared on the ground after the state step";
        input.Push(1, 0, 4);
        Play(4);
        EXPECT_EQ(s.Airborne, 1) << "the jump takes off again";
      } else {
        EXPECT_FALSE(restarted) << "after the touch-down the landing plays on";
        EXPECT_EQ(s.StateFrame, 47);
        EXPECT_EQ(colne->AirJumpState, 0);
      }
    }
  }
}

}  // namespace
