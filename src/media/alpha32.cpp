#include "media/alpha32.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log.h"

namespace {

// The states of one blend mode; the vertex colour is the queued colour, or a mix
// from `LerpFrom` toward it by the colour's own alpha.
struct BlendState {
  uint8_t Src;
  uint8_t Dest;
  uint8_t Op;
  bool Lerp;
  uint32_t LerpFrom;
};

constexpr BlendState kBlendTable[8] = {
    {bfSrcAlpha, bfInvSrcAlpha, coModulate, false, 0},             // BlendAlpha
    {bfOne, bfOne, coModulate, true, 0x00000000},                   // BlendAdd
    {bfDestColor, bfZero, coAdd, true, 0xFFFFFFFF},                 // BlendMultiply
    {bfZero, bfInvSrcColor, coModulate, true, 0xFF000000},          // BlendDarken
    {bfSrcAlpha, bfInvSrcAlpha, coAdd, false, 0},                   // BlendBrighten
    {bfInvDestColor, bfInvSrcColor, coModulate, true, 0xFF000000},  // BlendInvert
    {bfOne, bfInvSrcColor, coModulate, true, 0xFF000000},           // BlendScreen
    {bfDestColor, bfOne, coModulate, true, 0xFF000000},             // BlendDodge
};

// The device of a renderer made without one: it makes no textures.
class NoTextureDevice final : public ITextureDevice {
 public:
  TTexture* CreateTexture(int32_t, int32_t, const uint32_t*, bool) override {
    logging::Once("alpha32-no-device", "renderer: no texture device, textures are not loaded");
    return nullptr;
  }
  void DestroyTexture(TTexture*) override {}
};

NoTextureDevice g_noTextureDevice;

constexpr double kPi = 3.14159265;
constexpr double kTwoPi = 6.2831853;

// Moves each of the four coordinates toward their average by `inset` (callers skip
// an inset of 0).
void Inset(float c[4], float inset) {
  float avg = (c[0] + c[1] + c[2] + c[3]) / 4.0f;
  for (int i = 0; i < 4; ++i) c[i] = avg > c[i] ? c[i] + inset : c[i] - inset;
}

// True when all eight numbers are finite: c × 0 is 0 for a finite c and NaN for an
// infinite or NaN one, so one test covers the sum.
bool AllFinite(float a, float b, float c, float d, float e, float f, float g, float h) {
  const float z = a * 0.0f + b * 0.0f + c * 0.0f + d * 0.0f + e * 0.0f + f * 0.0f + g * 0.0f + h * 0.0f;
  return z == z;
}

}  // namespace

uint32_t PackARGB(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
  return (a << 24) | (r << 16) | (g << 8) | b;
}

uint32_t LerpColor(uint32_t from, uint32_t to, uint32_t t) {
  if (t > 255) t = 255;
  auto mix = [&](int shift) {
    uint32_t f = (from >> shift) & 0xFF, d = (to >> shift) & 0xFF;
    return (f * (255 - t) + d * t) >> 8;
  };
  return PackARGB(mix(24), mix(16), mix(8), mix(0));
}

TAlpha32* Alpha32;

TAlpha32::TAlpha32(IRenderBackend* backend, ITextureDevice* device)
    : Queue(new TAlphaQueueEntry[QueueSize]),
      Order(new int32_t[QueueSize]()),
      TextureList(device ? *device : g_noTextureDevice),
      backend_(backend),
      quads_(new TRenderQuad[QueueSize]),
      keys_(new uint64_t[QueueSize]) {}

TAlpha32::~TAlpha32() = default;

void TAlpha32::DrawQuad(TTexture* tex, uint32_t color, float tu0, float tv0, float tu1,
                        float tv1, float tu2, float tv2, float tu3, float tv3, float x0, float y0,
                        float x1, float y1, float x2, float y2, float x3, float y3, int32_t blend,
                        int32_t layer, uint8_t bilinear) {
  // A zero-size source stretched over a distance gives corners of no place.
  if (!AllFinite(x0, y0, x1, y1, x2, y2, x3, y3)) return;
  if (QueueCount >= QueueSize) {
    ++DroppedThisFrame;
    ++DroppedTotal;
    return;
  }
  QueueCount += 1;
  TAlphaQueueEntry& e = Queue[QueueCount - 1];
  e.InUse = 1;
  e.Texture = tex;
  e.Color = color;
  e.BlendMode = blend;
  e.Bilinear = bilinear;
  e.SortKey = static_cast<int64_t>(layer) * (int64_t{1} << 32) + QueueCount;

  const float inset = bilinear == 1 ? UvInsetBilinear : UvInsetPoint;
  e.U[0] = tu0, e.U[1] = tu1, e.U[2] = tu2, e.U[3] = tu3;
  e.V[0] = tv0, e.V[1] = tv1, e.V[2] = tv2, e.V[3] = tv3;
  if (inset != 0.0f) {
    Inset(e.U, inset);
    Inset(e.V, inset);
  }
  e.X[0] = x0, e.X[1] = x1, e.X[2] = x2, e.X[3] = x3;
  e.Y[0] = y0, e.Y[1] = y1, e.Y[2] = y2, e.Y[3] = y3;
}

void TAlpha32::DrawSkew(TTexture* tex, uint32_t color, float srcL, float srcT, float srcR,
                        float srcB, float cx, float cy, float skew, float scaleX, float scaleY,
                        float angle, int32_t blend, int32_t layer, uint8_t bilinear) {
  const float hw = std::fabs(srcL - srcR) / 2.0f * scaleX;
  const float hh = std::fabs(srcT - srcB) / 2.0f * scaleY;
  const float lx[4] = {-hw - skew, hw - skew, -hw + skew, hw + skew};
  const float ly[4] = {-hh, -hh, hh, hh};
  float sx[4], sy[4];
  if (angle == 0.0f) {
    // Unturned: the corners are the centre plus the offsets (one rounding, as the
    // turned form gives with a sine of 0 and a cosine of 1).
    for (int i = 0; i < 4; ++i) {
      sx[i] = cx + lx[i];
      sy[i] = cy + ly[i];
    }
  } else {
    const double theta = static_cast<double>(angle) * 2.0 * kPi;
    const double s = std::sin(theta), c = std::cos(theta);
    for (int i = 0; i < 4; ++i) {
      sx[i] = static_cast<float>(cx + lx[i] * c - ly[i] * s);
      sy[i] = static_cast<float>(cy + lx[i] * s + ly[i] * c);
    }
  }
  DrawQuad(tex, color, srcL, srcT, srcR, srcT, srcL, srcB, srcR, srcB, sx[0], sy[0], sx[1],
           sy[1], sx[2], sy[2], sx[3], sy[3], blend, layer, bilinear);
}

void TAlpha32::Draw(TTexture* tex, uint32_t color, float srcL, float srcT, float srcR,
                    float srcB, float cx, float cy, float scaleX, float scaleY, float angle,
                    int32_t blend, int32_t layer, uint8_t bilinear) {
  DrawSkew(tex, color, srcL, srcT, srcR, srcB, cx, cy, 0.0f, scaleX, scaleY, angle, blend,
           layer, bilinear);
}

void TAlpha32::DrawAt(TTexture* tex, uint32_t color, float srcL, float srcT, float srcR,
                      float srcB, float x, float y, float dir, int32_t blend, int32_t layer) {
  float left = x;
  float right = x + srcR - srcL;
  const float bottom = y + srcB - srcT;
  if (dir == -1.0f) std::swap(left, right);
  DrawQuad(tex, color, srcL, srcT, srcR, srcT, srcL, srcB, srcR, srcB, left, y, right, y, left,
           bottom, right, bottom, blend, layer, 0);
}

void TAlpha32::DrawBetween(TTexture* tex, uint32_t color, float srcL, float srcT, float srcR,
                           float srcB, float x1, float y1, float x2, float y2, float thickness,
                           int32_t blend, int32_t layer) {
  const float dx = x2 - x1, dy = y2 - y1;
  const float length = std::sqrt(dx * dx + dy * dy);
  const float scaleX = length / std::fabs(srcR - srcL);
  const float scaleY = thickness / std::fabs(srcB - srcT);
  const float angle = static_cast<float>(std::atan2(static_cast<double>(dy), dx) / kTwoPi);
  Draw(tex, color, srcL, srcT, srcR, srcB, (x1 + x2) / 2.0f, (y1 + y2) / 2.0f, scaleX, scaleY,
       angle, blend, layer, 0);
}

void TAlpha32::Line(uint32_t color, int32_t blend, float x1, float y1, float x2, float y2,
                    float thickness, int32_t layer) {
  DrawBetween(nullptr, color, 0, 0, 1, 1, x1, y1, x2, y2, thickness, blend, layer);
}

void TAlpha32::FillRect(uint32_t color, int32_t blend, float x1, float y1, float x2, float y2,
                        int32_t layer) {
  Draw(nullptr, color, 0, 0, std::fabs(x2 - x1), std::fabs(y2 - y1), (x1 + x2) / 2.0f,
       (y1 + y2) / 2.0f, 1.0f, 1.0f, 0.0f, blend, layer, 0);
}

void TAlpha32::Flush() {
  if (QueueCount == 0) {
    EndFrame();
    return;
  }
  // Entries come in queuing order, so the queue is already sorted unless a lower
  // layer was queued after a higher one.
  bool sorted = true;
  for (int32_t i = 0; i < QueueCount; ++i) {
    Order[i] = i;
    if (i > 0 && Queue[i].SortKey < Queue[i - 1].SortKey) sorted = false;
  }
  if (!sorted) {
    // The keys as unsigned numbers in the same order; their low half is the entry's
    // number in the frame, so plain numbers are sorted and the order read back.
    for (int32_t i = 0; i < QueueCount; ++i)
      keys_[i] = static_cast<uint64_t>(Queue[i].SortKey) ^ (uint64_t{1} << 63);
    std::sort(keys_.get(), keys_.get() + QueueCount);
    for (int32_t i = 0; i < QueueCount; ++i) Order[i] = static_cast<int32_t>(keys_[i] & 0xFFFFFFFFu) - 1;
  }

  // Any mode outside the table keeps the states of the quad drawn before it.
  uint8_t src = bfOne, dest = bfOne, op = coModulate;
  uint32_t vertexColor = 0xFFFFFFFF;
  int32_t n = 0;
  for (int32_t k = 0; k < QueueCount; ++k) {
    TAlphaQueueEntry& e = Queue[Order[k]];
    if (!e.InUse) continue;
    e.InUse = 0;
    if (e.BlendMode >= 0 && e.BlendMode < 8) {
      const BlendState& b = kBlendTable[e.BlendMode];
      src = b.Src;
      dest = b.Dest;
      op = b.Op;
      vertexColor = b.Lerp ? LerpColor(b.LerpFrom, e.Color, e.Color >> 24) : e.Color;
    }
    const int32_t iw = e.Texture ? e.Texture->Width : 256;
    const int32_t ih = e.Texture ? e.Texture->Height : 256;
    const float w = static_cast<float>(iw), h = static_cast<float>(ih);
    // Dividing by a power of two is multiplying by its inverse, exactly.
    const bool wPow2 = iw > 0 && (iw & (iw - 1)) == 0, hPow2 = ih > 0 && (ih & (ih - 1)) == 0;
    const float wInv = 1.0f / w, hInv = 1.0f / h;
    TRenderQuad& q = quads_[n++];
    q.Texture = e.Texture;
    q.Color = vertexColor;
    q.SrcBlend = src;
    q.DestBlend = dest;
    q.ColorOp = op;
    q.Bilinear = e.Bilinear == 1 ? 1 : 0;
    // Queue corners run TL, TR, BL, BR; the fan runs TL, TR, BR, BL.
    static constexpr int kFan[4] = {0, 1, 3, 2};
    for (int i = 0; i < 4; ++i) {
      const int c = kFan[i];
      q.X[i] = e.X[c] + ScreenOffset;
      q.Y[i] = e.Y[c] + ScreenOffset;
      q.U[i] = wPow2 ? e.U[c] * wInv : e.U[c] / w;
      q.V[i] = hPow2 ? e.V[c] * hInv : e.V[c] / h;
    }
  }
  if (backend_ && n > 0) backend_->DrawQuads({quads_.get(), static_cast<size_t>(n)}, AlphaTextures == 1);
  EndFrame();
}

void TAlpha32::Clear() {
  for (int32_t i = 0; i < QueueSize; ++i) Queue[i].InUse = 0;
  EndFrame();
}

void TAlpha32::EndFrame() {
  QueueCount = 0;
  if (DroppedThisFrame > 0) {
    logging::Once("alpha32-queue-full",
                  "renderer: sprite queue full, " + std::to_string(DroppedThisFrame) +
                      " draw calls dropped in one frame (further frames are counted, not logged)");
    DroppedThisFrame = 0;
  }
  if (backend_) backend_->FrameEnded();
}
