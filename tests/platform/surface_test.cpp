/*
 * Checks the path a picture takes to the window: pixel storage in a surface, clipping of a copied
 * area against source and target, the 4:3 placement in the window, and the scaling into that
 * place. The clipping and placement tests compare results with tables worked out by hand. The
 * scaler test takes its expected picture area from PresentViewport, so a failure there can also
 * make the scaler test fail.
 */
#include "platform/surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "platform/display.h"

namespace {

TEST(Surface, SizeFillAndPixels) {
  TSurface s(3, 2);
  EXPECT_FALSE(s.Empty());
  EXPECT_EQ(s.Pixel(2, 1), 0u);
  s.Fill(0xFF123456);  // the top byte is not kept
  EXPECT_EQ(s.Pixel(1, 1), 0x123456u);
  s.SetPixel(2, 1, 0xAB000001);
  // Row(1)[2] and Pixel(2, 1) name the same pixel, and SetPixel drops the top byte just as Fill
  // does.
  EXPECT_EQ(s.Row(1)[2], 0x000001u);
  EXPECT_TRUE(TSurface(0, 5).Empty());
  EXPECT_TRUE(TSurface(5, -1).Empty());
}

TEST(Surface, ClipBlitKeepsPixelsInPlace) {
  struct Case {
    const char* name;
    BlitArea in;
    bool any;
    BlitArea out;
  };
  // Source 40 × 30, target 320 × 240.
  const Case cases[] = {
      {"inside", {1, 2, 10, 20, 5, 6}, true, {1, 2, 10, 20, 5, 6}},
      {"source leaves left and top", {-5, -3, 0, 0, 20, 20}, true, {0, 0, 5, 3, 15, 17}},
      {"source leaves right and bottom", {30, 20, 0, 0, 20, 20}, true, {30, 20, 0, 0, 10, 10}},
      {"target leaves left and top", {0, 0, -4, -6, 20, 20}, true, {4, 6, 0, 0, 16, 14}},
      {"target leaves right and bottom", {0, 0, 310, 230, 20, 20}, true, {0, 0, 310, 230, 10, 10}},
      {"both", {30, 20, 310, 235, 20, 20}, true, {30, 20, 310, 235, 10, 5}},
      {"source wholly outside", {40, 0, 0, 0, 10, 10}, false, {}},
      {"target wholly outside", {0, 0, 320, 0, 10, 10}, false, {}},
      {"no size", {0, 0, 0, 0, 0, 10}, false, {}},
      {"negative size", {0, 0, 0, 0, -5, 10}, false, {}},
      {"far off", {INT_MIN, INT_MIN, INT_MAX, 0, INT_MAX, INT_MAX}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BlitArea a = c.in;
    // Cutting one side moves the other by the same amount: a target at -4, -6 becomes 0, 0 while
    // the source starts at 4, 6 and 20 × 20 shrinks to 16 × 14. In "both" the source leaves 10
    // rows and the target 5, so the smaller wins. "far off" needs arithmetic that doesn't overflow
    // int.
    ASSERT_EQ(ClipBlit(a, 40, 30, 320, 240), c.any);
    if (!c.any) continue;
    EXPECT_EQ(a.SrcX, c.out.SrcX);
    EXPECT_EQ(a.SrcY, c.out.SrcY);
    EXPECT_EQ(a.DstX, c.out.DstX);
    EXPECT_EQ(a.DstY, c.out.DstY);
    EXPECT_EQ(a.Width, c.out.Width);
    EXPECT_EQ(a.Height, c.out.Height);
  }
}

TEST(Display, PresentViewportLetterboxesToFourByThree) {
  EXPECT_EQ(PresentViewport(320, 240), (ViewportRect{0, 0, 320, 240}));
  EXPECT_EQ(PresentViewport(640, 480), (ViewportRect{0, 0, 640, 480}));
  // Height is the limit here: 1080 × 4 / 3 = 1440, and the 480 columns left over are split into
  // 240 a side.
  EXPECT_EQ(PresentViewport(1920, 1080), (ViewportRect{240, 0, 1440, 1080}));  // bars left and right
  EXPECT_EQ(PresentViewport(1280, 1024), (ViewportRect{0, 32, 1280, 960}));    // above and below
  EXPECT_EQ(PresentViewport(0, 1080), ViewportRect{});
}

// The scaler writes every pixel of the window, the picture opaque and the rest opaque
// black, and nothing past a row's width (nor past the window: each is exactly pitch ×
// height, where the sanitizer sees a stray write); a surface made anew at the same
// place, empty, gets its bars again.
TEST(Display, ScalerCoversTheWindowAndNothingElse) {
  struct Case {
    int32_t w, h, pitch;
  };
  // Only 641 × 481 has a pitch beyond its width, leaving 15 padding pixels at the end of each row.
  const Case cases[] = {{1, 4096, 1},      {2, 2, 2},        {97, 63, 97},
                        {641, 481, 656},   {4096, 1, 4096},  {1920, 1080, 1920}};
  std::vector<uint32_t> picture(static_cast<size_t>(PictureWidth) * PictureHeight);
  // The top byte is masked to zero, so the opaque pixels expected below can't come from the
  // picture.
  for (size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFF;
  constexpr uint32_t kUntouched = 0x5A5A5A5Au;
  PictureScaler scaler;  // one for all, as the display keeps it
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + ", pitch " + std::to_string(c.pitch));
    std::vector<uint32_t> window(static_cast<size_t>(c.pitch) * c.h, kUntouched);
    const ViewportRect vp = PresentViewport(c.w, c.h);
    for (uint32_t before : {kUntouched, 0u}) {
      std::fill(window.begin(), window.end(), before);
      scaler.Scale(picture.data(), window.data(), c.w, c.h, c.pitch);
      // ASSERT ends the test at the first wrong pixel, which keeps a broken scaler from printing a
      // message for each one.
      for (int32_t y = 0; y < c.h; ++y)
        for (int32_t x = 0; x < c.pitch; ++x) {
          const uint32_t p = window[static_cast<size_t>(y) * c.pitch + x];
          const bool inPicture = x >= vp.X && x < vp.X + vp.Width && y >= vp.Y && y < vp.Y + vp.Height;
          if (x >= c.w)
            ASSERT_EQ(p, before) << x << "," << y << " (padding)";
          else if (inPicture)
            ASSERT_EQ(p >> 24, 0xFFu) << x << "," << y;
          else
            ASSERT_EQ(p, 0xFF000000u) << x << "," << y << " (bar), before " << std::hex << before;
        }
    }
  }
}

}  // namespace
