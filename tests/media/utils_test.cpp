/*
 * Checks the media helpers for random numbers, rectangles, table-driven cosines, palette merging
 * and masked blending, and the BMP encoder and decoder that the picture tests rely on. Test
 * pictures are built in memory, then encoded, and the damaged ones are made by patching header
 * bytes or cutting the stream short. The expected values pin down rounding and clipping exactly,
 * so a change from floor to truncation shows up as a failure. State shared through globals is set
 * inside the test that needs it: the random seed before the draws, the cosine table before the
 * lookups.
 */
#include "media/utils.h"

#include <gtest/gtest.h>

#include <cmath>

#include "fakes/temp_dir.h"

namespace {

TEST(Utils, SmallRoutines) {
  RandSeed = 99;
  for (int i = 0; i < 200; ++i) {
    int32_t v = RandomSigned(1);
    // The range includes its lower end and leaves out its upper one, so an argument of 1 can give
    // -1 or 0 but not 1.
    ASSERT_TRUE(v == -1 || v == 0);
    ASSERT_EQ(RandomSigned(0), 0);
  }
  // Half the size is cut to a whole number before it is subtracted: 5 / 2 = 2, so 10 - 2 = 8 and 8
  // + 5 = 13. The same holds left of zero: -3 - 2 = -5.
  EXPECT_EQ(CenterRect(10, 10, 5, 5), (TRect{8, 8, 13, 13}));
  EXPECT_EQ(CenterRect(-3, -3, 5, 5), (TRect{-5, -5, 0, 0}));

  int32_t v = 5;
  DecClamp(v, 3);
  EXPECT_EQ(v, 2);
  // 2 - 3 would be -1 and stops at 0. A negative step, as below, raises the value instead.
  DecClamp(v, 3);
  EXPECT_EQ(v, 0);
  DecClamp(v, -4);
  EXPECT_EQ(v, 4);
}

TEST(Utils, RectsOverlapIsStrict) {
  struct Case { TRect a, b; bool overlap; };
  // The usual four edge comparisons are not enough for the empty and reversed cases: for {8, 0, 2,
  // 10}, 0 < 2 and 8 < 10 both hold, yet no overlap is expected.
  const Case cases[] = {
      {{0, 0, 10, 10}, {5, 5, 15, 15}, true},
      {{0, 0, 10, 10}, {10, 0, 20, 10}, false},   // touching edges
      {{0, 0, 10, 10}, {0, 10, 10, 20}, false},
      {{0, 0, 10, 10}, {2, 2, 3, 3}, true},       // inside
      {{5, 0, 5, 10}, {0, 0, 10, 10}, false},     // zero width overlaps nothing
      {{0, 0, 10, 10}, {8, 0, 2, 10}, false},     // negative width
      {{0, 0, 10, 10}, {0, 5, 10, 5}, false},     // zero height
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RectsOverlap(c.a, c.b), c.overlap);
    EXPECT_EQ(RectsOverlap(c.b, c.a), c.overlap);
  }
}

TEST(Utils, CosineTable) {
  InitCosinTable();
  EXPECT_DOUBLE_EQ(Cos256(0), 1.0);
  // A quarter turn cannot be written exactly as a double, so its cosine comes out tiny rather than
  // zero.
  EXPECT_NEAR(Cos256(64), 0.0, 1e-15);
  EXPECT_DOUBLE_EQ(Sin256(64), 1.0);
  // Sine is the cosine a quarter turn earlier: 0 - 64 wraps to 192 in 256 steps.
  EXPECT_DOUBLE_EQ(Sin256(0), Cos256(192));
  EXPECT_DOUBLE_EQ(Cos256(256 + 32), Cos256(32));  // only the low 8 bits count
  EXPECT_DOUBLE_EQ(Cos256(-1), Cos256(255));
  for (int i = 0; i < 256; ++i) EXPECT_NEAR(Cos256(i), std::cos(i / 256.0 * 2 * M_PI), 1e-15);
}

// Pixel values are palette indices equal to x + y, and entry i has the colour firstColour + i, so
// a colour read back tells both the index and the palette it came from.
Bitmap Palettised(int w, int h, uint32_t firstColour) {
  Bitmap b(w, h, 8);
  for (int i = 0; i < 256; ++i) b.Palette[i] = firstColour + static_cast<uint32_t>(i);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.Row(y)[x] = static_cast<uint8_t>(x + y);
  return b;
}

TEST(Utils, PaletteMerge) {
  auto colour = EncodeBmp(Palettised(3, 2, 0x100000));
  auto palette = EncodeBmp(Palettised(1, 1, 0x200000));
  auto merged = MergePaletteStreams(colour, palette);
  ASSERT_TRUE(merged);
  EXPECT_EQ(merged->Width, 3);
  // Index 2 + 1 = 3 comes from the first picture and its colour 0x200003 from the second; the
  // alpha byte reads as opaque.
  EXPECT_EQ(merged->PixelARGB(2, 1), 0xFF200003u);

  TempDir dir;
  dir.Write("c.bmp", colour);
  dir.Write("p.bmp", palette);
  EXPECT_TRUE(LoadBmpWithPalette(dir / "c.bmp", dir / "p.bmp"));
  EXPECT_FALSE(LoadBmpWithPalette(dir / "c.bmp", dir / "none.bmp"));

  // Broken pictures: each gives nothing and reads nothing outside the streams.
  auto truecolour = EncodeBmp(Bitmap(2, 2, 24));
  std::vector<uint8_t> notBmp = colour;
  notBmp[0] = 'X';
  // The headers take 14 + 40 bytes and 256 entries another 1024, so 100 bytes end inside the
  // palette.
  std::vector<uint8_t> shortPalette(palette.begin(), palette.begin() + 100);
  std::vector<uint8_t> bigInfo = colour;
  bigInfo[14] = 124;  // a 124-byte information header moves the palette
  std::vector<uint8_t> fewColours = palette;
  fewColours[46] = 16;  // 16 palette entries
  // A row of three 8-bit pixels is padded to 4 bytes, so exactly one row is missing.
  std::vector<uint8_t> cutPixels(colour.begin(), colour.end() - 4);
  struct Case { const char* what; std::vector<uint8_t> c, p; };
  const Case cases[] = {
      {"palette not 8-bit", colour, truecolour},
      {"colour not 8-bit", truecolour, palette},
      {"colour not a bitmap", notBmp, palette},
      {"palette too short", colour, shortPalette},
      {"colour too short", shortPalette, palette},
      {"information header not 40 bytes", bigInfo, palette},
      {"palette of 16 entries", colour, fewColours},
      {"pixels cut short", cutPixels, palette},
      {"empty", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(MergePaletteStreams(c.c, c.p));
  }
}

Bitmap Filled(int w, int h, uint8_t v) {
  Bitmap b(w, h, 24);
  std::fill(b.Pixels.begin(), b.Pixels.end(), v);
  return b;
}

TEST(Utils, BlendBitmapMixesThroughMask) {
  Bitmap src = Filled(4, 4, 255), dst = Filled(4, 4, 0), mask = Filled(4, 4, 255);
  BlendBitmap(0, 0, 0, 0, 4, 4, src, dst, mask);
  EXPECT_EQ(dst.Row(0)[0], 254);  // 0 + floor(255 × 255 / 256)

  Bitmap d2 = Filled(4, 4, 200), m0 = Filled(4, 4, 0);
  src = Filled(4, 4, 10);
  BlendBitmap(0, 0, 0, 0, 4, 4, src, d2, m0);
  EXPECT_EQ(d2.Row(3)[11], 200);  // mask 0 keeps the destination
  Bitmap half = Filled(4, 4, 128);
  BlendBitmap(0, 0, 0, 0, 4, 4, src, d2, half);
  EXPECT_EQ(d2.Row(0)[0], 105);  // 200 + floor(-190 × 128 / 256) = 200 - 95
  // Truncating -1 / 256 toward zero would leave 100, so this catches a plain integer division.
  Bitmap odd = Filled(4, 4, 1);
  Bitmap d3 = Filled(4, 4, 100);
  Bitmap s3 = Filled(4, 4, 99);
  BlendBitmap(0, 0, 0, 0, 4, 4, s3, d3, odd);
  EXPECT_EQ(d3.Row(0)[0], 99);  // floor(-1/256) = -1
}

TEST(Utils, BlendBitmapClips) {
  // Source columns carry their index; destX = -5 starts from source column 5.
  Bitmap src(10, 1, 24), dst = Filled(10, 1, 0), mask = Filled(10, 1, 255);
  for (int x = 0; x < 10; ++x) src.SetPixelRGB(x, 0, 0x010101u * (100 + x));
  BlendBitmap(-5, 0, 0, 0, 10, 1, src, dst, mask);
  EXPECT_EQ(dst.Row(0)[0], (105 * 255) / 256);
  EXPECT_EQ(dst.Row(0)[4 * 3], (109 * 255) / 256);
  EXPECT_EQ(dst.Row(0)[5 * 3], 0);  // five columns narrower

  // Off every edge: nothing drawn, nothing read outside.
  Bitmap before = dst;
  BlendBitmap(20, 0, 0, 0, 10, 1, src, dst, mask);
  BlendBitmap(0, 0, 0, 5, 10, 1, src, dst, mask);
  BlendBitmap(0, 0, -3, -3, 2, 2, src, dst, mask);
  EXPECT_EQ(dst.Pixels, before.Pixels);
  // An 8-bit picture is turned into 24 bits first.
  Bitmap pal = Palettised(2, 2, 0x000000);
  Bitmap d4 = Filled(2, 2, 0), m4 = Filled(2, 2, 255);
  BlendBitmap(0, 0, 0, 0, 2, 2, pal, d4, m4);
  EXPECT_EQ(pal.BitsPerPixel, 24);
}

TEST(Bitmap, DecodeRoundTripAndDamage) {
  Bitmap b(3, 2, 32);
  b.SetPixelRGB(2, 1, 0x80123456);
  auto bytes = EncodeBmp(b);
  auto back = DecodeBmp(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->PixelARGB(2, 1), 0x80123456u);
  Bitmap t(5, 3, 24);
  t.SetPixelRGB(4, 2, 0xABCDEF);
  back = DecodeBmp(EncodeBmp(t));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->PixelARGB(4, 2), 0xFFABCDEFu);

  std::string err;
  // The cuts fall before the file header, inside it, inside the information header and one byte
  // before the end of the pixels.
  for (size_t cut : {size_t(0), size_t(10), size_t(40), bytes.size() - 1}) {
    std::vector<uint8_t> shortBytes(bytes.begin(), bytes.begin() + cut);
    EXPECT_FALSE(DecodeBmp(shortBytes, &err)) << cut;
  }
  auto huge = bytes;
  // At 4 bytes a pixel this width no longer fits a 32-bit row size, so the size check has to hold
  // without wrapping.
  huge[18] = 0xFF; huge[19] = 0xFF; huge[20] = 0xFF; huge[21] = 0x7F;  // width 2^31-1
  EXPECT_FALSE(DecodeBmp(huge));
}

}  // namespace
