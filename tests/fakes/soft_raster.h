// A small software picture for end-to-end runs: a texture device that keeps texels,
// a render back end that draws the renderer's quads onto a 320×240 picture (point
// sampling, the blend factors and colour operations as given), and the main window's
// display and text overlay on the same picture, which can be saved as a bitmap.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render_backend.h"
#include "platform/texture.h"
#include "shell/text_canvas.h"
#include "shell/window_services.h"

namespace text {
class TextRenderer;
}

class SoftPicture : public ITextureDevice, public IRenderBackend, public IGameDisplay, public IPictureOverlay {
 public:
  static constexpr int32_t W = 320, H = 240;
  SoftPicture();
  ~SoftPicture() override;

  // ITextureDevice
  TTexture* CreateTexture(int32_t w, int32_t h, const uint32_t* argb, bool premultiplied) override;
  void DestroyTexture(TTexture* tex) override;
  int32_t LiveTextures() const { return static_cast<int32_t>(textures_.size()); }

  // IRenderBackend
  void DrawQuads(std::span<const TRenderQuad> quads, bool alphaTextures) override;
  void FrameEnded() override {}

  // IGameDisplay
  void SetMode(int32_t, bool, bool) override {}
  void Clear() override;
  void Present() override { ++Presents; }
  bool SaveBitmap(const std::string& path) override;
  ITextCanvas* OpenCanvas() override;
  void CloseCanvas() override;

  // IPictureOverlay
  void Blend(int32_t x, int32_t y, int32_t w, int32_t h, const uint32_t* argb) override;

  uint32_t Pixel(int32_t x, int32_t y) const { return pixels_[y * W + x]; }
  int32_t Presents = 0;

 private:
  struct Texels {
    int32_t W = 0, H = 0;
    std::vector<uint32_t> Argb;
  };
  void DrawTriangle(const TRenderQuad& q, int a, int b, int c, bool alphaTextures);
  std::map<const TTexture*, std::pair<std::unique_ptr<TTexture>, Texels>> textures_;
  std::vector<uint32_t> pixels_;
  std::unique_ptr<text::TextRenderer> font_;
  std::unique_ptr<TTextCanvas> canvas_;
};
