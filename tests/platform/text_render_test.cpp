/*
 * Draws short strings with text::TextRenderer into plain arrays of 32-bit pixels and judges them
 * by which pixels changed and to what value. The fixture makes a new renderer for each test, and
 * the helper picture starts out opaque black, so whatever differs from black was drawn. The tests
 * go from glyph coverage and placement through weight, scale, colour order and clipping to alpha
 * on a clear layer and input that cannot be drawn properly.
 */
#include "platform/text_render.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Picture {
  // Rows follow each other without padding, so pixel (10, 200) is at 200 * 320 + 10 = 64010.
  std::vector<uint32_t> px = std::vector<uint32_t>(320 * 240, 0xFF000000u);
  uint32_t at(int x, int y) const { return px[y * 320 + x]; }
  // The box of pixels that differ from black, and how many do.
  int Changed(int* left, int* top, int* right, int* bottom) const {
    // With nothing drawn, left stays at 1048576 and right at -1. The width is then negative and a
    // lower bound on it fails, but a check such as left >= 10 would still pass, so the count has
    // to be checked too.
    int n = 0;
    *left = *top = 1 << 20;
    *right = *bottom = -1;
    for (int y = 0; y < 240; ++y)
      for (int x = 0; x < 320; ++x)
        if (at(x, y) != 0xFF000000u) {
          ++n;
          *left = std::min(*left, x), *right = std::max(*right, x);
          *top = std::min(*top, y), *bottom = std::max(*bottom, y);
        }
    return n;
  }
};

class TextRender : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    font_ = text::TextRenderer::Create(&error);
    // A fatal failure in SetUp keeps the test body from running, so the tests use font_ without a
    // null check.
    ASSERT_NE(font_, nullptr) << error;
  }
  std::unique_ptr<text::TextRenderer> font_;
};

TEST_F(TextRender, FontShowsTheGamesJapaneseTexts) {
  for (const char* t : {"来客までお待ちください･･･", "2Pが遅延しているので一時停止します", "通信中..il",
                        "遅延値： 12", "testmode", "Movie Rec", "ｷﾗﾒｽ ﾊﾟﾜｰ"})
    EXPECT_TRUE(font_->HasGlyphs(t)) << t << " in " << font_->FontFile();
}

TEST_F(TextRender, NinePointTextSitsBelowItsTopLeft) {
  Picture pic;
  font_->Draw(pic.px.data(), 320, 240, 320, 10, 200, 9, true, 0x00FFFFFF, "来客までお待ちください･･･");
  int l, t, r, b;
  int n = pic.Changed(&l, &t, &r, &b);
  EXPECT_GT(n, 100);
  EXPECT_GE(l, 10);
  EXPECT_GE(t, 200);
  EXPECT_LE(b, 200 + 16);  // 9 points at 96 dpi: a 12-pixel em
  // At a 12-pixel em the text advances about 11 * 12 + 3 * 6 = 150 pixels, between the bounds of
  // 120 and 168.
  EXPECT_GT(r - l, 12 * 10);  // eleven full-width and three half-width characters
  EXPECT_LT(r - l, 12 * 14);
  // Full coverage gives the colour itself, opaque.
  bool white = false;
  for (uint32_t p : pic.px) white = white || p == 0xFFFFFFFFu;
  EXPECT_TRUE(white);
}

TEST_F(TextRender, BoldIsHeavierAndSizeScales) {
  Picture normal, bold, big;
  font_->Draw(normal.px.data(), 320, 240, 320, 0, 0, 9, false, 0x00FFFFFF, "ｷﾗﾒｽ通信");
  font_->Draw(bold.px.data(), 320, 240, 320, 0, 0, 9, true, 0x00FFFFFF, "ｷﾗﾒｽ通信");
  font_->Draw(big.px.data(), 320, 240, 320, 0, 0, 18, false, 0x00FFFFFF, "ｷﾗﾒｽ通信");
  int l, t, r, b, l2, t2, r2, b2;
  int n = normal.Changed(&l, &t, &r, &b);
  EXPECT_GT(bold.Changed(&l2, &t2, &r2, &b2), n);
  big.Changed(&l2, &t2, &r2, &b2);
  // The tolerance leaves room for rounding to whole pixels: 1.7 to 2.3 times the width passes.
  EXPECT_NEAR(double(r2 - l2) / (r - l), 2.0, 0.3);
}

TEST_F(TextRender, WindowsColourOrderAndClipping) {
  Picture pic;
  // 0x00BBGGRR: pure red. Drawn partly outside the picture on every side.
  font_->Draw(pic.px.data(), 320, 240, 320, -6, -5, 40, true, 0x000000FF, "■■■■■■■■■■");
  font_->Draw(pic.px.data(), 320, 240, 320, 300, 225, 40, true, 0x000000FF, "■■");
  bool red = false;
  for (uint32_t p : pic.px) {
    // The buffer holds 0xAARRGGBB, so the red and blue bytes of the text colour trade places. An
    // edge pixel is red mixed with black and differs in its red byte only.
    EXPECT_EQ(p & 0x0000FFFFu, 0u);  // no green or blue anywhere
    red = red || p == 0xFFFF0000u;
  }
  EXPECT_TRUE(red);
}

TEST_F(TextRender, TransparentBackgroundAndCoverageOnAClearLayer) {
  std::vector<uint32_t> layer(64 * 32, 0);
  font_->Draw(layer.data(), 64, 32, 64, 2, 2, 12, false, 0x00FFFFFF, "A");
  int opaque = 0, partial = 0, clear = 0;
  for (uint32_t p : layer) {
    uint32_t a = p >> 24;
    if (a == 255) ++opaque; else if (a == 0) ++clear; else ++partial;
    if (a) {
      // Coverage goes into alpha alone: a half-covered white pixel is about 0x80FFFFFF, not a
      // darkened 0x80808080.
      EXPECT_EQ(p & 0xFFFFFFu, 0xFFFFFFu);  // the colour stays the text's own
    }
  }
  EXPECT_GT(opaque, 0);
  EXPECT_GT(partial, 0);
  EXPECT_GT(clear, 64 * 32 / 2);
}

TEST_F(TextRender, BadTextDrawsWhatItCan) {
  Picture pic;
  // These are the first two bytes of a three-byte UTF-8 sequence, so the character is cut short.
  font_->Draw(pic.px.data(), 320, 240, 320, 0, 0, 9, false, 0x00FFFFFF, std::string("\xE3\x81", 2));
  font_->Draw(pic.px.data(), 320, 240, 320, 0, 0, 0, false, 0x00FFFFFF, "x");
  font_->Draw(pic.px.data(), 320, 240, 320, 0, 0, 100000, false, 0x00FFFFFF, "x");
  font_->Draw(pic.px.data(), 320, 240, 320, 400, 400, 9, false, 0x00FFFFFF, "outside");
  int l, t, r, b;
  pic.Changed(&l, &t, &r, &b);  // nothing crashed or wrote outside; any glyph is fine
}

}  // namespace
