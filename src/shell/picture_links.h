// The main window's links to the picture: the sprite renderer `TAlpha32` as the
// frame loop uses it (kept in the global `Alpha32` while it lives), and laying text
// blocks over the picture through the display's render back end.
#pragma once

#include <memory>

#include "shell/text_canvas.h"
#include "shell/window_services.h"

class IRenderBackend;
class ITextureDevice;
class TAlpha32;

class TAlpha32Renderer : public ISpriteRenderer {
 public:
  // Makes the renderer on `backend` (not owned) and points Alpha32 at it.
  explicit TAlpha32Renderer(IRenderBackend* backend);
  ~TAlpha32Renderer() override;  // Alpha32 := null
  void Flush() override;
  void Clear() override;

 private:
  std::unique_ptr<TAlpha32> alpha_;
};

// Draws each block as one alpha-blended, point-sampled quad of a texture made for it.
class TBackendOverlay : public IPictureOverlay {
 public:
  TBackendOverlay(IRenderBackend* backend, ITextureDevice* textures)
      : backend_(backend), textures_(textures) {}
  void Blend(int32_t x, int32_t y, int32_t w, int32_t h, const uint32_t* argb) override;

 private:
  IRenderBackend* backend_;
  ITextureDevice* textures_;
};
