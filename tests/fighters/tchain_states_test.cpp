// Tchain's own basic states (intro, win pose), its throw, its cell table and the
// fixture pictures drawn from it.
#include <algorithm>
#include <map>
#include <string>

#include "fakes/battle_fakes.h"
#include "fakes/laid_fixture.h"
#include "fakes/temp_dir.h"
#include "fighters/tchain/tchain.h"
#include "fighters/tchain/tchain_data.h"
#include "fixture/cell_sheets.h"
#include "fixture/fixture.h"
#include "media/archive.h"
#include "platform/bitmap.h"
#include "platform/files.h"
#include "state/game_state.h"

namespace {

// Runs fighter 1 through its intro, win poses and throw, then checks the sprites it draws and the
// generated fixture files against its data tables. The state tests set a state, choose the values
// it branches on (the opponent's character, BattleFrame) and step UpdateState; the throw tests
// step UpdateMove in the same way. BattleFrame, Selection and the player records are globals, so
// the order of writes matters: a value has to be in place before the first update that reads it.
// The last two tests need no fighter and only lay the fixture in a temporary folder.
class TchainStateTest : public FighterPairTest<Tchain> {
 protected:
  // Runs the state machine of player 1 until it leaves `state`; the frames it took.
  int32_t FramesIn(int32_t state, int32_t limit = 1000) {
    int32_t frames = 0;
    // The limit ends the loop if the state never changes; the caller then sees the limit as the
    // frame count and fails.
    while (s.BasicState == state && frames < limit) {
      ++BattleFrame;
      f1->UpdateState();
      ++frames;
    }
    return frames;
  }
  TPlayerStatus& s = PlayerStatus[1];
  TPlayerStatus& o = PlayerStatus[2];
};

TEST_F(TchainStateTest, IntroLengthDependsOnTheOpponentsCharacter) {
  struct Case {
    int32_t OpponentChar;
    int32_t Frames;
    int32_t Sheet;
  };
  for (const Case& c : {Case{1, 174, 2}, Case{0, 111, 0}, Case{5, 111, 0}}) {
    Selection.Players[2].CharId = static_cast<int16_t>(c.OpponentChar);
    f1->SetBasicState(bsIntro);
    BattleFrame = 0;
    // The first frame is run by hand so that its sheet can be read, hence the + 1 below: for 174
    // frames FramesIn counts 173.
    f1->UpdateState();
    EXPECT_EQ(s.SheetIndex, c.Sheet);
    EXPECT_EQ(FramesIn(bsIntro) + 1, c.Frames) << c.OpponentChar;
    EXPECT_EQ(s.BasicState, bsStand);
  }
}

TEST_F(TchainStateTest, LongIntroShowsItsSecondCellTwoPixelsBackward) {
  Selection.Players[2].CharId = 1;
  f1->SetBasicState(bsIntro);
  // Well inside the 174 frames of the long intro, so the state has not changed yet.
  for (int i = 0; i < 100; ++i) f1->UpdateState();
  EXPECT_EQ(s.SpriteCell, ChainCell("long intro 2"));
  EXPECT_EQ(s.DrawShiftX, -2 * s.SpriteDir);
}

TEST_F(TchainStateTest, WinPoseFollowsTheParityOfTheBattleFrame) {
  struct Case {
    int32_t FirstFrame;  // BattleFrame on the pose's first frame
    int32_t HeldAt;
    TRect LastCell;
  };
  // Odd: pose B. Even with bit 1 set on frame 72: pose A stops there. Else A runs on.
  for (const Case& c : {Case{7, 401, ChainCell("win B 5")}, Case{4, 201, ChainCell("win A 6")},
                        Case{2, 201, ChainCell("win A 11")}}) {
    f1->SetBasicState(bsWinPose);
    // Set after the state and before its first update, because the pose is picked on that frame.
    // On frame 72 the counter is 71 higher: 4 gives 75, which has bit 1 set, so pose A stops; 2
    // gives 73, which has it clear, so the pose runs on.
    BattleFrame = c.FirstFrame;
    f1->UpdateState();
    // Runs far past the later hold at 401, so the frame and cell checked are those the pose rests
    // on.
    for (int i = 0; i < 600; ++i) {
      ++BattleFrame;
      f1->UpdateState();
    }
    EXPECT_EQ(s.StateFrame, c.HeldAt) << c.FirstFrame;
    EXPECT_EQ(s.SpriteCell, c.LastCell) << c.FirstFrame;
    EXPECT_EQ(s.SheetIndex, 2);
  }
}

TEST_F(TchainStateTest, PoseBDrawsItsPropTurningAboveTheHead) {
  f1->SetBasicState(bsWinPose);
  BattleFrame = 1;
  f1->UpdateState();
  std::vector<float> lefts;
  for (int i = 0; i < 70; ++i) {
    ++BattleFrame;
    // Cleared before every update, so each prop drawing is collected once and in frame order.
    canvas.Draws.clear();
    f1->UpdateState();
    for (const auto& d : canvas.Draws) {
      // The prop is told from the body by its layer, and its cell by the left edge on the sheet.
      if (d.Layer == 103) lefts.push_back(d.L);
    }
  }
  // Frames 307-310 the prop low (prop 1), then by StateFrame mod 6 from frame 311.
  ASSERT_EQ(lefts.size(), 4u + 49u);
  EXPECT_EQ(lefts[0], 251.0f);
  EXPECT_EQ(lefts[4], 251.0f);  // frame 311: 311 mod 6 = 5
  EXPECT_EQ(lefts[5], 277.0f);  // 312: 0
  EXPECT_EQ(lefts[7], 301.0f);  // 314: 2
}

class TchainThrowTest : public TchainStateTest {
 protected:
  void SetUp() override {
    TchainStateTest::SetUp();
    s.X = 180;
    // Twenty pixels apart, close enough to grab; the whiff test moves the opponent to 260.
    o.X = 200;
    s.Facing = 1;
    s.SpriteDir = 1;
    o.HalfHeight = 49;
    o.StunGauge = 500;
  }
  int32_t RunThrow() {
    f1->StartMove(mvThrow);
    int32_t frames = 0;
    while (s.Move == mvThrow && frames < 400) {
      // The throw moves the opponent, so the cached position is renewed before each step.
      f1->OppX = o.X;
      f1->OppBodyTop = o.Y - 2 * o.HalfHeight + 10;
      f1->UpdateMove();
      // Sampled at the release, because the facing may have changed again by the time the move
      // ends.
      if (s.MoveFrame == 132) FacingAtRelease = s.Facing;
      ++frames;
      if (frames == 2) {
        EXPECT_EQ(PlayerControl[1].ActionRank, 99);
      }
    }
    return frames;
  }
  int32_t FacingAtRelease = 0;
};

TEST_F(TchainThrowTest, AGrabHoldsTheOpponentThrowsItAndEndsOnFrame161) {
  const int32_t frames = RunThrow();
  // The grab skips part of the frame count: six steps, then frames 108 to 161, which makes 59 in
  // all.
  EXPECT_EQ(frames, 6 + (161 - 108));
  EXPECT_EQ(o.BasicState, bsThrown);
  EXPECT_EQ(o.StunGauge, 500 - 23);
  EXPECT_EQ(PlayerControl[2].InputLocked, 0);  // unlocked at the release
  EXPECT_EQ(FacingAtRelease, -1);              // turned at the release
  EXPECT_EQ(s.NoPush, 0);
  EXPECT_EQ(s.Invulnerable, 0);
  EXPECT_EQ(PlayerControl[1].ActionRank, 0);   // back to standing
  int releases = 0;
  for (const auto& b : BattleObjects[1]) releases += b.Kind == Tchain::tkThrowRelease;
  EXPECT_EQ(releases, 1);
  EXPECT_EQ(s.SheetIndex, 0);
}

TEST_F(TchainThrowTest, AMissedOrJuggledGrabWhiffsUntilFrame38) {
  for (const bool juggled : {false, true}) {
    ResetPlayerRecord(1, false, 500, CameraX, CameraY);
    ResetPlayerRecord(2, false, 500, CameraX, CameraY);
    // The records were just reset, so the distance, height and stun gauge have to be set again for
    // each pass. The juggled case keeps the opponent in reach, so only the Juggled flag can make
    // the grab fail.
    SetUp();
    if (juggled) {
      o.Juggled = 1;
    } else {
      o.X = 260;
    }
    EXPECT_EQ(RunThrow(), 38) << juggled;
    EXPECT_NE(o.BasicState, bsThrown);
    EXPECT_EQ(o.StunGauge, 500);
  }
}

// Every sprite Tchain draws from its sheets lies inside a cell of its table.
TEST_F(TchainStateTest, EverythingDrawnComesFromTheCellTable) {
  // Finds the sheet a drawing came from by its texture; drawings from other textures are not in
  // the map and are passed over.
  std::map<const TTexture*, int32_t> sheetOf;
  for (int32_t i = 0; i < SheetCount; ++i) {
    if (f1->Sheets[i] != nullptr) sheetOf[f1->Sheets[i]] = i;
  }
  s.StockCount = 3;
  f1->SetBasicState(bsStand);  // the base's default cell
  struct Spawn {
    int32_t Kind, X, Y, P4;
    float P5;
    int16_t Move;
  };
  const Spawn spawns[] = {{2, 0, 0, 0, 0, 2},        {3, 1, 100, 1, 0, 3},    {3, 0, 100, 0, 0, 3},
                          {5, 0, 0, 0, 0, 6},        {10, 300, 300, 0, 0, 21}, {11, 0, -40, 40, 0, 24},
                          {12, 5, 3, 80, 1.0f, 26},  {14, 250, 300, 0, 1.0f, 24}, {15, 250, 0, 0, 0, 27},
                          {16, 300, 300, 0, 0, 66},  {18, 250, 300, 30, 1.5f, 63}, {31, 30, -20, 2, 0.1f, 30},
                          {33, 0, 0, 0, 0, 62},      {34, 250, 300, 0, 0, 62},   {35, 0, 0, 0, 0, 62},
                          {okCutIn, 0, 0, 0, 0, 66}, {okAfterImageEmitter, 40, 0, 0, 0, 0}};
  // Counts the sprites really compared. The minimum at the end keeps the test from passing because
  // little or nothing was drawn.
  size_t checked = 0;
  auto check = [&]() {
    for (const auto& d : canvas.Draws) {
      const auto it = sheetOf.find(d.Tex);
      if (it == sheetOf.end()) continue;
      // One single cell has to hold the whole source rectangle, edges included; a sprite that
      // spans two neighbouring cells fails.
      const bool inside = std::any_of(std::begin(TchainCellTable), std::end(TchainCellTable), [&](const TCellRole& c) {
        return c.Sheet == it->second && d.L >= c.Cell.Left && d.T >= c.Cell.Top && d.R <= c.Cell.Right &&
               d.B <= c.Cell.Bottom;
      });
      EXPECT_TRUE(inside) << "sheet " << it->second << " (" << d.L << ", " << d.T << ", " << d.R << ", " << d.B
                          << ")";
      ++checked;
    }
    canvas.Draws.clear();
  };
  for (const Spawn& sp : spawns) {
    // Each object is run alone with the move it belongs to, since some of them free themselves
    // when the fighter's move is another one.
    for (auto& b : BattleObjects[1]) b = TBattleObject{};
    s.Move = sp.Move;
    s.Airborne = 1;
    f1->SpawnObject(sp.Kind, sp.X, sp.Y, sp.P4, sp.P5);
    f1->OppX = -1000;
    for (int i = 0; i < 110; ++i) {
      ++BattleFrame;
      f1->UpdateObjects();
    }
    check();
  }
  s.Move = 0;
  s.Airborne = 0;
  // The states: intro (both), win poses, and a walk through the common ones by input.
  for (const int32_t opponent : {0, 1}) {
    Selection.Players[2].CharId = static_cast<int16_t>(opponent);
    f1->SetBasicState(bsIntro);
    // Six frames more than the longer intro takes, so the change to standing is drawn as well.
    for (int i = 0; i < 180; ++i) f1->Tick();
  }
  // One start for each course of the win pose: 1 is odd and gives pose B, 2 lets pose A run on and
  // 4 makes it stop early.
  for (const int32_t first : {1, 2, 4}) {
    f1->SetBasicState(bsWinPose);
    BattleFrame = first;
    for (int i = 0; i < 420; ++i) {
      f1->Tick();
      ++BattleFrame;
    }
  }
  check();
  EXPECT_GT(checked, 1000u);
}

TEST(TchainFixture, HoldsEveryFileTheConstructorAsksForInBothColours) {
  TempDir dir;
  std::string error;
  ASSERT_TRUE(LayFixture(dir.path(), &error)) << error;
  const std::string dat = dir / "dat/";
  const std::string archive = dat + TchainArchive;
  for (const TSheetEntry& e : TchainSheetEntries) {
    SCOPED_TRACE(e.Entry);
    const Bitmap sheet = LoadBitmapFromArchive(archive, e.Entry);
    ASSERT_FALSE(sheet.Empty());
    // The size table is searched by slot, so a sheet without a size entry fails here before its
    // size is read.
    const auto size = std::find_if(std::begin(TchainSheetSizes), std::end(TchainSheetSizes),
                                   [&](const TSheetSize& z) { return z.Sheet == e.Slot; });
    ASSERT_NE(size, std::end(TchainSheetSizes));
    EXPECT_EQ(sheet.Width, size->Width);
    EXPECT_EQ(sheet.Height, size->Height);
    // Body sheets carry a palette, which is what lets the alternate colours replace it; the others
    // store full colour.
    EXPECT_EQ(sheet.BitsPerPixel, e.Body ? 8 : 24);
    // Each cell is drawn (its centre is not the key black); the sheet's corner is empty.
    for (const TCellRole& c : TchainCellTable) {
      if (c.Sheet != e.Slot) continue;
      // Looks at one pixel, in the middle column two rows above the cell's bottom. The mask drops
      // the alpha, so opaque black still counts as empty.
      EXPECT_NE(sheet.PixelARGB((c.Cell.Left + c.Cell.Right) / 2, c.Cell.Bottom - 2) & 0xFFFFFF, 0u) << c.Role;
    }
  }
  const Bitmap palette = LoadBitmapFromArchive(archive, TchainPaletteEntry);
  ASSERT_EQ(palette.BitsPerPixel, 8);
  const Bitmap body = LoadBitmapFromArchive(archive, "bm010.bmp");
  EXPECT_NE(palette.Palette[1], body.Palette[1]);  // the alternate colours differ
  for (const auto& [n, entry] : TchainVoices) {
    // A missing entry gives a negative index, so 0 is a valid find.
    EXPECT_GE(FindArchiveEntry(dat + TchainVoiceArchive, entry), 0) << n << " " << entry;
  }
  for (const auto& [slot, name] : TchainEffectWaves) EXPECT_TRUE(files::Exists(dat + name)) << name;
}

// Each version's sheets have a body colour of their own, so that a fixture frame tells
// the two apart.
TEST(TchainFixture, EachVersionsSheetsAreInItsOwnColour) {
  TempDir dir;
  std::string error;
  ASSERT_TRUE(LayFixture(dir.path(), &error)) << error;
  const std::string archive = dir / "dat/" + TchainArchive;
  uint32_t fills[2] = {};
  int n = 0;
  for (const char* entry : {"bm010.bmp", "bm010ex.bmp"}) {
    SCOPED_TRACE(entry);
    const Bitmap sheet = LoadBitmapFromArchive(archive, entry);
    ASSERT_EQ(sheet.BitsPerPixel, 8);
    // The fill is compared through the palette entry that the fixture paints cells with, so the
    // sheet has to be an 8-bit one, as asserted above.
    fills[n++] = sheet.Palette[fixture::kCellFill];
  }
  EXPECT_NE(fills[0], fills[1]);
}

}  // namespace
