// The fixture data folder's pictures as a player reads them: where the game cuts two
// pieces from the same pixels, or writes its own texts over a piece, the picture holds
// what keeps each of them readable.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "fakes/laid_fixture_suite.h"
#include "fixture/caption_font.h"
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
// battle item's rows).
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
}

// "charsel.bmp": the stage carousel's cards are 40j,391–40j+40,512 (j = 0..8); the
// bottom band (0,398–319,436, drawn darkening), the fighter icons (23c,437–23c+23,475)
// and the captions (1,477–175,492 and 0,493–160,507) are cut from the same rows, and
// the bottom labels from 0,380–53,395.
TEST_F(FixturePictures, TheSelectSheetsCarouselRowsHoldStageCards) {
  const Bitmap b = Picture("charsel.bmp");
  for (int j = 0; j < 9; ++j) {
    SCOPED_TRACE("card " + std::to_string(j));
    // A card's body is its own colour from side to side (no fighter cells, no
    // letters), and no other card's.
    const uint32_t body = Rgb(b, 40 * j, 437);
    for (int32_t y = 437; y < 477; ++y)
      for (int32_t x = 40 * j; x < 40 * j + 40; ++x) ASSERT_EQ(Rgb(b, x, y), body) << x << "," << y;
    if (j > 0) {
      EXPECT_NE(body, Rgb(b, 40 * j - 40, 437));
    }
  }
  // The band darkens evenly: its rows are one colour.
  for (int32_t y = 398; y < 436; ++y)
    for (int32_t x = 0; x < 319; ++x) ASSERT_EQ(Rgb(b, x, y), Rgb(b, 0, 398)) << x << "," << y;
  // The left bottom label (at 50,234, some 46 × 15) lies wholly under the network
  // games' waiting line (at 15,224): it holds nothing.
  EXPECT_TRUE(Empty(b, 0, 380, 47, 395));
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

}  // namespace
