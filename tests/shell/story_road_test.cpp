// The story as a player takes it, on the real main window and frame loop with the
// program's own mode objects and the complete fixture data, on the OpenGL display
// (offscreen in tests): title → story → texts and pictures → a choice → a story battle
// against the computer, fought to its result → the story goes on at the next line
// with the result → a choice of the ending → the ending → the story goes on → D back
// to the title. One road per ending: the staff roll, and the full ending. Wherever the
// story shows its figures with texts or a choice, no text runs over a figure and no
// choice sits on one; a choice's items stay on its bar. Pictures of the way are saved in the build folder
// ("story_road/<ending>/") to be looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "battle/bgd.h"
#include "battle/input_sources.h"
#include "battle/records.h"
#include "fakes/game_road.h"
#include "fakes/laid_fixture.h"
#include "frontend/story.h"
#include "frontend/topd.h"
#include "media/archive.h"
#include "platform/bitmap.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/text_render.h"
#include "state/game_state.h"

namespace {

const Tstory* StoryOf(const GameRoad& road) {
  return road.form && road.form->Story ? road.form->Story->Object() : nullptr;
}

// The story's figures as the fixture's script shows them: slot 1 from the story's
// archive, slot 2 a picture of its own.
Bitmap FigureOf(int32_t slot) {
  if (slot == 1) return LoadBitmapFromArchive(DataDir + "nov/story.rla", "chara1.bmp");
  const auto bytes = files::ReadFile(DataDir + "nov/chara2.bmp", kTestFileLimit);
  std::optional<Bitmap> b = bytes ? DecodeBmp(*bytes) : std::nullopt;
  return b ? std::move(*b) : Bitmap();
}

constexpr int32_t W = 320, H = 240;

// Draws a story text slot onto `words` (W × H) as the overlay does, with its shadow.
bool DrawStoryText(std::vector<uint32_t>& words, const TStoryText& t) {
  static const auto font = text::TextRenderer::Create();
  EXPECT_NE(font, nullptr);
  if (!font) return false;
  font->Draw(words.data(), W, H, W, t.X + 1, t.Y + 1, t.Size, t.Style == 2, 0x442266, t.Text);
  font->Draw(words.data(), W, H, W, t.X, t.Y, t.Size, t.Style == 2, 0xFFFFFF, t.Text);
  return true;
}

// The screen pixels where a shown figure's drawn pixels (not the key black) lie under
// one of the story's shown texts (the letters and their shadow, as the overlay draws
// them) or under the choice's bar: a figure a text runs over, or a choice sits on.
int32_t FigurePixelsUnderWords(const Tstory& s) {
  std::vector<uint32_t> words(W * H, 0);
  for (const TStoryText& t : s.TextSlots) {
    if (t.Style != 0 && !DrawStoryText(words, t)) return -1;
  }
  if (s.State == stChoosing) {
    for (int32_t y = std::max(s.ChoiceY, 0); y < std::min(s.ChoiceY + s.ChoiceItemHeight * s.ChoiceCount, H); ++y)
      for (int32_t x = std::max(s.ChoiceX, 0); x < std::min(s.ChoiceX + s.ChoiceWidth, W); ++x)
        words[y * W + x] = 0xFF000000u;
  }
  int32_t under = 0;
  for (int32_t slot : {1, 2}) {
    const TStoryPicture& p = s.Pictures[slot];
    if (!p.Visible || p.Alpha == 0) continue;
    const Bitmap b = FigureOf(slot);
    EXPECT_FALSE(b.Empty()) << slot;
    for (int32_t py = p.Top; py < std::min(p.Top + p.Height, b.Height); ++py)
      for (int32_t px = p.Left; px < std::min(p.Left + p.Width, b.Width); ++px) {
        if ((b.PixelARGB(px, py) & 0xFFFFFF) == 0) continue;
        const float x0 = p.X + (px - p.Left - p.Width / 2.0f) * p.ScaleX;
        const float y0 = p.Y + (py - p.Top - p.Height / 2.0f) * p.ScaleY;
        for (int32_t y = static_cast<int32_t>(std::floor(y0)); y < std::ceil(y0 + p.ScaleY); ++y)
          for (int32_t x = static_cast<int32_t>(std::floor(x0)); x < std::ceil(x0 + p.ScaleX); ++x)
            if (x >= 0 && y >= 0 && x < W && y < H && (words[y * W + x] >> 24) != 0) ++under;
      }
  }
  return under;
}

// The pixels of a choice's items (the shown texts written from the bar's rows), with
// their shadow, that lie off the bar: an item that runs past its bar's end.
int32_t ChoiceItemPixelsOffTheBar(const Tstory& s) {
  const int32_t top = s.ChoiceY, bottom = s.ChoiceY + s.ChoiceItemHeight * s.ChoiceCount;
  int32_t off = 0, items = 0;
  for (const TStoryText& t : s.TextSlots) {
    if (t.Style == 0 || t.Y < top || t.Y >= bottom) continue;
    ++items;
    std::vector<uint32_t> item(W * H, 0);
    if (!DrawStoryText(item, t)) return -1;
    for (int32_t y = 0; y < H; ++y)
      for (int32_t x = 0; x < W; ++x)
        if ((item[y * W + x] >> 24) != 0 && (x < s.ChoiceX || x >= s.ChoiceX + s.ChoiceWidth || y < top || y >= bottom))
          ++off;
  }
  EXPECT_EQ(items, s.ChoiceCount);
  return off;
}

// The display of the main window is the game's display while the road runs.
struct DisplayInUse {
  explicit DisplayInUse(TDDDD* d) { DDDD = d; }
  ~DisplayInUse() { DDDD = nullptr; }
};

// One road through the fixture story: the first choice, then the ending chosen.
struct RoadCase {
  const char* name;
  int firstDowns;        // presses of down at the first choice
  int32_t firstValue;    // \N1 that the first choice leaves
  int endingDowns;       // presses of down at the choice of the ending
  int32_t ending;        // the ending it starts
  uint8_t endingKey;     // pressed every other pass of the ending to leave it
  int endingWait;        // passes of the ending before that key is pressed
  const char* endingShot;
};

const RoadCase kRoads[] = {
    {"StaffRoll", 1, 2, 0, 0, ibButtonA, 100, "09_staff_roll"},
    {"FullEnding", 0, 1, 1, 1, ibButtonC, 400, "09_full_ending"},
};

void PrintTo(const RoadCase& c, std::ostream* os) { *os << c.name; }

struct StoryRoad {
  explicit StoryRoad(const RoadCase& c) : road{std::string("story_road/") + c.name, true, false}, row(c) {}
  GameRoad road;
  const RoadCase& row;
  bool sawEnding = false;
  int endingPasses = 0;

  // Passes until `done`, pressing A whenever the story waits for a key; false when
  // `limit` passes went by first. In an ending the row's key is pressed every other
  // pass once its wait is over, and a picture is taken at the end of the wait.
  template <class Done>
  bool Drive(Done done, int limit = 3000) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      const Tstory* s = StoryOf(road);
      if (Scene == scEnding) {
        sawEnding = true;
        if (endingPasses == row.endingWait) road.Shot(row.endingShot);
        const bool press = endingPasses >= row.endingWait && endingPasses % 2;
        ++endingPasses;
        road.Run(1, press ? row.endingKey : 0);
      } else if (Scene == scStory && s && s->State == stWaitKey) {
        road.Press(ibButtonA);
      } else {
        road.Run(1);
      }
    }
    return done();
  }
  // At a choice of the story: down `downs` times, then A.
  void Choose(const Tstory* story, int downs) {
    for (int i = 0; i < downs; ++i) road.Press(ibDown);
    EXPECT_EQ(story->ChoiceCursor, downs);
    road.Press(ibButtonA);
  }
};

class StoryRoadTest : public ::testing::TestWithParam<RoadCase> {};

TEST_P(StoryRoadTest, TitleToStoryThroughAChoiceABattleAndTheChosenEndingAndBack) {
  StoryRoad r(GetParam());
  GameRoad& road = r.road;
  const RoadCase& row = r.row;
  std::string error;
  ASSERT_TRUE(LayFixture(road.sandbox.dir.path(), &error)) << error;
  road.OpenWindow();
  ASSERT_TRUE(road.gl);
  DisplayInUse inUse(road.gl.get());
  ASSERT_TRUE(road.form->DDDD1Init());
  for (int id = 0; id < 16; ++id) SaveData[id] = 1;

  // The title: the story item is the first.
  road.Run(50);
  road.Shot("01_title");
  ASSERT_EQ(MenuChoice.MainMenu, mmStory);
  road.Press(ibButtonA);
  ASSERT_EQ(Scene, scStory);
  const Tstory* story = StoryOf(road);
  ASSERT_NE(story, nullptr);
  EXPECT_EQ(road.form->TitleMenus, nullptr);
  EXPECT_EQ(ContinueMode, 1);

  // The opening: the backdrop, two figures, the fade-in, then typed lines.
  road.Run(20);
  road.Shot("02_fade_in");
  ASSERT_TRUE(r.Drive([&] { return story->State == stWaitKey; }, 200));
  EXPECT_EQ(story->Program.ScriptName, "m_st.scs");
  EXPECT_EQ(story->TextSlots[9].Text, "チェイン");
  EXPECT_EQ(story->TextSlots[0].Text, "ｷﾗﾒｽの物語が始まる。");
  EXPECT_EQ(story->TextSlots[1].Text, "これは1回目の朝。");  // the first start counted in reg.dat
  EXPECT_EQ(story->RVars[0], 1);
  EXPECT_EQ(story->Pictures[1].X, 50);
  EXPECT_EQ(story->BgmName, "nov\\story.mp3");
  EXPECT_EQ(road.mp3.file, files::Resolve(DataDir + "nov/story.mp3"));
  road.Shot("03_opening");
  EXPECT_EQ(FigurePixelsUnderWords(*story), 0) << "texts or the choice over the figures";

  // The choice: the row's item, then A.
  ASSERT_TRUE(r.Drive([&] { return story->State == stChoosing; }, 400));
  road.Run(25);  // the second figure has grown in
  EXPECT_EQ(story->TextSlots[4].Text, "森で休む (寄り道)");
  road.Shot("04_choice");
  EXPECT_EQ(FigurePixelsUnderWords(*story), 0) << "texts or the choice over the figures";
  EXPECT_EQ(ChoiceItemPixelsOffTheBar(*story), 0) << "a choice's item past its bar";
  r.Choose(story, row.firstDowns);
  EXPECT_EQ(story->NVars[1], row.firstValue);

  // The story battle: Tchain against the computer's Tkanna on stage 3.
  ASSERT_TRUE(r.Drive([] { return BattleRunning == 1; }, 400));
  EXPECT_EQ(Selection.Players[1].CharId, 0);
  EXPECT_EQ(Selection.Players[2].CharId, 1);
  EXPECT_EQ(Selection.Players[2].Controller, 1);
  EXPECT_EQ(BattleInfo.StageKind, 3);
  EXPECT_EQ(RoundsToWinMatch, 1);
  EXPECT_EQ(ContinueMode, 0);
  EXPECT_EQ(PlayerStatus[2].HP, 300);
  ASSERT_EQ(StoryOf(road), story);  // alive under its battle
  road.Run(100);
  road.Shot("05_battle");
  int pass = 0;
  while (BattleRunning == 1 && BattlePhase != bpResult && pass < 20000) {
    road.Run(1, Brawler(pass, ibRight));
    ++pass;
  }
  ASSERT_EQ(BattlePhase, bpResult) << "the battle did not end in " << pass << " passes";
  const uint16_t winner = Winner;
  road.Run(110);
  road.Shot("06_result");
  road.Press(ibButtonA);  // back to the story
  ASSERT_TRUE(r.Drive([] { return Scene == scStory && BattleRunning == 0; }, 200));

  // The story goes on at the line after the battle, with its result.
  road.Run(1);
  EXPECT_EQ(story->NVars[2], 2 - winner);
  EXPECT_EQ(story->NVars[5], PlayerStatus[2].HP);
  EXPECT_EQ(story->Program.ScriptName, "battle.scs");
  ASSERT_TRUE(r.Drive([&] { return story->State == stWaitKey; }, 200));
  EXPECT_EQ(story->TextSlots[0].Text,
            winner == 1 ? "勝った！ 相手の体力は" + std::to_string(story->NVars[5]) + "。" : std::string("負けた……"));
  road.Shot("07_after_battle");
  EXPECT_EQ(FigurePixelsUnderWords(*story), 0) << "texts or the choice over the figures";

  // The unlocks, then the choice of the ending.
  ASSERT_TRUE(r.Drive([&] { return story->Program.ScriptName == "m_end.scs" && story->State == stChoosing; }, 400));
  EXPECT_EQ(story->TextSlots[3].Text, "スタッフロール");
  EXPECT_EQ(story->TextSlots[4].Text, "エンディング");
  const auto svdat = files::ReadFile(SvDatPath(), kTestFileLimit);
  ASSERT_TRUE(svdat);
  ASSERT_EQ(svdat->size(), kSaveDataSize);
  EXPECT_EQ((*svdat)[3], 2);
  EXPECT_EQ((*svdat)[8], 2);
  EXPECT_EQ((*svdat)[4], 1);
  road.Shot("08_choice_of_ending");
  EXPECT_EQ(FigurePixelsUnderWords(*story), 0) << "texts or the choice over the figures";
  EXPECT_EQ(ChoiceItemPixelsOffTheBar(*story), 0) << "a choice's item past its bar";
  r.Choose(story, row.endingDowns);

  // The ending runs, and the story goes on after it.
  ASSERT_TRUE(r.Drive([&] { return story->TextSlots[0].Text == "物語はつづく。"; }, 3000));
  EXPECT_TRUE(r.sawEnding);
  EXPECT_GT(r.endingPasses, row.endingWait);
  EXPECT_EQ(EndingNumber, row.ending);
  if (row.ending == 0) {
    EXPECT_EQ(road.midi.file, DataDir + "ending1.mid");
  } else {
    EXPECT_EQ(road.mp3.file, DataDir + "ending1.mp3");
  }
  EXPECT_EQ(road.form->Ending, nullptr);
  EXPECT_EQ(StoryOf(road), story);
  ASSERT_TRUE(r.Drive([&] { return story->TextSlots[0].Text == "おわり。Dキーでタイトルへ" && story->State == stRunning; },
                      400));
  road.Run(30);
  road.Shot("10_end");

  // D: back to the title.
  road.Press(ibButtonD);
  road.Run(1);
  EXPECT_EQ(Scene, scMenus);
  EXPECT_EQ(road.form->Story, nullptr);
  ASSERT_NE(road.form->TitleMenus, nullptr);
  EXPECT_EQ(MenuScreen, msTitle);
  EXPECT_EQ(ContinueMode, 0);
  road.Run(50);
  road.Shot("11_title_again");
}

INSTANTIATE_TEST_SUITE_P(Endings, StoryRoadTest, ::testing::ValuesIn(kRoads),
                         [](const ::testing::TestParamInfo<RoadCase>& info) { return std::string(info.param.name); });

}  // namespace
