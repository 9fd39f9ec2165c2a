// Both endings on the real main window, frame loop, renderer and OpenGL display
// (offscreen) with the fixture's ending data: a story starts, its ending command asks
// for an ending, the ending runs to its end and hands back to the story. A strip of
// pictures of every phase is saved in the build folder ("ending_road/") to be looked at.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "fakes/ending_files.h"
#include "fakes/fake_music_player.h"
#include "fakes/menu_rig.h"
#include "fakes/window_fakes.h"
#include "frontend/story.h"
#include "platform/display.h"
#include "shell/bgms.h"
#include "shell/display_link.h"
#include "shell/game_factory.h"
#include "shell/game_links.h"
#include "shell/main_window.h"
#include "shell/picture_links.h"

namespace {

struct EndingRoad {
  GameSandbox sandbox;
  std::unique_ptr<TDDDD> gl;
  std::unique_ptr<TDisplayLink> display;
  TDDSD sound;
  FakeMusicPlayer mp3, midi;
  TBGMs music{&mp3, &midi};
  ScriptedDevices keys;
  fakes::FakeClock clock;
  TGameFactory factory;
  TNetSessionLink net;
  TGameSoundLink soundLink;
  std::unique_ptr<TForm1> form;
  std::string shots = std::string(KIRAMETH_BUILD_DIR) + "/ending_road/";

  EndingRoad() {
    menus::CopyMenuFiles();
    endings::CopyEndingFiles();
    ResetBattleRecords();
    DDSD = &sound;
    MusicPlayer = &music;
    files::CreateFolders(shots);
    std::string error;
    gl = CreateDisplay(DisplayOptions{}, &error);
    EXPECT_TRUE(gl) << error;
    if (!gl) return;
    display = std::make_unique<TDisplayLink>(*gl);
    factory.MakeRenderer = [this] {
      return std::make_unique<TAlpha32Renderer>(&gl->RenderBackend(), &gl->TextureDevice());
    };
    form = std::make_unique<TForm1>(TWindowServices{&clock, display.get(), &factory, &net, &soundLink, nullptr});
  }
  ~EndingRoad() {
    form.reset();
    DDSD = nullptr;
    MusicPlayer = nullptr;
    ResetBattleRecords();
  }

  void Run(int passes, uint8_t p1 = 0) {
    menus::Hold(keys, 1, p1);
    for (int i = 0; i < passes; ++i) form->AppIdle();
  }
  void Shot(const std::string& name) { EXPECT_TRUE(display->SaveBitmap(shots + name + ".bmp")); }

  // A story starts; its script sets the session values and gives the ending command.
  void StartStoryAndEnding(int32_t ending) {
    ASSERT_TRUE(form->DDDD1Init());
    form->LimiterOn = 0;
    Run(2);
    Scene = scStartStory;
    Run(1);
    ASSERT_EQ(Scene, scStory);
    ASSERT_NE(form->Story, nullptr);
    ASSERT_NE(form->Story->Object(), nullptr);
    // What the story's script would have counted.
    Tstory& story = const_cast<Tstory&>(*form->Story->Object());
    story.NVars[3] = 61 * (17 * 60 + 42);
    story.NVars[4] = 900;
    MatchStats.Continues = 1;
    EndingNumber = ending;
    Scene = scStartEnding;
    Run(1);
    ASSERT_EQ(Scene, scEnding);
    ASSERT_NE(form->Ending, nullptr);
  }
  // The ending has set scene 31: the next pass frees it and the story goes on.
  void ExpectHandedBack() {
    ASSERT_EQ(Scene, scEndingOver);
    Run(1);
    EXPECT_EQ(Scene, scStory);
    EXPECT_EQ(form->Ending, nullptr);
    EXPECT_NE(form->Story, nullptr);
  }
};

TEST(EndingRoad, TheFullEndingRunsItsSevenPhasesToItsEndAndHandsBackToTheStory) {
  EndingRoad road;
  ASSERT_TRUE(road.gl);
  Winner = 1;
  PlayerStatus[1].MaxComboDamage = 2400;
  Settings.CpuLevel = 4;
  road.StartStoryAndEnding(1);
  EXPECT_EQ(road.mp3.file, DataDir + "ending1.mp3");
  // Frames of the ending to look at, by phase.
  const std::map<int32_t, std::string> shots = {
      {200, "1_results_start"},       {900, "1_results_rolling"},      {1940, "1_results_zoomed"},
      {2100, "2_scene_set1"},         {2300, "2_scene_panned_set2"},   {2540, "2_framed_ch1"},
      {3150, "2_framed_ch4_risen"},   {3300, "2_scene_set3"},          {3800, "3_series1_p1"},
      {4300, "3_series1_p3_fading_in"}, {5150, "4_pan1"},              {5700, "4_pan2"},
      {6350, "5_series2_p1"},         {6520, "5_series2_p2_rising"},   {7560, "6_last_picture_fading"},
      {8700, "6_roll_at_its_end"},    {10100, "7_message1"},           {13100, "7_message_two_lines"}};
  int32_t frame = 0;
  while (Scene == scEnding && frame < 20000) {
    road.Run(1);
    ++frame;
    auto it = shots.find(frame);
    if (it != shots.end()) road.Shot(it->second);
  }
  EXPECT_EQ(frame, 15520);
  EXPECT_EQ(road.midi.file, DataDir + "ending1.mid");  // the first tune again, near the end
  road.ExpectHandedBack();
}

TEST(EndingRoad, TheStaffRollRunsHurriedToItsEndAndAPressOfAHandsBack) {
  EndingRoad road;
  ASSERT_TRUE(road.gl);
  road.StartStoryAndEnding(0);
  EXPECT_EQ(road.midi.file, DataDir + "ending1.mid");
  road.Run(40);
  road.Shot("0_both_pictures");
  road.Run(60);
  road.Shot("0_cross_fading");
  road.Run(350, ibButtonA);
  road.Shot("0_hurried");
  road.Run(700, ibButtonA);
  road.Shot("0_roll_at_its_end");
  EXPECT_EQ(Scene, scEnding);  // A held through the end does not leave
  road.Run(1);
  road.Run(1, ibButtonA);
  road.ExpectHandedBack();
}

}  // namespace
