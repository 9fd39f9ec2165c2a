// Pixel tests of the display and the sprite renderer in a real OpenGL context (Mesa's
// software renderer under SDL's offscreen video driver).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "fakes/temp_dir.h"
#include "fakes/window_pixels.h"
#include "media/alpha32.h"
#include "media/display_files.h"
#include "platform/display.h"
#include "platform/files.h"

// The other SDL calls the window tests need.
extern "C" {
// Linking under extern "C" goes by name alone, so these signatures have to agree with SDL's own; a
// mismatch would still link.
const char* SDL_GetWindowTitle(SDL_Window* window);
void SDL_GetWindowSize(SDL_Window* window, int* w, int* h);
uint32_t SDL_GetWindowFlags(SDL_Window* window);
void SDL_GL_GetDrawableSize(SDL_Window* window, int* w, int* h);
void SDL_SetWindowSize(SDL_Window* window, int w, int h);
}
// This value has two bits set, so the tests mask the flags and compare with the whole value
// instead of testing for nonzero.
constexpr uint32_t kSdlFullscreenDesktop = 0x1001;

namespace {

// Gives a test a fresh display and sprite renderer. SetUp reads the options member, so a test that
// needs another window mode resets alpha, then display, changes options and calls SetUp again.
class DisplayGl : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    display = CreateDisplay(options, &error);
    ASSERT_TRUE(display) << error;
    alpha = std::make_unique<TAlpha32>(&display->RenderBackend(), &display->TextureDevice());
  }
  void TearDown() override {
    // The renderer was given pointers into the display, so it has to go first.
    alpha.reset();
    display.reset();
  }

  // The texture belongs to the display's texture device; a test that frees it does so through
  // DestroyTexture. The check is an EXPECT because an ASSERT cannot be used in a function that
  // returns a value.
  TTexture* Texture(int32_t w, int32_t h, const std::vector<uint32_t>& argb, bool premultiplied = false) {
    TTexture* t = display->TextureDevice().CreateTexture(w, h, argb.data(), premultiplied);
    EXPECT_TRUE(t);
    return t;
  }
  // Pixels are stored row by row from the top as 0xRRGGBB with a zero top byte, so they can be
  // compared with plain colours. The coordinates are not checked and must lie inside the picture.
  uint32_t At(const std::vector<uint32_t>& picture, int32_t x, int32_t y) {
    return picture[static_cast<size_t>(y) * PictureWidth + x];
  }

  DisplayOptions options;
  std::unique_ptr<TDDDD> display;
  std::unique_ptr<TAlpha32> alpha;
};

// One channel of the result, by the blend table: source factor, destination factor
// and stage-0 colour operation for each mode, with the colour the renderer sends.
struct Expected {
  // Works on one channel at a time: s is the source channel after the colour operation, sa the
  // source alpha and d the background channel.
  static float Factor(int f, float s, float sa, float d) {
    switch (f) {
      case 0: return 0;
      case 1: return 1;
      case 2: return s;
      case 3: return 1 - s;
      case 4: return sa;
      case 5: return 1 - sa;
      case 6: return d;
      default: return 1 - d;
    }
  }
  // Factors as numbered in Factor: 0 zero, 1 one, 2 source colour, 3 inverse source
  // colour, 4 source alpha, 5 inverse source alpha, 6 destination colour, 7 inverse.
  static constexpr int kSrc[8] = {4, 1, 6, 0, 4, 7, 1, 6};
  // Read together with kSrc by mode: mode 0 gives s × sa + d × (1 - sa), mode 1 s + d, mode 2 s ×
  // d and mode 3 d × (1 - s).
  static constexpr int kDest[8] = {5, 1, 0, 3, 5, 3, 3, 1};
  // Modes 2 and 4 add the texel to the sent colour, and the others multiply the two.
  static constexpr bool kAdd[8] = {false, false, true, false, true, false, false, false};
  // Modes 0 and 4 use source alpha in their factors and send the colour as it is, marked -1. The
  // other modes have no alpha factor, so the colour is faded from black or white by its alpha
  // instead; at alpha 0 that start colour leaves the background as it was. The type is 64 bits
  // wide so that -1 stays distinct from 0xFFFFFFFF.
  static constexpr int64_t kLerpFrom[8] = {-1, 0x00000000, 0xFFFFFFFF, 0xFF000000, -1, 0xFF000000,
                                           0xFF000000, 0xFF000000};

  static uint32_t Pixel(int mode, uint32_t color, uint32_t texel, uint32_t background, bool alphaTextures) {
    const uint32_t vc = kLerpFrom[mode] < 0 ? color : LerpColor(uint32_t(kLerpFrom[mode]), color, color >> 24);
    auto ch = [](uint32_t c, int shift) { return ((c >> shift) & 0xFF) / 255.0f; };
    // With alpha textures off, the texel's alpha is left out and the sent colour's alpha stands
    // alone.
    const float sa = alphaTextures ? ch(texel, 24) * ch(vc, 24) : ch(vc, 24);
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
      const float t = ch(texel, shift), v = ch(vc, shift), d = ch(background, shift);
      const float s = kAdd[mode] ? std::min(t + v, 1.0f) : t * v;
      // For red in mode 0 with the colours of the test below and alpha textures on: s = 0.753 ×
      // 0.376 = 0.283, sa = 0.502 × 0.627 = 0.315 and d = 0.251, so r = 0.089 + 0.172 = 0.261,
      // which rounds to 67.
      float r = s * Factor(kSrc[mode], s, sa, d) + d * Factor(kDest[mode], s, sa, d);
      // Sums such as s + d in mode 1 can pass 1, where the frame buffer saturates.
      r = std::clamp(r, 0.0f, 1.0f);
      out |= uint32_t(std::lround(r * 255)) << shift;
    }
    return out;
  }
};

// Compares channel by channel, since the renderer may round differently from lround. Comparing
// whole numbers would not do: 0x0100 and 0x00FF differ by one but are far apart in both channels.
bool WithinOneStep(uint32_t a, uint32_t b) {
  for (int shift = 0; shift < 24; shift += 8)
    if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 1) return false;
  return true;
}

TEST_F(DisplayGl, EachBlendModeOverAKnownBackground) {
  const uint32_t background = 0x408CC8;
  const uint32_t texel = 0x80C06020;
  const uint32_t color = 0xA060C030;
  // A texture of one colour makes the result independent of which texel is sampled.
  TTexture* tex = Texture(8, 8, std::vector<uint32_t>(64, texel));
  for (int alphaTextures = 1; alphaTextures >= 0; --alphaTextures) {
    display->ClearPicture(background);
    alpha->AlphaTextures = static_cast<uint8_t>(alphaTextures);
    for (int mode = 0; mode < 8; ++mode) {
      // Draw places the quad by its centre: 8 texels at scale 2 cover 16 pixels, 12 to 27 for mode
      // 0. Columns 36 apart keep the modes from blending over one another.
      alpha->Draw(tex, color, 0, 0, 8, 8, 20 + mode * 36.0f, 40, 2, 2, 0, mode, 0, 0);
      alpha->FillRect(color, mode, 10 + mode * 36.0f, 100, 30 + mode * 36.0f, 120, 0);
    }
    // Quads are gathered into batches until Flush, so it has to come before the picture is read.
    alpha->Flush();
    const auto picture = display->ReadPicture();
    for (int mode = 0; mode < 8; ++mode) {
      SCOPED_TRACE("mode " + std::to_string(mode) + ", alpha textures " + std::to_string(alphaTextures));
      const uint32_t textured = At(picture, 20 + mode * 36, 40);
      // An untextured quad counts as an opaque white texel. That changes nothing where the colours
      // are multiplied, but in modes 2 and 4 the sum saturates to white whatever colour was sent.
      const uint32_t plain = At(picture, 20 + mode * 36, 110);
      EXPECT_PRED2(WithinOneStep, textured, Expected::Pixel(mode, color, texel, background, alphaTextures))
          << std::hex << textured;
      EXPECT_PRED2(WithinOneStep, plain, Expected::Pixel(mode, color, 0xFFFFFFFF, background, alphaTextures))
          << std::hex << plain;
    }
  }
}

TEST_F(DisplayGl, PointSampledSpriteCopiesTexelsOneToOne) {
  // Red holds the column and green the row, so no two texels are alike and a shift, swap or flip
  // cannot go unnoticed.
  std::vector<uint32_t> texels(32 * 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) texels[y * 32 + x] = 0xFF000000u | uint32_t(x * 8) << 16 | uint32_t(y * 8) << 8 | uint32_t((x ^ y) * 8);
  TTexture* tex = Texture(32, 32, texels);
  display->ClearPicture(0x000000);
  // DrawAt takes the top left corner, unlike Draw, which takes the centre.
  alpha->DrawAt(tex, 0xFFFFFFFF, 0, 0, 32, 32, 100, 50, 1.0f, BlendAlpha, 0);
  alpha->DrawAt(tex, 0xFFFFFFFF, 0, 0, 32, 32, 200, 150, -1.0f, BlendAlpha, 0);  // mirrored
  alpha->Flush();
  const auto picture = display->ReadPicture();
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      ASSERT_EQ(At(picture, 100 + x, 50 + y), texels[y * 32 + x] & 0xFFFFFF) << x << "," << y;
      // A negative scale mirrors the sprite in place: it still covers x 200 to 231, with texel
      // column 0 at 231, and the rows are not turned over.
      ASSERT_EQ(At(picture, 200 + 31 - x, 150 + y), texels[y * 32 + x] & 0xFFFFFF) << x << "," << y;
    }
  // Nothing beyond the sprite's edges.
  for (int i = 0; i < 34; ++i) {
    // The sprite covers x 100 to 131 and y 50 to 81. The four lines checked lie one pixel outside
    // it, and 34 steps take in the corners too.
    EXPECT_EQ(At(picture, 99 + i, 49), 0u);
    EXPECT_EQ(At(picture, 99 + i, 82), 0u);
    EXPECT_EQ(At(picture, 99, 49 + i), 0u);
    EXPECT_EQ(At(picture, 132, 49 + i), 0u);
  }
}

TEST_F(DisplayGl, FilterIsChosenPerQuad) {
  // With one black and one white texel, a grey pixel can come only from mixing the two.
  TTexture* tex = Texture(2, 1, {0xFF000000, 0xFFFFFFFF});
  display->ClearPicture(0x000000);
  alpha->Draw(tex, 0xFFFFFFFF, 0, 0, 2, 1, 80, 60, 32, 16, 0, BlendAlpha, 0, 0);
  alpha->Draw(tex, 0xFFFFFFFF, 0, 0, 2, 1, 80, 160, 32, 16, 0, BlendAlpha, 0, 1);
  alpha->Flush();
  const auto picture = display->ReadPicture();
  int pointMid = 0, linearMid = 0;
  // The quads are 64 pixels wide, from x 48 to 111, so the samples stay clear of their edges. The
  // texel centres lie at 64 and 96, which gives a linear ramp of about 32 pixels; the bound of 10
  // leaves room for rounding.
  for (int x = 50; x < 110; ++x) {
    const uint32_t p = At(picture, x, 60) & 0xFF, l = At(picture, x, 160) & 0xFF;
    pointMid += p != 0 && p != 0xFF;
    linearMid += l != 0 && l != 0xFF;
  }
  EXPECT_EQ(pointMid, 0);
  EXPECT_GT(linearMid, 10);
}

TEST_F(DisplayGl, WithoutAlphaTexturesBlackTexelsAreKeyedOut) {
  // Both texels have alpha 0xFF, so it is the black colour and not the alpha that has to hide the
  // first one.
  TTexture* tex = Texture(2, 1, {0xFF000000, 0xFF00FF00}, true);
  display->ClearPicture(0x0000FF);
  alpha->AlphaTextures = 0;
  alpha->Draw(tex, 0xFFFFFFFF, 0, 0, 2, 1, 50, 50, 10, 10, 0, BlendAlpha, 0, 0);
  alpha->Flush();
  const auto picture = display->ReadPicture();
  EXPECT_EQ(At(picture, 45, 50), 0x0000FFu);  // the black half left the background
  EXPECT_EQ(At(picture, 55, 50), 0x00FF00u);
}

TEST_F(DisplayGl, PremultipliedTexturesAreOpaqueColour) {
  // Colour-only textures: their alpha byte is not kept.
  TTexture* tex = Texture(1, 1, {0x00404040}, true);
  EXPECT_TRUE(tex->Premultiplied);
  display->ClearPicture(0xFF0000);
  alpha->Draw(tex, 0xFFFFFFFF, 0, 0, 1, 1, 10, 10, 4, 4, 0, BlendAlpha, 0, 0);
  alpha->Flush();
  // The texel's alpha byte is 0, yet its colour replaces the red background completely instead of
  // vanishing or being added to it.
  EXPECT_EQ(At(display->ReadPicture(), 10, 10), 0x404040u);
}

TEST_F(DisplayGl, TextureFreedDuringTheFrameStillDraws) {
  TTexture* tex = Texture(4, 4, std::vector<uint32_t>(16, 0xFFFF0000));
  display->ClearPicture(0);
  alpha->DrawAt(tex, 0xFFFFFFFF, 0, 0, 4, 4, 10, 10, 1, BlendAlpha, 0);
  // The queued quad still needs the texels here, so the device has to keep them until the Flush
  // below has drawn it.
  display->TextureDevice().DestroyTexture(tex);
  alpha->Flush();
  EXPECT_EQ(At(display->ReadPicture(), 12, 12), 0xFF0000u);
}

TEST_F(DisplayGl, QuadsOfOneBlendAndFilterShareADrawCallWhateverTheirTextures) {
  TTexture* red = Texture(4, 4, std::vector<uint32_t>(16, 0xFFFF0000));
  TTexture* ramp = Texture(2, 1, {0xFF000000, 0xFFFFFFFF});
  TTexture* green = Texture(3, 5, std::vector<uint32_t>(15, 0xFF00FF00), true);
  display->ClearPicture(0x000080);
  // The order of these calls sets the count: four quads with alpha blending and point sampling,
  // two with linear filtering and two with additive blending make three runs. Moving one between
  // the others would split a run and raise the number.
  alpha->DrawAt(red, 0xFFFFFFFF, 0, 0, 4, 4, 10, 10, 1, BlendAlpha, 0);
  alpha->DrawAt(green, 0xFFFFFFFF, 0, 0, 3, 5, 20, 10, 1, BlendAlpha, 0);
  alpha->FillRect(0xFFFFFF00, BlendAlpha, 30, 10, 34, 14, 0);                     // untextured
  alpha->DrawAt(red, 0xFFFFFFFF, 0, 0, 4, 4, 40, 10, 1, BlendAlpha, 0);
  alpha->Draw(ramp, 0xFFFFFFFF, 0, 0, 2, 1, 80, 60, 32, 16, 0, BlendAlpha, 0, 1);  // filter changes
  alpha->Draw(red, 0xFFFFFFFF, 0, 0, 4, 4, 80, 100, 2, 2, 0, BlendAlpha, 0, 1);
  alpha->DrawAt(red, 0xFFFFFFFF, 0, 0, 4, 4, 50, 10, 1, BlendAdd, 0);           // blend changes
  alpha->FillRect(0xFF00FF00, BlendAdd, 60, 10, 64, 14, 0);
  alpha->Flush();
  EXPECT_EQ(display->LastDrawCalls(), 3);
  const auto picture = display->ReadPicture();
  EXPECT_EQ(At(picture, 12, 12), 0xFF0000u);
  EXPECT_EQ(At(picture, 21, 13), 0x00FF00u);
  EXPECT_EQ(At(picture, 23, 13), 0x000080u);  // the 3-texel texture ends at x 22
  EXPECT_EQ(At(picture, 32, 12), 0xFFFF00u);
  EXPECT_EQ(At(picture, 42, 12), 0xFF0000u);
  // Additive blending keeps the background's blue: 0xFF0000 + 0x000080.
  EXPECT_PRED2(WithinOneStep, At(picture, 52, 12), 0xFF0080u);
  EXPECT_PRED2(WithinOneStep, At(picture, 62, 12), 0x00FF80u);
  EXPECT_EQ(At(picture, 80, 100), 0xFF0000u);
  int linearMid = 0;
  for (int x = 50; x < 110; ++x) {
    const uint32_t l = At(picture, x, 60) & 0xFF00;
    linearMid += l != 0 && l != 0xFF00;
  }
  EXPECT_GT(linearMid, 10);
}

TEST_F(DisplayGl, TexturesBeyondTheSharedPlaceStillDraw) {
  // Pictures larger than the display's shared texture pages get their own, and many
  // pictures of most of a page make it add pages: every texture keeps its texels.
  auto large = [&](uint32_t shade) {
    // The shades used go from 1 to 10, so the product stays within each channel; shade 10 gives
    // 0xA0A0A0.
    return Texture(1000, 600, std::vector<uint32_t>(1000 * 600, 0xFF000000u | shade * 0x101010u));
  };
  std::vector<TTexture*> large5;
  for (uint32_t i = 0; i < 5; ++i) large5.push_back(large(i + 1));
  TTexture* wide = Texture(2100, 2, std::vector<uint32_t>(4200, 0xFF00FFFF));
  display->ClearPicture(0);
  for (int i = 0; i < 5; ++i) alpha->DrawAt(large5[i], 0xFFFFFFFF, 0, 0, 8, 8, 10.0f + 10 * i, 10, 1, BlendAlpha, 0);
  // The source is given by its edges, not by a width: columns 2090 to 2099 are taken from the far
  // end, which would be lost if the texture had been cut to a smaller size.
  alpha->DrawAt(wide, 0xFFFFFFFF, 2090, 0, 2100, 2, 10, 30, 1, BlendAlpha, 0);
  // Returns to the first texture after the others, so the renderer has to bind its page again.
  alpha->DrawAt(large5[0], 0xFFFFFFFF, 0, 0, 8, 8, 10, 40, 1, BlendAlpha, 0);
  alpha->Flush();
  const auto picture = display->ReadPicture();
  for (uint32_t i = 0; i < 5; ++i) EXPECT_EQ(At(picture, 12 + 10 * i, 12), (i + 1) * 0x101010u) << i;
  EXPECT_EQ(At(picture, 15, 31), 0x00FFFFu);
  EXPECT_EQ(At(picture, 12, 42), 0x101010u);
  for (TTexture* t : large5) display->TextureDevice().DestroyTexture(t);
  display->TextureDevice().DestroyTexture(wide);
  // Freed textures may be held until the next Flush, so one is made before new ones are asked for.
  alpha->Flush();
  // The emptied pages are given back; pictures made afterwards get pages again.
  large5.clear();
  // Shades 6 to 10 differ from the first five, so texels left over from the freed textures would
  // show.
  for (uint32_t i = 0; i < 5; ++i) large5.push_back(large(i + 6));
  display->ClearPicture(0);
  for (int i = 0; i < 5; ++i) alpha->DrawAt(large5[i], 0xFFFFFFFF, 0, 0, 8, 8, 10.0f + 10 * i, 10, 1, BlendAlpha, 0);
  alpha->Flush();
  const auto again = display->ReadPicture();
  for (uint32_t i = 0; i < 5; ++i) EXPECT_EQ(At(again, 12 + 10 * i, 12), (i + 6) * 0x101010u) << i;
  for (TTexture* t : large5) display->TextureDevice().DestroyTexture(t);
  alpha->Flush();
}

TEST_F(DisplayGl, PictureKeepsItsContentsUntilCleared) {
  display->ClearPicture(0x112233);
  alpha->FillRect(0xFF00FF00, BlendAlpha, 0, 0, 10, 10, 0);
  alpha->Flush();
  display->Present();
  alpha->Flush();  // an empty frame draws nothing over it
  display->Present();
  auto picture = display->ReadPicture();
  EXPECT_EQ(At(picture, 5, 5), 0x00FF00u);
  EXPECT_EQ(At(picture, 300, 200), 0x112233u);
  // Without an argument the picture is cleared to black. Neither Present nor the empty Flush above
  // wiped it.
  display->ClearPicture();
  EXPECT_EQ(At(display->ReadPicture(), 5, 5), 0u);
}

TEST_F(DisplayGl, SurfaceCopiesAreClipped) {
  TSurface s(40, 30);
  // Each pixel carries its column in red and its row in green. The constant blue keeps even pixel
  // (0, 0) distinct from the black background.
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) s.SetPixel(x, y, uint32_t(x) << 16 | uint32_t(y) << 8 | 0x80);
  display->ClearPicture(0x000000);
  // From (30, 20) the 40 × 30 surface has 10 × 10 pixels left, and from (310, 230) so has the
  // picture.
  display->Blit(s, 30, 20, 20, 20, 310, 230);  // leaves both the surface and the picture
  display->Blit(s, -5, -5, 20, 20, 0, 0);       // starts before the surface
  display->Blit(s, 0, 0, 40, 30, 100, 100);
  const auto p = display->ReadPicture();
  EXPECT_EQ(At(p, 310, 230), s.Pixel(30, 20));
  EXPECT_EQ(At(p, 319, 239), s.Pixel(39, 29));
  EXPECT_EQ(At(p, 309, 229), 0u);
  // Clipping the source moves the target by the same amount: column -5 would land on x 0, so
  // column 0 lands on 5 and column 14 on 19, the last of the 20.
  EXPECT_EQ(At(p, 5, 5), s.Pixel(0, 0));
  EXPECT_EQ(At(p, 19, 19), s.Pixel(14, 14));
  EXPECT_EQ(At(p, 4, 4), 0u);
  EXPECT_EQ(At(p, 20, 20), 0u);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(At(p, 100 + x, 100 + y), s.Pixel(x, y));
}

TEST_F(DisplayGl, BlendedPixelsMixByTheirAlpha) {
  display->ClearPicture(0x0000FF);
  const std::vector<uint32_t> pixels = {0xFFFF0000, 0x80FF0000, 0x00FF0000, 0xFF00FF00};
  display->BlendPixels(318, 10, 2, 2, pixels.data());  // the right column is outside
  const auto p = display->ReadPicture();
  EXPECT_EQ(At(p, 318, 10), 0xFF0000u);
  // Alpha 0x80 is 128 / 255, so red becomes 128 and the blue that remains is 127.
  EXPECT_PRED2(WithinOneStep, At(p, 319, 10), 0x80007Fu);
  // The pixel holds full red with alpha 0 and still leaves the background alone, so the colours
  // are taken as not yet multiplied by their alpha.
  EXPECT_EQ(At(p, 318, 11), 0x0000FFu);
  EXPECT_EQ(At(p, 319, 11), 0x00FF00u);
}

TEST_F(DisplayGl, SavedPictureIsThePicture) {
  TempDir dir;
  display->ClearPicture(0x202020);
  alpha->FillRect(0xFFFF8000, BlendAlpha, 10, 20, 50, 60, 0);
  // The rectangle and the line sit off centre, so a picture saved upside down would not match. The
  // line's y of 239.5 is the middle of the last pixel row.
  alpha->Line(0xFF00FFFF, BlendAlpha, 0, 239.5f, 320, 239.5f, 1, 1);
  alpha->Flush();
  ASSERT_TRUE(SavePicture(*display, dir / "snap.bmp"));
  auto bytes = files::ReadFile(dir / "snap.bmp", kTestFileLimit);
  ASSERT_TRUE(bytes);
  auto bmp = DecodeBmp(*bytes);
  ASSERT_TRUE(bmp);
  ASSERT_EQ(bmp->Width, 320);
  ASSERT_EQ(bmp->Height, 240);
  EXPECT_EQ(bmp->BitsPerPixel, 24);
  const auto picture = display->ReadPicture();
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) ASSERT_EQ(bmp->PixelARGB(x, y) & 0xFFFFFF, At(picture, x, y));
  // These fixed colours are checked besides the comparison above, which would also pass if saving
  // and ReadPicture went wrong in the same way.
  EXPECT_EQ(bmp->PixelARGB(30, 40), 0xFFFF8000u);
  EXPECT_EQ(bmp->PixelARGB(160, 239), 0xFF00FFFFu);  // the bottom row stays at the bottom
  EXPECT_EQ(bmp->PixelARGB(5, 5), 0xFF202020u);
}

// Adds nothing to the fixture; the separate suite name lets the tests of the window itself be
// selected on their own.
class DisplayGlWindow : public DisplayGl {};

TEST_F(DisplayGlWindow, WindowSizesAndModeChanges) {
  auto* window = static_cast<SDL_Window*>(display->NativeWindow());
  ASSERT_TRUE(window);
  EXPECT_STREQ(SDL_GetWindowTitle(window), "Kirameth");
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 240);
  display->ClearPicture(0x00FF00);
  display->Present();
  // Mode 1 is a 320 × 240 window, mode 2 one of twice that size and mode 0 full screen on the
  // desktop.
  display->SetMode({2, true});
  SDL_GetWindowSize(window, &w, &h);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
  display->Present();
  // The coordinates are still those of the 320 × 240 picture; the window's size does not change
  // its resolution.
  EXPECT_EQ(At(display->ReadPicture(), 160, 120), 0x00FF00u);  // the picture stays

  // Opened at 640×480 straight away.
  alpha.reset();
  display.reset();
  options = {2, false};
  SetUp();
  // The earlier window went with its display, so the old pointer must not be used again.
  window = static_cast<SDL_Window*>(display->NativeWindow());
  SDL_GetWindowSize(window, &w, &h);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(At(display->ReadPicture(), 160, 120), 0u);  // starts black

  // Full screen on the desktop, and back to a window.
  display->SetMode({0, false});
  EXPECT_EQ(SDL_GetWindowFlags(window) & kSdlFullscreenDesktop, kSdlFullscreenDesktop);
  display->Present();
  display->SetMode({1, false});
  EXPECT_EQ(SDL_GetWindowFlags(window) & kSdlFullscreenDesktop, 0u);
  SDL_GetWindowSize(window, &w, &h);
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 240);
}

TEST_F(DisplayGlWindow, TheWindowShowsThePictureTheRightWayUp) {
  for (int32_t mode : {1, 2}) {  // copied one to one; drawn twice as large
    SCOPED_TRACE(mode);
    alpha.reset();
    display.reset();
    options = {mode, false};
    SetUp();
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(display->NativeWindow()), &w, &h);
    ASSERT_EQ(w, PictureWidth * mode);
    display->ClearPicture(0x102030);
    // Two different corners make a flipped or mirrored window show.
    alpha->FillRect(0xFFFF0000, BlendAlpha, 0, 0, 10, 10, 0);        // the top left corner
    alpha->FillRect(0x8000FF00, BlendAlpha, 300, 230, 320, 240, 0);  // half over the bottom right
    alpha->Flush();
    // This format and type give one 0xAARRGGBB word per pixel, laid out like the words of
    // ReadPicture once the alpha is masked off.
    std::vector<uint32_t> shown(static_cast<size_t>(w) * h);
    // The pixels are read from within Present, after the picture is drawn; once the buffers are
    // swapped, the contents of the back buffer are undefined.
    display->SetPresentOverlay([&] { epoxy_glReadPixels(0, 0, w, h, kGlBgra, kGlUnsignedInt8888Rev, shown.data()); });
    display->Present();
    // The overlay refers to w, h and shown by reference, so it has to be removed before they go
    // out of scope.
    display->SetPresentOverlay({});
    const auto picture = display->ReadPicture();
    // Window rows count from the bottom; each picture pixel covers mode × mode.
    for (int y = 0; y < PictureHeight; ++y)
      for (int x = 0; x < PictureWidth; ++x)
        ASSERT_EQ(shown[static_cast<size_t>(h - 1 - y * mode) * w + x * mode] & 0xFFFFFF, At(picture, x, y))
            << x << "," << y;
  }
}

// On the software renderer the picture reaches the window through its surface, scaled
// on the CPU; it shows what the OpenGL present shows (read while an overlay is drawn,
// which takes that path): the same pixels one to one and at whole multiples, within a
// few steps where smoothed, the bars alike. Opened in full screen, whose surface (the
// offscreen driver's 1024 × 768 desktop) is the largest the windows below need.
TEST_F(DisplayGlWindow, TheCpuPresentShowsWhatOpenGlShows) {
  alpha.reset();
  display.reset();
  options = {0, false};
  SetUp();
  // The comparison means something only if this renderer takes the CPU path, so another choice
  // stops the test here.
  ASSERT_EQ(ChoosePresentPath(display->RendererName(), false), PresentPath::Cpu) << display->RendererName();
  auto* window = static_cast<SDL_Window*>(display->NativeWindow());
  // Sharp edges, gradients and the picture's own edges, where smoothing clamps.
  std::vector<uint32_t> pattern(static_cast<size_t>(PictureWidth) * PictureHeight);
  // Red is a repeating slope, green a checkerboard of 4 × 4 blocks switching between 0x20 and
  // 0xE0, and blue is 0xFF along the border but at most 0x3F inside.
  for (int32_t y = 0; y < PictureHeight; ++y)
    for (int32_t x = 0; x < PictureWidth; ++x)
      pattern[static_cast<size_t>(y) * PictureWidth + x] =
          0xFF000000u | ((x * 7 + y * 3) & 0xFF) << 16 | (((x / 4 + y / 4) % 2) * 0xC0 + 0x20) << 8 |
          (x == 0 || y == 0 || x == PictureWidth - 1 || y == PictureHeight - 1 ? 0xFF : (x * y) & 0x3F);
  struct Case {
    const char* what;
    int32_t mode, w, h;  // w 0: the window as the mode opens it
    int tolerance;
  };
  // The larger scale that still fits decides the bars. 900 × 480 gives scale 2 and leaves 260
  // columns; 500 × 300 gives 1.25 and leaves 100; 400 × 380 gives 1.25 and leaves 80 rows. Full
  // screen at 1024 × 768 is 3.2 times both ways, with no bars.
  const Case cases[] = {
      {"one to one", 1, 0, 0, 0},
      {"twice as large", 2, 0, 0, 0},
      {"twice as large, bars left and right", 1, 900, 480, 0},
      {"smoothed, full screen", 0, 0, 0, 2},
      {"smoothed, bars left and right", 1, 500, 300, 2},
      {"smoothed, bars above and below", 1, 400, 380, 2},
      {"smoothed, a row left over", 1, 641, 481, 2},  // the bar below, one row
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    display->SetMode({c.mode, false});
    // The resize comes after SetMode, which sets a window size of its own, and before the drawable
    // size is read for the buffers.
    if (c.w) SDL_SetWindowSize(window, c.w, c.h);
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    // The pattern's alpha is 0xFF throughout, so it replaces whatever the previous case left in
    // the picture.
    display->BlendPixels(0, 0, PictureWidth, PictureHeight, pattern.data());
    std::vector<uint32_t> gl(static_cast<size_t>(w) * h);
    // The second function tells Present whether the overlay is to be shown. Answering true sends
    // this frame through OpenGL, where it can be read back.
    display->SetPresentOverlay([&] { epoxy_glReadPixels(0, 0, w, h, kGlBgra, kGlUnsignedInt8888Rev, gl.data()); },
                               [] { return true; });
    display->Present();
    // Answering false lets Present take the CPU path although an overlay is set; the test fails if
    // its drawing function runs all the same.
    display->SetPresentOverlay([] { FAIL() << "the overlay is not shown"; }, [] { return false; });
    display->Present();
    display->SetPresentOverlay({});
    const WindowSurfaceHead* surface = WindowSurfaceOf(window);
    ASSERT_TRUE(surface);
    // The sizes have to agree before the loops below use w and h to index both pictures.
    ASSERT_EQ(surface->w, w);
    ASSERT_EQ(surface->h, h);
    int worst = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const uint32_t want = gl[static_cast<size_t>(h - 1 - y) * w + x];  // OpenGL's rows count from the bottom
        const uint32_t got = SurfacePixel(*surface, x, y);
        for (int shift = 0; shift < 24; shift += 8)
          worst = std::max(worst, std::abs(int((want >> shift) & 0xFF) - int((got >> shift) & 0xFF)));
        // The running maximum covers the three colour channels, and the top byte is ignored.
        // Checking it at each pixel stops at the first one beyond the tolerance and reports where
        // it is.
        ASSERT_LE(worst, c.tolerance) << x << "," << y << ": " << std::hex << got << " for " << want;
      }
  }
}

TEST_F(DisplayGlWindow, OpensInFullScreen) {
  alpha.reset();
  display.reset();
  options = {0, true};
  SetUp();
  auto* window = static_cast<SDL_Window*>(display->NativeWindow());
  EXPECT_EQ(SDL_GetWindowFlags(window) & kSdlFullscreenDesktop, kSdlFullscreenDesktop);
  // The rectangle covers the picture exactly, so its last pixel, (319, 239), shows that full
  // screen leaves the picture's own size unchanged.
  alpha->FillRect(0xFFFFFFFF, BlendAlpha, 0, 0, 320, 240, 0);
  alpha->Flush();
  display->Present();
  EXPECT_EQ(At(display->ReadPicture(), 319, 239), 0xFFFFFFu);
}

}  // namespace
