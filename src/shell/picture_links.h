// The sprite renderer `TAlpha32` as the frame loop uses it, kept in the global
// `Alpha32` while it lives.
#pragma once

#include <memory>

#include "shell/window_services.h"

class IRenderBackend;
class ITextureDevice;
class TAlpha32;
class TDDDD;

class TAlpha32Renderer : public ISpriteRenderer {
 public:
  // Makes the renderer on `backend` with its textures on `device` (neither owned)
  // and points Alpha32 at it.
  explicit TAlpha32Renderer(IRenderBackend* backend, ITextureDevice* device = nullptr);
  ~TAlpha32Renderer() override;  // Alpha32 := null
  void Flush() override;
  void Clear() override;

 private:
  std::unique_ptr<TAlpha32> alpha_;
};

// The renderer on the game window's display: its back end, its textures on the
// display's texture device.
std::unique_ptr<ISpriteRenderer> RendererOn(TDDDD& display);
