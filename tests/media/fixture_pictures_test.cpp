// The fixture data folder's pictures as a player reads them: where the game cuts two
// pieces from the same pixels, or writes its own texts over a piece, the picture holds
// what keeps each of them readable.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "fakes/laid_fixture_suite.h"
#include "fixture/caption_font.h"
#include "fixture/endings.h"
#include "media/archive.h"
#include "platform/bitmap.h"
#include "platform/files.h"

namespace {

class FixturePictures : public fakes::LaidFixtureSuite {
 protected:
  static Bitmap Picture(const char* name) {
    const auto bytes = files::ReadFile(*dir / (std::string("dat/") + name), kTestFileLimit);
    EXPECT_TRUE(bytes) << name;
    std::optional<Bitmap> b = bytes ? DecodeBmp(*bytes) : std::nullopt;
    EXPECT_TRUE(b) << name;
    return b ? std::move(*b) : Bitmap(1, 1, 24);
  }
  static uint32_t Rgb(const Bitmap& b, int32_t x, int32_t y) { return b.PixelARGB(x, y) & 0xFFFFFF; }
  // True when the rectangle (right and bottom exclusive) is all key black: nothing drawn.
  static bool Empty(const Bitmap& b, int32_t l, int32_t t, int32_t r, int32_t bottom) {
    for (int32_t y = t; y < bottom; ++y)
      for (int32_t x = l; x < r; ++x)
        if (Rgb(b, x, y) != 0) return false;
    return true;
  }
};

// "title1.bmp": the menu labels (0,41–130,160 centred at 160,140; the main menu's
// cursor at y 95 + 30k) and the battle and versus menus' heading (0,71–124,100, the
// battle item's rows); the cursor (0,180–144,219).
TEST_F(FixturePictures, TheTitleShowsOnlyTheChosenItemAsChosenAndLeavesTheWaitingNoticeClear) {
  const Bitmap b = Picture("title1.bmp");
  // Every main-menu item stands on the same box: the battle item's (the heading) has
  // no bar of its own, so it never looks chosen while the cursor is elsewhere.
  for (int k = 1; k < 4; ++k) EXPECT_EQ(Rgb(b, 10, 47 + 30 * k), Rgb(b, 10, 47)) << "item " << k;
  EXPECT_NE(Rgb(b, 10, 47), 0u);

  // The host's waiting notice (from 10,200 down to y 214, some 165 pixels wide) is
  // written over the versus menu's last picture, the cursor on the network item.
  // The network item (162,142–242,163 centred at 157,191: row r at y r + 38.5) has
  // nothing from y 200 down; the caption (0,160–240,182 centred at 161,218: row r at
  // y r + 47, column c at x c + 41) nothing above y 214 left of x 180.
  EXPECT_TRUE(Empty(b, 162, 161, 242, 163));
  EXPECT_TRUE(Empty(b, 0, 160, 139, 167));
  // The cursor round the network item (centred at 160,194 at 0.72 of its height, over
  // x 88..232): its rows from 205 fall within a pixel of the notice, or on it.
  EXPECT_TRUE(Empty(b, 0, 205, 144, 219));
}

// "charsel.bmp": the stage carousel's cards are 40j,391–40j+40,512 (j = 0..8); the
// fighter icons (23c,437–23c+23,475, c = 0..11), the bottom band (0,398–319,436,
// drawn darkening) and the captions (1,477–175,492 and 0,493–160,507) are cut from the
// same rows, and the bottom labels from 0,380–53,395. Icons and cards part at other
// columns (23c, 40j), so what the two share must be alike from side to side.
TEST_F(FixturePictures, TheSelectSheetsIconsAndStageCardsEachShowOnlyThemselves) {
  const Bitmap b = Picture("charsel.bmp");
  // No icon takes in a strip of a neighbouring card, and no card one of an icon.
  for (int32_t y = 437; y < 475; ++y)
    for (int32_t x = 0; x < 360; ++x) ASSERT_EQ(Rgb(b, x, y), Rgb(b, 0, y)) << x << "," << y;
  // The band darkens evenly: its rows are one colour.
  for (int32_t y = 398; y < 436; ++y)
    for (int32_t x = 0; x < 319; ++x) ASSERT_EQ(Rgb(b, x, y), Rgb(b, 0, 398)) << x << "," << y;
  // A card shows its own colour along the rows under the icons' (which no other piece
  // takes), and no other card's.
  for (int j = 0; j < 9; ++j) {
    SCOPED_TRACE("card " + std::to_string(j));
    for (int32_t x = 40 * j; x < 40 * j + 40; ++x) ASSERT_EQ(Rgb(b, x, 475), Rgb(b, 40 * j, 475)) << x;
    if (j > 0) {
      EXPECT_NE(Rgb(b, 40 * j, 475), Rgb(b, 40 * j - 40, 475));
    }
  }
  // The left bottom label (at 50,234, some 46 × 15) lies wholly under the network
  // games' waiting line (at 15,224): it holds nothing.
  EXPECT_TRUE(Empty(b, 0, 380, 47, 395));
}

// The chosen stage's name (20j,273–20j+20,390) is drawn 10 pixels below its card's
// centre, at the card's scale: the name's rows 273..299 lie on the card's band (its
// rows 403..429). Cells 11 and 12's name plates (81,254–157,300) take those rows of
// stage names 4 to 7: they hold nothing but the band's grey (or nothing at all), so
// the card shows no piece of a plate above the stage's name.
TEST_F(FixturePictures, TheStageNamesTopsVanishIntoTheChosenCardsBand) {
  const Bitmap b = Picture("charsel.bmp");
  const uint32_t band = Rgb(b, 0, 398);
  for (int32_t y = 273; y < 300; ++y)
    for (int32_t x = 0; x < 180; ++x) {
      const uint32_t px = Rgb(b, x, y);
      ASSERT_TRUE(px == band || px == 0) << x << "," << y << ": " << std::hex << px;
    }
}

// The portraits (150 wide, 140 for "chako_0.bmp", 255 high) are drawn centred at
// 80 − f (player 1) and, mirrored, at 240 + f (player 2), with f up to 16, under the
// grid (its nearest cells from x 103.5, that is 40 columns right of a portrait's
// middle) and the name plates and bottom band (from y 202, below row 197). The name
// runs down the middle, so that the mirrored portrait shows its letters in order.
TEST_F(FixturePictures, ThePortraitsNameReadsOnBothSidesClearOfTheGridAndPlates) {
  for (const char* name : {"chain_0.bmp", "kanna_0.bmp", "chako_0.bmp", "takaya_0.bmp", "eigen_0.bmp",
                           "serto_0.bmp", "soma_0.bmp", "sarah_0.bmp", "colne_0.bmp", "chlucy_0.bmp"}) {
    SCOPED_TRACE(name);
    const Bitmap b = Picture(name);
    int32_t letters = 0;
    for (int32_t y = 0; y < b.Height; ++y)
      for (int32_t x = 0; x < b.Width; ++x) {
        if (Rgb(b, x, y) != fixture::kCaptionInk) continue;
        ++letters;
        ASSERT_LE(std::abs(2 * x + 1 - b.Width), 2 * fixture::kCaptionGlyphWidth + 2) << x << "," << y;
        ASSERT_LT(y, 197) << x;
      }
    EXPECT_GT(letters, 0);
  }
}

// "aftersys.bmp": the result panel's emblems (121,0–222,62 for other battles, and
// 122,62–197,85 with 121,20–222,62 for story battles) are drawn over the menu's three
// items, under the highlight (0,107–104,126, drawn added).
TEST_F(FixturePictures, TheResultPanelMarksOnlyTheChosenItem) {
  const Bitmap b = Picture("aftersys.bmp");
  // The emblems hold letters only: no bar or frame, which would mark an item as the
  // highlight does.
  for (int32_t y = 0; y < 85; ++y) {
    int32_t run = 0;
    for (int32_t x = 121; x < 222; ++x) {
      run = Rgb(b, x, y) != 0 ? run + 1 : 0;
      ASSERT_LE(run, fixture::kCaptionGlyphWidth) << x << "," << y;
    }
  }
  // The highlight is a bright rim round a faint inside.
  const uint32_t rim = Rgb(b, 50, 107), inside = Rgb(b, 50, 116);
  for (int shift : {0, 8, 16}) EXPECT_GT((rim >> shift & 0xFF), 3 * (inside >> shift & 0xFF)) << shift;
}

// "Rounds.bmp": the streaks (74,201–205,228) fly out from the fight call's middle row
// (y 110) while the word stretches flat over the intro's frames 141..160, drawn over
// it on its layer. From frame 148 the word is under 24 rows tall: rows 203..225 of the
// streaks (within 12 of their middle) hold nothing, so only thin lines pass it.
TEST_F(FixturePictures, TheFightCallsStreaksLeaveTheWordToBeRead) {
  const Bitmap b = Picture("Rounds.bmp");
  EXPECT_TRUE(Empty(b, 74, 203, 205, 226));
  EXPECT_FALSE(Empty(b, 74, 201, 205, 203));
}

// "Rounds2.bmp": the KO letters (0,86–170,147, from the round end's frame 51 drawn at
// 160,90, so column x at screen x 75 + x) lie under the combo counters that stay up
// after the last hit. Player 1's reach screen x 134 (its damage at x 14, the word
// piece 82 wide at 79 further), player 2's begin at x 189 (a four-digit damage at x
// 196, its 14-wide digits centred). The letters stand between them.
TEST_F(FixturePictures, TheKoLettersStandClearOfTheComboCounters) {
  const Bitmap b = Picture("Rounds2.bmp");
  const uint32_t fill = Rgb(b, 1, 87);
  int32_t letters = 0;
  for (int32_t y = 87; y < 146; ++y)
    for (int32_t x = 1; x < 169; ++x) {
      if (Rgb(b, x, y) == fill) continue;
      ++letters;
      ASSERT_GE(75 + x, 134) << x << "," << y;
      ASSERT_LT(75 + x, 189) << x << "," << y;
    }
  EXPECT_GT(letters, 0);
}

// "ed0c.bmp" of "gmend.rla": the full ending zooms from its window (0,128)–(512,512)
// to (61,20)–(301,200) (v = 0..950) while the result lines scroll up through the
// screen: the labels of "stroll2a.umd" centred at their x, the values written from x
// 195 on. The picture's caption (its white letters) stays left of all of them.
TEST_F(FixturePictures, TheFullEndingsCaptionStaysClearOfTheScrollingResults) {
  const Bitmap b = LoadBitmapFromArchive(*dir / "dat/gmend.rla", "ed0c.bmp");
  ASSERT_FALSE(b.Empty());
  int32_t lines = 195;
  for (const TRollEntry& e : fixture::ResultLabels()) lines = std::min(lines, e.X - e.Width / 2);
  int32_t right = -1;  // the caption's rightmost column
  for (int32_t y = 0; y < b.Height; ++y)
    for (int32_t x = 0; x < b.Width; ++x)
      if (Rgb(b, x, y) == 0xFFFFFF) right = std::max(right, x);
  ASSERT_GE(right, 0);
  for (int32_t v = 0; v <= 950; ++v) {
    const double left = 61.0 * v / 950, width = 512.0 - 272.0 * v / 950;
    ASSERT_LT((right + 1 - left) * 320 / width, lines) << "v " << v;
  }
}

}  // namespace
