#include "shell/game_factory.h"

#include <gtest/gtest.h>

#include <vector>

#include "fakes/game_sandbox.h"
#include "fakes/window_fakes.h"
#include "shell/main_window.h"
#include "state/game_state.h"

namespace {

// The program's own mode objects (stand-ins until the menus, the story, the endings
// and the battle manager land) go through every transition of the mode switch.
TEST(GameFactory, EveryTransitionRunsWithTheProgramsModeObjects) {
  GameSandbox sandbox;
  fakes::FakeWindow w;
  TGameFactory factory;
  ASSERT_TRUE(w.Start(factory));
  TForm1& form = *w.form;

  std::vector<int32_t> scenes;
  auto run = [&](int passes) {
    for (int i = 0; i < passes; ++i) {
      form.AppIdle();
      scenes.push_back(Scene);
    }
  };
  run(1);
  Scene = scStartBattle;  // the title menus confirm a battle
  run(2);
  EXPECT_EQ(BattleManagerAlive, 1);
  form.FormKeyDown(WindowKey::Escape, false);
  run(1);
  EXPECT_EQ(BattleManagerAlive, 0);

  Scene = scStartStory;  // the title menus choose the story
  run(1);
  EXPECT_EQ(ContinueMode, 1);
  Scene = scStartStoryBattle;  // the story's battle command
  run(1);
  BattleRunning = 0;  // the story battle ends
  run(1);
  EndingNumber = 2;       // an ending number the game does not have: it ends at once
  Scene = scStartEnding;  // the story's ending command
  run(3);                 // the ending runs and ends
  run(2);               // back in the story, which leaves (the stand-in has no script)
  EXPECT_EQ(ContinueMode, 0);
  EXPECT_EQ(scenes, (std::vector<int32_t>{0, 12, 12, 0, 10, 14, 10, 30, 31, 10, 21, 0}));
  EXPECT_EQ(form.Story, nullptr);
  EXPECT_EQ(form.Ending, nullptr);
  EXPECT_NE(form.TitleMenus, nullptr);
}

}  // namespace
