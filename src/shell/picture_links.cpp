#include "shell/picture_links.h"

#include "media/alpha32.h"
#include "media/render_backend.h"
#include "media/texture.h"
#include "shell/game_state.h"

TAlpha32Renderer::TAlpha32Renderer(IRenderBackend* backend)
    : alpha_(std::make_unique<TAlpha32>(backend)) {
  Alpha32 = alpha_.get();
}

TAlpha32Renderer::~TAlpha32Renderer() {
  if (Alpha32 == alpha_.get()) Alpha32 = nullptr;
}

void TAlpha32Renderer::Flush() { alpha_->Flush(); }
void TAlpha32Renderer::Clear() { alpha_->Clear(); }

void TBackendOverlay::Blend(int32_t x, int32_t y, int32_t w, int32_t h, const uint32_t* argb) {
  TTexture* tex = textures_->CreateTexture(w, h, argb, false);
  if (!tex) return;
  TRenderQuad q;
  q.Texture = tex;
  const float l = static_cast<float>(x), t = static_cast<float>(y);
  const float r = static_cast<float>(x + w), b = static_cast<float>(y + h);
  // Top-left, top-right, bottom-right, bottom-left.
  const float xs[4] = {l, r, r, l}, ys[4] = {t, t, b, b};
  const float us[4] = {0, 1, 1, 0}, vs[4] = {0, 0, 1, 1};
  for (int i = 0; i < 4; ++i) q.X[i] = xs[i], q.Y[i] = ys[i], q.U[i] = us[i], q.V[i] = vs[i];
  q.Color = 0xFFFFFFFFu;
  q.SrcBlend = bfSrcAlpha;
  q.DestBlend = bfInvSrcAlpha;
  q.ColorOp = coModulate;
  q.Bilinear = 0;
  backend_->DrawQuads(std::span<const TRenderQuad>(&q, 1), true);
  textures_->DestroyTexture(tex);
}
