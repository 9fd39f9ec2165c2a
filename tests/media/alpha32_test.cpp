/*
 * Checks the quad queue of TAlpha32 against a recording backend and a fake texture device, so no
 * graphics hardware is involved. A draw call stores a TAlphaQueueEntry with its corners and with
 * texture coordinates in texels. Flush then orders the entries by layer, settles blend states and
 * colours in drawing order, hands the result to the backend as TRenderQuads and empties the queue.
 * Tests of geometry therefore read alpha.Queue before Flush, while tests of order, states or final
 * colours read backend.LastQuads() after it.
 */
#include "media/alpha32.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "fakes/fake_texture_device.h"
#include "fakes/pictures.h"
#include "fakes/recording_renderer.h"
#include "fakes/temp_dir.h"
#include "media/archive_writer.h"
#include "platform/log.h"

namespace {

class Alpha32Test : public ::testing::Test {
 protected:
  // The backend and the device stand before alpha because alpha is built with their addresses;
  // members are destroyed in reverse order, so both outlive it.
  RecordingBackend backend;
  FakeTextureDevice device;
  TAlpha32 alpha{&backend, &device};
  // The size matters to the flush tests: texel coordinates are divided by 64 across and 32 down,
  // so a 16 × 8 piece ends at 0.25 on both axes.
  TTexture tex{64, 32, false, 7};

  // A plain quad identified by its colour.
  void Marker(uint32_t color, int32_t layer, int32_t blend = BlendAlpha) {
    // BlendAlpha passes the colour through unchanged, which is what lets a test recognise the quad
    // after the flush. Other modes may rewrite it, as the blend mode tests show.
    alpha.FillRect(color, blend, 0, 0, 4, 4, layer);
  }
  // Lists the colours of the last recorded frame in drawing order, which can differ from queuing
  // order. Call it after Flush.
  std::vector<uint32_t> DrawnColors() const {
    std::vector<uint32_t> out;
    for (const TRenderQuad& q : backend.LastQuads()) out.push_back(q.Color);
    return out;
  }
  // The queued corners, in the queue's order top-left, top-right, bottom-left, bottom-right.
  void ExpectCorners(const TAlphaQueueEntry& e, const float (&x)[4], const float (&y)[4],
                     float tolerance = 1e-4f) {
    // A tolerance of 0 makes this an exact comparison; the default leaves room for rounding in
    // turned or scaled corners.
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(e.X[i], x[i], tolerance) << "corner " << i;
      EXPECT_NEAR(e.Y[i], y[i], tolerance) << "corner " << i;
    }
  }
};

// The mix is (from · (255 − t) + to · t) >> 8 per channel. Dividing by 256 while the weights add
// up to 255 loses a step: 255 · 255 = 65025, and 65025 >> 8 is 254, so white comes out as 0xFE at
// either end. The blend mode colours further down depend on this exact rounding.
TEST(Alpha32Colors, PackAndLerp) {
  EXPECT_EQ(PackARGB(0x12, 0x34, 0x56, 0x78), 0x12345678u);
  struct Case { uint32_t from, to, t, expected; };
  const Case cases[] = {
      {0x00000000, 0xFFFFFFFF, 255, 0xFEFEFEFE},  // t = 255 stops one short
      {0x00000000, 0xFFFFFFFF, 1000, 0xFEFEFEFE},  // above 255 counts as 255
      {0xFFFFFFFF, 0x00000000, 0, 0xFEFEFEFE},
      {0x00000000, 0x80FF4020, 128, 0x407F2010},
      {0xFF000000, 0x80FF4020, 128, 0xBE7F2010},
      {0xFFFFFFFF, 0x80FF4020, 128, 0xBEFE9E8E},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LerpColor(c.from, c.to, c.t), c.expected) << std::hex << c.from << " " << c.to;
  // Every channel mixes on its own, whatever the others hold.
  for (uint32_t t = 0; t <= 256; t += 3) {
    for (uint32_t from : {0x00000000u, 0xFFFFFFFFu, 0xFF000000u, 0x01FE7F80u}) {
      for (uint32_t to : {0xFFFFFFFFu, 0x80FF4020u, 0x00FF00FFu, 0xFE01807Fu}) {
        uint32_t expected = 0;
        for (int shift = 0; shift < 32; shift += 8) {
          // The channel is cut out and mixed alone, so a carry from a neighbouring channel in a
          // packed calculation would show up as a difference.
          const uint32_t f = (from >> shift) & 0xFF, d = (to >> shift) & 0xFF, k = std::min(t, 255u);
          expected |= ((f * (255 - k) + d * k) >> 8) << shift;
        }
        ASSERT_EQ(LerpColor(from, to, t), expected) << std::hex << from << " " << to << " " << t;
      }
    }
  }
}

// The colour has alpha 0x80 = 128, and the modes that rewrite it use that alpha as the mixing
// weight. Add starts from 0, multiply from white and the others from opaque black, which gives the
// three t = 128 results of the PackAndLerp table. Alpha and brighten keep the colour as given.
TEST_F(Alpha32Test, EachBlendModeSendsItsStatesAndColour) {
  struct Case { int32_t mode; uint8_t src, dest, op; uint32_t color; };
  const uint32_t c = 0x80FF4020;
  const Case cases[] = {
      {BlendAlpha, bfSrcAlpha, bfInvSrcAlpha, coModulate, c},
      {BlendAdd, bfOne, bfOne, coModulate, 0x407F2010},
      {BlendMultiply, bfDestColor, bfZero, coAdd, 0xBEFE9E8E},
      {BlendDarken, bfZero, bfInvSrcColor, coModulate, 0xBE7F2010},
      {BlendBrighten, bfSrcAlpha, bfInvSrcAlpha, coAdd, c},
      {BlendInvert, bfInvDestColor, bfInvSrcColor, coModulate, 0xBE7F2010},
      {BlendScreen, bfOne, bfInvSrcColor, coModulate, 0xBE7F2010},
      {BlendDodge, bfDestColor, bfOne, coModulate, 0xBE7F2010},
  };
  // One layer for all cases keeps queuing order, so quad i belongs to case i.
  for (const Case& k : cases) alpha.FillRect(c, k.mode, 0, 0, 8, 8, 0);
  alpha.Flush();
  const auto& quads = backend.LastQuads();
  ASSERT_EQ(quads.size(), std::size(cases));
  for (size_t i = 0; i < quads.size(); ++i) {
    SCOPED_TRACE("mode " + std::to_string(cases[i].mode));
    EXPECT_EQ(quads[i].SrcBlend, cases[i].src);
    EXPECT_EQ(quads[i].DestBlend, cases[i].dest);
    EXPECT_EQ(quads[i].ColorOp, cases[i].op);
    EXPECT_EQ(quads[i].Color, cases[i].color);
  }
}

// The layers 0, 5, 7, 2 are drawn as 0, 2, 5, 7. An unknown mode takes over states and colour from
// the quad before it in that order, not in queuing order: the marker on layer 2 still gets the
// start states although the darken quad was queued earlier.
TEST_F(Alpha32Test, UnknownModeKeepsTheStatesOfTheQuadDrawnBefore) {
  Marker(0xFF111111, 0, 9);            // first of the frame: one, one, modulate, white
  Marker(0x80FF4020, 5, BlendDarken);
  Marker(0xFF222222, 7, -1);           // drawn after the darken quad
  Marker(0xFF333333, 2, 9);            // queued last but drawn second
  alpha.Flush();
  const auto& q = backend.LastQuads();
  ASSERT_EQ(q.size(), 4u);
  EXPECT_EQ(q[0].Color, 0xFFFFFFFFu);
  EXPECT_EQ(q[0].SrcBlend, bfOne);
  EXPECT_EQ(q[0].DestBlend, bfOne);
  EXPECT_EQ(q[0].ColorOp, coModulate);
  EXPECT_EQ(q[1].Color, 0xFFFFFFFFu);  // still the start states
  EXPECT_EQ(q[2].Color, 0xBE7F2010u);
  EXPECT_EQ(q[3].Color, 0xBE7F2010u);  // the darken quad's colour, not its own
  EXPECT_EQ(q[3].SrcBlend, bfZero);
  EXPECT_EQ(q[3].DestBlend, bfInvSrcColor);
}

TEST_F(Alpha32Test, DrawCorners) {
  struct Case {
    const char* name;
    float srcL, srcR, scaleX, scaleY, angle;
    float x[4], y[4];
  };
  // Source 20 × 10 centred on (100, 50); corners TL, TR, BL, BR.
  const Case cases[] = {
      {"upright", 0, 20, 1, 1, 0, {90, 110, 90, 110}, {45, 45, 55, 55}},
      {"quarter turn clockwise", 0, 20, 1, 1, 0.25f, {105, 105, 95, 95}, {40, 60, 40, 60}},
      {"scaled", 0, 20, 2, 0.5f, 0, {80, 120, 80, 120}, {47.5f, 47.5f, 52.5f, 52.5f}},
      {"negative scale mirrors", 0, 20, -1, 1, 0, {110, 90, 110, 90}, {45, 45, 55, 55}},
      {"reversed source", 20, 0, 1, 1, 0, {90, 110, 90, 110}, {45, 45, 55, 55}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptying the queue puts the quad of each case at index 0.
    alpha.Clear();
    alpha.Draw(&tex, 0xFFFFFFFF, c.srcL, 0, c.srcR, 10, 100, 50, c.scaleX, c.scaleY, c.angle,
               BlendAlpha, 0, 0);
    ASSERT_EQ(alpha.QueueCount, 1);
    ExpectCorners(alpha.Queue[0], c.x, c.y);
    const TAlphaQueueEntry& e = alpha.Queue[0];
    EXPECT_EQ(e.U[0], c.srcL);
    EXPECT_EQ(e.U[1], c.srcR);
    EXPECT_EQ(e.U[2], c.srcL);
    EXPECT_EQ(e.U[3], c.srcR);
    EXPECT_EQ(e.V[0], 0);
    EXPECT_EQ(e.V[2], 10);
  }
}

// The skew of 3 is taken off x on the top edge and added on the bottom edge, so 90 and 110 become
// 87 and 107 above, 93 and 113 below. The two edges end up 6 apart, twice the skew.
TEST_F(Alpha32Test, DrawSkewShiftsTopAndBottomEdges) {
  alpha.DrawSkew(&tex, 0xFFFFFFFF, 0, 0, 20, 10, 100, 50, 3, 1, 1, 0, BlendAlpha, 0, 0);
  ExpectCorners(alpha.Queue[0], {87, 107, 93, 113}, {45, 45, 55, 55});
}

TEST_F(Alpha32Test, UnturnedQuadsHaveExactlyTheCornersOfTheTurnedFormAtZero) {
  // An unturned quad skips the turn; its corners must be bit for bit those of the
  // turned form (centre + x·cos − y·sin, centre + x·sin + y·cos, in double) with a sine
  // of 0 and a cosine of 1, so the picture does not move by a rounding.
  struct Case {
    float srcL, srcT, srcR, srcB, cx, cy, skew, scaleX, scaleY;
  };
  const Case cases[] = {
      {0, 0, 20, 10, 100, 50, 0, 1, 1},
      {3.25f, 7.5f, 61.75f, 19.125f, 160.03f, 119.97f, 0, 1.5f, 1.5f},
      {40, 0, 0, 40, -12.7f, 250.3f, 4, -1, 0.3f},
      {0, 0, 0.1f, 0.3f, 1.0e6f, -3.3e-4f, 0.77f, 123.456f, 7.0f / 3.0f},
  };
  for (const Case& c : cases) {
    alpha.Clear();
    alpha.DrawSkew(&tex, 0xFFFFFFFF, c.srcL, c.srcT, c.srcR, c.srcB, c.cx, c.cy, c.skew, c.scaleX, c.scaleY,
                   0.0f, BlendAlpha, 0, 0);
    ASSERT_EQ(alpha.QueueCount, 1);
    // The half sizes and local corners are worked out in float, and only the turn and the centre
    // are added in double. The comparison below is exact, so changing the precision of one step
    // here could change the last bit of an expected corner. The absolute value makes a reversed
    // source keep a positive size; a negative scale still flips it.
    const float hw = std::fabs(c.srcL - c.srcR) / 2.0f * c.scaleX;
    const float hh = std::fabs(c.srcT - c.srcB) / 2.0f * c.scaleY;
    const float lx[4] = {-hw - c.skew, hw - c.skew, -hw + c.skew, hw + c.skew};
    const float ly[4] = {-hh, -hh, hh, hh};
    const double sine = 0.0, cosine = 1.0;
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(alpha.Queue[0].X[i], static_cast<float>(c.cx + lx[i] * cosine - ly[i] * sine)) << c.cx << " " << i;
      EXPECT_EQ(alpha.Queue[0].Y[i], static_cast<float>(c.cy + lx[i] * sine + ly[i] * cosine)) << c.cx << " " << i;
    }
  }
}

TEST_F(Alpha32Test, TurnedCornersAreThoseOfTheirOwnAngleWhateverWasTurnedBefore) {
  // Sines and cosines are kept from call to call: every quad must still have exactly the
  // corners of its own angle, with many angles, repeated and interleaved, sharing the
  // room they are kept in.
  std::vector<float> angles;
  // The first 300 angles differ from one another, the next loop revisits every seventh from the
  // end, and the last one alternates between two values. A kept sine that is handed to the wrong
  // angle would move a corner in one of these stretches.
  for (int k = 1; k <= 300; ++k) angles.push_back(0.0137f * static_cast<float>(k) - 2.0f);
  for (int k = 300; k >= 1; k -= 7) angles.push_back(angles[static_cast<size_t>(k - 1)]);
  for (int k = 0; k < 40; ++k) angles.push_back(k % 2 == 0 ? 0.25f : -0.125f);
  // Negative zero compares equal to zero, so it is expected to act as the unturned case with sine
  // 0 and cosine 1.
  angles.push_back(-0.0f);
  const float cx = 160.03f, cy = 119.97f, hw = 13.5f, hh = 7.25f;
  for (const float angle : angles) {
    alpha.Clear();
    alpha.Draw(&tex, 0xFFFFFFFF, 0, 0, 27, 14.5f, cx, cy, 1, 1, angle, BlendAlpha, 0, 0);
    ASSERT_EQ(alpha.QueueCount, 1);
    const float lx[4] = {-hw, hw, -hw, hw};
    const float ly[4] = {-hh, -hh, hh, hh};
    // The constant is part of the exact expectation: a longer pi gives slightly different sines,
    // and a corner could then round to another float.
    const double theta = static_cast<double>(angle) * 2.0 * 3.14159265;
    const double sine = angle == 0.0f ? 0.0 : std::sin(theta), cosine = angle == 0.0f ? 1.0 : std::cos(theta);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(alpha.Queue[0].X[i], static_cast<float>(cx + lx[i] * cosine - ly[i] * sine)) << angle << " " << i;
      EXPECT_EQ(alpha.Queue[0].Y[i], static_cast<float>(cy + lx[i] * sine + ly[i] * cosine)) << angle << " " << i;
    }
  }
}

TEST_F(Alpha32Test, FlushedTextureCoordinatesAreTheQueuedOnesOverTheTextureSize) {
  // Exactly the quotient, whether the size is a power of two or not.
  TTexture pow2{256, 64, false, 8}, odd{100, 37, false, 9};
  const float us[] = {0.0f, 0.25f, 1.0f / 3.0f, 17.1f, 255.75f, -3.3f, 1000.01f};
  for (TTexture* t : {&pow2, &odd})
    for (float u : us) alpha.DrawQuad(t, 0xFFFFFFFF, u, u * 0.7f, u, u, u, u, u, u, 0, 0, 1, 0, 0, 1, 1, 1,
                                      BlendAlpha, 0, 0);
  // Flush empties the queue, so the entries are copied first. They share layer 0, which keeps quad
  // k matched with entry k.
  std::vector<TAlphaQueueEntry> queued(alpha.Queue.get(), alpha.Queue.get() + alpha.QueueCount);
  alpha.Flush();
  ASSERT_EQ(backend.LastQuads().size(), queued.size());
  for (size_t k = 0; k < queued.size(); ++k) {
    const TRenderQuad& q = backend.LastQuads()[k];
    const float w = static_cast<float>(queued[k].Texture->Width), h = static_cast<float>(queued[k].Texture->Height);
    EXPECT_EQ(q.U[0], queued[k].U[0] / w) << k;
    EXPECT_EQ(q.V[0], queued[k].V[0] / h) << k;
  }
}

// DrawAt places the upper left corner, not the centre: 32 texels from x = 100 reach 132. At scale
// −1 the left and right corners trade places while U stays in source order, so the picture is
// mirrored inside the same rectangle.
TEST_F(Alpha32Test, DrawAtMirroredCoversTheSameRectangle) {
  alpha.DrawAt(&tex, 0xFFFFFFFF, 10, 20, 42, 52, 100, 50, 1.0f, BlendAlpha, 0);
  alpha.DrawAt(&tex, 0xFFFFFFFF, 10, 20, 42, 52, 100, 50, -1.0f, BlendAlpha, 0);
  ExpectCorners(alpha.Queue[0], {100, 132, 100, 132}, {50, 50, 82, 82}, 0);
  ExpectCorners(alpha.Queue[1], {132, 100, 132, 100}, {50, 50, 82, 82}, 0);
  for (int i = 0; i < 2; ++i) {
    const TAlphaQueueEntry& e = alpha.Queue[i];
    EXPECT_EQ(e.Bilinear, 0);
    EXPECT_EQ(e.U[0], 10);
    EXPECT_EQ(e.U[1], 42);
    EXPECT_EQ(e.V[0], 20);
    EXPECT_EQ(e.V[3], 52);
  }
}

// The corners are sorted into left, top, right and bottom, so the winding does not depend on the
// order given. The texture coordinates run over the size in pixels, here 50 − 10 = 40 across and
// 40 − 20 = 20 down, not over the position.
TEST_F(Alpha32Test, FillRectWithCornersInEitherOrder) {
  const float x[4] = {10, 50, 10, 50}, y[4] = {20, 20, 40, 40};
  const float corners[][4] = {{10, 20, 50, 40}, {50, 40, 10, 20}, {50, 20, 10, 40}};
  for (const auto& c : corners) {
    alpha.Clear();
    alpha.FillRect(0xFF00FF00, BlendAlpha, c[0], c[1], c[2], c[3], 3);
    const TAlphaQueueEntry& e = alpha.Queue[0];
    ExpectCorners(e, x, y, 0);
    EXPECT_EQ(e.Texture, nullptr);
    EXPECT_EQ(e.U[1], 40);
    EXPECT_EQ(e.V[2], 20);
  }
}

// Corners 0 and 1 lie on one long side, at the start and the end of the line, and corners 2 and 3
// on the other. Each side is half the thickness away from the line: 10 ± 1 for the first, 20 ± 2
// for the second. Reversing the direction changes which side comes first.
TEST_F(Alpha32Test, LineCorners) {
  // A vertical line two pixels thick, and a horizontal one.
  alpha.Line(0xFFFFFFFF, BlendAlpha, 10, 10, 10, 50, 2, 0);
  ExpectCorners(alpha.Queue[0], {11, 11, 9, 9}, {10, 50, 10, 50}, 1e-3f);
  alpha.Line(0xFFFFFFFF, BlendAlpha, 60, 20, 20, 20, 4, 0);  // drawn right to left
  ExpectCorners(alpha.Queue[1], {60, 20, 60, 20}, {22, 22, 18, 18}, 1e-3f);
  EXPECT_EQ(alpha.Queue[0].Texture, nullptr);
}

// Filtering pulls the coordinates in by a quarter texel, so 0 to 32 becomes 0.25 to 31.75. For a
// reversed source the inset has to follow the direction: 32 goes down to 31.75 and 0 up to 0.25,
// otherwise the mirrored picture would reach outside its piece.
TEST_F(Alpha32Test, BilinearInsetMovesTexelCornersInward) {
  alpha.Draw(&tex, 0xFFFFFFFF, 0, 0, 32, 16, 50, 50, 1, 1, 0, BlendAlpha, 0, 1);
  alpha.Draw(&tex, 0xFFFFFFFF, 32, 0, 0, 16, 50, 50, 1, 1, 0, BlendAlpha, 0, 1);  // mirrored
  alpha.Draw(&tex, 0xFFFFFFFF, 0, 0, 32, 16, 50, 50, 1, 1, 0, BlendAlpha, 0, 0);
  const TAlphaQueueEntry& a = alpha.Queue[0];
  EXPECT_EQ(std::vector<float>(a.U, a.U + 4), (std::vector<float>{0.25f, 31.75f, 0.25f, 31.75f}));
  EXPECT_EQ(std::vector<float>(a.V, a.V + 4), (std::vector<float>{0.25f, 0.25f, 15.75f, 15.75f}));
  const TAlphaQueueEntry& m = alpha.Queue[1];
  EXPECT_EQ(std::vector<float>(m.U, m.U + 4), (std::vector<float>{31.75f, 0.25f, 31.75f, 0.25f}));
  const TAlphaQueueEntry& p = alpha.Queue[2];
  EXPECT_EQ(std::vector<float>(p.U, p.U + 4), (std::vector<float>{0, 32, 0, 32}));

  alpha.Flush();
  const TRenderQuad& q = backend.LastQuads()[0];  // fan order TL, TR, BR, BL
  EXPECT_FLOAT_EQ(q.U[0], 0.25f / 64);
  EXPECT_FLOAT_EQ(q.U[1], 31.75f / 64);
  EXPECT_FLOAT_EQ(q.V[2], 15.75f / 32);
  EXPECT_EQ(q.Bilinear, 1);
}

// The queue holds top-left, top-right, bottom-left, bottom-right, but a fan needs the outline in
// sequence, so the last two are exchanged on the way out. ScreenOffset is added to positions alone
// and leaves the texture coordinates as they are.
TEST_F(Alpha32Test, FlushHandsOverCornersInFanOrderWithOffset) {
  alpha.DrawAt(&tex, 0xFFFFFFFF, 0, 0, 16, 8, 100, 50, 1, BlendAlpha, 0);
  alpha.FillRect(0xFF0000FF, BlendAlpha, 0, 0, 128, 64, 0);
  // Set after queuing on purpose: the frame carries the value found at Flush.
  alpha.AlphaTextures = 0;
  alpha.Flush();
  ASSERT_EQ(backend.Frames.size(), 1u);
  EXPECT_FALSE(backend.Frames[0].AlphaTextures);
  const TRenderQuad& q = backend.LastQuads()[0];
  EXPECT_EQ(q.Texture, &tex);
  const float off = alpha.ScreenOffset;
  EXPECT_EQ(std::vector<float>(q.X, q.X + 4), (std::vector<float>{100 + off, 116 + off, 116 + off, 100 + off}));
  EXPECT_EQ(std::vector<float>(q.Y, q.Y + 4), (std::vector<float>{50 + off, 50 + off, 58 + off, 58 + off}));
  EXPECT_EQ(std::vector<float>(q.U, q.U + 4), (std::vector<float>{0, 0.25f, 0.25f, 0}));
  EXPECT_EQ(std::vector<float>(q.V, q.V + 4), (std::vector<float>{0, 0, 0.25f, 0.25f}));
  // Untextured quads count in units of 256.
  const TRenderQuad& u = backend.LastQuads()[1];
  EXPECT_EQ(u.Texture, nullptr);
  EXPECT_EQ(std::vector<float>(u.U, u.U + 4), (std::vector<float>{0, 0.5f, 0.5f, 0}));
  EXPECT_EQ(std::vector<float>(u.V, u.V + 4), (std::vector<float>{0, 0, 0.25f, 0.25f}));
}

// The two quads on layer 100 must keep their queuing order, since overlapping quads of one layer
// rely on it.
TEST_F(Alpha32Test, LayersSortBelowAndQueueOrderWithinALayer) {
  Marker(0xFF000101, 101);
  Marker(0xFF000100, 100);
  Marker(0xFF001100, 100);
  Marker(0xFF0000FF, -1);
  alpha.Flush();
  EXPECT_EQ(DrawnColors(), (std::vector<uint32_t>{0xFF0000FF, 0xFF000100, 0xFF001100, 0xFF000101}));
}

TEST_F(Alpha32Test, FramesOfAnyLayerPatternDrawInLayerThenQueuingOrder) {
  // Layers in queuing order; the expected drawing order is a stable sort by layer.
  const std::vector<int32_t> frames[] = {
      {0, 1, 1, 5, 200},               // already in order
      {9, 90, 140, 150, 90, 9, 150},   // interleaved depths, as the weather queues them
      {0, 300, 150, 300, 7},           // the lowest first, the highest before a lower one
      {50, 50, 40, 40, 60, 10},        // runs of equal layers
      {1, 5000, -4000, 1, 5000},       // too far apart to count
      {3, 2, 1, 0, -1},                // reversed
  };
  for (const auto& layers : frames) {
    // The low bits of the colour hold the queuing index. For layers 9, 90, 140, 150, 90, 9, 150
    // the expected drawing order is therefore 0, 5, 1, 4, 2, 3, 6.
    for (size_t i = 0; i < layers.size(); ++i) Marker(0xFF000000u | static_cast<uint32_t>(i), layers[i]);
    std::vector<size_t> order(layers.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return layers[a] < layers[b]; });
    std::vector<uint32_t> expected;
    for (size_t i : order) expected.push_back(0xFF000000u | static_cast<uint32_t>(i));
    alpha.Flush();
    EXPECT_EQ(DrawnColors(), expected) << "frame of " << layers.size() << " layers from " << layers[0];
  }
}

// INT_MAX and INT_MIN together rule out sorting by the difference of two layers, because that
// subtraction overflows an int. The counts 1 + (QueueSize − 4) + 3 fill the queue exactly, so
// nothing is dropped.
TEST_F(Alpha32Test, SortHoldsForExtremeLayersAndAFullQueue) {
  Marker(0xFF000001, 1);        // number 1 on layer 1 ...
  for (int i = 0; i < TAlpha32::QueueSize - 4; ++i) Marker(0xFF555555, 5);
  Marker(0xFF0000FE, INT_MAX);
  Marker(0xFF0000FD, INT_MIN);
  Marker(0xFF000000, 0);        // ... and number 8193 on layer 0 are drawn in layer order
  ASSERT_EQ(alpha.QueueCount, TAlpha32::QueueSize);
  alpha.Flush();
  const auto colors = DrawnColors();
  ASSERT_EQ(colors.size(), size_t(TAlpha32::QueueSize));
  EXPECT_EQ(colors[0], 0xFF0000FDu);
  EXPECT_EQ(colors[1], 0xFF000000u);
  EXPECT_EQ(colors[2], 0xFF000001u);
  EXPECT_EQ(colors.back(), 0xFF0000FEu);
}

TEST_F(Alpha32Test, DrawCallsBeyondTheQueueAreDroppedAndCounted) {
  std::vector<std::string> lines;
  // The warning is logged once only, so its memory is reset to let it appear here even if it was
  // logged earlier in the same process. Two overfull frames must still give a single line.
  logging::ResetOnce();
  logging::SetSink([&](const std::string& l) { lines.push_back(l); });
  for (int frame = 0; frame < 2; ++frame) {
    for (int i = 0; i < TAlpha32::QueueSize + 7; ++i) Marker(0xFF000000 | i, 0);
    EXPECT_EQ(alpha.QueueCount, TAlpha32::QueueSize);
    EXPECT_EQ(alpha.DroppedThisFrame, 7);
    alpha.Flush();
    ASSERT_EQ(backend.LastQuads().size(), size_t(TAlpha32::QueueSize));
    // The earliest calls are kept and the surplus at the end is lost, so the last quad drawn is
    // number QueueSize − 1.
    EXPECT_EQ(backend.LastQuads().back().Color, 0xFF000000u | (TAlpha32::QueueSize - 1));
    EXPECT_EQ(alpha.DroppedThisFrame, 0);
  }
  logging::SetSink({});
  // The count per frame starts again at each Flush, while the total adds up: 7 + 7 = 14.
  EXPECT_EQ(alpha.DroppedTotal, 14);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("7 draw calls dropped"), std::string::npos);
}

// A source without width or height cannot be stretched between two points, and a single NaN or
// infinite coordinate is enough to reject a quad. Rejected quads take no place in the queue, so
// the valid one at the end brings the count to 1.
TEST_F(Alpha32Test, QuadsWithoutFiniteCornersAreSkipped) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  alpha.DrawBetween(&tex, 0xFFFFFFFF, 5, 0, 5, 8, 0, 0, 40, 30, 8, BlendAlpha, 0);  // zero width
  alpha.DrawBetween(&tex, 0xFFFFFFFF, 0, 3, 8, 3, 0, 0, 40, 30, 8, BlendAlpha, 0);  // zero height
  alpha.Draw(&tex, 0xFFFFFFFF, 0, 0, 8, 8, inf, 0, 1, 1, 0, BlendAlpha, 0, 0);
  alpha.DrawQuad(&tex, 0xFFFFFFFF, 0, 0, 1, 0, 0, 1, 1, 1, 0, 0, nan, 0, 0, 1, 1, 1, BlendAlpha, 0, 0);
  EXPECT_EQ(alpha.QueueCount, 0);
  alpha.DrawBetween(&tex, 0xFFFFFFFF, 0, 0, 8, 8, 0, 0, 40, 30, 8, BlendAlpha, 0);
  EXPECT_EQ(alpha.QueueCount, 1);
}

// The backend is told of the end of a frame by Clear as well as by Flush, even with an empty
// queue, but it receives quads only when something is queued. The four calls here end four frames
// and record one.
TEST_F(Alpha32Test, FlushAndClearEmptyTheQueueAndEndTheFrame) {
  alpha.Flush();  // nothing queued: no quads, but the frame still ends
  EXPECT_TRUE(backend.Frames.empty());
  EXPECT_EQ(backend.FramesEnded, 1);

  Marker(0xFF123456, 0);
  alpha.Clear();
  EXPECT_EQ(alpha.QueueCount, 0);
  EXPECT_EQ(alpha.Queue[0].InUse, 0);
  EXPECT_EQ(backend.FramesEnded, 2);
  alpha.Flush();
  EXPECT_TRUE(backend.Frames.empty());

  Marker(0xFF123456, 0);
  alpha.Flush();
  EXPECT_EQ(alpha.QueueCount, 0);
  EXPECT_EQ(alpha.Queue[0].InUse, 0);
  EXPECT_EQ(backend.Frames.size(), 1u);
  EXPECT_EQ(backend.FramesEnded, 4);
}

// A second load of the same file returns the same pointer and raises its link count, so it takes
// two calls of FreeTexture to release it. FreeTexture sets the caller's pointer to null on
// success, which is why ref is set again from a; the one texture still alive afterwards is b.
TEST_F(Alpha32Test, LoadsAndFreesThroughItsTextureList) {
  TempDir dir;
  dir.Write("pic.bmp", EncodeBmp(SolidPicture(4, 2, 0x336699)));
  dir.Write("sheets.nrla", WriteArchive({{"a.bmp", EncodeBmp(SolidPicture(8, 8, 0x112233))}}, false));

  TTexture* a = alpha.LoadTexture(dir / "pic.bmp");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(alpha.LoadTexture(dir / "pic.bmp"), a);
  EXPECT_EQ(alpha.TextureList.LinkCount(a), 2);
  TTexture* b = alpha.LoadTextureFromArchive(dir / "sheets.nrla", "a.bmp");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->Width, 8);

  TTexture* ref = a;
  EXPECT_TRUE(alpha.FreeTexture(ref));
  EXPECT_EQ(ref, nullptr);
  ref = a;
  EXPECT_TRUE(alpha.FreeTexture(ref));
  EXPECT_EQ(device.LiveCount(), 1);
  // A texture the list does not hold is refused, and the caller's pointer is left as it was.
  TTexture stray;
  ref = &stray;
  EXPECT_FALSE(alpha.FreeTexture(ref));
  EXPECT_EQ(ref, &stray);
}

// The switch acts at two moments: loading with it at 0 marks the texture as premultiplied, and
// Flush passes its current value on with the frame. AlphaTextures and KeyAlpha on the renderer
// write through to the texture list, so there is no second copy to keep in step.
TEST_F(Alpha32Test, AlphaTexturesIsTheListSwitchAndIsReadWhenDrawing) {
  TempDir dir;
  dir.Write("pic.bmp", EncodeBmp(SolidPicture(2, 2, 0x808080)));
  alpha.AlphaTextures = 0;  // as a fighter does around two of its loads
  EXPECT_EQ(alpha.TextureList.AlphaTextures, 0);
  TTexture* tex = alpha.LoadTexture(dir / "pic.bmp");
  ASSERT_NE(tex, nullptr);
  EXPECT_TRUE(tex->Premultiplied);
  alpha.DrawAt(tex, 0xFFFFFFFF, 0, 0, 2, 2, 0, 0, 1, BlendAlpha, 0);
  alpha.Flush();
  EXPECT_FALSE(backend.Frames.back().AlphaTextures);
  alpha.AlphaTextures = 1;
  EXPECT_EQ(alpha.TextureList.AlphaTextures, 1);
  alpha.KeyAlpha = 0;
  EXPECT_EQ(alpha.TextureList.KeyAlpha, 0);
}

// The file exists and is a valid picture, so the null result comes from the missing device alone.
// Callers have to expect null from a load; the empty sink discards whatever is logged meanwhile.
TEST(Alpha32WithoutDevice, LoadsNothing) {
  TempDir dir;
  dir.Write("pic.bmp", EncodeBmp(SolidPicture(2, 2, 0x808080)));
  RecordingBackend backend;
  TAlpha32 alpha(&backend);
  logging::SetSink([](const std::string&) {});
  EXPECT_EQ(alpha.LoadTexture(dir / "pic.bmp"), nullptr);
  logging::SetSink({});
}

}  // namespace
