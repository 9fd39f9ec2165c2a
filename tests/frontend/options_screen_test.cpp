// The options screen: rows, value cycling, particles, fades, saving on leaving.
#include <gtest/gtest.h>

#include "frontend/settings_file.h"
#include "frontend/topd.h"
#include "fakes/menu_rig.h"
#include "fakes/temp_dir.h"

namespace {

using menus::MenuRig;

// Onto the rows of the options screen.
void ToOptions(MenuRig& r) {
  // The choice is written straight into MenuChoice and only the confirming A is a real press. Both
  // waits go by state, not by a frame count, so callers start on the rows however long the way
  // there takes.
  r.ToMainMenu();
  MenuChoice.MainMenu = mmOptions;
  r.Tap(ibButtonA);
  while (MenuScreen != msOptions) r.Frame();
  while (r.t->State != osRows) r.Frame();
}

void SetRow(MenuRig& r, int row) { r.t->OptionsRow = row; }

// Rows 0 to 6 hold values. Row 8 is the exit and must not be passed here: the default branch would
// answer with NoVoice.
int32_t Value(int row) {
  switch (row) {
    case 0: return Settings.CpuLevel;
    case 1: return Settings.Fps30;
    case 2: return Settings.BgmMode;
    case 3: return Settings.DetailLevel;
    case 4: return Settings.WinsPerMatch;
    case 5: return Settings.NoRecord;
    default: return Settings.NoVoice;
  }
}

TEST(OptionsScreen, ValuesCycleByRow) {
  struct Case {
    int row;
    uint8_t dir;
    std::vector<int32_t> after;  // values after each press from the default
  };
  // Rows 0, 2, 3 and 4 wrap: the CPU level starts at 3, so right gives 4, 5, then 1. The detail
  // row runs the other way, right lowering it from 3 to 2. Rows 1, 5 and 6 do not toggle: right
  // sets 1, and a second right leaves it at 1.
  const Case cases[] = {
      {0, ibRight, {4, 5, 1, 2}}, {0, ibLeft, {2, 1, 5}},   {1, ibRight, {1, 1}},    {1, ibLeft, {0}},
      {2, ibRight, {1, 2, 0}},    {2, ibLeft, {2, 1, 0}},   {3, ibRight, {2, 1, 3}}, {3, ibLeft, {1, 2, 3}},
      {4, ibRight, {3, 1, 2}},    {4, ibLeft, {1, 3}},      {5, ibRight, {1, 1}},    {6, ibRight, {1}},
      {6, ibLeft, {0}},
  };
  for (const Case& c : cases) {
    MenuRig r;
    ToOptions(r);
    SetRow(r, c.row);
    for (int32_t expected : c.after) {
      // The sound comes even when the press leaves the value as it was, as the second right on row
      // 1 does.
      EXPECT_EQ(r.Tap(c.dir), std::vector<std::string>{"pi64.wav"});
      EXPECT_EQ(Value(c.row), expected) << "row " << c.row;
    }
  }
}

TEST(OptionsScreen, RowsSkipSevenAndWrap) {
  MenuRig r;
  ToOptions(r);
  const struct {
    int from;
    uint8_t dir;
    int to;
  } cases[] = {{6, ibDown, 8}, {8, ibUp, 6}, {0, ibUp, 8}, {8, ibDown, 0}, {3, ibDown, 4}};
  for (const auto& c : cases) {
    SetRow(r, c.from);
    r.Tap(c.dir);
    EXPECT_EQ(r.t->OptionsRow, c.to) << c.from;
  }
  // Right and left change nothing on the exit row.
  TGameSettings before = Settings;
  SetRow(r, 8);
  r.Tap(ibRight);
  EXPECT_EQ(Settings.CpuLevel, before.CpuLevel);
  EXPECT_EQ(Settings.Fps30, before.Fps30);
}

TEST(OptionsScreen, HoldingADirectionActsOnce) {
  MenuRig r;
  ToOptions(r);
  // In 40 frames the level makes one step, from 3 to 4.
  r.Frames(40, ibRight);
  EXPECT_EQ(Settings.CpuLevel, 4);
  r.Frames(40, ibDown);
  EXPECT_EQ(r.t->OptionsRow, 1);
}

TEST(OptionsScreen, ParticlesDriftLeftAndTiltWithTheRows) {
  MenuRig r;
  ToOptions(r);
  for (const auto& p : r.t->Particles) {
    EXPECT_LT(p.VX, 0);
    EXPECT_FLOAT_EQ(p.VY, p.VX / 3.8f);
  }
  // Larger particles are faster.
  EXPECT_LT(r.t->Particles[24].VX, r.t->Particles[0].VX - 2.0f / 1.6f);
  const float vy = r.t->Particles[3].VY;
  // From row 0 the first press wraps to 8 and the second reaches 6; the tilt changes by 0.06 over
  // the two, the wrap included.
  r.Tap(ibUp);
  r.Tap(ibUp);
  EXPECT_NEAR(r.t->Particles[3].VY, vy - 0.06f, 1e-5);
  // One leaving at the left comes back at x = 350 at the same height.
  auto& p = r.t->Particles[0];
  // One step of -1 takes it from -29.5 to -30.5, past the left edge; with VY at 0 the height can
  // be compared exactly.
  p.X = -29.5f;
  p.Y = 100;
  p.VX = -1;
  p.VY = 0;
  r.Frame();
  EXPECT_EQ(p.X, 350.0f);
  EXPECT_EQ(p.Y, 100.0f);
}

TEST(OptionsScreen, LeavingSavesAppliesAndReturnsToTheIntro) {
  MenuRig r;
  ToOptions(r);
  SetRow(r, 2);
  r.Tap(ibRight);  // music: MIDI only
  SetRow(r, 6);
  r.Tap(ibRight);  // voices off
  SetRow(r, 8);
  r.Frame(ibButtonA);
  EXPECT_EQ(r.t->State, osFadeOut);
  // The fade keeps the options screen for 20 more frames; the 21st switches to the title.
  r.Frames(20);
  EXPECT_EQ(MenuScreen, msOptions);
  r.Frame();
  EXPECT_EQ(MenuScreen, msTitle);
  EXPECT_EQ(r.t->State, tsIntro);
  EXPECT_EQ(r.music.BgmMode, 1);  // MIDI only
  EXPECT_EQ(VoicesOn, 0);
  auto saved = files::ReadFile(KeysFilePath(), kTestFileLimit);
  ASSERT_TRUE(saved);
  // Both are cleared first, so the values checked below can only have come from the file.
  Settings.BgmMode = 0;
  Settings.NoVoice = 0;
  ReadKeysFile();
  EXPECT_EQ(Settings.BgmMode, 1);
  EXPECT_EQ(Settings.NoVoice, 1);
  // The options' pictures are gone, the title's are back.
  EXPECT_EQ(r.t->OptionsBack, nullptr);
  r.Frames(50);
  EXPECT_EQ(r.t->State, tsMainMenu);
}

TEST(OptionsScreen, BLeavesFromAnyRowAndAValueOffTheTableHasNoMarker) {
  MenuRig r;
  Settings.CpuLevel = 9;  // from a settings file written elsewhere
  ToOptions(r);
  r.Frame();
  int markers = 0;
  // Seven rows have values and each gets one marker, except the CPU level: 9 matches none of its
  // choices 1 to 5, which leaves 6.
  for (const auto& e : r.Queued())
    if (menus::LayerOf(e) == 56) ++markers;
  EXPECT_EQ(markers, 6);
  SetRow(r, 3);
  r.Frame(ibButtonB);
  EXPECT_EQ(r.t->State, osFadeOut);
}

}  // namespace
