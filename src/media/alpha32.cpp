#include "media/alpha32.h"

#include <algorithm>
#include <cmath>
#include <cstring>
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

// Four floats side by side (a quad's four corners), and their bits: each lane's
// arithmetic is the same IEEE operation as the one-by-one form.
using Float4 = float __attribute__((vector_size(16)));
using Bits4 = uint32_t __attribute__((vector_size(16)));

inline Float4 Load4(const float* p) {
  Float4 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
inline void Store4(float* p, Float4 v) { std::memcpy(p, &v, sizeof v); }

// Moves each of the four coordinates toward their average by `inset` (callers skip
// an inset of 0).
void Inset(float c[4], float inset) {
  float avg = (c[0] + c[1] + c[2] + c[3]) / 4.0f;
  for (int i = 0; i < 4; ++i) c[i] = avg > c[i] ? c[i] + inset : c[i] - inset;
}

// True when all four numbers of both are finite. A float is infinite or NaN exactly
// when all its exponent bits are set, and then adding one to its exponent carries
// into the top bit.
inline bool AllFinite(Float4 x, Float4 y) {
  constexpr uint32_t kExponent = 0x7F800000u, kExponentOne = 0x00800000u;
  Bits4 bx, by;
  std::memcpy(&bx, &x, sizeof bx);
  std::memcpy(&by, &y, sizeof by);
  const Bits4 c = ((bx & kExponent) + kExponentOne) | ((by & kExponent) + kExponentOne);
  uint64_t halves[2];
  std::memcpy(halves, &c, sizeof halves);
  return ((halves[0] | halves[1]) & 0x8000000080000000u) == 0;
}

// LerpColor, inlined where the queue is flushed: the four channels side by side in
// 16-bit lanes, where no lane's sum (at most 255 × 255) reaches the next.
inline uint32_t Lerp(uint32_t from, uint32_t to, uint32_t t) {
  if (t > 255) t = 255;
  const auto spread = [](uint32_t c) {
    return (uint64_t{c} & 0x00FF00FFu) | ((uint64_t{c} & 0xFF00FF00u) << 24);
  };
  const uint64_t mixed = ((spread(from) * (255 - t) + spread(to) * t) >> 8) & 0x00FF00FF00FF00FFu;
  return static_cast<uint32_t>(mixed | (mixed >> 24));
}

// Layers that span at most this many values are sorted by counting.
constexpr int64_t kCountedLayers = 4096;

}  // namespace

uint32_t PackARGB(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
  return (a << 24) | (r << 16) | (g << 8) | b;
}

uint32_t LerpColor(uint32_t from, uint32_t to, uint32_t t) { return Lerp(from, to, t); }

TAlpha32* Alpha32;

TAlpha32::TAlpha32(IRenderBackend* backend, ITextureDevice* device)
    : Queue(new TAlphaQueueEntry[QueueSize]),
      Order(new int32_t[QueueSize]()),
      TextureList(device ? *device : g_noTextureDevice),
      backend_(backend),
      quads_(new TRenderQuad[QueueSize]),
      keys_(new uint64_t[QueueSize]),
      layers_(new int32_t[QueueSize]),
      counts_(new int32_t[kCountedLayers + 1]),
      turns_(new TurnSlot[kTurnSlots]) {}

TAlpha32::~TAlpha32() = default;

[[gnu::always_inline]] inline TAlphaQueueEntry* TAlpha32::NewEntry(int32_t layer) {
  if (QueueCount >= QueueSize) {
    ++DroppedThisFrame;
    ++DroppedTotal;
    return nullptr;
  }
  layers_[QueueCount] = layer;
  QueueCount += 1;
  // A layer below the one queued before breaks the queuing order.
  if (layer < lastLayer_) inLayerOrder_ = false;
  lastLayer_ = layer;
  TAlphaQueueEntry& e = Queue[QueueCount - 1];
  e.InUse = 1;
  e.SortKey = static_cast<int64_t>(layer) * (int64_t{1} << 32) + QueueCount;
  return &e;
}

// A quad's texel and screen corners, top-left, top-right, bottom-left, bottom-right.
struct TQuadCorners {
  Float4 U, V, X, Y;
};

[[gnu::always_inline]] inline void TAlpha32::Enqueue(TTexture* tex, uint32_t color, const TQuadCorners& c,
                                                     int32_t blend, int32_t layer, uint8_t bilinear) {
  // A zero-size source stretched over a distance gives corners of no place.
  if (!AllFinite(c.X, c.Y)) return;
  TAlphaQueueEntry* e = NewEntry(layer);
  if (e == nullptr) return;
  e->Texture = tex;
  e->Color = color;
  e->BlendMode = blend;
  e->Bilinear = bilinear;
  Store4(e->U, c.U);
  Store4(e->V, c.V);
  const float inset = bilinear == 1 ? UvInsetBilinear : UvInsetPoint;
  if (inset != 0.0f) {
    Inset(e->U, inset);
    Inset(e->V, inset);
  }
  Store4(e->X, c.X);
  Store4(e->Y, c.Y);
}

void TAlpha32::DrawQuad(TTexture* tex, uint32_t color, float tu0, float tv0, float tu1,
                        float tv1, float tu2, float tv2, float tu3, float tv3, float x0, float y0,
                        float x1, float y1, float x2, float y2, float x3, float y3, int32_t blend,
                        int32_t layer, uint8_t bilinear) {
  Enqueue(tex, color,
          {Float4{tu0, tu1, tu2, tu3}, Float4{tv0, tv1, tv2, tv3}, Float4{x0, x1, x2, x3}, Float4{y0, y1, y2, y3}},
          blend, layer, bilinear);
}

// Out of line: the sine's call would otherwise weigh on every sprite queued.
[[gnu::noinline]] void TAlpha32::Turn(TurnSlot& slot, float angle, uint32_t bits) {
  const double theta = static_cast<double>(angle) * 2.0 * kPi;
  slot.Sin = std::sin(theta);
  slot.Cos = std::cos(theta);
  slot.AngleBits = bits;
}

[[gnu::always_inline]] inline void TAlpha32::Turned(TTexture* tex, uint32_t color, float srcL, float srcT,
                                                    float srcR, float srcB, float cx, float cy, float skew,
                                                    float scaleX, float scaleY, float angle, int32_t blend,
                                                    int32_t layer, uint8_t bilinear) {
  const float hw = std::fabs(srcL - srcR) / 2.0f * scaleX;
  const float hh = std::fabs(srcT - srcB) / 2.0f * scaleY;
  // The corners' offsets from the centre: x − skew above, x + skew below.
  const Float4 lx = Float4{-hw, hw, -hw, hw} + Float4{-skew, -skew, skew, skew};
  const Float4 ly = Float4{-hh, -hh, hh, hh};
  Float4 sx, sy;
  if (angle == 0.0f) {
    // Unturned: the corners are the centre plus the offsets (one rounding, as the
    // turned form gives with a sine of 0 and a cosine of 1).
    sx = cx + lx;
    sy = cy + ly;
  } else {
    // The angle's sine and cosine, kept by its bits (a nonzero angle never has bits 0).
    uint32_t bits;
    std::memcpy(&bits, &angle, sizeof bits);
    TurnSlot& slot = turns_[(bits ^ (bits >> 11) ^ (bits >> 19)) & (kTurnSlots - 1)];
    if (slot.AngleBits != bits) Turn(slot, angle, bits);
    const double s = slot.Sin, c = slot.Cos;
    for (int i = 0; i < 4; ++i) {
      sx[i] = static_cast<float>(cx + lx[i] * c - ly[i] * s);
      sy[i] = static_cast<float>(cy + lx[i] * s + ly[i] * c);
    }
  }
  Enqueue(tex, color, {Float4{srcL, srcR, srcL, srcR}, Float4{srcT, srcT, srcB, srcB}, sx, sy}, blend, layer,
          bilinear);
}

void TAlpha32::DrawSkew(TTexture* tex, uint32_t color, float srcL, float srcT, float srcR,
                        float srcB, float cx, float cy, float skew, float scaleX, float scaleY,
                        float angle, int32_t blend, int32_t layer, uint8_t bilinear) {
  Turned(tex, color, srcL, srcT, srcR, srcB, cx, cy, skew, scaleX, scaleY, angle, blend, layer, bilinear);
}

void TAlpha32::Draw(TTexture* tex, uint32_t color, float srcL, float srcT, float srcR,
                    float srcB, float cx, float cy, float scaleX, float scaleY, float angle,
                    int32_t blend, int32_t layer, uint8_t bilinear) {
  Turned(tex, color, srcL, srcT, srcR, srcB, cx, cy, 0.0f, scaleX, scaleY, angle, blend, layer, bilinear);
}

void TAlpha32::DrawAt(TTexture* tex, uint32_t color, float srcL, float srcT, float srcR,
                      float srcB, float x, float y, float dir, int32_t blend, int32_t layer) {
  float left = x;
  float right = x + srcR - srcL;
  const float bottom = y + srcB - srcT;
  if (dir == -1.0f) std::swap(left, right);
  Enqueue(tex, color,
          {Float4{srcL, srcR, srcL, srcR}, Float4{srcT, srcT, srcB, srcB}, Float4{left, right, left, right},
           Float4{y, y, bottom, bottom}},
          blend, layer, 0);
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

void TAlpha32::SortByLayer() {
  // The order is the layers' from low to high and, within a layer, the queuing order.
  const auto [lowest, highest] = std::minmax_element(layers_.get(), layers_.get() + QueueCount);
  const int32_t lo = *lowest, hi = *highest;
  const int64_t span = int64_t{hi} - lo + 1;
  if (span <= kCountedLayers) {
    // Counted: each layer's first place, then the entries in queuing order.
    int32_t* counts = counts_.get();
    std::fill_n(counts, span + 1, 0);
    for (int32_t i = 0; i < QueueCount; ++i) ++counts[layers_[i] - lo + 1];
    for (int64_t l = 1; l <= span; ++l) counts[l] += counts[l - 1];
    for (int32_t i = 0; i < QueueCount; ++i) Order[counts[layers_[i] - lo]++] = i;
    return;
  }
  // Layers far apart: the keys as unsigned numbers in the same order; their low half
  // is the entry's number in the frame, so plain numbers are sorted and the order
  // read back.
  for (int32_t i = 0; i < QueueCount; ++i)
    keys_[i] = static_cast<uint64_t>(Queue[i].SortKey) ^ (uint64_t{1} << 63);
  std::sort(keys_.get(), keys_.get() + QueueCount);
  for (int32_t i = 0; i < QueueCount; ++i) Order[i] = static_cast<int32_t>(keys_[i] & 0xFFFFFFFFu) - 1;
}

namespace {

// What a texture's coordinates are divided by (its size; 256 without a texture).
struct TexelScale {
  const TTexture* Texture = nullptr;  // the sizes below are those of no texture
  float W = 256.0f, H = 256.0f, WInv = 1.0f / 256.0f, HInv = 1.0f / 256.0f;
  bool WPow2 = true, HPow2 = true;

  void For(const TTexture* tex) {
    if (tex == Texture) return;
    Texture = tex;
    const int32_t iw = tex ? tex->Width : 256, ih = tex ? tex->Height : 256;
    W = static_cast<float>(iw);
    H = static_cast<float>(ih);
    // Dividing by a power of two is multiplying by its inverse, exactly.
    WPow2 = iw > 0 && (iw & (iw - 1)) == 0;
    HPow2 = ih > 0 && (ih & (ih - 1)) == 0;
    WInv = 1.0f / W;
    HInv = 1.0f / H;
  }
};

}  // namespace

void TAlpha32::Flush() {
  if (QueueCount == 0) {
    EndFrame();
    return;
  }
  // Entries come in queuing order, so the queue is already sorted unless a lower
  // layer was queued after a higher one.
  if (inLayerOrder_) {
    for (int32_t i = 0; i < QueueCount; ++i) Order[i] = i;
  } else {
    SortByLayer();
  }

  // Any mode outside the table keeps the states of the quad drawn before it.
  uint8_t src = bfOne, dest = bfOne, op = coModulate;
  uint32_t vertexColor = 0xFFFFFFFF;
  TexelScale scale;
  const float offset = ScreenOffset;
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
      vertexColor = b.Lerp ? Lerp(b.LerpFrom, e.Color, e.Color >> 24) : e.Color;
    }
    scale.For(e.Texture);
    TRenderQuad& q = quads_[n++];
    q.Texture = e.Texture;
    q.Color = vertexColor;
    q.SrcBlend = src;
    q.DestBlend = dest;
    q.ColorOp = op;
    q.Bilinear = e.Bilinear == 1 ? 1 : 0;
    // Queue corners run TL, TR, BL, BR; the fan runs TL, TR, BR, BL.
    const auto fan = [](const float* c) {
      const Float4 v = Load4(c);
      return __builtin_shufflevector(v, v, 0, 1, 3, 2);
    };
    Store4(q.X, fan(e.X) + offset);
    Store4(q.Y, fan(e.Y) + offset);
    Store4(q.U, scale.WPow2 ? fan(e.U) * scale.WInv : fan(e.U) / scale.W);
    Store4(q.V, scale.HPow2 ? fan(e.V) * scale.HInv : fan(e.V) / scale.H);
  }
  if (backend_ && n > 0) backend_->DrawQuads({quads_.get(), static_cast<size_t>(n)}, AlphaTextures == 1);
  EndFrame();
}

void TAlpha32::Clear() {
  // Entries past the count are never in use.
  for (int32_t i = 0; i < QueueCount; ++i) Queue[i].InUse = 0;
  EndFrame();
}

void TAlpha32::EndFrame() {
  QueueCount = 0;
  inLayerOrder_ = true;
  lastLayer_ = INT32_MIN;
  if (DroppedThisFrame > 0) {
    logging::Once("alpha32-queue-full",
                  "renderer: sprite queue full, " + std::to_string(DroppedThisFrame) +
                      " draw calls dropped in one frame (further frames are counted, not logged)");
    DroppedThisFrame = 0;
  }
  if (backend_) backend_->FrameEnded();
}
