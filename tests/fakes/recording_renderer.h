// A render back end that records what the sprite renderer hands over, and a texture
// device that makes textures in memory.
#pragma once

#include <memory>
#include <vector>

#include "media/render_backend.h"
#include "media/texture.h"

class RecordingBackend : public IRenderBackend {
 public:
  struct Frame {
    std::vector<TRenderQuad> Quads;
    bool AlphaTextures = true;
  };

  void DrawQuads(std::span<const TRenderQuad> quads, bool alphaTextures) override {
    Frames.push_back({{quads.begin(), quads.end()}, alphaTextures});
  }
  void FrameEnded() override { ++FramesEnded; }

  // The quads of the last frame drawn (empty when none was).
  const std::vector<TRenderQuad>& LastQuads() const {
    static const std::vector<TRenderQuad> none;
    return Frames.empty() ? none : Frames.back().Quads;
  }

  std::vector<Frame> Frames;
  int FramesEnded = 0;
};

class FakeTextureDevice : public ITextureDevice {
 public:
  TTexture* CreateTexture(int32_t w, int32_t h, const uint32_t* argb, bool premultiplied) override;
  void DestroyTexture(TTexture* tex) override;

  // Pixels of a texture made here (0xAARRGGBB, as passed).
  const std::vector<uint32_t>* PixelsOf(const TTexture* tex) const;
  int32_t LiveCount() const { return static_cast<int32_t>(live_.size()); }
  // When set, CreateTexture fails.
  bool FailCreate = false;
  int32_t Destroyed = 0;

 private:
  struct Item {
    std::unique_ptr<TTexture> Texture;
    std::vector<uint32_t> Pixels;
  };
  std::vector<Item> live_;
  uint32_t nextHandle_ = 1;
};
