// Story battles whose script gives lives no fight can start with (INT_MIN, −1, 0,
// INT_MAX) to either player, for every fighter class: the story holds them to
// 1..MaxStartLife and tells it once, and the battle, started by the main window as a
// story battle against the computer, fights from the held life with every sum in
// range (the sanitizers watch the hit, guard, life-cost and computer arithmetic).
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "battle/gauge_limits.h"
#include "battle/records.h"
#include "fakes/battle_harness.h"
#include "fakes/game_sandbox.h"
#include "fakes/menu_rig.h"
#include "fakes/scripted_devices.h"
#include "fakes/window_fakes.h"
#include "platform/files.h"
#include "shell/game_factory.h"
#include "shell/main_window.h"
#include "state/game_state.h"

namespace {

struct ClassCase {
  const char* Name;
  int32_t Fighter;  // as BT takes it: 100 × version + character id
};

constexpr ClassCase kClasses[] = {
    {"Tchain", 0},   {"Tchain2", 100}, {"Tkanna", 1},  {"Tchako", 2},    {"Tchako2", 102},
    {"Ttakaya", 3},  {"Teigen", 4},    {"Tserto", 5},  {"Tsoma", 6},     {"Tsarah", 7},
    {"Tsarah2", 107}, {"Tcolne", 8},   {"TBcolne", 108}, {"Tlucy", 9},   {"Tchoin", 110},
};

// A case shows as its class.
void PrintTo(const ClassCase& c, std::ostream* os) { *os << c.Name; }

struct Lives {
  const char* Text;
  int32_t Held;
};

constexpr Lives kLives[] = {{"-2147483648", 1}, {"-1", 1}, {"0", 1}, {"2147483647", MaxStartLife}};

// Battle passes after the fight's start: the computer and player 1's busy keys trade
// hits and guards.
constexpr int kFightPasses = 600;

class StoryLives : public ::testing::TestWithParam<ClassCase> {};

TEST_P(StoryLives, HeldLivesStartTheFightOfEitherPlayer) {
  const ClassCase& c = GetParam();
  for (const Lives& lives : kLives) {
    for (int side = 1; side <= 2; ++side) {
      SCOPED_TRACE(std::string("life ") + lives.Text + " for player " + std::to_string(side));
      GameSandbox sandbox;
      ScriptedDevices keys;
      fakes::FakeWindow w;
      TGameFactory factory;
      ASSERT_TRUE(w.Start(factory));
      TForm1& form = *w.form;

      const std::string life = lives.Text;
      const std::string bh = side == 1 ? "BH(" + life + ",6000)" : "BH(6000," + life + ")";
      const std::string fighter = std::to_string(c.Fighter);
      const std::string script = "BS(5)\n" + bh + "\nBT(" + fighter + "," + fighter + ")\nWK\n";
      ASSERT_TRUE(files::CreateFolders(DataDir + "nov/"));
      ASSERT_TRUE(files::WriteFileAtomic(DataDir + "nov/m_st.scs", std::vector<uint8_t>(script.begin(), script.end())));

      MenuChoice.MainMenu = 0;
      Scene = scStartStory;
      int passes = 0;
      while (FightClockOn == 0 && passes < 400) {
        form.AppIdle();
        ++passes;
      }
      ASSERT_EQ(FightClockOn, 1) << "the story battle did not start";
      ASSERT_EQ(Scene, scStoryBattleOver);
      EXPECT_EQ(PlayerStatus[side].HP, lives.Held);
      EXPECT_EQ(PlayerStatus[3 - side].HP, 6000);
      EXPECT_EQ(Selection.Players[side].StartHp, lives.Held);

      for (int i = 1; i <= kFightPasses && BattleRunning == 1; ++i) {
        menus::Hold(keys, 1, BusyScript(1, i));
        form.AppIdle();
      }

      int told = 0;
      for (const std::string& line : sandbox.log) told += line.find("story line \"" + bh + "\"") != std::string::npos;
      EXPECT_EQ(told, 1);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryClass, StoryLives, ::testing::ValuesIn(kClasses),
                         [](const ::testing::TestParamInfo<ClassCase>& info) { return std::string(info.param.Name); });

}  // namespace
