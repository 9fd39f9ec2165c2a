// The battle manager: fighters and colours by the selection, controller types by the
// menu choices, the frame's order of work, the push-apart and the camera.
#include "battle/battle_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/bgd.h"
#include "battle/fighter_factory.h"
#include "fakes/battle_harness.h"
#include "fakes/test_fighter.h"
#include "platform/files.h"
#include "state/game_state.h"
#include "state/settings.h"

namespace {

struct Made {
  std::string Class;
  int Player, Alt;
};

class ManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetFighterMaker([this](std::string_view name, uint8_t player, uint8_t alt) -> std::unique_ptr<Tcch> {
      made.push_back({std::string(name), player, alt});
      return std::make_unique<TTestFighter>(player, alt);
    });
    MenuChoice.MainMenu = 1;
    MenuChoice.VersusMenu = 1;
    Settings.CpuLevel = 4;
  }
  void Select(int16_t id1, uint8_t v1, int16_t id2, uint8_t v2) {
    Selection.Players[1].CharId = id1;
    Selection.Players[1].Variant = v1;
    Selection.Players[2].CharId = id2;
    Selection.Players[2].Variant = v2;
  }
  BattleHarness h;  // fresh state and the support object; its maker is replaced here
  std::vector<Made> made;
};

TEST_F(ManagerTest, AlternateColoursOnlyForTheSameCharacter) {
  struct Case {
    int16_t Id1;
    uint8_t V1;
    int16_t Id2;
    uint8_t V2;
    const char* Class2;
    int Alt2;
  };
  const Case cases[] = {
      {0, 0, 0, 0, "Tchain", 1},   {0, 0, 0, 1, "Tchain2", 1}, {10, 0, 0, 0, "Tchain", 0},
      {0, 0, 10, 0, "Tchain", 0},  {12, 0, 3, 0, "Ttakaya", 0}, {-1, 1, -1, 0, "Ttakaya", 1},
  };
  for (const Case& c : cases) {
    made.clear();
    Select(c.Id1, c.V1, c.Id2, c.V2);
    TBmana m;
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0].Player, 1);
    EXPECT_EQ(made[0].Alt, 0);
    EXPECT_EQ(made[1].Player, 2);
    EXPECT_EQ(made[1].Class, c.Class2);
    EXPECT_EQ(made[1].Alt, c.Alt2) << c.Id1 << "/" << int(c.V1) << " against " << c.Id2 << "/" << int(c.V2);
  }
}

TEST_F(ManagerTest, ControllerTypesByMenuChoice) {
  struct Case {
    int16_t Main, Battle, Versus;
    int16_t Sel1, Sel2;  // the controllers Selection holds before
    int32_t Want1, Want2;
  };
  const Case cases[] = {
      {0, 0, 3, 3, -1, 3, -1},  // story and network: from the selection
      {1, 0, 0, 9, 9, ctHuman, 4},
      {1, 1, 0, 9, 9, ctHuman, ctDummy},  // training
      {1, 0, 1, 9, 9, ctHuman, ctHuman},
      {1, 0, 2, 9, 9, 4, 4},
  };
  for (const Case& c : cases) {
    MenuChoice.MainMenu = c.Main;
    MenuChoice.BattleMenu = c.Battle;
    MenuChoice.VersusMenu = c.Versus;
    Selection.Players[1].Controller = c.Sel1;
    Selection.Players[2].Controller = c.Sel2;
    TBmana m;
    SCOPED_TRACE("menus " + std::to_string(c.Main) + "/" + std::to_string(c.Battle) + "/" + std::to_string(c.Versus));
    EXPECT_EQ(PlayerControl[1].ControllerType, c.Want1);
    EXPECT_EQ(PlayerControl[2].ControllerType, c.Want2);
    // Written back for the recording.
    EXPECT_EQ(Selection.Players[1].Controller, c.Want1);
    EXPECT_EQ(Selection.Players[2].Controller, c.Want2);
    EXPECT_EQ(PlayerControl[1].InputLocked, 1);
  }
  // Another versus choice leaves the types as they were; a playback takes its own.
  PlayerControl[1].ControllerType = 2;
  PlayerControl[2].ControllerType = 5;
  MenuChoice.VersusMenu = 3;
  { TBmana m; }
  EXPECT_EQ(PlayerControl[1].ControllerType, 2);
  EXPECT_EQ(PlayerControl[2].ControllerType, 5);
  ReplayPlayback = 1;
  Selection.Players[1].Controller = 3;
  Selection.Players[2].Controller = 0;
  MenuChoice.VersusMenu = 2;
  { TBmana m; }
  EXPECT_EQ(PlayerControl[1].ControllerType, 3);
  EXPECT_EQ(PlayerControl[2].ControllerType, 0);
}

TEST_F(ManagerTest, LifetimeOfTheDriverAndTheAliveFlag) {
  {
    TBmana m;
    EXPECT_EQ(BattleManagerAlive, 1);
    EXPECT_NE(BattleDriver, nullptr);
    EXPECT_EQ(BattlePhase, bpIntro);
    EXPECT_EQ(RoundNumber, 1);
    EXPECT_EQ(Fighters[1], m.Fighter1.get());
  }
  EXPECT_EQ(BattleManagerAlive, 0);
  EXPECT_EQ(BattleDriver, nullptr);
  EXPECT_EQ(Fighters[1], nullptr);
  // Without the support object no battle starts.
  h.support.reset();
  EXPECT_THROW(TBmana m, std::runtime_error);
  EXPECT_EQ(BattleDriver, nullptr);
}

TEST_F(ManagerTest, CameraStepsTowardItsTarget) {
  TBmana m;
  TPlayerStatus& s1 = PlayerStatus[1];
  TPlayerStatus& s2 = PlayerStatus[2];
  // Target x = (x1 + x2) / 2 − 160 = 100 with the fighters at 200 and 320 (apart: no push).
  struct Case {
    int32_t From, Want;
  };
  // The 2-pixel band reaches more than 12 below the target but only 8 above it.
  const Case cases[] = {{70, 74}, {80, 82}, {87, 89}, {90, 91}, {94, 95}, {100, 100},
                        {106, 105}, {110, 108}, {124, 122}, {130, 126}};
  for (const Case& c : cases) {
    s1.X = 200;
    s2.X = 320;
    s1.Y = s2.Y = 370;
    CameraX = c.From;
    CameraY = 166;  // target y = 740 / 3 − 81 = 165
    m.SeparateAndFollow();
    EXPECT_EQ(CameraX, c.Want) << "from " << c.From;
    EXPECT_EQ(CameraY, 160);  // one step down to 165, then lowered to 160
  }
  // A frozen camera neither moves nor holds the fighters on screen.
  BattleInfo.CameraFreeze = 2;
  CameraX = 0;
  s1.X = 400;
  s2.X = 480;
  m.SeparateAndFollow();
  EXPECT_EQ(CameraX, 0);
  EXPECT_EQ(BattleInfo.CameraFreeze, 1);
  EXPECT_EQ(s1.X, 400);
  m.SeparateAndFollow();
  m.SeparateAndFollow();
  EXPECT_EQ(CameraX, 4);
  EXPECT_EQ(s1.X, 306);  // pulled back within CameraX + 302
  EXPECT_EQ(s2.X, 306);
}

TEST_F(ManagerTest, OverlappingFightersArePushedApart) {
  TBmana m;
  TPlayerStatus& s1 = PlayerStatus[1];
  TPlayerStatus& s2 = PlayerStatus[2];
  s1.HalfHeight = s2.HalfHeight = 50;
  CameraX = 100;
  auto place = [&](int32_t x1, int32_t x2) {
    s1.X = x1;
    s2.X = x2;
    // What the fighters cached of each other at the start of their ticks.
    m.Fighter1->OppX = x2;
    m.Fighter1->OppBodyTop = 280;
    m.Fighter2->OppX = x1;
    m.Fighter2->OppBodyTop = 280;
  };
  place(250, 270);
  m.SeparateAndFollow();
  EXPECT_EQ(s1.X, 248);
  EXPECT_EQ(s2.X, 272);
  place(270, 250);
  m.SeparateAndFollow();
  EXPECT_EQ(s1.X, 272);
  EXPECT_EQ(s2.X, 248);
  place(260, 260);  // equal: nobody moves
  m.SeparateAndFollow();
  EXPECT_EQ(s1.X, 260);
  EXPECT_EQ(s2.X, 260);
  place(250, 278);  // 28 apart: the boxes only touch
  m.SeparateAndFollow();
  EXPECT_EQ(s1.X, 250);
  place(250, 270);
  s2.NoPush = 1;
  m.SeparateAndFollow();
  EXPECT_EQ(s1.X, 250);
}

TEST_F(ManagerTest, StepCountsFramesClocksAndCooldowns) {
  TBmana m;
  FightClockOn = 1;
  BattleInfo.HitStop = 2;
  h.support->Cooldown[3] = 1;
  m.Step();
  EXPECT_EQ(BattleFrame, 1);
  EXPECT_EQ(FightFrame, 1);
  EXPECT_EQ(BattleInfo.HitStop, 1);
  EXPECT_EQ(h.support->Cooldown[3], 0);
  EXPECT_EQ(ShakeX, 0);
}

}  // namespace

namespace {

TEST(DriverRoundFlow, IntroTimelineAndStartValues) {
  BattleHarness h;
  h.StartVersus(true);
  PlayerStatus[2].HP = 4000;  // a story battle's lives
  auto idle = [](int32_t, int64_t) -> uint8_t { return 0; };
  h.Run(idle, 158);
  EXPECT_EQ(FightClockOn, 0);
  EXPECT_EQ(PlayerControl[1].InputLocked, 1);
  h.Run(idle, 1);  // intro frame 159: the clock starts and the start values are kept
  EXPECT_EQ(FightClockOn, 1);
  EXPECT_EQ(Selection.Players[2].StartHp, 4000);
  EXPECT_EQ(Selection.Players[1].StartCharge, 500);
  h.Run(idle, 5);
  EXPECT_EQ(PlayerControl[1].InputLocked, 1);
  h.Run(idle, 1);  // frame 165: the players are free
  EXPECT_EQ(PlayerControl[1].InputLocked, 0);
  EXPECT_EQ(BattlePhase, bpIntro);
  h.Run(idle, 16);  // frame 181: the fight
  EXPECT_EQ(BattlePhase, bpFight);
  EXPECT_EQ(BattleDriver->Round.PhaseFrame, 0);
  EXPECT_EQ(FightFrame, 23);
}

// The driver's round flow is the full one: it loads the round pictures and the
// announcer calls of the match when it is made, plays the calls through the support
// object's system channels and resets the round through the support object.
TEST(DriverRoundFlow, PicturesCallsAndTheNextRoundThroughTheSupportObject) {
  BattleHarness h;
  // Fighters 0 and 1 weigh 5 + 3: the second voice set.
  h.sound.Waves["2rnd_one.wav"] = {11111, 2205};
  h.sound.Waves["2fight.wav"] = {22222, 2205};
  h.StartVersus(false);
  VoicesOn = 1;
  const TRoundFlow& flow = BattleDriver->Round;
  EXPECT_EQ(flow.VoiceSet, 2);
  EXPECT_NE(flow.RoundsPicture, nullptr);
  EXPECT_NE(flow.Rounds2Picture, nullptr);
  ASSERT_NE(flow.FightVoice, nullptr);
  auto idle = [](int32_t, int64_t) -> uint8_t { return 0; };
  auto played = [&h](int32_t frequency) {
    int n = 0;
    for (const auto& p : h.sound.Plays) n += p.Frequency == frequency ? 1 : 0;
    return n;
  };
  h.Run(idle, 20);  // intro frame 20: the round call
  EXPECT_EQ(played(11111), 1);
  EXPECT_EQ(played(22222), 0);
  h.Run(idle, 100);  // frame 120: the fight call
  EXPECT_EQ(played(22222), 1);
  // Its cooldown of 3, already counted down once at the end of the frame.
  EXPECT_EQ(h.support->Cooldown[h.sound.Plays.back().Channel], 2);

  // To the knock-out and the next round's intro: the support object's reset gave
  // both fighters their full life back.
  for (int i = 0; i < 20000 && RoundNumber < 2 && BattleRunning != 0; ++i) h.Run(BrawlScript, 1);
  ASSERT_EQ(RoundNumber, 2);
  EXPECT_GT(MatchStats.RoundFrames[1], 0);
  EXPECT_EQ(PlayerStatus[1].HP, 6000);
  EXPECT_EQ(PlayerStatus[2].HP, 6000);
  EXPECT_EQ(KoState, koNone);
}

TEST(DriverRoundFlow, MissingPicturesAndCallsAreLoggedAndTheBattleGoesOn) {
  BattleHarness h;
  h.canvas.Missing.insert(DataDir + "Rounds.bmp");
  h.canvas.Missing.insert(DataDir + "Rounds2.bmp");
  h.StartVersus(false);
  EXPECT_EQ(BattleDriver->Round.RoundsPicture, nullptr);
  EXPECT_EQ(BattleDriver->Round.FightVoice, nullptr);
  auto logged = [&h](const std::string& part) {
    for (const auto& line : h.log)
      if (line.find(part) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(logged("Rounds.bmp"));
  EXPECT_TRUE(logged("fight.wav"));
  auto idle = [](int32_t, int64_t) -> uint8_t { return 0; };
  h.Run(idle, 181);
  EXPECT_EQ(BattlePhase, bpFight);
}

}  // namespace
