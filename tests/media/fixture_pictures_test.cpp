// The fixture data folder's pictures as a player reads them: where the game cuts two
// pieces from the same pixels, or writes its own texts over a piece, the picture holds
// what keeps each of them readable.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fakes/laid_fixture_suite.h"
#include "fakes/written_text.h"
#include "fixture/caption_font.h"
#include "fixture/endings.h"
#include "media/archive.h"
#include "platform/bitmap.h"
#include "platform/files.h"
#include "platform/text_render.h"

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
  // The network games' notice on the screen (320 × 240, alpha where it is drawn) at
  // (15,224), size 9, its shadow a pixel down and right: both the host's "通信中..il"
  // and the others' "遅延値： " with a queue of four digits. Empty without a font.
  static std::vector<uint32_t> NetworkNotice() {
    auto font = text::TextRenderer::Create();
    EXPECT_NE(font, nullptr);
    if (!font) return {};
    std::vector<uint32_t> notice(320 * 240, 0);
    for (const char* text : {"通信中..il", "遅延値： 1200"}) {
      font->Draw(notice.data(), 320, 240, 320, 16, 225, 9, false, 0x00225500, text);
      font->Draw(notice.data(), 320, 240, 320, 15, 224, 9, false, 0x00FFFFFF, text);
    }
    return notice;
  }
  // True when `text` stands written whole inside `r` in the captions' font.
  static bool Written(const Bitmap& b, const TRect& r, std::string_view text, int32_t scale = 1,
                      fixture::CaptionFlow flow = fixture::CaptionFlow::Across) {
    const bool down = flow == fixture::CaptionFlow::Down;
    const int32_t n = static_cast<int32_t>(text.size());
    Bitmap mask(down ? fixture::kCaptionGlyphWidth * scale : fixture::CaptionWidth(text, scale),
                down ? (n * (fixture::kCaptionGlyphHeight + 1) - 1) * scale : fixture::CaptionHeight(scale), 24);
    fixture::DrawCaption(mask, 0, 0, text, scale, flow, 0xFFFFFF, 0xFFFFFF);
    return HoldsMask(b, r, mask);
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

// "title2.bmp": the options screen draws the value marker (65,236–75,256, a bar
// widened by the row's scale) under the chosen value of each row, and its 25 particles
// (the five sizes 235,151–245,161, 232,165–247,178, 230,182–250,200, 229,200–253,226
// and 226,227–253,254) drifting behind all the rows, both at the same alpha. A
// particle that passes behind a value never reads as that value's marker: its colours
// are of another family than the marker's (their hues at least a quarter turn apart),
// and it is open in its middle, where the marker is filled.
TEST_F(FixturePictures, TheOptionsParticlesLookUnlikeTheValueMarkers) {
  const Bitmap b = Picture("title2.bmp");
  // The hue of a colour in degrees, or none for a grey.
  auto hue = [](uint32_t rgb) -> std::optional<double> {
    const double r = rgb >> 16 & 0xFF, g = rgb >> 8 & 0xFF, bl = rgb & 0xFF;
    const double hi = std::max({r, g, bl}), lo = std::min({r, g, bl}), c = hi - lo;
    if (c < 32) return std::nullopt;
    const double h = hi == r ? std::fmod((g - bl) / c + 6, 6) : hi == g ? (bl - r) / c + 2 : (r - g) / c + 4;
    return 60 * h;
  };
  std::vector<double> markerHues;
  for (int32_t y = 236; y < 256; ++y)
    for (int32_t x = 65; x < 75; ++x)
      if (const auto h = hue(Rgb(b, x, y))) markerHues.push_back(*h);
  ASSERT_FALSE(markerHues.empty());
  const TRect particles[] = {
      {235, 151, 245, 161}, {232, 165, 247, 178}, {230, 182, 250, 200}, {229, 200, 253, 226}, {226, 227, 253, 254}};
  for (const TRect& p : particles) {
    SCOPED_TRACE(testing::Message() << "particle " << p.Left << "," << p.Top);
    int32_t drawn = 0;
    for (int32_t y = p.Top; y < p.Bottom; ++y)
      for (int32_t x = p.Left; x < p.Right; ++x) {
        const uint32_t rgb = Rgb(b, x, y);
        if (rgb == 0) continue;
        ++drawn;
        const auto h = hue(rgb);
        for (const double m : markerHues) {
          const double apart = h ? std::min(std::fabs(*h - m), 360 - std::fabs(*h - m)) : 360;
          ASSERT_GE(apart, 90) << x << "," << y << " (" << std::hex << rgb << ")";
        }
      }
    EXPECT_GT(drawn, 0);
    const int32_t cx = (p.Left + p.Right) / 2, cy = (p.Top + p.Bottom) / 2;
    EXPECT_TRUE(Empty(b, cx - 1, cy - 1, cx + 2, cy + 2)) << "filled in its middle";
  }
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
// the card shows no piece of a plate above the stage's name. (Those rows of stage
// names 0 and 1 are the ribbon's, below.)
TEST_F(FixturePictures, TheStageNamesTopsVanishIntoTheChosenCardsBand) {
  const Bitmap b = Picture("charsel.bmp");
  const uint32_t band = Rgb(b, 0, 398);
  for (int32_t y = 273; y < 300; ++y)
    for (int32_t x = 40; x < 180; ++x) {
      const uint32_t px = Rgb(b, x, y);
      ASSERT_TRUE(px == band || px == 0) << x << "," << y << ": " << std::hex << px;
    }
}

// The portraits (150 wide, 140 for "chako_0.bmp", 255 high) are drawn centred at
// 80 − f (player 1) and, mirrored, at 240 + f (player 2), at y 100 + 2f, with f from 1
// up to 16, under the grid (its nearest cells from x 103.5) and the name plates and
// bottom band (from y 202). What a portrait shows keeps to its columns left of 99 and
// its rows above 197, beside the grid and above the plates whatever f; and it holds no
// letters, which player 2's portrait, mirrored, would show backwards (the name plates,
// never mirrored, name both fighters).
TEST_F(FixturePictures, ThePortraitsHoldNoLettersAndStayBesideTheGridAboveThePlates) {
  const struct {
    const char* File;
    const char* Name;
  } portraits[] = {{"chain_0.bmp", "CHAIN"}, {"kanna_0.bmp", "KANNA"}, {"chako_0.bmp", "CHAKO"},
                   {"takaya_0.bmp", "TAKAYA"}, {"eigen_0.bmp", "EIGEN"}, {"serto_0.bmp", "SERTO"},
                   {"soma_0.bmp", "SOMA"}, {"sarah_0.bmp", "SARAH"}, {"colne_0.bmp", "COLNE"},
                   {"chlucy_0.bmp", "ASHU"}};
  for (const auto& p : portraits) {
    SCOPED_TRACE(p.File);
    const Bitmap b = Picture(p.File);
    int32_t drawn = 0;
    for (int32_t y = 0; y < b.Height; ++y)
      for (int32_t x = 0; x < b.Width; ++x) {
        if (Rgb(b, x, y) == 0) continue;
        ++drawn;
        ASSERT_LT(x, 99) << x << "," << y;
        ASSERT_LT(y, 197) << x << "," << y;
      }
    EXPECT_GT(drawn, 0);
    for (const auto flow : {fixture::CaptionFlow::Across, fixture::CaptionFlow::Down})
      for (const int32_t scale : {1, 2}) {
        EXPECT_FALSE(Written(b, {0, 0, b.Width, b.Height}, p.Name, scale, flow)) << "scale " << scale;
      }
  }
}

// The ribbon (0,240–29,371) and the streaks (33,240–36,371) of "charsel.bmp" sweep over
// the select's grid, drawn added; the stage names (20j,273–20j+20,390) share their
// rows. The ribbon and the streaks are each one band from end to end, no letters or
// notches of a stage name in them; and each stage name still names its stage.
TEST_F(FixturePictures, TheSelectsRibbonAndStreaksAreWholeBandsAndTheStageNamesRead) {
  const Bitmap b = Picture("charsel.bmp");
  for (const TRect& band : {TRect{0, 240, 29, 371}, TRect{33, 240, 36, 371}}) {
    SCOPED_TRACE(band.Left);
    const uint32_t glow = Rgb(b, band.Left, band.Top);
    EXPECT_NE(glow, 0u);
    for (int32_t y = band.Top; y < band.Bottom; ++y)
      for (int32_t x = band.Left; x < band.Right; ++x) ASSERT_EQ(Rgb(b, x, y), glow) << x << "," << y;
  }
  for (int32_t j = 0; j < 9; ++j) {
    EXPECT_TRUE(Written(b, {20 * j, 273, 20 * j + 20, 390}, j == 0 ? "RND" : "ST" + std::to_string(j))) << j;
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

// "Rounds2.bmp": the KO letters (0,86–170,147), from the round end's frame 51 drawn at
// 160,90 (column x at screen x 75 + x, row y at screen y y − 26.5), lie under the
// combo counters of "sys.bmp" that stay up after the last hit: for player 1 the hits
// (digits 14 × 22 of 0,206–140,228 at x 18, 29, 40, y 60, the word 140,207–194,229
// at 73, and a line on row 72) and the damage (digits 14 × 26 of 0,229–140,255 at x
// 14, 25, 36, 47, y 90, the word 140,229–222,255 at 93, and a line on row 102); for
// player 2 the same from x 210 and 196. The KO letters stand on no row where a
// counter shows anything, across the whole screen: they never read as one line with
// the counters ("65 DAMAGE K.O.").
TEST_F(FixturePictures, TheKoLettersStandClearOfTheComboCountersRows) {
  const Bitmap ko = Picture("Rounds2.bmp");
  const Bitmap sys = Picture("sys.bmp");
  // The screen's rows at twice its resolution (the KO piece lies on half rows): what
  // each covers.
  constexpr int32_t H = 480;
  std::vector<uint8_t> koRows(H, 0), counterRows(H, 0);
  auto cover = [](std::vector<uint8_t>& on, int32_t y2) {
    for (int32_t dy = 0; dy < 2; ++dy)
      if (y2 + dy >= 0 && y2 + dy < H) on[y2 + dy] = 1;
  };
  int32_t letters = 0;
  for (int32_t y = 86; y < 147; ++y)
    for (int32_t x = 0; x < 170; ++x)
      if (Rgb(ko, x, y) != 0) {
        ++letters;
        cover(koRows, 2 * y - 53);
      }
  ASSERT_GT(letters, 0);
  // A piece of the sheet (any of the ten digits at a digit's place) centred at cy.
  auto piece = [&](int32_t l, int32_t t, int32_t r, int32_t bottom, int32_t cy) {
    for (int32_t y = t; y < bottom; ++y)
      for (int32_t x = l; x < r; ++x)
        if (Rgb(sys, x, y) != 0) cover(counterRows, 2 * (cy - (bottom - t) / 2 + y - t));
  };
  for (int32_t n = 0; n < 10; ++n) {
    piece(14 * n, 206, 14 * n + 14, 228, 60);
    piece(14 * n, 229, 14 * n + 14, 255, 90);
  }
  piece(140, 207, 194, 229, 60);
  piece(140, 229, 222, 255, 90);
  cover(counterRows, 2 * 72);
  cover(counterRows, 2 * 102);
  for (int32_t i = 0; i < H; ++i) ASSERT_FALSE(koRows[i] && counterRows[i]) << "screen row " << i / 2.0;
}

// "sys.bmp" under the network games' notice at (15,224), size 9 ("通信中..il" on the
// host, "遅延値： " and the queue's length elsewhere; its shadow a pixel down and
// right): player 1's power meter (2,62–104,75 at 62,228), its fill (2,78–88,81) and
// the release gauge's (2,82–57,86), at their full length from x 26 (rows 232 and
// 225), the ready badge (106,64–138,74 at 48,225) and the mode icons (0,131–23,151 at
// 15,225; 22,131–47,153 at 14,226; 46,131–71,151 at 16,225). And under the host's
// stall notice at (45,24), size 9, bold (black, then white a pixel right and two
// down): both players' gauge frames (0,0–147,36 at 76,21, and mirrored at 244,21),
// their stun gauges (2,53–60,59, at their full length from x 6 and 314, row 35) and
// their first three round marks (63,50–73,59 at 84 + 15k, 28, and mirrored at
// 236 − 15k). Within each notice's bounds they show nothing light: no bar, and no
// line across its letters.
TEST_F(FixturePictures, TheNetworkNoticesStandOnNothingLight) {
  const std::vector<uint32_t> network = NetworkNotice();
  ASSERT_FALSE(network.empty());
  auto font = text::TextRenderer::Create();
  ASSERT_NE(font, nullptr);
  std::vector<uint32_t> stall(320 * 240, 0);
  font->Draw(stall.data(), 320, 240, 320, 45, 24, 9, true, 0x00000000, "2Pが遅延しているので一時停止します");
  font->Draw(stall.data(), 320, 240, 320, 46, 26, 9, true, 0x00FFFFFF, "2Pが遅延しているので一時停止します");
  const Bitmap sys = Picture("sys.bmp");
  struct Placed {
    TRect Piece;
    float Cx, Cy;
    bool Mirrored = false;
  };
  const struct {
    const char* Name;
    const std::vector<uint32_t>& Notice;
    std::vector<Placed> Pieces;
  } notices[] = {
      {"network",
       network,
       {{{2, 62, 104, 75}, 62, 228},
        {{2, 78, 88, 81}, 69, 232},
        {{2, 82, 57, 86}, 53.5f, 225},
        {{106, 64, 138, 74}, 48, 225},
        {{0, 131, 23, 151}, 15, 225},
        {{22, 131, 47, 153}, 14, 226},
        {{46, 131, 71, 151}, 16, 225}}},
      {"stall",
       stall,
       {{{0, 0, 147, 36}, 76, 21},
        {{0, 0, 147, 36}, 244, 21, true},
        {{2, 53, 60, 59}, 35, 35},
        {{2, 53, 60, 59}, 285, 35, true},
        {{63, 50, 73, 59}, 99, 28},
        {{63, 50, 73, 59}, 114, 28},
        {{63, 50, 73, 59}, 129, 28},
        {{63, 50, 73, 59}, 221, 28, true},
        {{63, 50, 73, 59}, 206, 28, true},
        {{63, 50, 73, 59}, 191, 28, true}}},
  };
  for (const auto& n : notices) {
    SCOPED_TRACE(n.Name);
    TRect bounds{320, 240, -1, -1};
    for (int32_t y = 0; y < 240; ++y)
      for (int32_t x = 0; x < 320; ++x)
        if (n.Notice[y * 320 + x] >> 24) bounds = {std::min(bounds.Left, x), std::min(bounds.Top, y),
                                                   std::max(bounds.Right, x + 1), std::max(bounds.Bottom, y + 1)};
    ASSERT_LT(bounds.Left, bounds.Right);
    for (const Placed& p : n.Pieces) {
      SCOPED_TRACE(testing::Message() << "piece at " << p.Piece.Left << "," << p.Piece.Top << " on " << p.Cx);
      const float left = p.Cx - (p.Piece.Right - p.Piece.Left) / 2.0f, top = p.Cy - (p.Piece.Bottom - p.Piece.Top) / 2.0f;
      for (int32_t y = p.Piece.Top; y < p.Piece.Bottom; ++y)
        for (int32_t x = p.Piece.Left; x < p.Piece.Right; ++x) {
          const uint32_t rgb = Rgb(sys, x, y);
          if (rgb == 0) continue;
          // The screen pixels the sheet's pixel reaches.
          const float sx = left + (p.Mirrored ? p.Piece.Right - 1 - x : x - p.Piece.Left), sy = top + (y - p.Piece.Top);
          const bool under = sx + 1 > bounds.Left && sx < bounds.Right && sy + 1 > bounds.Top && sy < bounds.Bottom;
          const uint32_t light = (299 * (rgb >> 16) + 587 * (rgb >> 8 & 0xFF) + 114 * (rgb & 0xFF)) / 1000;
          ASSERT_FALSE(under && light >= 0x80) << "sheet " << x << "," << y << " (" << std::hex << rgb << ")";
        }
    }
  }
}

// "sys.bmp": the ready badge (106,64–138,74 at 48,225: screen 32..63, 220..229) of
// player 1's HUD lies under the network games' notice at (15,224), size 9 ("通信中..il"
// on the host, "遅延値： " and the queue's length elsewhere), drawn with its shadow a
// pixel down and right. The badge's word stands where the notice leaves it readable.
TEST_F(FixturePictures, TheNetworkNoticeLeavesTheReadyBadgesWordToBeRead) {
  const std::vector<uint32_t> notice = NetworkNotice();
  ASSERT_FALSE(notice.empty());
  const Bitmap sys = Picture("sys.bmp");
  int32_t word = 0;
  for (int32_t y = 64; y < 74; ++y)
    for (int32_t x = 106; x < 138; ++x) {
      if (Rgb(sys, x, y) != fixture::kCaptionInk) continue;
      ++word;
      const int32_t sx = 32 + x - 106, sy = 220 + y - 64;
      ASSERT_EQ(notice[sy * 320 + sx] >> 24, 0u) << "the notice over the word at " << sx << "," << sy;
    }
  EXPECT_GT(word, 0);
}

// "ed0c.bmp" of "gmend.rla": the full ending zooms from its window (0,128)–(512,512)
// to (61,20)–(301,200) (v = 0..950) while the result lines scroll up through the
// screen: the labels of "stroll2a.umd" centred at their x, the values written from x
// 195 on. The picture's caption (its white letters) and the border of its panel (the
// picture's one light line) stay left of all of them: no line crosses a result.
TEST_F(FixturePictures, TheFullEndingsCaptionStaysClearOfTheScrollingResults) {
  const Bitmap b = LoadBitmapFromArchive(*dir / "dat/gmend.rla", "ed0c.bmp");
  ASSERT_FALSE(b.Empty());
  int32_t lines = 195;
  for (const TRollEntry& e : fixture::ResultLabels()) lines = std::min(lines, e.X - e.Width / 2);
  int32_t right = -1;  // the caption's rightmost column
  for (int32_t y = 0; y < b.Height; ++y)
    for (int32_t x = 0; x < b.Width; ++x)
      if (Rgb(b, x, y) == 0xFFFFFF || Rgb(b, x, y) == 0xF0F0F0) right = std::max(right, x);
  ASSERT_GE(right, 0);
  for (int32_t v = 0; v <= 950; ++v) {
    const double left = 61.0 * v / 950, width = 512.0 - 272.0 * v / 950;
    ASSERT_LT((right + 1 - left) * 320 / width, lines) << "v " << v;
  }
}

}  // namespace
