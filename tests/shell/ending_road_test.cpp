// Both endings on the real main window, frame loop, renderer and OpenGL display
// (offscreen) with the fixture's ending data: the title's story item starts a story
// whose script counts its play time and penalty and gives the ending command; the
// ending runs to its end and hands back to the story, which goes on. A strip of
// pictures of every phase is saved in the build folder ("ending_road/") to be looked at.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "fakes/ending_files.h"
#include "fakes/game_road.h"
#include "frontend/story.h"
#include "platform/text_encoding.h"

namespace {

const Tstory* StoryOf(const GameRoad& road) {
  return road.form && road.form->Story ? road.form->Story->Object() : nullptr;
}

struct EndingRoad {
  GameRoad road{"ending_road", true, true};

  // The story's only script: the play time (17 minutes 42 seconds) and the penalty,
  // the ending, and a mark that the story went on after it.
  void WriteStory(int32_t ending) {
    const std::string script = "FS(3,=," + std::to_string(61 * (17 * 60 + 42)) + ")\n" +
                               "FS(4,=,900)\n"
                               "IE(" + std::to_string(ending) + ")\n"
                               "FS(5,=,7)\n"
                               "WT(100)\n";
    const std::string cp932 = text::Utf8ToCp932(script);
    files::CreateFolders(DataDir + "nov");
    ASSERT_TRUE(files::WriteFileAtomic(DataDir + "nov/m_st.scs", std::vector<uint8_t>(cp932.begin(), cp932.end())));
  }

  // Title → story; the story's script asks for the ending.
  void StartStoryAndEnding(int32_t ending) {
    endings::CopyEndingFiles();
    WriteStory(ending);
    ASSERT_TRUE(road.form->DDDD1Init());
    road.form->LimiterOn = 0;
    road.Run(50);
    MenuChoice.MainMenu = mmStory;
    road.Press(ibButtonA);
    ASSERT_NE(StoryOf(road), nullptr);
    MatchStats.Continues = 1;  // as a story with a lost battle would have counted
    for (int i = 0; i < 10 && Scene != scEnding; ++i) road.Run(1);
    ASSERT_EQ(Scene, scEnding);
    ASSERT_NE(road.form->Ending, nullptr);
    EXPECT_EQ(EndingNumber, ending);
  }
  // The ending has set scene 31: the next pass frees it and the story goes on.
  void ExpectHandedBack() {
    ASSERT_EQ(Scene, scEndingOver);
    road.Run(1);
    EXPECT_EQ(road.form->Ending, nullptr);
    ASSERT_NE(StoryOf(road), nullptr);
    EXPECT_EQ(Scene, scStory);
    road.Run(2);
    EXPECT_EQ(StoryOf(road)->NVars[5], 7);
  }
};

TEST(EndingRoad, TheFullEndingRunsItsSevenPhasesToItsEndAndHandsBackToTheStory) {
  EndingRoad r;
  ASSERT_TRUE(r.road.gl);
  Winner = 1;
  PlayerStatus[1].MaxComboDamage = 2400;
  Settings.CpuLevel = 4;
  r.StartStoryAndEnding(1);
  EXPECT_EQ(r.road.mp3.file, DataDir + "ending1.mp3");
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
    r.road.Run(1);
    ++frame;
    auto it = shots.find(frame);
    if (it != shots.end()) r.road.Shot(it->second);
  }
  EXPECT_EQ(frame, 15520);
  EXPECT_EQ(r.road.midi.file, DataDir + "ending1.mid");  // the first tune again, near the end
  r.ExpectHandedBack();
}

TEST(EndingRoad, TheStaffRollRunsHurriedToItsEndAndAPressOfAHandsBack) {
  EndingRoad r;
  ASSERT_TRUE(r.road.gl);
  r.StartStoryAndEnding(0);
  EXPECT_EQ(r.road.midi.file, DataDir + "ending1.mid");
  r.road.Run(40);
  r.road.Shot("0_both_pictures");
  r.road.Run(60);
  r.road.Shot("0_cross_fading");
  r.road.Run(350, ibButtonA);
  r.road.Shot("0_hurried");
  r.road.Run(700, ibButtonA);
  r.road.Shot("0_roll_at_its_end");
  EXPECT_EQ(Scene, scEnding);  // A held through the end does not leave
  r.road.Run(1);
  r.road.Run(1, ibButtonA);
  r.ExpectHandedBack();
}

}  // namespace
