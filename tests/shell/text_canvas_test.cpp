/*
 * Texts drawn between Open and Close reach the overlay together, as one block cut to the area they
 * touched. The recording overlay keeps every block, so the tests can check its place, size and
 * pixels.
 */
#include "shell/text_canvas.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/text_render.h"

namespace {

struct Block {
  int32_t x, y, w, h;
  std::vector<uint32_t> px;
};

class RecordingOverlay : public IPictureOverlay {
 public:
  std::vector<Block> blocks;
  void Blend(int32_t x, int32_t y, int32_t w, int32_t h, const uint32_t* argb) override {
    // Copied because argb is only borrowed for the call; its rows are packed, w pixels each.
    blocks.push_back({x, y, w, h, std::vector<uint32_t>(argb, argb + w * h)});
  }
};

TEST(TextCanvas, HandsOverTheTouchedPartOnceAndStartsClean) {
  auto font = text::TextRenderer::Create();
  ASSERT_NE(font, nullptr);
  RecordingOverlay overlay;
  TTextCanvas canvas(font.get(), &overlay);

  ASSERT_TRUE(canvas.Open());
  canvas.Close();
  EXPECT_TRUE(overlay.blocks.empty());  // nothing drawn, nothing laid over

  ASSERT_TRUE(canvas.Open());
  // The shadow goes first, one pixel right and down, so the white text lies over it.
  canvas.TextOut(46, 25, 9, true, 0x00000000, "2Pが遅延");
  canvas.TextOut(45, 24, 9, true, 0x00FFFFFF, "2Pが遅延");
  canvas.Close();
  ASSERT_EQ(overlay.blocks.size(), 1u);
  const Block& b = overlay.blocks[0];
  EXPECT_GE(b.x, 45);
  EXPECT_GE(b.y, 24);
  EXPECT_LE(b.y + b.h, 24 + 18);
  EXPECT_GT(b.w, 40);
  // Black shadow and white text both reach the picture.
  bool black = false, white = false;
  for (uint32_t p : b.px) {
    // Colours go in with a zero top byte; a fully covered pixel comes out with alpha 0xFF.
    black = black || p == 0xFF000000u;
    white = white || p == 0xFFFFFFFFu;
  }
  EXPECT_TRUE(black && white);

  // The next frame's texts do not carry the last ones.
  ASSERT_TRUE(canvas.Open());
  canvas.TextOut(200, 200, 9, false, 0x00FFFFFF, "i");
  canvas.Close();
  ASSERT_EQ(overlay.blocks.size(), 2u);
  // Had the earlier area been kept, the block would start near x 45 and be over 150 wide.
  EXPECT_GE(overlay.blocks[1].x, 200);
  EXPECT_LT(overlay.blocks[1].w, 12);

  // A frame without texts after them lays nothing.
  ASSERT_TRUE(canvas.Open());
  canvas.Close();
  EXPECT_EQ(overlay.blocks.size(), 2u);
}

TEST(TextCanvas, NoFontNoCanvas) {
  RecordingOverlay overlay;
  TTextCanvas canvas(nullptr, &overlay);
  EXPECT_FALSE(canvas.Open());
  // After a failed Open, drawing and closing still have to be harmless.
  canvas.TextOut(0, 0, 9, false, 0, "x");
  canvas.Close();
  EXPECT_TRUE(overlay.blocks.empty());
}

}  // namespace
