/*
 * Draws quads and text onto one picture of opaque ARGB pixels on the CPU. CreateTexture copies the
 * texels and hands out a pointer, by which DrawQuads later finds them again. Each quad becomes two
 * triangles, whose covered pixels are sampled, coloured, blended with what is there and written
 * back at once, so the order of the quads matters. Blend mixes overlay pixels into the same
 * picture, and SaveBitmap writes out whatever it holds at that moment.
 */
#include "fakes/soft_raster.h"

#include <algorithm>
#include <cmath>

#include "platform/bitmap.h"
#include "platform/files.h"
#include "platform/text_render.h"

namespace {

struct Rgba {
  float r, g, b, a;
};

Rgba Unpack(uint32_t c) {
  return {((c >> 16) & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, (c & 0xFF) / 255.0f, (c >> 24) / 255.0f};
}

uint32_t Pack(const Rgba& c) {
  // Clamps first, since additive blends can pass 1, then rounds: 0.5 gives 127.5 and so 128.
  auto ch = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return ch(c.a) << 24 | ch(c.r) << 16 | ch(c.g) << 8 | ch(c.b);
}

Rgba Factor(uint8_t f, const Rgba& src, const Rgba& dst) {
  switch (f) {
    case bfZero: return {0, 0, 0, 0};
    case bfOne: return {1, 1, 1, 1};
    case bfSrcColor: return src;
    case bfInvSrcColor: return {1 - src.r, 1 - src.g, 1 - src.b, 1 - src.a};
    case bfSrcAlpha: return {src.a, src.a, src.a, src.a};
    case bfInvSrcAlpha: return {1 - src.a, 1 - src.a, 1 - src.a, 1 - src.a};
    case bfDestColor: return dst;
    case bfInvDestColor: return {1 - dst.r, 1 - dst.g, 1 - dst.b, 1 - dst.a};
    default: return {1, 1, 1, 1};
  }
}

}  // namespace

SoftPicture::SoftPicture() : pixels_(W * H, 0xFF000000u) {
  font_ = text::TextRenderer::Create();
  // The canvas is given a raw pointer to the font, so font_ must be made first; being declared
  // first, it is also destroyed after the canvas.
  canvas_ = std::make_unique<TTextCanvas>(font_.get(), this);
}

// Defined here because the header only forward-declares TextRenderer, and unique_ptr needs the
// full type to delete it.
SoftPicture::~SoftPicture() = default;

TTexture* SoftPicture::CreateTexture(int32_t w, int32_t h, const uint32_t* argb, bool premultiplied) {
  auto tex = std::make_unique<TTexture>();
  tex->Width = w;
  tex->Height = h;
  tex->Premultiplied = premultiplied;
  Texels t{w, h, std::vector<uint32_t>(argb, argb + static_cast<size_t>(w) * h)};
  TTexture* key = tex.get();
  textures_[key] = {std::move(tex), std::move(t)};
  return key;
}

void SoftPicture::DestroyTexture(TTexture* tex) { textures_.erase(tex); }

void SoftPicture::Clear() { std::fill(pixels_.begin(), pixels_.end(), 0xFF000000u); }

void SoftPicture::DrawQuads(std::span<const TRenderQuad> quads, bool alphaTextures) {
  for (const TRenderQuad& q : quads) {
    DrawTriangle(q, 0, 1, 2, alphaTextures);
    DrawTriangle(q, 0, 2, 3, alphaTextures);
  }
}

void SoftPicture::DrawTriangle(const TRenderQuad& q, int a, int b, int c, bool alphaTextures) {
  // Twice the signed area. Its sign follows the winding and cancels out in the weights below, so
  // mirrored quads are drawn as well.
  const float area = (q.X[b] - q.X[a]) * (q.Y[c] - q.Y[a]) - (q.X[c] - q.X[a]) * (q.Y[b] - q.Y[a]);
  if (area == 0) return;
  const Texels* tex = nullptr;
  if (q.Texture) {
    auto it = textures_.find(q.Texture);
    if (it == textures_.end()) return;
    tex = &it->second.second;
  }
  const int32_t x0 = std::max(0, static_cast<int32_t>(std::floor(std::min({q.X[a], q.X[b], q.X[c]}))));
  const int32_t x1 = std::min(W - 1, static_cast<int32_t>(std::ceil(std::max({q.X[a], q.X[b], q.X[c]}))));
  const int32_t y0 = std::max(0, static_cast<int32_t>(std::floor(std::min({q.Y[a], q.Y[b], q.Y[c]}))));
  const int32_t y1 = std::min(H - 1, static_cast<int32_t>(std::ceil(std::max({q.Y[a], q.Y[b], q.Y[c]}))));
  const Rgba vertex = Unpack(q.Color);
  for (int32_t y = y0; y <= y1; ++y) {
    for (int32_t x = x0; x <= x1; ++x) {
      const float px = x + 0.5f, py = y + 0.5f;
      // Weights of the three corners at the pixel's centre; inside the triangle none is negative.
      // With corners (0, 0), (2, 0), (2, 2) the area is 4, and pixel (1, 0), centre (1.5, 0.5),
      // gets 0.25, 0.5 and 0.25.
      float w0 = ((q.X[b] - px) * (q.Y[c] - py) - (q.X[c] - px) * (q.Y[b] - py)) / area;
      float w1 = ((q.X[c] - px) * (q.Y[a] - py) - (q.X[a] - px) * (q.Y[c] - py)) / area;
      float w2 = 1 - w0 - w1;
      if (w0 < 0 || w1 < 0 || w2 < 0) continue;
      Rgba t{1, 1, 1, 1};
      if (tex && tex->W > 0 && tex->H > 0) {
        float u = w0 * q.U[a] + w1 * q.U[b] + w2 * q.U[c];
        float v = w0 * q.V[a] + w1 * q.V[b] + w2 * q.V[c];
        int32_t tx = static_cast<int32_t>(std::floor(u * tex->W)) % tex->W;
        int32_t ty = static_cast<int32_t>(std::floor(v * tex->H)) % tex->H;
        // Coordinates outside 0 to 1 repeat the texture. % keeps the sign, so with a width of 4, u
        // = -0.25 gives -1 and then 3.
        if (tx < 0) tx += tex->W;
        if (ty < 0) ty += tex->H;
        t = Unpack(tex->Argb[static_cast<size_t>(ty) * tex->W + tx]);
        // Without alpha textures pure black is see-through and every other texel counts as opaque,
        // whatever alpha it carries.
        if (!alphaTextures) {
          if (t.r == 0 && t.g == 0 && t.b == 0) continue;
          t.a = 1;
        }
      }
      Rgba s;
      if (q.ColorOp == coAdd)
        s = {std::min(t.r + vertex.r, 1.0f), std::min(t.g + vertex.g, 1.0f), std::min(t.b + vertex.b, 1.0f),
             t.a * vertex.a};
      else
        s = {t.r * vertex.r, t.g * vertex.g, t.b * vertex.b, t.a * vertex.a};
      uint32_t& out = pixels_[y * W + x];
      const Rgba d = Unpack(out);
      const Rgba fs = Factor(q.SrcBlend, s, d), fd = Factor(q.DestBlend, s, d);
      out = Pack({s.r * fs.r + d.r * fd.r, s.g * fs.g + d.g * fd.g, s.b * fs.b + d.b * fd.b, 1});
    }
  }
}

bool SoftPicture::SaveBitmap(const std::string& path) {
  Bitmap b(W, H, 24);
  for (int32_t y = 0; y < H; ++y)
    for (int32_t x = 0; x < W; ++x) b.SetPixelRGB(x, y, pixels_[y * W + x] & 0xFFFFFF);
  return files::WriteFileAtomic(path, EncodeBmp(b));
}

ITextCanvas* SoftPicture::OpenCanvas() { return canvas_->Open() ? canvas_.get() : nullptr; }

void SoftPicture::CloseCanvas() { canvas_->Close(); }

void SoftPicture::Blend(int32_t x, int32_t y, int32_t w, int32_t h, const uint32_t* argb) {
  for (int32_t j = 0; j < h; ++j) {
    for (int32_t i = 0; i < w; ++i) {
      const int32_t px = x + i, py = y + j;
      if (px < 0 || py < 0 || px >= W || py >= H) continue;
      // The index uses the full w even where the picture's edge cuts the rectangle, so the source
      // rows stay aligned.
      const Rgba s = Unpack(argb[j * w + i]);
      const Rgba d = Unpack(pixels_[py * W + px]);
      pixels_[py * W + px] =
          Pack({s.r * s.a + d.r * (1 - s.a), s.g * s.a + d.g * (1 - s.a), s.b * s.a + d.b * (1 - s.a), 1});
    }
  }
}
